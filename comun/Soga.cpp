/*
 * Lays cylinders end to end along a sagging parabola and, when the noose has a radius, round a
 * ring at the far end. The constructor makes the pieces once; `tender` only moves them, storing
 * the ends and the sag first because `punto` reads them.
 */
#include "comun/Soga.h"

#include "comun/KitDeCuerpos.h"
#include "engine/render/MeshInstance3D.h"

#include <cmath>
#include <numbers>

namespace comun {

using glm::vec3;

namespace {

constexpr vec3 ARRIBA{0.0f, 1.0f, 0.0f};

// A unit vector square to `d`, level where it can be.
vec3 de_traves(const vec3& d) {
    const vec3 c = glm::cross(ARRIBA, d);
    // Along a vertical `d` the cross product vanishes and could not be normalised; the x axis is
    // square to it then.
    return glm::length(c) > 1e-4f ? glm::normalize(c) : vec3(1.0f, 0.0f, 0.0f);
}

} // namespace

Soga::Soga(const KitDeCuerpos& kit, const vec3& color, float radio, float lazo)
    : engine::Node3D("Soga"), _radio(radio), _lazo(lazo) {
    for (auto& t : _tramos) t = kit.cil(*this, color, vec3(0.0f), vec3(2.0f * radio, 1.0f, 2.0f * radio));
    for (auto& n : _nudos) {
        n = kit.cil(*this, color, vec3(0.0f), vec3(2.0f * radio, 1.0f, 2.0f * radio));
        n->set_visible(lazo > 0.0f);
    }
}

vec3 Soga::punto(float u) const {
    // A parabola through both ends, `comba` down at its middle.
    return _desde + (_hasta - _desde) * u - ARRIBA * (_comba * 4.0f * u * (1.0f - u));
}

void Soga::tender(const vec3& desde, const vec3& hasta, float comba) {
    _desde = desde;
    _hasta = hasta;
    _comba = comba;
    for (int i = 0; i < TRAMOS; ++i) _entre(*_tramos[size_t(i)], punto(float(i) / TRAMOS), punto(float(i + 1) / TRAMOS));
    if (_lazo <= 0.0f) return;
    // The noose: a ring upright across the line, hanging from its end.
    const vec3 linea = hasta - desde;
    const vec3 adelante = glm::length(linea) > 1e-4f ? glm::normalize(linea) : vec3(0.0f, 0.0f, 1.0f);
    const vec3 lado = de_traves(adelante);
    const vec3 alto = glm::normalize(glm::cross(adelante, lado));
    // One radius below the end, so the ring's point 0 falls exactly on `hasta`.
    const vec3 centro = hasta - alto * _lazo;
    auto en = [&](int i) {
        const float a = 2.0f * std::numbers::pi_v<float> * float(i) / LAZADA;
        return centro + (alto * std::cos(a) + lado * std::sin(a)) * _lazo;
    };
    for (int i = 0; i < LAZADA; ++i) _entre(*_nudos[size_t(i)], en(i), en(i + 1));
}

void Soga::_entre(engine::MeshInstance3D& pieza, const vec3& a, const vec3& b) const {
    const vec3 tramo = b - a;
    const float largo = glm::length(tramo);
    // Two points that coincide give no direction, so the piece stands upright instead of dividing
    // by zero.
    const vec3 eje = largo > 1e-6f ? tramo / largo : ARRIBA;
    const vec3 x = de_traves(eje), z = glm::cross(x, eje);
    const float grueso = 2.0f * _radio;
    // The columns are the piece's axes, scaled. Adding the thickness lengthens it by one radius at
    // each end: radius 0.05 and length 0.5 give 0.6.
    const glm::mat3 base(x * grueso, eje * (largo + grueso), z * grueso);
    pieza.set_transform(engine::Transform3D(base, (a + b) * 0.5f));
}

} // namespace comun
