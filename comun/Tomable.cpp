/*
 * Carries a pickup from its entry into the world to its taking. Its ready fixes the base height
 * and starting phase from which update works out the motion, and body_entered leads to _entro,
 * which pays out and queues the removal.
 */
#include "comun/Tomable.h"

#include "comun/Contexto.h"
#include "comun/Servicios.h"
#include "comun/Sonido.h"
#include "engine/render/MeshInstance3D.h"
#include "engine/render/Primitives.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace comun {

engine::MeshPtr Tomable::malla() {
    return engine::primitives::cylinder(RADIO_ARRIBA, RADIO_ABAJO, ALTO_MAZORCA, LADOS);
}

engine::MaterialPtr Tomable::material_de(float brillo) {
    auto mat = engine::Material::flat(glm::vec4(ORO, 1.0f), RUGOSIDAD);
    mat->emission = ORO;
    mat->emission_energy = brillo;
    return mat;
}

Tomable::Tomable(Contexto& contexto, std::string t, float radio, const engine::MaterialPtr& material)
    : TriggerVolume("Tomable"), mundo(contexto), tipo(std::move(t)) {
    set_sphere(radio);
    _mazorca = add<engine::MeshInstance3D>("Mazorca", malla(), material);
    body_entered.connect(this, [this](engine::CollisionBody* cuerpo) { _entro(cuerpo); });
}

void Tomable::ready() {
    const glm::vec3 p = position();
    _base = p.y;
    // Neighbouring pickups bob out of step.
    _reloj = _fase(p);
}

void Tomable::update(double dt) {
    _reloj += dt;
    // Wrapped at a full turn, so the angle stays small and keeps its precision as a float.
    _giro = std::fmod(_giro + GIRO * dt, glm::two_pi<double>());
    _mazorca->set_rotation({0.0f, float(_giro), 0.0f});
    glm::vec3 p = position();
    // Measured from the base, not from the last height, so no error piles up; one bob takes 2π /
    // 2.2, about 2.86 seconds.
    p.y = _base + float(VAIVEN * std::sin(RITMO * _reloj));
    set_position(p);
}

void Tomable::_entro(engine::CollisionBody* cuerpo) {
    // Only a kinematic character takes it: the player.
    if (_tomado || !cuerpo || cuerpo->kind() != engine::CollisionBody::Kind::Character) return;
    // Set before the rewards, so another entry before the queued removal pays nothing.
    _tomado = true;
    if (Sonido* sonido = Servicios::sonido(*this)) sonido->avati();
    mundo.sumar_avati(AVATI);
    _marcar_tomado();
    mundo.polvo_en(global_position());
    queue_free();
}

} // namespace comun
