#pragma once

namespace comun {

class HudConPausa;

// A world screen as the save store sees it: it keeps the journey, has a HUD
// that pauses the game, and may be showing the game-over overlay.
class PantallaDeMundo {
public:
    virtual ~PantallaDeMundo() = default;
    // Its HUD (`hud`), or null while it has none.
    virtual HudConPausa* hud_con_pausa() const = 0;
    // Whether the game-over overlay (`_fin`) is up.
    virtual bool muestra_fin() const = 0;
    // Hands its lives and avatí to the save store, which writes them.
    virtual void guardar_viaje() = 0;
    // Leaves the world for the main menu.
    virtual void ir_al_menu() = 0;
};

} // namespace comun
