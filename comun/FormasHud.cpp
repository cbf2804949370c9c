#include "comun/FormasHud.h"

#include "engine/render/Canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace comun {

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr int PUNTOS_CORAZON = 48;  // a multiple of 4, so the notch and the tip are points of the outline

// How far a ray from the origin runs inside a disc that holds the origin.
float salida_disco(glm::vec2 dir, glm::vec2 centro, float radio) {
    const float b = glm::dot(dir, centro);
    const float c = glm::dot(centro, centro) - radio * radio;  // < 0: the origin is inside
    return b + std::sqrt(std::max(0.0f, b * b - c));
}

// How far a ray from the origin runs inside a convex triangle that holds the origin.
float salida_triangulo(glm::vec2 dir, const std::array<glm::vec2, 3>& t) {
    float salida = 1e9f;
    for (size_t i = 0; i < 3; ++i) {
        const glm::vec2 a = t[i], b = t[(i + 1) % 3];
        const glm::vec2 normal(b.y - a.y, a.x - b.x);
        const float hacia = glm::dot(dir, normal);
        const float lado = glm::dot(a, normal);
        // The origin is inside, so the edge's line is ahead where the ray moves toward it.
        if (hacia * lado > 0.0f) salida = std::min(salida, lado / hacia);
    }
    return salida;
}

// The outline of a heart of size 1 around its centre. The lobes and the
// triangle all hold the centre, so their union is seen whole from it: each
// outline point is the farthest exit of its ray from the three pieces.
const std::array<glm::vec2, PUNTOS_CORAZON>& contorno_corazon() {
    static const std::array<glm::vec2, PUNTOS_CORAZON> puntos = [] {
        const std::array<glm::vec2, 3> triangulo{glm::vec2(-1.02f, -0.05f), glm::vec2(1.02f, -0.05f),
                                                 glm::vec2(0.0f, 1.15f)};
        std::array<glm::vec2, PUNTOS_CORAZON> p{};
        for (int k = 0; k < PUNTOS_CORAZON; ++k) {
            const float a = 2.0f * PI * float(k) / float(PUNTOS_CORAZON);
            const glm::vec2 dir(std::cos(a), std::sin(a));
            const float t = std::max({salida_disco(dir, {-0.5f, -0.25f}, 0.58f),
                                      salida_disco(dir, {0.5f, -0.25f}, 0.58f), salida_triangulo(dir, triangulo)});
            p[size_t(k)] = dir * t;
        }
        return p;
    }();
    return puntos;
}

template <size_t N>
void poligono(engine::Canvas& lienzo, glm::vec2 centro, const std::array<glm::vec2, N>& forma, float escala,
              const glm::vec4& color) {
    std::array<glm::vec2, N> p{};
    for (size_t i = 0; i < N; ++i) p[i] = centro + forma[i] * escala;
    lienzo.draw_polygon(p, color);
}

} // namespace

void FormasHud::corazon(engine::Canvas& lienzo, glm::vec2 centro, float r, const glm::vec4& color) {
    poligono(lienzo, centro, contorno_corazon(), r, color);
}

void FormasHud::ovalo(engine::Canvas& lienzo, glm::vec2 centro, float rx, float ry, const glm::vec4& color) {
    std::array<glm::vec2, 16> p{};
    for (size_t k = 0; k < p.size(); ++k) {
        const float a = 2.0f * PI * float(k) / 16.0f;
        p[k] = centro + glm::vec2(std::cos(a) * rx, std::sin(a) * ry);
    }
    lienzo.draw_polygon(p, color);
}

void FormasHud::grano(engine::Canvas& lienzo, glm::vec2 c) {
    const float y0 = c.y - 12.0f, y1 = c.y + 12.0f;
    const std::array<glm::vec2, 4> oscuro{glm::vec2(c.x - 4.6f, y0), glm::vec2(c.x + 4.6f, y0),
                                          glm::vec2(c.x + 7.2f, y1), glm::vec2(c.x - 7.2f, y1)};
    lienzo.draw_polygon(oscuro, {0.8f, 0.55f, 0.12f, 1.0f});
    const std::array<glm::vec2, 4> luz{glm::vec2(c.x - 4.6f, y0), glm::vec2(c.x + 4.6f * 0.45f, y0),
                                       glm::vec2(c.x + 7.2f * 0.45f, y1), glm::vec2(c.x - 7.2f, y1)};
    lienzo.draw_polygon(luz, {0.988f, 0.808f, 0.259f, 1.0f});
    ovalo(lienzo, {c.x, y1}, 7.2f, 2.6f, {0.8f, 0.55f, 0.12f, 1.0f});
    ovalo(lienzo, {c.x, y0}, 4.6f, 2.0f, {1.0f, 0.92f, 0.62f, 1.0f});
    lienzo.draw_line({c.x - 4.6f * 0.45f, y0 + 4.0f}, {c.x - 7.2f * 0.5f, y1 - 4.0f}, {1.0f, 0.97f, 0.82f, 0.85f},
                     2.0f);
}

void FormasHud::rayo_chico(engine::Canvas& lienzo, glm::vec2 centro, const glm::vec4& color) {
    static constexpr std::array<glm::vec2, 6> FORMA{glm::vec2(2, -9), glm::vec2(-5, 1), glm::vec2(-1, 1),
                                                    glm::vec2(-3, 9), glm::vec2(5, -2), glm::vec2(1, -2)};
    poligono(lienzo, centro, FORMA, 1.0f, color);
}

void FormasHud::rayo_grande(engine::Canvas& lienzo, glm::vec2 centro, const glm::vec4& color) {
    static constexpr std::array<glm::vec2, 6> FORMA{glm::vec2(3, -17), glm::vec2(-9, 2), glm::vec2(-2, 2),
                                                    glm::vec2(-5, 17), glm::vec2(9, -4), glm::vec2(2, -4)};
    poligono(lienzo, centro, FORMA, 1.0f, color);
}

void FormasHud::boton_redondo(engine::Canvas& lienzo, glm::vec2 centro) {
    lienzo.draw_circle(centro, 26.0f, {0.05f, 0.03f, 0.09f, 0.42f});
    lienzo.draw_ring(centro, 26.0f, 32, {0.95f, 0.94f, 0.9f, 0.6f}, 2.0f);
}

void FormasHud::ojo(engine::Canvas& lienzo, glm::vec2 c, const glm::vec4& color) {
    // The upper lid left to right, then the lower lid right to left; the line closes itself.
    std::array<glm::vec2, 32> p{};
    size_t n = 0;
    for (int k = 0; k <= 16; ++k) {
        const float a = PI * float(k) / 16.0f;
        p[n++] = c + glm::vec2(-15.0f * std::cos(a), -9.0f * std::sin(a));
    }
    for (int k = 1; k <= 15; ++k) {
        const float a = PI * float(k) / 16.0f;
        p[n++] = c + glm::vec2(15.0f * std::cos(a), 9.0f * std::sin(a));
    }
    lienzo.draw_polyline(p, color, 2.5f, true);
    lienzo.draw_circle(c, 5.5f, color);
}

} // namespace comun
