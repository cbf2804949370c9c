/*
 * Lays out the creatures of one mode for viewing: light and ground first, then the critters and
 * bosses with their names, and last the camera. `_modo` chooses between the trail's layout and the
 * riverbank's. The row constants are shared by the ground and the creatures, so each riverbank
 * ledge lies under its own row. `_rotulos` has to exist before the creatures are placed, since
 * both loops add names to it, and it receives the camera at the end.
 */
#include "app/Bestiario.h"

#include "app/Rotulos.h"
#include "comun/Colores.h"
#include "comun/CuerposDeBichos.h"
#include "comun/CuerposDeJefes.h"
#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "engine/render/Camera3D.h"
#include "engine/render/DirectionalLight3D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshInstance3D.h"
#include "engine/render/Primitives.h"
#include "rivera/guiones/CuerposRivera.h"
#include "senderos/guiones/CuerposSendero.h"
#include "senderos/guiones/Mundos.h"

namespace app {

namespace {

using glm::vec3;
using comun::CuerposDeBichos;
using comun::CuerposDeJefes;
using comun::Modo;

// Four rows: five critters, five critters, four bosses, four bosses.
constexpr int POR_FILA_BICHOS = 5;
// Critters take rows 0 and 1, bosses rows 2 and 3. The four-entry row arrays therefore serve at
// most ten critters and eight bosses; a longer list needs another row in both arrays.
constexpr int POR_FILA_JEFES = 4;
// The trail stands its rows one behind the other, the riverbank one above the other on ledges.
constexpr float FONDO_SENDERO[] = {5.0f, 1.4f, -3.6f, -10.6f};
constexpr float ALTURA_RIVERA[] = {9.5f, 7.3f, 3.6f, 0.0f};
// Riverbank creatures stand near the front edge of their ledge.
constexpr float FRENTE_RIVERA = 0.3f;
// Spacing between columns, centred on x=0: five critters run from -5.2 to 5.2, four riverbank
// bosses from -5.25 to 5.25, inside the 18-unit ledge.
constexpr float PASO_BICHOS = 2.6f, PASO_JEFES_SENDERO = 4.4f, PASO_JEFES_RIVERA = 3.5f;
// Flyers hover a little over their ground.
float vuelo(std::string_view clase) { return clase == "guyra" || clase == "pora" ? 0.3f : 0.0f; }

} // namespace

Bestiario::Bestiario(Modo modo, bool a_la_izquierda)
    : engine::Node3D("Bestiario"), _modo(modo), _a_la_izquierda(a_la_izquierda) {}

void Bestiario::ready() {
    _luz();
    _suelo();
    _rotulos = add<Rotulos>();
    _rotulos->set_titulo(_modo == Modo::SENDERO ? "BESTIARIO · SENDERO" : "BESTIARIO · RIVERA");
    _bichos();
    _jefes();
    _camara();
}

void Bestiario::atras() {
    // Without a tree there is nothing to quit, so the request is dropped.
    if (engine::SceneTree* arbol = tree()) arbol->quit();
}

// Only a fresh press leaves the screen; the release and the repeats of a held key are ignored. The
// event is marked handled before quitting.
void Bestiario::unhandled_input(const engine::InputEvent& evento) {
    engine::SceneTree* arbol = tree();
    bool apretada = false;
    if (!arbol || !arbol->input().is_action_event(evento, engine::UI_CANCEL, &apretada) || !apretada || evento.repeat)
        return;
    arbol->set_input_handled();
    atras();
}

void Bestiario::_luz() {
    // The light of the first trail world, without its fog: its sun, sky and ambient.
    comun::LuzDelMundo luz = senderos::Mundos::LUZ;
    // `luz` is a copy, so clearing its fog leaves the trail worlds' own setting as it was.
    luz.niebla = 0.0f;
    // The trail camera stands about 29 units from the middle of its back row, so the whole scene
    // lies within this distance.
    luz.poner(*this, senderos::Mundos::perfil(1))->shadow_distance = 40.0f;
}

void Bestiario::_suelo() {
    const senderos::Mundos::Perfil& perfil = senderos::Mundos::perfil(1);
    auto pasto = engine::Material::flat(glm::vec4(comun::Colores::oscurecer(perfil.pasto, 0.3f), 1.0f), 1.0f);
    auto tierra = engine::Material::flat(glm::vec4(perfil.tierra, 1.0f), 1.0f);
    auto caja = engine::primitives::box();
    if (_modo == Modo::SENDERO) {
        // One unit high and centred at y=-0.5, the floor has its top at y=0, the height the trail
        // creatures stand on.
        auto* piso = add<engine::MeshInstance3D>("Piso", caja, pasto);
        piso->set_transform(engine::Transform3D::scaled_then_rotated({0, -0.5f, -4.0f}, {48, 1, 34}, vec3(0.0f)));
        return;
    }
    // A ledge of earth under each row, grass on top.
    for (float y : ALTURA_RIVERA) {
        // For the row at 3.6 the earth spans 3.14 to 3.56 and the grass 3.52 to 3.60, so the grass
        // top is exactly the row's height. The small overlap leaves no gap between them, and the
        // grass is slightly wider so that it covers the earth's edges.
        auto* borde = add<engine::MeshInstance3D>("Borde", caja, tierra);
        borde->set_transform(engine::Transform3D::scaled_then_rotated({0, y - 0.25f, -0.6f}, {18, 0.42f, 2.4f},
                                                                     vec3(0.0f)));
        auto* cesped = add<engine::MeshInstance3D>("Cesped", caja, pasto);
        cesped->set_transform(engine::Transform3D::scaled_then_rotated({0, y - 0.04f, -0.6f}, {18.1f, 0.08f, 2.5f},
                                                                      vec3(0.0f)));
    }
}

// The outer node holds the place and the inner one the turn, so a body can be turned without
// moving it. The inner node is the one recorded in `_cuerpos`, so the order of calls is the order
// of that list.
engine::Node3D* Bestiario::_pivote(const vec3& donde, float encare) {
    auto* criatura = add<engine::Node3D>("Criatura");
    criatura->set_position(donde);
    auto* malla = criatura->add<engine::Node3D>("Malla");
    malla->set_rotation({0, encare, 0});
    _cuerpos.push_back(malla);
    return malla;
}

// Mirroring goes on an extra node inside the pivot, so the pivot kept in `_cuerpos` has the same
// scale whichever way the creature faces.
engine::Node3D* Bestiario::_cara(const vec3& donde) {
    auto* cara = _pivote(donde, 0.0f)->add<engine::Node3D>("Cara");
    if (_a_la_izquierda) cara->set_scale({-1.0f, 1.0f, 1.0f});
    return cara;
}

void Bestiario::_bichos() {
    const auto& clases = CuerposDeBichos::CLASES;
    for (size_t i = 0; i < clases.size(); ++i) {
        const std::string_view clase = clases[i];
        // Critter 7 falls in row 1, column 2, which is the middle column at x=0.
        const int fila = int(i) / POR_FILA_BICHOS, columna = int(i) % POR_FILA_BICHOS;
        const float x = (float(columna) - 0.5f * float(POR_FILA_BICHOS - 1)) * PASO_BICHOS;
        if (_modo == Modo::SENDERO) {
            const vec3 donde{x, vuelo(clase), FONDO_SENDERO[fila]};
            // The camera looks along z, so a body whose front lies along x would be seen side-on;
            // it gets the larger turn, the others a slight one.
            const bool de_lado = senderos::CuerposSendero::medidas_bicho(clase).frente == comun::MedidasBicho::Eje::X;
            engine::Node3D* malla = _pivote(donde, de_lado ? -0.6f : 0.15f);
            senderos::CuerposSendero::bicho(clase, *malla);
            senderos::CuerposSendero::kit_bicho().poner_brillos(*malla);
            // The name's height leaves out the hover, so the names of a row line up even under
            // flyers.
            _rotulos->poner({x, -0.3f, donde.z + 0.9f}, std::string(clase));
        } else {
            const vec3 donde{x, ALTURA_RIVERA[fila] + vuelo(clase), FRENTE_RIVERA};
            engine::Node3D* cara = _cara(donde);
            rivera::CuerposRivera::bicho(clase, *cara);
            rivera::CuerposRivera::kit_bicho().poner_brillos(*cara);
            _rotulos->poner({x, ALTURA_RIVERA[fila] - 0.3f, 0.7f}, std::string(clase));
        }
    }
}

void Bestiario::_jefes() {
    const auto& clases = CuerposDeJefes::CLASES;
    const float paso = _modo == Modo::SENDERO ? PASO_JEFES_SENDERO : PASO_JEFES_RIVERA;
    for (size_t i = 0; i < clases.size(); ++i) {
        const std::string_view clase = clases[i];
        // Boss 5 falls in row 3, column 1. On the trail the half-column shift puts it at x=0,
        // between the bosses at -2.2 and 2.2 in the row ahead.
        const int fila = 2 + int(i) / POR_FILA_JEFES, columna = int(i) % POR_FILA_JEFES;
        // The trail's back row stands between the bosses ahead of it.
        const float corrido = _modo == Modo::SENDERO && fila == 3 ? 0.5f : 0.0f;
        const float x = (float(columna) + corrido - 0.5f * float(POR_FILA_JEFES - 1)) * paso;
        if (_modo == Modo::SENDERO) {
            const vec3 donde{x, 0.0f, FONDO_SENDERO[fila]};
            engine::Node3D* malla = _pivote(donde, 0.0f);
            senderos::CuerposSendero::jefe(clase, *malla);
            malla->set_rotation({0, 0.3f, 0});
            senderos::CuerposSendero::kit_jefe().poner_brillos(*malla);
            _rotulos->poner({x, -0.3f, donde.z + 1.9f}, std::string(clase));
        } else {
            const vec3 donde{x, ALTURA_RIVERA[fila], FRENTE_RIVERA};
            engine::Node3D* cara = _cara(donde);
            rivera::CuerposRivera::jefe(clase, *cara);
            rivera::CuerposRivera::kit_jefe().poner_brillos(*cara);
            _rotulos->poner({x, ALTURA_RIVERA[fila] - 0.3f, 0.7f}, std::string(clase));
        }
    }
}

// The trail view looks down at about 33 degrees, so the rows behind show above those in front. The
// riverbank view is almost level, aimed near the middle of ledges that run from 0 to 9.5.
void Bestiario::_camara() {
    auto* camara = add<engine::Camera3D>("Camara");
    if (_modo == Modo::SENDERO) {
        camara->set_fov_degrees(38.0f);
        camara->set_position({0.0f, 12.0f, 16.0f});
        camara->look_at({0.0f, 0.0f, -2.4f});
    } else {
        camara->set_fov_degrees(40.0f);
        camara->set_position({0.0f, 6.8f, 17.5f});
        camara->look_at({0.0f, 5.2f, 0.0f});
    }
    camara->make_current();
    _rotulos->set_camara(camara);
}

} // namespace app
