/*
 * Builds scenery ornaments by name out of scaled boxes, cylinders and spheres. construir looks the
 * name up in a table of member functions; the builder it finds draws its sizes from the caller's
 * random generator and sends each piece through _pieza to the shared Piezas. The arithmetic relies
 * on pieces one unit across with their middle at the origin, so an upright piece of height a
 * stands on the ground when placed at base + a / 2. Builders consume the generator in a fixed
 * order, so adding, removing or swapping a draw changes whatever is drawn from it afterwards.
 */
#include "senderos/guiones/Adornos.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace senderos {

namespace {

using engine::Rng;
using glm::vec3;

constexpr float VUELTA = glm::two_pi<float>();

// Every draw goes through these and sits in its own statement, so the order
// of draws is the order written, whatever the compiler does with arguments.
float u(Rng& rng, double a, double b) { return static_cast<float>(rng.randf_range(a, b)); }
float r(Rng& rng) { return static_cast<float>(rng.randf()); }

// The direction a piece's own y axis points to after turning by these angles.
vec3 eje_y(const vec3& angulos) { return engine::basis_from_euler(angulos)[1]; }

} // namespace

// The strings are the lookup keys callers pass in. A builder without a row here cannot be reached
// by name, and renaming a row breaks whoever asks for the old name.
const Adornos::Entrada Adornos::TABLA[] = {
    {"_esp_arbolAlto", &Adornos::_esp_arbolAlto},
    {"_esp_pindo", &Adornos::_esp_pindo},
    {"_esp_helecho", &Adornos::_esp_helecho},
    {"_esp_sotobosque", &Adornos::_esp_sotobosque},
    {"_esp_arbolSeco", &Adornos::_esp_arbolSeco},
    {"_esp_garza", &Adornos::_esp_garza},
    {"_esp_camalote", &Adornos::_esp_camalote},
    {"_esp_irupe", &Adornos::_esp_irupe},
    {"_esp_totora", &Adornos::_esp_totora},
    {"_esp_pastizal", &Adornos::_esp_pastizal},
    {"_esp_quebracho", &Adornos::_esp_quebracho},
    {"_esp_paloBorracho", &Adornos::_esp_paloBorracho},
    {"_esp_cardon", &Adornos::_esp_cardon},
    {"_esp_mata", &Adornos::_esp_mata},
    {"_esp_ramaSeca", &Adornos::_esp_ramaSeca},
    {"_esp_troncoGigante", &Adornos::_esp_troncoGigante},
    {"_esp_guembe", &Adornos::_esp_guembe},
    {"_esp_dosel", &Adornos::_esp_dosel},
    {"_esp_liana", &Adornos::_esp_liana},
    {"_esp_karanday", &Adornos::_esp_karanday},
    {"_esp_mesa", &Adornos::_esp_mesa},
    {"_esp_roca", &Adornos::_esp_roca},
    {"_esp_pedregal", &Adornos::_esp_pedregal},
    {"_esp_cueva", &Adornos::_esp_cueva},
    {"_esp_arbolPelado", &Adornos::_esp_arbolPelado},
    {"_esp_troncoQuemado", &Adornos::_esp_troncoQuemado},
    {"_esp_tocon", &Adornos::_esp_tocon},
    {"_esp_humo", &Adornos::_esp_humo},
};

Adornos::Adornos(const Mundos::Perfil& perfil, Piezas& piezas) : _perfil(perfil), _piezas(piezas) {}

// A plain scan that needs no sorting of the table; if a name were listed twice, the first row
// would win. The pointer refers to the static table, so it stays valid.
const Adornos::Entrada* Adornos::_buscar(std::string_view nombre) {
    for (const Entrada& entrada : TABLA)
        if (entrada.nombre == nombre) return &entrada;
    return nullptr;
}

bool Adornos::existe(std::string_view nombre) { return _buscar(nombre) != nullptr; }

// An unknown name returns false before anything is placed or drawn, so the generator is left as it
// was. The scale e multiplies most sizes but not every offset, as the builders show.
bool Adornos::construir(std::string_view nombre, float x, float z, float base, float e, Rng& rng) {
    const Entrada* entrada = _buscar(nombre);
    if (!entrada) return false;
    (this->*entrada->construir)(x, z, base, e, rng);
    return true;
}

// Every piece of every ornament passes through here, which makes it the one place to change how
// pieces are handed over.
void Adornos::_pieza(std::string_view tipo, const vec3& color, const engine::Transform3D& t) {
    _piezas.poner(tipo, color, t);
}

// Used for pieces that are not turned, where the order of scale and rotation makes no difference.
engine::Transform3D Adornos::_tr(const vec3& posicion, const vec3& escala, const vec3& angulos) {
    return engine::Transform3D::rotated_then_scaled(posicion, escala, angulos);
}

// For turned pieces: the scale works along the piece's own axes before it turns, so a long thin
// bar stays one at any angle. Scaling after the turn would skew it.
engine::Transform3D Adornos::_trl(const vec3& posicion, const vec3& escala, const vec3& angulos) {
    return engine::Transform3D::scaled_then_rotated(posicion, escala, angulos);
}

// Leaf j points out at the angle 2π j / hojas; its long side is x, and the
// tilt about z lowers its outer end by `caida` radians.
void Adornos::_fronda(int hojas, const vec3& centro, float radio, const vec3& hoja, float caida) {
    // The radius is where a leaf's middle sits, not its tip, so it should be near half the leaf's
    // length for the inner ends to meet. In _esp_pindo at e = 1 a leaf of length 2 tilted by 0.55
    // reaches 0.85 sideways from its middle, which matches the radius of 0.85. Its outer end then
    // hangs about 0.52 below the centre and its inner end rises as much above it.
    for (int j = 0; j < hojas; ++j) {
        const float g = VUELTA * static_cast<float>(j) / static_cast<float>(hojas);
        const vec3 p = centro + vec3(radio * std::cos(g), 0.0f, radio * std::sin(g));
        // Turning about y by a positive angle carries x toward -z, hence -g to face the direction
        // p was moved in.
        _pieza("caja", _perfil.copa, _trl(p, hoja, {0.0f, -g, -caida}));
    }
}

// ---- forest ----

void Adornos::_esp_arbolAlto(float x, float z, float base, float e, Rng& rng) {
    const float a = u(rng, 2.6, 4.2) * e;
    const float c = u(rng, 1.3, 1.9) * e;
    _pieza("cil", _perfil.tronco, _tr({x, base + a / 2, z}, {0.75f * e, a, 0.75f * e}));
    // The crown reaches below the trunk's top so the two join. With a = 3 and c = 1.6 its middle
    // is at 3.48 and its underside at 2.48.
    _pieza("esf", _perfil.copa, _tr({x, base + a + 0.3f * c, z}, {2.3f * c, 1.25f * c, 2.1f * c}));
    // The smaller lump hangs off the crown's west side.
    _pieza("esf", _perfil.copa, _tr({x - 0.65f * c, base + a - 0.15f * c, z + 0.4f}, {1.4f * c, 0.9f * c, 1.3f * c}));
}

// Only the trunk's height is drawn; the seven leaves follow from e, so two palms of equal scale
// differ in height alone.
void Adornos::_esp_pindo(float x, float z, float base, float e, Rng& rng) {
    const float a = u(rng, 2.8, 4.4) * e;
    _pieza("cil", _perfil.tronco, _tr({x, base + a / 2, z}, {0.46f * e, a, 0.46f * e}));
    _fronda(7, {x, base + a + 0.12f, z}, 0.85f * e, {2.0f * e, 0.1f, 0.4f * e}, 0.55f);
}

void Adornos::_esp_helecho(float x, float z, float base, float e, Rng& rng) {
    const float a = u(rng, 0.5, 0.95) * e;
    _pieza("cil", _perfil.tronco, _tr({x, base + a / 2, z}, {0.3f * e, a, 0.3f * e}));
    _fronda(5, {x, base + a, z}, 0.45f * e, {1.1f * e, 0.09f, 0.32f * e}, 0.35f);
}

// Three low lumps, each sunk 0.1 c into the ground so that no gap shows under its curve. Their
// spread of 0.7 does not grow with e, so larger ones overlap more.
void Adornos::_esp_sotobosque(float x, float z, float base, float e, Rng& rng) {
    for (int j = 0; j < 3; ++j) {
        const float c = u(rng, 0.35, 0.6) * e;
        const float dx = u(rng, -0.7, 0.7);
        const float dz = u(rng, -0.7, 0.7);
        _pieza("esf", _perfil.copa, _tr({x + dx, base + 0.45f * c, z + dz}, {2.0f * c, 1.1f * c, 1.8f * c}));
    }
}

void Adornos::_esp_troncoGigante(float x, float z, float base, float e, Rng& rng) {
    const float a = u(rng, 4.0, 6.0) * e;
    _pieza("cil", _perfil.tronco, _tr({x, base + a / 2, z}, {1.55f * e, a, 1.55f * e}));
    // Three plank roots standing out from the foot, their long side pointing away.
    for (int j = 0; j < 3; ++j) {
        // Evenly spaced thirds of a turn, set off by 0.4 radians. A root runs from 0.15 e to 1.55
        // e from the axis, so its inner part is buried in the trunk, whose radius is 0.775 e, and
        // it goes 0.2 e into the ground.
        const float g = VUELTA * static_cast<float>(j) / 3.0f + 0.4f;
        const vec3 p{x + 0.85f * e * std::cos(g), base + 0.55f * e, z + 0.85f * e * std::sin(g)};
        _pieza("caja", _perfil.tronco, _trl(p, {1.4f * e, 1.5f * e, 0.3f * e}, {0.0f, -g, 0.0f}));
    }
}

void Adornos::_esp_guembe(float x, float z, float base, float e, Rng& rng) {
    for (int j = 0; j < 4; ++j) {
        // The random part stays under 1 radian while the quarters are about 1.57 apart, so
        // neighbouring leaves keep at least 0.57 radians between them and never swap places.
        const float g = static_cast<float>(j) * glm::half_pi<float>() + r(rng);
        const vec3 p{x + 0.75f * e * std::cos(g), base + 0.4f, z + 0.75f * e * std::sin(g)};
        _pieza("caja", _perfil.copa, _trl(p, {1.45f * e, 0.1f, 0.72f * e}, {0.0f, -g, -0.3f}));
    }
}

void Adornos::_esp_dosel(float x, float z, float base, float e, Rng& rng) {
    const float c = u(rng, 1.8, 3.0) * e;
    // Not multiplied by e: a larger canopy grows around the same height range instead of rising,
    // so its underside comes lower.
    const float alto = u(rng, 3.1, 4.5);
    _pieza("esf", _perfil.copa, _tr({x, base + alto, z}, {2.4f * c, 1.2f * c, 2.0f * c}));
}

void Adornos::_esp_liana(float x, float z, float base, float e, Rng& rng) {
    const float largo = u(rng, 1.4, 2.8) * e;
    const float vaiven = u(rng, -0.12, 0.12);
    const vec3 angulos{0.0f, 0.0f, vaiven};
    // Hung by its top end, so the swing moves only its foot.
    const vec3 arriba{x, base + 3.2f, z};
    // The piece is placed by its middle, half a length down its tilted axis from the fixed top. At
    // e = 1 the foot hangs about 0.4 to 1.8 above the base; a larger e brings it nearer the
    // ground.
    _pieza("cil", _perfil.copa, _trl(arriba - eje_y(angulos) * (largo / 2), {0.11f, largo, 0.11f}, angulos));
}

// ---- wetlands ----

void Adornos::_esp_arbolSeco(float x, float z, float base, float e, Rng& rng) {
    const float a = u(rng, 2.4, 4.0) * e;
    _pieza("cil", _perfil.tronco, _tr({x, base + a / 2, z}, {0.58f * e, a, 0.58f * e}));
    for (int j = 0; j < 3; ++j) {
        // A fraction of the trunk's height, so a branch's middle stays between 45 and 92 percent
        // of the way up however tall the tree is.
        const float h = u(rng, 0.45, 0.92);
        const float lado = r(rng) > 0.5f ? 1.0f : -1.0f;
        // Tilting by -0.95 per side sends the branch's top outward, its foot at the trunk.
        _pieza("cil", _perfil.tronco,
               _trl({x + 0.5f * e * lado, base + a * h, z}, {0.24f * e, 1.4f * e, 0.24f * e},
                    {0.0f, 0.0f, -0.95f * lado}));
    }
    // Three short leaves lying almost flat round the foot, at a height that does not scale.
    _fronda(3, {x, base + 0.08f, z}, 0.55f * e, {0.8f * e, 0.08f, 0.5f * e}, 0.15f);
}

void Adornos::_esp_garza(float x, float z, float base, float e, Rng& rng) {
    const float h = u(rng, 0.9, 1.3) * e;  // the heron's full height, feet to crown
    for (float lado : {-1.0f, 1.0f})
        _pieza("cil", BLANCO, _tr({x + 0.08f * lado, base + 0.25f * h, z}, {0.05f, 0.5f * h, 0.05f}));
    _pieza("esf", BLANCO, _tr({x, base + 0.58f * h, z}, {0.55f * e, 0.3f * e, 0.32f * e}));
    // A negative turn about z leans the neck toward +x, the side on which its foot and the head
    // are also set.
    const vec3 cuello{0.0f, 0.0f, -0.3f};
    const vec3 pie_cuello{x + 0.14f * e, base + 0.62f * h, z};
    const float largo_cuello = 0.3f * h;
    _pieza("cil", BLANCO,
           _trl(pie_cuello + eje_y(cuello) * (largo_cuello / 2), {0.08f, largo_cuello, 0.08f}, cuello));
    const vec3 nuca = pie_cuello + eje_y(cuello) * largo_cuello;
    const float alto_cabeza = 0.14f;
    // Placed from the top down, so the crown is exactly h above the base. With h = 1 the neck ends
    // near 0.91 and the head spans 0.86 to 1, which hides the joint.
    _pieza("esf", BLANCO, _tr({nuca.x + 0.05f, base + h - alto_cabeza / 2, z}, {0.22f, alto_cabeza, 0.14f}));
}

void Adornos::_esp_camalote(float x, float z, float base, float e, Rng& rng) {
    for (int j = 0; j < 4; ++j) {
        const float c = u(rng, 0.3, 0.6) * e;
        const float dx = u(rng, -0.8, 0.8);
        const float dz = u(rng, -0.8, 0.8);
        // The middle is only 0.02 above the base, so little more than the upper half of each
        // flattened lump shows.
        _pieza("esf", AGUA_HOJA, _tr({x + dx, base + 0.02f, z + dz}, {2.2f * c, 0.5f * c, 2.0f * c}));
    }
}

void Adornos::_esp_irupe(float x, float z, float base, float e, Rng& rng) {
    const float c = u(rng, 0.8, 1.4) * e;
    _pieza("cil", AGUA_HOJA, _tr({x, base + 0.06f, z}, {2.4f * c, 0.1f, 2.4f * c}));
    // The upper disc starts at 0.11, just where the lower one ends, and is slightly wider, so it
    // shows as a rim over it.
    _pieza("cil", _perfil.copa, _tr({x, base + 0.14f, z}, {2.5f * c, 0.06f, 2.5f * c}));
}

void Adornos::_esp_totora(float x, float z, float base, float e, Rng& rng) {
    // The number of stalks is itself drawn and each stalk takes four draws, so this builder does
    // not use up a fixed amount of the generator.
    const int tallos = static_cast<int>(rng.randi_range(6, 11));
    for (int j = 0; j < tallos; ++j) {
        const float a = u(rng, 1.4, 2.8) * e;
        const float dx = u(rng, -0.7, 0.7);
        const float dz = u(rng, -0.7, 0.7);
        const float vaiven = u(rng, -0.14, 0.14);
        // The stalk swings about its middle, not its foot, so a leaning one also shifts slightly
        // at the ground: about 0.2 for a height of 2.8 at the full 0.14 radians.
        _pieza("cil", _perfil.copa, _trl({x + dx, base + a / 2, z + dz}, {0.12f, a, 0.12f}, {0.0f, 0.0f, vaiven}));
    }
}

void Adornos::_esp_pastizal(float x, float z, float base, float e, Rng& rng) {
    const float c = u(rng, 0.6, 1.1) * e;
    // A low mound with much of it underground: with c = 1 it rises 0.46 above the base and goes
    // 0.26 below it.
    _pieza("esf", _perfil.copa, _tr({x, base + 0.1f, z}, {2.6f * c, 0.72f * c, 2.2f * c}));
}

// ---- dry chaco ----

void Adornos::_esp_quebracho(float x, float z, float base, float e, Rng& rng) {
    const float a = u(rng, 1.6, 2.6) * e;
    const float c = u(rng, 1.2, 1.8) * e;
    _pieza("cil", _perfil.tronco, _tr({x, base + a / 2, z}, {1.1f * e, a, 1.1f * e}));
    // A wide, flat crown. The lift of 0.22 is fixed while its half height is 0.3 c, so at e = 1 it
    // still covers the trunk's top by at least 0.14.
    _pieza("esf", _perfil.copa, _tr({x, base + a + 0.22f, z}, {2.6f * c, 0.6f * c, 2.2f * c}));
}

void Adornos::_esp_paloBorracho(float x, float z, float base, float e, Rng& rng) {
    const float a = u(rng, 2.2, 3.4) * e;
    // The three parts overlap so that they read as one swollen trunk. With a = 3 the belly spans
    // -0.18 to 2.22, the neck 1.64 to about 3.29, and the crown is centred at 3.3.
    _pieza("esf", _perfil.tronco, _tr({x, base + 0.34f * a, z}, {1.6f * e, 0.8f * a, 1.5f * e}));
    _pieza("cil", _perfil.tronco, _tr({x, base + 0.82f * a, z}, {0.46f * e, 0.55f * a, 0.46f * e}));
    _pieza("esf", _perfil.copa, _tr({x, base + 1.1f * a, z}, {1.9f * e, 0.85f * e, 1.7f * e}));
}

void Adornos::_esp_cardon(float x, float z, float base, float e, Rng& rng) {
    const float a = u(rng, 1.3, 2.4) * e;
    // Both arms are drawn for before either is tested, so a plant takes three draws whether it
    // grows two arms, one or none.
    const float izquierda = r(rng);
    const float derecha = r(rng);
    _pieza("cil", _perfil.copa, _tr({x, base + a / 2, z}, {0.58f * e, a, 0.58f * e}));
    const float lados[2][2] = {{-1.0f, izquierda}, {1.0f, derecha}};
    for (const auto& [lado, tiro] : lados) {
        if (tiro <= 0.42f) continue;  // each arm grows with probability 0.58
        _pieza("cil", _perfil.copa,
               _trl({x + 0.5f * e * lado, base + 0.72f * a, z}, {0.34f * e, 0.5f * a, 0.34f * e},
                    {0.0f, 0.0f, -0.78f * lado}));
    }
}

void Adornos::_esp_mata(float x, float z, float base, float e, Rng& rng) {
    const float c = u(rng, 0.5, 0.95) * e;
    _pieza("esf", _perfil.copa, _tr({x, base + 0.5f * c, z}, {2.1f * c, 1.2f * c, 1.9f * c}));
    for (int j = 0; j < 3; ++j) {
        const float g = r(rng) * VUELTA;
        const float inclinacion = u(rng, 0.3, 0.9);
        // Leaning away from the bush's middle, so the twig pokes out of it.
        const vec3 p{x + 0.7f * c * std::cos(g), base + 0.8f * c, z + 0.5f * c * std::sin(g)};
        // The turn about z leans the twig's top toward its own x, and the turn of -g then swings
        // that lean round to the side the twig stands on.
        _pieza("cil", _perfil.tronco, _trl(p, {0.07f, 1.1f * c, 0.07f}, {0.0f, -g, -inclinacion}));
    }
}

void Adornos::_esp_ramaSeca(float x, float z, float base, float e, Rng& rng) {
    constexpr float ACOSTADA = 1.35f;  // radians from upright: almost flat
    for (int j = 0; j < 2; ++j) {
        const float dx = u(rng, -0.4, 0.4);
        const float dz = u(rng, -0.4, 0.4);
        const float largo = u(rng, 0.9, 1.8) * e;
        const float rumbo = r(rng) * VUELTA;
        // Its low end rests on the ground.
        const float alto = 0.05f + 0.5f * largo * std::cos(ACOSTADA);
        _pieza("cil", _perfil.tronco,
               _trl({x + dx, base + alto, z + dz}, {0.1f, largo, 0.1f}, {0.0f, rumbo, ACOSTADA}));
    }
}

// ---- stone country ----

void Adornos::_esp_karanday(float x, float z, float base, float e, Rng&) {
    // No draws here: palms of the same scale are identical, and placing one leaves the generator
    // untouched.
    const float a = 3.4f * e;
    _pieza("cil", _perfil.tronco, _tr({x, base + a / 2, z}, {0.44f * e, a, 0.44f * e}));
    _fronda(8, {x, base + a, z}, 0.78f * e, {1.85f * e, 0.1f, 0.34f * e}, 0.62f);
}

void Adornos::_esp_mesa(float x, float z, float base, float e, Rng& rng) {
    const float a = u(rng, 1.2, 2.6) * e;
    const float w = u(rng, 2.4, 4.4) * e;
    constexpr float LOSA = 0.32f;
    _pieza("caja", _perfil.tierra, _tr({x, base + a / 2, z}, {w, a, 0.7f * w}));
    // The cap lies on the block's top and stays a little inside its edges. Its thickness does not
    // scale with e, unlike the block's height.
    _pieza("caja", _perfil.tronco, _tr({x, base + a + LOSA / 2, z}, {0.94f * w, LOSA, 0.66f * w}));
}

void Adornos::_esp_roca(float x, float z, float base, float e, Rng& rng) {
    const float c = u(rng, 0.7, 1.6) * e;
    const float rumbo = r(rng) * VUELTA;
    // Turning about y alone keeps the underside level, so half the height is the right lift at any
    // heading.
    _pieza("caja", _perfil.tierra, _trl({x, base + c / 2, z}, {1.9f * c, c, 1.6f * c}, {0.0f, rumbo, 0.0f}));
}

void Adornos::_esp_pedregal(float x, float z, float base, float e, Rng& rng) {
    for (int j = 0; j < 3; ++j) {
        const float c = u(rng, 0.18, 0.42) * e;
        const float dx = u(rng, -0.8, 0.8);
        const float dz = u(rng, -0.8, 0.8);
        const float rumbo = r(rng) * VUELTA;
        // Each stone's middle is at 0.2 c but its half height is 0.275 c, so it is bedded 0.075 c
        // into the ground.
        _pieza("caja", _perfil.tierra,
               _trl({x + dx, base + 0.2f * c, z + dz}, {1.5f * c, 0.55f * c, 1.1f * c}, {0.0f, rumbo, 0.0f}));
    }
}

void Adornos::_esp_cueva(float x, float z, float base, float e, Rng& rng) {
    const float a = u(rng, 1.6, 2.6) * e;
    const float fondo = 1.1f * a;
    _pieza("caja", _perfil.tierra, _tr({x, base + a / 2, z}, {1.7f * a, a, fondo}));
    // The mouth stands a little proud of the south face (z grows south).
    _pieza("caja", BOCA_CUEVA, _tr({x, base + 0.31f * a, z + fondo / 2}, {0.55f * a, 0.62f * a, 0.12f}));
}

void Adornos::_esp_arbolPelado(float x, float z, float base, float e, Rng& rng) {
    // The only draw: the two branches are mirror images at four fifths of the height, so bare
    // trees of one scale differ only in how tall they are.
    const float a = u(rng, 2.0, 3.4) * e;
    _pieza("cil", _perfil.tronco, _tr({x, base + a / 2, z}, {0.42f * e, a, 0.42f * e}));
    for (float lado : {-1.0f, 1.0f})
        _pieza("cil", _perfil.tronco,
               _trl({x + 0.45f * e * lado, base + 0.8f * a, z}, {0.2f * e, 1.2f * e, 0.2f * e},
                    {0.0f, 0.0f, -1.05f * lado}));
}

// ---- burnt forest ----

void Adornos::_esp_troncoQuemado(float x, float z, float base, float e, Rng& rng) {
    const float largo = u(rng, 2.2, 4.3) * e;
    const float rumbo = r(rng) * VUELTA;
    const float alzada = u(rng, 0.06, 0.16);  // radians the root end is lifted
    // Drawn for every trunk, but the hook's height further down is drawn only when there is a
    // hook, so a trunk takes four or five draws.
    const bool con_gancho = r(rng) < 0.6f;
    const float grosor = 0.68f * e;
    // Laid down about z, lifted by `alzada`, then turned to its heading: the
    // piece's y axis runs from the resting end up to the root end.
    const vec3 angulos{0.0f, rumbo, glm::half_pi<float>() - alzada};
    const vec3 eje = eje_y(angulos);
    // Raised so that the resting end's axis is half a thickness above the ground. With e = 1, a
    // length of 4 and a lift of 0.1 the middle is at about 0.34 + 0.2 = 0.54 and the root end at
    // about 0.74.
    const vec3 medio{x, base + grosor / 2 + 0.5f * largo * std::sin(alzada), z};
    _pieza("cil", _perfil.tronco, _trl(medio, {grosor, largo, grosor}, angulos));
    const vec3 raiz = medio + eje * (largo / 2);
    _pieza("esf", _perfil.tronco, _tr(raiz, {1.9f * grosor, 1.6f * grosor, 1.9f * grosor}));
    if (con_gancho) {
        const float alto = u(rng, 0.8, 1.6) * e;
        // A tenth of the length in from the resting end. The hook then stands upright from the
        // ground, moved half a thickness along world z whatever the trunk's heading.
        const vec3 punta = medio - eje * (0.4f * largo);
        _pieza("cil", _perfil.tronco, _tr({punta.x, base + alto / 2, punta.z + 0.5f * grosor}, {0.2f * e, alto, 0.2f * e}));
    }
}

void Adornos::_esp_tocon(float x, float z, float base, float e, Rng& rng) {
    const float a = u(rng, 0.45, 1.1) * e;
    _pieza("cil", _perfil.tronco, _tr({x, base + a / 2, z}, {0.95f * e, a, 0.95f * e}));
}

// Four puffs growing as they climb and drift toward +x, with nothing drawn. At e = 1 their widths
// are 0.55, 0.93, 1.32 and 1.7 at heights 0.9, 2.43, 3.97 and 5.5. Only the puffs scale with e;
// the column's height and drift stay the same.
void Adornos::_esp_humo(float x, float z, float base, float e, Rng&) {
    for (int j = 0; j < 4; ++j) {
        // Divided by 3, one less than the number of puffs, so that the last reaches exactly 1 and
        // takes the end values. Changing the count means changing this too.
        const float t = static_cast<float>(j) / 3.0f;
        const float c = (0.55f + (1.7f - 0.55f) * t) * e;
        _pieza("esf", HUMO, _tr({x + 1.1f * t, base + 0.9f + (5.5f - 0.9f) * t, z}, {c, 0.85f * c, c}));
    }
}

} // namespace senderos
