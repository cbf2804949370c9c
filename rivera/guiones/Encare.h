#pragma once

namespace rivera {

// How a riverbank creature turns round: its face pivot's horizontal scale
// is +1 facing right and −1 facing left, and a turn narrows the body to
// ANCHO_MIN of its width at the middle and changes sides halfway through
// the turn's `duracion`.
class Encare {
public:
    static constexpr float ANCHO_MIN = 0.55f;

    explicit Encare(double duracion) : _duracion(duracion) {}

    // One step of `dt` toward the side `lado` (+1 or −1); gives the face's
    // horizontal scale. A turn, once begun, runs to its end.
    float hacia(int lado, double dt);

    float escala() const { return _escala; }
    // Seconds left of the turn running, 0 when none runs.
    double restante() const { return _t; }

private:
    double _duracion;
    double _t = 0.0;
    float _escala = 1.0f;
};

} // namespace rivera
