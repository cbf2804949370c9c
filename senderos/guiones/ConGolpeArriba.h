#pragma once
#include <glm/glm.hpp>

namespace senderos {

// Un mundo al que se le avisa que algo subiendo golpea desde abajo en un punto
// (la coronilla de Velandro mientras sube).
class ConGolpeArriba {
public:
    virtual ~ConGolpeArriba() = default;
    virtual void golpe_arriba(const glm::vec3& punto) = 0;
};

} // namespace senderos
