/*
 * Runs the main screen in stages: a clip if there is one to show, then the buttons, then at most
 * one layer over them. ready builds the background and the mode column; the clip's end, its timer
 * and any press all meet in _terminar_clip, which leads to _sacar_botones, and flags let each of
 * these act once. Every layer starts in _abrir_capa and ends in _cerrar_capa, which also clears
 * the references to the controls inside it. Player and progress are read from comun::Guardado at
 * each use and it may be absent. _saliendo blocks a second exit once a screen change or a quit is
 * under way.
 */
#include "menu/Menu.h"

#include "comun/CapaDeAjustes.h"
#include "comun/Guardado.h"
#include "comun/Musica.h"
#include "comun/Servicios.h"
#include "comun/Sonido.h"
#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/core/Utf8.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Image.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TextEntry.h"
#include "engine/ui/TextureRect.h"
#include "engine/video/TheoraVideo.h"
#include "menu/BotonBloque.h"
#include "menu/BotonDeMenu.h"
#include "menu/Pulsacion.h"

#include <cstdio>
#include <string_view>

namespace menu {

namespace {

// Seconds for the three fades that start together when the clip ends, so the switch to the menu
// takes as long as the longest, 0.35.
constexpr double FADE_COLUMNA = 0.35;
constexpr double FADE_FONDO = 0.3;
constexpr double FADE_PISTA = 0.25;
constexpr double PISTA_DB_FINAL = -40.0;

constexpr float MARGEN_COLUMNA = 22.0f, SEPARA_COLUMNA = 12.0f;
constexpr glm::vec2 LUGAR_PLACA{18.0f, 16.0f};
constexpr float ALTO_PLACA = 52.0f, TEXTO_PLACA = 22.0f;
constexpr float MARGEN_CAPA = 300.0f, SEPARA_CAPA = 16.0f, TITULO_CAPA = 38.0f;
constexpr float MARGEN_AJUSTES = 244.0f;
constexpr glm::vec2 MINIMO_AJUSTE{330.0f, 56.0f};

glm::vec4 opaco(glm::vec3 c) { return glm::vec4(c, 1.0f); }
// White leaves the colours as they are, so modulating with this changes only the opacity.
glm::vec4 con_alfa(float a) { return {1.0f, 1.0f, 1.0f, a}; }

// Without a sound service the menu works the same, just silently.
void clic(const engine::Node& n) {
    if (comun::Sonido* s = comun::Servicios::sonido(n)) s->sfx(523, 0.06, "square", 0.45);
}
void confirmacion(const engine::Node& n, double demora = 0.0) {
    if (comun::Sonido* s = comun::Servicios::sonido(n)) s->sfx(784, 0.1, "square", 0.4, 0.0, demora);
}

// A centred row of the layers, `separacion` apart.
engine::BoxContainer& fila(engine::Control& dentro, float separacion) {
    auto* f = dentro.add<engine::BoxContainer>(engine::Orientation::Horizontal);
    f->set_alignment(engine::Align::Center);
    f->set_separation(separacion);
    return *f;
}

// The button belongs to `dentro`; the reference is for connecting and adjusting it right after
// creation. Both size flags are Center, so a row or column does not stretch it beyond its minimum
// or its text.
BotonDeMenu& boton(engine::Control& dentro, const std::string& texto, glm::vec2 minimo, bool abierto = true) {
    auto* b = dentro.add<BotonDeMenu>(texto, abierto);
    b->set_min_size(minimo);
    b->set_size_flags(engine::SizeFlag::Center, engine::SizeFlag::Center);
    return *b;
}

// Fades a control from what it shows now to `alfa`.
void fundir(engine::SceneTree& arbol, engine::Control& c, float alfa, double segundos,
            std::function<void()> luego = {}) {
    // The tween looks the control up through the Ref at each step, so a fade skips a control that
    // is gone instead of using a dead pointer.
    const engine::Ref<engine::Control> ref(&c);
    auto poner = [ref](float a) {
        if (engine::Control* x = ref.get()) x->set_modulate(con_alfa(a));
    };
    // Starting from the present alpha avoids a jump: a control at 0 fades in from 0, and one
    // already at 1 stays there.
    engine::Tween& t = arbol.create_tween(&c).method(poner, c.modulate().w, alfa, segundos);
    // Added after the fade in the same sequence, so `luego` runs once the control has reached
    // `alfa`.
    if (luego) t.callback(std::move(luego));
}

} // namespace

// The mixer is borrowed and may be null, in which case the clip plays without its sound track.
Menu::Menu(std::filesystem::path datos, engine::Mixer* mezclador)
    : engine::Control("Menu"), _datos(std::move(datos)), _mezclador(mezclador) {
    set_full_rect();
    set_mouse_filter(engine::MouseFilter::Stop);
    // It must answer even when it arrives over a paused game.
    set_process_mode(engine::ProcessMode::Always);
}

Menu::~Menu() {
    // The track plays in the mixer, not in this node, so a menu that goes away in the middle of
    // the clip has to stop it here.
    if (_mezclador && _pista != engine::NO_STREAM) _mezclador->stop_stream(_pista);
}

// JUGADOR is used as a printf format and must take exactly one string. An empty name shows NADIE
// instead, and a result over 127 bytes is cut.
std::string Menu::texto_placa(const std::string& nombre) {
    const std::string quien = nombre.empty() ? std::string(NADIE) : engine::utf8::to_upper(nombre);
    char texto[128];
    std::snprintf(texto, sizeof texto, JUGADOR, quien.c_str());
    return texto;
}

void Menu::ready() {
    if (engine::SceneTree* arbol = tree()) {
        arbol->platform().set_mouse_captured(false);
        arbol->platform().set_mouse_visible(true);
        arbol->set_paused(false);
    }
    if (comun::Musica* musica = comun::Servicios::musica(*this)) musica->callar();

    // The clip lies behind everything, the background over it.
    const bool con_clip = !clip_visto && _abrir_video();
    // Set even when the video could not be opened, so it means that the clip had its turn, not
    // that it was seen.
    clip_visto = true;
    // Must follow _abrir_video: children added later are drawn over earlier ones, and the
    // background has to cover the clip when it fades in.
    _poner_fondo();

    // The mode column: bottom centre, growing upwards and to both sides.
    auto* columna = add<engine::BoxContainer>(engine::Orientation::Vertical);
    columna->set_name("Modos");
    // Both anchors and both offsets give the same point, 22 above the middle of the bottom edge;
    // the size comes entirely from the buttons, spreading in the directions set below.
    columna->set_anchors({0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -MARGEN_COLUMNA}, {0.0f, -MARGEN_COLUMNA});
    columna->set_grow(engine::Grow::Both, engine::Grow::Begin);
    columna->set_separation(SEPARA_COLUMNA);
    // Starts transparent because _sacar_botones fades it in from whatever alpha it finds.
    columna->set_modulate(con_alfa(0.0f));
    _columna.reset(columna);
    for (size_t i = 0; i < MODOS.size(); ++i) {
        const ModoDeJuego& modo = MODOS[i];
        auto* b = columna->add<BotonBloque>(modo.palabra);
        b->set_size_flags(engine::SizeFlag::Center, engine::SizeFlag::Center);
        // The handler keeps a reference to the MODOS entry, not a copy, so the entry must outlive
        // the button.
        b->pressed.connect(this, [this, &modo] { _elegir_modo(modo); });
        _botones_modo[i].reset(b);
    }
    // Where unhandled_input puts the focus when no layer is open and nothing has it.
    _primero = _botones_modo[0];

    if (con_clip) {
        // Out of sight and out of reach: a pointer passing over a button
        // during the clip must not give it the focus.
        columna->hide();
        _empezar_clip();
    } else {
        _sacar_botones();
    }
}

void Menu::_poner_fondo() {
    const std::filesystem::path ruta = _datos / FONDO;
    std::string error;
    const engine::Image imagen = engine::Image::load(ruta.string(), &error);
    engine::Control* fondo = nullptr;
    if (imagen.empty()) {
        engine::Log::warningf("%s: %s; the menu shows a plain background", ruta.string().c_str(), error.c_str());
        engine::PanelStyle liso;
        liso.fill = opaco(LISO);
        fondo = add<engine::Panel>(liso);
        // The panel covers the whole screen and is only a colour, so it stays out of the mouse's
        // way.
        fondo->set_mouse_filter(engine::MouseFilter::Ignore);
    } else {
        fondo = add<engine::TextureRect>(engine::Texture::from_image(imagen), engine::TextureFit::Cover);
    }
    fondo->set_name("Fondo");
    fondo->set_full_rect();
    _fondo.reset(fondo);
}

// Returns false with nothing added to the scene when the file does not open, and ready then goes
// straight to the buttons.
bool Menu::_abrir_video() {
    const std::filesystem::path ruta = _datos / PORTADA;
    _video = engine::TheoraVideo::open(ruta.string());
    if (!_video) {
        engine::Log::warningf("%s: missing or not a Theora video; the menu starts without its clip",
                              ruta.string().c_str());
        return false;
    }
    // A video reporting a width or height of 0 still gets a texture of at least 1 by 1.
    _textura_video = std::make_shared<engine::Texture>(std::max(_video->width(), 1), std::max(_video->height(), 1));
    // Filled once here, so the picture has its pixels before the first update advances the video.
    _textura_video->set_pixels(_video->width(), _video->height(), _video->rgba().data());
    auto* cuadro = add<engine::TextureRect>(_textura_video, engine::TextureFit::Stretch);
    cuadro->set_name("Portada");
    cuadro->set_full_rect();
    _cuadro_video.reset(cuadro);
    return true;
}

// Needs _abrir_video to have succeeded, since _video is used without a check, and _poner_fondo to
// have run, since the background must be made transparent for the clip to show.
void Menu::_empezar_clip() {
    // The background stays clear until the clip ends.
    if (engine::Control* fondo = _fondo.get()) fondo->set_modulate(con_alfa(0.0f));
    _video->finished.connect(this, [this] { _terminar_clip(); });

    const std::filesystem::path sonido = _datos / PORTADA_SONIDO;
    if (_mezclador) {
        _pista = _mezclador->play_stream(sonido.string());
        if (_pista == engine::NO_STREAM)
            engine::Log::warningf("%s: missing or not an Ogg Vorbis file; the clip plays silent", sonido.string().c_str());
    }
    // A second way out: if the video never reports its end, the timer ends the clip at DURA_CLIP +
    // MARGEN_CLIP, so the menu cannot stay without buttons.
    if (tree()) _corte_clip = tree()->create_timer(this, DURA_CLIP + MARGEN_CLIP, [this] { _terminar_clip(); }, true);
}

// Reached from the video's signal, the timer and any press, possibly more than once; the first
// call wins and the others return here.
void Menu::_terminar_clip() {
    if (_botones_fuera || _clip_terminando) return;
    _clip_terminando = true;
    _corte_clip.cancel();
    if (_mezclador && _pista != engine::NO_STREAM && _mezclador->stream_playing(_pista))
        _mezclador->fade_stream(_pista, PISTA_DB_FINAL, FADE_PISTA, true);
    // Held back until the background is opaque, because the clip is still visible through it
    // during the fade. update keeps advancing the video until then and stops once _video is null.
    auto soltar_video = [this] {
        if (_video) _video->stop();
        _video.reset();
        if (engine::TextureRect* cuadro = _cuadro_video.get()) cuadro->queue_free();
        _cuadro_video.reset();
    };
    engine::Control* fondo = _fondo.get();
    // Without a tree there is no tween to wait for, so the video is released at once.
    if (fondo && tree()) fundir(*tree(), *fondo, 1.0f, FADE_FONDO, soltar_video);
    else soltar_video();
    // Not delayed until the fade is over: the buttons appear while the background is still coming
    // in.
    _sacar_botones();
}

// Called directly by ready when there is no clip, or by _terminar_clip after one. The flag set
// first also tells input to stop taking presses and unhandled_input to start.
void Menu::_sacar_botones() {
    if (_botones_fuera) return;
    _botones_fuera = true;
    engine::SceneTree* arbol = tree();
    if (engine::Control* columna = _columna.get(); columna && arbol) {
        // The column was hidden if a clip played; showing it is harmless otherwise, and its alpha
        // of 0 keeps it from popping in.
        columna->show();
        fundir(*arbol, *columna, 1.0f, FADE_COLUMNA);
    }

    // Created empty because _poner_texto_placa writes the text, and that works through _placa, so
    // the reference must be set before the call.
    auto* placa = add<BotonDeMenu>("");
    placa->set_name("Placa");
    placa->set_text_size(TEXTO_PLACA);
    placa->set_min_size({0.0f, ALTO_PLACA});
    placa->place(LUGAR_PLACA);
    placa->set_modulate(con_alfa(0.0f));
    placa->pressed.connect(this, [this] { _elegir_jugador(); });
    _placa.reset(placa);
    if (arbol) fundir(*arbol, *placa, 1.0f, FADE_COLUMNA);
    _poner_texto_placa();

    auto* ajustes = add<BotonDeMenu>(comun::CapaDeAjustes::TITULO);
    ajustes->set_name("BotonAjustes");
    ajustes->set_text_size(TEXTO_PLACA);
    ajustes->set_min_size({0.0f, ALTO_PLACA});
    // Pinned to a single point 18 from the right edge and 16 from the top; it grows left and down,
    // so a longer title does not leave the screen.
    ajustes->set_anchors({1.0f, 0.0f}, {1.0f, 0.0f}, {-LUGAR_PLACA.x, LUGAR_PLACA.y}, {-LUGAR_PLACA.x, LUGAR_PLACA.y});
    ajustes->set_grow(engine::Grow::Begin, engine::Grow::End);
    ajustes->set_modulate(con_alfa(0.0f));
    ajustes->pressed.connect(this, [this] { _abrir_ajustes(); });
    _boton_ajustes.reset(ajustes);
    if (arbol) fundir(*arbol, *ajustes, 1.0f, FADE_COLUMNA);

    // Has to come last. Opening a layer hides the column, the plate and the settings button
    // through their references, so one created afterwards would stay visible over the layer.
    if (!_hay_actual()) _capa_sin_actual();
}

void Menu::_abrir_ajustes() {
    clic(*this);
    engine::BoxContainer& caja = _abrir_capa(Capa::Ajustes, comun::CapaDeAjustes::TITULO);
    // Taller than the other layers: it starts higher.
    caja.set_anchors({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, MARGEN_AJUSTES}, {0.0f, 0.0f});
    // The settings column gets its buttons from this function, which gives them the menu's own
    // look and minimum size.
    auto* columna = caja.add<comun::CapaDeAjustes>([](engine::Control& fila, const std::string& texto) {
        return &boton(fila, texto, MINIMO_AJUSTE);
    });
    columna->volver.connect(this, [this] { _volver_un_paso(); });
    // The column made its buttons as it joined the tree, and focused the first.
    _foco_de_capa.reset(columna->primero());
    if (engine::Button* b = columna->primero()) b->grab_focus();
}

// Reads the name afresh each time, so it must be called after every change of the current player.
// With no save service it shows the text for nobody.
void Menu::_poner_texto_placa() {
    engine::Button* placa = _placa.get();
    if (!placa) return;
    const comun::Guardado* guardado = comun::Servicios::guardado(*this);
    placa->set_text(texto_placa(guardado ? guardado->actual() : std::string()));
    placa->place(LUGAR_PLACA);  // shrinks to its text
}

// ---------------------------------------------------------------- layers

engine::BoxContainer& Menu::_abrir_capa(Capa cual, const std::string& titulo) {
    // Closing first keeps a single layer open and clears _foco_de_capa, so callers set their focus
    // target after this method, not before. It also shows the menu's buttons again, which is why
    // they are hidden further down.
    _cerrar_capa();
    engine::PanelStyle velo;
    velo.fill = VELO;
    auto* capa = add<engine::Panel>(velo);
    capa->set_name("Capa");
    capa->set_full_rect();
    // Stops the mouse over the full screen, so a click beside the layer's buttons reaches nothing
    // underneath.
    capa->set_mouse_filter(engine::MouseFilter::Stop);
    _capa.reset(capa);
    _capa_abierta = cual;

    auto* caja = capa->add<engine::BoxContainer>(engine::Orientation::Vertical);
    // Spans the full width and starts 300 below the top; the contents stack downwards from there.
    caja->set_anchors({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, MARGEN_CAPA}, {0.0f, 0.0f});
    caja->set_alignment(engine::Align::Begin);
    caja->set_separation(SEPARA_CAPA);
    auto* t = caja->add<engine::Label>(titulo, TITULO_CAPA, opaco(BotonBloque::ORO));
    t->set_align(engine::Align::Center);

    if (engine::Control* c = _columna.get()) c->hide();
    if (engine::Button* p = _placa.get()) p->hide();
    if (engine::Button* a = _boton_ajustes.get()) a->hide();
    return *caja;
}

// Also works with no layer open: it then just clears the references and shows the buttons.
void Menu::_cerrar_capa() {
    if (engine::Control* capa = _capa.get()) {
        capa->release_focus();
        // Buttons inside the layer call this from their own pressed handlers, so the layer cannot
        // be deleted on the spot.
        capa->queue_free();
        capa->hide();  // gone from sight and input now, freed at the end of the frame
    }
    _capa.reset();
    _entrada.reset();
    _aviso.reset();
    _mundos.reset();
    _foco_de_capa.reset();
    _capa_abierta = Capa::Ninguna;
    if (engine::Control* c = _columna.get()) c->show();
    if (engine::Button* p = _placa.get()) p->show();
    if (engine::Button* a = _boton_ajustes.get()) a->show();
}

// A missing save service counts as having no current player.
bool Menu::_hay_actual() const {
    const comun::Guardado* guardado = comun::Servicios::guardado(*this);
    return guardado && !guardado->actual().empty();
}

bool Menu::_hay_jugadores() const {
    const comun::Guardado* guardado = comun::Servicios::guardado(*this);
    return guardado && !guardado->jugadores().empty();
}

void Menu::_capa_sin_actual() {
    // Stored profiles but none current (its name dropped on reading, say):
    // a new name may not even fit, so the menu asks who plays.
    if (_hay_jugadores()) _mostrar_jugadores();
    else _pedir_nombre();
}

// Returns true when it handled the step, false when there is nowhere to go, leaving the caller to
// quit or ask. With no current player, the name layer goes back to the player list if profiles
// exist, while the player list itself returns false.
bool Menu::_volver_un_paso() {
    if (!_capa.get()) return false;
    if (_capa_abierta == Capa::Salir) {
        // Closing the question without a current player would leave the menu open to nobody, so
        // the player or name layer comes back instead.
        if (_hay_actual()) _cerrar_capa();
        else _capa_sin_actual();
        return true;
    }
    if (_hay_actual()) {
        _cerrar_capa();
        return true;
    }
    if (_capa_abierta == Capa::Nombre && _hay_jugadores()) {
        _mostrar_jugadores();
        return true;
    }
    return false;
}

void Menu::_preguntar_salir() {
    clic(*this);
    engine::BoxContainer& caja = _abrir_capa(Capa::Salir, SALIS_DEL_JUEGO);
    engine::BoxContainer& abajo = fila(caja, 16.0f);
    boton(abajo, SALIR, {220.0f, 60.0f}).pressed.connect(this, [this] { _salir(); });
    BotonDeMenu& volver = boton(abajo, VOLVER, {220.0f, 60.0f});
    volver.pressed.connect(this, [this] { _volver_un_paso(); });
    // Enter right after a stray Escape stays in the game.
    _foco_de_capa.reset(&volver);
    volver.grab_focus();
}

void Menu::_salir() {
    // Ignored once a screen change or an earlier quit is under way.
    if (_saliendo || !tree()) return;
    _saliendo = true;
    tree()->quit();
}

void Menu::_elegir_jugador() {
    if (!comun::Servicios::guardado(*this)) return;
    clic(*this);
    _mostrar_jugadores();
}

void Menu::_mostrar_jugadores() {
    comun::Guardado* guardado = comun::Servicios::guardado(*this);
    if (!guardado) return;
    engine::BoxContainer& caja = _abrir_capa(Capa::Jugadores, QUIEN_JUEGA);
    engine::BoxContainer& nombres = fila(caja, 12.0f);
    const std::string actual = guardado->actual();
    for (const std::string& nombre : guardado->jugadores()) {
        BotonDeMenu& b = boton(nombres, engine::utf8::to_upper(nombre), {190.0f, 72.0f});
        // Overrides the larger size that a one-letter name would get from the constructor, so all
        // the names match.
        b.set_text_size(BotonDeMenu::TEXTO);
        // The name is captured by value because the press comes long after the loop's reference
        // has ended.
        b.pressed.connect(this, [this, nombre] {
            if (comun::Guardado* g = comun::Servicios::guardado(*this)) g->elegir(nombre);
            _poner_texto_placa();
            _cerrar_capa();
        });
        // The current profile takes the focus; with none, the first one.
        if (nombre == actual || (actual.empty() && !_foco_de_capa.get())) _foco_de_capa.reset(&b);
    }
    engine::BoxContainer& abajo = fila(caja, 16.0f);
    // At the limit of MAX_JUGADORES the button is left out rather than shown closed.
    if (int(guardado->jugadores().size()) < comun::Guardado::MAX_JUGADORES)
        boton(abajo, NUEVO_JUGADOR, {260.0f, 60.0f}).pressed.connect(this, [this] { _pedir_nombre(); });
    // Without a current profile there is no menu to go back to.
    if (!actual.empty()) boton(abajo, VOLVER, {220.0f, 60.0f}).pressed.connect(this, [this] { atras(); });
    // Done after the rows are complete, since the loop may have replaced the target.
    if (engine::Control* f = _foco_de_capa.get()) f->grab_focus();
}

void Menu::_pedir_nombre() {
    engine::BoxContainer& caja = _abrir_capa(Capa::Nombre, COMO_TE_LLAMAS);

    auto* entrada = caja.add<engine::TextEntry>();
    entrada->set_max_length(comun::Guardado::LARGO_NOMBRE);
    entrada->set_placeholder(TU_NOMBRE);
    entrada->set_align(engine::Align::Center);
    entrada->set_min_size({420.0f, 70.0f});
    entrada->set_size_flags(engine::SizeFlag::Center, engine::SizeFlag::Center);
    entrada->set_text_size(32.0f);
    entrada->set_text_color(opaco(BotonBloque::BLANCO));
    engine::PanelStyle estilo;
    estilo.fill = opaco(BotonBloque::PLACA);
    estilo.border_color = opaco(BotonBloque::ORO);
    estilo.border_width = 3.0f;
    estilo.corner_radius = 16.0f;
    estilo.padding = {16.0f, 6.0f};
    entrada->set_style(estilo);
    entrada->set_focus_style(estilo);
    // Submitting from the text entry takes the same path as the LISTO button.
    entrada->submitted.connect(this, [this](const std::string&) { _confirmar_nombre(); });
    _entrada.reset(entrada);

    // Takes its place in the column while empty; _confirmar_nombre fills it when a name is
    // refused.
    auto* aviso = caja.add<engine::Label>("", 20.0f, opaco(BotonBloque::NARANJA));
    aviso->set_align(engine::Align::Center);
    _aviso.reset(aviso);

    engine::BoxContainer& abajo = fila(caja, 16.0f);
    boton(abajo, LISTO, {220.0f, 60.0f}).pressed.connect(this, [this] { _confirmar_nombre(); });
    // Back leads somewhere: to the menu, or to the player choice of a save without a current profile.
    if (_hay_actual() || _hay_jugadores())
        boton(abajo, VOLVER, {220.0f, 60.0f}).pressed.connect(this, [this] { atras(); });
    _foco_de_capa.reset(entrada);
    entrada->grab_focus();
}

void Menu::_confirmar_nombre() {
    engine::TextEntry* entrada = _entrada.get();
    engine::Label* aviso = _aviso.get();
    comun::Guardado* guardado = comun::Servicios::guardado(*this);
    // The entry and the notice exist only while the name layer is open, so a late call ends here.
    if (!entrada || !aviso || !guardado) return;
    // The cleaned name is what gets checked and stored, so text that cleans down to nothing is
    // refused as empty.
    const std::string nombre = comun::Guardado::limpiar(entrada->text());
    if (nombre.empty()) {
        aviso->set_text(ESCRIBI_UN_NOMBRE);
        return;
    }
    // A refused name leaves the layer open with its text, ready to be corrected.
    if (!guardado->crear(nombre)) {
        aviso->set_text(YA_ESTA);
        return;
    }
    confirmacion(*this);
    _poner_texto_placa();
    _cerrar_capa();
}

// ---------------------------------------------------------------- modes

void Menu::_elegir_modo(const ModoDeJuego& modo) {
    const comun::Guardado* guardado = comun::Servicios::guardado(*this);
    const int maximo = guardado ? guardado->mundo_max(modo.modo) : 1;
    // With just the first world open, or no save service, there is nothing to choose and the mode
    // starts at once.
    if (maximo <= 1) {
        _empezar_modo(modo);
        return;
    }
    clic(*this);
    char titulo[96];
    // ELEGI_EL_MUNDO is a printf format taking the mode's word; a title over 95 bytes is cut.
    std::snprintf(titulo, sizeof titulo, ELEGI_EL_MUNDO, modo.palabra);
    engine::BoxContainer& caja = _abrir_capa(Capa::Mundos, titulo);
    engine::BoxContainer& numeros = fila(caja, 12.0f);
    _mundos.reset(&numeros);
    for (int n = 1; n <= comun::Reglas::MUNDOS; ++n) {
        // With `maximo` at 3, buttons 1 to 3 are open, those above show "·" and are disabled, and
        // the focus goes to 3, the furthest world reached.
        BotonDeMenu& b = boton(numeros, std::to_string(n), {96.0f, 96.0f}, n <= maximo);
        b.pressed.connect(this, [this, n, &modo] {
            // The choice travels through the save service, so it has to be written before the
            // screen changes.
            if (comun::Guardado* g = comun::Servicios::guardado(*this)) g->mundo_pedido = n;
            _empezar_modo(modo);
        });
        if (n == maximo) _foco_de_capa.reset(&b);
    }
    boton(caja, VOLVER, {220.0f, 60.0f}).pressed.connect(this, [this] { atras(); });
    if (engine::Control* f = _foco_de_capa.get()) f->grab_focus();
}

void Menu::_empezar_modo(const ModoDeJuego& modo) {
    engine::SceneTree* arbol = tree();
    if (_saliendo || !arbol) return;
    clic(*this);
    confirmacion(*this, 0.06);
    // Takes the result of the request: on success further presses are ignored, on failure the menu
    // stays usable and the player can try again.
    _saliendo = arbol->change_screen(modo.pantalla);
    if (!_saliendo) engine::Log::errorf("no screen at %s for %s", modo.pantalla, modo.palabra);
}

// The VOLVER buttons of the player, name and world layers come through here too.
void Menu::atras() {
    // The platform's back (a phone's back button) ends the game where there is no step back.
    if (!_volver_un_paso()) _salir();
}

// ---------------------------------------------------------------- the frame and input

void Menu::update(double dt) {
    if (!_video || !_textura_video) return;
    // The texture is uploaded only when advance reports a new picture, not on every frame.
    if (_video->advance(dt)) _textura_video->set_pixels(_video->width(), _video->height(), _video->rgba().data());
}

void Menu::input(const engine::InputEvent& evento) {
    // Until the buttons are out, any press ends the clip.
    if (_botones_fuera || !Pulsacion::es(evento) || !tree()) return;
    // Marked as handled so that the press which ends the clip does not also work a button that has
    // just appeared.
    tree()->set_input_handled();
    _terminar_clip();
}

void Menu::unhandled_input(const engine::InputEvent& evento) {
    // Focus recovery: with nothing focused, a navigation press gives the focus
    // back (to what the open layer focused, else the first mode button).
    engine::SceneTree* arbol = tree();
    if (!arbol || !_botones_fuera) return;
    // Cancel (Escape, a pad's B) goes one step back as back does; where there
    // is none it asks before quitting, so a stray press does not end the game.
    bool cancelada = false;
    // The action matches on press and release alike, and both are consumed below; `cancelada`
    // tells them apart.
    if (arbol->input().is_action_event(evento, engine::UI_CANCEL, &cancelada)) {
        // Holding the key does not step back repeatedly. With the quit question open,
        // _volver_un_paso returns true, so a second Escape takes the question away instead of
        // quitting.
        if (cancelada && !evento.repeat && !_saliendo && !_volver_un_paso()) _preguntar_salir();
        arbol->set_input_handled();
        return;
    }
    const engine::Gui* gui = engine::Gui::of(*arbol);
    // While something has the focus, navigation is left to the interface itself.
    if (gui && gui->focused()) return;
    static constexpr std::string_view NAVEGACION[] = {engine::UI_UP,     engine::UI_DOWN,   engine::UI_LEFT,
                                                       engine::UI_RIGHT,  engine::UI_ACCEPT, engine::UI_FOCUS_NEXT};
    for (std::string_view accion : NAVEGACION) {
        bool apretada = false;
        // The press is used up on restoring the focus, so an accept does not also activate the
        // button that receives it.
        if (arbol->input().is_action_event(evento, accion, &apretada) && apretada && !evento.repeat) {
            engine::Control* destino = _capa.get() ? _foco_de_capa.get() : _primero.get();
            if (destino) destino->grab_focus();
            arbol->set_input_handled();
            return;
        }
    }
}

// Uses the same LISO as the plain background panel, so the colour does not change when the picture
// is missing.
void Menu::draw_control(engine::Canvas& lienzo) {
    // Under the clip and the background: never an empty frame.
    lienzo.draw_rect(engine::Rect2{{0.0f, 0.0f}, size()}, opaco(LISO));
}

} // namespace menu
