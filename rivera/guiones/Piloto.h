#pragma once
#include "comun/Piloto.h"
#include "rivera/guiones/Nivel.h"
#include "rivera/guiones/Vuelo.h"

#include <algorithm>
#include <optional>

namespace rivera {

// The riverbank's autopilot: runs toward the goal (the boss, then the portal
// or Kerana), and before every step it takes it flies the player's own body
// over the tiles as played (Vuelo, the numbers the player moves by): where
// running on would drop it into the river or onto thorns, or a wall stops
// it, it takes the jump that lands alive farthest along, as late as the jump
// still clears. Awake critters just ahead get lightning; a boss is fought
// from a little outside its reach with lightning, facing it; shots and
// critters that come too close are jumped.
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

    double avance(const comun::Instantanea& foto) const override;

protected:
    void _decidir(const comun::Instantanea& foto, double dt) override;

private:
    struct Salto {
        Vuelo::Plan plan;
        int paso = 0;  // physics steps since take-off
    };
    // The best jump from where he stands toward `dir`: landing alive farthest along.
    std::optional<Vuelo::Resultado> _mejor_salto(const comun::Instantanea::Jugador& yo, int dir, Vuelo::Plan& plan) const;
    // Runs toward `dir` on the ground, jumping what must be jumped.
    void _correr(const comun::Instantanea& foto, int dir, float meta_x);
    void _saltar(const Vuelo::Plan& plan);
    // Sets off back against `dir` for a run-up, a little farther each time.
    void _volver(float x, float y, int dir);
    void _seguir_salto(const comun::Instantanea::Jugador& yo, int pasos);
    void _rayo_a_los_bichos(const comun::Instantanea& foto);
    // Lightning, unless where it falls would open a platform.
    void _rayo(float donde);

    Nivel _nivel;
    std::optional<Salto> _salto;
    bool _salto_apretado = false;  // jump held in the frame just set
    std::optional<float> _retroceso;  // going back to here before trying again
    int _retrocesos = 0;              // times gone back since he last got farther
    float _mas_lejos = -1e9f;         // the farthest along he has stood
    double _resto = 0;             // frame time not yet a whole physics step
};

} // namespace rivera
