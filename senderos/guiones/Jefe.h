#pragma once
#include "comun/FormaSombra.h"
#include "comun/Pisoton.h"
#include "engine/core/Node3D.h"
#include "engine/core/Ref.h"
#include "senderos/guiones/JefeDelMundo.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>

namespace engine {
class MeshInstance3D;
}

namespace comun {
class Soga;
class Sonido;
}

namespace senderos {

class Contexto;
class Velandro;

// The boss that guards the arena at the end of a trail world. One class
// serves all eight; its kind (`clase`: "teju", "mboi", "monai", "jasy",
// "kurupi", "aoao", "luiso", "tau", anything else taken for "teju") picks
// the body, the collision size and the attack routine.
//
// It waits hidden until the player's feet are inside its arena, then
// presents itself: it grows out of nothing over NACER seconds, calls out,
// shakes the camera and shows its title on the HUD. It takes one hit point
// from a stomp (never the Tau) or a lightning strike; after each hit it
// blinks and neither hurts nor can be hurt for INVULNERABLE seconds. It never
// leaves its arena. Dead, it pays AVATI, tells the world (`jefe_cayo`) and goes.
//
// The world's creature maker makes it with its context (the world and the
// player), its kind and its ficha (life, titles, arena), places it and adds
// it under the world root. All its work is its physics step, skipped while
// the hit-stop is active.
class Jefe : public engine::Node3D, public JefeDelMundo {
public:
    // ---- timings and speeds (units per second; n/60 are seconds) ----
    static constexpr double PRIMER_ATAQUE = 1.3;  // `ct` at the start
    static constexpr double NACER = 0.9;
    static constexpr double INVULNERABLE = 0.7;
    static constexpr double PARPADEO = 0.14;  // blink period; shown the first half of each
    static constexpr int AVATI = 10;

    static constexpr float VEL_TEJU = 3.1f;
    static constexpr double ESPERA_FUEGO = 1.55;
    static constexpr float VEL_MBOI = 2.0f;
    static constexpr float VEL_LATIGO = 15.0f;
    static constexpr double ESPERA_MONAI = 215.0 / 60.0;
    static constexpr float LARGO_LAZO = 5.3f;
    static constexpr float VEL_AOAO = 2.7f;
    static constexpr double ESPERA_AOAO = 2.4;
    static constexpr float VEL_LUISO = 2.3f;
    static constexpr float VEL_TIRON = 11.0f;
    static constexpr double DURA_SOMBRA = 2.6;

    // What the player gets from a hit he gave: invulnerable for at least
    // this long and pushed away for EMPUJE_GOLPE (from a Tau he bounced on:
    // REBOTE_TAU and EMPUJE_TAU).
    static constexpr double INVULNERABLE_JUGADOR = 70.0 / 60.0;
    static constexpr double EMPUJE_GOLPE = 15.0 / 60.0;
    static constexpr double REBOTE_TAU = 26.0 / 60.0;
    static constexpr double EMPUJE_TAU = 8.0 / 60.0;
    // Bosses cannot split beyond this many at once.
    static constexpr int MAX_AOAO = 4;
    // The boss meets the player within half its width plus this.
    static constexpr float ALCANCE = 0.5f;
    // Landing on it: falling faster than 1, from above its top or over
    // 0.45 of its height.
    static constexpr comun::Pisoton PISOTON{0.45f, 1.0f};

    Jefe(Contexto& mundo, engine::Ref<Velandro> jugador, std::string clase, const Ficha& ficha = {});

    Contexto& mundo;
    const engine::Ref<Velandro> jugador;
    const std::string clase;

    // ---- its ficha (see preparar) ----
    std::string nombre;
    std::string bajada;
    Arena arena;
    bool menor = false;  // split off another Ao Ao: never presents itself

    // ---- its state ----
    double inv = 0;  // its own invulnerability left after a hit
    double ct = PRIMER_ATAQUE;
    int ph = 0;
    int vueltas = 0;
    float encare = 0;  // yaw of the body; every body faces +z
    glm::vec3 embiste{0.0f};  // the direction of the current lash, charge, lunge or lasso
    float largo = 0;   // the Kurupi's lasso
    double ido = 0;    // seconds left while it has vanished
    // Its collision height and turn rate, from its kind and body (its width is ancho()).
    float alto = 2.4f;
    float giro = 4.5f;  // radians a second

    // The routine a kind runs (any unknown kind runs the Teju Jagua's).
    enum class Rutina { Teju, Mboi, Monai, Jasy, Kurupi, Aoao, Luiso, Tau };
    Rutina rutina() const { return _rutina; }

    // ---- JefeDelMundo ----
    glm::vec3 posicion() const override { return global_position(); }
    float ancho() const override { return _ancho; }
    bool despierto() const override { return _despierto; }
    int hp() const override { return _hp; }
    int maximo() const override { return _maximo; }
    void recibir(int golpes) override;
    Ficha ficha() const override;
    void mostrarse_despierto() override;
    void escalar(float factor) override;

    // Takes this ficha's life, titles, arena and rank in place of its own.
    void preparar(const Ficha& ficha);
    void morir();
    bool muerto() const { return _muerto; }
    // Seconds of the birth growth left.
    double naciendo() const { return _naciendo; }
    // Its height over the floor this step.
    float flota() const { return _flota; }
    // The Luisõ's untouchable shadow form.
    bool en_sombra() const { return _rutina == Rutina::Luiso && ph == 1; }

    // The body pivot (turned to `encare`, hidden to blink and to vanish) and
    // the Kurupi's lasso rope (null until it first throws).
    engine::Node3D* malla() const { return _malla; }
    comun::Soga* soga() const { return _soga; }

    // Whether a ground point lies in the arena (low edges in, high edges out).
    bool en_arena(const glm::vec3& punto) const;

protected:
    void physics_update(double dt) override;

private:
    void _presentarse();
    void _atacar(float dt);
    void _tocar(Velandro& j);
    // `encare` turned toward the player by at most `rapidez` radians a second.
    void _girar_hacia(float dt, float rapidez);
    void _mover(const glm::vec3& direccion, float velocidad, float dt);
    void _tirar(std::string_view tipo, float grados, float alto_salida, float afuera, float velocidad,
                float serpentea);
    void _reaparecer(float distancia, float alto_polvo);
    void _encerrar();
    void _voz();
    void _dibujar_soga();

    void _teju(float dt);
    void _mboi(float dt);
    void _monai(float dt);
    void _jasy(float dt);
    void _kurupi(float dt);
    void _aoao(float dt);
    void _luiso(float dt);
    void _tau(float dt);

    comun::Sonido* _sonido() const;

    Rutina _rutina = Rutina::Teju;
    float _ancho = 3.2f;
    int _hp = 5;
    int _maximo = 5;
    bool _despierto = false;
    bool _muerto = false;
    double _naciendo = 0;
    float _flota = 0;
    double _t = 0;  // running time of the kinds that sway, bob or circle
    // This step's view of the player: the ground vector to him, its length
    // and its direction ((0, 0, −1) when he stands within 0.1).
    glm::vec3 _d{0.0f};
    float _distancia = 0;
    glm::vec3 _dir{0.0f, 0.0f, -1.0f};

    engine::Node3D* _malla = nullptr;
    comun::Soga* _soga = nullptr;
    comun::FormaSombra _sombra;
};

} // namespace senderos
