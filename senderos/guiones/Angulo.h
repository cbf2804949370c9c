#pragma once

namespace senderos {

// Angles about the vertical, in radians, as the trail's actors turn them.
class Angulo {
public:
    // The difference `hacia` − `desde` wrapped into [−π, π): the short way round.
    static float diferencia(float desde, float hacia);
    // `desde` turned toward `hacia` the short way by at most `paso`; `hacia`
    // itself once within the step. The result is not wrapped again.
    static float acercar(float desde, float hacia, float paso);
};

} // namespace senderos
