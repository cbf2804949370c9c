#pragma once

namespace comun {

class Musica;

// The switch between a world's tune and the boss tune, the same in both
// modes: the music changes only when a boss comes near or stops being near.
// It outlives loads, which restart the world's tune without touching it, so
// a reload beside a boss keeps the world's tune until the player has once
// been out of reach.
class MusicaDelJefe {
public:
    // Whether a boss was near at the last look.
    bool cerca() const { return _cerca; }
    // The boss tune when a boss has just come near, world `mundo`'s tune when
    // none is near any more; nothing while it stays as it was (or without music).
    void mirar(bool cerca, int mundo, Musica* musica);

private:
    bool _cerca = false;
};

} // namespace comun
