#pragma once
#include "engine/core/Node.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace comun {

class Contexto;
class Hud;
struct Instantanea;
class Visita;

// A mode's world as the visit sees it: what differs between the trail and
// the riverbank. It lives for the whole visit, as the visit's first child,
// and builds and owns the world root of each load under itself; it makes the
// player and the camera of each load and, once, the mode's HUD. It is also
// the context its actors are handed (Contexto, through `contexto`).
class Mundo : public engine::Node {
public:
    using engine::Node::Node;

    // The save store's key for this mode ("sendero", "rivera").
    virtual std::string_view modo() const = 0;
    // What this world's actors may ask of it.
    virtual Contexto& contexto() = 0;
    // Builds world `numero` in place of the one standing: afresh, or from its
    // last checkpoint (the player at the visit's `reaparicion`, what was
    // taken staying taken). The visit calls it between frames.
    virtual void construir(int numero, bool desde_bandera) = 0;
    // The mode's HUD; made once per visit.
    virtual std::unique_ptr<Hud> crear_hud() = 0;
    // The loaded world's full title, as its record has it.
    virtual std::string titulo() const = 0;
    // Key C: switches the camera to its next view and names it; empty when there is no camera.
    virtual std::string siguiente_camara() = 0;
    // Whatever the mode adds at game over (a sound of its own).
    virtual void al_fin_del_juego() {}
    // Where the loaded world's player stands, if there is one.
    virtual std::optional<glm::vec3> posicion_del_jugador() const { return std::nullopt; }
    // Fills in what the loaded world holds (player, goal, creatures, props,
    // grid); the visit adds the journey. Reads only.
    virtual void retratar(Instantanea&) const {}
};

} // namespace comun
