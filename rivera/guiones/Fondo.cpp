/*
 * Fills the background of a riverbank level with scenery made of stretched boxes, spheres and
 * cylinders. `poner` goes through the layers, places each plant, has `elegir` pick its species by
 * weight and `especie` find the builder by name in `ESPECIES`. The builders size their pieces by
 * the layer's factor `e` and draw their variations from the layer's one generator. The same world
 * and width therefore give the same scenery, and a draw added or removed shifts all that follows
 * it in that layer.
 */
#include "rivera/guiones/Fondo.h"

#include "engine/core/Transform3D.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace rivera {

namespace {

using engine::Rng;
using glm::vec3;
using O = Fondo::Opcion;

constexpr float VUELTA = glm::two_pi<float>();

// Every draw sits in its own statement, so the order of draws is the order written.
float u(Rng& rng, double a, double b) { return float(rng.randf_range(a, b)); }
float r(Rng& rng) { return float(rng.randf()); }

// ---- the mixes, world by world and layer by layer ----
constexpr O M1_0[] = {{1.0, "arbolAlto"}};
// The weights of a list add up to 1, because `elegir` spends a draw between 0 and 1 on them; any
// shortfall would go to the list's first entry. The names must match those in `ESPECIES` letter
// for letter.
constexpr O M1_1[] = {{0.6, "arbolAlto"}, {0.25, "pindo"}, {0.15, "helecho"}};
constexpr O M1_2[] = {{0.4, "sotobosque"}, {0.26, "helecho"}, {0.16, "pindo"}, {0.08, "arbolAlto"}, {0.1, "liana"}};
constexpr O M2_0[] = {{1.0, "arbolSeco"}};
constexpr O M2_1[] = {{0.7, "arbolSeco"}, {0.3, "garza"}};
constexpr O M2_2[] = {{0.38, "camalote"}, {0.25, "totora"}, {0.21, "irupe"}, {0.09, "arbolSeco"}, {0.07, "garza"}};
constexpr O M3_0[] = {{1.0, "totora"}};
constexpr O M3_1[] = {{0.75, "totora"}, {0.25, "garza"}};
constexpr O M3_2[] = {{0.45, "totora"}, {0.27, "pastizal"}, {0.18, "camalote"}, {0.1, "garza"}};
constexpr O M4_0[] = {{0.8, "quebracho"}, {0.2, "cerro"}};
constexpr O M4_1[] = {{0.45, "quebracho"}, {0.25, "paloBorracho"}, {0.3, "mata"}};
constexpr O M4_2[] = {{0.42, "mata"}, {0.34, "ramaSeca"}, {0.13, "cardon"}, {0.11, "quebracho"}};
constexpr O M5_0[] = {{0.58, "blob"}, {0.42, "troncoGigante"}};
constexpr O M5_1[] = {{0.32, "troncoGigante"}, {0.4, "guembe"}, {0.28, "helecho"}};
constexpr O M5_2[] = {{0.55, "sotobosque"}, {0.2, "guembe"}, {0.1, "troncoGigante"}, {0.15, "liana"}};
constexpr O M6_0[] = {{1.0, "karanday"}};
constexpr O M6_1[] = {{0.42, "karanday"}, {0.58, "pastizal"}};
constexpr O M6_2[] = {{0.52, "pastizal"}, {0.22, "mata"}, {0.26, "karanday"}};
constexpr O M7_0[] = {{0.3, "mesa"}, {0.7, "roca"}};
constexpr O M7_1[] = {{0.45, "roca"}, {0.25, "cueva"}, {0.3, "arbolPelado"}};
constexpr O M7_2[] = {{0.55, "roca"}, {0.24, "cueva"}, {0.21, "arbolPelado"}};
constexpr O M8_0[] = {{0.78, "troncoQuemado"}, {0.22, "humo"}};
constexpr O M8_1[] = {{0.7, "troncoQuemado"}, {0.3, "tocon"}};
constexpr O M8_2[] = {{0.48, "tocon"}, {0.32, "ramaSeca"}, {0.2, "troncoQuemado"}};

// One row per world, one column per layer; the number is how many plants the layer gets, whatever
// the level's width, so a longer level is sparser.
const Fondo::Mezcla MEZCLAS[8][3] = {
    {{26, M1_0}, {20, M1_1}, {26, M1_2}}, {{26, M2_0}, {19, M2_1}, {26, M2_2}},
    {{30, M3_0}, {19, M3_1}, {26, M3_2}}, {{20, M4_0}, {16, M4_1}, {24, M4_2}},
    {{12, M5_0}, {14, M5_1}, {22, M5_2}}, {{16, M6_0}, {15, M6_1}, {22, M6_2}},
    {{14, M7_0}, {16, M7_1}, {20, M7_2}}, {{22, M8_0}, {17, M8_1}, {22, M8_2}},
};

} // namespace

// The order of the entries does not matter, since the search is by name. A species in a mix but
// not here would be recorded as a plant and draw nothing.
const Fondo::Entrada Fondo::ESPECIES[] = {
    {"arbolAlto", &Fondo::_arbolAlto},       {"pindo", &Fondo::_pindo},
    {"helecho", &Fondo::_helecho},           {"sotobosque", &Fondo::_sotobosque},
    {"liana", &Fondo::_liana},               {"arbolSeco", &Fondo::_arbolSeco},
    {"garza", &Fondo::_garza},               {"camalote", &Fondo::_camalote},
    {"irupe", &Fondo::_irupe},               {"totora", &Fondo::_totora},
    {"pastizal", &Fondo::_pastizal},         {"quebracho", &Fondo::_quebracho},
    {"paloBorracho", &Fondo::_paloBorracho}, {"cardon", &Fondo::_cardon},
    {"mata", &Fondo::_mata},                 {"ramaSeca", &Fondo::_ramaSeca},
    {"troncoGigante", &Fondo::_troncoGigante}, {"guembe", &Fondo::_guembe},
    {"blob", &Fondo::_blob},                 {"karanday", &Fondo::_karanday},
    {"mesa", &Fondo::_mesa},                 {"roca", &Fondo::_roca},
    {"cueva", &Fondo::_cueva},               {"cerro", &Fondo::_cerro},
    {"troncoQuemado", &Fondo::_troncoQuemado}, {"tocon", &Fondo::_tocon},
    {"arbolPelado", &Fondo::_arbolPelado},   {"humo", &Fondo::_humo},
};

Fondo::Fondo(const comun::Perfil& perfil, comun::Piezas& piezas) : _perfil(perfil), _piezas(piezas) {}

Fondo::Mezcla Fondo::mezcla(int mundo, int estrato) {
    // Values out of range take the nearest world or layer: world 0 reads as 1, layer 5 as 2.
    return MEZCLAS[std::clamp(mundo, 1, 8) - 1][std::clamp(estrato, 0, 2)];
}

std::string_view Fondo::elegir(std::span<const Opcion> lista, double t) {
    for (const Opcion& o : lista) {
        // With 0.6, 0.25 and 0.15, a draw of 0.7 leaves 0.1 after the first weight and −0.15 after
        // the second, so the second species is chosen.
        t -= o.peso;
        if (t <= 0.0) return o.especie;
    }
    // Reached when rounding leaves a sliver above 0 after the last weight, or when the list is
    // empty; the empty name then matches no species.
    return lista.empty() ? std::string_view() : lista.front().especie;
}

void Fondo::poner(int mundo, int ancho) {
    _plantas.clear();
    const int n_mundo = std::clamp(mundo, 1, 8);
    for (int i = 0; i < int(ESTRATOS.size()); ++i) {
        const Estrato& capa = ESTRATOS[size_t(i)];
        const Mezcla m = mezcla(n_mundo, i);
        // Each layer has its own generator, so changing the mix of one leaves the others as they
        // were.
        Rng rng(semilla(i, n_mundo));
        for (int k = 0; k < m.cantidad; ++k) {
            float x, z;
            // World 6 draws no position. With 16 plants and a width of 100 they stand 112 / 16 = 7
            // apart, from −2.5 to 102.5.
            if (n_mundo == 6) {
                // The palm savanna stands in rows.
                x = -6.0f + (float(k) + 0.5f) * float(ancho + 12) / float(m.cantidad);
                z = capa.z;
            } else {
                // Plants spread up to 8 units past both ends of the level.
                x = u(rng, -8.0, double(ancho) + 8.0);
                // Moves the plant back from the layer's z, never forward, so none comes nearer
                // than its layer.
                const float atras = u(rng, 0.0, 2.4);
                z = capa.z - atras;
            }
            // Drawn after the place and before the builder's own draws; moving this line would
            // change the whole layer.
            const std::string_view nombre = elegir(m.lista, rng.randf());
            especie(nombre, x, z, capa.e, rng);
            _plantas.push_back({i, nombre, x, z});
        }
    }
}

bool Fondo::especie(std::string_view nombre, float x, float z, float e, Rng& rng) {
    for (const Entrada& entrada : ESPECIES)
        if (entrada.nombre == nombre) {
            (this->*entrada.construir)(x, z, e, rng);
            return true;
        }
    // An unknown name draws no piece and takes nothing from the generator.
    return false;
}

void Fondo::_pieza(std::string_view tipo, const vec3& color, const vec3& donde, const vec3& escala, const vec3& giro) {
    // Turned, then stretched along the world's axes: a turned piece is sheared.
    _piezas.poner(tipo, color, engine::Transform3D::rotated_then_scaled(donde, escala, giro));
}

// Heights below are above the floor's top unless said absolute. Side
// branches and arms lean outward, their tops away from the trunk.

void Fondo::_arbolAlto(float x, float z, float e, Rng& rng) {
    // Pieces are placed by their centre: a trunk of height a goes at PISO + a / 2 so that its foot
    // rests on the floor. Most trunks below do the same.
    const float a = u(rng, 4.4, 6.6) * e;
    const float c = u(rng, 1.5, 2.2) * e;
    _pieza("cil", _perfil.tronco, {x, PISO + a / 2, z}, {0.85f * e, a, 0.85f * e});
    // The crown's half height is 0.625c and its centre only 0.3c above the trunk, so it swallows
    // the trunk's top by 0.325c.
    _pieza("esf", _perfil.copa, {x, PISO + a + 0.3f * c, z}, {2.3f * c, 1.25f * c, 2.1f * c});
    _pieza("esf", _perfil.copa, {x - 0.65f * c, PISO + a - 0.15f * c, z + 0.4f}, {1.4f * c, 0.9f * c, 1.3f * c});
}

void Fondo::_pindo(float x, float z, float e, Rng& rng) {
    const float a = u(rng, 4.2, 6.6) * e;
    _pieza("cil", _perfil.tronco, {x, PISO + a / 2, z}, {0.46f * e, a, 0.46f * e});
    for (int j = 0; j < 7; ++j) {
        // Shares the full circle out evenly among the seven fronds, so they need no draws; only
        // the height varies from one plant to the next.
        const float g = VUELTA * float(j) / 7.0f;
        _pieza("caja", _perfil.copa, {x + 0.85f * e * std::cos(g), PISO + a + 0.12f, z + 0.85f * e * std::sin(g)},
               {2.0f * e, 0.1f, 0.4f * e}, {0.0f, -g, -0.55f});
    }
}

void Fondo::_helecho(float x, float z, float e, Rng& rng) {
    const float a = u(rng, 1.1, 2.1) * e;
    _pieza("cil", _perfil.tronco, {x, PISO + a / 2, z}, {0.3f * e, a, 0.3f * e});
    for (int j = 0; j < 5; ++j) {
        const float g = VUELTA * float(j) / 5.0f;
        _pieza("caja", _perfil.copa, {x + 0.5f * e * std::cos(g), PISO + a, z + 0.5f * e * std::sin(g)},
               {1.25f * e, 0.09f, 0.32f * e}, {0.0f, -g, -0.35f});
    }
}

void Fondo::_sotobosque(float x, float z, float e, Rng& rng) {
    for (int j = 0; j < 3; ++j) {
        // Centred at 0.45c with a half height of 0.55c, each bush sinks 0.1c into the floor and
        // shows no gap beneath.
        const float c = u(rng, 0.55, 1.0) * e;
        const float dx = u(rng, -0.7, 0.7);
        const float dz = u(rng, -0.4, 0.4);
        _pieza("esf", _perfil.copa, {x + dx, PISO + 0.45f * c, z + dz}, {2.0f * c, 1.1f * c, 1.8f * c});
    }
}

void Fondo::_liana(float x, float z, float e, Rng& rng) {
    // Hangs from the absolute height 9 whatever its length: at l = 3 it is centred at 7.5 and
    // spans about 6 to 9.
    const float l = u(rng, 1.8, 3.6) * e;
    const float vaiven = u(rng, -0.12, 0.12);
    _pieza("cil", _perfil.copa, {x, 9.0f - l / 2, z}, {0.11f, l, 0.11f}, {0.0f, 0.0f, vaiven});
}

void Fondo::_arbolSeco(float x, float z, float e, Rng& rng) {
    const float a = u(rng, 3.2, 5.8) * e;
    _pieza("cil", _perfil.tronco, {x, PISO + a / 2, z}, {0.58f * e, a, 0.58f * e});
    for (int j = 0; j < 3; ++j) {
        // The branch's height as a share of the trunk's, so it stays on the trunk however tall
        // that is.
        const float h = u(rng, 0.45, 0.92);
        // Picks the side and also signs the tilt below: at s = 1 a turn of −0.95 about z carries
        // the top toward +x.
        const float s = r(rng) > 0.5f ? 1.0f : -1.0f;
        _pieza("cil", _perfil.tronco, {x + 0.5f * e * s, PISO + a * h, z}, {0.24f * e, 1.4f * e, 0.24f * e},
               {0.0f, 0.0f, -0.95f * s});
    }
}

void Fondo::_garza(float x, float z, float e, Rng& rng) {
    // The heights chain the parts together: the legs end at 0.7h inside the body, and the neck
    // runs from about 0.82h to 1.42h, where the head is centred.
    const float h = u(rng, 0.9, 1.3) * e;
    for (float lado : {-1.0f, 1.0f})
        _pieza("cil", BLANCO, {x + 0.09f * lado, PISO + 0.35f * h, z}, {0.06f, 0.7f * h, 0.06f});
    _pieza("esf", BLANCO, {x, PISO + 0.78f * h, z}, {0.55f * e, 0.34f * e, 0.34f * e});
    _pieza("cil", BLANCO, {x + 0.16f * e, PISO + 1.12f * h, z}, {0.09f, 0.6f * h, 0.09f}, {0.0f, 0.0f, -0.3f});
    _pieza("esf", BLANCO, {x + 0.32f * e, PISO + 1.42f * h, z}, {0.24f, 0.18f, 0.18f});
}

void Fondo::_camalote(float x, float z, float e, Rng& rng) {
    for (int j = 0; j < 4; ++j) {
        const float c = u(rng, 0.3, 0.6) * e;
        const float dx = u(rng, -0.8, 0.8);
        const float dz = u(rng, -0.5, 0.5);
        // The centre is almost level with the floor's top, so about half of each clump lies under
        // it.
        _pieza("esf", AGUA_HOJA, {x + dx, PISO + 0.02f, z + dz}, {2.2f * c, 0.8f * c, 2.0f * c});
    }
}

void Fondo::_irupe(float x, float z, float e, Rng& rng) {
    const float c = u(rng, 0.8, 1.4) * e;
    // This disc ends at 0.11 above the floor, exactly where the next one begins; that one is
    // slightly wider and hides it from above.
    _pieza("cil", AGUA_HOJA, {x, PISO + 0.06f, z}, {2.4f * c, 0.1f, 2.4f * c});
    _pieza("cil", _perfil.copa, {x, PISO + 0.14f, z}, {2.5f * c, 0.06f, 2.5f * c});
}

void Fondo::_totora(float x, float z, float e, Rng& rng) {
    // Drawn before the stems, each of which takes four draws more: 6 stems use 25 in all and 11
    // use 45, so the count also shifts the plants that follow.
    const int tallos = int(rng.randi_range(6, 11));
    for (int j = 0; j < tallos; ++j) {
        const float a = u(rng, 1.9, 3.6) * e;
        const float dx = u(rng, -0.7, 0.7);
        const float dz = u(rng, -0.5, 0.5);
        const float vaiven = u(rng, -0.14, 0.14);
        _pieza("cil", _perfil.copa, {x + dx, PISO + a / 2, z + dz}, {0.12f, a, 0.12f}, {0.0f, 0.0f, vaiven});
    }
}

void Fondo::_pastizal(float x, float z, float e, Rng& rng) {
    // One draw sets all three sizes, so the mound keeps its proportions; at c = 1 it rises 0.46
    // above the floor.
    const float c = u(rng, 0.8, 1.5) * e;
    _pieza("esf", _perfil.copa, {x, PISO + 0.1f, z}, {2.6f * c, 0.72f * c, 2.2f * c});
}

void Fondo::_quebracho(float x, float z, float e, Rng& rng) {
    const float a = u(rng, 2.1, 3.3) * e;
    const float c = u(rng, 1.5, 2.3) * e;
    _pieza("cil", _perfil.tronco, {x, PISO + a / 2, z}, {1.1f * e, a, 1.1f * e});
    // A wide, flat crown: at c = 1.5 its half height is 0.45, so it still covers the last 0.23 of
    // the trunk.
    _pieza("esf", _perfil.copa, {x, PISO + a + 0.22f, z}, {2.6f * c, 0.6f * c, 2.2f * c});
}

void Fondo::_paloBorracho(float x, float z, float e, Rng& rng) {
    const float a = u(rng, 2.8, 4.2) * e;
    // The swollen part spans from just under the floor to 0.74a, and the thin trunk starts near
    // 0.55a, so the two overlap without a seam.
    _pieza("esf", _perfil.tronco, {x, PISO + 0.34f * a, z}, {1.6f * e, 0.8f * a, 1.5f * e});
    _pieza("cil", _perfil.tronco, {x, PISO + 0.82f * a, z}, {0.46f * e, 0.55f * a, 0.46f * e});
    _pieza("esf", _perfil.copa, {x, PISO + 1.1f * a, z}, {1.9f * e, 0.85f * e, 1.7f * e});
}

void Fondo::_cardon(float x, float z, float e, Rng& rng) {
    const float a = u(rng, 1.7, 3.1) * e;
    // Both draws are made before either arm is tested, so a missing arm does not change what the
    // rest of the layer gets.
    const float izquierda = r(rng);
    const float derecha = r(rng);
    _pieza("cil", _perfil.copa, {x, PISO + a / 2, z}, {0.58f * e, a, 0.58f * e});
    const float lados[2][2] = {{-1.0f, izquierda}, {1.0f, derecha}};
    for (const auto& [s, tiro] : lados) {
        // Each arm is left out on its own for draws up to 0.42, so a plant may have two, one or
        // none.
        if (tiro <= 0.42f) continue;
        _pieza("cil", _perfil.copa, {x + 0.5f * e * s, PISO + 0.72f * a, z}, {0.34f * e, 0.5f * a, 0.34f * e},
               {0.0f, 0.0f, -0.78f * s});
    }
}

void Fondo::_mata(float x, float z, float e, Rng& rng) {
    const float c = u(rng, 0.5, 0.95) * e;
    _pieza("esf", _perfil.copa, {x, PISO + 0.5f * c, z}, {2.1f * c, 1.2f * c, 1.9f * c});
    for (int j = 0; j < 3; ++j) {
        // The twigs stand at random angles on an oval 0.7c by 0.5c, so they may bunch on one side.
        const float g = r(rng) * VUELTA;
        const float inclinacion = u(rng, -0.6, 0.6);
        _pieza("cil", _perfil.tronco, {x + 0.7f * c * std::cos(g), PISO + 0.8f * c, z + 0.5f * c * std::sin(g)},
               {0.07f, 1.1f * c, 0.07f}, {0.0f, -g, inclinacion});
    }
}

void Fondo::_ramaSeca(float x, float z, float e, Rng& rng) {
    for (int j = 0; j < 2; ++j) {
        const float dx = u(rng, -0.4, 0.4);
        const float dz = u(rng, -0.3, 0.3);
        const float l = u(rng, 0.9, 1.8) * e;
        const float rumbo = r(rng) * VUELTA;
        _pieza("cil", _perfil.tronco, {x + dx, PISO + 0.1f, z + dz}, {0.1f, l, 0.1f}, {0.0f, rumbo, 1.35f});
    }
}

void Fondo::_troncoGigante(float x, float z, float e, Rng& rng) {
    const float a = u(rng, 6.0, 8.6) * e;
    _pieza("cil", _perfil.tronco, {x, PISO + a / 2, z}, {1.55f * e, a, 1.55f * e});
    for (int j = 0; j < 3; ++j) {
        // A third of a circle apart, turned by 0.4 so that no buttress points straight along x.
        const float g = VUELTA * float(j) / 3.0f + 0.4f;
        // The centre lies 0.85e out and the trunk's radius is 0.775e, so each buttress is partly
        // inside it. Their height of 1.5 does not grow with `e`, and they start 0.2 below the
        // floor.
        _pieza("caja", _perfil.tronco, {x + 0.85f * e * std::cos(g), PISO + 0.55f, z + 0.85f * e * std::sin(g)},
               {0.32f * e, 1.5f, 1.4f * e}, {0.0f, -g, 0.0f});
    }
}

void Fondo::_guembe(float x, float z, float e, Rng& rng) {
    for (int j = 0; j < 4; ++j) {
        // A quarter turn is about 1.57 and the random part at most 1, so the leaves keep their
        // order round the plant.
        const float g = float(j) * glm::half_pi<float>() + r(rng);
        _pieza("caja", _perfil.copa, {x + 0.5f * e * std::cos(g), PISO + 0.4f, z + 0.5f * e * std::sin(g)},
               {1.45f * e, 0.1f, 0.72f * e}, {0.0f, -g, -0.3f});
    }
}

void Fondo::_blob(float x, float z, float e, Rng& rng) {
    const float c = u(rng, 2.0, 3.4) * e;
    const float alzada = u(rng, -0.8, 1.2);
    // The height is absolute and free of `e`, so these masses hang between 8.7 and 10.7 in every
    // layer; only their size follows the layer.
    _pieza("esf", _perfil.copa, {x, 9.5f + alzada, z}, {2.4f * c, 1.2f * c, 2.0f * c});
}

// Takes nothing from the generator, so the palms of a layer are all alike; the parameter stays
// because all builders share one signature.
void Fondo::_karanday(float x, float z, float e, Rng&) {
    const float a = 5.0f * e;
    _pieza("cil", _perfil.tronco, {x, PISO + a / 2, z}, {0.44f * e, a, 0.44f * e});
    for (int j = 0; j < 8; ++j) {
        const float g = VUELTA * float(j) / 8.0f;
        // The stretch follows the world's axes, so even the frond at j = 2, a quarter turn round,
        // is longest in x.
        _pieza("caja", _perfil.copa, {x + 0.78f * e * std::cos(g), PISO + a, z + 0.78f * e * std::sin(g)},
               {1.85f * e, 0.1f, 0.34f * e}, {0.0f, -g, -0.62f});
    }
}

void Fondo::_mesa(float x, float z, float e, Rng& rng) {
    const float a = u(rng, 1.5, 3.4) * e;
    const float w = u(rng, 3.2, 6.5) * e;
    _pieza("caja", _perfil.tierra, {x, PISO + a / 2, z}, {w, a, 0.7f * w});
    // A slab 0.32 thick centred 0.16 above the block: it rests exactly on top, a little inside the
    // edges.
    _pieza("caja", _perfil.tronco, {x, PISO + a + 0.16f, z}, {0.94f * w, 0.32f, 0.66f * w});
}

void Fondo::_roca(float x, float z, float e, Rng& rng) {
    const float c = u(rng, 0.7, 1.6) * e;
    const float rumbo = r(rng) * VUELTA;
    _pieza("caja", _perfil.tierra, {x, PISO + c / 2, z}, {1.9f * c, c, 1.6f * c}, {0.0f, rumbo, 0.0f});
}

void Fondo::_cueva(float x, float z, float e, Rng& rng) {
    const float a = u(rng, 2.0, 3.2) * e;
    _pieza("caja", _perfil.tierra, {x, PISO + a / 2, z}, {1.7f * a, a, 1.1f * a});
    // The block's front face is at 0.55a and the mouth's centre at 0.56a, so the dark panel stands
    // out of the rock and is not hidden in it.
    _pieza("caja", BOCA_CUEVA, {x, PISO + 0.34f * a, z + 0.56f * a}, {0.55f * a, 0.62f * a, 0.12f});
}

void Fondo::_cerro(float x, float z, float e, Rng& rng) {
    const float w = u(rng, 9.0, 18.0) * e;
    const float a = u(rng, 2.2, 4.4) * e;
    // Centred on the floor with a full height of 2a, so the half above it rises exactly a.
    _pieza("esf", _perfil.tierra, {x, PISO, z}, {w, 2.0f * a, 0.6f * w});
}

void Fondo::_troncoQuemado(float x, float z, float e, Rng& rng) {
    const float a = u(rng, 1.8, 5.2) * e;
    const float vaiven = u(rng, -0.11, 0.11);
    _pieza("cil", _perfil.tronco, {x, PISO + a / 2, z}, {0.5f * e, a, 0.5f * e}, {0.0f, 0.0f, vaiven});
}

void Fondo::_tocon(float x, float z, float e, Rng& rng) {
    const float a = u(rng, 0.45, 1.1) * e;
    _pieza("cil", _perfil.tronco, {x, PISO + a / 2, z}, {0.95f * e, a, 0.95f * e});
}

void Fondo::_arbolPelado(float x, float z, float e, Rng& rng) {
    const float a = u(rng, 2.5, 4.2) * e;
    _pieza("cil", _perfil.tronco, {x, PISO + a / 2, z}, {0.42f * e, a, 0.42f * e});
    // One branch on each side without a draw, unlike `_arbolSeco`, whose sides are random.
    for (float s : {-1.0f, 1.0f})
        _pieza("cil", _perfil.tronco, {x + 0.45f * e * s, PISO + 0.8f * a, z}, {0.2f * e, 1.2f * e, 0.2f * e},
               {0.0f, 0.0f, -1.05f * s});
}

void Fondo::_humo(float x, float z, float e, Rng& rng) {
    for (int j = 0; j < 3; ++j) {
        const float c = u(rng, 1.4, 2.6) * e;
        const float dx = u(rng, -1.5, 1.5);
        // The puffs are centred at the absolute heights 9, 10.3 and 11.6. At e = 1 the smallest
        // has a half height of 0.77, so neighbours overlap in height.
        _pieza("esf", HUMO, {x + dx, 9.0f + 1.3f * float(j), z}, {2.0f * c, 1.1f * c, 1.6f * c});
    }
}

} // namespace rivera
