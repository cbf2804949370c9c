#pragma once
#include "comun/Contexto.h"

#include <glm/glm.hpp>

#include <optional>

namespace rivera {

// What the riverbank world offers its actors on top of what both modes
// share: the tile grid's solidity and danger, and where the boss a
// lightning strike seeks stands. Each operation the world does not offer
// fails loudly, as in comun::Contexto.
class Contexto : public comun::Contexto {
public:
    // A solid tile holds that point (critters feel for floor ahead).
    virtual bool hay_solido(float x, float y) const;
    // A thorn bush holds that point.
    virtual bool peligro_en(float x, float y) const;
    // Where the nearest live boss stands on the `lado` side of x (+1 right,
    // −1 left, 0 either) within `alcance`, or nothing.
    virtual std::optional<glm::vec3> jefe_a_tiro(float x, int lado, float alcance) const;
    // The level's width in tiles (critters keep inside it).
    virtual int ancho_del_nivel() const;
};

} // namespace rivera
