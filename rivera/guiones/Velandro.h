#pragma once
#include "comun/Estados.h"
#include "comun/VentanaDeSalto.h"
#include "engine/physics/CharacterBody.h"
#include "rivera/guiones/Movimiento.h"

#include <glm/glm.hpp>

namespace engine {
class BurstParticles3D;
class MeshInstance3D;
}

namespace comun {
class CuerpoVelandro;
class Sonido;
}

namespace rivera {

class Contexto;
class Zetas;

// Velandro on the riverbank: a kinematic box (origin at his feet) that runs
// left and right in the plane z = 0 of a side-on tile level, jumps with
// coyote time and a jump buffer (lower gravity while "rivera_saltar" is held
// on the way up), throws lightning that seeks a boss ahead of him, bumps
// what is above his head, and dies on thorns, in the water and below the
// level. Creatures, props and the world call his operations; his status
// effects are comun::Estados (the riverbank pulls and pushes along x only:
// `lazo_dir.x` and `empuje_dir.x` are +1 or −1).
//
// Everything he asks of the world goes through its context (`mundo`):
// jefe_a_tiro, peligro_en, caer_rayo, golpe_arriba, perder_vida. All his work
// is his physics step; he does nothing while paused or during the hit-stop.
class Velandro : public engine::CharacterBody, public comun::Estados {
public:
    // His movement is the one the level checker flies (Movimiento).
    static constexpr float GRAVEDAD = float(Movimiento::GRAVEDAD);
    static constexpr float GRAVEDAD_SOSTENIDA = float(Movimiento::GRAVEDAD_SOSTENIDA);  // rising, jump held
    static constexpr float ACELERACION = float(Movimiento::ACELERACION);
    static constexpr float VEL_MAX_X = float(Movimiento::VEL_MAX_X);
    static constexpr float VEL_MAX_Y = float(Movimiento::VEL_MAX_Y);  // fastest fall
    static constexpr float VEL_SALTO = float(Movimiento::VEL_SALTO);
    static constexpr float ROCE = float(Movimiento::ROCE);  // what is left of the speed after 1/60 s without input
    static constexpr double ESPERA_RAYO = 70.0 / 60.0;
    static constexpr float BUSCA_JEFE = 70.0f / 18.0f;  // how far ahead lightning seeks a boss
    static constexpr float ALCANCE_RAYO = 0.9f;  // lightning falls this far ahead without a boss to seek
    static constexpr float CAIDA_FUERTE = 3.4f * 60.0f / 18.0f;      // ≈ 11.33: a landing that squashes
    static constexpr float CAIDA_DURISIMA = 6.5f * 60.0f / 18.0f;    // ≈ 21.67: and stops the action a moment
    static constexpr float BOTE_SOSTENIDO = VEL_SALTO * 8.0f / 7.4f;  // ≈ 26.67
    static constexpr float BOTE = VEL_SALTO * 5.8f / 7.4f;            // ≈ 19.34
    static constexpr float VEL_MUERTE = 6.4f * 60.0f / 18.0f;         // ≈ 21.33, the hop before the fall
    static constexpr float ALTURA_MORTAL = -6.0f;
    // Thorns are felt this far above the feet.
    static constexpr float ALTO_PELIGRO = float(Movimiento::ALTURA_PELIGRO);
    static constexpr glm::vec3 CAJA{float(Movimiento::ANCHO_CUERPO), float(Movimiento::ALTO_CUERPO), 0.6f};
    static constexpr float GIRO_CUERPO = 0.35f;  // the body turns this far toward where he runs

    explicit Velandro(Contexto& mundo);

    // ---- set and read by others ----
    Contexto& mundo;
    double espera_rayo = 0;  // lightning cooldown left
    bool muerto = false;
    float pies_antes = 0;  // the feet's height before the last move
    int mirando = 1;  // +1 facing right (+x), −1 left

    // ---- operations for creatures, props and the world ----
    // Bounces off what he landed on: higher while "rivera_saltar" is held.
    void rebotar();
    // Pushed toward `direccion` (+1, −1; 0: behind him) at top speed for `segundos`.
    void empujar(int direccion, double segundos);
    void dar_escudo();
    // A hit by something on his `desde` side (+1: he stands to its right).
    void recibir_golpe(int desde);
    void morir();

    // ---- his parts ----
    comun::CuerpoVelandro* malla() const { return _malla; }
    engine::BurstParticles3D* polvo() const { return _polvo; }
    // The shield's aura once he has had a shield, else null (hidden while he has none).
    engine::MeshInstance3D* aura() const { return _aura; }
    // The sleep marker once he has slept, else null.
    Zetas* zetas() const { return _zetas; }

protected:
    void physics_update(double dt) override;

private:
    comun::Sonido* _sonido() const;
    void _rayo();
    void _congelar(double segundos);
    void _quitar_escudo();
    void _chanfle(float dt);
    void _colocar_malla();

    comun::VentanaDeSalto _salto;
    comun::CuerpoVelandro* _malla = nullptr;
    engine::BurstParticles3D* _polvo = nullptr;
    engine::MeshInstance3D* _aura = nullptr;
    Zetas* _zetas = nullptr;
    glm::vec3 _escala{1.0f};  // the body's squash and stretch
    float _giro = GIRO_CUERPO;  // the body's turn about the vertical
};

} // namespace rivera
