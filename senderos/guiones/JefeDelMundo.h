#pragma once
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace senderos {

// A boss as the trail world and its HUD see it among the world's `jefes`:
// where it stands, whether it is awake, its life, and a hit taken.
class JefeDelMundo : public engine::Referable {
public:
    virtual glm::vec3 posicion() const = 0;
    virtual bool despierto() const = 0;
    virtual int hp() const = 0;
    virtual int maximo() const = 0;
    // Takes `golpes` hits (lightning gives one).
    virtual void recibir(int golpes) = 0;
};

} // namespace senderos
