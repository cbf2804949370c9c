// Draws the game's icon: Velandro, a small round thunder spirit, over a night
// sky with a lightning bolt behind him. Run by hand after changing the
// drawing and commit the picture:
//
//   cmake --build build --target velandro_icono
//   build/velandro_icono app/escritorio/velandro.png 256
#include "engine/render/Image.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Distance from p to the segment ab.
float distancia_a_segmento(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

// Inside a rounded square filling the unit square, signed (negative inside).
float cuadro_redondeado(glm::vec2 p, float radio) {
    const glm::vec2 q = glm::abs(p - glm::vec2(0.5f)) - glm::vec2(0.5f - radio);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radio;
}

// Coverage of an edge at signed distance d, smoothed over one pixel of width `px`.
float cubre(float d, float px) { return std::clamp(0.5f - d / px, 0.0f, 1.0f); }

glm::vec4 sobre(glm::vec4 fondo, glm::vec3 color, float alfa) {
    const glm::vec3 rgb = glm::mix(glm::vec3(fondo), color, alfa);
    return {rgb, std::max(fondo.w, alfa)};
}

// The colour of the icon at p (0..1, y down); `px` is one pixel in those units.
glm::vec4 pintar(glm::vec2 p, float px) {
    glm::vec4 c(0.0f);
    // The night sky, lighter toward the top.
    const float marco = cubre(cuadro_redondeado(p, 0.18f), px);
    const glm::vec3 cielo = glm::mix(glm::vec3(0.16f, 0.22f, 0.46f), glm::vec3(0.05f, 0.06f, 0.18f), p.y);
    c = sobre(c, cielo, marco);

    // The bolt: a zigzag from the top right to the bottom left.
    const glm::vec2 rayo[] = {{0.86f, 0.08f}, {0.62f, 0.42f}, {0.84f, 0.48f}, {0.60f, 0.92f}};
    float d = 1e9f;
    for (int i = 0; i + 1 < 4; ++i) d = std::min(d, distancia_a_segmento(p, rayo[i], rayo[i + 1]));
    c = sobre(c, glm::vec3(1.0f, 0.86f, 0.30f), 0.35f * cubre(d - 0.075f, 0.06f) * marco);
    c = sobre(c, glm::vec3(1.0f, 0.93f, 0.45f), cubre(d - 0.035f, px) * marco);

    // The body: a round spirit, lit from the top left.
    const glm::vec2 centro(0.44f, 0.58f);
    const float radio = 0.26f;
    const glm::vec2 q = (p - centro) / radio;
    const float r2 = glm::dot(q, q);
    if (r2 < 1.2f) {
        const glm::vec3 normal(q.x, q.y, std::sqrt(std::max(0.0f, 1.0f - r2)));
        const float luz = std::max(0.0f, glm::dot(normal, glm::normalize(glm::vec3(-0.5f, -0.6f, 0.8f))));
        const glm::vec3 piel = glm::mix(glm::vec3(0.20f, 0.42f, 0.86f), glm::vec3(0.62f, 0.86f, 1.0f), luz);
        c = sobre(c, piel, cubre(glm::length(p - centro) - radio, px));
        // Two eyes with a glint each.
        for (float lado : {-1.0f, 1.0f}) {
            const glm::vec2 ojo = centro + glm::vec2(lado * 0.085f, -0.03f);
            const glm::vec2 e = (p - ojo) / glm::vec2(0.038f, 0.058f);
            c = sobre(c, glm::vec3(0.04f, 0.05f, 0.12f), cubre((glm::length(e) - 1.0f) * 0.04f, px));
            c = sobre(c, glm::vec3(1.0f), cubre(glm::length(p - ojo - glm::vec2(-0.012f, -0.02f)) - 0.012f, px));
        }
    }
    return c;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: velandro_icono FILE.png SIZE\n");
        return 2;
    }
    const int lado = std::atoi(argv[2]);
    if (lado < 16 || lado > 1024) {
        std::fprintf(stderr, "velandro_icono: SIZE must be 16 to 1024 pixels\n");
        return 2;
    }
    engine::Image imagen(lado, lado);
    // Four samples a pixel, for smooth edges.
    const float px = 1.0f / float(lado);
    for (int y = 0; y < lado; ++y)
        for (int x = 0; x < lado; ++x) {
            glm::vec4 suma(0.0f);
            for (int s = 0; s < 4; ++s) {
                const glm::vec2 p((float(x) + 0.25f + 0.5f * float(s % 2)) * px, (float(y) + 0.25f + 0.5f * float(s / 2)) * px);
                suma += pintar(p, px);
            }
            uint8_t* o = &imagen.pixels()[(size_t(y) * size_t(lado) + size_t(x)) * 4];
            for (int k = 0; k < 4; ++k) o[k] = uint8_t(std::lround(std::clamp(suma[k] / 4.0f, 0.0f, 1.0f) * 255.0f));
        }
    if (!imagen.save_png(argv[1])) {
        std::fprintf(stderr, "velandro_icono: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
