#pragma once

namespace comun {

// Why the game is paused. Only the player's own pause and the platform's
// notices show the pause overlay; game over shows its own.
enum class MotivoDePausa { Ninguno, Jugador, FocoPerdido, AppPausada, FinDelJuego };

// The one owner of a visit's pause: it knows why the game is paused, so the
// pause overlay and the game-over overlay can never stand together. It only
// keeps the state; the visit pauses the tree and tells the HUD.
class Pausador {
public:
    MotivoDePausa motivo() const { return _motivo; }
    bool pausado() const { return _motivo != MotivoDePausa::Ninguno; }
    // Paused by the player or a platform notice: the pause overlay is up.
    bool con_menu() const { return pausado() && _motivo != MotivoDePausa::FinDelJuego; }

    // Pauses for that reason. Game over takes over any other pause; any other
    // reason keeps the one already standing. True when the state changed.
    bool pausar(MotivoDePausa motivo);
    // True when the game was paused.
    bool reanudar();
    // The player's toggle: pauses, or resumes a pause that is not game over's.
    // False when nothing changed (game over is showing).
    bool alternar();

private:
    MotivoDePausa _motivo = MotivoDePausa::Ninguno;
};

} // namespace comun
