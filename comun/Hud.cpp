/*
 * Keeps the timers behind the HUD's message, flash and life-gained pulse, draws the shared pieces
 * from them, and puts the pause overlay up or takes it down. Callers such as `avisar` and `tintar`
 * only store state; `update` runs the timers down, and the drawing methods read what is left to
 * work out fades and sizes. Lives and avatí are read from the visit at each draw, with zero
 * standing in while there is none. A pause key goes to the visit through `alternar_pausa`, and the
 * overlay changes only when `mostrar_pausa` is called.
 */
#include "comun/Hud.h"

#include "comun/CapaDeAjustes.h"
#include "comun/FormasHud.h"
#include "comun/Paleta.h"
#include "comun/Servicios.h"
#include "comun/Pausa.h"
#include "comun/Visita.h"
#include "engine/core/SceneTree.h"
#include "engine/input/InputEvent.h"
#include "engine/platform/Platform.h"
#include "engine/render/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace comun {

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr glm::vec4 CORAZON_VACIO{0.28f, 0.22f, 0.3f, 0.7f};
constexpr glm::vec4 TONO{0.95f, 0.94f, 0.9f, 0.9f};

glm::vec4 opaco(glm::vec3 c, float a = 1.0f) { return {c, a}; }

} // namespace

// Always keeps keys and timers working during a pause, when the HUD must still hear the key that
// resumes. Because it covers the full screen, it ignores the mouse, or it would take the clicks
// meant for what lies beneath it.
Hud::Hud(std::string nombre) : engine::Control(std::move(nombre)) {
    set_process_mode(engine::ProcessMode::Always);
    set_full_rect();
    set_mouse_filter(engine::MouseFilter::Ignore);
    set_z_index(10);
}

Hud::~Hud() = default;

void Hud::ready() {
    if (tree()) _tactil = tree()->platform().has_touchscreen();
}

// ---------------------------------------------------------------- operations

void Hud::avisar(const std::string& titulo, const std::string& bajada, double segundos) {
    _mensaje = titulo;
    _bajada = bajada;
    // An infinite or NaN time becomes zero, so the message is not shown at all instead of staying
    // up for good.
    _mensaje_t = std::isfinite(segundos) ? segundos : 0.0;
}

void Hud::tintar(const glm::vec4& color, double segundos) {
    _tinte = color;
    const double dura = std::isfinite(segundos) ? segundos : 0.0;
    // The floor keeps the divisor in `alfa_tinte` above zero, even for a flash asked for with zero
    // or negative time.
    _tinte_dura = std::max(dura, 0.01);
    _tinte_t = _tinte_dura;
}

float Hud::alfa_tinte() const {
    if (_tinte_t <= 0) return 0.0f;
    // With its own length, a 0.7 s flash of alpha 0.9 stands at 0.45 when 0.35 s are left. With a
    // fixed fade of 0.5 s, a 2 s flash holds full alpha for 1.5 s, since the ratio is clamped to
    // 1, and fades only over the last 0.5 s.
    const double fundido = _fundido_fijo > 0 ? _fundido_fijo : _tinte_dura;
    return _tinte.w * float(std::clamp(_tinte_t / fundido, 0.0, 1.0));
}

void Hud::vida_ganada() { _vida_nueva = VIDA_NUEVA; }

// ---------------------------------------------------------------- the pause

void Hud::unhandled_input(const engine::InputEvent& e) {
    using Tipo = engine::InputEvent::Type;
    // Key repeats are dropped so that holding P doesn't flip the pause back and forth, and after
    // the game is over no key pauses.
    if (e.type != Tipo::Key || !e.pressed || e.repeat || !tree() || !visita() || visita()->fin()) return;
    // While the pointer is captured, Escape is the camera's: it frees the pointer.
    const bool escape =
        e.key == engine::Key::Escape && (_escape_siempre || !tree()->platform().is_mouse_captured());
    if (e.key != engine::Key::P && !escape) return;
    // Escape over the pause's settings goes back to the pause, not to the game.
    if (Pausa* p = pausa(); p && p->ajustes() && escape) {
        p->cerrar_ajustes();
        tree()->set_input_handled();
        return;
    }
    // P reaches this point even with the settings open; only Escape is held back above.
    alternar_pausa();
    tree()->set_input_handled();
}

void Hud::alternar_pausa() {
    if (_visita) _visita->alternar_pausa();
}

bool Hud::pausado() const { return _visita && _visita->pausador().con_menu(); }

Pausa* Hud::pausa() const { return _pausa.get(); }

void Hud::mostrar_pausa(bool con_menu) {
    // The old overlay goes first whatever is asked for, so two calls in a row never leave two of
    // them up.
    _quitar_pausa();
    // Nothing stays held across a pause, on either side of it.
    if (tree()) _controles.soltar_todo(_entrada());
    if (!con_menu || !tree()) return;  // resumed: the pointer stays free until the camera takes it

    std::unique_ptr<Pausa> nueva = _nueva_pausa();
    nueva->seguir.connect(this, [this] { alternar_pausa(); });
    nueva->al_menu.connect(this, [this] {
        if (_visita) _visita->ir_al_menu();
    });
    // The tree takes ownership of the overlay here; `_pausa` only refers to it. Its signals are
    // connected before this, while `nueva` still holds it.
    _pausa.reset(static_cast<Pausa*>(add_child(std::move(nueva))));
    // A captured pointer would leave the overlay's buttons out of reach.
    engine::Platform& plataforma = tree()->platform();
    plataforma.set_mouse_captured(false);
    plataforma.set_mouse_visible(true);
}

void Hud::_quitar_pausa() {
    if (Pausa* p = _pausa.get()) {
        p->hide();  // no clicks on it for the rest of the frame
        p->queue_free();
    }
    // Cleared at once, so `pausa()` gives null even though the node itself is only queued to be
    // freed.
    _pausa.reset();
}

bool Hud::_atento() const { return tree() && _visita && !_visita->fin() && _con_jugador(); }

// ---------------------------------------------------------------- frame

void Hud::update(double dt) {
    if (_tinte_t > 0) _tinte_t -= dt;
    if (_mensaje_t > 0) _mensaje_t -= dt;
    if (_vida_nueva > 0) _vida_nueva -= dt;
}

glm::vec2 Hud::_a_unidades(glm::vec2 ventana) const { return ventana / interface_scale(); }

// Needs the HUD to be in a tree: callers check `tree()` first, as `mostrar_pausa` does.
engine::Input& Hud::_entrada() const { return tree()->input(); }

// ---------------------------------------------------------------- drawing

void Hud::_dibujar_vidas(engine::Canvas& lienzo) {
    const int vidas = _visita ? _visita->vidas : 0;
    for (int i = 0; i < 3; ++i) {
        const glm::vec2 c(30.0f + 34.0f * float(i), 34.0f);
        float tamano = 11.0f;
        // Only the last full heart pulses. With more than three lives all three hearts are full
        // and none matches, so nothing pulses.
        if (_vida_nueva > 0 && i == vidas - 1) {
            tamano *= 1.0f + std::sin(float(_vida_nueva) * 14.0f) * 0.22f;
            // Over the 2.5 s the ring grows from radius 20 to 85 while its alpha falls from 0.6 to
            // 0.
            const float radio = 20.0f + float(VIDA_NUEVA - _vida_nueva) * 26.0f;
            lienzo.draw_ring(c, radio, 28, {1.0f, 0.94f, 0.75f, float(_vida_nueva / VIDA_NUEVA) * 0.6f}, 2.0f);
        }
        FormasHud::corazon(lienzo, c, tamano, i < vidas ? opaco(Paleta::ROJO_HUD) : CORAZON_VACIO);
    }
    _dibujar_asistencia(lienzo);
}

void Hud::_dibujar_asistencia(engine::Canvas& lienzo) {
    // A quiet tag under the hearts while the player has made the game gentler.
    const Ajustes ajustes = Servicios::ajustes(*this);
    if (!ajustes.alguna_asistencia()) return;
    // The percentage is shown only when the speed is below the first entry of `VELOCIDADES`; other
    // assists give the bare word.
    if (ajustes.asistencia_velocidad < Ajustes::VELOCIDADES.front())
        std::snprintf(_texto_asistencia, sizeof _texto_asistencia, "ASISTENCIA %d%%", ajustes.asistencia_velocidad);
    else
        std::snprintf(_texto_asistencia, sizeof _texto_asistencia, "ASISTENCIA");
    const float ancho = measure_text(_texto_asistencia, 13.0f);
    lienzo.draw_rect({{16.0f, 56.0f}, {ancho + 16.0f, 20.0f}}, glm::vec4(glm::vec3(Paleta::TINTA), 0.55f));
    draw_text(lienzo, {24.0f, 71.0f}, _texto_asistencia, 13.0f, opaco(Paleta::TEAL));
}

void Hud::_dibujar_avati(engine::Canvas& lienzo) {
    FormasHud::grano(lienzo, {150.0f, 34.0f});
    std::snprintf(_texto_avati, sizeof _texto_avati, "x %d", _visita ? _visita->avati : 0);
    draw_text(lienzo, {166.0f, 42.0f}, _texto_avati, 20.0f, opaco(Paleta::BONE));
}

void Hud::_dibujar_espera(engine::Canvas& lienzo, double espera, double total) {
    const glm::vec2 c(size().x - 52.0f, 38.0f);
    const bool listo = espera <= 0;
    lienzo.draw_ring(c, 17.0f, 32, {0.3f, 0.24f, 0.36f, 0.8f}, 4.0f);
    // With 3 s left of 12 the ring is three quarters full. A total of zero counts as full, which
    // also avoids dividing by it.
    const float lleno = 1.0f - float(std::clamp(total > 0 ? espera / total : 0.0, 0.0, 1.0));
    if (lleno > 0.0f) {
        // Segments follow the filled share, so the arc stays as smooth as the 32-sided ring under
        // it: 24 at three quarters, and never fewer than 2.
        const int tramos = std::max(2, int(std::ceil(32.0f * lleno)));
        lienzo.draw_arc(c, 17.0f, -PI / 2.0f, -PI / 2.0f + 2.0f * PI * lleno, tramos,
                        opaco(listo ? Paleta::ORO : Paleta::TEAL), 4.0f);
    }
    FormasHud::rayo_chico(lienzo, c, listo ? opaco(Paleta::ORO) : glm::vec4(0.55f, 0.52f, 0.6f, 1.0f));
}

void Hud::_dibujar_barra_de_jefes(engine::Canvas& lienzo, const Jefes::Barra& barra, bool con_cuantos) {
    if (barra.cuantos == 0) return;
    const glm::vec2 pantalla = size();
    const float ancho = 0.46f * pantalla.x;
    // On a 1280 × 720 screen the bar is 588.8 wide and starts at (345.6, 674).
    const glm::vec2 esquina{(pantalla.x - ancho) / 2.0f, pantalla.y - 46.0f};
    lienzo.draw_rect({esquina - glm::vec2(3.0f), {ancho + 6.0f, 20.0f}}, Paleta::TINTA);
    lienzo.draw_rect({esquina, {ancho, 14.0f}}, {0.24f, 0.14f, 0.18f, 1.0f});
    lienzo.draw_rect({esquina, {ancho * barra.lleno(), 14.0f}}, opaco(Paleta::ROJO_HUD));
    if (!con_cuantos || barra.cuantos < 2) return;
    char cuantos[16];
    std::snprintf(cuantos, sizeof cuantos, "x%d", barra.cuantos);
    draw_text(lienzo, esquina + glm::vec2(ancho + 12.0f, 13.0f), cuantos, 16.0f, opaco(Paleta::BONE));
}

void Hud::_dibujar_tinte(engine::Canvas& lienzo) {
    if (_tinte_t > 0) lienzo.draw_rect({{0.0f, 0.0f}, size()}, glm::vec4(glm::vec3(_tinte), alfa_tinte()));
}

void Hud::_dibujar_boton_pausa(engine::Canvas& lienzo, glm::vec2 c) {
    FormasHud::boton_redondo(lienzo, c);
    lienzo.draw_rect({{c.x - 9.0f, c.y - 11.0f}, {6.0f, 22.0f}}, TONO);
    lienzo.draw_rect({{c.x + 3.0f, c.y - 11.0f}, {6.0f, 22.0f}}, TONO);
}

void Hud::_dibujar_mensaje(engine::Canvas& lienzo) {
    if (_mensaje_t <= 0) return;
    const glm::vec2 pantalla = size();
    // The time left doubles as the alpha, so a 2.8 s message stays at full strength for 1.8 s and
    // fades during its last second.
    const float a = float(std::clamp(_mensaje_t, 0.0, 1.0));
    const bool con_bajada = !_bajada.empty();
    const float m1 = measure_text(_mensaje, 34.0f);
    const float m2 = con_bajada ? measure_text(_bajada, 19.0f) : 0.0f;
    const float ancho = std::max(m1, m2);
    const float y = 0.155f * pantalla.y;
    // The box fits the wider of the two lines with 26 units to spare on each side, and grows from
    // 56 to 87 high when there is a second line.
    const engine::Rect2 caja{{(pantalla.x - ancho) / 2.0f - 26.0f, y - 42.0f},
                             {ancho + 52.0f, 56.0f + (con_bajada ? 31.0f : 0.0f)}};
    lienzo.draw_rect(caja, glm::vec4(glm::vec3(Paleta::TINTA), 0.62f * a));
    // The dark copy, two units down and right, must be drawn before the gold text to lie behind it
    // as a shadow.
    draw_text_centered(lienzo, {pantalla.x / 2.0f + 2.0f, y + 2.0f}, _mensaje, 34.0f, {0.0f, 0.0f, 0.0f, 0.55f * a});
    draw_text_centered(lienzo, {pantalla.x / 2.0f, y}, _mensaje, 34.0f, opaco(Paleta::ORO, a));
    if (con_bajada)
        draw_text_centered(lienzo, {pantalla.x / 2.0f, y + 35.0f}, _bajada, 19.0f, opaco(Paleta::BONE, 0.85f * a));
}

} // namespace comun
