#pragma once
#include "comun/HudConPausa.h"
#include "engine/core/Ref.h"
#include "engine/ui/Control.h"
#include "senderos/guiones/Avisador.h"
#include "senderos/guiones/Tintable.h"

#include <glm/glm.hpp>

#include <string>

namespace comun {
class Pausa;
}

namespace senderos {

class Mundo;

// The trail world's heads-up display, drawn over the 3D view: lives, avatí,
// the lightning cooldown, full-screen flashes and one message at a time. It
// owns pausing (the pause button, P and Escape, the veil and the pause
// overlay) and the camera button, and on touch screens turns fingers into the
// player's movement, jump and lightning and the camera's look. The world makes
// it once and hands it `mundo` after every load; it runs while paused.
//
// Lengths are interface units (a 1280 × 720 screen), origin at the top left.
class Hud : public engine::Control, public Avisador, public Tintable, public comun::HudConPausa {
public:
    static constexpr glm::vec3 BONE{0.949f, 0.918f, 0.839f};
    static constexpr glm::vec3 ORO{0.988f, 0.808f, 0.259f};
    static constexpr glm::vec3 ROJO{0.878f, 0.243f, 0.196f};
    static constexpr glm::vec3 TEAL{0.243f, 0.769f, 0.714f};
    static constexpr glm::vec4 TINTA{0.078f, 0.051f, 0.122f, 0.55f};
    static constexpr float RADIO_PALANCA = 96.0f;
    static constexpr float RADIO_BOTON = 52.0f;
    static constexpr float SENS_TACTIL = 0.0042f;
    static constexpr double VIDA_NUEVA = 2.5;

    engine::Ref<Mundo> mundo;
    bool pausado = false;

    Hud();
    ~Hud() override;

    // ---- what the world and its actors call ----
    void avisar(const std::string& titulo, const std::string& bajada = "", double segundos = 2.8) override;
    void tintar(const glm::vec4& color, double segundos = 0.7) override;
    // Pulses the last full heart for a while.
    void vida_ganada();
    void alternar_pausa() override;
    bool esta_pausado() const override { return pausado; }

    // ---- read by tests and the drawing ----
    const std::string& mensaje() const { return _mensaje; }
    const std::string& bajada() const { return _bajada; }
    double mensaje_t() const { return _mensaje_t; }
    // The flash's alpha now (its colour's alpha, faded).
    float alfa_tinte() const;
    bool tactil() const { return _tactil; }
    comun::Pausa* pausa() const;

    // Where the touch controls and the top buttons stand on a screen of that size.
    static glm::vec2 boton_pausa(glm::vec2 pantalla) { return {pantalla.x / 2.0f, 38.0f}; }
    static glm::vec2 boton_camara(glm::vec2 pantalla) { return {pantalla.x / 2.0f + 74.0f, 38.0f}; }
    static glm::vec2 boton_salto(glm::vec2 pantalla) { return {pantalla.x - 96.0f, pantalla.y - 96.0f}; }
    static glm::vec2 boton_rayo(glm::vec2 pantalla) { return {pantalla.x - 208.0f, pantalla.y - 68.0f}; }

protected:
    void ready() override;
    void update(double dt) override;
    void input(const engine::InputEvent& e) override;
    void unhandled_input(const engine::InputEvent& e) override;
    void draw_control(engine::Canvas& lienzo) override;

private:
    // Turns the next camera view and tells it.
    void _cambiar_camara();
    void _quitar_pausa();
    // Lets go of every finger, so nothing stays held across a pause.
    void _soltar_dedos();
    void _poner_eje(glm::vec2 eje);
    bool _raton(const engine::InputEvent& e, glm::vec2 punto);
    bool _tocar(const engine::InputEvent& e, glm::vec2 punto);
    void _levantar(int dedo);
    void _arrastrar(const engine::InputEvent& e, glm::vec2 punto);
    glm::vec2 _a_unidades(glm::vec2 ventana) const;

    void _dibujar_vidas(engine::Canvas& lienzo);
    void _dibujar_avati(engine::Canvas& lienzo);
    void _dibujar_espera(engine::Canvas& lienzo);
    void _dibujar_tactil(engine::Canvas& lienzo);
    void _dibujar_pausa(engine::Canvas& lienzo);
    void _dibujar_mensaje(engine::Canvas& lienzo);

    std::string _mensaje, _bajada;
    double _mensaje_t = 0;
    double _vida_nueva = 0;
    int _dedo_palanca = -1;
    glm::vec2 _origen_palanca{0.0f}, _punta_palanca{0.0f};
    int _dedo_mirada = -1;
    int _dedo_salto = -1;
    bool _tactil = false;
    glm::vec4 _tinte{0.0f};
    double _tinte_t = 0, _tinte_dura = 0.7;
    engine::Ref<comun::Pausa> _pausa;
    char _texto_avati[24] = "x 0";
};

} // namespace senderos
