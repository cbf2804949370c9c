#pragma once

namespace app {

// How far a world's play has come, for the autopilot's stall rule: the
// farthest it ever got, and how long it has gone without getting farther
// than it had since it last came back into play. A life lost sends him back
// to a flag or the entrance, and walking that way again is no stall: the
// count starts afresh from where he stands again.
class Avance {
public:
    // Less than this farther is not getting farther.
    static constexpr double PASO = 0.25;

    explicit Avance(double inicio = 0.0);

    // One frame of play: how far along he is now, whether he is in play
    // (alive, not waiting to come back), and the frame's time. True when
    // this is the farthest he has come in the whole world.
    bool ver(double avance, bool en_juego, double dt);
    // A life was lost: once he is in play again, the count starts from there.
    void vida_perdida() { _volviendo = true; }

    // Seconds in play without getting farther.
    double sin_avanzar() const { return _sin_avanzar; }

private:
    double _mejor;        // the farthest in the whole world
    double _desde_vuelta; // the farthest since he last came back into play
    double _sin_avanzar = 0;
    bool _volviendo = false;
};

} // namespace app
