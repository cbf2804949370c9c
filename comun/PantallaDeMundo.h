#pragma once
#include "comun/Pausador.h"

namespace comun {

// A world screen as the save store sees it when the application is paused
// or loses focus: it keeps a journey and pauses the game.
class PantallaDeMundo {
public:
    virtual ~PantallaDeMundo() = default;
    // Hands its lives and avatí to the save store, which writes them.
    virtual void guardar_viaje() = 0;
    // Pauses the game for a platform notice, as the player's pause would.
    virtual void pausar_por(MotivoDePausa motivo) = 0;
};

} // namespace comun
