/*
 * Moves the camera either side-on along the level or behind the player, and lays a fading shake
 * over both. In the side view the rotation is fixed and only x follows the player, held within the
 * level's limits; placing it at once and easing it towards its goal share one routine. The shake
 * comes last in the frame, because it offsets the position the follow has just set.
 */
#include "rivera/guiones/Camara.h"

#include "engine/core/Rng.h"
#include "engine/core/SceneTree.h"
#include "engine/platform/Platform.h"
#include "rivera/guiones/Contexto.h"
#include "rivera/guiones/Velandro.h"

#include <algorithm>
#include <cmath>

namespace rivera {

namespace {
// Strength lost per second: a shake of 0.5 is over in 0.2 s.
constexpr float CAIDA_SACUDIDA = 2.5f;
constexpr glm::vec3 DETRAS_DE_EL{-4.6f, 2.3f, 2.4f};  // for a player facing right
constexpr glm::vec3 MIRA_ADELANTE{5.0f, 0.9f, 0.0f};
constexpr float SIGUE_DETRAS = 4.0f;
} // namespace

Camara::Camara() : Camera3D("Camara") { set_fov_degrees(40.0f); }

void Camara::ready() { colocar(); }

void Camara::colocar() {
    _orientar_de_costado();
    if (const Velandro* v = objetivo.get()) _ubicar(v->global_position(), 0.0, true);
}

void Camara::colocar_en(float x) {
    _orientar_de_costado();
    _ubicar({x, 0.0f, 0.0f}, 0.0, true);
}

void Camara::_orientar_de_costado() {
    set_rotation({glm::radians(PITCH_GRADOS), glm::radians(giro_grados), 0.0f});
}

float Camara::media_anchura() const {
    glm::ivec2 ventana{1280, 720};
    if (tree()) ventana = tree()->platform().window_size();
    // A window with a zero side would break the division, so 16:9 stands in for it.
    const float aspecto = ventana.y > 0 && ventana.x > 0 ? float(ventana.x) / float(ventana.y) : 16.0f / 9.0f;
    // With a 40-degree view at 16:9 this is about 0.65 × distancia.
    return distancia * std::tan(glm::radians(fov_degrees()) / 2.0f) * aspecto;
}

float Camara::centro_para(float x) const {
    const float h = media_anchura();
    const float izquierda = limite_x.x + h;
    // With limits 0 and 100 and a half width of 10, the centre stays between 10 and 90. When the
    // level is narrower than the view, the left bound wins and the level's left edge meets the
    // screen's.
    return std::clamp(x, izquierda, std::max(limite_x.y - h, izquierda));
}

void Camara::_ubicar(const glm::vec3& blanco, double dt, bool ya) {
    const float g = glm::radians(giro_grados);
    // Stepping back along the turned view keeps the target's column centred at any giro_grados.
    // The target's y is not used, so jumps do not move the view.
    const glm::vec3 meta{centro_para(blanco.x) + distancia * std::sin(g), altura + 0.5f,
                         distancia * std::cos(g)};
    if (ya) {
        set_global_position(meta);
        return;
    }
    // Capped at 1, so a long frame lands on the goal instead of passing it.
    const float k = std::clamp(float(dt) * suavizado, 0.0f, 1.0f);
    const glm::vec3 p = global_position();
    set_global_position(p + (meta - p) * k);
}

void Camara::_detras(double dt) {
    // Needs a player; update has already checked for one.
    const Velandro* v = objetivo.get();
    const float s = v->mirando >= 0 ? 1.0f : -1.0f;
    const glm::vec3 blanco = v->global_position();
    // Mirrored by the facing: a player at x = 10 facing right puts the goal at 5.4 and the look
    // point at 15.
    const glm::vec3 meta = blanco + glm::vec3(DETRAS_DE_EL.x * s, DETRAS_DE_EL.y, DETRAS_DE_EL.z);
    const float k = std::clamp(float(dt) * SIGUE_DETRAS, 0.0f, 1.0f);
    const glm::vec3 p = global_position();
    set_global_position(p + (meta - p) * k);
    look_at(blanco + glm::vec3(MIRA_ADELANTE.x * s, MIRA_ADELANTE.y, MIRA_ADELANTE.z));
}

void Camara::_temblar(double dt) {
    if (_sacudida <= 0.0f) return;
    _sacudida = std::max(0.0f, _sacudida - CAIDA_SACUDIDA * float(dt));
    engine::Rng& azar = engine::unseeded_rng();
    const float x = float(azar.randf_range(-1.0, 1.0));
    const float y = float(azar.randf_range(-1.0, 1.0));
    set_global_position(global_position() + glm::vec3(x, y, 0.0f) * _sacudida);
}

void Camara::update(double dt) {
    const Velandro* v = objetivo.get();
    if (!v) return;
    if (_modo == Modo::DETRAS) _detras(dt);
    else _ubicar(v->global_position(), dt, false);
    _temblar(dt);
}

void Camara::sacudir(float fuerza) {
    // Takes the stronger of the two shakes, so a weak one never cuts a strong one short. An
    // infinite strength is refused because it would never run down.
    if (std::isfinite(fuerza)) _sacudida = std::max(_sacudida, fuerza);
}

std::string Camara::cambiar_modo() {
    if (_modo == Modo::LATERAL) {
        _modo = Modo::DETRAS;
        return "detrás de Velandro";
    }
    _modo = Modo::LATERAL;
    // Restores the fixed rotation that look_at has changed and jumps straight to the side view.
    colocar();
    return "de costado";
}

} // namespace rivera
