/*
 * The sign of the wrapped difference decides which way a step turns.
 */
#include "senderos/guiones/Angulo.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace senderos {

float Angulo::diferencia(float desde, float hacia) {
    const float vuelta = glm::two_pi<float>();
    float d = std::fmod(hacia - desde + glm::pi<float>(), vuelta);
    // The remainder keeps its sign: from 3 to −3, −2.86 becomes 3.42, giving 0.28.
    if (d < 0) d += vuelta;
    return d - glm::pi<float>();
}

float Angulo::acercar(float desde, float hacia, float paso) {
    const float d = diferencia(desde, hacia);
    if (std::abs(d) <= paso) return hacia;
    return desde + (d > 0 ? paso : -paso);
}

} // namespace senderos
