#pragma once
#include "comun/Piloto.h"
#include "rivera/guiones/Nivel.h"
#include "rivera/guiones/Vuelo.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace rivera {

// The riverbank's autopilot: runs toward the goal (the boss, then the portal
// or Kerana), and before every step it takes it flies the player's own body
// over the tiles as played (Vuelo, the numbers the player moves by): where
// running on would drop it into the river or onto thorns, or a wall stops
// it, it takes the jump that leads farthest along (where it lands and where
// running on from there comes to: a platform over thorns is a way on), as
// late as the jump still clears, landing on a ledge's top and meeting no
// shot on the way. Awake critters just ahead get lightning; with the
// lightning not ready he waits short of them, stepping back from one that
// comes on. A boss is struck as soon as lightning is ready and it is within
// the lightning's seek; meanwhile he keeps out of its reach, or lands on it
// when it is on him; across a gap he waits for it to come over. Confused, he
// presses the other way.
class Piloto : public comun::Piloto {
public:
    // A boss this near in x, awake or not, is fought.
    static constexpr float CERCA_DEL_JEFE = 14.0f;
    // Running on that leaves the ledge within this many steps, to die, leaves no later chance to jump.
    static constexpr int ULTIMO_MOMENTO = 8;
    // With no way on from where he stands he goes back this far, then more
    // each time, to try again with a run-up (or from the ledge behind).
    static constexpr float RETROCESO = 3.0f;
    static constexpr int RETROCESOS_MAX = 4;
    // An awake critter this near ahead is waited for while the lightning is not ready, this long at most.
    static constexpr float ESPERA_BICHO_LEJOS = 3.2f;
    static constexpr double ESPERA_RAYO_MAX = 1.6;
    // A rise in his upward speed this sudden, between frames, is a bounce.
    static constexpr float REBOTE = 8.0f;
    // Rising slower than this he is at the top of his rise, where a fall can be flown.
    static constexpr float CIMA = 0.8f;
    // A shot whose climb changes faster than this (per second, per second) weaves, this far up and down.
    static constexpr float ACELERACION_ONDA = 5.0f;
    static constexpr float VAIVEN = 0.9f;
    // How high the caiman leaps from the water, how far the spider drops.
    static constexpr double SALTO_JAKARE = 3.4;
    static constexpr double CAIDA_NANDU = 2.6;
    // A critter this near where lightning falls is struck (the strike takes what is within 1.1).
    static constexpr float ALCANCE_DEL_RAYO = 1.05f;
    // Lightning ready within this many seconds is as good as ready: he stays facing the boss.
    static constexpr float CASI_LISTO = 0.12f;
    // A boss this much nearer than the strike's reach to where lightning falls is surely struck.
    static constexpr float MARGEN_RAYO_JEFE = 0.12f;
    // Slack on the lightning's wait, so the step it comes back counts as one step away.
    static constexpr float PASO_HOLGURA = 0.004f;
    // How long he waits on his side of a gap for an awake boss to come over.
    static constexpr double ESPERA_AL_JEFE = 14.0;

    double avance(const comun::Instantanea& foto) const override;

protected:
    void _decidir(const comun::Instantanea& foto, double dt) override;

private:
    struct Salto {
        Vuelo::Plan plan;
        int paso = 0;          // physics steps since take-off
        bool despego = false;  // he has been seen off the floor
        bool a_pie = false;    // no jump: he walks off a step, then brakes where he comes down
    };
    // A jump and how far it leads: where it lands, and where running on from
    // there comes to (a ledge's far end, a wall, or what would kill him).
    struct Aterrizaje {
        Vuelo::Resultado llegada;
        double alcance = 0;
    };
    // The best jump from where he stands toward `dir`: the one that leads farthest along.
    std::optional<Aterrizaje> _mejor_salto(const comun::Instantanea::Jugador& yo, int dir, Vuelo::Plan& plan) const;
    // Walking off the step into the pit below, to come to rest there and
    // take from a standstill the jump that clears what lies past it (one
    // that gets farther than `muere_en`, where running on would kill him).
    std::optional<Vuelo::Plan> _bajada(const comun::Instantanea::Jugador& yo, int dir, double muere_en) const;
    // Falling from where he is in the air: the steering that lands him alive farthest toward `dir`.
    std::optional<Vuelo::Plan> _mejor_caida(const comun::Instantanea::Jugador& yo, int dir) const;
    // A flight that came to rest lands on the ledge's top for the real body too.
    bool _aterriza_encima(const Vuelo::Resultado& r, double x_antes) const;
    // Runs toward `dir` on the ground, jumping what must be jumped.
    void _correr(const comun::Instantanea& foto, int dir, float meta_x);
    void _saltar(const Vuelo::Plan& plan);
    void _bajar(const Vuelo::Plan& plan);
    // Shots and mounds as they stand, each with the speed it was seen moving at.
    struct Disparo {
        glm::vec3 p, v;
        float y_min, y_max;  // the heights it has been seen at
        bool ondea;          // it weaves up and down
    };
    void _seguir_disparos(const std::vector<glm::vec3>& ahora, double dt);
    // His body with feet at (x, y) meets a shot or mound `t` seconds from now.
    bool _toca_disparo(double x, double y, double t) const;
    // Standing still, a shot hits him soon.
    bool _amenazado(const comun::Instantanea::Jugador& yo) const;
    // The plan from where he stands meets no shot, mound or awake critter on
    // its way (but one it stomps), nor a shot where it ends.
    bool _a_salvo(const comun::Instantanea::Jugador& yo, const Vuelo::Plan& plan) const;
    // Awake critters as they stand, each with the speed it was seen moving at.
    struct BichoVisto {
        glm::vec3 p, v;
        float ancho, alto;
        std::string clase;
    };
    void _seguir_bichos(const std::vector<comun::Instantanea::Criatura>& ahora, double dt);
    enum class Toque { Nada, Pisa, Golpe };
    // What his body with feet at (x, y), coming from y_antes, does to the critter `t` seconds from now.
    Toque _toca_bicho(const BichoVisto& b, double x, double y, double y_antes, double t) const;
    // The moves that may take him out of a shot's way, best first.
    std::vector<Vuelo::Plan> _esquives(const comun::Instantanea::Jugador& yo, int dir) const;
    // A jump that comes down on the boss's top, if one does from here.
    std::optional<Vuelo::Plan> _pisoton(const comun::Instantanea::Jugador& yo,
                                        const comun::Instantanea::Criatura& jefe) const;
    // Running straight to `meta_x` from where he stands would kill him on the way.
    bool _muere_yendo(const comun::Instantanea::Jugador& yo, float meta_x) const;
    // The key that takes him toward `dir` (+1 right, -1 left) now.
    const char* _tecla(int dir) const;
    // Sets off back against `dir` for a run-up, a little farther each time.
    void _volver(float x, float y, int dir);
    // Holds the keys of the jump under way; false when it never left the floor.
    bool _seguir_salto(const comun::Instantanea::Jugador& yo, int pasos);
    void _rayo_a_los_bichos(const comun::Instantanea& foto);
    // A platform stands somewhere in the column of `x`.
    bool _hay_plataforma(float x) const;
    // Lightning may fall at `donde`: no platform there, or one whose opening
    // leaves him standing and a jump on past the hole.
    bool _se_puede_rayar(float donde, const comun::Instantanea::Jugador& yo);
    // Where he can stand to strike the critter `b` ahead toward `dir`, if anywhere short of it.
    std::optional<float> _sitio_para_rayar(const comun::Instantanea::Jugador& yo, const comun::Instantanea::Criatura& b,
                                           int dir);
    // Lightning, unless where it falls would open a platform.
    void _rayo(float donde);

    Nivel _nivel;
    std::optional<Salto> _salto;
    bool _salto_apretado = false;  // jump held in the frame just set
    std::optional<float> _retroceso;  // going back to here before trying again
    int _retrocesos = 0;              // times gone back since he last got farther
    float _mas_lejos = -1e9f;         // the farthest along he has stood
    std::vector<Disparo> _disparos, _disparos_antes;
    std::vector<BichoVisto> _bichos, _bichos_antes;
    std::optional<glm::vec3> _jefe_antes;  // where the nearest boss stood the frame before
    glm::vec3 _vel_jefe{0.0f};
    double _esperando_al_jefe = 0;  // seconds waited for the boss across a gap
    float _vy_antes = 0.0f;       // his upward speed the frame before
    bool _al_reves = false;
    double _dt = 0;                // this frame's time
    double _esperando_rayo = 0;    // seconds waited for the lightning, a critter ahead        // confused: left and right swapped
    double _resto = 0;             // frame time not yet a whole physics step
};

} // namespace rivera
