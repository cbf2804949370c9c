#pragma once
#include "senderos/guiones/Celda.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class Input;
}

namespace senderos {
class Mundo;
class Velandro;
}

namespace app {

// Plays a trail world through to its end as a player would, for the
// scripted boss fights and their screenshots. It reads what a player sees
// (the trail's cells, the bosses and critters through the world's views of
// them, the portal, Kerana) and presses the player's own input actions,
// relative to the camera as he moves by it; it never moves the player or a
// creature itself.
//
// It walks the trail toward the arena, jumping what blocks the way,
// striking critters that come close and backing off from them while its
// lightning recharges. Once a boss is awake it circles the
// nearest one within lightning reach, keeps the camera on it and strikes
// whenever the lightning is ready. Then it walks into the portal, or up to
// Kerana from the south, and looks up at the moon behind her.
class PilotoDeSendero {
public:
    enum class Fase { Camino, Pelea, Portal, Kerana, Muerto };

    // Circled at this distance from a boss: inside the lightning's reach
    // (5 m), clear of every boss's touch.
    static constexpr float RADIO_PELEA = 4.0f;
    static constexpr float ALCANCE_RAYO = 4.7f;
    static constexpr float CERCA_DE_BICHO = 3.0f;   // struck from here (lightning reaches 3.4)
    static constexpr float LEJOS_DE_BICHO = 4.5f;   // kept this far while the lightning recharges

    // One physics step of play: presses or releases the player's actions.
    void conducir(senderos::Mundo& mundo, engine::Input& entrada, double dt);
    // Lets go of every action.
    void soltar(engine::Input& entrada);
    void soltar_mirada(engine::Input& entrada);

    Fase fase() const { return _fase; }

private:
    void _caminar(senderos::Mundo& mundo, const senderos::Velandro& j, engine::Input& entrada, double dt);
    void _pelear(senderos::Mundo& mundo, const senderos::Velandro& j, const glm::vec3& jefe, engine::Input& entrada);
    // Turns the camera toward a point (and tilts it up, `arriba`).
    void _mirar(senderos::Mundo& mundo, const glm::vec3& punto, bool arriba, engine::Input& entrada);
    void _hacia(const senderos::Velandro& j, glm::vec3 direccion, engine::Input& entrada);
    void _rayo(const senderos::Velandro& j, engine::Input& entrada);
    void _saltar(engine::Input& entrada);
    void _pulsos(engine::Input& entrada);

    Fase _fase = Fase::Camino;
    std::vector<senderos::Celda> _ruta;
    double _rehacer = 0;     // seconds until the route is worked out again
    double _atascado = 0;    // seconds wanting to move without moving
    int _salto = 0;          // steps "saltar" stays held
    int _rayo_pasos = 0;     // steps "rayo" stays held
    int _descanso = 0;       // steps both stay released before the next press
    float _sentido = 1.0f;   // which way round the boss it circles
    double _cambio = 0;      // seconds before it may turn round again
};

} // namespace app
