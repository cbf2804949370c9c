#pragma once
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <string>

namespace senderos {

class Contexto;
class Velandro;

// A boss as the trail world and its HUD see it among the world's `jefes`:
// where it stands, whether it is awake, its life, a hit taken, and what the
// world sets on it once it has entered.
class JefeDelMundo : public engine::Referable {
public:
    // A rectangle of the ground plane in world units: x from origen.x and z
    // from origen.y, over tamano.
    struct Arena {
        glm::vec2 origen{0.0f};
        glm::vec2 tamano{20.0f};
        bool operator==(const Arena&) const = default;
    };
    // What the world sets on a boss after it has entered: its life, its title
    // and subtitle, its arena, and whether it split off another Ao Ao (then
    // it does not present itself with a title).
    struct Ficha {
        int hp = 5;
        int maximo = 5;
        std::string nombre;
        std::string bajada;
        Arena arena;
        bool menor = false;
    };

    virtual glm::vec3 posicion() const = 0;
    virtual bool despierto() const = 0;
    virtual int hp() const = 0;
    virtual int maximo() const = 0;
    // Takes `golpes` hits (lightning gives one).
    virtual void recibir(int golpes) = 0;

    // Handed right after it entered the world: the world it asks and the
    // player it fights.
    virtual void asignar_mundo(Contexto& mundo, const engine::Ref<Velandro>& jugador) = 0;
    virtual void preparar(const Ficha& ficha) = 0;
    // Its ficha as it stands now (an Ao Ao that splits hands its own on).
    virtual Ficha ficha() const = 0;
    // Awake and shown at once, without presenting itself.
    virtual void mostrarse_despierto() = 0;
    // A uniform scale of the whole boss, body and all.
    virtual void escalar(float factor) = 0;
};

} // namespace senderos
