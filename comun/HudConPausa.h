#pragma once

namespace comun {

// A world's HUD as the save store sees it: the one that pauses and resumes the game.
class HudConPausa {
public:
    virtual ~HudConPausa() = default;
    // Pauses the game, or resumes it when this HUD paused it.
    virtual void alternar_pausa() = 0;
    // Whether the game is paused by this HUD (its `pausado`).
    virtual bool esta_pausado() const = 0;
};

} // namespace comun
