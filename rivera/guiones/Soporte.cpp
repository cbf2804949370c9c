/*
 * Assembles a decorative log from scaled primitives, all added as pieces of this node when it
 * becomes ready. The constructor only keeps the saturation, which every material made there takes.
 * Positions are relative to the log's centre, with +z as its front, so details are placed from
 * RADIO to sit at the bark's surface.
 */
#include "rivera/guiones/Soporte.h"

#include "comun/Utileria.h"
#include "engine/render/MeshInstance3D.h"

#include <glm/gtc/constants.hpp>

namespace rivera {

namespace {
using comun::Utileria;
using glm::vec3;
// A quarter turn about z lays an upright cylinder along x; its y scale then sets its length.
constexpr float CUARTO = glm::half_pi<float>();
} // namespace

Soporte::Soporte(float saturacion) : Node3D("Soporte"), _saturacion(saturacion) {}

void Soporte::ready() {
    const engine::MaterialPtr corteza = Utileria::mate(CORTEZA, _saturacion);
    const engine::MaterialPtr oscura = Utileria::mate(CORTEZA_OSCURA, _saturacion);
    const engine::MaterialPtr hoja = Utileria::mate(HOJA, _saturacion);
    const engine::MaterialPtr clara = Utileria::mate(HOJA_CLARA, _saturacion);
    const engine::MaterialPtr nervio = Utileria::mate(NERVIO, _saturacion);
    const engine::MeshPtr cilindro = Utileria::cilindro();
    const engine::MeshPtr esfera = Utileria::esfera();
    const float d = 2.0f * RADIO;

    // The log along x, with its darker cut ends.
    Utileria::pieza(*this, cilindro, corteza, vec3(0.0f), {d, LARGO, d}, {0.0f, 0.0f, CUARTO});
    // Each cap is centred on the log's end, so half its 0.03 thickness sticks out, and its 0.9
    // width leaves a rim of bark round it.
    for (float lado : {-1.0f, 1.0f})
        Utileria::pieza(*this, cilindro, oscura, {lado * LARGO / 2.0f, 0.0f, 0.0f}, {d * 0.9f, 0.03f, d * 0.9f},
                        {0.0f, 0.0f, CUARTO});
    // A knot and two bark lines on its front.
    Utileria::pieza(*this, esfera, oscura, {0.18f, 0.06f, RADIO - 0.02f}, {0.12f, 0.1f, 0.06f});
    for (float y : {-0.14f, 0.2f})
        Utileria::pieza(*this, Utileria::caja(), oscura, {-0.12f, y, RADIO - 0.03f}, {0.5f, 0.025f, 0.04f});
    // A short twig on top, with three leaves: each dark, lighter behind, a pale vein in front.
    Utileria::pieza(*this, cilindro, corteza, {-0.2f, RADIO + 0.1f, 0.0f}, {0.05f, 0.24f, 0.05f},
                    {0.0f, 0.0f, -0.4f});
    // For i = 0, 1, 2 the leaves sit at x −0.32, −0.12 and 0.08 and turn by 0.5, 0 and −0.5,
    // fanning out; the middle one is 0.04 higher.
    for (int i = 0; i < 3; ++i) {
        const vec3 en{-0.32f + 0.2f * float(i), RADIO + 0.08f + 0.04f * float(i % 2), 0.12f};
        const vec3 giro{0.0f, 0.0f, 0.5f - 0.5f * float(i)};
        Utileria::pieza(*this, esfera, hoja, en, {0.2f, 0.09f, 0.04f}, giro);
        Utileria::pieza(*this, esfera, clara, en + vec3(0.0f, 0.0f, -0.03f), {0.22f, 0.1f, 0.03f}, giro);
        Utileria::pieza(*this, Utileria::caja(), nervio, en + vec3(0.0f, 0.0f, 0.022f), {0.16f, 0.012f, 0.008f}, giro);
    }
}

} // namespace rivera
