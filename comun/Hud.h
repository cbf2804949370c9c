#pragma once
#include "comun/ControlesTactiles.h"
#include "comun/Jefes.h"
#include "engine/core/Ref.h"
#include "engine/ui/Control.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace comun {

class Pausa;
class Visita;

// What both modes' heads-up displays share, drawn over the 3D view: hearts,
// the avatí count, the lightning cooldown ring, full-screen flashes, one
// message at a time and the pause button; the pause overlay while the player
// pauses; the fingers of the touch controls. The visit makes it through its
// mode, once, and keeps it over every load; the pause itself is the visit's,
// and the HUD shows it. It keeps running while the game is paused.
//
// Lengths are interface units (a 1280 × 720 screen), origin at the top left.
class Hud : public engine::Control {
public:
    static constexpr double VIDA_NUEVA = 2.5;  // the life-gained animation

    explicit Hud(std::string nombre);
    ~Hud() override;

    // ---- what the world and its actors call ----
    // Shows this message for that time, replacing any other at once.
    void avisar(const std::string& titulo, const std::string& bajada = "", double segundos = 2.8);
    // A full-screen flash of that colour fading out.
    void tintar(const glm::vec4& color, double segundos = 0.7);
    // Pulses the last full heart for a while.
    void vida_ganada();

    // ---- the pause, which is the visit's ----
    void alternar_pausa();
    // Paused by the player or a platform notice (the pause overlay is up).
    bool pausado() const;
    // Told by the visit whenever its pause changes.
    void mostrar_pausa(bool con_menu);
    Pausa* pausa() const;

    // ---- read by tests and the drawing ----
    const std::string& mensaje() const { return _mensaje; }
    const std::string& bajada() const { return _bajada; }
    double mensaje_t() const { return _mensaje_t; }
    // The flash's alpha now (its colour's alpha, faded).
    float alfa_tinte() const;
    bool tactil() const { return _tactil; }
    const ControlesTactiles& controles() const { return _controles; }

    Visita* visita() const { return _visita; }

protected:
    // How near a button a click, or a finger (which needs a little more room), must land.
    static constexpr float CLIC_ARRIBA = 30.0f;
    static constexpr float TOQUE_ARRIBA = 34.0f;

    // A fresh pause overlay as this mode wants it (title or not, camera button).
    virtual std::unique_ptr<Pausa> _nueva_pausa() = 0;
    // Whether the HUD takes input now: a world with a player, and no game over.
    virtual bool _con_jugador() const = 0;
    bool _atento() const;

    void ready() override;
    void update(double dt) override;
    // P, or Escape while the pointer is free (or always, `_escape_siempre`), pauses and resumes.
    void unhandled_input(const engine::InputEvent& e) override;

    // ---- the shared drawing, each as both modes draw it ----
    // The hearts, and under them the assists' mark while one is on.
    void _dibujar_vidas(engine::Canvas& lienzo);
    void _dibujar_avati(engine::Canvas& lienzo);
    // The cooldown ring at the top right: `espera` seconds left of `total`.
    void _dibujar_espera(engine::Canvas& lienzo, double espera, double total);
    void _dibujar_tinte(engine::Canvas& lienzo);
    // One bar at the bottom for the bosses `barra` stands for, none without
    // any; with `con_cuantos`, "x%d" after it while more than one stands.
    void _dibujar_barra_de_jefes(engine::Canvas& lienzo, const Jefes::Barra& barra, bool con_cuantos);
    void _dibujar_boton_pausa(engine::Canvas& lienzo, glm::vec2 centro);
    void _dibujar_mensaje(engine::Canvas& lienzo);

    glm::vec2 _a_unidades(glm::vec2 ventana) const;
    engine::Input& _entrada() const;

    // Fades every flash over this fixed time instead of its own length (0: its own).
    double _fundido_fijo = 0;
    // Escape pauses even while the pointer is captured (no camera takes it first).
    bool _escape_siempre = false;
    bool _tactil = false;
    ControlesTactiles _controles;

private:
    friend class Visita;
    void _quitar_pausa();
    void _dibujar_asistencia(engine::Canvas& lienzo);

    Visita* _visita = nullptr;
    std::string _mensaje, _bajada;
    double _mensaje_t = 0;
    double _vida_nueva = 0;
    glm::vec4 _tinte{0.0f};
    double _tinte_t = 0, _tinte_dura = 0.7;
    engine::Ref<Pausa> _pausa;
    char _texto_avati[24] = "x 0";
    char _texto_asistencia[24] = "";
};

} // namespace comun
