#pragma once
#include "comun/Pisoton.h"
#include "comun/VistaDeBicho.h"
#include "engine/core/Node3D.h"
#include "engine/core/Ref.h"
#include "rivera/guiones/Encare.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>

namespace rivera {

class Contexto;
class Velandro;

// A riverbank critter: the small creatures of the side-on levels. One class
// for every kind; `clase` picks the body and sizes, `modo` the behaviour
// ("camina", "salta", "vuela", "embiste", "acecha", "cuelga",
// "acecha_agua"). It is no physical body: it sets its own place along x
// (bobbing or leaping in y), ignores walls, and only the walker feels the
// ground ahead. It faces left or right by mirroring its face pivot, wakes
// when the player comes within ALCANCE in x and sleeps, back at its start,
// beyond OLVIDO. Velandro kills it by landing on it or by lightning.
//
// The world makes it hidden and asleep with its kind and behaviour, places
// it, then gives it its speed and the player. All its work is its physics
// step; it does nothing during the hit-stop but wake and sleep.
class Bicho : public engine::Node3D, public comun::VistaDeBicho {
public:
    static constexpr float ALCANCE = 24.0f;  // wakes within this in x
    static constexpr float OLVIDO = 34.0f;   // sleeps beyond it
    static constexpr float ENCARE_MIN = Encare::ANCHO_MIN;  // the body's width at the middle of a flip
    static constexpr double ENCARE = 0.16;                  // a flip's length
    static constexpr float BORDE = 0.6f;  // kept this far inside the level's ends
    static constexpr double CONGELA_MUERTE = 4.0 / 60.0;
    static constexpr int PREMIO = 2;  // avatí of a stomp
    static constexpr double DESPIERTA = 0.22;  // the waking spring
    static constexpr double APLASTA = 0.09;    // the death squash
    static constexpr glm::vec3 ESCALA_DESPIERTA{0.4f, 1.5f, 0.4f};
    static constexpr glm::vec3 ESCALA_MUERTA{1.5f, 0.08f, 1.5f};
    // Contact reaches this far beyond the body's box (the player's half width and height).
    static constexpr float TOQUE_X = 0.42f;
    static constexpr float TOQUE_Y = 0.62f;
    static constexpr comun::Pisoton PISOTON{0.5f};

    // ---- the behaviours' numbers ----
    static constexpr float MIRA_SUELO = 0.7f;   // the walker feels for ground this far ahead...
    static constexpr float BAJO_SUELO = 0.6f;   // ...and this far below
    static constexpr double SALTA_CADA = 1.0;   // the hopper re-aims this often
    static constexpr float VEL_SALTO = 2.6f;
    static constexpr float FREC_SALTO = 3.4f;
    static constexpr float ALTO_SALTO = 1.05f;
    static constexpr float VUELO_TRECHO = 5.5f;  // fliers patrol this far each way
    static constexpr float FREC_VUELO = 2.4f;
    static constexpr float ALTO_VUELO = 1.15f;
    static constexpr float EMBISTE_X = 7.0f;  // the armadillo charges within this in x...
    static constexpr float EMBISTE_Y = 1.6f;  // ...and this in height of its rest
    static constexpr float VEL_EMBISTE = 2.9f;
    static constexpr float AVANCE_EMBISTE = 0.4f;  // share of its speed it creeps at
    static constexpr float GIRO_ACECHO = 3.0f;     // the jaguar's turn-around, per second
    static constexpr float ACECHO_X = 9.0f;
    static constexpr double CICLO_ACECHO = 1.6;
    static constexpr double AGAZAPE = 0.7;
    static constexpr double SALTO_ACECHO = 0.8;  // it leaps from this point of its cycle
    static constexpr float VEL_ACECHO = 4.2f;
    static constexpr float ALTO_ACECHO = 0.9f;
    static constexpr float CUELGA_X = 1.2f;
    static constexpr float CUELGA_BAJA = 2.6f;
    static constexpr float CUELGA_CAE = 6.0f;    // share of the gap per second, dropping
    static constexpr float CUELGA_SUBE = 2.5f;   // and climbing
    static constexpr float AGUA_X = 2.2f;
    static constexpr float SALTO_AGUA = 4.2f;
    static constexpr float BAJA_AGUA = 5.0f;  // the leap's progress runs down this fast
    static constexpr float ALTO_AGUA = 3.4f;
    static constexpr double ESPERA_AGUA = 1.6;

    Bicho(Contexto& mundo, std::string clase, std::string modo);

    // ---- set by the world, read by it ----
    Contexto& mundo;
    engine::Ref<Velandro> jugador;
    const std::string clase;
    const std::string modo;
    float vel = -0.6f;  // signed speed along x

    // ---- its state ----
    float base_y = 0.0f;  // its height when it entered the world
    float x0 = 0.0f;      // and its x
    float salto_agua = 0.0f;
    bool embistiendo = false;
    float girando = 0.0f;
    double espera_agua = 0.0;
    double fase = 0.0;
    double ct = 0.0;

    // ---- as the world sees it (comun::VistaDeBicho) ----
    glm::vec3 posicion() const override { return global_position(); }
    // Moved by that offset (the world keeps awake critters apart).
    void desplazar(const glm::vec3& offset) override { set_position(position() + offset); }
    bool despierto() const override { return _despierto; }
    bool muerto() const override { return _muerto; }
    float ancho() const override { return _ancho; }
    // Lightning: dies at once, if awake and alive; the world pays for it.
    void fulminar() override;
    // A critter a boss releases wakes at once, as any riverbank critter wakes.
    void mostrarse_despierto() override { despertar(); }

    float alto() const { return _alto; }
    engine::Node3D* malla() const { return _malla; }
    engine::Node3D* cara() const { return _cara; }
    // The face pivot's horizontal scale: +1 facing right, −1 left, narrower mid-flip.
    float encare() const { return _encare.escala(); }

    void despertar();
    void morir();

protected:
    void enter_tree() override;
    void physics_update(double dt) override;

private:
    // The behaviour key, read once.
    enum class Conducta { CAMINA, SALTA, VUELA, EMBISTE, ACECHA, CUELGA, ACECHA_AGUA, NINGUNA };
    static Conducta _conducta(std::string_view modo);

    void _dormir(float x_jugador);
    void _encarar(int lado, float dt);
    void _caminar(float dt);
    void _saltar(float dx, float dt);
    void _volar(float dt);
    void _embestir(float dx, float jy, float dt);
    // False when the jaguar is turning round: then nothing else moves this step.
    bool _acechar(float dx, float dt);
    void _colgar(float dx, float dt);
    void _acechar_agua(float dx, float dt);
    void _tocar();
    void _saludar();
    void _sonar(std::string_view nombre);
    void _poner_malla();

    Conducta _que;
    engine::Node3D* _malla = nullptr;
    engine::Node3D* _cara = nullptr;
    float _alto = 0.7f;
    float _ancho = 0.9f;
    Encare _encare{ENCARE};
    glm::vec3 _escala{1.0f};  // the body pivot's squash
    glm::vec3 _giro{0.0f};    // and its roll
    bool _despierto = false;
    bool _muerto = false;
    bool _entro = false;
};

} // namespace rivera
