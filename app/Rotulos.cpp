/*
 * Draws a title and a list of world-anchored texts onto a canvas. Texts pile up through poner, and
 * draw projects each one afresh on every call, so they follow the camera.
 */
#include "app/Rotulos.h"

#include "engine/render/Camera3D.h"
#include "engine/render/Canvas.h"

namespace app {

namespace {

constexpr glm::vec4 HUESO{0.949f, 0.918f, 0.839f, 1.0f};
constexpr glm::vec4 SOMBRA{0.05f, 0.04f, 0.06f, 0.75f};

// The shadow goes first, 1.5 units right and down, so the bone text covers it.
void con_sombra(engine::Canvas& c, glm::vec2 donde, const std::string& texto, float tamano) {
    engine::Font* negrita = c.default_bold();
    c.draw_text_centered(donde + glm::vec2(1.5f, 1.5f), texto, tamano, SOMBRA, negrita);
    c.draw_text_centered(donde, texto, tamano, HUESO, negrita);
}

} // namespace

Rotulos::Rotulos() : engine::CanvasItem("Rotulos") {}

void Rotulos::poner(const glm::vec3& donde, std::string texto) { _rotulos.push_back({donde, std::move(texto)}); }

void Rotulos::draw(engine::Canvas& lienzo) {
    const glm::vec2 tamano(lienzo.size());
    // The title needs no camera, so it is drawn before the camera check; its y is 26 + 14 = 40.
    if (!_titulo.empty()) con_sombra(lienzo, {tamano.x * 0.5f, TAMANO_TITULO + 14.0f}, _titulo, TAMANO_TITULO);
    if (!_camara) return;
    const glm::ivec2 vista = lienzo.size();
    for (const Rotulo& r : _rotulos) {
        bool detras = false;
        const glm::vec2 p = _camara->project_to_screen(r.donde, vista, &detras);
        // A point behind the camera has no meaningful screen position, so its text is skipped.
        if (!detras) con_sombra(lienzo, p, r.texto, TAMANO);
    }
}

} // namespace app
