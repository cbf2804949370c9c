/*
 * Raises a mound of earth lumps, lets it stand and sinks it again, all timed by one clock that
 * stops during the hit-stop. The lumps hang from one holder node, so rising and sinking only
 * change that node's scale. Each step updates the scale first and tests the player last, so the
 * touch sees whether the rise has just ended.
 */
#include "rivera/guiones/Takuru.h"

#include "comun/Servicios.h"
#include "comun/Sonido.h"
#include "comun/Utileria.h"
#include "engine/core/Rng.h"
#include "engine/render/MeshInstance3D.h"
#include "rivera/guiones/Contexto.h"
#include "rivera/guiones/Velandro.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace rivera {

namespace {

using comun::Utileria;
using glm::vec3;

constexpr vec3 TIERRA{0.42f, 0.28f, 0.18f};
constexpr vec3 TIERRA_CLARA{0.55f, 0.38f, 0.24f};
constexpr vec3 OSCURA{0.28f, 0.18f, 0.12f};
constexpr float INCLINACION_MAX = 0.22f;

// +1 or −1 by the side of d, +1 when it is next to nothing.
int lado_de(float d) { return std::abs(d) <= 0.01f || d > 0.0f ? 1 : -1; }

} // namespace

Takuru::Takuru(Contexto& contexto) : Node3D("Takuru"), mundo(contexto) {}

// Swells quickly, then settles: the sine term adds up to 16% midway and nothing at either end. At
// k = 0.5 it gives about 1.0, at 0.7 about 1.09, and at 1 exactly 1.
float Takuru::subida(float k) {
    k = std::clamp(k, 0.0f, 1.0f);
    const float suave = 1.0f - std::pow(1.0f - k, 1.0f / 0.35f);
    return suave * (1.0f + std::sin(k * glm::pi<float>()) * 0.16f);
}

void Takuru::ready() {
    // Each mound of play is its own: height and lean differ from run to run.
    engine::Rng& azar = engine::unseeded_rng();
    _alto = float(azar.randf_range(ALTO_MIN, ALTO_MAX));
    _inclinacion = float(azar.randf_range(-INCLINACION_MAX, INCLINACION_MAX));

    _cuerpo = add<engine::Node3D>("Cuerpo");
    const engine::MeshPtr esfera = Utileria::esfera();
    const engine::MaterialPtr tierra = Utileria::mate(TIERRA), clara = Utileria::mate(TIERRA_CLARA),
                              oscura = Utileria::mate(OSCURA);
    const float h = _alto, w = _inclinacion;
    // A wide dark mound at the foot, then the lumps narrowing as they rise.
    Utileria::pieza(*_cuerpo, esfera, oscura, vec3(0.0f), {1.7f, 0.36f, 1.1f});
    for (int i = 0; i < TERRONES; ++i) {
        // Runs from 0 at the foot to 1 at the top; the 6 is TERRONES − 1 and must change with it.
        const float f = float(i) / 6.0f;
        const float radio = 0.62f + (0.16f - 0.62f) * std::pow(f, 0.8f);
        // The sideways offset never exceeds the drawn lean, so a lean of 0 gives a straight stack.
        const float x = std::sin(2.6f * f + 6.0f * w) * w;
        const vec3 en{x, h * f, 0.0f};
        Utileria::pieza(*_cuerpo, esfera, i % 2 == 0 ? tierra : clara, en, {2.0f * radio, 2.0f * h / 7.0f, 2.0f * radio});
        if (i == 0 || i == TERRONES - 1) continue;
        const float lado = i % 2 == 0 ? 1.0f : -1.0f;
        Utileria::pieza(*_cuerpo, esfera, oscura, en + vec3(lado * radio * 0.8f, 0.0f, radio * 0.3f),
                        vec3(radio * 0.5f));
    }
    _cuerpo->set_scale({1.0f, APLASTADA, 1.0f});

    if (comun::Sonido* s = comun::Servicios::sonido(*this)) s->ruido(0.35, 0.55, 700.0, 160.0);
}

void Takuru::physics_update(double dt) {
    if (comun::Servicios::congelado(*this)) return;
    _reloj += dt;
    if (_subiendo) {
        const float k = float(_reloj / SALIDA);
        if (k >= 1.0f) _subiendo = false;
        // The floor keeps the first instants, when the curve is near 0, from going flatter than
        // the starting scale.
        _cuerpo->set_scale({1.0f, _subiendo ? std::max(APLASTADA, subida(k)) : 1.0f, 1.0f});
    }
    // Halfway through the sinking, at 7.35 s, the mound is 1.15 wide and 0.5 high in scale. The
    // touch test still uses the full height until the node goes.
    if (_reloj > DURA) {
        const float k2 = float(std::clamp((_reloj - DURA) / HUNDE, 0.0, 1.0));
        _cuerpo->set_scale({1.0f + 0.3f * k2, std::max(1.0f - k2, 0.0f), 1.0f + 0.3f * k2});
        if (k2 >= 1.0f) {
            mundo.polvo_en(global_position());
            queue_free();
            return;
        }
    }
    _tocar_jugador();
}

void Takuru::_tocar_jugador() {
    Velandro* j = jugador.get();
    if (!j) return;
    const vec3 d = j->global_position() - global_position();
    if (std::abs(d.x) >= MEDIO_ANCHO || d.y <= -BAJO_PIE || d.y >= _alto) return;
    // Only one hit is tried per mound, even if he ignores it; later steps of the rise push him out
    // instead.
    if (_subiendo && !_golpeo) {
        _golpeo = true;
        j->recibir_golpe(lado_de(d.x));
        return;
    }
    // It stands as a pillar: he is put back out at its side.
    vec3 p = j->global_position();
    // Moves him just to the edge: at d.x = −0.5 he shifts by −0.25 to −0.75, which no longer
    // counts as touching.
    p.x += float(lado_de(d.x)) * (MEDIO_ANCHO - std::abs(d.x));
    j->set_global_position(p);
}

} // namespace rivera
