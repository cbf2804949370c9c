#pragma once
#include <glm/glm.hpp>

namespace engine {
class Canvas;
}

namespace comun {

// The HUDs' drawn shapes (both modes), in the canvas's current units: the heart, the
// avatí kernel, ovals, the lightning bolts and the round top buttons.
class FormasHud {
public:
    // A heart of size r: two lobes over a point, filled as one outline so a
    // translucent heart shows no darker overlaps.
    static void corazon(engine::Canvas& lienzo, glm::vec2 centro, float r, const glm::vec4& color);
    static void ovalo(engine::Canvas& lienzo, glm::vec2 centro, float rx, float ry, const glm::vec4& color);
    // The avatí kernel, 24 high.
    static void grano(engine::Canvas& lienzo, glm::vec2 centro);
    // The small bolt in the middle of the cooldown ring.
    static void rayo_chico(engine::Canvas& lienzo, glm::vec2 centro, const glm::vec4& color);
    // The bolt on the lightning button.
    static void rayo_grande(engine::Canvas& lienzo, glm::vec2 centro, const glm::vec4& color);
    // A dark disc of radius 26 with a light ring: the pause and camera buttons.
    static void boton_redondo(engine::Canvas& lienzo, glm::vec2 centro);
    // The camera button's eye: lids and pupil.
    static void ojo(engine::Canvas& lienzo, glm::vec2 centro, const glm::vec4& color);
};

} // namespace comun
