#pragma once
#include <glm/glm.hpp>

namespace senderos {

// Un HUD que tiñe la pantalla entera con un color que se desvanece en ese tiempo.
class Tintable {
public:
    virtual ~Tintable() = default;
    virtual void tintar(const glm::vec4& color, double segundos) = 0;
};

} // namespace senderos
