#pragma once
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace senderos {

// Something of a trail world that bursts when something rising touches it
// from below (the honeycombs). It registers itself with its world, which
// hands every bump from below to each one still standing.
class Reventable : public engine::Referable {
public:
    virtual void reventar_si_toca(const glm::vec3& punto) = 0;
};

} // namespace senderos
