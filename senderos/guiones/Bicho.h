#pragma once
#include "comun/MedidasBicho.h"
#include "comun/Pisoton.h"
#include "comun/VistaDeBicho.h"
#include "engine/core/Node3D.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>

namespace senderos {

class Contexto;
class Velandro;

// A critter of the trail: one class for every kind. The kind (`clase`)
// chooses the body, its sizes, speed and voices; the behaviour (`modo`) one
// of seven ways of moving: walk ("camina", and any key it does not know),
// hop ("salta"), fly ("vuela"), charge ("embiste"), stalk ("acecha"), lurk in
// water ("acecha_agua") and hang ("cuelga").
//
// Born hidden and asleep, it wakes when the player comes within ALCANCE and
// falls asleep where it stands beyond OLVIDO. Awake, it heads along the
// world's pursuit field (one step of it per update, toward the centre of the
// next cell; straight at the player where the field has nothing to say),
// never pushes into the player it touches, and tests its contact with him
// itself: a stomp from above kills it and bounces him, anything else hurts
// him. It is no physical body: it sets its own position. Every kill pays 4
// avatí: 2 from its death and 2 from the stomp, or from the world's strike.
//
// It takes its world and its player when it is made and builds its body as
// it enters. During the hit-stop it does nothing at all.
class Bicho : public engine::Node3D, public comun::VistaDeBicho {
public:
    static constexpr float ALCANCE = 26.0f;  // it wakes closer than this
    static constexpr float OLVIDO = 38.0f;   // it falls asleep farther than this
    static constexpr float SATURACION = 1.38f;
    static constexpr int AVATI = 2;  // its death's share; the stomp or the strike pays as much again
    // Landing on it: falling at any speed, from above its top or over half its height.
    static constexpr comun::Pisoton PISOTON{0.55f};

    // ---- how each behaviour moves (times in seconds, speeds in units a second) ----
    static constexpr float GRAVEDAD_SALTO = 42.0f;
    static constexpr float VEL_SALTO = 9.5f;
    static constexpr double ENTRE_SALTOS = 0.95;
    static constexpr double REINTENTO_SALTO = 0.4;  // a blocked hop is tried again after this

    static constexpr float VUELO_BAMBOLEO = 0.45f;  // how far a flier bobs up and down

    static constexpr float DISTANCIA_EMBESTIDA = 7.0f;
    static constexpr double DURA_EMBESTIDA = 1.1;
    static constexpr float RAPIDEZ_EMBESTIDA = 2.6f;  // times its speed
    static constexpr float RAPIDEZ_GATEO = 0.35f;      // the charger creeping, times its speed

    static constexpr double AGAZAPE = 0.55;
    static constexpr float GRAVEDAD_ZARPAZO = 46.0f;
    static constexpr float VEL_ZARPAZO = 11.0f;
    static constexpr float DISTANCIA_ZARPAZO = 11.0f;
    static constexpr double ENTRE_ZARPAZOS = 1.5;
    static constexpr float RAPIDEZ_ACECHO = 0.16f;  // the stalker creeping, times its speed

    static constexpr float GRAVEDAD_AGUA = 30.0f;
    static constexpr float VEL_AGUA = 9.4f;
    static constexpr float DISTANCIA_AGUA = 4.6f;
    static constexpr double ENTRE_SALTOS_AGUA = 1.9;
    static constexpr float HUNDIDO = 0.34f;  // how deep the lurker's body lies

    static constexpr float VEL_CAIDA = 9.0f;
    static constexpr float VEL_SUBIDA = 2.6f;
    static constexpr float ALTO_CAIDA = 0.3f;  // the hanger drops to this height
    static constexpr float DISTANCIA_CAIDA = 2.8f;
    static constexpr double ABAJO = 1.4;  // how long it stays down

    enum class Conducta { Camina, Salta, Vuela, Embiste, Acecha, AcechaAgua, Cuelga };
    // The behaviour a key names; walking for any other.
    static Conducta conducta_de(std::string_view modo);

    Bicho(Contexto& mundo, engine::Ref<Velandro> jugador, std::string_view clase, std::string_view modo);

    Contexto& mundo;
    const engine::Ref<Velandro> jugador;
    const std::string clase;
    const std::string modo;
    const Conducta conducta;

    // ---- its state, read by tests and set by its behaviours ----
    float vel = 2.0f;  // set by its body
    float fase = 0.0f;
    double ct = 0.0;
    float vy = 0.0f;
    float encare = 0.0f;  // yaw: 0 faces +z, turning +z toward +x
    float base_y = 0.0f;  // where it rests: its height as it entered
    double agazape = 0.0;
    bool bajando = false;
    glm::vec3 dir_salto{0.0f};
    const comun::MedidasBicho& medidas() const { return _medidas; }
    // Its body pivot (turned, rolled, squashed or lowered as it moves), once it entered.
    engine::Node3D* malla() const { return _malla; }

    // Awake and shown, with its kind's voice.
    void despertar();
    // Dies: dust, its avatí, a blow's sound, and it leaves at the end of the frame.
    void morir();

    // ---- comun::VistaDeBicho ----
    glm::vec3 posicion() const override { return global_position(); }
    void desplazar(const glm::vec3& offset) override { set_position(position() + offset); }
    bool despierto() const override { return _despierto; }
    bool muerto() const override { return _muerto; }
    float ancho() const override { return _medidas.ancho; }
    void fulminar() override { morir(); }
    void mostrarse_despierto() override;

protected:
    void ready() override;
    void physics_update(double dt) override;

private:
    // The horizontal unit direction it heads in toward the player, or zero.
    glm::vec3 _rumbo() const;
    // Whether it touches the player while heading `h` toward him.
    bool _pegado(const glm::vec3& h) const;
    // Turns its facing axis along `h`.
    void _mirar(const glm::vec3& h);
    glm::vec3 _hacia_jugador() const;  // horizontal, not unit
    void _altura(float y);
    void _mover(const glm::vec3& d);
    // One step of a leap along dir_salto under that gravity, landing it on
    // its ground when it gets there.
    enum class Brinco { EnElSuelo, EnElAire, Aterrizo };
    Brinco _brincar(double dt, float gravedad);

    void _caminar(double dt);
    void _saltar(double dt);
    void _volar(double dt);
    void _embestir(double dt);
    void _acechar(double dt);
    void _acechar_agua(double dt);
    void _colgar(double dt);
    void _tocar();
    void _voz_de_salto();

    comun::MedidasBicho _medidas;
    engine::Node3D* _malla = nullptr;
    bool _despierto = false;
    bool _muerto = false;
    float _balanceo = 0.0f;  // the roll about its facing axis
    glm::vec3 _escala{1.0f};
};

} // namespace senderos
