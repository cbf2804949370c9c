/*
 * Builds one side-view tile level as a scene tree and answers what its actors ask while it is
 * played. `construir` drops the previous physics world, makes a fresh `grilla` from the level,
 * then adds light, terrain, colliders, water, backdrop, player, items and camera under `raiz`.
 * From then on `update` and `physics_update` watch over the running level, while critters, bosses
 * and items call back in to shoot, strike, score, respawn or end it. The grid is the source for
 * both the drawn platforms and the colliders, so a tile changed in play needs both built again.
 * Creatures are kept as refs that can go empty, so each use tests them first.
 */
#include "rivera/guiones/Mundo.h"

#include "comun/Instantanea.h"
#include "comun/Colores.h"
#include "comun/LuzDelMundo.h"
#include "comun/Musica.h"
#include "comun/Polvo.h"
#include "comun/Reglas.h"
#include "comun/Servicios.h"
#include "comun/Sonido.h"
#include "comun/SuperficieAgua.h"
#include "comun/Visita.h"
#include "engine/core/Log.h"
#include "engine/core/SceneTree.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/StaticBody.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/render/BurstParticles3D.h"
#include "engine/render/MeshInstance3D.h"
#include "engine/render/MultiMeshInstance3D.h"
#include "engine/render/Primitives.h"
#include "rivera/guiones/ArchivoNiveles.h"
#include "rivera/guiones/Banderin.h"
#include "rivera/guiones/Bicho.h"
#include "rivera/guiones/Bloque.h"
#include "rivera/guiones/Camara.h"
#include "rivera/guiones/Casillas.h"
#include "rivera/guiones/FabricaDeCriaturas.h"
#include "rivera/guiones/Final.h"
#include "rivera/guiones/Fondo.h"
#include "rivera/guiones/Hud.h"
#include "rivera/guiones/Jefe.h"
#include "rivera/guiones/MatorralEspinoso.h"
#include "rivera/guiones/Voladizos.h"
#include "rivera/guiones/Portal.h"
#include "rivera/guiones/Proyectil.h"
#include "rivera/guiones/Rayo.h"
#include "rivera/guiones/Soporte.h"
#include "rivera/guiones/Takuru.h"
#include "rivera/guiones/Tomable.h"
#include "rivera/guiones/Velandro.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace rivera {

namespace {

using glm::vec3;
constexpr float NIVEL_AGUA = float(Casillas::NIVEL_AGUA);
constexpr float LARGO_AGUA = 44.0f;   // the water reaches 22 beyond both ends
constexpr float LARGO_LETAL = 24.0f;  // the deadly zone 12
constexpr float SACUDIDA_RAYO = 0.16f;
constexpr glm::vec4 TINTE_CONFUSO{0.914f, 0.537f, 0.714f, 0.45f};
constexpr glm::vec4 TINTE_SUENO{1.0f, 0.839f, 0.478f, 0.42f};
// 26 physics steps of 1/60 s, about 0.43 s.
constexpr double LAZO = 26.0 / 60.0;
// A bump from below bursts a block this near across, and this far above the feet.
constexpr float GOLPE_X = 0.8f;
constexpr float GOLPE_ALTO = 1.6f;
constexpr float SOBRE_BANDERIN = 0.6f;  // the respawn point stands this far over a pennant's column
// Lightning strikes the critters within this of its x.
constexpr float RAYO_BICHO = 1.1f;
constexpr int AVATI_POR_FULMINADO = 2;
// Awake critters are kept apart, at heights this close, by half their widths and this.
constexpr float ALTURAS_CERCA = 1.2f;
constexpr float HOLGURA_BICHOS = 0.15f;
// The portal opens at least this far from him; the finale this far.
constexpr float LEJOS_PORTAL = 3.5f;
constexpr float LEJOS_FINAL = 5.0f;

// A dust burst where something lands, bursts or is struck.
constexpr comun::Polvo POLVO{10, 0.5f, 0.95f, {0.0f, 1.0f, 0.0f}, 75.0f, 1.5f, 3.2f, {0.0f, -7.0f, 0.0f},
                             0.06f, 0.13f, {0.2f, 0.15f, 0.22f}};

engine::MaterialPtr mate(const vec3& color) { return engine::Material::flat(glm::vec4(color, 1.0f), 1.0f); }

} // namespace

Mundo::Mundo(std::filesystem::path datos) : comun::Mundo("Rivera") { _leer(datos); }

// The emptiness test reads the member, since the parameter has already been moved from.
Mundo::Mundo(std::vector<Nivel> niveles) : comun::Mundo("Rivera"), _niveles(std::move(niveles)) {
    if (_niveles.empty()) _error = "no levels";
}

Mundo::~Mundo() = default;

std::string_view Mundo::modo() const { return comun::Reglas::MODO_RIVERA; }

// A failed read is kept as text in `_error` and `_niveles` stays empty. There is no tree to stop
// yet at construction, so `enter_tree` does the reporting, and until then `nivel` answers null.
void Mundo::_leer(const std::filesystem::path& datos) {
    ArchivoNiveles::Lectura lectura = ArchivoNiveles::leer(datos);
    if (lectura.ok()) _niveles = std::move(lectura.niveles);
    else _error = std::move(lectura.error);
}

void Mundo::enter_tree() {
    // Without its levels the riverbank cannot be played: the run stops, saying why.
    if (_error.empty() || !tree()) return;
    engine::Log::error(_error);
    tree()->quit(1);
}

// World numbers count from 1 and are clamped to the levels at hand: with three levels, 5 gives the
// third and 0 the first. The pointer looks into `_niveles`, so it holds as long as that vector is
// left alone.
const Nivel* Mundo::nivel() const {
    if (_niveles.empty()) return nullptr;
    return &_niveles[size_t(std::clamp(mundo, 1, int(_niveles.size())) - 1)];
}

vec3 Mundo::entrada() const { return {float(Casillas::ENTRADA_X), float(grilla.nivel().entrada_y()), 0.0f}; }

// ---------------------------------------------------------------- loading

void Mundo::construir(int numero, bool desde_bandera) {
    // A return from a pennant keeps the keys of what was taken, so eaten corn stays eaten and
    // burst blocks stay burst; a fresh start forgets them.
    if (!desde_bandera) tomados.clear();
    desenlace.cargar(desde_bandera);
    mundo = std::clamp(numero, 1, comun::Reglas::MUNDOS);
    perfil = &comun::Perfil::de(mundo);

    // The old world goes at once: this runs between frames, never beside it.
    if (engine::PhysicsWorld* vieja = raiz.get()) remove_child(vieja).reset();
    const Nivel* n = nivel();
    if (!n) return;  // no levels: the run is stopping
    char nombre[16];
    std::snprintf(nombre, sizeof nombre, "Mundo%d", mundo);
    raiz = add<engine::PhysicsWorld>(nombre);

    // The grid starts again from the level's own tiles, so platforms broken by lightning are whole
    // after any reload.
    grilla = Grilla(*n);
    alto = grilla.alto();
    ancho = grilla.ancho();
    // The left limit is put aside while the world is built and given back further down on a return
    // from a pennant. A fresh start leaves it at 0, which means no limit.
    const float tope = tope_atras;
    tope_atras = 0.0f;
    // Must be 0 before `_recolectables` runs, which moves it along as it reads pennants and which
    // `_jefe` relies on for the start of an arena.
    _x_descanso = 0.0f;
    bichos.clear();
    jefes.clear();
    lugar_del_final.reset();

    // The player has to be made before the items and the camera: they copy the `jugador` ref as
    // they are made, and made earlier they would hold the one from the world before. The builders
    // use `raiz`, `perfil` and `grilla` without testing them, so all three are set by now.
    _luz_y_cielo();
    _terreno();
    _colisiones();
    _agua();
    _fondo();
    _jugador(desde_bandera);
    _recolectables();
    if (desde_bandera) tope_atras = tope;
    _camara();

    std::printf("Mundo %d · %s · %dx%d · jefe %s\n", mundo, n->nombre.c_str(), ancho, alto, n->jefe.c_str());
    std::fflush(stdout);
    // With no visit or no HUD there is nowhere to show a message, so the loading ends here.
    if (!visita() || !visita()->hud()) return;
    if (desde_bandera) avisar(tope_atras > 0.0f ? "Volvés al último descanso" : "Volvés al comienzo", "", 2.0);
    else avisar(n->titulo(), n->subtitulo, 3.4);
}

std::unique_ptr<comun::Hud> Mundo::crear_hud() { return std::make_unique<Hud>(*this); }

std::string Mundo::titulo() const {
    const Nivel* n = nivel();
    return n ? n->titulo() : std::string();
}

std::string Mundo::siguiente_camara() {
    Camara* c = camara();
    return c ? c->cambiar_modo() : std::string();
}

void Mundo::al_fin_del_juego() {
    if (comun::Sonido* sonido = comun::Servicios::sonido(*this)) sonido->golpe();
}

std::optional<vec3> Mundo::posicion_del_jugador() const {
    if (const Velandro* j = jugador.get()) return j->global_position();
    return std::nullopt;
}

// ---------------------------------------------------------------- the build kit

engine::MaterialPtr Mundo::_mat(const vec3& color) const {
    // Before a world is loaded there is no profile, and the colour is used as it stands.
    return mate(perfil ? comun::Colores::saturar(color, perfil->saturacion) : color);
}

// The colour takes the world's saturation, then the profile's `fondo` factor, then a second
// saturation pass at 0.86. The same `pasto` therefore comes out differently on the playable ground
// and on the backdrop's floor.
engine::MaterialPtr Mundo::_mat_fondo(const vec3& color) const {
    if (!perfil) return mate(color);
    const vec3 c = comun::Colores::saturar(color, perfil->saturacion) * perfil->fondo;
    return mate(comun::Colores::saturar(c, 0.86f));
}

// One node draws every copy of a shape in one material. It is a child of `raiz` and goes away with
// it, so the pointer returned is for setting it up or for keeping as a ref. The terrain builders
// test for an empty list before they call.
engine::MultiMeshInstance3D* Mundo::_multi(std::vector<engine::Transform3D> transformadas, engine::MeshPtr forma,
                                           engine::MaterialPtr material, const std::string& nombre) {
    auto* tanda = raiz->add<engine::MultiMeshInstance3D>(nombre, std::move(forma), std::move(material));
    tanda->set_instances(std::move(transformadas));
    return tanda;
}

// ---------------------------------------------------------------- what is built

void Mundo::_luz_y_cielo() {
    comun::LuzDelMundo{.giro_del_sol = {glm::radians(-42.0f), glm::radians(-32.0f), 0.0f},
                       .energia_del_sol = 1.05f,
                       .ambiente = 1.45f,
                       .niebla = 0.006f}
        .poner(*raiz.get(), *perfil);

    if (!Casillas::es_noche(mundo)) return;
    // Arasy stands over the level's left end and stays there.
    const engine::MeshPtr esfera = engine::primitives::sphere(0.5f, 1.0f, 24, 12);
    auto luna = std::make_shared<engine::Material>(glm::vec4(1.0f, 0.96f, 0.84f, 1.0f));
    luna->unshaded = true;
    luna->emission = {1.0f, 0.93f, 0.72f};
    luna->emission_energy = 2.6f;
    luna->casts_shadow = false;
    auto* arasy = raiz->add<engine::MeshInstance3D>("Arasy", esfera, luna);
    arasy->set_casts_shadow(false);
    // The sphere is one unit across, so the scale is its size in the world: 5.4 wide and high but
    // 1.4 deep, flattened toward a disc.
    arasy->set_transform(engine::Transform3D::scaled_then_rotated({0.0f, 24.0f, -46.0f}, {5.4f, 5.4f, 1.4f}, vec3(0.0f)));
    auto halo = std::make_shared<engine::Material>(glm::vec4(1.0f, 0.94f, 0.76f, 0.16f));
    halo->unshaded = true;
    halo->blend = engine::BlendMode::Alpha;
    // The halo is see-through; writing depth, it could hide things drawn later behind it.
    halo->depth_write = false;
    halo->casts_shadow = false;
    auto* aureola = arasy->add<engine::MeshInstance3D>("Halo", esfera, halo);
    aureola->set_casts_shadow(false);
    // In the moon's own frame: 8.6 × 8.6 × 1.0 in the world, one unit behind it.
    aureola->set_transform(engine::Transform3D::scaled_then_rotated({0.0f, 0.0f, -1.0f / 1.4f},
                                                                   {8.6f / 5.4f, 8.6f / 5.4f, 1.0f / 1.4f}, vec3(0.0f)));
}

// Sorts the tiles into one list for each look and draws each list as a single batch. Rows are
// measured one by one, so they need not be equally long. Platforms have their own method because a
// lightning strike has to rebuild them alone.
void Mundo::_terreno() {
    std::vector<engine::Transform3D> pasto, tierra, soporte;
    for (int r = 0; r < alto; ++r) {
        const int largo = int(grilla.filas()[size_t(r)].size());
        for (int c = 0; c < largo; ++c) {
            const char t = grilla.tile(c, r);
            const vec3 centro{float(c) + 0.5f, grilla.base_de_fila(r) + 0.5f, -1.2f};
            // Ground is grassy where nothing solid lies on it, and the top row counts as open
            // because there is no row above to ask. In a column of three ground tiles under open
            // air the first is grass and the two below are earth.
            if (t == Casillas::SUELO) (r == 0 || !grilla.solido(c, r - 1) ? pasto : tierra).emplace_back(glm::mat3(1.0f), centro);
            else if (t == Casillas::SOPORTE) soporte.emplace_back(glm::mat3(1.0f), centro);
        }
    }
    // Centred at z -1.2, a depth of 3.4 reaches from -2.9 to 0.5, the same front face as the
    // colliders, which are 3.0 deep around -1.0. The supports, 1.6 deep, end at -0.4 and so stand
    // back from that face.
    const vec3 tile(1.0f, 1.0f, 3.4f);
    if (!pasto.empty()) _multi(std::move(pasto), engine::primitives::box(tile), _mat(perfil->pasto), "Bloques_pasto");
    if (!tierra.empty())
        _multi(std::move(tierra), engine::primitives::box(tile), _mat(perfil->tierra), "Bloques_tierra");
    _terreno_plataformas();
    if (!soporte.empty())
        _multi(std::move(soporte), engine::primitives::box({1.0f, 1.0f, 1.6f}), _mat(perfil->tierra), "Bloques_soporte");
    _voladizos();
    _matorral_espinoso();
}

void Mundo::_voladizos() {
    // No clumps of moss means no stones either: the method ends before asking for them.
    std::vector<engine::Transform3D> matas = Voladizos::matas(grilla.nivel());
    if (matas.empty()) return;
    _multi(std::move(matas), Voladizos::mata(), _mat(perfil->pasto * Voladizos::OSCURO_MUSGO), "Bloques_musgo");
    std::vector<engine::Transform3D> piedras = Voladizos::piedras(grilla.nivel());
    if (!piedras.empty()) _multi(std::move(piedras), Voladizos::piedra(), _mat(Voladizos::COLOR_PIEDRA), "Bloques_piedras");
}

void Mundo::_terreno_plataformas() {
    // As thick as its collider, so that no gap under a platform looks open that is not.
    constexpr Casillas::Dibujo losa = Casillas::dibujo(Casillas::PLATAFORMA);
    // `abajo` and `arriba` are heights over the row's base, so the slab's thickness is their
    // difference and its centre their mean. With 0.6 and 1.0, say, it would be 0.4 thick and
    // centred 0.8 above the base.
    std::vector<engine::Transform3D> losas;
    for (int r = 0; r < alto; ++r) {
        const int largo = int(grilla.filas()[size_t(r)].size());
        for (int c = 0; c < largo; ++c)
            if (grilla.tile(c, r) == Casillas::PLATAFORMA)
                losas.emplace_back(glm::mat3(1.0f), vec3(float(c) + 0.5f,
                                                         grilla.base_de_fila(r) + float(losa.abajo + losa.arriba) / 2,
                                                         -1.0f));
    }
    // Emptied before the early return: once the last platform has been broken, the ref must not go
    // on pointing at the batch that is on its way out.
    _plataformas = {};
    if (losas.empty()) return;
    _plataformas = engine::Ref<engine::MultiMeshInstance3D>(
        _multi(std::move(losas), engine::primitives::box({1.0f, float(losa.arriba - losa.abajo), 2.2f}),
               _mat(perfil->pasto), "Bloques_plataforma"));
}

// Each bush gets a mound and a set of spines at the same transform, so the two batches must use
// the same list. The turn comes from the column, not from chance, so a bush looks the same at
// every load: x 0.5 turns 0.85 rad, and x 4.5 gives 7.65, which wraps to about 1.37.
void Mundo::_matorral_espinoso() {
    std::vector<engine::Transform3D> matas;
    for (int r = 0; r < alto; ++r) {
        const int largo = int(grilla.filas()[size_t(r)].size());
        for (int c = 0; c < largo; ++c) {
            if (grilla.tile(c, r) != Casillas::PINCHE) continue;
            const float x = float(c) + 0.5f;
            // Each turned its own way, so a row of them does not look stamped.
            matas.push_back(engine::Transform3D::scaled_then_rotated(
                {x, grilla.base_de_fila(r) + 0.22f, -0.9f}, vec3(1.0f),
                {0.0f, std::fmod(x * 1.7f, glm::two_pi<float>()), 0.0f}));
        }
    }
    if (matas.empty()) return;
    // Copied before the next line moves `matas` away; the other way round the spines would have no
    // places.
    std::vector<engine::Transform3D> espinas = matas;
    _multi(std::move(matas), MatorralEspinoso::mata(), _mat(MatorralEspinoso::COLOR_MATA), "Bloques_matorral");
    _multi(std::move(espinas), MatorralEspinoso::espinas(), _mat(MatorralEspinoso::COLOR_ESPINAS), "Bloques_espinas");
}

// One static body carries a box for each run of tiles, so there are no seams inside a run. A run
// with `x0` 3 and `x1` 7 becomes a box 4 wide centred at 5. The runs are read from the grid as it
// stands, which is why `_romper_plataformas` can call this again after clearing tiles.
void Mundo::_colisiones() {
    auto* cuerpo = raiz->add<engine::StaticBody>("Colisiones");
    for (const Grilla::Tramo& t : grilla.tramos())
        cuerpo->add_box({float(t.x1 - t.x0), 1.0f, 3.0f},
                        vec3(float(t.x0 + t.x1) / 2.0f, grilla.base_de_fila(t.fila) + 0.5f, -1.0f));
    _colisiones_cuerpo = engine::Ref<engine::StaticBody>(cuerpo);
}

void Mundo::_agua() {
    const float largo = float(ancho) + LARGO_AGUA;
    const vec3 color = comun::Colores::saturar(perfil->agua, perfil->saturacion);
    auto* superficie = raiz->add<engine::MeshInstance3D>(
        "Agua", engine::primitives::plane({largo, 6.7f}, ancho + int(LARGO_AGUA) - 1, 5),
        comun::SuperficieAgua::material_de_costado(color, perfil->turbidez));
    superficie->set_position({float(ancho) / 2.0f, NIVEL_AGUA, -2.9f});
    superficie->set_casts_shadow(false);

    // The surface colour is darkened, red the most and blue the least, so deep water leans to
    // blue. Opacity follows `turbidez`: 0 gives 0.72, 0.5 gives 0.86, and 1 is fully opaque.
    auto hondo = std::make_shared<engine::Material>(
        glm::vec4(color.x * 0.42f, color.y * 0.45f, color.z * 0.5f, 0.72f + 0.28f * perfil->turbidez));
    hondo->roughness = 1.0f;
    hondo->blend = engine::BlendMode::Alpha;
    hondo->casts_shadow = false;
    auto* fondo = raiz->add<engine::MeshInstance3D>("AguaHonda", engine::primitives::box({largo, 12.0f, 6.7f}), hondo);
    // The box is 12 tall, so lowering its centre by 6 puts its top exactly at the water level. Its
    // front lies at z 0.45, a little behind the ground's face at 0.5.
    fondo->set_position({float(ancho) / 2.0f, NIVEL_AGUA - 6.0f, -2.9f});
    fondo->set_casts_shadow(false);

    auto* letal = raiz->add<engine::TriggerVolume>("AguaLetal");
    letal->set_box({float(ancho) + LARGO_LETAL, 1.4f, 2.6f});
    // The top of this zone is 0.15 under the surface (-0.85 plus half of 1.4), so he has to sink a
    // little before it kills; its floor is 1.55 under.
    letal->set_position({float(ancho) / 2.0f, NIVEL_AGUA - 0.85f, -1.35f});
    letal->body_entered.connect(this, [this](engine::CollisionBody* cuerpo) {
        Velandro* j = jugador.get();
        // Critters and other bodies pass through unharmed, and a player already dead does not
        // splash or die a second time. The ref is read at the moment of contact, not when the zone
        // is built.
        if (!j || cuerpo != j || j->muerto) return;
        if (comun::Sonido* sonido = comun::Servicios::sonido(*this)) sonido->chapoteo();
        j->morir();
    });
}

void Mundo::_fondo() {
    auto* piso = raiz->add<engine::MeshInstance3D>(
        "FondoPiso", engine::primitives::box({float(ancho) + LARGO_AGUA, 8.0f, 20.0f}), _mat_fondo(perfil->pasto));
    // The backdrop's ground has its top at y 2 and runs from z -26 to -6, well behind the blocks.
    piso->set_position({float(ancho) / 2.0f, -2.0f, -16.0f});

    // `_piezas` is kept between worlds and gathers what `Fondo` places, so it is emptied first,
    // filled by `poner`, and only then handed out as batches, each drawn by one node.
    _piezas.vaciar();
    Fondo fondo(*perfil, _piezas);
    fondo.poner(mundo, ancho);
    for (comun::Piezas::Multi& m : _piezas.descargar("Veg_"))
        _multi(std::move(m.transformadas), comun::Piezas::malla(m.malla), _mat_fondo(m.color), m.nombre)
            ->set_casts_shadow(false);
}

void Mundo::_jugador(bool desde_bandera) {
    auto* j = raiz->add<Velandro>(*this);
    j->set_position(entrada());
    jugador = engine::Ref<Velandro>(j);
    comun::Visita* v = visita();
    if (!v) return;
    // A respawn point of all zeros means none has been set. Otherwise, on a fresh start or with no
    // point yet, the entrance becomes the respawn point, so a death before the first pennant has
    // somewhere to return to.
    if (desde_bandera && v->reaparicion != vec3(0.0f)) j->set_position(v->reaparicion);
    else v->reaparicion = j->position();
}

void Mundo::_recolectables() {
    // Reading order: rows from the top, each from the left. A boss's arena
    // starts at the last pennant read before it.
    for (int r = 0; r < alto; ++r) {
        const int largo = int(grilla.filas()[size_t(r)].size());
        for (int c = 0; c < largo; ++c) {
            switch (grilla.tile(c, r)) {
            case Casillas::AVATI:
                // Corn taken before a return from a pennant is not made again.
                if (!tomados.contains(Grilla::clave(c, r))) _tomable(c, r);
                break;
            case Casillas::BANDERIN: _banderin(c, r); break;
            // A portal drawn in the level takes its x from the tile, but its standing place from
            // `suelo_libre`.
            case Casillas::PORTAL: abrir_portal(suelo_libre(grilla.centro(c, r).x)); break;
            case Casillas::PANAL: _bloque(c, r, "eira"); break;
            case Casillas::KAA: _bloque(c, r, "kaa"); break;
            default:
                // Which letters are critters depends on the world, so they are looked up with its
                // number. This test comes before the boss table, so a letter that is a critter
                // here is not read as a boss.
                if (Casillas::bicho(grilla.tile(c, r), mundo)) _bicho(c, r, grilla.tile(c, r));
                else if (Casillas::jefe(grilla.tile(c, r))) _jefe(c, r, grilla.tile(c, r));
                break;
            }
        }
    }
}

// Made anew at each call, so it works with the current world and player and holds nothing over
// from an earlier load. It dereferences `raiz`, so the callers during play test that first.
FabricaDeCriaturas Mundo::_fabrica() { return FabricaDeCriaturas(*this, *raiz.get(), jugador); }

void Mundo::_bicho(int c, int r, char tile) {
    // The letter must be one the table knows for this world, since the result is dereferenced
    // untested; `_recolectables` has already asked.
    const Casillas::Bicho& tipo = *Casillas::bicho(tile, mundo);
    // The caiman waits in the water of its column, not on its tile.
    const vec3 punto = tile == 'y' ? vec3(float(c) + 0.5f, float(Casillas::ALTURA_JAKARE), -0.5f)
                                   : grilla.pie(c, r) + vec3(0.0f, float(tipo.sobre_pie), 0.0f);
    bichos.emplace_back(&_fabrica().bicho(tipo.clase, tipo.modo, punto, float(tipo.vel)));
}

void Mundo::_jefe(int c, int r, char letra) {
    const Casillas::Jefe& fila = *Casillas::jefe(letra);
    // Its span starts at the last pennant read before it.
    const float x0 = std::max(_x_descanso - 0.5f, 1.0f);
    // With the last pennant at 12.5 the span starts at 12; with none read, -0.5 is raised to 1. It
    // ends two tiles short of the level's right end.
    jefes.emplace_back(&_fabrica().jefe(fila.clase, grilla.pie(c, r), fila.hp, x0, float(ancho) - 2.0f));
}

void Mundo::_tomable(int c, int r) {
    auto nuevo = std::make_unique<Tomable>(*this, Grilla::clave(c, r));
    nuevo->set_position(grilla.centro(c, r));
    raiz->add_child(std::move(nuevo));
}

void Mundo::_banderin(int c, int r) {
    const vec3 centro = grilla.centro(c, r);
    // Overwritten by each pennant read, so after loading it holds the last one in reading order.
    // `_jefe` uses it during the load and `_pasado_el_banderin` long after.
    _x_descanso = centro.x;
    auto nuevo = std::make_unique<Banderin>(*this);
    nuevo->set_position(centro);
    static_cast<Banderin*>(raiz->add_child(std::move(nuevo)))->jugador = jugador;
}

void Mundo::_bloque(int c, int r, const char* tipo) {
    std::string clave = Grilla::clave(c, r);
    // A block burst before the reload comes back as the support it left, not as a fresh block.
    if (tomados.contains(clave)) {
        dejar_soporte(grilla.centro(c, r));
        return;
    }
    // The key is moved into the block here, so the lookup in `tomados` has to come before.
    auto nuevo = std::make_unique<Bloque>(*this, tipo, std::move(clave));
    // A little toward the viewer, out of the tile's own face.
    nuevo->set_position(grilla.centro(c, r) + vec3(0.0f, 0.0f, 0.1f));
    static_cast<Bloque*>(raiz->add_child(std::move(nuevo)))->jugador = jugador;
}

void Mundo::_camara() {
    auto nueva = std::make_unique<Camara>();
    nueva->objetivo = jugador;
    nueva->limite_x = {0.0f, float(ancho)};
    auto* c = static_cast<Camara*>(raiz->add_child(std::move(nueva)));
    c->make_current();
    _la_camara = engine::Ref<Camara>(c);
}

// ---------------------------------------------------------------- during play

void Mundo::physics_update(double dt) { _separar_bichos(dt); }

void Mundo::_separar_bichos(double dt) {
    // Awake critters at about one height never stand inside one another:
    // each overlapping pair is pushed apart along x, half the overlap each, eased.
    const float k = std::min(float(dt) * 8.0f, 1.0f);
    // Each pair is met once because the inner loop starts after `a`. Sleeping and dead critters
    // are passed over, so they neither push nor get pushed.
    for (size_t a = 0; a < bichos.size(); ++a) {
        Bicho* uno = bichos[a].get();
        if (!uno || !uno->despierto() || uno->muerto()) continue;
        for (size_t b = a + 1; b < bichos.size(); ++b) {
            Bicho* otro = bichos[b].get();
            if (!otro || !otro->despierto() || otro->muerto()) continue;
            // Read again for each pair, since an earlier pair may just have moved `uno`.
            const vec3 pa = uno->posicion(), pb = otro->posicion();
            if (std::abs(pa.y - pb.y) > ALTURAS_CERCA) continue;
            const float s = (uno->ancho() + otro->ancho()) * 0.5f + HOLGURA_BICHOS;
            const float d = pb.x - pa.x;
            // Two critters at practically the same x have no side to be pushed to, so that pair is
            // left as it is.
            if (std::abs(d) < 0.001f || std::abs(d) >= s) continue;
            // Widths of 0.8 and 1.0 ask for 0.9 + 0.15 = 1.05 between centres. At 0.45 apart they
            // lack 0.6, so each owes 0.3, and a step of 1/60 s moves each by 0.133 of that, 0.04.
            // The cap on `k` keeps a step longer than 1/8 s from pushing them past the gap they
            // need.
            const float paso = (s - std::abs(d)) * 0.5f * k * (d > 0.0f ? 1.0f : -1.0f);
            uno->desplazar({-paso, 0.0f, 0.0f});
            otro->desplazar({paso, 0.0f, 0.0f});
        }
    }
}

// Only the distance along x counts, so a boss far above or below him still brings its music.
void Mundo::_musica_del_jefe(float x) {
    bool cerca = false;
    for (const engine::Ref<Jefe>& r : jefes)
        if (const Jefe* jefe = r.get(); jefe && std::abs(jefe->posicion().x - x) <= CERCA_DEL_JEFE) cerca = true;
    musica_del_jefe.mirar(cerca, mundo, comun::Servicios::musica(*this));
}

// All bosses standing share one bar: two with 6 and 3 points left out of 10 each give 9 of 20. A
// boss that splits adds its other half to `jefes`, so both halves are in the sum.
comun::Jefes::Barra Mundo::barra_de_jefes() const {
    comun::Jefes::Barra barra;
    for (const engine::Ref<Jefe>& r : jefes)
        if (const Jefe* jefe = r.get()) {
            ++barra.cuantos;
            barra.total += jefe->maximo();
            barra.quedan += jefe->hp();
        }
    return barra;
}

void Mundo::update(double) {
    Velandro* j = jugador.get();
    if (!j) return;
    _musica_del_jefe(j->global_position().x);
    // Once a pennant is touched the way back ends just left of it.
    const vec3 p = j->global_position();
    if (tope_atras > 0.0f && p.x < tope_atras) {
        j->set_global_position({tope_atras, p.y, p.z});
        const vec3 v = j->velocity();
        // Only leftward speed is taken away, so at the limit he can still jump, fall or walk off
        // to the right.
        if (v.x < 0.0f) j->set_velocity({0.0f, v.y, v.z});
    }
}

// ---------------------------------------------------------------- what actors ask

std::optional<vec3> Mundo::jefe_a_tiro(float x, int lado, float alcance) const {
    // The nearest on his side within reach; the one made first on a tie.
    const Jefe* mejor = nullptr;
    float menor = 0.0f;
    for (const engine::Ref<Jefe>& r : jefes) {
        const Jefe* jefe = r.get();
        if (!jefe) continue;
        const float d = jefe->posicion().x - x;
        // A `lado` of 0 looks both ways, and a boss exactly at `x` counts for either side. From x
        // 10 looking right with a reach of 6, bosses at 8, 13 and 15 give the one at 13.
        if ((lado > 0 && d < 0.0f) || (lado < 0 && d > 0.0f) || std::abs(d) > alcance) continue;
        if (!mejor || std::abs(d) < menor) {
            mejor = jefe;
            menor = std::abs(d);
        }
    }
    if (!mejor) return std::nullopt;
    return mejor->posicion();
}

// Counts the refs that still hold a boss. One that has fallen was already taken off the list by
// `jefe_cayo`, even if its node is still in the tree.
int Mundo::jefes_vivos() const {
    return int(std::count_if(jefes.begin(), jefes.end(), [](const engine::Ref<Jefe>& r) { return bool(r); }));
}

// What is let loose joins `bichos`, so from then on it is kept apart from the others and can be
// struck by lightning like those the level placed.
void Mundo::soltar_guyra(const vec3& punto, float vel) {
    if (raiz) bichos.emplace_back(&_fabrica().soltar("guyra", punto, vel));
}

void Mundo::soltar_malavision(const vec3& punto, float vel) {
    if (raiz) bichos.emplace_back(&_fabrica().soltar("malavision", punto, vel));
}

void Mundo::partir_aoao(Jefe& jefe) {
    if (raiz) jefes.emplace_back(&_fabrica().partir_aoao(jefe));
}

void Mundo::jefe_cayo(Jefe& jefe) {
    // Read now: the boss is gone by the end of the wait.
    const vec3 donde = jefe.posicion();
    // The fallen boss leaves the list at once, together with refs gone empty, so that
    // `jefes_vivos`, asked through the callback below, counts the others.
    std::erase_if(jefes, [&](const engine::Ref<Jefe>& r) { return r.raw() == &jefe || !r; });
    engine::Ref<engine::PhysicsWorld> esta_carga = raiz;
    // The callbacks may run after the player has reloaded. `sigue` then finds that `raiz` is
    // another world and answers no, so nothing opens in the wrong one. The ref is tested by itself
    // first because two empty refs would also compare equal.
    desenlace.jefe_cayo(*this, *this, mundo, donde,
                        {.sigue = [this, esta_carga] { return esta_carga && esta_carga.get() == raiz.get(); },
                         .jefes_vivos = [this] { return jefes_vivos(); },
                         .portal = [this](const vec3& d) { _colocar_portal(d); },
                         .final = [this](const vec3& d) { _colocar_final(d); }});
}

void Mundo::_colocar_portal(const vec3& donde) {
    // Past the last pennant, and not on top of him: 3.5 to his right, or to
    // his left near the level's right end.
    const float desde = _pasado_el_banderin();
    float lejos = std::max(donde.x, desde);
    if (const Velandro* j = jugador.get()) {
        const float x = j->global_position().x;
        // In a level 100 wide with the boss fallen at 50 and the player at 49, the portal goes to
        // 52.5. Were the level 54 wide, 52.5 would pass the mark at 52, so it goes to 45.5 on his
        // left.
        if (std::abs(lejos - x) < LEJOS_PORTAL)
            lejos = x + LEJOS_PORTAL > float(ancho) - 2.0f ? x - LEJOS_PORTAL : x + LEJOS_PORTAL;
    }
    // The pennant has the last word: if stepping aside put the portal before `desde`, it is
    // brought back there, even if that is nearer to him.
    abrir_portal(suelo_libre(std::max(lejos, desde), desde));
}

void Mundo::_colocar_final(const vec3& donde) {
    const float desde = _pasado_el_banderin();
    float k = std::max(donde.x, desde);
    if (const Velandro* j = jugador.get()) {
        const float x = j->global_position().x;
        // It is moved toward the half of the level with more room: in one 100 wide, a player at 30
        // gets it at 35 and one at 70 at 65.
        if (std::abs(k - x) < LEJOS_FINAL) k = x < float(ancho) / 2.0f ? x + LEJOS_FINAL : x - LEJOS_FINAL;
    }
    // `std::clamp` needs its upper bound not to be under the lower one; the inner `max` sees to
    // that in a level less than 4 wide.
    const float x = std::clamp(suelo_libre(std::max(k, desde), desde).x, 2.0f, std::max(2.0f, float(ancho) - 2.0f));
    const float firme = suelo_firme(x);
    // Firm ground is preferred, and `piso_bajo` gives the height where `suelo_firme` finds none
    // above 0. The place is also what `retratar` reports as the goal.
    lugar_del_final = vec3(x, firme > 0.0f ? firme : piso_bajo(x), -0.3f);
    if (raiz) {
        auto nuevo = std::make_unique<Final>(*this);
        nuevo->set_position(*lugar_del_final);
        static_cast<Final*>(raiz->add_child(std::move(nuevo)))->jugador = jugador;
    }
    // The music stays off until the player turns it on again.
    if (comun::Musica* musica = comun::Servicios::musica(*this)) musica->encendida = false;
    std::printf("Final: Kerana y Arasy\n");
    std::fflush(stdout);
}

std::string Mundo::nombre_jefe() const {
    const Nivel* n = nivel();
    return n ? n->jefe : std::string();
}

void Mundo::levantar_takuru(float x) {
    if (!raiz) return;
    // Kept one tile inside both ends, with the upper bound held at 1 or more so that the clamp
    // stays valid in a very narrow level.
    const float px = std::clamp(x, 1.0f, std::max(1.0f, float(ancho) - 1.0f));
    auto nuevo = std::make_unique<Takuru>(*this);
    nuevo->set_position({px, piso_bajo(px), -0.5f});
    auto* takuru = static_cast<Takuru*>(raiz->add_child(std::move(nuevo)));
    takuru->jugador = jugador;
    polvo_en(takuru->position());
}

// The world owns the projectile; the pointer is lent to the caller for further setting up and is
// null when there is no world.
Proyectil* Mundo::disparar(const std::string& tipo, const vec3& desde, glm::vec2 vel, float amp, float frec) {
    if (!raiz) return nullptr;
    auto nuevo = std::make_unique<Proyectil>(tipo);
    nuevo->set_position(desde);
    auto* proyectil = static_cast<Proyectil*>(raiz->add_child(std::move(nuevo)));
    proyectil->vel = vel;
    proyectil->amp = amp;
    proyectil->frec = frec;
    proyectil->jugador = jugador;
    return proyectil;
}

void Mundo::confundir(double segundos) {
    // The time is set, not added, so a second hit starts it over and a shorter one cuts a longer
    // one down.
    if (Velandro* j = jugador.get()) j->confundido = segundos;
    // The flash is asked for even when no player stands.
    tintar(TINTE_CONFUSO, segundos);
}

void Mundo::dormir(double segundos) {
    // Invulnerable or not, he falls asleep.
    if (Velandro* j = jugador.get()) j->dormido = segundos;
    tintar(TINTE_SUENO, segundos);
}

void Mundo::enlazar(int lado) {
    Velandro* j = jugador.get();
    if (!j) return;
    j->lazo = LAZO;
    // A `lado` of 0 counts as right.
    j->lazo_dir = {lado >= 0 ? 1.0f : -1.0f, 0.0f, 0.0f};
}

void Mundo::polvo_en(const vec3& punto) {
    if (!raiz) return;
    auto* polvo = raiz->add<engine::BurstParticles3D>("Polvo");
    polvo->set_position(punto + vec3(0.0f, 0.4f, 0.0f));
    POLVO.aplicar(*polvo);
    // Each burst takes itself out of the tree; without this they would pile up until the world is
    // replaced.
    polvo->free_when_finished = true;
}

void Mundo::sacudir(float fuerza) {
    if (Camara* c = camara()) c->sacudir(fuerza);
}

// ---------------------------------------------------------------- events

void Mundo::caer_rayo(const vec3& punto) {
    if (!raiz) return;
    // The bolt is set at y 0 and is told the level's height and where it strikes.
    raiz->add<Rayo>(alto, punto.y)->set_position({punto.x, 0.0f, 0.0f});
    sacudir(SACUDIDA_RAYO);
    polvo_en({punto.x, punto.y, -0.5f});
    // The lists as they stand now: a boss that falls or splits under the
    // strike changes neither who else is hit nor how often.
    const std::vector<engine::Ref<Bicho>> alcanzables = bichos;
    for (const engine::Ref<Bicho>& r : alcanzables) {
        Bicho* bicho = r.get();
        if (!bicho || !bicho->despierto() || bicho->muerto() ||
            !(std::abs(bicho->posicion().x - punto.x) < RAYO_BICHO))
            continue;
        // Sleeping critters were passed over above. Each one struck pays on its own, so three in
        // reach are worth six avatí.
        bicho->fulminar();
        sumar_avati(AVATI_POR_FULMINADO);
    }
    // A boss that splits under the hit adds to `jefes` and one that falls is erased from it,
    // either of which would break a loop walking that same list.
    const std::vector<engine::Ref<Jefe>> jefes_ahora = jefes;
    for (const engine::Ref<Jefe>& r : jefes_ahora)
        if (Jefe* jefe = r.get(); jefe && std::abs(jefe->posicion().x - punto.x) < jefe->ancho() * 0.5f + RAYO_JEFE)
            jefe->recibir(1);
    _romper_plataformas(punto.x);
}

// Clears every platform in the struck column, whatever its height, then redraws and rebuilds from
// the grid. A strike outside the level or in a column without platforms changes nothing and costs
// no rebuild.
void Mundo::_romper_plataformas(float x) {
    const int c = Grilla::columna_de(x);
    if (c < 0 || c >= ancho) return;
    bool rota = false;
    for (int r = 0; r < alto; ++r) {
        if (grilla.tile(c, r) != Casillas::PLATAFORMA) continue;
        grilla.poner(c, r, Casillas::VACIO);
        polvo_en({x, grilla.base_de_fila(r) + 0.5f, -0.5f});
        rota = true;
    }
    if (!rota) return;
    // This runs inside a physics step: the old batch and body are put out of
    // play at once and leave the tree at the end of the frame.
    if (engine::MultiMeshInstance3D* viejas = _plataformas.get()) {
        viejas->hide();
        viejas->queue_free();
    }
    if (engine::StaticBody* viejo = _colisiones_cuerpo.get()) {
        // Until it is freed the old body still stands in the tree; left on its layers, it would go
        // on holding him up where the platform is gone.
        viejo->leave_all_layers();
        viejo->queue_free();
    }
    // Last, because both calls overwrite the refs through which the old batch and body were just
    // reached.
    _terreno_plataformas();
    _colisiones();
}

void Mundo::golpe_arriba(const vec3& punto) {
    if (!raiz) return;
    // The first block in the tree's order that stands over his head; one at most.
    for (const auto& hijo : raiz->children()) {
        auto* bloque = dynamic_cast<Bloque*>(hijo.get());
        if (!bloque || bloque->gastado || bloque->is_queued_for_deletion()) continue;
        const vec3 b = bloque->position();
        const float encima = b.y - punto.y;
        // Measured from the feet: with them at 4.2, a block at 5.5 is 1.3 above and bursts. The
        // width of 0.8 either way lets two neighbours match at once, as at x 10.9 between blocks
        // at 10.5 and 11.5, and then the first in the tree is taken.
        if (std::abs(b.x - punto.x) < GOLPE_X && encima > 0.0f && encima < GOLPE_ALTO) {
            bloque->_reventar();
            // Leaving here also means that whatever the burst adds to the world cannot disturb the
            // walk over its children.
            return;
        }
    }
}

void Mundo::sumar_avati(int cantidad) {
    comun::Contexto::sumar_avati(cantidad);
    if (comun::Sonido* sonido = comun::Servicios::sonido(*this)) sonido->popcorn();
}

// Honey goes into the same count as corn, but through the base class, so the popcorn sound is not
// played.
void Mundo::sumar_miel(int cantidad) { comun::Contexto::sumar_avati(cantidad); }

// Counts the honeycomb tiles in the grid, not the blocks still standing. `tomar` only records a
// key and leaves the grid alone, so combs already eaten still belong to the total.
int Mundo::_panales_del_nivel() const {
    int panales = 0;
    for (const std::string& fila : grilla.filas()) panales += int(std::count(fila.begin(), fila.end(), Casillas::PANAL));
    return panales;
}

void Mundo::panal_comido() { desenlace.panal_comido(*this, _panales_del_nivel(), "Juntaste el panal de eira"); }

void Mundo::tocar_banderin(const vec3& punto) {
    const float x = punto.x;
    // A pennant at or left of the limit does nothing, so going back cannot undo progress.
    if (!(x > tope_atras)) return;
    // The pennant a checkpoint reload stands him at lights again: it is the
    // checkpoint already, and the reload's own message stays.
    if (tope_atras > 0.0f && tope_atras == x - 1.0f) return;
    if (comun::Visita* v = visita()) v->reaparicion = {x, piso_bajo(x) + SOBRE_BANDERIN, 0.0f};
    // A pennant at 20.5 puts the limit at 19.5, one tile left of where he reappears. Touched
    // again, it passes the first test but is caught by the second; the exact comparison works
    // because both sides come from the same subtraction on the same x.
    tope_atras = x - 1.0f;
    if (comun::Sonido* sonido = comun::Servicios::sonido(*this)) sonido->check();
    avisar("Descanso", "Desde acá se sigue nomás", 2.0);
}

void Mundo::tomar(const std::string& clave) {
    // Things without a key are not remembered, and so are not held back on a reload.
    if (!clave.empty()) tomados.insert(clave);
}

void Mundo::dejar_soporte(const vec3& punto) {
    if (!raiz) return;
    auto* soporte = raiz->add<Soporte>(perfil ? perfil->saturacion : 1.0f);
    soporte->set_position({punto.x, punto.y, -0.5f});
}

void Mundo::abrir_portal(const vec3& punto) {
    if (!raiz) return;
    auto nuevo = std::make_unique<Portal>(*this);
    nuevo->set_position(punto);
    static_cast<Portal*>(raiz->add_child(std::move(nuevo)))->jugador = jugador;
    std::printf("Se abre el portal en x=%.0f\n", double(punto.x));
    std::fflush(stdout);
}

// Two tiles past the later of the last pennant read and the one touched, whose x is the limit plus
// 1. With those at 40.5 and 20.5 it gives 42.5; in a level without pennants, 3.
float Mundo::_pasado_el_banderin() const { return std::max(_x_descanso, tope_atras + 1.0f) + 2.0f; }

} // namespace rivera

namespace rivera {

// Fills a snapshot of the state of play without changing anything. What does not depend on the
// world's nodes is written first, so with no world loaded the caller still gets the mode, number
// and rows.
void Mundo::retratar(comun::Instantanea& foto) const {
    foto.modo = std::string(modo());
    foto.mundo = mundo;
    // These are the rows as they stand, with broken platforms already gone.
    foto.filas = grilla.filas();
    foto.celda = 1.0f;
    if (const Velandro* j = jugador.get()) {
        comun::Instantanea::Jugador yo;
        yo.posicion = j->global_position();
        yo.velocidad = j->velocity();
        yo.en_el_suelo = j->is_on_floor();
        yo.invulnerable = comun::Estados::queda(j->invulnerable);
        yo.muerto = j->muerto;
        yo.dormido = comun::Estados::queda(j->dormido);
        yo.confundido = comun::Estados::queda(j->confundido);
        // A wait that has run out is reported as exactly 0.
        yo.espera_rayo = comun::Estados::queda(j->espera_rayo) ? float(j->espera_rayo) : 0.0f;
        yo.mirando = {float(j->mirando), 0.0f, 0.0f};
        foto.jugador = yo;
    }
    for (const auto& ref : bichos)
        if (const Bicho* b = ref.get(); b && !b->muerto() && !b->is_queued_for_deletion())
            foto.bichos.push_back({b->posicion(), b->ancho(), b->alto(), b->despierto(), 0, b->clase});
    const Jefe* cercano = nullptr;
    // With no player the nearest boss is measured from x 0.
    const float x = jugador.get() ? jugador.get()->global_position().x : 0.0f;
    for (const auto& ref : jefes)
        if (const Jefe* b = ref.get(); b && !b->muerto() && !b->is_queued_for_deletion()) {
            foto.jefes.push_back({b->posicion(), b->ancho(), b->alto(), b->despierto(), b->hp(), b->clase});
            if (!cercano || std::abs(b->posicion().x - x) < std::abs(cercano->posicion().x - x)) cercano = b;
        }
    // The nearest living boss is the place to head for until the finale has been set; then the
    // block below overrides it and marks the goal as final.
    if (cercano) foto.lugar_de_la_meta = cercano->posicion();
    if (lugar_del_final) {
        foto.meta = comun::Instantanea::Meta::Final;
        foto.lugar_de_la_meta = *lugar_del_final;
    }
    const engine::PhysicsWorld* r = raiz.get();
    if (!r) return;
    foto.leer_utileria(*r);
    for (const auto& hijo : r->children()) {
        if (const auto* t = dynamic_cast<const Takuru*>(hijo.get())) foto.peligros.push_back(t->global_position());
        if (const auto* f = dynamic_cast<const Final*>(hijo.get())) {
            foto.final_alcanzado = f->empezado();
            foto.final_terminado = f->terminado();
        }
    }
}

} // namespace rivera
