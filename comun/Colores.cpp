/*
 * Adjusts colours and writes them as hex. Saturation goes through hue, saturation and value and
 * back, while darkening and lightening work on the channels directly; the RGBA forms carry alpha
 * over as it is.
 */
#include "comun/Colores.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace comun {

namespace {

glm::vec3 a_hsv(const glm::vec3& c) {
    float maximo = std::max({c.x, c.y, c.z});
    float minimo = std::min({c.x, c.y, c.z});
    float delta = maximo - minimo;
    float h = 0.0f;
    // Greys have no spread to divide by, so their hue stays 0.
    if (delta > 0.0f) {
        if (maximo == c.x) h = std::fmod((c.y - c.z) / delta, 6.0f);
        else if (maximo == c.y) h = (c.z - c.x) / delta + 2.0f;
        else h = (c.x - c.y) / delta + 4.0f;
        h /= 6.0f;
        // Reds that lean to blue come out negative: (1, 0, 0.5) gives -0.5 / 6 = -0.083, which
        // wraps to 0.917.
        if (h < 0.0f) h += 1.0f;
    }
    float s = maximo > 0.0f ? delta / maximo : 0.0f;
    return {h, s, maximo};
}

glm::vec3 desde_hsv(const glm::vec3& hsv) {
    float h = hsv.x * 6.0f, s = hsv.y, v = hsv.z;
    // A hue of exactly 1 gives 6, which the remainder brings back to sector 0, red.
    int sector = int(std::floor(h)) % 6;
    float f = h - std::floor(h);
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
    }
}

} // namespace

glm::vec3 Colores::saturar(const glm::vec3& color, float factor) {
    glm::vec3 hsv = a_hsv(color);
    hsv.y = std::min(1.0f, hsv.y * factor);
    return desde_hsv(hsv);
}

glm::vec4 Colores::saturar(const glm::vec4& color, float factor) {
    return glm::vec4(saturar(glm::vec3(color), factor), color.w);
}

glm::vec3 Colores::oscurecer(const glm::vec3& c, float k) { return c * (1.0f - k); }
glm::vec4 Colores::oscurecer(const glm::vec4& c, float k) { return glm::vec4(glm::vec3(c) * (1.0f - k), c.w); }
glm::vec3 Colores::aclarar(const glm::vec3& c, float k) { return c + (glm::vec3(1.0f) - c) * k; }
glm::vec4 Colores::aclarar(const glm::vec4& c, float k) { return glm::vec4(aclarar(glm::vec3(c), k), c.w); }

std::string Colores::hex(const glm::vec3& c) {
    // Clamped so that each channel fits two digits: 0.5 gives 127.5, rounded to 128, written 80.
    auto canal = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    char texto[8];
    std::snprintf(texto, sizeof texto, "%02x%02x%02x", canal(c.x), canal(c.y), canal(c.z));
    return texto;
}

} // namespace comun
