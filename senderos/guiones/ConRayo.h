#pragma once
#include <glm/glm.hpp>

namespace senderos {

// Un mundo que hace caer el rayo: lo centra en el punto dado y alcanza lo
// que esté cerca.
class ConRayo {
public:
    virtual ~ConRayo() = default;
    virtual void caer_rayo(const glm::vec3& centro) = 0;
};

} // namespace senderos
