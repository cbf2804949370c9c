#pragma once
#include <glm/glm.hpp>

#include <functional>
#include <string>

namespace engine {
class Node;
}

namespace comun {

class Contexto;

// How a world comes to its end, the same in both modes: the honeycomb life
// (every honeycomb of the world eaten gives a life, once) and what follows a
// boss's fall (a moment later, with no boss left standing, the world is won:
// the camera shakes and the portal opens, or in the last world the finale
// comes). Each mode's world holds one, resets it at every load and says
// where its portal and finale go.
class Desenlace {
public:
    static constexpr double ESPERA = 0.4;         // seconds from a boss's fall to the world's end
    static constexpr float SACUDIDA = 0.45f;

    int panales_comidos = 0;        // since the last fresh load
    bool vida_de_panales = false;   // the honeycomb life was given since the last fresh load
    bool vencido = false;           // every boss of this load has fallen

    // A load: every one starts unwon; a fresh one also forgets the honeycombs.
    void cargar(bool desde_bandera);

    // One honeycomb eaten of the `total` the world holds. When that makes all
    // of them, the life has not been given and the player has one to gain: a
    // life, the HUD's pulse, "¡Una vida más!" over `bajada` and its sound.
    void panal_comido(Contexto& mundo, int total, const std::string& bajada);

    // What a mode's world does at its end.
    struct Final {
        // Whether the load the boss fell in still stands.
        std::function<bool()> sigue;
        // How many bosses still stand.
        std::function<int()> jefes_vivos;
        // Opens the portal for a boss fallen at that point (worlds 1 to 7).
        std::function<void(const glm::vec3&)> portal;
        // Brings the finale (the last world).
        std::function<void(const glm::vec3&)> final;
    };
    // A boss fell at `donde` in world `numero`: the wait, then the end if
    // no boss is left and the world was not yet won. The wait counts through
    // pauses and dies with `dueno`.
    void jefe_cayo(engine::Node& dueno, Contexto& mundo, int numero, const glm::vec3& donde, Final final);
};

} // namespace comun
