/*
 * Builds a trail world out of a grid of characters and runs it while it is played. construir loads
 * the grid, raises the landscape, places the player and his camera, and then turns cell characters
 * into items, critters and bosses. What it places hangs from raiz, so replacing that node drops
 * the whole load, while tomados and the visit's respawn point outlive it for a return to a flag.
 * During play, actors call back in for strikes, splits, dust and endings, and retratar copies the
 * state out.
 */
#include "senderos/guiones/Mundo.h"

#include "comun/Colores.h"
#include "comun/Instantanea.h"
#include "comun/Musica.h"
#include "comun/Polvo.h"
#include "comun/Reglas.h"
#include "comun/LuzDelMundo.h"
#include "comun/Servicios.h"
#include "comun/Sonido.h"
#include "comun/Visita.h"
#include "engine/core/Log.h"
#include "engine/core/Rng.h"
#include "engine/core/SceneTree.h"
#include "engine/physics/CameraBoom.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/StaticBody.h"
#include "engine/render/BurstParticles3D.h"
#include "engine/render/MeshInstance3D.h"
#include "engine/render/MultiMeshInstance3D.h"
#include "engine/render/Primitives.h"
#include "senderos/guiones/AlturasDeParedes.h"
#include "senderos/guiones/ArchivoSenderos.h"
#include "senderos/guiones/FabricaSendero.h"
#include "senderos/guiones/Final.h"
#include "senderos/guiones/JefeDelMundo.h"
#include "senderos/guiones/Paisaje.h"
#include "senderos/guiones/Bandera.h"
#include "senderos/guiones/Bloque.h"
#include "senderos/guiones/Portal.h"
#include "senderos/guiones/Rama.h"
#include "senderos/guiones/Final.h"
#include "senderos/guiones/Takuru.h"
#include "senderos/guiones/Tomable.h"
#include "senderos/guiones/Camara.h"
#include "senderos/guiones/CarasVisibles.h"
#include "senderos/guiones/Grilla.h"
#include "senderos/guiones/Hud.h"
#include "senderos/guiones/Rayo.h"
#include "senderos/guiones/Reventable.h"
#include "senderos/guiones/Sendero.h"
#include "comun/SuperficieAgua.h"
#include "senderos/guiones/Vegetacion.h"
#include "senderos/guiones/Velandro.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace senderos {

namespace {

constexpr glm::vec3 COLOR_BANDERA{0.243f, 0.769f, 0.714f};

// The scale works along the mesh's own axes, before the rotation, so a flattened or stretched part
// keeps its shape when it is turned.
engine::Transform3D trl(const glm::vec3& posicion, const glm::vec3& escala, const glm::vec3& angulos = glm::vec3(0.0f)) {
    return engine::Transform3D::scaled_then_rotated(posicion, escala, angulos);
}

// A dust burst where something lands or bursts.
constexpr comun::Polvo POLVO{10, 0.5f, 0.95f, {0.0f, 1.0f, 0.0f}, 70.0f, 1.0f, 2.4f, {0.0f, -6.0f, 0.0f},
                             0.05f, 0.12f, {0.72f, 0.62f, 0.48f}};

} // namespace

// No world exists until construir runs; titulo and several of the calls open to actors therefore
// test for a missing world, player or camera first.
Mundo::Mundo(std::filesystem::path datos_dir, int semilla_pantalla)
    : comun::Mundo("Sendero"), semilla(semilla_pantalla), _datos(std::move(datos_dir)),
      _fabrica(std::make_unique<FabricaSendero>()) {}

// Defined here because a unique_ptr can only delete a class whose full definition is in sight, as
// the creature maker's is in this source.
Mundo::~Mundo() = default;

std::string_view Mundo::modo() const { return comun::Reglas::MODO_SENDERO; }

// ---------------------------------------------------------------- grid queries

char Mundo::caracter(Celda c) const { return Grilla::en(filas, c); }

// Says nothing about water: callers that need dry ground ask Grilla::mojada as well, as
// levantar_takuru does.
bool Mundo::es_pared(Celda c) const { return !Grilla::caminable(caracter(c)); }

// Rounds down rather than toward zero: x = -0.1 belongs to cell -1, where a plain cast to int
// would put it in cell 0.
Celda Mundo::celda_de(const glm::vec3& p) {
    return {int(std::floor(p.x / CELDA)), int(std::floor(p.z / CELDA))};
}

// The half cell makes this the counterpart of celda_de: cell (2, 0) gives x = 2.5 cells, which
// floors back to 2. The height is floor level, and callers add their own.
glm::vec3 Mundo::centro_de(Celda c) { return {(float(c.x) + 0.5f) * CELDA, 0.0f, (float(c.y) + 0.5f) * CELDA}; }

// ---------------------------------------------------------------- loading

ResultadoSendero Mundo::_traer_sendero(int numero) const {
    // A trail stored in the data file wins; one is generated only when the file yields none for
    // this number. A return to a flag needs the same grid back, since tomados and the respawn
    // point refer to its cells.
    const std::filesystem::path archivo = _datos / "senderos" / "datos" / ArchivoSenderos::NOMBRE;
    if (std::optional<ResultadoSendero> listo = ArchivoSenderos::buscar(archivo, numero)) return *listo;
    const Mundos::Registro& r = Mundos::registro(numero);
    // Each world gets its own seed from the one base: with semilla 7, world 3 uses 7 + 303 = 310.
    // The sum is made in 64 bits, so a large base cannot overflow an int.
    return Sendero::generar(r.ancho, r.alto, int64_t(semilla) + 101 * int64_t(numero), Sendero::opciones_de(r));
}

// The order below matters. The grid has to be in before the landscape; the player before the
// camera that follows him and before the population, whose makers are handed him; and a flag
// return moves him before the camera is made from his facing. On a fresh entry tomados is emptied
// first, so that _poblar puts the items back.
void Mundo::construir(int numero, bool desde_bandera) {
    comun::Visita* v = visita();
    if (!desde_bandera) tomados.clear();
    desenlace.cargar(desde_bandera);
    // Numbers out of range are pulled to the nearest world rather than refused: 0 loads world 1.
    mundo = std::clamp(numero, 1, Mundos::CANTIDAD);
    datos = &Mundos::registro(mundo);
    perfil = &Mundos::perfil(mundo);

    // The old world goes at once: this runs between frames, never beside it.
    if (engine::PhysicsWorld* vieja = raiz.get()) remove_child(vieja).reset();
    // These lists refer to nodes of the world just removed. They must be empty before _poblar
    // fills them again, or the two loads would be counted together.
    _reventables.clear();
    bichos.clear();
    jefes.vaciar();
    _campo.vaciar();
    lugar_del_final.reset();
    char nombre[16];
    std::snprintf(nombre, sizeof nombre, "Mundo%d", mundo);
    raiz = add<engine::PhysicsWorld>(nombre);

    info = _traer_sendero(mundo);
    filas = info.filas;
    // Rows are taken to be as long as the first one. An empty grid gives 0 by 0, and the cell
    // loops then place nothing.
    alto = int(filas.size());
    ancho = filas.empty() ? 0 : int(filas.front().size());

    Paisaje paisaje(*raiz.get(), filas, mundo, semilla, *datos, *perfil);
    paisaje.construir();
    _tramos = paisaje.tramos();
    _jugador();
    // From a flag he is moved to the stored respawn point. On a fresh entry the place where he
    // came in becomes that point, so a return asked for before any flag is touched has somewhere
    // to go.
    if (desde_bandera && v) _volver_a(v->reaparicion);
    else if (v) v->reaparicion = jugador->position();
    _camara();
    _poblar();

    std::printf("Mundo %d · %s · %dx%d caracteres · sendero de %d celdas\n", mundo, std::string(datos->nombre).c_str(),
                ancho, alto, info.espina);
    std::fflush(stdout);
    if (desde_bandera) avisar("Volvés a la última bandera", "", 2.0);
    else avisar(std::string(datos->nombre), std::string(datos->subtitulo), 3.4);
}

std::unique_ptr<comun::Hud> Mundo::crear_hud() { return std::make_unique<Hud>(*this); }

std::string Mundo::titulo() const { return datos ? std::string(datos->nombre) : std::string(); }

std::optional<glm::vec3> Mundo::posicion_del_jugador() const {
    if (const Velandro* j = jugador.get()) return j->global_position();
    return std::nullopt;
}

std::string Mundo::siguiente_camara() {
    Camara* c = camara();
    return c ? c->siguiente() : std::string();
}

// ---------------------------------------------------------------- the player and the camera

void Mundo::_jugador() {
    auto* j = raiz->add<Velandro>(*this);
    jugador = engine::Ref<Velandro>(j);
    // He comes in near the far side of the entrance's cell, facing on along
    // the trail: the camera behind him then has room, where at the cell's
    // centre the entrance's end wall pressed it onto him and faded his body.
    glm::vec3 llegada = centro_de(info.entrada) + glm::vec3(0.0f, 0.2f, 0.0f);
    const std::vector<Celda> ruta = Grilla::camino(filas, info.entrada, info.jefe);
    // A route shorter than two cells gives no direction: he then stays at the cell's centre with
    // the facing he was made with. A route starting (5, 3), (6, 3) gives the step (1, 0) and moves
    // him toward +x.
    if (ruta.size() >= 2) {
        const Celda paso = ruta[1] - ruta[0];
        llegada += glm::vec3(float(paso.x), 0.0f, float(paso.y)) * ADELANTE_DE_LA_ENTRADA;
    }
    j->set_position(llegada);
    if (ruta.size() >= 2) _mirar_por(ruta[1] - ruta[0]);
}

// The route is searched anew from the cell of the respawn point, because the trail may run another
// way there than at the entrance. Without a route he keeps the facing he had.
void Mundo::_volver_a(const glm::vec3& punto) {
    jugador->set_position(punto);
    // Facing along the trail from where he is, toward the arena.
    const std::vector<Celda> ruta = Grilla::camino(filas, celda_de(punto), info.jefe);
    if (ruta.size() >= 2) _mirar_por(ruta[1] - ruta[0]);
}

// The angle is counted from +z toward +x, so x goes first into atan2: a step (0, 1) gives 0 and
// (1, 0) a quarter turn. retratar turns it back with the sine for x and the cosine for z.
void Mundo::_mirar_por(Celda paso) {
    // He faces along that step of the trail; the camera made after him
    // stands behind him, looking the same way.
    jugador->encare = std::atan2(float(paso.x), float(paso.y));
}

glm::vec3 Mundo::reaparicion_junto_a(const glm::vec3& bandera) const {
    const glm::vec3 arriba(0.0f, 0.2f, 0.0f);
    const std::vector<Celda> ruta = Grilla::camino(filas, celda_de(bandera), info.jefe);
    if (ruta.size() < 2) return bandera + arriba;
    // A step ahead of the pole along the trail and a little to its side, so
    // that he stands clear of it and the camera behind him sees past it.
    const Celda paso = ruta[1] - ruta[0];
    const glm::vec3 adelante(float(paso.x), 0.0f, float(paso.y));
    // The step turned a quarter on the ground: when ahead is +x, the side is +z.
    const glm::vec3 lado(-adelante.z, 0.0f, adelante.x);
    return bandera + adelante * ADELANTE_DE_LA_BANDERA + lado * AL_LADO_DE_LA_BANDERA + arriba;
}

// Pivot, boom and camera are nested in that order under raiz, so a reload removes them with the
// world and this has to run again to make a new set.
void Mundo::_camara() {
    auto* pivote = raiz->add<engine::Node3D>("Pivote");
    auto* brazo = pivote->add<engine::CameraBoom>("Brazo");
    brazo->set_length(6.4f);
    brazo->set_probe_radius(0.45f);
    brazo->set_margin(0.35f);
    // The target is set before it enters: the camera starts behind him, with his facing.
    auto nueva = std::make_unique<Camara>();
    nueva->objetivo = engine::Ref<engine::Node3D>(jugador.get());
    auto* c = static_cast<Camara*>(brazo->add_child(std::move(nueva)));
    c->make_current();
    c->pivote = engine::Ref<engine::Node3D>(pivote);
    c->brazo = engine::Ref<engine::CameraBoom>(brazo);
    _la_camara = engine::Ref<Camara>(c);
}

Camara* Mundo::camara() const { return _la_camara.get(); }

// ---------------------------------------------------------------- the population

void Mundo::_poblar() {
    const bool quemado = datos->eco == 8;
    const engine::MaterialPtr corteza = Paisaje::material(
        quemado ? comun::Colores::oscurecer(perfil->tronco, 0.35f) : comun::Colores::aclarar(perfil->tronco, 0.06f),
        *perfil);
    const engine::MaterialPtr colgante =
        Paisaje::material(quemado ? comun::Colores::oscurecer(perfil->tronco, 0.5f) : perfil->copa, *perfil);
    // Every cell in row order.
    for (int y = 0; y < alto; ++y)
        for (int x = 0; x < ancho; ++x) {
            const Celda c{x, y};
            const glm::vec3 centro = centro_de(c);
            // Items taken earlier stay gone after a return to a flag. Critters, bosses and the
            // rest do not consult this and are placed again on each load.
            const bool tomado = tomados.contains({x, y});
            switch (caracter(c)) {
            case 'o':
                if (!tomado) _tomable(centro + glm::vec3(0.0f, 0.7f, 0.0f), c);
                break;
            case '?':
                if (!tomado) _bloque(centro + glm::vec3(0.0f, 1.9f, 0.0f), "eira", c);
                break;
            case '!':
                if (!tomado) _bloque(centro, "kaa", c);
                break;
            case 'r': _rama(c); break;
            case 'C': _bandera(centro); break;
            case '3': _bicho(centro, "mboimi", "camina"); break;
            case '2': _bicho(centro, datos->noche ? "pombero" : "kai", "salta"); break;
            case '4': _bicho(centro, "tatu", "embiste"); break;
            case '5': _bicho(centro + glm::vec3(0.0f, 2.0f, 0.0f), "guyra", "vuela"); break;
            // The kind hangs on the cell's parity, not on a running count, so a reload gives the
            // same ones: in world 5, cell (4, 2) gets a malavision and (5, 2) a pora.
            case '1':
                // From world 5 on, every other ghost is a taller apparition floating higher.
                if (mundo >= 5 && (x + y) % 2 == 0) _bicho(centro + glm::vec3(0.0f, 1.4f, 0.0f), "malavision", "vuela");
                else _bicho(centro + glm::vec3(0.0f, 1.2f, 0.0f), "pora", "vuela");
                break;
            case 'g': _bicho(centro, "jaguarete", "acecha"); break;
            case 'y': _bicho(centro + glm::vec3(0.0f, Medidas::NIVEL_AGUA + 0.1f, 0.0f), "jakare", "acecha_agua"); break;
            // One character makes both the branch and the creature, which is placed half a metre
            // below the branch's height.
            case 'n':
                _rama_alta(c, corteza, colgante);
                _bicho(centro + glm::vec3(0.0f, ALTO_RAMA_ALTA - 0.5f, 0.0f), "nandu", "cuelga");
                break;
            // Bosses are recognised through Grilla's table; a character it does not list gives
            // null and places nothing.
            default:
                if (const Grilla::Jefe* jefe = Grilla::jefe(caracter(c))) _jefe(centro, *jefe);
                break;
            }
        }
    std::printf("Poblado: %d bichos, %d jefes\n", int(bichos.size()), int(jefes.size()));
}

// Dereferences raiz, so a world must be loaded: _poblar runs after it is made, and the calls
// during play check it through _puede_crear.
FabricaDeCriaturas::Lugar Mundo::_lugar(const glm::vec3& donde) {
    return {*this, jugador, *raiz.get(), donde};
}

void Mundo::_bicho(const glm::vec3& donde, std::string_view clase, std::string_view modo) {
    // A world without a maker has no creatures; one that makes none of a kind leaves it out.
    if (!_fabrica) return;
    agregar_bicho(_fabrica->crear_bicho(_lugar(donde), clase, modo));
}

void Mundo::_jefe(const glm::vec3& donde, const Grilla::Jefe& tabla) {
    if (!_fabrica) return;
    JefeDelMundo::Ficha ficha;
    ficha.hp = ficha.maximo = tabla.hp;
    ficha.nombre = tabla.nombre;
    ficha.bajada = tabla.bajada;
    // The arena's cells as a rectangle of the ground plane.
    const ResultadoSendero::Recuadro& a = info.arena;
    // The origin is the low corner of the first cell, not its centre. Both bounds belong to the
    // arena, hence the + 1: x0 = 10 and x1 = 14 are five cells, not four.
    ficha.arena.origen = {float(a.x0) * CELDA, float(a.y0) * CELDA};
    ficha.arena.tamano = {float(a.x1 - a.x0 + 1) * CELDA, float(a.y1 - a.y0 + 1) * CELDA};
    agregar_jefe(_fabrica->crear_jefe(_lugar(donde), tabla.clase, ficha));
}

// One open neighbour to the east or west is enough, so a corner or a crossing also counts as
// running east-west.
bool Mundo::_tramo_este_oeste(Celda c) const {
    return !es_pared(c + Celda{1, 0}) || !es_pared(c + Celda{-1, 0});
}

void Mundo::_tomable(const glm::vec3& donde, Celda c) {
    auto nuevo = std::make_unique<Tomable>(*this, c);
    nuevo->set_position(donde);
    raiz->add_child(std::move(nuevo));
}

// The tree takes ownership in add_child; the pointer it returns is then used to hand the block its
// player. The cell goes with it so that the block can be told apart in tomados.
void Mundo::_bloque(const glm::vec3& donde, const char* tipo, Celda c) {
    auto nuevo = std::make_unique<Bloque>(*this, tipo, c);
    nuevo->set_position(donde);
    auto* bloque = static_cast<Bloque*>(raiz->add_child(std::move(nuevo)));
    bloque->jugador = jugador;
}

// The log's direction is the opposite of the trail's: on an east-west stretch it lies along z,
// elsewhere along x.
void Mundo::_rama(Celda c) {
    auto rama = std::make_unique<Rama>();
    rama->set_position(centro_de(c));
    // Always across the trail, wall to wall.
    rama->a_lo_largo_de_x = !_tramo_este_oeste(c);
    rama->largo = CELDA;
    rama->tono = comun::Colores::aclarar(perfil->tronco, 0.10f);
    if (datos->eco == 8) {
        rama->musgo = false;
        rama->corte = {0.7f, 0.66f, 0.62f};
    }
    raiz->add_child(std::move(rama));
}

void Mundo::_bandera(const glm::vec3& donde) {
    auto nueva = std::make_unique<Bandera>(*this);
    nueva->set_position(donde);
    nueva->color = COLOR_BANDERA;
    auto* bandera = static_cast<Bandera*>(raiz->add_child(std::move(nueva)));
    bandera->jugador = jugador;
}

void Mundo::_rama_alta(Celda c, const engine::MaterialPtr& corteza, const engine::MaterialPtr& colgante) {
    // Decoration only, with no collider: a branch spanning the trail overhead
    // with leaf clumps hanging from it, or thorns in the burnt world. Its
    // meshes and this load's two materials are shared, so every high branch
    // of the world draws in the same few batches.
    static const engine::MeshPtr cilindro = engine::primitives::cylinder(0.2f, 0.22f, 1.5f * CELDA, 8);
    static const engine::MeshPtr espina = engine::primitives::cylinder(0.07f, 0.01f, 0.42f, 6);
    static const engine::MeshPtr mata = engine::primitives::sphere(0.5f, 1.0f, 8, 5);
    constexpr float CUARTO = std::numbers::pi_v<float> / 2.0f;
    auto* sosten = raiz->add<engine::Node3D>("RamaAlta");
    sosten->set_position(centro_de(c) + glm::vec3(0.0f, ALTO_RAMA_ALTA, 0.0f));
    // The whole holder is turned, so the parts below can be laid out along x whichever way the
    // trail runs.
    if (_tramo_este_oeste(c)) sosten->set_rotation({0.0f, CUARTO, 0.0f});
    // It never moves: its shadow is kept with the static world's.
    auto parte = [sosten](const char* nombre, const engine::MeshPtr& malla, const engine::MaterialPtr& material) {
        auto* p = sosten->add<engine::MeshInstance3D>(nombre, malla, material);
        p->set_static(true);
        return p;
    };
    // The log lies along the holder's x.
    parte("Tronco", cilindro, corteza)->set_transform(trl(glm::vec3(0.0f), glm::vec3(1.0f), {0.0f, 0.0f, CUARTO}));
    if (datos->eco == 8) {
        // Five thorns at x = -1.8, -0.9, 0, 0.9 and 1.8, leaning to alternate sides. The 0.21 is
        // half a thorn's length of 0.42, which brings its upper end up to the underside of the
        // log.
        for (int i = 0; i < 5; ++i)
            parte("Espina", espina, colgante)
                ->set_transform(trl({-1.8f + 0.9f * float(i), -0.18f - 0.21f, 0.0f}, glm::vec3(1.0f),
                                    {0.0f, 0.0f, i % 2 == 0 ? -0.5f : 0.5f}));
        return;
    }
    for (float x : {-1.44f, 0.0f, 1.44f})
        parte("Hojas", mata, colgante)
            ->set_transform(trl({x, -0.22f, 0.0f}, {0.55f, 0.2f, 0.42f}));
}

// ---------------------------------------------------------------- during play

void Mundo::update(double dt) {
    // Without a player there is nobody to measure from, and _mirar_jefes_cerca relies on this
    // check.
    Velandro* j = jugador.get();
    if (!j) return;
    const glm::vec3 p = j->global_position();
    _campo.contar(dt, filas, celda_de(p));
    _mirar_jefes_cerca();
    // Drowning: feet below −0.15 over a wet cell.
    if (!j->muerto && p.y < -0.15f && Grilla::mojada(caracter(celda_de(p)))) {
        // -0.15 lies above the water's surface at -0.35, so he is taken as he starts to drop in,
        // not once he is under. The test of muerto keeps a dead player from splashing and dying
        // again on later frames.
        if (comun::Sonido* sonido = comun::Servicios::sonido(*this)) sonido->chapoteo();
        j->morir();
    }
}

// Uses jugador unchecked, so it may be called only while he exists, as update makes sure.
void Mundo::_mirar_jefes_cerca() {
    const glm::vec3 p = jugador->global_position();
    bool cerca = false;
    for (const engine::Ref<comun::VistaDeJefe>& r : jefes)
        if (const comun::VistaDeJefe* jefe = r.get(); jefe && glm::distance(jefe->posicion(), p) < CERCA_DEL_JEFE)
            cerca = true;
    // Reported on each update, also when no boss is near, so that the music learns of his leaving
    // as well as of his coming.
    musica_del_jefe.mirar(cerca, mundo, comun::Servicios::musica(*this));
}

void Mundo::physics_update(double dt) { _separar_bichos(dt); }

// The inner loop starts after the outer index, so a pair is handled once. The easing factor is
// capped at 1, which it reaches at a step of 0.125 s; beyond that a push would overshoot the
// overlap.
void Mundo::_separar_bichos(double dt) {
    // Awake critters never stand inside one another: each overlapping pair
    // is pushed apart along the ground, half the overlap each, eased.
    const float k = std::min(8.0f * float(dt), 1.0f);
    for (size_t a = 0; a < bichos.size(); ++a) {
        comun::VistaDeBicho* uno = bichos[a].get();
        if (!uno || !uno->despierto() || uno->muerto()) continue;
        for (size_t c = a + 1; c < bichos.size(); ++c) {
            comun::VistaDeBicho* otro = bichos[c].get();
            if (!otro || !otro->despierto() || otro->muerto()) continue;
            const glm::vec3 pa = uno->posicion(), pc = otro->posicion();
            // More than 1.2 m apart in height, one is above the other, and they may share the same
            // ground.
            if (std::abs(pa.y - pc.y) > 1.2f) continue;
            const float separacion = (uno->ancho() + otro->ancho()) / 2.0f + 0.2f;
            const glm::vec3 d{pc.x - pa.x, 0.0f, pc.z - pa.z};
            const float largo = glm::length(d);
            // Two at practically the same point have no direction to be pushed in, and dividing by
            // that length would give no usable number.
            if (largo >= separacion || largo < 0.001f) continue;
            // Widths of 1.0 and 1.4 ask for 1.4 m between them. At 1.0 m the overlap is 0.4, so
            // each is due 0.2 m, and at 60 steps a second moves about 0.027 m of it now.
            const glm::vec3 empuje = d / largo * ((separacion - largo) / 2.0f * k);
            uno->desplazar(-empuje);
            otro->desplazar(empuje);
        }
    }
}

// ---------------------------------------------------------------- what actors ask

void Mundo::agregar_bicho(engine::Ref<comun::VistaDeBicho> bicho) {
    // Makers may return an empty reference for a kind they do not make; it is dropped here, so
    // callers need not test for it.
    if (bicho) bichos.push_back(std::move(bicho));
}

void Mundo::agregar_jefe(engine::Ref<comun::VistaDeJefe> jefe) { jefes.agregar(std::move(jefe)); }

void Mundo::caer_rayo(const glm::vec3& centro) {
    if (raiz) raiz->add<Rayo>()->set_position(centro);
    // The lists as they stand now: a critter or boss made by the strike is not hit by it.
    const std::vector<engine::Ref<comun::VistaDeBicho>> alcanzables = bichos;
    // Walking the copy also keeps the loop valid if a kill adds critters to bichos, which may move
    // its storage. Distance is taken in three dimensions, so a flier high over the strike can
    // escape it.
    for (const engine::Ref<comun::VistaDeBicho>& r : alcanzables) {
        comun::VistaDeBicho* bicho = r.get();
        if (!bicho || bicho->muerto() || glm::distance(bicho->posicion(), centro) >= RADIO_RAYO + 0.8f) continue;
        bicho->fulminar();
        sumar_avati(2);
    }
    // Bosses get a wider margin than critters, 2.4 m against 0.8, and lose one point of life
    // instead of being struck dead. They pay no avati here.
    for (const engine::Ref<comun::VistaDeJefe>& r : jefes.ahora())
        if (comun::VistaDeJefe* jefe = r.get(); jefe && glm::distance(jefe->posicion(), centro) < RADIO_RAYO + 2.4f)
            jefe->recibir(1);
    sacudir(0.3f);
    tintar({1.0f, 0.96f, 0.72f, 0.34f}, 0.22);
}

void Mundo::panal_comido() {
    // The grid never changes, so eaten honeycombs still count in it.
    int panales = 0;
    // Counts the honeycombs the level began with, not those left, so the total stays the same from
    // one meal to the next.
    for (const std::string& fila : filas) panales += int(std::count(fila.begin(), fila.end(), '?'));
    desenlace.panal_comido(*this, panales, "Juntaste los dos panales de eira");
}

int Mundo::jefes_vivos() const { return jefes.vivos(); }

void Mundo::jefe_cayo(JefeDelMundo& jefe) {
    // Read now: the boss may be gone by the end of the wait.
    const glm::vec3 donde = jefe.posicion();
    // Taken out of the list before the ending is set going, so that this boss is no longer among
    // those jefes_vivos counts.
    jefes.quitar(jefe);
    // Marks the load in which the boss fell. If construir replaces raiz during the wait, sigue
    // turns false and the old fall cannot open a portal or bring the ending into the new world.
    // The portal is set at height 0, even for a boss that fell in the air.
    engine::Ref<engine::PhysicsWorld> esta_carga = raiz;
    desenlace.jefe_cayo(*this, *this, mundo, donde,
                        {.sigue = [this, esta_carga] { return esta_carga && esta_carga.get() == raiz.get(); },
                         .jefes_vivos = [this] { return jefes_vivos(); },
                         .portal = [this](const glm::vec3& d) { _abrir_portal({d.x, 0.0f, d.z}); },
                         .final = [this](const glm::vec3& d) { _traer_final(d); }});
}

// Tells two cases apart: a missing maker is logged with the name of the operation, while a world
// not yet loaded is refused silently.
bool Mundo::_puede_crear(std::string_view operacion) const {
    if (!_fabrica) {
        engine::Log::errorf("the trail world has no creature maker set: %.*s makes nothing", int(operacion.size()),
                            operacion.data());
        return false;
    }
    return bool(raiz);
}

// The height of punto is ignored: from (10, 5, 4) along +x the bird appears at (11.2, 2.0, 4), the
// same height over the floor as one placed from the grid.
void Mundo::soltar_guyra(const glm::vec3& punto, const glm::vec3& direccion) {
    _soltar("soltar_guyra", "guyra", glm::vec3(punto.x, 2.0f, punto.z) + 1.2f * direccion);
}

void Mundo::soltar_malavision(const glm::vec3& punto, const glm::vec3& direccion) {
    _soltar("soltar_malavision", "malavision", glm::vec3(punto.x, 1.4f, punto.z) + 1.4f * direccion);
}

// Unlike _bicho, which quietly leaves out a kind the maker lacks, a creature asked for during play
// is logged when none comes back.
void Mundo::_soltar(std::string_view operacion, std::string_view clase, const glm::vec3& donde) {
    if (!_puede_crear(operacion)) return;
    engine::Ref<comun::VistaDeBicho> bicho = _fabrica->crear_bicho(_lugar(donde), clase, "vuela");
    if (!bicho) {
        engine::Log::errorf("the creature maker made no %.*s", int(clase.size()), clase.data());
        return;
    }
    // Awake from the start, so it comes without its waking voice.
    bicho->mostrarse_despierto();
    agregar_bicho(std::move(bicho));
}

void Mundo::partir_aoao(JefeDelMundo& padre) {
    if (!_puede_crear("partir_aoao")) return;
    // A split of play, not of the world's look: different on every run.
    const float a = float(engine::unseeded_rng().randf_range(0.0, 2.0 * std::numbers::pi));
    // A point on a circle of 1.8 m around the parent, at the parent's own height.
    const glm::vec3 donde = padre.posicion() + glm::vec3(std::cos(a), 0.0f, std::sin(a)) * 1.8f;
    // Its titles and arena are the parent's; its life what the parent has left, at least 1.
    JefeDelMundo::Ficha ficha = padre.ficha();
    // The new one starts with full life at that number: a parent with 3 left gives 3 of 3, and one
    // already at 0 gives 1 of 1.
    ficha.hp = ficha.maximo = std::max(1, padre.hp());
    ficha.menor = true;
    engine::Ref<JefeDelMundo> menor = _fabrica->crear_jefe(_lugar(donde), "aoao", ficha);
    if (!menor) {
        engine::Log::error("the creature maker made no aoao");
        return;
    }
    menor->mostrarse_despierto();
    menor->escalar(0.74f);
    const glm::vec3 en = menor->posicion();
    // In the list it counts as a boss of its own, so the parent's fall alone does not empty it.
    agregar_jefe(menor);
    polvo_en(en + glm::vec3(0.0f, 0.6f, 0.0f));
    if (comun::Sonido* sonido = comun::Servicios::sonido(*this)) sonido->vo_aoao();
}

// The mound goes to the centre of the cell, wherever in it the point lies. Walls and wet cells are
// refused without a word.
void Mundo::levantar_takuru(const glm::vec3& punto) {
    const Celda c = celda_de(punto);
    if (!raiz || es_pared(c) || Grilla::mojada(caracter(c))) return;
    auto nuevo = std::make_unique<Takuru>(*this);
    nuevo->set_position(centro_de(c));
    auto* takuru = static_cast<Takuru*>(raiz->add_child(std::move(nuevo)));
    takuru->jugador = jugador;
    polvo_en(takuru->position() + glm::vec3(0.0f, 0.3f, 0.0f));
}

void Mundo::_abrir_portal(const glm::vec3& donde) {
    if (!raiz) return;
    auto nuevo = std::make_unique<Portal>(*this);
    nuevo->set_position(donde);
    auto* portal = static_cast<Portal*>(raiz->add_child(std::move(nuevo)));
    portal->jugador = jugador;
}

void Mundo::_traer_final(const glm::vec3& donde) {
    // The arena's walkable dry cell whose centre lies closest to 8 m from
    // where the boss fell; the first found on a tie; the spot itself without one.
    glm::vec3 lugar{donde.x, 0.0f, donde.z};
    // Negative until a cell qualifies; real scores are absolute values, so they cannot be mistaken
    // for it.
    float mejor = -1.0f;
    const ResultadoSendero::Recuadro& a = info.arena;
    for (int y = a.y0; y <= a.y1; ++y)
        for (int x = a.x0; x <= a.x1; ++x) {
            const char c = caracter({x, y});
            if (!Grilla::caminable(c) || Grilla::mojada(c)) continue;
            const glm::vec3 centro = centro_de({x, y});
            // Scores how far the distance is from 8 m, either way: a cell 5 m off scores 3 and one
            // 10 m off scores 2, so the second wins. Height is left out.
            const float lejos = std::abs(glm::length(glm::vec2(centro.x - donde.x, centro.z - donde.z)) - 8.0f);
            if (mejor < 0.0f || lejos < mejor) {
                mejor = lejos;
                lugar = centro;
            }
        }
    // Kept apart from the node because retratar reads it as the goal.
    lugar_del_final = lugar;
    if (raiz) {
        auto nuevo = std::make_unique<Final>(*this);
        nuevo->set_position(lugar);
        auto* final = static_cast<Final*>(raiz->add_child(std::move(nuevo)));
        final->jugador = jugador;
        std::printf("Final: Kerana y Arasy\n");
        std::fflush(stdout);
    }
    // The music stays off until the player turns it on again.
    if (comun::Musica* musica = comun::Servicios::musica(*this)) musica->encendida = false;
}


void Mundo::golpe_arriba(const glm::vec3& punto) {
    // References whose things are gone are swept before the count is taken, so the list does not
    // grow with everything that has already burst.
    std::erase_if(_reventables, [](const engine::Ref<Reventable>& r) { return !r; });
    // By index: a burst may register others, which wait for the next bump.
    const size_t n = _reventables.size();
    for (size_t i = 0; i < n; ++i)
        if (Reventable* reventable = _reventables[i].get()) reventable->reventar_si_toca(punto);
}

// Keeps a reference, not ownership: the thing may be freed at any time, and golpe_arriba passes
// over it.
void Mundo::registrar_reventable(Reventable& reventable) { _reventables.emplace_back(&reventable); }

void Mundo::polvo_en(const glm::vec3& punto) {
    if (!raiz) return;
    auto* polvo = raiz->add<engine::BurstParticles3D>("Polvo");
    polvo->set_position(punto);
    POLVO.aplicar(*polvo);
    // The timer holds a reference rather than the pointer, because a reload within the 1.2 s frees
    // the emitter together with its world.
    engine::Ref<engine::Node> emisor(polvo);
    tree()->create_timer(this, 1.2, [emisor] {
        if (engine::Node* n = emisor.get()) n->queue_free();
    }, true);
}

void Mundo::tomar(Celda celda) {
    // (-1, -1) stands for no cell, so taking such an item leaves no mark. For the others the mark
    // is what _poblar checks after a return to a flag.
    if (celda == Celda{-1, -1}) return;
    tomados.insert({celda.x, celda.y});
}

void Mundo::tocar_banderin(const glm::vec3& punto) {
    // Stores the place beside the pole, not the pole itself; construir reads it when it is called
    // for a return to a flag.
    if (comun::Visita* v = visita()) v->reaparicion = reaparicion_junto_a(punto);
}

void Mundo::confundir(double segundos) {
    if (Velandro* j = jugador.get()) j->confundir(segundos);
}

void Mundo::dormir(double segundos) {
    if (Velandro* j = jugador.get()) j->adormecer(segundos);
}

void Mundo::sacudir(float fuerza) {
    if (Camara* c = camara()) c->sacudir(fuerza);
}

} // namespace senderos

namespace senderos {

// Appends to the lists in foto and fills its goal only under conditions, so it expects a fresh
// one; leftovers from an earlier picture would stay in it.
void Mundo::retratar(comun::Instantanea& foto) const {
    foto.modo = std::string(modo());
    foto.mundo = mundo;
    foto.filas = filas;
    foto.celda = CELDA;
    if (const Velandro* j = jugador.get()) {
        comun::Instantanea::Jugador yo;
        yo.posicion = j->global_position();
        yo.velocidad = j->velocity();
        yo.en_el_suelo = j->is_on_floor();
        yo.invulnerable = comun::Estados::queda(j->invulnerable);
        yo.muerto = j->muerto;
        yo.mirando = {std::sin(j->encare), 0.0f, std::cos(j->encare)};
        j->direcciones(yo.adelante, yo.derecha);
        // The countdown may run below zero; readers get 0 for a strike that is ready.
        yo.espera_rayo = std::max(float(j->espera_rayo), 0.0f);
        yo.confundido = comun::Estados::queda(j->confundido);
        yo.dormido = comun::Estados::queda(j->dormido);
        yo.enlazado = comun::Estados::queda(j->lazo);
        if (const Camara* c = camara()) yo.cabeceo_camara = c->pitch();
        foto.jugador = yo;
    }
    for (const auto& ref : bichos)
        if (const comun::VistaDeBicho* b = ref.get(); b && !b->muerto())
            foto.bichos.push_back({b->posicion(), b->ancho(), 0.0f, b->despierto(), 0, {}});
    // Without a player the nearest boss is measured from the world's origin, so a goal is still
    // given.
    const glm::vec3 yo = jugador.get() ? jugador.get()->global_position() : glm::vec3(0.0f);
    float mas_cerca = -1.0f;
    for (const auto& ref : jefes.lista())
        if (const comun::VistaDeJefe* b = ref.get(); b && b->hp() > 0) {
            foto.jefes.push_back({b->posicion(), b->ancho(), 0.0f, b->despierto(), b->hp(), {}});
            // The goal is the nearest living boss: with two at 12 m and 7 m, the one at 7 m is
            // kept whatever their order in the list.
            const float d = glm::length(b->posicion() - yo);
            if (mas_cerca < 0.0f || d < mas_cerca) {
                mas_cerca = d;
                foto.lugar_de_la_meta = b->posicion();
            }
        }
    if (!foto.lugar_de_la_meta && !desenlace.vencido) {
        // No boss made yet: the goal is where it will stand.
        foto.lugar_de_la_meta = centro_de(info.jefe);
    }
    // Comes after the bosses because it overrides them: once the ending has its place, that is the
    // goal even if a boss is still listed.
    if (lugar_del_final) {
        foto.meta = comun::Instantanea::Meta::Final;
        foto.lugar_de_la_meta = *lugar_del_final;
    }
    const engine::PhysicsWorld* r = raiz.get();
    if (!r) return;
    foto.leer_utileria(*r);
    // Looks at direct children only, which is enough because levantar_takuru and _traer_final add
    // theirs straight to raiz.
    for (const auto& hijo : r->children()) {
        if (const auto* t = dynamic_cast<const Takuru*>(hijo.get())) foto.peligros.push_back(t->global_position());
        if (const auto* f = dynamic_cast<const Final*>(hijo.get())) {
            foto.final_alcanzado = f->empezado();
            foto.final_terminado = f->terminado();
        }
    }
}

} // namespace senderos
