#include "tools/portada/Logo.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace portada {

namespace {

constexpr float PI = 3.14159265358979f;

// ---------------------------------------------------------------- distances (negative inside)

float a_segmento(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-12f), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

// An ellipse of semi-axes `ejes` turned by `giro` radians: close enough to a
// true distance near its edge, which is all the coverage needs.
float elipse(glm::vec2 p, glm::vec2 centro, glm::vec2 ejes, float giro) {
    const glm::vec2 d = p - centro;
    const float c = std::cos(giro), s = std::sin(giro);
    const glm::vec2 q(c * d.x + s * d.y, -s * d.x + c * d.y);
    return (glm::length(q / ejes) - 1.0f) * std::min(ejes.x, ejes.y);
}

// A line through the points whose half width runs from r0 at the first point to r1 at the last.
float trazo(glm::vec2 p, const std::vector<glm::vec2>& puntos, float r0, float r1) {
    float d = 1e9f;
    const float tramos = float(puntos.size() - 1);
    for (size_t i = 0; i + 1 < puntos.size(); ++i) {
        const float r = r0 + (r1 - r0) * (float(i) + 0.5f) / tramos;
        d = std::min(d, a_segmento(p, puntos[i], puntos[i + 1]) - r);
    }
    return d;
}

std::vector<glm::vec2> bezier(glm::vec2 a, glm::vec2 control, glm::vec2 b, int tramos) {
    std::vector<glm::vec2> v;
    for (int i = 0; i <= tramos; ++i) {
        const float t = float(i) / float(tramos);
        v.push_back((1 - t) * (1 - t) * a + 2 * (1 - t) * t * control + t * t * b);
    }
    return v;
}

// Points on a circle from angle `desde` to `hasta` (radians, y down: 0 is +x, PI/2 is down).
std::vector<glm::vec2> arco(glm::vec2 centro, float radio, float desde, float hasta, int tramos) {
    std::vector<glm::vec2> v;
    for (int i = 0; i <= tramos; ++i) {
        const float a = desde + (hasta - desde) * float(i) / float(tramos);
        v.push_back(centro + radio * glm::vec2(std::cos(a), std::sin(a)));
    }
    return v;
}

void unir(std::vector<glm::vec2>& a, const std::vector<glm::vec2>& b) { a.insert(a.end(), b.begin(), b.end()); }

// ---------------------------------------------------------------- the word

// Letters of one even stroke, in units of the capital's height (x right, y
// down from its top), each with its advance.
struct Letra {
    std::vector<std::vector<glm::vec2>> trazos;
    float ancho;
};

std::vector<Letra> letras_quimbrel() {
    std::vector<Letra> l;
    // Q: a round O and a tail out of its lower right.
    l.push_back({{arco({0.5f, 0.5f}, 0.5f, 0, 2 * PI, 48), {{0.64f, 0.7f}, {0.98f, 1.04f}}}, 1.0f});
    // U
    {
        std::vector<glm::vec2> u = {{0.0f, 0.0f}};
        unir(u, arco({0.4f, 0.6f}, 0.4f, PI, 0, 24));
        u.push_back({0.8f, 0.0f});
        l.push_back({{u}, 0.8f});
    }
    // I
    l.push_back({{{{0.0f, 0.0f}, {0.0f, 1.0f}}}, 0.0f});
    // M
    l.push_back({{{{0.0f, 1.0f}, {0.0f, 0.0f}, {0.46f, 0.62f}, {0.92f, 0.0f}, {0.92f, 1.0f}}}, 0.92f});
    // B: two bowls, the lower one wider.
    {
        std::vector<glm::vec2> b = {{0.0f, 1.0f}, {0.0f, 0.0f}, {0.36f, 0.0f}};
        unir(b, arco({0.36f, 0.235f}, 0.235f, -PI / 2, PI / 2, 16));
        b.push_back({0.0f, 0.47f});
        std::vector<glm::vec2> abajo = {{0.0f, 0.47f}, {0.42f, 0.47f}};
        unir(abajo, arco({0.42f, 0.735f}, 0.265f, -PI / 2, PI / 2, 16));
        abajo.push_back({0.0f, 1.0f});
        l.push_back({{b, abajo}, 0.685f});
    }
    // R
    {
        std::vector<glm::vec2> r = {{0.0f, 1.0f}, {0.0f, 0.0f}, {0.4f, 0.0f}};
        unir(r, arco({0.4f, 0.26f}, 0.26f, -PI / 2, PI / 2, 16));
        r.push_back({0.0f, 0.52f});
        l.push_back({{r, {{0.34f, 0.52f}, {0.7f, 1.0f}}}, 0.7f});
    }
    // E
    l.push_back({{{{0.68f, 0.0f}, {0.0f, 0.0f}, {0.0f, 1.0f}, {0.68f, 1.0f}}, {{0.0f, 0.5f}, {0.54f, 0.5f}}}, 0.68f});
    // L
    l.push_back({{{{0.0f, 0.0f}, {0.0f, 1.0f}, {0.64f, 1.0f}}}, 0.64f});
    return l;
}

// The word laid out: every stroke in image units, centred on `centro_x`.
struct Palabra {
    std::vector<std::vector<glm::vec2>> trazos;
    float radio;
    glm::vec2 min, max;
};

Palabra armar_palabra(float centro_x, float arriba, float alto) {
    const float grosor = 0.17f, espacio = 0.42f;
    const std::vector<Letra> letras = letras_quimbrel();
    float total = 0;
    for (size_t i = 0; i < letras.size(); ++i) total += letras[i].ancho + (i + 1 < letras.size() ? espacio : 0.0f);
    Palabra w;
    w.radio = grosor * alto / 2;
    float x = centro_x - total * alto / 2;
    for (const Letra& letra : letras) {
        for (const auto& t : letra.trazos) {
            std::vector<glm::vec2> puesto;
            for (glm::vec2 q : t) puesto.push_back(glm::vec2(x, arriba) + q * alto);
            w.trazos.push_back(std::move(puesto));
        }
        x += (letra.ancho + espacio) * alto;
    }
    w.min = glm::vec2(centro_x - total * alto / 2, arriba) - glm::vec2(w.radio * 2 + 0.1f * alto);
    w.max = glm::vec2(centro_x + total * alto / 2, arriba + alto) + glm::vec2(w.radio * 2 + 0.1f * alto);
    return w;
}

float palabra(glm::vec2 p, const Palabra& w) {
    if (p.x < w.min.x || p.y < w.min.y || p.x > w.max.x || p.y > w.max.y) return 1e9f;
    float d = 1e9f;
    for (const auto& t : w.trazos) d = std::min(d, trazo(p, t, w.radio, w.radio));
    return d;
}

// ---------------------------------------------------------------- the emblem (circle of radius 1, y down)

float pajaro(glm::vec2 q) {
    float d = elipse(q, {0.1f, -0.04f}, {0.33f, 0.165f}, -0.2f);                    // body
    d = std::min(d, trazo(q, {{0.32f, -0.12f}, {0.52f, -0.2f}}, 0.07f, 0.02f));       // tail
    d = std::min(d, trazo(q, {{-0.14f, -0.08f}, {-0.25f, -0.3f}}, 0.085f, 0.07f));    // neck
    d = std::min(d, glm::length(q - glm::vec2(-0.27f, -0.33f)) - 0.1f);               // head
    d = std::min(d, trazo(q, bezier({-0.34f, -0.35f}, {-0.6f, -0.38f}, {-0.67f, -0.1f}, 14), 0.032f, 0.011f));  // bill
    d = std::min(d, trazo(q, {{0.06f, 0.08f}, {0.02f, 0.42f}}, 0.026f, 0.022f));       // legs
    d = std::min(d, trazo(q, {{0.17f, 0.07f}, {0.21f, 0.42f}}, 0.026f, 0.022f));
    return d;
}

// The wing's line and the eye, cut out of the bird.
float cortes_del_pajaro(glm::vec2 q) {
    float d = trazo(q, bezier({-0.08f, -0.1f}, {0.12f, 0.02f}, {0.36f, -0.1f}, 10), 0.018f, 0.012f);
    return std::min(d, glm::length(q - glm::vec2(-0.285f, -0.355f)) - 0.024f);
}

constexpr float HORIZONTE = 0.42f;

// ---------------------------------------------------------------- painting

// Coverage of an edge at signed distance d, smoothed over one pixel `px`.
float cubre(float d, float px) { return std::clamp(0.5f - d / px, 0.0f, 1.0f); }

// A grey over what is there, with straight alpha.
struct Pintura {
    float valor = 0, alfa = 0;
    void sobre(float v, float a) {
        const float nueva = a + alfa * (1 - a);
        if (nueva > 0) valor = (v * a + valor * alfa * (1 - a)) / nueva;
        alfa = nueva;
    }
    void borrar(float a) { alfa *= 1 - a; }
};

struct Dibujo {
    glm::vec2 centro{0.5f, 0.385f};
    float radio = 0.29f;
    Palabra nombre = armar_palabra(0.5f, 0.775f, 0.098f);

    // The colour at p (0..1, y down); `px` is one pixel in those units.
    Pintura pintar(glm::vec2 p, float px) const {
        Pintura c;
        const glm::vec2 q = (p - centro) / radio;
        const float qpx = px / radio;
        const float r = glm::length(q);
        if (r < 1.05f) {
            // The ring.
            c.sobre(1.0f, cubre(std::abs(r - 0.955f) - 0.045f, qpx));
            const float dentro = cubre(r - 0.86f, qpx);
            const float ave = pajaro(q);
            // The sun behind the bird, its lower part cut into bands, kept off the bird by a gap.
            float sol = cubre(glm::length(q - glm::vec2(0.0f, HORIZONTE)) - 0.64f, qpx) * cubre(q.y - HORIZONTE, qpx);
            for (float banda : {0.2f, 0.29f, 0.36f}) sol *= 1 - cubre(std::abs(q.y - banda) - 0.018f, qpx);
            sol *= 1 - cubre(ave - 0.045f, qpx);
            c.sobre(0.62f, sol * dentro);
            // The shore line and the sun's reflections on the water below it.
            float agua = trazo(q, {{-0.9f, HORIZONTE}, {0.9f, HORIZONTE}}, 0.03f, 0.03f);
            c.sobre(1.0f, cubre(agua, qpx) * dentro);
            const float reflejos[3][3] = {{0.53f, -0.46f, 0.44f}, {0.63f, -0.3f, 0.26f}, {0.73f, -0.14f, 0.1f}};
            for (const auto& f : reflejos) {
                float d = trazo(q, {{f[1], f[0]}, {f[2], f[0]}}, 0.022f, 0.022f);
                d = std::min(d, trazo(q, {{f[2] + 0.09f, f[0]}, {f[2] + 0.16f, f[0]}}, 0.022f, 0.022f));
                c.sobre(0.62f, cubre(d, qpx) * dentro);
            }
            // The bird itself, with its wing line and eye cut out.
            c.sobre(1.0f, cubre(ave, qpx) * dentro);
            c.borrar(cubre(cortes_del_pajaro(q), qpx) * cubre(ave + 0.01f, qpx));
        }
        c.sobre(1.0f, cubre(palabra(p, nombre), px));
        // Two short rules under the word's ends, and a dot between them.
        const float y = 0.925f;
        float d = std::min(trazo(p, {{0.17f, y}, {0.43f, y}}, 0.004f, 0.004f), trazo(p, {{0.57f, y}, {0.83f, y}}, 0.004f, 0.004f));
        d = std::min(d, glm::length(p - glm::vec2(0.5f, y)) - 0.009f);
        c.sobre(0.8f, cubre(d, px));
        return c;
    }
};

} // namespace

engine::Image dibujar_logo(int lado) {
    engine::Image imagen(lado, lado);
    const Dibujo dibujo;
    const float px = 1.0f / float(lado);
    // Sixteen samples a pixel, for smooth edges at any size.
    constexpr int N = 4;
    for (int y = 0; y < lado; ++y)
        for (int x = 0; x < lado; ++x) {
            float valor = 0, alfa = 0;
            for (int s = 0; s < N * N; ++s) {
                const glm::vec2 p((float(x) + (float(s % N) + 0.5f) / N) * px, (float(y) + (float(s / N) + 0.5f) / N) * px);
                const Pintura c = dibujo.pintar(p, px);
                valor += c.valor * c.alfa;
                alfa += c.alfa;
            }
            uint8_t* o = &imagen.pixels()[(size_t(y) * size_t(lado) + size_t(x)) * 4];
            const float v = alfa > 0 ? valor / alfa : 0.0f;
            const uint8_t gris = uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
            o[0] = o[1] = o[2] = gris;
            o[3] = uint8_t(std::lround(std::clamp(alfa / (N * N), 0.0f, 1.0f) * 255.0f));
        }
    return imagen;
}

} // namespace portada
