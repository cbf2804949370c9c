#include "senderos/guiones/Rama.h"

#include "comun/Colores.h"
#include "engine/core/Rng.h"
#include "engine/core/Transform3D.h"
#include "senderos/guiones/Utileria.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace senderos {

namespace {

using glm::vec3;
using comun::Colores;

constexpr float CUARTO_DE_VUELTA = glm::half_pi<float>();

// The log: three bark lengths laid end to end, each this share of the whole,
// their centres this share apart (so together they span the whole length).
constexpr float TRAMO = 0.38f;
constexpr float ENTRE_TRAMOS = 0.31f;
constexpr float CORRIMIENTO = 0.06f;  // the greatest sideways nudge of a length
constexpr float INCLINACION = 0.05f;  // the greatest tilt of a length, in radians

float azar(engine::Rng& rng, float a, float b) { return float(rng.randf_range(a, b)); }

} // namespace

Rama::Rama() : StaticBody("Rama") {}

uint64_t Rama::semilla_de(const vec3& p) {
    return uint64_t(std::floor(std::abs(double(p.x)) * 131.0 + std::abs(double(p.z)) * 17.0));
}

// Its place is known now. (Not in enter_tree: a child added there would be
// entered a second time by the walk that is entering this node.)
void Rama::ready() {
    // The box stands across the trail from the floor to about 0.76.
    const float alto = 0.85f * ALTO;
    const vec3 medida = a_lo_largo_de_x ? vec3(largo, alto, GRUESO) : vec3(GRUESO, alto, largo);
    add_box(medida, vec3(0.0f, 0.42f * ALTO, 0.0f));
    _armar_aspecto();
}

void Rama::_armar_aspecto() {
    engine::Rng rng(semilla_de(global_position()));
    _aspecto = add<engine::Node3D>("Aspecto");
    // The pieces are laid along x; a log along z is the same log turned.
    if (!a_lo_largo_de_x) _aspecto->set_rotation({0.0f, CUARTO_DE_VUELTA, 0.0f});
    engine::Node3D& a = *_aspecto;

    const float medio = ALTO / 2;      // the log's axis above the base
    const float radio = GRUESO / 2;
    const vec3 acostado(0.0f, 0.0f, CUARTO_DE_VUELTA);  // a cylinder's axis from y onto x

    // The log: three bark lengths, each a little darker than the one before.
    for (int i = 0; i < 3; ++i) {
        const float x = float(i - 1) * ENTRE_TRAMOS * largo;
        const float z = azar(rng, -CORRIMIENTO, CORRIMIENTO);
        const float cabeceo = azar(rng, -INCLINACION, INCLINACION);
        const float guinada = azar(rng, -INCLINACION, INCLINACION);
        Utileria::pieza(a, Utileria::cilindro(), Utileria::mate(Colores::oscurecer(tono, 0.05f * float(i)), SATURACION),
                        {x, medio, z}, {GRUESO, TRAMO * largo, GRUESO}, acostado + vec3(0.0f, guinada, cabeceo));
    }

    // The cut faces at both ends, a little narrower than the log.
    const float punta = (ENTRE_TRAMOS + TRAMO / 2) * largo;
    for (const float lado : {-1.0f, 1.0f})
        Utileria::pieza(a, Utileria::cilindro(), Utileria::mate(corte, SATURACION), {lado * punta, medio, 0.0f},
                        {0.92f * GRUESO, 0.1f, 0.92f * GRUESO}, acostado);

    // Two twigs sticking up from the top, tilted at random.
    const engine::MeshPtr ramita = Utileria::cono(0.02f, 0.1f);
    for (int i = 0; i < 2; ++i) {
        const float x = azar(rng, -0.35f, 0.35f) * largo;
        const float alto = azar(rng, 0.4f, 0.7f);
        const vec3 giro(azar(rng, -0.5f, 0.5f), 0.0f, azar(rng, -0.5f, 0.5f));
        // The twig's foot stays in the bark, whichever way it leans.
        const vec3 mitad = engine::basis_from_euler(giro) * vec3(0.0f, alto / 2, 0.0f);
        Utileria::pieza(a, ramita, Utileria::mate(Colores::oscurecer(tono, 0.12f), SATURACION),
                        vec3(x, medio + radio * 0.8f, 0.0f) + mitad, {1.0f, alto, 1.0f}, giro);
    }

    // The moss: a flattened strip along the top.
    if (musgo)
        Utileria::pieza(a, Utileria::esfera(), Utileria::mate(MUSGO, SATURACION), {0.0f, medio + radio * 0.92f, 0.0f},
                        {0.7f * largo, 0.12f, GRUESO * 0.6f});
}

} // namespace senderos
