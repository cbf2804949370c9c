#pragma once
#include "comun/Controles.h"
#include "comun/Modo.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/BoxContainer.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class Control;
class Label;
}

namespace comun {

// The controls page of the «AJUSTES» layer: every action of one mode with its
// keys and pad buttons, one slot a button. Pressing a slot waits for the new
// key (a key slot) or pad button (a pad slot); Escape, or START on the pad,
// cancels, and so does pressing the slot again or moving off it. A key that
// another action of the mode has is swapped for what the slot held, or
// refused where the slot was empty; the notice line above the list says which.
// Below: the mode shown, "VALORES DE FÁBRICA" and VOLVER (Escape or the pad's B
// too, when not waiting). Each change goes to the save store at once, which
// puts it on the input map. Touch controls are not listed: they keep their
// layout. The buttons are made by the owner's `hacer_boton`, as in CapaDeAjustes.
class CapaDeControles : public engine::BoxContainer {
public:
    static constexpr const char* FABRICA = "VALORES DE FÁBRICA";
    static constexpr const char* VOLVER = "VOLVER";
    static constexpr const char* TECLADO = "TECLADO";
    static constexpr const char* MANDO = "MANDO";
    static constexpr const char* AYUDA = "Elegí una casilla y pulsá la tecla o el botón nuevo";
    static constexpr const char* AYUDA_TACTIL = "Los controles táctiles quedan como están";
    static constexpr const char* ESPERANDO = "…";
    static constexpr const char* SIN_CAMBIOS = "Sin cambios";
    static constexpr const char* DE_FABRICA = "Volvieron los valores de fábrica";

    using HacerBoton = std::function<engine::Button*(engine::Control& fila, const std::string& texto)>;

    explicit CapaDeControles(HacerBoton hacer_boton);

    engine::Event<> volver;

    // The mode whose actions are listed (the world's own in a world, else
    // the trail's), and showing the other's.
    Modo modo() const { return _modo; }
    void mostrar(Modo modo);

    // The button of an action's slot: 0 to TECLAS - 1 its keys, then its pad buttons; null when not shown.
    engine::Button* casilla(std::string_view accion, size_t ranura) const;
    // Whether a slot waits for its new key or button.
    bool esperando() const { return _espera.get() != nullptr; }
    // What the notice line says now.
    std::string aviso() const;
    // The bottom row's buttons.
    engine::Button* boton_modo() const { return _boton_modo.get(); }
    engine::Button* boton_fabrica() const { return _fabrica.get(); }
    engine::Button* boton_volver() const { return _volver.get(); }

    // The notice lines a change gives (what the screen says about it).
    static std::string texto_cambio(const Controles::Accion& accion, bool mando, engine::Key tecla,
                                    engine::PadButton boton, const Controles::Cambio& cambio);
    static std::string texto_esperando(const Controles::Accion& accion, bool mando);
    static std::string texto_modo(Modo modo);

protected:
    void ready() override;
    void input(const engine::InputEvent& evento) override;

private:
    struct Casilla {
        const Controles::Accion* accion;
        bool mando;
        size_t ranura;
        engine::Ref<engine::Button> boton;
    };
    void _construir_filas();
    void _poner_textos();
    void _apretar(size_t indice);
    void _cancelar(const std::string& aviso);
    void _terminar(engine::Key tecla, engine::PadButton boton);
    void _volver_a_fabrica();
    void _avisar(const std::string& texto, bool destacado);
    Controles _actuales() const;
    const Casilla* _casilla_en_espera() const;

    HacerBoton _hacer_boton;
    Modo _modo = Modo::SENDERO;
    std::vector<Casilla> _casillas;
    engine::Ref<engine::Label> _aviso;
    engine::Ref<engine::Control> _filas;
    engine::Ref<engine::Button> _boton_modo, _fabrica, _volver;
    // The slot waiting for its key or button.
    engine::Ref<engine::Button> _espera;
};

} // namespace comun
