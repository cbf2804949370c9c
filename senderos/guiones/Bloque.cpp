#include "senderos/guiones/Bloque.h"

#include "comun/Servicios.h"
#include "comun/Sonido.h"
#include "engine/core/Transform3D.h"
#include "engine/render/MeshInstance3D.h"
#include "engine/render/PointLight3D.h"
#include "engine/render/Primitives.h"
#include "senderos/guiones/Contexto.h"
#include "senderos/guiones/Velandro.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>

namespace senderos {

namespace {

using glm::vec3;

constexpr float PI = glm::pi<float>();

// A piece under `padre`: the shape scaled along its own axes, turned (about
// z, then x, then y), then placed.
void pieza(engine::Node3D& padre, const engine::MeshPtr& forma, const vec3& color, const vec3& lugar,
           const vec3& escala, const vec3& giro = vec3(0.0f), bool brilla = false) {
    auto* p = padre.add<engine::MeshInstance3D>("Pieza", forma, Bloque::material(color, brilla));
    p->set_transform(engine::Transform3D::scaled_then_rotated(lugar, escala, giro));
}

// The angles that turn a cylinder's axis (its y) to point along `n` (unit).
vec3 hacia(const vec3& n) {
    const float elevacion = std::asin(std::clamp(n.y, -1.0f, 1.0f));
    return {PI / 2 - elevacion, std::atan2(n.x, n.z), 0.0f};
}

// `v` moved toward `meta` by at most `paso`.
double acercar(double v, double meta, double paso) {
    if (std::abs(meta - v) <= paso) return meta;
    return v < meta ? v + paso : v - paso;
}

float largo_horizontal(const vec3& d) { return std::sqrt(d.x * d.x + d.z * d.z); }

// ---- the honeycomb's lobes: centre and full size ----
constexpr vec3 LOBULO_CENTRO{0.0f, 0.12f, 0.0f};
constexpr vec3 LOBULO_TAM{0.66f, 0.6f, 0.56f};
constexpr vec3 LOBULITO_CENTRO{0.0f, -0.22f, 0.02f};
constexpr vec3 LOBULITO_TAM{0.5f, 0.42f, 0.44f};

// Where a cell cap at (x, y) sits on the front (+z) of an ellipsoid, and the
// outward normal there.
void sobre_lobulo(const vec3& centro, const vec3& tam, float x, float y, vec3& lugar, vec3& normal) {
    const vec3 semi = tam * 0.5f;
    const float u = (x - centro.x) / semi.x, v = (y - centro.y) / semi.y;
    const float w = std::sqrt(std::max(0.0f, 1.0f - u * u - v * v));
    lugar = {x, y, centro.z + semi.z * w};
    normal = glm::normalize(vec3(u / semi.x, v / semi.y, w / semi.z));
}

} // namespace

// ---------------------------------------------------------------- shapes and materials

engine::MeshPtr Bloque::esfera() { return engine::primitives::sphere(0.5f, 1.0f, SEGMENTOS_ESFERA, ANILLOS_ESFERA); }

engine::MeshPtr Bloque::cilindro(int lados) { return engine::primitives::cylinder(0.5f, 0.5f, 1.0f, lados); }

engine::MaterialPtr Bloque::material(const vec3& color, bool brilla) {
    static std::map<std::tuple<float, float, float, bool>, engine::MaterialPtr> hechos;
    engine::MaterialPtr& m = hechos[{color.x, color.y, color.z, brilla}];
    if (!m) {
        m = engine::Material::flat(glm::vec4(color, 1.0f), RUGOSIDAD);
        if (brilla) {
            m->emission = color;
            m->emission_energy = BRILLO;
        }
    }
    return m;
}

double Bloque::tamano(double g) {
    if (g <= 0.0) return 0.0;
    const double h = g - 1.0;
    return 1.0 + 2.70158 * h * h * h + 1.70158 * h * h;
}

// ---------------------------------------------------------------- setup

Bloque::Bloque(Contexto& contexto, std::string t, Celda c)
    : Node3D("Bloque"), mundo(contexto), tipo(std::move(t)), celda(c) {}

void Bloque::enter_tree() {
    if (_registrado) return;
    _registrado = true;
    mundo.registrar_reventable(*this);
}

void Bloque::ready() {
    _reloj = double(position().x) * FASE_X;
    _piezas = add<engine::Node3D>("Piezas");
    if (es_panal()) _armar_panal();
    else if (es_brote()) _armar_brote();
}

void Bloque::_armar_panal() {
    engine::Node3D& p = *_piezas;
    // A short twig it hangs from.
    pieza(p, cilindro(5), RAMITA, {0.0f, 0.43f, 0.0f}, {0.06f, 0.18f, 0.06f}, {0.0f, 0.0f, 0.15f});
    // A large wax lobe over a smaller one.
    pieza(p, esfera(), CERA, LOBULO_CENTRO, LOBULO_TAM);
    pieza(p, esfera(), CERA, LOBULITO_CENTRO, LOBULITO_TAM);
    // Six hexagonal cell caps on its front, facing outward: three, two, and one below.
    struct Tapa {
        float x, y;
        bool abajo;
    };
    constexpr std::array<Tapa, 6> TAPAS{{
        {-0.16f, 0.22f, false}, {0.0f, 0.22f, false}, {0.16f, 0.22f, false},
        {-0.085f, 0.04f, false}, {0.085f, 0.04f, false},
        {0.0f, -0.2f, true},
    }};
    for (const Tapa& t : TAPAS) {
        vec3 lugar, normal;
        if (t.abajo) sobre_lobulo(LOBULITO_CENTRO, LOBULITO_TAM, t.x, t.y, lugar, normal);
        else sobre_lobulo(LOBULO_CENTRO, LOBULO_TAM, t.x, t.y, lugar, normal);
        pieza(p, cilindro(6), CELDILLA, lugar, {0.13f, 0.04f, 0.13f}, hacia(normal));
    }
    // A glowing drop of honey at the bottom, and a pale highlight high on the front.
    pieza(p, esfera(), MIEL, {0.0f, -0.46f, 0.03f}, {0.12f, 0.15f, 0.12f}, vec3(0.0f), true);
    pieza(p, esfera(), REFLEJO, {-0.14f, 0.28f, 0.2f}, {0.13f, 0.08f, 0.05f}, {-0.6f, -0.48f, 0.0f});
}

void Bloque::_armar_brote() {
    // The plant is built about 0.95 tall round its holder's origin; grown, the
    // holder stands 0.72 up and scales it by 1.6, so the soil is at the floor
    // (−0.45 here) and the bud tops out about 1.5 m up.
    engine::Node3D& p = *_piezas;
    constexpr float SUELO = -0.45f;
    // A small mound of soil with a pebble and three root stubs.
    pieza(p, esfera(), TIERRA, {0.0f, SUELO, 0.0f}, {0.44f, 0.16f, 0.44f});
    pieza(p, esfera(), PIEDRA, {0.16f, SUELO + 0.05f, 0.1f}, {0.08f, 0.055f, 0.065f});
    for (int i = 0; i < 3; ++i) {
        const float a = 0.5f + float(i) * 2.0f * PI / 3.0f;
        // Lying outward and a little down, half in the soil.
        pieza(p, cilindro(4), PIEDRA, {0.17f * std::cos(a), SUELO + 0.03f, 0.17f * std::sin(a)},
              {0.035f, 0.16f, 0.035f}, {0.0f, -a, PI / 2 - 0.35f});
    }
    // A thin bark stem, thicker below, with two short side twigs.
    pieza(p, cilindro(8), CORTEZA, {0.0f, -0.2f, 0.0f}, {0.06f, 0.5f, 0.06f});
    pieza(p, cilindro(5), CORTEZA, {0.0f, 0.22f, 0.0f}, {0.042f, 0.4f, 0.042f});
    pieza(p, cilindro(4), CORTEZA, {0.059f, -0.033f, 0.0f}, {0.022f, 0.15f, 0.022f}, {0.0f, 0.0f, -0.9f});
    pieza(p, cilindro(4), CORTEZA, {-0.059f, 0.187f, 0.0f}, {0.022f, 0.15f, 0.022f}, {0.0f, 0.0f, 0.9f});
    // Nine leaves up the stem on a golden-angle spiral, each on a short stalk:
    // a dark blade, its lighter underside, a pale midrib; berries under the
    // second, fifth and eighth.
    constexpr float ALZA_TALLO = 0.46f;  // the stalk's rise, radians above the horizontal
    constexpr float ALZA_HOJA = 0.08f;   // the blade's
    for (int i = 0; i < HOJAS; ++i) {
        auto* hoja = p.add<engine::Node3D>("Hoja");
        hoja->set_position({0.0f, -0.3f + 0.082f * float(i), 0.0f});
        hoja->set_rotation({0.0f, glm::radians(ANGULO_DORADO) * float(i), 0.0f});
        const float largo = 0.36f - 0.018f * float(i);
        pieza(*hoja, cilindro(4), CORTEZA, {0.045f, 0.021f, 0.0f}, {0.016f, 0.1f, 0.016f},
              {0.0f, 0.0f, -PI / 2 + ALZA_TALLO});
        const vec3 centro{0.09f + 0.5f * largo * std::cos(ALZA_HOJA), 0.042f + 0.5f * largo * std::sin(ALZA_HOJA),
                          0.0f};
        const vec3 arriba{-std::sin(ALZA_HOJA), std::cos(ALZA_HOJA), 0.0f};  // the blade's own up
        pieza(*hoja, esfera(), HOJA, centro, {largo, 0.036f, 0.5f * largo}, {0.0f, 0.0f, ALZA_HOJA});
        pieza(*hoja, esfera(), ENVES, centro - arriba * 0.014f, {0.94f * largo, 0.028f, 0.46f * largo},
              {0.0f, 0.0f, ALZA_HOJA});
        pieza(*hoja, cilindro(4), NERVIO, centro + arriba * 0.016f, {0.012f, 0.9f * largo, 0.012f},
              {0.0f, 0.0f, -PI / 2 + ALZA_HOJA});
        if (i % 3 == 1) {
            for (const vec3& baya : {vec3(0.07f, -0.02f, -0.03f), vec3(0.095f, -0.03f, 0.025f),
                                     vec3(0.06f, -0.045f, 0.005f)})
                pieza(*hoja, esfera(), BAYA, baya, vec3(0.05f));
        }
    }
    // A light-green bud on top.
    pieza(p, esfera(), YEMA, {0.0f, 0.45f, 0.0f}, {0.075f, 0.11f, 0.075f});

    // Its light, 1.3 above it, dark at first; the plant starts at size 0.
    _luz = add<engine::PointLight3D>("Luz");
    _luz->set_position({0.0f, ALTO_LUZ, 0.0f});
    _luz->color = COLOR_LUZ;
    _luz->range = ALCANCE_LUZ;
    _luz->energy = 0.0f;
    _colocar_brote();
}

// ---------------------------------------------------------------- the physics step

void Bloque::physics_update(double dt) {
    if (!jugador) return;
    if (es_panal()) _paso_panal(dt);
    else if (es_brote()) _paso_brote(dt);
}

void Bloque::_paso_panal(double dt) {
    if (gastado || !_piezas) return;
    _reloj += dt;
    _giro = std::fmod(_giro + GIRO_PANAL * dt, 2.0 * glm::pi<double>());
    _piezas->set_transform(engine::Transform3D::scaled_then_rotated(
        {0.0f, float(VAIVEN_PANAL * std::sin(RITMO_PANAL * _reloj)), 0.0f}, vec3(1.0f), {0.0f, float(_giro), 0.0f}));
}

void Bloque::_paso_brote(double dt) {
    Velandro* j = jugador.get();
    if (!_piezas || !_luz) return;
    _reloj += dt;

    // The light pulses with the growth until the sprout is used, then fades.
    const double meta = gastado ? 0.0 : _crecimiento * (LUZ_BASE + LUZ_PULSO * std::sin(LUZ_RITMO * _reloj));
    _luz->energy = float(acercar(_luz->energy, meta, PASO_LUZ * dt));

    const vec3 d = j->global_position() - global_position();
    const float lejos = largo_horizontal(d);
    if (_crecimiento < 1.0 && lejos < BROTA_A) {
        if (_crecimiento <= 0.0) {
            if (comun::Sonido* s = comun::Servicios::sonido(*this)) s->kaa();
        }
        _crecimiento = std::min(1.0, _crecimiento + RITMO_BROTE * dt);
    }
    _colocar_brote();

    if (!gastado && _crecimiento >= CRECIDA_ESCUDO && lejos < ESCUDO_A && d.y > ESCUDO_ABAJO && d.y < ESCUDO_ARRIBA) {
        gastado = true;
        mundo.tomar(celda);
        j->dar_escudo();
        if (comun::Sonido* s = comun::Servicios::sonido(*this)) s->kaa();
    }
}

void Bloque::_colocar_brote() {
    const float k = float(tamano(_crecimiento));
    _piezas->set_visible(k != 0.0f);
    if (k == 0.0f) return;  // a zero scale stays out of the transform
    const float vaiven = float(VAIVEN_BROTE * std::sin(RITMO_VAIVEN * _reloj));
    _piezas->set_transform(
        engine::Transform3D::scaled_then_rotated({0.0f, ALZADA * k, 0.0f}, vec3(TAM_ARBOL * k), {0.0f, 0.0f, vaiven}));
}

// ---------------------------------------------------------------- bursting

void Bloque::reventar_si_toca(const vec3& cabeza) {
    if (gastado || !es_panal() || is_queued_for_deletion()) return;
    const vec3 d = cabeza - global_position();
    if (largo_horizontal(d) < REVIENTA_A && d.y > REVIENTA_ABAJO && d.y < REVIENTA_ARRIBA) _reventar();
}

void Bloque::_reventar() {
    gastado = true;
    mundo.tomar(celda);
    if (comun::Sonido* s = comun::Servicios::sonido(*this)) s->miel();
    mundo.sumar_avati(AVATI_PANAL);
    mundo.panal_comido();
    mundo.polvo_en(global_position());
    queue_free();
}

} // namespace senderos
