#pragma once
#include "comun/FormaSombra.h"
#include "comun/Pisoton.h"
#include "comun/VistaDeJefe.h"
#include "engine/core/Node3D.h"
#include "engine/core/Ref.h"
#include "rivera/guiones/CuerposRivera.h"
#include "rivera/guiones/Encare.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>

namespace rivera {

class Contexto;
class Velandro;

// A riverbank boss: the creature at the end of each level, one class for
// the eight ("teju", "mboi", "monai", "jasy", "kurupi", "aoao", "luiso",
// "tau"); `clase` picks its body, size and attack. It keeps to its span of
// x (`arena_x0` to `arena_x1`), falls onto a floor of its own, faces the
// player by mirroring its face pivot, and wakes, presenting itself, when
// the player comes within 2 of its span. A stomp or lightning takes one
// hit point, after which it can neither be hurt nor hurt for half a
// second; it pays 10 avatí when it falls and tells the world.
//
// Its state machines keep one countdown `ct`, a phase `ph`, and `alterna`
// for the kinds that take turns between two attacks. Speeds are written as
// multiples of K. All its work is its physics step; during the hit-stop it
// does nothing after waking.
class Jefe : public engine::Node3D, public comun::VistaDeJefe {
public:
    static constexpr float K = 60.0f / 18.0f;
    static constexpr float G = 100.0f;  // its own gravity
    static constexpr float DESPIERTA = 2.0f;  // wakes this far short of its span
    static constexpr double ENCARE = 0.18;
    static constexpr double INVULNERABLE = 0.5;  // after a hit
    static constexpr double PRESENTA = 0.35;
    static constexpr glm::vec3 ESCALA_PRESENTA{0.3f, 1.7f, 0.3f};
    static constexpr double AVISO = 3.0;
    static constexpr const char* BAJADA = "El jefe de este mundo";
    static constexpr int PREMIO = 10;
    static constexpr float TOQUE_X = 0.42f;
    static constexpr float TOQUE_Y = 0.62f;
    static constexpr comun::Pisoton PISOTON{0.55f};
    static constexpr double JUGADOR_INVULNERABLE = 70.0 / 60.0;  // after he hits it
    static constexpr double EMPUJE_GOLPE = 15.0 / 60.0;
    static constexpr double TAU_INVULNERABLE = 26.0 / 60.0;  // after bouncing off the Tau
    static constexpr double TAU_EMPUJE = 8.0 / 60.0;
    static constexpr int JEFES_PARA_PARTIR = 4;  // an Ao Ao splits while fewer exist

    // ---- the routines' numbers ----
    static constexpr double ESPERA_MBOI = 34.0 / 60.0;
    static constexpr double LANCE_MBOI = 26.0 / 60.0;
    static constexpr double TRAS_LANCE = 40.0 / 60.0;
    static constexpr double CONFUNDE = 115.0 / 60.0;
    static constexpr double ESPERA_JASY = 135.0 / 60.0;
    static constexpr float SUENO_JASY = 7.2f;  // puts him to sleep within this
    static constexpr double DUERME = 52.0 / 60.0;
    static constexpr double IDO_JASY = 34.0 / 60.0;
    static constexpr float REAPARECE_JASY = 3.9f;
    static constexpr double TIRA_LAZO = 52.0 / 60.0;
    static constexpr double RECOGE_LAZO = 44.0 / 60.0;
    static constexpr double ESPERA_KURUPI = 70.0 / 60.0;
    static constexpr float LARGO_LAZO = 5.3f;
    static constexpr float LAZO_ALTO = 1.4f;  // catches within this of its height
    // How far the lasso's middle sags below its straight line, for its length.
    static constexpr float COMBA_TIRANDO = 0.1f;
    static constexpr float COMBA_HALANDO = 0.04f;
    static constexpr double ESPERA_AOAO = 150.0 / 60.0;
    static constexpr float SALTO_AOAO_ALTO = 1.2f;
    static constexpr float SALTO_AOAO_X = 2.8f;
    static constexpr double SALTO_LUISO = 46.0 / 60.0;
    static constexpr double CADA_SOMBRA = 4.33;
    static constexpr double DURA_SOMBRA = 85.0 / 60.0;
    static constexpr double TRAS_SOMBRA = 52.0 / 60.0;
    static constexpr double SOMBRA_INV = 0.1;  // held while a shadow
    static constexpr double IDO_TAU = 30.0 / 60.0;
    static constexpr float REAPARECE_TAU = 5.0f;

    Jefe(Contexto& mundo, std::string clase);

    // ---- set by the world ----
    Contexto& mundo;
    engine::Ref<Velandro> jugador;
    const std::string clase;
    float arena_x0 = 0.0f;
    float arena_x1 = 0.0f;
    bool menor = false;  // split off another Ao Ao

    // ---- its state ----
    double inv = 0.0;
    double ct = 1.3;
    int ph = 0;
    double tt = 0.0;
    double ido = 0.0;
    float largo = 0.0f;
    float vy = 0.0f;
    bool alterna = false;
    float _piso = 0.0f;

    // ---- as the world, its lightning and its HUD see it (comun::VistaDeJefe) ----
    glm::vec3 posicion() const override { return global_position(); }
    float ancho() const override { return _medidas.ancho; }
    bool despierto() const override { return _despierto; }
    int hp() const override { return _hp; }
    int maximo() const override { return _maximo; }
    // Takes `n` hit points, unless it is invulnerable.
    void recibir(int n) override;
    // Awake and shown at once, without presenting itself (a split-off Ao Ao).
    void mostrarse_despierto() override;
    // A uniform scale of the whole boss (a split-off Ao Ao is smaller).
    void escalar(float factor) override { set_scale(glm::vec3(factor)); }

    bool muerto() const { return _muerto; }
    // Its hit points and those it started with (set by the world).
    void poner_vida(int hp, int maximo);
    float alto() const { return _medidas.alto; }
    engine::Node3D* malla() const { return _malla; }
    engine::Node3D* cara() const { return _cara; }
    float encare() const { return _encare.escala(); }
    const CuerposRivera::Lazo& lazo() const { return _lazo; }
    bool en_sombra() const { return clase == "luiso" && ph == 1; }
    // The Tau's phase: 0 above 5 hit points, 1 above 2, then 2.
    int fase_tau() const { return _hp > 5 ? 0 : _hp > 2 ? 1 : 2; }

    void morir();

protected:
    void enter_tree() override;
    void physics_update(double dt) override;

private:
    void _presentarse();
    // Each routine gives false when the boss has vanished this step (no clamp, no contact).
    bool _rutina(float d, double paso);
    void _teju(float d, int perdidos);
    void _mboi(float d, float dt);
    void _monai(int perdidos);
    bool _jasy(float d, int perdidos, float dt);
    void _kurupi(float d, float dt);
    void _aoao(float d, float dt);
    void _luiso(float d, float dt);
    bool _tau(float d, float dt);
    void _dibujar_lazo(float d);
    void _tocar();

    void _grav(float dt);
    bool _en_piso() const;
    void _mover(float v, float dt);
    void _tirar(const char* tipo, float vx, float vy_tiro, float dy = 0.0f, float amp = 0.0f, float frec = 0.0f);
    // Back into sight beside the player, `lejos` to either side.
    void _reaparecer(float lejos);
    void _sonar(std::string_view nombre);
    glm::vec3 _medio() const;
    // The player's x less its own, as it stands now.
    float _dx() const;

    engine::Node3D* _malla = nullptr;
    engine::Node3D* _cara = nullptr;
    comun::MedidasJefe _medidas;
    CuerposRivera::Lazo _lazo;
    comun::FormaSombra _sombra;
    Encare _encare{ENCARE};
    double _paso = 0.0;  // the step running, for the routines
    int _hp = 5;
    int _maximo = 5;
    bool _despierto = false;
    bool _muerto = false;
    bool _entro = false;
};

} // namespace rivera
