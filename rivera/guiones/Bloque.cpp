/*
 * Builds a hanging honeycomb or leaf out of primitives, bobs it and pays out its prize when it is
 * burst. Whether tipo is "eira" decides the body, the motion and the reward alike; any other text
 * is treated as the leaf. The pieces hang from one inner node, and only that node bobs and turns,
 * so the block's own position stays fixed at its tile and can be used for the dust and the support
 * left behind.
 */
#include "rivera/guiones/Bloque.h"

#include "comun/Servicios.h"
#include "comun/Sonido.h"
#include "comun/Utileria.h"
#include "engine/core/Transform3D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshInstance3D.h"
#include "engine/render/Primitives.h"
#include "rivera/guiones/Contexto.h"
#include "rivera/guiones/Velandro.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace rivera {

namespace {

using comun::Utileria;
using glm::vec3;

constexpr float RUGOSIDAD = 0.9f;
constexpr vec3 CERA{0.91f, 0.66f, 0.23f};
constexpr vec3 CELDA_CERA{0.72f, 0.52f, 0.16f};
constexpr vec3 RAMITA{0.36f, 0.25f, 0.16f};
constexpr vec3 MIEL_GOTA{0.99f, 0.78f, 0.24f};
constexpr vec3 BRILLO{1.0f, 0.94f, 0.69f};
constexpr vec3 HOJA{0.11f, 0.36f, 0.15f};
constexpr vec3 HOJA_CLARA{0.36f, 0.56f, 0.3f};
constexpr vec3 NERVIO{0.52f, 0.7f, 0.4f};
constexpr vec3 TALLO{0.4f, 0.33f, 0.22f};

// Each call makes a new material, so pieces meant to share one keep the pointer. With brillo at 0
// the emission settings are left untouched.
engine::MaterialPtr cera(const vec3& color, float brillo = 0.0f) {
    auto m = engine::Material::flat(glm::vec4(color, 1.0f), RUGOSIDAD);
    if (brillo > 0.0f) {
        m->emission = color;
        m->emission_energy = brillo;
    }
    return m;
}

} // namespace

Bloque::Bloque(Contexto& contexto, std::string t, std::string c)
    : Node3D("Bloque"), mundo(contexto), tipo(std::move(t)), celda(std::move(c)) {}

void Bloque::ready() {
    // Read once, so the block must be placed before it enters. At x = 10 the clock starts at 8,
    // and a neighbour one unit away is 0.8 s apart.
    _reloj = double(position().x) * DESFASE;
    _cuerpo = add<engine::Node3D>("Cuerpo");
    if (es_panal()) _panal();
    else _hoja();
}

void Bloque::_panal() {
    engine::Node3D& c = *_cuerpo;
    const engine::MeshPtr esfera = Utileria::esfera();
    // The comb: a large wax lobe over a smaller one, hanging from a twig.
    Utileria::pieza(c, Utileria::cilindro(), cera(RAMITA), {0.0f, 0.42f, 0.0f}, {0.07f, 0.18f, 0.07f});
    Utileria::pieza(c, esfera, cera(CERA), {0.0f, 0.1f, 0.0f}, {0.66f, 0.62f, 0.52f});
    Utileria::pieza(c, esfera, cera(CERA), {0.0f, -0.22f, 0.0f}, {0.5f, 0.4f, 0.42f});
    // Six hexagonal cells on its front: three, two and one.
    const engine::MeshPtr hexagono = engine::primitives::cylinder(0.5f, 0.5f, 1.0f, 6);
    const engine::MaterialPtr celdas = cera(CELDA_CERA);
    // Heights of the three rows, each 0.17 below the last.
    const float filas[3] = {0.2f, 0.03f, -0.14f};
    for (int fila = 0, n = 3; fila < 3; ++fila, --n)
        for (int i = 0; i < n; ++i) {
            // Centres each row on the comb: three cells fall at -0.15, 0 and 0.15, two at -0.075
            // and 0.075, and a single one at 0.
            const float x = (float(i) - float(n - 1) / 2.0f) * 0.15f;
            // Lower rows sit 0.02 further back each, from 0.23 to 0.19, as the comb narrows. The
            // quarter turn about x points the hexagon's flat end forwards.
            Utileria::pieza(c, hexagono, celdas, {x, filas[fila], 0.23f - 0.02f * float(fila)}, {0.12f, 0.03f, 0.12f},
                            {glm::half_pi<float>(), 0.0f, 0.0f});
        }
    // A glowing drop of honey under it, and a pale highlight up on the left.
    Utileria::pieza(c, esfera, cera(MIEL_GOTA, 0.7f), {0.04f, -0.44f, 0.06f}, {0.12f, 0.16f, 0.12f});
    Utileria::pieza(c, esfera, cera(BRILLO), {-0.17f, 0.26f, 0.17f}, {0.12f, 0.09f, 0.06f});
}

void Bloque::_hoja() {
    // One broad, flat leaf leaning over, on a stalk: the whole of it scaled up.
    auto* hoja = _cuerpo->add<engine::Node3D>("Hoja");
    // Size, lean and offset belong to this parent, so the leaf's pieces are laid out upright and
    // unscaled.
    hoja->set_transform(engine::Transform3D::scaled_then_rotated({0.0f, -0.3f, 0.0f}, vec3(ESCALA_HOJA),
                                                                 {0.0f, 0.0f, INCLINACION_HOJA}));
    engine::Node3D& h = *hoja;
    const engine::MeshPtr esfera = Utileria::esfera();
    Utileria::pieza(h, Utileria::cilindro(), cera(TALLO), {0.0f, 0.06f, 0.0f}, {0.05f, 0.14f, 0.05f});
    Utileria::pieza(h, esfera, cera(HOJA), {0.0f, 0.34f, 0.0f}, {0.42f, 0.5f, 0.06f});
    Utileria::pieza(h, esfera, cera(HOJA), {0.0f, 0.5f, 0.005f}, {0.3f, 0.34f, 0.06f});
    // Larger than the dark shapes and set behind them, so it shows as a paler rim.
    Utileria::pieza(h, esfera, cera(HOJA_CLARA), {0.0f, 0.36f, -0.03f}, {0.46f, 0.54f, 0.04f});
    // The veins on its front: one up the middle, two on each side.
    const engine::MaterialPtr nervio = cera(NERVIO);
    Utileria::pieza(h, Utileria::caja(), nervio, {0.0f, 0.36f, 0.035f}, {0.02f, 0.44f, 0.01f});
    // Side veins sit at heights 0.27 and 0.41. The tilt changes sign with the side, so both outer
    // ends point up.
    for (int lado : {-1, 1})
        for (int i = 0; i < 2; ++i)
            Utileria::pieza(h, Utileria::caja(), nervio, {float(lado) * 0.07f, 0.27f + 0.14f * float(i), 0.033f},
                            {0.13f, 0.015f, 0.01f}, {0.0f, 0.0f, float(lado) * 0.6f});
}

void Bloque::physics_update(double dt) {
    // Without a player the clock stops too, and the motion later goes on from the same point.
    if (gastado || !jugador) return;
    _reloj += dt;
    const float t = float(_reloj);
    // Wrapped at a full turn, about every 12.6 s, so the angle stays small however long the level
    // runs.
    if (es_panal()) _giro = std::fmod(_giro + GIRO_PANAL * float(dt), glm::two_pi<float>());
    else _giro = std::sin(1.6f * t) * VAIVEN_HOJA;
    _cuerpo->set_position({0.0f, std::sin(2.0f * t) * VAIVEN, 0.0f});
    _cuerpo->set_rotation({0.0f, _giro, 0.0f});
}

void Bloque::_reventar() {
    if (gastado) return;
    // Set before the rewards, so a second bump on the same block pays nothing.
    gastado = true;
    mundo.tomar(celda);
    comun::Sonido* sonido = comun::Servicios::sonido(*this);
    if (es_panal()) {
        if (sonido) sonido->miel();
        mundo.sumar_miel(MIEL);
        mundo.panal_comido();
    } else {
        if (sonido) sonido->kaa();
        // With no player the leaf is still spent, and no shield is given.
        if (Velandro* j = jugador.get()) j->dar_escudo();
    }
    const vec3 aqui = global_position();
    mundo.polvo_en(aqui);
    mundo.dejar_soporte(aqui);
    queue_free();
}

} // namespace rivera
