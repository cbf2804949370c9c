/*
 * Builds the settings page row by row in ready() and keeps its captions in step with the stored
 * settings. A press hands an edit to _cambiar(), which changes a copy of the settings, stores it
 * and rewrites the captions, so the page keeps no values of its own. Left and right on a focused
 * volume button join the same path through input(). Full screen goes to the platform instead, and
 * the controls page opens as a child in place of the rows until it closes.
 */
#include "comun/CapaDeAjustes.h"

#include "comun/CapaDeControles.h"
#include "comun/Guardado.h"
#include "comun/Paleta.h"
#include "comun/Servicios.h"
#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

#include <algorithm>
#include <tuple>

namespace comun {

namespace {

constexpr float SEPARA_FILAS = 12.0f;
constexpr float SEPARA_BOTONES = 16.0f;
constexpr float TEXTO_ASISTENCIAS = 20.0f;
// A volume's row: − and + narrow beside a narrower volume button.
constexpr float ANCHO_VOLUMEN = 250.0f;
constexpr float ANCHO_MAS_MENOS = 56.0f;
constexpr float SEPARA_MAS_MENOS = 6.0f;

std::string si_no(bool si) { return si ? "SÍ" : "NO"; }

} // namespace

// The factory is only kept here: the rows are made in ready(), and the controls page is later
// given the same one.
CapaDeAjustes::CapaDeAjustes(HacerBoton hacer_boton)
    : engine::BoxContainer(engine::Orientation::Vertical), _hacer_boton(std::move(hacer_boton)) {
    set_name("Ajustes");
    set_alignment(engine::Align::Begin);
    set_separation(SEPARA_FILAS);
}

std::string CapaDeAjustes::texto_musica(int volumen) { return "MÚSICA: " + std::to_string(volumen) + "%"; }
std::string CapaDeAjustes::texto_efectos(int volumen) { return "EFECTOS: " + std::to_string(volumen) + "%"; }
std::string CapaDeAjustes::texto_pantalla(bool completa) { return "PANTALLA COMPLETA: " + si_no(completa); }
std::string CapaDeAjustes::texto_vibracion(bool con) { return "VIBRACIÓN: " + si_no(con); }
std::string CapaDeAjustes::texto_velocidad(int velocidad) { return "VELOCIDAD: " + std::to_string(velocidad) + "%"; }
std::string CapaDeAjustes::texto_sin_dano(bool con) { return "SIN DAÑO: " + si_no(con); }
std::string CapaDeAjustes::texto_rayo(bool con) { return "RAYO SIN ESPERA: " + si_no(con); }

// Cycles downwards, from zero back to the maximum. Taking one off before dividing makes a volume
// already on a step go down a whole one: with a step of 20, say, 100 gives 80 and 70 gives 60.
int CapaDeAjustes::siguiente_volumen(int volumen) {
    if (volumen <= 0) return Ajustes::VOLUMEN_MAX;
    // A volume between the steps goes down to the step below it.
    const int abajo = ((volumen - 1) / PASO_VOLUMEN) * PASO_VOLUMEN;
    return abajo;
}

// Going down takes one off before dividing and going up adds a step after it, so a volume on a
// step moves a whole step either way. With a step of 10, say, 73 goes to 80 or 70, and 70 to 80 or
// 60.
int CapaDeAjustes::volumen_movido(int volumen, int sentido) {
    const int v = std::clamp(volumen, 0, Ajustes::VOLUMEN_MAX);
    // A volume between the steps goes to the step on the side asked for.
    const int movido = sentido > 0 ? (v / PASO_AJUSTE + 1) * PASO_AJUSTE : ((v - 1) / PASO_AJUSTE) * PASO_AJUSTE;
    // Going up from the maximum lands past it, and this brings it back. A direction of 0 returns
    // the volume merely held to its range.
    return std::clamp(sentido == 0 ? v : movido, 0, Ajustes::VOLUMEN_MAX);
}

void CapaDeAjustes::ready() {
    const auto nueva_fila = [this] {
        auto* f = add<engine::BoxContainer>(engine::Orientation::Horizontal);
        f->set_alignment(engine::Align::Center);
        f->set_separation(SEPARA_BOTONES);
        return f;
    };
    engine::BoxContainer* sonido = nueva_fila();
    _agregar_volumen(*sonido, Volumen::MUSICA);
    _agregar_volumen(*sonido, Volumen::EFECTOS);

    engine::BoxContainer* equipo = nueva_fila();
    // No edit is passed, because full screen is not one of the stored settings; the press is
    // connected separately.
    _pantalla.reset(_agregar(*equipo, {}));
    _pantalla->pressed.connect(this, [this] { _alternar_pantalla(); });
    _vibracion.reset(_agregar(*equipo, [](Ajustes& a) { a.vibracion = !a.vibracion; }));

    auto* titulo = add<engine::Label>(ASISTENCIAS, TEXTO_ASISTENCIAS, glm::vec4(Paleta::BONE, 1.0f));
    titulo->set_align(engine::Align::Center);
    engine::BoxContainer* asistencias = nueva_fila();
    _velocidad.reset(_agregar(*asistencias, [](Ajustes& a) {
        a.asistencia_velocidad = Ajustes::siguiente_velocidad(a.asistencia_velocidad);
    }));
    _sin_dano.reset(_agregar(*asistencias, [](Ajustes& a) { a.asistencia_sin_dano = !a.asistencia_sin_dano; }));
    _rayo.reset(_agregar(*asistencias, [](Ajustes& a) { a.asistencia_rayo = !a.asistencia_rayo; }));

    engine::BoxContainer* abajo = nueva_fila();
    _boton_controles.reset(_agregar(*abajo, {}));
    _boton_controles->pressed.connect(this, [this] { _abrir_controles(); });
    _boton_controles->set_text(CONTROLES);
    _agregar(*abajo, {})->pressed.connect(this, [this] { volver.emit(); });
    // back() is the button that the line above has just appended, so no other may be added in
    // between.
    _botones.back()->set_text(VOLVER);

    // The setting buttons were made with empty captions, which are filled here from the current
    // values.
    _poner_textos();
    if (engine::Button* b = primero()) b->grab_focus();
}

// Makes a button with the factory, connects the edit if there is one, and records the button for
// boton() and textos(). The − and + buttons are made without it and so appear in neither.
engine::Button* CapaDeAjustes::_agregar(engine::Control& fila, std::function<void(Ajustes&)> cambio) {
    engine::Button* b = _hacer_boton(fila, "");
    if (cambio) b->pressed.connect(this, [this, cambio = std::move(cambio)] { _cambiar(cambio); });
    _botones.emplace_back(b);
    return b;
}

void CapaDeAjustes::_agregar_volumen(engine::Control& fila, Volumen cual) {
    auto* grupo = fila.add<engine::BoxContainer>(engine::Orientation::Horizontal);
    grupo->set_alignment(engine::Align::Center);
    grupo->set_separation(SEPARA_MAS_MENOS);
    const auto al_costado = [&](const char* texto, int sentido) {
        engine::Button* b = _hacer_boton(*grupo, texto);
        // Only the width is replaced; the height stays as the factory set it.
        b->set_min_size({ANCHO_MAS_MENOS, b->min_size().y});
        // For the pointer and touch: the keys move the volume from its own button.
        b->set_focus_mode(engine::FocusMode::None);
        b->pressed.connect(this, [this, cual, sentido] { _mover_volumen(cual, sentido); });
        return b;
    };
    // The enum's value is the index, here and in _mas, so a new Volumen needs room in both arrays.
    _menos[size_t(cual)].reset(al_costado(MENOS, -1));
    const bool musica = cual == Volumen::MUSICA;
    engine::Button* b = _agregar(*grupo, [musica](Ajustes& a) {
        int& v = musica ? a.volumen_musica : a.volumen_efectos;
        v = siguiente_volumen(v);
    });
    b->set_min_size({ANCHO_VOLUMEN, b->min_size().y});
    (musica ? _musica : _efectos).reset(b);
    _mas[size_t(cual)].reset(al_costado(MAS, +1));
}

// Goes through _cambiar() like a press, so each move is stored and shown at once.
void CapaDeAjustes::_mover_volumen(Volumen cual, int sentido) {
    const bool musica = cual == Volumen::MUSICA;
    _cambiar([musica, sentido](Ajustes& a) {
        int& v = musica ? a.volumen_musica : a.volumen_efectos;
        v = volumen_movido(v, sentido);
    });
}

// Returns -1, +1 or 0 for the move asked for. de_los_lados tells separately whether the event
// belongs to the volume, which can be so even when nothing moves.
int CapaDeAjustes::_sentido(const engine::InputEvent& e, bool& de_los_lados) {
    const engine::Input& entrada = tree()->input();
    int sentido = 0;
    de_los_lados = false;
    // The third item points to the member that remembers whether the stick is already held to that
    // side.
    for (auto [accion, signo, sostenido] : {std::tuple{engine::UI_LEFT, -1, &_eje_izquierda},
                                            std::tuple{engine::UI_RIGHT, +1, &_eje_derecha}}) {
        bool abajo = false;
        if (!entrada.is_action_event(e, accion, &abajo)) continue;
        if (e.type == engine::InputEvent::Type::PadAxis) {
            // A stick sends a stream of values: only crossing into the side counts,
            // and the whole stream is the volume's (the focus must not move on it).
            de_los_lados = true;
            // Read before it is overwritten: a stick pushed over and reported three times moves
            // the volume once, and must come back before it can do so again.
            const bool antes = *sostenido;
            *sostenido = abajo;
            if (abajo && !antes) sentido = signo;
        } else if (abajo) {
            // A key's release does not get here, so it is left for others to handle.
            de_los_lados = true;
            sentido = signo;  // a held key's repeats go on moving it
        }
    }
    return sentido;
}

void CapaDeAjustes::input(const engine::InputEvent& evento) {
    // With the controls page open, left and right are not for the volumes beneath it.
    if (!tree() || !is_visible_in_tree() || _controles.get()) return;
    for (Volumen cual : {Volumen::MUSICA, Volumen::EFECTOS}) {
        const engine::Button* b = (cual == Volumen::MUSICA ? _musica : _efectos).get();
        if (!b || !b->has_focus()) continue;
        bool de_los_lados = false;
        const int sentido = _sentido(evento, de_los_lados);
        if (sentido != 0) _mover_volumen(cual, sentido);
        // Goes by de_los_lados and not by sentido, so a stick still held over is consumed although
        // it moves nothing.
        if (de_los_lados) tree()->set_input_handled();
        return;
    }
}

Ajustes CapaDeAjustes::_actuales() const { return Servicios::ajustes(*this); }

// The edit works on a copy, which takes effect only through poner_ajustes(). Without a save store
// nothing happens, and the captions stay as they were.
void CapaDeAjustes::_cambiar(const std::function<void(Ajustes&)>& cambio) {
    Guardado* guardado = Servicios::guardado(*this);
    if (!guardado) return;
    Ajustes a = guardado->ajustes();
    cambio(a);
    guardado->poner_ajustes(a);
    // Comes after the storing, because the captions are read back through _actuales().
    _poner_textos();
}

void CapaDeAjustes::_abrir_controles() {
    if (_controles.get()) return;
    // Hides the rows before the page is added; done afterwards, the loop would hide the new page
    // too.
    for (const auto& hijo : children())
        if (auto* c = dynamic_cast<engine::Control*>(hijo.get())) c->hide();
    auto* pagina = add<CapaDeControles>(_hacer_boton);
    pagina->volver.connect(this, [this] { _cerrar_controles(); });
    _controles.reset(pagina);
}

void CapaDeAjustes::_cerrar_controles() {
    CapaDeControles* pagina = _controles.get();
    if (!pagina) return;
    pagina->release_focus();
    pagina->hide();
    // The page may still be among the children after this, which is why it is hidden above and
    // left out of the loop below.
    pagina->queue_free();
    // Until this is cleared, input() ignores the volumes and _abrir_controles() refuses to open
    // another page.
    _controles.reset();
    for (const auto& hijo : children())
        if (auto* c = dynamic_cast<engine::Control*>(hijo.get()); c && c != pagina) c->show();
    // Waits until the loop has shown the button again, then returns the focus to where the page
    // was opened from.
    if (engine::Button* b = _boton_controles.get()) b->grab_focus();
}

void CapaDeAjustes::_alternar_pantalla() {
    if (!tree()) return;
    engine::Platform& plataforma = tree()->platform();
    plataforma.set_fullscreen(!plataforma.is_fullscreen());
    // Asks the platform again, so the caption shows the mode it reports and not the one requested.
    _poner_textos();
}

void CapaDeAjustes::_poner_textos() {
    const Ajustes a = _actuales();
    if (auto* b = _musica.get()) b->set_text(texto_musica(a.volumen_musica));
    if (auto* b = _efectos.get()) b->set_text(texto_efectos(a.volumen_efectos));
    // Outside the tree there is no platform to ask, and the caption says NO.
    if (auto* b = _pantalla.get()) b->set_text(texto_pantalla(tree() && tree()->platform().is_fullscreen()));
    if (auto* b = _vibracion.get()) b->set_text(texto_vibracion(a.vibracion));
    if (auto* b = _velocidad.get()) b->set_text(texto_velocidad(a.asistencia_velocidad));
    if (auto* b = _sin_dano.get()) b->set_text(texto_sin_dano(a.asistencia_sin_dano));
    if (auto* b = _rayo.get()) b->set_text(texto_rayo(a.asistencia_rayo));
}

// Compares the whole caption as it stands now, value included, so a text such as "MÚSICA: 100%"
// finds nothing once the volume has changed.
engine::Button* CapaDeAjustes::boton(const std::string& texto) const {
    for (const auto& ref : _botones)
        if (engine::Button* b = ref.get(); b && b->text() == texto) return b;
    return nullptr;
}

// Lists the captions in the order the buttons were made, from the music to the way back, passing
// over references that are empty.
std::vector<std::string> CapaDeAjustes::textos() const {
    std::vector<std::string> t;
    for (const auto& ref : _botones)
        if (const engine::Button* b = ref.get()) t.push_back(b->text());
    return t;
}

} // namespace comun
