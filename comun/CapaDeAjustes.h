#pragma once
#include "comun/Ajustes.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/BoxContainer.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Control;
}

namespace comun {

class CapaDeControles;

// The settings of the «AJUSTES» layer, as a column of buttons, two to a row:
// the music's and the effects' volumes, full screen, the pad's rumble, and
// the assists (game speed, no damage, lightning without a wait), then
// CONTROLES and VOLVER. Each press moves its setting on to the next value and
// the save store keeps it at once. A volume also goes up and down: left and
// right (arrows, d-pad, stick) while it has the focus, or its − and + beside
// it for the mouse and touch. CONTROLES shows the controls page
// (CapaDeControles) in the column's place until its VOLVER. Whoever opens it
// (the main menu, the pause overlay) gives the buttons their look, with
// `hacer_boton`, and answers `volver`.
class CapaDeAjustes : public engine::BoxContainer {
public:
    static constexpr const char* TITULO = "AJUSTES";
    static constexpr const char* ASISTENCIAS = "Asistencias: para jugar más tranquilo";
    static constexpr const char* CONTROLES = "CONTROLES";
    static constexpr const char* VOLVER = "VOLVER";
    // What each press of a volume takes off (from 0 it goes back to full).
    static constexpr int PASO_VOLUMEN = 20;
    // What left / right, − / + move a volume by.
    static constexpr int PASO_AJUSTE = 10;
    static constexpr const char* MENOS = "−";
    static constexpr const char* MAS = "+";

    enum class Volumen { MUSICA, EFECTOS };

    using HacerBoton = std::function<engine::Button*(engine::Control& fila, const std::string& texto)>;

    explicit CapaDeAjustes(HacerBoton hacer_boton);

    engine::Event<> volver;

    // The button that takes the focus when the layer opens.
    engine::Button* primero() const { return _botones.empty() ? nullptr : _botones.front().get(); }
    // The button showing this text now, or null (for tests and scripts).
    engine::Button* boton(const std::string& texto) const;
    // Every button's text, in order (the volumes' − and + left out).
    std::vector<std::string> textos() const;
    // The controls page while it is shown, else null.
    CapaDeControles* controles() const { return _controles.get(); }
    // The − or + beside a volume.
    engine::Button* menos(Volumen cual) const { return _menos[size_t(cual)].get(); }
    engine::Button* mas(Volumen cual) const { return _mas[size_t(cual)].get(); }

    // The texts a setting's button shows.
    static std::string texto_musica(int volumen);
    static std::string texto_efectos(int volumen);
    static std::string texto_pantalla(bool completa);
    static std::string texto_vibracion(bool con);
    static std::string texto_velocidad(int velocidad);
    static std::string texto_sin_dano(bool con);
    static std::string texto_rayo(bool con);
    // The volume after `volumen` in the press order.
    static int siguiente_volumen(int volumen);
    // The volume one step up (sentido +1) or down (-1) from `volumen`, on
    // the steps of PASO_AJUSTE, held to 0..100.
    static int volumen_movido(int volumen, int sentido);

protected:
    void ready() override;
    void input(const engine::InputEvent& evento) override;

private:
    engine::Button* _agregar(engine::Control& fila, std::function<void(Ajustes&)> cambio);
    void _agregar_volumen(engine::Control& fila, Volumen cual);
    void _mover_volumen(Volumen cual, int sentido);
    // -1 or +1 for a press of left or right (a stick only as it crosses into
    // one), else 0; `de_los_lados` tells the event is one of theirs.
    int _sentido(const engine::InputEvent& evento, bool& de_los_lados);
    void _cambiar(const std::function<void(Ajustes&)>& cambio);
    void _alternar_pantalla();
    void _abrir_controles();
    void _cerrar_controles();
    void _poner_textos();
    Ajustes _actuales() const;

    HacerBoton _hacer_boton;
    std::vector<engine::Ref<engine::Button>> _botones;
    engine::Ref<engine::Button> _musica, _efectos, _pantalla, _vibracion, _velocidad, _sin_dano, _rayo;
    std::array<engine::Ref<engine::Button>, 2> _menos, _mas;
    engine::Ref<engine::Button> _boton_controles;
    engine::Ref<CapaDeControles> _controles;
    // Whether the stick stands over left, over right.
    bool _eje_izquierda = false, _eje_derecha = false;
};

} // namespace comun
