/*
 * Rebinds the keys and pad buttons of one mode's actions, with a single reference, _espera,
 * telling which slot button is waiting. A press on a slot starts the wait, input() takes the next
 * key or pad button, and _terminar tries it on a copy of the bindings, which goes to the save
 * store only if the change was accepted. Slot texts are redrawn from the store rather than from
 * state held here, so a change must be stored before _poner_textos runs. _cancelar ends a wait
 * without a change and runs before the mode is switched or the factory values are put back.
 */
#include "comun/CapaDeControles.h"

#include "comun/Guardado.h"
#include "comun/Paleta.h"
#include "comun/Servicios.h"
#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Label.h"

namespace comun {

namespace {

constexpr float SEPARA = 5.0f;
constexpr float SEPARA_FILAS = 3.0f;
constexpr float SEPARA_CELDAS = 6.0f;
constexpr float SEPARA_ABAJO = 16.0f;
constexpr float TEXTO_AVISO = 19.0f;
constexpr float TEXTO_CABECERA = 16.0f;
constexpr float TEXTO_NOMBRE = 17.0f;
constexpr float TEXTO_CELDA = 15.0f;
constexpr float ANCHO_NOMBRE = 250.0f;
constexpr glm::vec2 CELDA{112.0f, 26.0f};
constexpr glm::vec2 BOTON_ABAJO{250.0f, 36.0f};
constexpr float TEXTO_ABAJO = 20.0f;
// Ten rows of slots must fit under the layer's title: the owner's buttons, with less room inside.
constexpr glm::vec2 RELLENO_CELDA{4.0f, 1.0f};
constexpr glm::vec2 RELLENO_ABAJO{10.0f, 3.0f};

using engine::Key;
using engine::PadButton;

engine::BoxContainer* fila(engine::Control& dentro, float separacion) {
    auto* f = dentro.add<engine::BoxContainer>(engine::Orientation::Horizontal);
    f->set_alignment(engine::Align::Center);
    f->set_separation(separacion);
    return f;
}

// A label of a fixed width, its text placed in it.
engine::Label* etiqueta(engine::Control& dentro, const std::string& texto, float tamano, float ancho,
                        glm::vec3 color, engine::Align donde) {
    auto* l = dentro.add<engine::Label>(texto, tamano, glm::vec4(color, 1.0f));
    l->set_min_size({ancho, 0.0f});
    l->set_align(donde);
    return l;
}

// Only ever shrinks the padding, each axis on its own: {10, 0.5} held to {4, 1} gives {4, 0.5}.
// Every state is treated alike, so the room inside doesn't differ between normal, hover, focus and
// pressed.
void apretar_relleno(engine::Button& b, glm::vec2 relleno) {
    for (engine::ButtonState estado : {engine::ButtonState::Normal, engine::ButtonState::Hover, engine::ButtonState::Focus,
                                       engine::ButtonState::Pressed, engine::ButtonState::Disabled}) {
        engine::PanelStyle estilo = b.style(estado);
        estilo.padding = glm::min(estilo.padding, relleno);
        b.set_style(estado, estilo);
    }
}

// Only the argument for the chosen device is read; callers pass Unknown or Invalid for the other.
std::string nombre_de(bool mando, Key tecla, PadButton boton) {
    return mando ? Controles::texto_boton(boton) : Controles::texto_tecla(tecla);
}

} // namespace

CapaDeControles::CapaDeControles(HacerBoton hacer_boton)
    : engine::BoxContainer(engine::Orientation::Vertical), _hacer_boton(std::move(hacer_boton)) {
    set_name("Controles");
    set_alignment(engine::Align::Begin);
    set_separation(SEPARA);
}

std::string CapaDeControles::texto_modo(Modo modo) {
    return std::string("MODO: ") + (modo == Modo::RIVERA ? "RIVERA" : "SENDERO");
}

std::string CapaDeControles::texto_esperando(const Controles::Accion& accion, bool mando) {
    return std::string(accion.texto) +
           (mando ? ": pulsá el botón nuevo del mando (START cancela)" : ": pulsá la tecla nueva (Esc cancela)");
}

std::string CapaDeControles::texto_cambio(const Controles::Accion& accion, bool mando, Key tecla, PadButton boton,
                                          const Controles::Cambio& cambio) {
    using R = Controles::Resultado;
    const std::string nuevo = nombre_de(mando, tecla, boton);
    // Empty when the change involves no other action; the texts for a swap or a taken key are the
    // ones that use it.
    const std::string otra = cambio.otra ? cambio.otra->texto : "";
    switch (cambio.resultado) {
    case R::Puesta: return std::string(accion.texto) + " va ahora con " + nuevo;
    case R::Intercambiada: {
        // Only the field of the slot's own device tells whether the other action got something in
        // exchange. Unknown or Invalid there means it simply lost its key or button, and the text
        // says so.
        const bool dada = mando ? cambio.boton_dado != PadButton::Invalid : cambio.tecla_dada != Key::Unknown;
        if (!dada) return nuevo + " era de " + otra + ": ahora es de " + accion.texto;
        return nuevo + " era de " + otra + ": las cambiamos, " + otra + " va ahora con " +
               nombre_de(mando, cambio.tecla_dada, cambio.boton_dado);
    }
    case R::Ocupada: return nuevo + " ya es de " + otra + ": no se cambió";
    case R::Reservada: return nuevo + " la usa el juego: elegí otra";
    case R::SinNombre: break;
    }
    // Reached by SinNombre through its break, the one result with no text of its own in the
    // switch.
    return mando ? "Ese botón no se puede usar" : "Esa tecla no se puede usar";
}

void CapaDeControles::ready() {
    // In a world, its own mode's actions first.
    if (tree() && tree()->current_screen_path().rfind("rivera", 0) == 0) _modo = Modo::RIVERA;

    auto* aviso = add<engine::Label>("", TEXTO_AVISO, glm::vec4(Paleta::BONE, 1.0f));
    aviso->set_align(engine::Align::Center);
    _aviso.reset(aviso);

    engine::BoxContainer* cabecera = fila(*this, SEPARA_CELDAS);
    // The empty label is as wide as the action names in the rows, so both headings stand over
    // their own columns.
    etiqueta(*cabecera, "", TEXTO_CABECERA, ANCHO_NOMBRE, Paleta::ORO, engine::Align::End);
    // As wide as the slots it covers plus the gaps between them: two slots would give 112 × 2 + 6
    // = 230.
    etiqueta(*cabecera, TECLADO, TEXTO_CABECERA, CELDA.x * Controles::TECLAS + SEPARA_CELDAS * (Controles::TECLAS - 1),
             Paleta::ORO, engine::Align::Center);
    etiqueta(*cabecera, MANDO, TEXTO_CABECERA, CELDA.x * Controles::BOTONES + SEPARA_CELDAS * (Controles::BOTONES - 1),
             Paleta::ORO, engine::Align::Center);

    // The rows have a container of their own so that a change of mode can replace them and leave
    // the notice, the headings and the bottom buttons alone.
    auto* filas = add<engine::BoxContainer>(engine::Orientation::Vertical);
    filas->set_separation(SEPARA_FILAS);
    _filas.reset(filas);

    engine::BoxContainer* abajo = fila(*this, SEPARA_ABAJO);
    const auto boton_abajo = [&](const std::string& texto) {
        engine::Button* b = _hacer_boton(*abajo, texto);
        b->set_min_size(BOTON_ABAJO);
        b->set_text_size(TEXTO_ABAJO);
        apretar_relleno(*b, RELLENO_ABAJO);
        return b;
    };
    _boton_modo.reset(boton_abajo(texto_modo(_modo)));
    _boton_modo->pressed.connect(this, [this] { mostrar(_modo == Modo::SENDERO ? Modo::RIVERA : Modo::SENDERO); });
    _fabrica.reset(boton_abajo(FABRICA));
    _fabrica->pressed.connect(this, [this] { _volver_a_fabrica(); });
    _volver.reset(boton_abajo(VOLVER));
    _volver->pressed.connect(this, [this] { volver.emit(); });

    // Needs _filas set, and fills _casillas, whose first button takes the focus below.
    _construir_filas();
    _avisar(tree() && tree()->platform().has_touchscreen() ? std::string(AYUDA) + ". " + AYUDA_TACTIL : AYUDA, false);
    if (!_casillas.empty())
        if (engine::Button* b = _casillas.front().boton.get()) b->grab_focus();
}

void CapaDeControles::mostrar(Modo modo) {
    // The check on _casillas lets a call for the current mode through while no rows have been
    // built yet.
    if (modo == _modo && !_casillas.empty()) return;
    // Ends the wait while the old rows still exist, so _espera never points at a button that is
    // about to be freed.
    _cancelar(AYUDA);
    _modo = modo;
    if (engine::Button* b = _boton_modo.get()) b->set_text(texto_modo(_modo));
    _construir_filas();
}

// Replaces all the rows with those of _modo and refills _casillas in the same order, action by
// action, keys before pad buttons. Does nothing before ready() has made the container.
void CapaDeControles::_construir_filas() {
    engine::Control* filas = _filas.get();
    if (!filas) return;
    for (const auto& hijo : filas->children()) {
        // Gone from sight, the layout and the focus now, freed at the end of the frame.
        if (auto* c = dynamic_cast<engine::Control*>(hijo.get())) c->hide();
        hijo->queue_free();
    }
    _casillas.clear();

    for (const Controles::Accion& accion : Controles::acciones()) {
        if (accion.modo != _modo) continue;
        engine::BoxContainer* f = fila(*filas, SEPARA_CELDAS);
        etiqueta(*f, accion.texto, TEXTO_NOMBRE, ANCHO_NOMBRE, Paleta::BONE, engine::Align::End);
        for (size_t i = 0; i < Controles::TECLAS + Controles::BOTONES; ++i) {
            engine::Button* b = _hacer_boton(*f, "");
            b->set_min_size(CELDA);
            b->set_text_size(TEXTO_CELDA);
            apretar_relleno(*b, RELLENO_CELDA);
            // The handlers keep the position, not a pointer to the record, because _casillas may
            // move its records as it grows.
            const size_t indice = _casillas.size();
            b->pressed.connect(this, [this, indice] { _apretar(indice); });
            b->focus_exited.connect(this, [this, indice] {
                // Losing the focus cancels only if this very button is the one waiting. The bounds
                // check covers a signal that comes while the list is empty or shorter.
                if (indice < _casillas.size() && _espera.get() && _espera.get() == _casillas[indice].boton.get())
                    _cancelar(SIN_CAMBIOS);
            });
            const bool mando = i >= Controles::TECLAS;
            // The pad slots restart from 0 on their own side: with two key slots, i = 3 is pad
            // slot 1. The record points into the list that acciones() gives, so that list must
            // outlive the slots.
            _casillas.push_back({&accion, mando, mando ? i - Controles::TECLAS : i, engine::Ref<engine::Button>(b)});
        }
    }
    _poner_textos();
}

// Without a save store the page falls back to the factory bindings, so there is always something
// to show.
Controles CapaDeControles::_actuales() const {
    const Guardado* guardado = Servicios::guardado(*this);
    return guardado ? guardado->controles() : Controles::de_fabrica();
}

void CapaDeControles::_poner_textos() {
    const Controles c = _actuales();
    for (const Casilla& casilla : _casillas) {
        engine::Button* b = casilla.boton.get();
        if (!b) continue;
        // The waiting slot shows the ellipsis in place of its binding, so _espera must be cleared
        // before a redraw that should bring the name back.
        if (b == _espera.get()) {
            b->set_text(ESPERANDO);
            continue;
        }
        const Controles::Asignacion& a = c.de(casilla.accion->nombre);
        b->set_text(casilla.mando ? Controles::texto_boton(a.botones[casilla.ranura])
                                  : Controles::texto_tecla(a.teclas[casilla.ranura]));
    }
}

void CapaDeControles::_avisar(const std::string& texto, bool destacado) {
    if (engine::Label* l = _aviso.get()) {
        l->set_text(texto);
        l->set_color(glm::vec4(destacado ? Paleta::ORO : Paleta::BONE, 1.0f));
    }
}

std::string CapaDeControles::aviso() const {
    const engine::Label* l = _aviso.get();
    return l ? l->text() : std::string();
}

// Takes one run of numbers over both devices and splits it as _construir_filas does: from TECLAS
// on, the slot is a pad one, counted again from 0.
engine::Button* CapaDeControles::casilla(std::string_view accion, size_t ranura) const {
    const bool mando = ranura >= Controles::TECLAS;
    const size_t en_su_lado = mando ? ranura - Controles::TECLAS : ranura;
    for (const Casilla& c : _casillas)
        if (accion == c.accion->nombre && c.mando == mando && c.ranura == en_su_lado) return c.boton.get();
    return nullptr;
}

// The null check on _espera keeps a slot whose own button reference is null from matching when
// nothing waits.
const CapaDeControles::Casilla* CapaDeControles::_casilla_en_espera() const {
    for (const Casilla& c : _casillas)
        if (_espera.get() && c.boton.get() == _espera.get()) return &c;
    return nullptr;
}

void CapaDeControles::_apretar(size_t indice) {
    if (indice >= _casillas.size()) return;
    const Casilla& c = _casillas[indice];
    engine::Button* b = c.boton.get();
    if (!b) return;
    // Pressed again while it waits: the player changed their mind.
    if (_espera.get() == b) {
        _cancelar(SIN_CAMBIOS);
        return;
    }
    // Ends the wait of another slot, if there is one, so at most one waits at a time.
    _cancelar(AYUDA);
    // Set before the focus moves: if another slot loses it, that slot's handler compares against
    // this button and leaves the new wait alone.
    _espera.reset(b);
    b->grab_focus();
    _avisar(texto_esperando(*c.accion, c.mando), false);
    _poner_textos();
}

void CapaDeControles::_cancelar(const std::string& aviso) {
    // With nothing waiting this does nothing and the notice stays, so callers needn't check first.
    if (!_espera.get()) return;
    _espera.reset();
    _avisar(aviso, false);
    _poner_textos();
}

// Ends the wait with the key or button pressed; the argument for the other device is ignored.
void CapaDeControles::_terminar(Key tecla, PadButton boton) {
    const Casilla* c = _casilla_en_espera();
    if (!c) return;
    const Controles::Accion& accion = *c->accion;
    const bool mando = c->mando;
    const size_t ranura = c->ranura;
    // Cleared before the redraw below, or the slot would go on showing the ellipsis.
    _espera.reset();
    // The change is tried on a copy. When it is refused the copy is dropped, and the redraw shows
    // the stored bindings as they were.
    Controles controles = _actuales();
    const Controles::Cambio cambio =
        mando ? controles.poner_boton(accion.nombre, ranura, boton) : controles.poner_tecla(accion.nombre, ranura, tecla);
    using R = Controles::Resultado;
    if (cambio.resultado == R::Puesta || cambio.resultado == R::Intercambiada)
        if (Guardado* guardado = Servicios::guardado(*this)) guardado->poner_controles(controles);
    // Everything but a plain assignment is highlighted, since a swap touches another action and a
    // refusal changes nothing.
    _avisar(texto_cambio(accion, mando, tecla, boton, cambio), cambio.resultado != R::Puesta);
    _poner_textos();
}

void CapaDeControles::_volver_a_fabrica() {
    _cancelar(AYUDA);
    if (Guardado* guardado = Servicios::guardado(*this)) guardado->poner_controles(Controles::de_fabrica());
    // Comes after _cancelar, whose help text it replaces.
    _avisar(DE_FABRICA, false);
    _poner_textos();
}

void CapaDeControles::input(const engine::InputEvent& e) {
    engine::SceneTree* arbol = tree();
    // A hidden page must leave events alone, or it would take keys meant for whatever is on
    // screen.
    if (!arbol || !is_visible_in_tree()) return;
    using T = engine::InputEvent::Type;
    const Casilla* c = _casilla_en_espera();
    if (!c) {
        // Escape or the pad's B: back to the settings (the owner's step back would close them all).
        bool abajo = false;
        if (arbol->input().is_action_event(e, engine::UI_CANCEL, &abajo)) {
            // The release is taken along with the press, but only a first press goes back.
            arbol->set_input_handled();
            if (abajo && !e.repeat) volver.emit();
            return;
        }
        // With nothing focused (a click beside the buttons), a navigation press
        // gives the focus back here: the owner's would go to the hidden settings.
        const engine::Gui* gui = engine::Gui::of(*arbol);
        // Stick movement is left out here and never brings the focus back by itself.
        if (!gui || gui->focused() || e.type == T::PadAxis || _casillas.empty()) return;
        for (const char* accion : {engine::UI_UP, engine::UI_DOWN, engine::UI_LEFT, engine::UI_RIGHT,
                                   engine::UI_ACCEPT, engine::UI_FOCUS_NEXT}) {
            if (!arbol->input().is_action_event(e, accion, &abajo) || !abajo || e.repeat) continue;
            if (engine::Button* b = _casillas.front().boton.get()) b->grab_focus();
            // Marked as handled so that the press only places the focus and doesn't also act on
            // the slot that has just received it.
            arbol->set_input_handled();
            return;
        }
        return;
    }
    // While a slot waits, every key and pad button is its own (nothing else
    // moves the focus, pauses or steps back); a stick's stream too.
    if (e.type != T::Key && e.type != T::PadButton && e.type != T::PadAxis && e.type != T::Text) return;
    // Comes before the test for a press, so releases and repeats are swallowed too. Mouse and
    // touch events have already passed through, which is how a click can still press the slot
    // again or another button.
    arbol->set_input_handled();
    // A key still held from pressing the slot sends repeats, and these must not be taken as the
    // new key.
    if (!e.pressed || e.repeat) return;
    if (e.type == T::Key) {
        // Input from the wrong device cancels as well: a key while a pad slot waits, or a pad
        // button while a key slot does.
        if (e.key == Key::Escape || c->mando) _cancelar(SIN_CAMBIOS);
        else _terminar(e.key, PadButton::Invalid);
    } else if (e.type == T::PadButton) {
        // Start and Back cancel even on a pad slot, so neither can be assigned from this page.
        if (!c->mando || e.pad_button == PadButton::Start || e.pad_button == PadButton::Back) _cancelar(SIN_CAMBIOS);
        else _terminar(Key::Unknown, e.pad_button);
    }
}

} // namespace comun
