/*
 * Counts a turn down in seconds and derives from what is left both the narrowing and the moment
 * the body changes sides.
 */
#include "rivera/guiones/Encare.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace rivera {

float Encare::hacia(int lado, double dt) {
    const int mira = _escala > 0.0f ? 1 : -1;
    if (mira != lado && _t <= 0.0) _t = _duracion;
    if (_t > 0.0) {
        _t = std::max(0.0, _t - dt);
        const float k = float(_t / _duracion);
        // k falls from 1 to 0, and the sine peaks at k = 0.5: there the width is 1 − 0.45 = 0.55,
        // just as the sign flips.
        const float ancho = 1.0f + (ANCHO_MIN - 1.0f) * std::sin(k * glm::pi<float>());
        _escala = k >= 0.5f ? ancho * float(-lado) : ancho * float(lado);
    } else {
        _escala = float(lado);
    }
    return _escala;
}

} // namespace rivera
