#include "senderos/guiones/Hud.h"

#include "comun/FinDelJuego.h"
#include "comun/Pausa.h"
#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/platform/Platform.h"
#include "engine/render/Canvas.h"
#include "senderos/guiones/Camara.h"
#include "senderos/guiones/FormasHud.h"
#include "senderos/guiones/Mundo.h"
#include "senderos/guiones/Velandro.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>

namespace senderos {

namespace {

using Tipo = engine::InputEvent::Type;

constexpr float PI = std::numbers::pi_v<float>;
constexpr float TOQUE_ARRIBA = 34.0f;   // a finger needs a little more room than the pointer
constexpr float CLIC_ARRIBA = 30.0f;
constexpr float TOQUE_SALTO = Hud::RADIO_BOTON + 14.0f;
constexpr float TOQUE_RAYO = Hud::RADIO_BOTON + 6.0f;
constexpr glm::vec2 PALANCA_QUIETA{170.0f, -150.0f};  // y from the bottom edge
constexpr const char* SALTAR = "saltar";

constexpr glm::vec4 RELLENO{0.05f, 0.03f, 0.09f, 0.42f};
constexpr glm::vec4 BORDE{0.95f, 0.94f, 0.9f, 0.75f};
constexpr glm::vec4 SIMBOLO{0.95f, 0.94f, 0.9f, 0.85f};
constexpr glm::vec4 TONO{0.95f, 0.94f, 0.9f, 0.9f};
constexpr glm::vec4 VELO{0.05f, 0.04f, 0.09f, 0.62f};
constexpr glm::vec4 CORAZON_VACIO{0.28f, 0.22f, 0.3f, 0.7f};

glm::vec4 opaco(glm::vec3 c, float a = 1.0f) { return {c, a}; }

bool cerca(glm::vec2 a, glm::vec2 b, float radio) { return glm::distance(a, b) <= radio; }

} // namespace

Hud::Hud() : engine::Control("Hud") {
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
    _mensaje_t = std::isfinite(segundos) ? segundos : 0.0;
}

void Hud::tintar(const glm::vec4& color, double segundos) {
    _tinte = color;
    const double dura = std::isfinite(segundos) ? segundos : 0.0;
    _tinte_dura = std::max(dura, 0.01);
    _tinte_t = _tinte_dura;
}

float Hud::alfa_tinte() const {
    if (_tinte_t <= 0) return 0.0f;
    return _tinte.w * float(std::clamp(_tinte_t / _tinte_dura, 0.0, 1.0));
}

void Hud::vida_ganada() { _vida_nueva = VIDA_NUEVA; }

comun::Pausa* Hud::pausa() const { return _pausa.get(); }

void Hud::alternar_pausa() {
    Mundo* m = mundo.get();
    if (m && m->_fin) return;
    if (!tree()) return;
    pausado = !pausado;
    tree()->set_paused(pausado);
    _quitar_pausa();
    if (!pausado) return;  // the pointer stays free until the camera takes it again

    auto nueva = std::make_unique<comun::Pausa>();
    nueva->con_titulo = false;
    if (Camara* c = m ? m->camara() : nullptr) {
        nueva->camara_texto = c->texto();
        nueva->camara.connect(this, [this] {
            Mundo* w = mundo.get();
            Camara* cam = w ? w->camara() : nullptr;
            if (!cam) return;
            const std::string texto = cam->siguiente();
            if (comun::Pausa* p = _pausa.get()) p->poner_camara(texto);
        });
    }
    nueva->seguir.connect(this, [this] { alternar_pausa(); });
    nueva->al_menu.connect(this, [this] {
        Mundo* w = mundo.get();
        if (!w) return;
        _quitar_pausa();
        pausado = false;
        w->ir_al_menu();
    });
    _pausa.reset(static_cast<comun::Pausa*>(add_child(std::move(nueva))));
    // A captured pointer would leave the overlay's buttons out of reach.
    engine::Platform& plataforma = tree()->platform();
    plataforma.set_mouse_captured(false);
    plataforma.set_mouse_visible(true);
    _soltar_dedos();
}

void Hud::_quitar_pausa() {
    if (comun::Pausa* p = _pausa.get()) {
        p->hide();  // no clicks on it for the rest of the frame
        p->queue_free();
    }
    _pausa.reset();
}

void Hud::_cambiar_camara() {
    Mundo* m = mundo.get();
    Camara* c = m ? m->camara() : nullptr;
    if (!c) return;
    avisar("Cámara", c->siguiente(), 1.6);
}

void Hud::_soltar_dedos() {
    _dedo_palanca = -1;
    _dedo_mirada = -1;
    if (_dedo_salto >= 0 && tree()) tree()->input().release_action(SALTAR);
    _dedo_salto = -1;
    _poner_eje({0.0f, 0.0f});
}

void Hud::_poner_eje(glm::vec2 eje) {
    Mundo* m = mundo.get();
    if (Velandro* j = m ? m->jugador.get() : nullptr) j->eje_tactil = eje;
}

// ---------------------------------------------------------------- frame

void Hud::update(double dt) {
    // The game may go on without this HUD resuming it (a heart traded at the
    // game over that came during its pause): then its pause is over too.
    if (pausado && tree() && !tree()->is_paused()) {
        pausado = false;
        _quitar_pausa();
    }
    if (_tinte_t > 0) _tinte_t -= dt;
    if (_mensaje_t > 0) _mensaje_t -= dt;
    if (_vida_nueva > 0) _vida_nueva -= dt;
}

// ---------------------------------------------------------------- input

glm::vec2 Hud::_a_unidades(glm::vec2 ventana) const { return ventana / interface_scale(); }

void Hud::input(const engine::InputEvent& e) {
    if (!tree()) return;
    // A finger lifted always lets go of what it held, so "saltar" never sticks.
    if (e.type == Tipo::TouchUp) {
        _levantar(e.finger);
        return;
    }
    Mundo* m = mundo.get();
    if (!m || m->_fin || !m->jugador) return;
    const glm::vec2 punto = _a_unidades(e.position);
    bool usado = false;
    if (e.type == Tipo::MouseButton) usado = _raton(e, punto);
    else if (e.type == Tipo::TouchDown) usado = _tocar(e, punto);
    else if (e.type == Tipo::TouchMove) _arrastrar(e, punto);
    if (usado) tree()->set_input_handled();
}

bool Hud::_raton(const engine::InputEvent& e, glm::vec2 punto) {
    // Taps made into mouse clicks belong to the touch handling.
    if (e.from_touch || _tactil || tree()->platform().is_mouse_captured()) return false;
    if (e.mouse_button != engine::MouseButton::Left || !e.pressed) return false;
    const glm::vec2 pantalla = size();
    if (cerca(punto, boton_pausa(pantalla), CLIC_ARRIBA)) {
        alternar_pausa();
        return true;
    }
    if (!pausado && cerca(punto, boton_camara(pantalla), CLIC_ARRIBA)) {
        _cambiar_camara();
        return true;
    }
    return false;
}

bool Hud::_tocar(const engine::InputEvent& e, glm::vec2 punto) {
    _tactil = true;
    const glm::vec2 pantalla = size();
    if (cerca(punto, boton_pausa(pantalla), TOQUE_ARRIBA)) {
        alternar_pausa();
        return true;
    }
    if (!pausado && cerca(punto, boton_camara(pantalla), TOQUE_ARRIBA)) {
        _cambiar_camara();
        return true;
    }
    if (pausado) {
        comun::Pausa* p = _pausa.get();
        if (p && p->botones_en(punto)) return false;  // the overlay's button takes the tap
        alternar_pausa();
        return true;
    }
    if (cerca(punto, boton_salto(pantalla), TOQUE_SALTO)) {
        if (_dedo_salto < 0) {
            _dedo_salto = e.finger;
            tree()->input().press_action(SALTAR);
        }
        return true;
    }
    if (cerca(punto, boton_rayo(pantalla), TOQUE_RAYO)) {
        if (Velandro* j = mundo.get()->jugador.get()) j->rayo_tactil = true;
        return true;
    }
    if (punto.x < pantalla.x / 2.0f) {
        if (_dedo_palanca < 0) {
            _dedo_palanca = e.finger;
            _origen_palanca = _punta_palanca = punto;
        }
        return true;
    }
    if (_dedo_mirada < 0) _dedo_mirada = e.finger;
    return true;
}

void Hud::_levantar(int dedo) {
    if (dedo == _dedo_salto) {
        _dedo_salto = -1;
        tree()->input().release_action(SALTAR);
    } else if (dedo == _dedo_palanca) {
        _dedo_palanca = -1;
        _poner_eje({0.0f, 0.0f});
    } else if (dedo == _dedo_mirada) {
        _dedo_mirada = -1;
    }
}

void Hud::_arrastrar(const engine::InputEvent& e, glm::vec2 punto) {
    if (e.finger == _dedo_palanca) {
        _punta_palanca = punto;
        glm::vec2 desvio = (_punta_palanca - _origen_palanca) / RADIO_PALANCA;
        const float largo = glm::length(desvio);
        if (!std::isfinite(largo)) return;
        if (largo > 1.0f) desvio /= largo;
        _poner_eje({desvio.x, -desvio.y});  // up on the screen is forward
    } else if (e.finger == _dedo_mirada) {
        Camara* c = mundo.get()->camara();
        const glm::vec2 giro = _a_unidades(e.relative) * SENS_TACTIL;
        if (c && std::isfinite(giro.x) && std::isfinite(giro.y)) c->mirada_tactil += giro;
    }
}

void Hud::unhandled_input(const engine::InputEvent& e) {
    if (e.type != Tipo::Key || !e.pressed || e.repeat || !tree()) return;
    Mundo* m = mundo.get();
    if (!m || m->_fin || !m->jugador) return;
    // While the pointer is captured, Escape is the camera's: it frees the pointer.
    const bool escape = e.key == engine::Key::Escape && !tree()->platform().is_mouse_captured();
    if (e.key != engine::Key::P && !escape) return;
    alternar_pausa();
    tree()->set_input_handled();
}

// ---------------------------------------------------------------- drawing

void Hud::draw_control(engine::Canvas& lienzo) {
    if (!mundo) return;
    const glm::vec2 pantalla = size();
    _dibujar_vidas(lienzo);
    _dibujar_avati(lienzo);
    _dibujar_espera(lienzo);
    // The bosses' life bar joins here once the trail has bosses.
    if (_tinte_t > 0) lienzo.draw_rect({{0.0f, 0.0f}, pantalla}, glm::vec4(glm::vec3(_tinte), alfa_tinte()));
    if (_tactil) _dibujar_tactil(lienzo);
    _dibujar_pausa(lienzo);
    if (_mensaje_t > 0) _dibujar_mensaje(lienzo);
}

void Hud::_dibujar_vidas(engine::Canvas& lienzo) {
    const int vidas = mundo.get()->vidas;
    for (int i = 0; i < 3; ++i) {
        const glm::vec2 c(30.0f + 34.0f * float(i), 34.0f);
        float tamano = 11.0f;
        if (_vida_nueva > 0 && i == vidas - 1) {
            tamano *= 1.0f + std::sin(float(_vida_nueva) * 14.0f) * 0.22f;
            const float radio = 20.0f + float(VIDA_NUEVA - _vida_nueva) * 26.0f;
            lienzo.draw_ring(c, radio, 28, {1.0f, 0.94f, 0.75f, float(_vida_nueva / VIDA_NUEVA) * 0.6f}, 2.0f);
        }
        FormasHud::corazon(lienzo, c, tamano, i < vidas ? opaco(ROJO) : CORAZON_VACIO);
    }
}

void Hud::_dibujar_avati(engine::Canvas& lienzo) {
    FormasHud::grano(lienzo, {150.0f, 34.0f});
    std::snprintf(_texto_avati, sizeof _texto_avati, "x %d", mundo.get()->avati);
    draw_text(lienzo, {166.0f, 42.0f}, _texto_avati, 20.0f, opaco(BONE));
}

void Hud::_dibujar_espera(engine::Canvas& lienzo) {
    const Velandro* j = mundo.get()->jugador.get();
    if (!j) return;
    const glm::vec2 c(size().x - 52.0f, 38.0f);
    const bool listo = j->espera_rayo <= 0;
    lienzo.draw_ring(c, 17.0f, 32, {0.3f, 0.24f, 0.36f, 0.8f}, 4.0f);
    const float lleno = 1.0f - float(std::clamp(j->espera_rayo / Velandro::ESPERA_RAYO, 0.0, 1.0));
    if (lleno > 0.0f) {
        const int tramos = std::max(2, int(std::ceil(32.0f * lleno)));
        lienzo.draw_arc(c, 17.0f, -PI / 2.0f, -PI / 2.0f + 2.0f * PI * lleno, tramos, opaco(listo ? ORO : TEAL), 4.0f);
    }
    FormasHud::rayo_chico(lienzo, c, listo ? opaco(ORO) : glm::vec4(0.55f, 0.52f, 0.6f, 1.0f));
}

void Hud::_dibujar_tactil(engine::Canvas& lienzo) {
    const glm::vec2 pantalla = size();
    const bool palanca = _dedo_palanca >= 0;
    const glm::vec2 base = palanca ? _origen_palanca : glm::vec2(PALANCA_QUIETA.x, pantalla.y + PALANCA_QUIETA.y);
    glm::vec2 perilla = base;
    if (palanca) {
        const glm::vec2 d = _punta_palanca - base;
        const float largo = glm::length(d);
        perilla = largo > RADIO_PALANCA ? base + d * (RADIO_PALANCA / largo) : _punta_palanca;
    }
    lienzo.draw_circle(base, RADIO_PALANCA, RELLENO);
    lienzo.draw_ring(base, RADIO_PALANCA, 48, BORDE, 3.0f);
    lienzo.draw_circle(perilla, 38.0f, {0.95f, 0.94f, 0.9f, palanca ? 0.55f : 0.35f});
    lienzo.draw_ring(perilla, 38.0f, 32, BORDE, 2.5f);

    const glm::vec2 salto = boton_salto(pantalla);
    lienzo.draw_circle(salto, RADIO_BOTON, _dedo_salto >= 0 ? glm::vec4(0.95f, 0.94f, 0.9f, 0.35f) : RELLENO);
    lienzo.draw_ring(salto, RADIO_BOTON, 36, BORDE, 3.0f);
    const std::array<glm::vec2, 3> flecha{salto + glm::vec2(0, -18), salto + glm::vec2(-15, 5),
                                          salto + glm::vec2(15, 5)};
    lienzo.draw_polygon(flecha, SIMBOLO);

    const glm::vec2 rayo = boton_rayo(pantalla);
    lienzo.draw_circle(rayo, RADIO_BOTON * 0.82f, RELLENO);
    lienzo.draw_ring(rayo, RADIO_BOTON * 0.82f, 36, BORDE, 3.0f);
    FormasHud::rayo_grande(lienzo, rayo, opaco(ORO));
}

void Hud::_dibujar_pausa(engine::Canvas& lienzo) {
    const glm::vec2 pantalla = size();
    const glm::vec2 c = boton_pausa(pantalla);
    FormasHud::boton_redondo(lienzo, c);
    lienzo.draw_rect({{c.x - 9.0f, c.y - 11.0f}, {6.0f, 22.0f}}, TONO);
    lienzo.draw_rect({{c.x + 3.0f, c.y - 11.0f}, {6.0f, 22.0f}}, TONO);
    if (!pausado) {
        const glm::vec2 ojo = boton_camara(pantalla);
        FormasHud::boton_redondo(lienzo, ojo);
        FormasHud::ojo(lienzo, ojo, TONO);
        return;
    }
    lienzo.draw_rect({{0.0f, 0.0f}, pantalla}, VELO);
    draw_text_centered(lienzo, {pantalla.x / 2.0f, 0.46f * pantalla.y}, "EN PAUSA", 42.0f, opaco(ORO));
    draw_text_centered(lienzo, {pantalla.x / 2.0f, 0.46f * pantalla.y + 34.0f},
                       _tactil ? "tocá la pantalla para seguir" : "P o Esc para seguir · MENÚ para cambiar de modo",
                       20.0f, opaco(BONE));
}

void Hud::_dibujar_mensaje(engine::Canvas& lienzo) {
    const glm::vec2 pantalla = size();
    const float a = float(std::clamp(_mensaje_t, 0.0, 1.0));
    const bool con_bajada = !_bajada.empty();
    const float m1 = measure_text(_mensaje, 34.0f);
    const float m2 = con_bajada ? measure_text(_bajada, 19.0f) : 0.0f;
    const float ancho = std::max(m1, m2);
    const float y = 0.155f * pantalla.y;
    const engine::Rect2 caja{{(pantalla.x - ancho) / 2.0f - 26.0f, y - 42.0f},
                             {ancho + 52.0f, 56.0f + (con_bajada ? 31.0f : 0.0f)}};
    lienzo.draw_rect(caja, glm::vec4(glm::vec3(TINTA), 0.62f * a));
    draw_text_centered(lienzo, {pantalla.x / 2.0f + 2.0f, y + 2.0f}, _mensaje, 34.0f, {0.0f, 0.0f, 0.0f, 0.55f * a});
    draw_text_centered(lienzo, {pantalla.x / 2.0f, y}, _mensaje, 34.0f, opaco(ORO, a));
    if (con_bajada) draw_text_centered(lienzo, {pantalla.x / 2.0f, y + 35.0f}, _bajada, 19.0f, opaco(BONE, 0.85f * a));
}

} // namespace senderos
