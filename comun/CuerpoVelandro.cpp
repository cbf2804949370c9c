#include "comun/CuerpoVelandro.h"

#include "comun/Colores.h"
#include "comun/Estados.h"
#include "engine/render/Material.h"
#include "engine/render/MeshInstance3D.h"
#include "engine/render/Primitives.h"

#include <cmath>

namespace comun {

namespace {

using glm::vec3;

// The feathers lean back this much (about x), so they sweep over the hair.
constexpr float PLUMA_ATRAS = -0.2f;
// A feather's tip is its colour lightened this much.
constexpr float PUNTA_MAS_CLARA = 0.28f;

} // namespace

engine::MeshPtr CuerpoVelandro::esfera() { return engine::primitives::sphere(0.5f, 1.0f, 14, 7); }

engine::MeshPtr CuerpoVelandro::capsula() { return engine::primitives::capsule(0.25f, 1.0f, 9, 3); }

CuerpoVelandro::CuerpoVelandro() : Node3D("Malla") {
    // Legs side by side, 0.2 apart: dark lower legs, skin thighs.
    for (float x : {-0.1f, 0.1f}) {
        _capsula(*this, PELO, {x, 0.15f, 0}, 0.3f);
        _capsula(*this, PIEL, {x, 0.36f, 0}, 0.28f);
    }
    // The red body, two stacked ellipsoids from 0.4 to 0.9, with a bone band at the waist.
    _elipsoide(*this, ROJO, {0, 0.58f, 0}, {0.5f, 0.36f, 0.42f});
    _elipsoide(*this, ROJO, {0, 0.75f, 0}, {0.44f, 0.3f, 0.38f});
    _elipsoide(*this, HUESO, {0, 0.6f, 0}, {0.53f, 0.06f, 0.45f});
    // Arms at the sides of the chest, hanging a little outward.
    _capsula(*this, PIEL, {0.3f, 0.68f, 0.02f}, 0.3f, {0, 0, 0.35f});
    _capsula(*this, PIEL, {-0.3f, 0.68f, 0.02f}, 0.3f, {0, 0, -0.35f});
    // The head, its hair over the back and top, and the gold headband round both.
    _elipsoide(*this, PIEL, {0, 1.07f, 0}, {0.42f, 0.4f, 0.4f});
    _elipsoide(*this, PELO, {0, 1.13f, -0.045f}, {0.45f, 0.4f, 0.4f});
    _elipsoide(*this, ORO, {0, 1.17f, -0.025f}, {0.47f, 0.055f, 0.44f});
    _ojo(1.0f);
    _ojo(-1.0f);
    // Three feathers from the top of the head: orange upright in the middle,
    // teal leaning out to his left (+x), gold to his right.
    _pluma({0, 1.31f, -0.02f}, 0.0f, 0.195f, NARANJA);
    _pluma({0.07f, 1.3f, -0.02f}, -0.3f, 0.175f, TEAL);
    _pluma({-0.07f, 1.3f, -0.02f}, 0.3f, 0.175f, ORO);
}

void CuerpoVelandro::_elipsoide(engine::Node3D& padre, const vec3& color, const vec3& centro, const vec3& medidas,
                                const vec3& angulos) {
    auto* parte = padre.add<engine::MeshInstance3D>("Parte", esfera(),
                                                    engine::Material::flat(glm::vec4(color, 1.0f), RUGOSIDAD));
    parte->set_transform(engine::Transform3D::scaled_then_rotated(centro, medidas, angulos));
}

void CuerpoVelandro::_capsula(engine::Node3D& padre, const vec3& color, const vec3& centro, float largo,
                              const vec3& angulos) {
    auto* parte = padre.add<engine::MeshInstance3D>("Parte", capsula(),
                                                    engine::Material::flat(glm::vec4(color, 1.0f), RUGOSIDAD));
    parte->set_transform(engine::Transform3D::scaled_then_rotated(centro, vec3(largo), angulos));
}

void CuerpoVelandro::_ojo(float lado) {
    // On the front of the face, where the head's surface is at z ≈ 0.18.
    const vec3 centro{0.082f * lado, 1.05f, 0.178f};
    const vec3 medidas{0.064f, 0.082f, 0.056f};
    _elipsoide(*this, OJO, centro, medidas);
    // The glint: a third of the eye, at its upper outer front, glowing a little.
    auto brillo = engine::Material::flat(glm::vec4(BRILLO, 1.0f), RUGOSIDAD);
    brillo->emission = BRILLO_EMISION;
    brillo->emission_energy = BRILLO_ENERGIA;
    auto* parte = add<engine::MeshInstance3D>("Brillo", esfera(), brillo);
    const vec3 donde = centro + vec3(0.016f * lado, 0.02f, 0.022f);
    parte->set_transform(engine::Transform3D::scaled_then_rotated(donde, medidas / 3.0f, vec3(0.0f)));
}

void CuerpoVelandro::_pluma(const vec3& base, float inclinacion, float largo, const vec3& color) {
    auto* pluma = add<engine::Node3D>("Pluma");
    pluma->set_transform(engine::Transform3D::scaled_then_rotated(base, vec3(1.0f), {PLUMA_ATRAS, 0, inclinacion}));
    // Quill at the root, a long thin vane, a shorter lighter tip reaching `largo`.
    _capsula(*pluma, PELO, {0, 0.11f * largo, 0}, 0.22f * largo);
    _elipsoide(*pluma, color, {0, 0.47f * largo, 0}, {0.045f, 0.7f * largo, 0.014f});
    _elipsoide(*pluma, comun::Colores::aclarar(color, PUNTA_MAS_CLARA), {0, 0.85f * largo, 0},
               {0.032f, 0.3f * largo, 0.012f});
}

void CuerpoVelandro::parpadear(double invulnerable) {
    set_visible(!Estados::queda(invulnerable) || std::fmod(invulnerable, double(PARPADEO)) < PARPADEO / 2);
}

} // namespace comun
