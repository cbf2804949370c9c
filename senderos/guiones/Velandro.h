#pragma once
#include "comun/Estados.h"
#include "comun/VentanaDeSalto.h"
#include "engine/core/Ref.h"
#include "engine/physics/CharacterBody.h"
#include "engine/render/Material.h"

#include <glm/glm.hpp>

#include <array>

namespace engine {
class BurstParticles3D;
class MeshInstance3D;
}

namespace comun {
class AuraDeEscudo;
class CuerpoVelandro;
class MarcaDeSueno;
class SombraSuave;
class Sonido;
}

namespace senderos {

class Camara;
class Contexto;
using comun::CuerpoVelandro;

// Velandro on the trail: a kinematic character (origin at his feet) who runs
// over the floor in any horizontal direction relative to the current camera,
// jumps with coyote time, a jump buffer and a height that depends on how long
// "saltar" is held, throws lightning through his world, bumps things above him
// while rising, and can be put to sleep, confused, lassoed, pushed, shielded,
// hurt and killed by what the world and its creatures call on him (his
// status effects are comun::Estados).
//
// The world creates him with its context (`mundo`) and places him.
// Everything he asks of the world goes through that context: caer_rayo,
// golpe_arriba, perder_vida, the HUD's tints, and its current camera, whose
// orientation and view `modo` turn the input into directions; with no camera
// forward is −z and right is +x. The touch controls press the same input
// actions as the keys.
//
// All his work is his physics step. He does nothing while the game is paused
// or while the hit-stop is active.
class Velandro : public engine::CharacterBody, public comun::Estados {
public:
    static constexpr float GRAVEDAD = 100.0f;
    static constexpr float GRAVEDAD_SOSTENIDA = 66.0f;  // rising with "saltar" held
    static constexpr float VEL_SALTO = 17.0f;
    static constexpr float VEL_MAX_Y = 28.0f;  // fastest fall
    static constexpr float VEL_MAX = 7.0f;
    static constexpr float ACELERACION = 46.0f;
    static constexpr float FRENO = 34.0f;
    static constexpr float GIRO = 12.0f;  // radians per second
    static constexpr double ESPERA_RAYO = 70.0 / 60.0;
    static constexpr float CAIDA_FUERTE = 11.3f;  // a faster landing raises dust

    static constexpr float RADIO = 0.34f;
    static constexpr float ALTO = 1.3f;
    static constexpr float BOTE_SOSTENIDO = VEL_SALTO * 8.0f / 7.4f;  // ≈ 18.38
    static constexpr float BOTE = VEL_SALTO * 5.8f / 7.4f;            // ≈ 13.32
    static constexpr float VEL_MUERTE = 6.4f * 60.0f / 18.0f;         // ≈ 21.33, the hop before the fall
    static constexpr float ALTURA_MORTAL = -8.0f;
    static constexpr glm::vec3 CORONILLA{0.0f, 1.6f, 0.0f};  // the top of his head, for golpe_arriba

    explicit Velandro(Contexto& mundo);

    // ---- set and read by others ----
    Contexto& mundo;
    double espera_rayo = 0;   // lightning cooldown left
    bool muerto = false;
    float pies_antes = 0;  // the feet's height before the last move
    float encare = 0;             // facing about the vertical; 0 faces +z

    // ---- operations for creatures, props and the world ----
    // Bounces off what he landed on: higher while "saltar" is held.
    void rebotar();
    // Pushed straight away from `desde` for `segundos`, whatever the input.
    void empujar(const glm::vec3& desde, double segundos);
    // Input reversed for at least `segundos`.
    void confundir(double segundos);
    // Asleep for at least `segundos`, unless invulnerable.
    void adormecer(double segundos);
    // Pulled toward the horizontal part of `hacia`.
    void enlazar(const glm::vec3& hacia, double segundos = 0.6);
    // The leaf shield, with its aura; a second one adds nothing.
    void dar_escudo();
    // A hit from `desde`: wakes him, or takes the shield, or kills him.
    void recibir_golpe(const glm::vec3& desde);
    void morir();

    // Where "adelante" and "derecha" take him now: the camera's forward and
    // right, flat on the ground, reversed in the front view.
    void direcciones(glm::vec3& adelante, glm::vec3& derecha) const;

    // ---- his parts ----
    // The group of every visible shape of the body (turned by `encare`, waddling, blinking).
    CuerpoVelandro* malla() const { return _malla; }
    comun::SombraSuave* sombra() const { return _sombra; }
    engine::BurstParticles3D* polvo() const { return _polvo; }
    // The shield's aura while the shield is on, else null.
    comun::AuraDeEscudo* aura() const { return _aura; }
    // The sleep marker once he has slept, else null.
    comun::MarcaDeSueno* zetas() const { return _zetas; }

protected:
    void physics_update(double dt) override;
    void update(double dt) override;

private:
    comun::Sonido* _sonido() const;
    Camara* _camara() const;
    void _rayo();
    void _quitar_aura();
    void _chanfle(float dt);
    void _colocar_malla();
    void _colocar_sombra();
    void _orientar_zetas();

    comun::VentanaDeSalto _salto;
    CuerpoVelandro* _malla = nullptr;
    comun::SombraSuave* _sombra = nullptr;
    engine::BurstParticles3D* _polvo = nullptr;
    comun::AuraDeEscudo* _aura = nullptr;
    comun::MarcaDeSueno* _zetas = nullptr;

    // The waddle: its phase, the body's rise and its roll.
    float _fase = 0;
    float _alzada = 0;
    float _balanceo = 0;
};

} // namespace senderos
