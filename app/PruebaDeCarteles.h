#pragma once
#include "engine/ui/Control.h"

#include <string>

namespace app {

// A screen for looking at the pause and game-over overlays alone ("prueba/…"
// screens, used by tools/capturas-overlays.sh): a painted backdrop standing
// in for a world, the game paused, and one overlay over it. It can rest the
// pointer on one of the overlay's buttons, or hold it pressed there, to show
// those looks too.
class PruebaDeCarteles : public engine::Control {
public:
    enum class Cartel {
        PausaRivera,   // with title, no camera button
        PausaSendero,  // without title, with the camera button; the veil drawn as the trail HUD does
        Fin,           // game over with a world title and enough avatí for a heart
        FinSinCanje,   // game over one avatí short, no world title
    };

    struct Opciones {
        Cartel cartel = Cartel::PausaRivera;
        std::string encima;    // the text of the button the pointer rests on ("" for none)
        bool apretado = false;  // and holds the left button down there
    };

    explicit PruebaDeCarteles(Opciones opciones);

protected:
    void ready() override;
    void draw_control(engine::Canvas& lienzo) override;

private:
    void _pausa();
    void _fin();
    void _apuntar();

    Opciones _opciones;
    int _vista = 0;  // the camera view the stand-in trail overlay shows
};

} // namespace app
