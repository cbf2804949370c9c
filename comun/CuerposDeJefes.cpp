/*
 * Models the eight boss bodies from the kit's solids: construir picks one local function by name,
 * and that function places its pieces under the pivot. The pieces face +z, and de_perfil tells
 * separately which kinds count as profile ones. Only teju and tau take the mode, to rearrange
 * heads, tail or base for the view. Teju's heads come from cabeza_teju, which can also be called
 * by itself, and horns and fangs go through two small cone helpers. No state is kept between
 * calls.
 */
#include "comun/CuerposDeJefes.h"

#include "engine/core/Node3D.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace comun {

namespace {

using glm::vec3;
using Kit = KitDeCuerpos;
using engine::Node3D;

constexpr float PI = glm::pi<float>();
constexpr float MEDIA = glm::half_pi<float>();
constexpr vec3 AMBAR = Kit::AMBAR;
constexpr vec3 FUEGO = Kit::FUEGO;
constexpr bool BRILLA = true;
// The glow flag comes after the angles in esf, so a glowing ball that needs no turn passes this to
// reach it.
constexpr vec3 SIN_GIRO{0.0f};

// A cone standing point up (or hanging point down) at `lugar`.
void pua(const Kit& k, Node3D& m, const vec3& color, const vec3& lugar, float ancho, float alto,
         const vec3& giro = SIN_GIRO) {
    // Radius 0 at the top and 0.5 at the bottom gives the point. The place is the cone's middle,
    // not its base, so half of alto lies on each side of it, and a turn pivots about that middle.
    k.cono(m, 0.0f, 0.5f, color, lugar, {ancho, alto, ancho}, giro);
}
// The same cone with its radii swapped, so the point hangs down. It takes no turn.
void colmillo(const Kit& k, Node3D& m, const vec3& color, const vec3& lugar, float ancho, float alto) {
    k.cono(m, 0.5f, 0.0f, color, lugar, {ancho, alto, ancho});
}

void cuerpo_teju(const Kit& k, Node3D& m, Modo modo) {
    const vec3 verde{0.3f, 0.6f, 0.24f}, oscuro{0.15f, 0.33f, 0.15f}, panza{0.52f, 0.66f, 0.3f},
        garras{0.94f, 0.92f, 0.86f};
    k.esf(m, verde, {0.0f, 0.72f, 0.0f}, {1.5f, 0.8f, 1.6f});
    k.esf(m, panza, {0.0f, 0.5f, 0.12f}, {1.3f, 0.46f, 1.4f});
    for (int i = 0; i < 9; ++i) {
        const float z = 0.62f - 0.17f * float(i);
        // The body is 1.6 long, hence the half length 0.8. Each spike follows the back's curve:
        // the first, at z = 0.62, is centred at about 1.033 and the last, at z = -0.74, at about
        // 0.932. The extra 0.06 is less than half the spike's height, so its base stays sunk. A
        // tenth spike would fall at z = -0.91, past the body's end, and the root would fail.
        const float u = z / 0.8f;
        pua(k, m, oscuro, {0.0f, 0.72f + 0.4f * std::sqrt(1.0f - u * u) + 0.06f, z}, 0.14f, 0.26f, {-0.3f, 0, 0});
    }
    // Four thick legs, three white claws on each foot.
    for (float x : {-0.62f, 0.62f})
        for (float z : {-0.45f, 0.5f}) {
            // The leg spans heights 0 to 0.56, which takes its top into the body.
            k.cil(m, oscuro, {x, 0.28f, z}, {0.34f, 0.56f, 0.34f});
            k.esf(m, oscuro, {x, 0.07f, z + 0.06f}, {0.4f, 0.16f, 0.44f});
            for (float d : {-0.11f, 0.0f, 0.11f})
                pua(k, m, garras, {x + d, 0.06f, z + 0.3f}, 0.06f, 0.14f, {MEDIA, 0, 0});
        }
    // The tail: three segments trailing back, or five rising seen side-on.
    const bool larga = modo == Modo::RIVERA;
    const int segmentos = larga ? 5 : 3;
    for (int i = 0; i < segmentos; ++i) {
        // Runs from 0 at the body to 1 at the tip, so there must be at least two segments or this
        // divides by zero.
        const float t = float(i) / float(segmentos - 1);
        const float z = -0.95f - (larga ? 1.15f : 1.0f) * t;
        // The squared term keeps the long tail low near the body and lifts it towards the tip,
        // from 0.58 to 1.18; the short one sinks evenly from 0.56 to 0.36.
        const float y = larga ? 0.58f + 0.6f * t * t : 0.56f - 0.2f * t;
        const float g = 0.72f - (larga ? 0.36f : 0.42f) * t;
        k.esf(m, i % 2 ? oscuro : verde, {0.0f, y, z}, {g, g * 0.75f, g * 1.1f});
        // Spikes shrink with t to 60 percent at the tip, so they stay in proportion to the
        // thinning segments.
        pua(k, m, oscuro, {0.0f, y + g * 0.38f, z}, 0.12f * (1.0f - 0.4f * t), 0.22f * (1.0f - 0.4f * t),
            {-0.4f, 0, 0});
    }
    // Seven heads on seven necks: four low, three above them.
    for (int i = 0; i < 7; ++i) {
        vec3 base, centro;
        if (!larga) {
            const bool abajo = i < 4;
            // The low row stands at x = -0.78, -0.26, 0.26 and 0.78, the upper one at -0.5, 0 and
            // 0.5, so each upper head shows through a gap between two low ones. Subtracting 4
            // restarts the count for the upper row.
            const float x = abajo ? -0.78f + 0.52f * float(i) : -0.5f + 0.5f * float(i - 4);
            centro = {x, abajo ? 1.28f : 1.8f, abajo ? 1.08f : 0.86f};
            base = {x * 0.5f, 0.92f, 0.52f};
        } else {
            // Fanned over the shoulders so the side view shows each of them.
            const float a = -0.2f + 1.55f * float(i) / 6.0f;
            // The angle runs from -0.2 to 1.35 radians along an arc of radius 0.95: the first head
            // is low and far forward, at about y = 0.76, z = 1.53, and the last high and close, at
            // about y = 1.88, z = 0.81. Alternating x keeps neighbours from sharing one plane.
            centro = {i % 2 ? 0.22f : -0.22f, 0.95f + 0.95f * std::sin(a), 0.6f + 0.95f * std::cos(a)};
            base = {centro.x * 0.5f, 0.92f, 0.5f};
        }
        k.cuello(m, verde, base, centro, 0.13f);
        if (modo == Modo::SENDERO) {
            auto* cabeza = m.add<Node3D>("Cabeza");
            // The head gets its own node at the neck's end and is built round that node's origin,
            // so it turns about its own centre. The angle grows with x and keeps its sign, which
            // makes the outer heads look outward, by up to about 0.234 radians; a head at x = 0
            // looks straight ahead.
            cabeza->set_transform(engine::Transform3D::scaled_then_rotated(centro, vec3(1.0f), {0, 0.3f * centro.x, 0}));
            CuerposDeJefes::cabeza_teju(k, *cabeza, vec3(0.0f));
        } else {
            CuerposDeJefes::cabeza_teju(k, m, centro);
        }
    }
}

void cuerpo_mboi(const Kit& k, Node3D& m) {
    const vec3 verde{0.24f, 0.56f, 0.28f}, oscuro{0.12f, 0.31f, 0.16f}, panza{0.72f, 0.78f, 0.42f},
        mandibula{0.82f, 0.58f, 0.14f}, cresta{0.8f, 0.22f, 0.22f};
    k.esf(m, oscuro, {0.0f, 0.18f, 0.0f}, {1.75f, 0.36f, 1.55f});
    k.esf(m, verde, {0.0f, 0.46f, -0.05f}, {1.4f, 0.32f, 1.25f});
    k.esf(m, oscuro, {0.0f, 0.72f, -0.1f}, {1.05f, 0.3f, 0.95f});
    // The neck rises in an S, pale plates down its front.
    const vec3 s[] = {{0.0f, 0.8f, -0.05f}, {0.0f, 1.3f, 0.22f}, {0.0f, 1.8f, -0.02f}, {0.0f, 2.2f, 0.2f},
                      {0.0f, 2.52f, 0.32f}};
    // Four links join five points, so i + 1 stays inside the array. A point added to the neck
    // needs this count raised too.
    for (int i = 0; i < 4; ++i) {
        const float r = 0.26f - 0.025f * float(i);
        k.cuello(m, verde, s[i], s[i + 1], r);
        // A ball as thick as the link below rounds off the bend and hides the step to the next
        // link, whose radius is 0.025 smaller.
        k.esf(m, verde, s[i + 1], vec3(2.0f * r));
        // The plate sits at the link's midpoint, pushed towards +z by most of the radius so that
        // it bulges out of the front. Its tilt is the link's own slope: the first link rises 0.5
        // and goes forward 0.27, so atan2 gives about 0.495 radians.
        const vec3 medio = (s[i] + s[i + 1]) * 0.5f;
        k.esf(m, panza, medio + vec3(0.0f, 0.0f, r * 0.72f), {r * 1.4f, 0.42f, r * 0.7f},
              {std::atan2(s[i + 1].z - s[i].z, s[i + 1].y - s[i].y), 0, 0});
    }
    // The head with its jaws wide open, a red crest and fire eyes.
    k.esf(m, verde, {0.0f, 2.62f, 0.38f}, {0.62f, 0.44f, 0.72f});
    // A negative turn about x lifts the front of the upper jaw, and the positive one on the lower
    // jaw drops its front, which opens the mouth between them.
    k.esf(m, AMBAR, {0.0f, 2.66f, 0.84f}, {0.5f, 0.15f, 0.56f}, {-0.32f, 0, 0});
    k.esf(m, mandibula, {0.0f, 2.4f, 0.78f}, {0.44f, 0.12f, 0.5f}, {0.38f, 0, 0});
    // Each crest spike is lower, further back, shorter and more tipped than the one before, from
    // 0.34 tall and 0.35 radians to 0.24 tall and 0.85 radians.
    for (int i = 0; i < 6; ++i)
        pua(k, m, cresta, {0.0f, 2.84f - 0.03f * float(i), 0.5f - 0.14f * float(i)}, 0.12f, 0.34f - 0.02f * float(i),
            {-0.35f - 0.1f * float(i), 0, 0});
    for (float x : {-0.22f, 0.22f}) {
        k.esf(m, FUEGO, {x, 2.76f, 0.58f}, vec3(0.11f), SIN_GIRO, BRILLA);
        colmillo(k, m, {0.98f, 0.96f, 0.9f}, {x * 0.6f, 2.5f, 0.98f}, 0.05f, 0.14f);
    }
}

void cuerpo_monai(const Kit& k, Node3D& m) {
    const vec3 purpura{0.46f, 0.22f, 0.42f}, oscuro{0.25f, 0.11f, 0.24f}, cuernos{0.92f, 0.78f, 0.34f},
        aleta{0.86f, 0.36f, 0.56f}, ojos{0.98f, 0.42f, 0.66f};
    k.esf(m, oscuro, {0.0f, 0.45f, -0.72f}, {0.8f, 0.68f, 0.9f});
    k.esf(m, purpura, {0.0f, 0.6f, 0.0f}, {1.0f, 0.9f, 1.0f});
    k.esf(m, purpura, {0.0f, 0.78f, 0.66f}, {0.8f, 0.74f, 0.8f});
    k.esf(m, oscuro, {0.0f, 0.72f, 1.1f}, {0.5f, 0.36f, 0.5f});
    // A fan of eight pink spikes standing on its back.
    for (int i = 0; i < 8; ++i) {
        const float a = -0.95f + 1.9f * float(i) / 7.0f;
        // The angle spans -0.95 to 0.95, so the spikes nearest upright are the longest and the
        // outermost ones come to about 0.449.
        const float largo = 0.62f - 0.18f * std::abs(a);
        // Moving the centre half a length along the spike's own direction, with the matching turn
        // of -a, makes the bases meet at y = 0.98, z = -0.1. Changing the turn or the offset alone
        // would break the fan apart.
        pua(k, m, aleta, {0.0f, 0.98f + 0.5f * largo * std::cos(a), -0.1f - 0.5f * largo * std::sin(a)}, 0.14f, largo,
            {-a, 0, 0});
    }
    for (float s : {-1.0f, 1.0f}) {
        pua(k, m, cuernos, {0.22f * s, 1.2f, 0.56f}, 0.12f, 0.42f, {-0.45f, 0, -0.35f * s});
        k.esf(m, ojos, {0.25f * s, 0.92f, 0.97f}, vec3(0.11f), SIN_GIRO, BRILLA);
        colmillo(k, m, {0.98f, 0.96f, 0.9f}, {0.1f * s, 0.52f, 1.26f}, 0.05f, 0.13f);
    }
}

void cuerpo_jasy(const Kit& k, Node3D& m) {
    const vec3 piel{0.87f, 0.71f, 0.55f}, oscura{0.72f, 0.55f, 0.4f}, oro{0.97f, 0.84f, 0.34f},
        oro_oscuro{0.8f, 0.63f, 0.16f}, ojos{0.68f, 0.76f, 0.81f}, baston{0.46f, 0.31f, 0.18f},
        punta{1.0f, 0.95f, 0.72f};
    for (float s : {-1.0f, 1.0f}) {
        k.cil(m, oscura, {0.1f * s, 0.13f, 0.0f}, {0.12f, 0.26f, 0.12f});
        k.esf(m, oscura, {0.1f * s, 0.03f, 0.04f}, {0.14f, 0.07f, 0.18f});
        k.esf(m, piel, {0.23f * s, 0.36f, 0.02f}, {0.1f, 0.3f, 0.1f}, {0, 0, 0.25f * s});
        k.esf(m, oro, {0.19f * s, 0.49f, 0.0f}, {0.13f, 0.07f, 0.13f});
        k.esf(m, ojos, {0.09f * s, 0.78f, 0.205f}, {0.08f, 0.09f, 0.05f});
    }
    k.esf(m, piel, {0.0f, 0.38f, 0.0f}, {0.34f, 0.36f, 0.28f});
    k.esf(m, oro_oscuro, {0.0f, 0.26f, 0.0f}, {0.36f, 0.09f, 0.3f});
    // The face shows because it reaches z = 0.22 while the hair ball behind it, though wider,
    // stops at 0.17. Moving the hair forward would cover the eyes and mouth.
    k.esf(m, piel, {0.0f, 0.77f, 0.02f}, {0.44f, 0.42f, 0.4f});
    // A mass of golden hair, a darker fringe over the brow.
    k.esf(m, oro, {0.0f, 0.86f, -0.07f}, {0.56f, 0.5f, 0.48f});
    for (float s : {-1.0f, 1.0f}) k.esf(m, oro, {0.22f * s, 0.76f, -0.06f}, {0.2f, 0.36f, 0.3f});
    k.esf(m, oro, {0.0f, 1.06f, -0.04f}, {0.26f, 0.14f, 0.26f});
    k.esf(m, oro_oscuro, {0.0f, 0.93f, 0.15f}, {0.4f, 0.13f, 0.18f});
    k.esf(m, oscura, {0.0f, 0.66f, 0.205f}, {0.07f, 0.03f, 0.03f});
    // The staff at his left side, its knob and tip glowing.
    k.cil(m, baston, {0.34f, 0.54f, 0.08f}, {0.05f, 1.08f, 0.05f});
    // The staff ends at 1.08, inside this knob, and the knob's top at 1.165 is just where the
    // small tip ball begins.
    k.esf(m, oro, {0.34f, 1.1f, 0.08f}, vec3(0.13f), SIN_GIRO, BRILLA);
    k.esf(m, punta, {0.34f, 1.2f, 0.08f}, vec3(0.07f), SIN_GIRO, BRILLA);
}

void cuerpo_kurupi(const Kit& k, Node3D& m) {
    const vec3 marron{0.42f, 0.26f, 0.16f}, oscuro{0.26f, 0.15f, 0.1f}, hocico{0.52f, 0.34f, 0.22f},
        cuencas{0.14f, 0.07f, 0.06f}, garras{0.86f, 0.8f, 0.66f};
    k.esf(m, marron, {0.0f, 0.95f, 0.0f}, {1.2f, 1.1f, 0.85f});
    k.esf(m, oscuro, {0.0f, 1.42f, -0.18f}, {0.95f, 0.48f, 0.62f});
    for (float s : {-1.0f, 1.0f}) {
        k.esf(m, oscuro, {0.5f * s, 1.36f, -0.04f}, {0.6f, 0.48f, 0.6f});
        k.cil(m, oscuro, {0.3f * s, 0.24f, 0.0f}, {0.36f, 0.48f, 0.36f});
        k.esf(m, oscuro, {0.3f * s, 0.06f, 0.08f}, {0.42f, 0.14f, 0.5f});
        // Long arms hanging to the ground, three pale claws on each hand.
        const vec3 hombro{0.7f * s, 1.36f, 0.05f}, codo{0.86f * s, 0.76f, 0.14f}, mano{0.84f * s, 0.16f, 0.22f};
        // Upper arm and forearm share the elbow point, so moving codo bends the arm without
        // opening it.
        k.cuello(m, marron, hombro, codo, 0.14f);
        k.cuello(m, marron, codo, mano, 0.12f);
        k.esf(m, oscuro, mano, vec3(0.24f));
        // The offsets are symmetric about 0, so the same three serve both hands without s. The
        // turn of a quarter circle plus 0.4 points the claws forward and a little down.
        for (float d : {-0.08f, 0.0f, 0.08f})
            k.cono(m, 0.0f, 0.5f, garras, mano + vec3(d, -0.07f, 0.14f), {0.05f, 0.16f, 0.05f}, {MEDIA + 0.4f, 0, 0});
        k.esf(m, cuencas, {0.13f * s, 1.62f, 0.47f}, {0.17f, 0.13f, 0.08f});
        // The eye is centred on the socket's front face, at z = 0.51, so half of it stands out of
        // the dark.
        k.esf(m, FUEGO, {0.13f * s, 1.62f, 0.51f}, vec3(0.07f), SIN_GIRO, BRILLA);
        colmillo(k, m, garras, {0.08f * s, 1.27f, 0.62f}, 0.06f, 0.14f);
    }
    k.esf(m, marron, {0.0f, 1.52f, 0.3f}, {0.56f, 0.5f, 0.5f});
    k.esf(m, hocico, {0.0f, 1.4f, 0.52f}, {0.38f, 0.26f, 0.24f});
    k.esf(m, cuencas, {0.0f, 1.45f, 0.64f}, {0.1f, 0.06f, 0.05f});
}

void cuerpo_aoao(const Kit& k, Node3D& m) {
    const vec3 lana{0.88f, 0.86f, 0.78f}, gris{0.56f, 0.54f, 0.48f}, puas{0.42f, 0.4f, 0.36f},
        cara{0.44f, 0.4f, 0.36f}, cuernos{0.52f, 0.44f, 0.34f}, ojos{0.9f, 0.2f, 0.16f},
        pezunas{0.2f, 0.18f, 0.16f};
    // Six wool balls in two shades, grey spines along the back.
    for (int i = 0; i < 6; ++i) {
        // The remainder picks the side and the integer division the row, giving z = -0.48, 0 and
        // 0.48 for each pair. Dividing as floats would spread the six balls unevenly.
        const float x = i % 2 ? 0.22f : -0.22f, z = -0.48f + 0.48f * float(i / 2);
        // Adding the row number shifts the pattern by one in each row, so the shades form a
        // checkerboard: balls 0, 3 and 4 are pale and 1, 2 and 5 grey.
        k.esf(m, (i + i / 2) % 2 ? gris : lana, {x, 0.78f, z}, vec3(0.66f));
    }
    for (int i = 0; i < 5; ++i) pua(k, m, puas, {0.0f, 1.1f, -0.6f + 0.3f * float(i)}, 0.1f, 0.26f, {-0.3f, 0, 0});
    for (float x : {-0.28f, 0.28f})
        for (float z : {-0.48f, 0.48f}) {
            k.cil(m, cara, {x, 0.24f, z}, {0.16f, 0.46f, 0.16f});
            k.esf(m, pezunas, {x, 0.04f, z + 0.02f}, {0.2f, 0.09f, 0.22f});
        }
    k.esf(m, lana, {0.0f, 0.98f, 0.86f}, vec3(0.52f));
    k.esf(m, cara, {0.0f, 0.9f, 1.06f}, {0.3f, 0.34f, 0.2f});
    for (float s : {-1.0f, 1.0f}) {
        // At 1.25 radians from upright the horns lie almost flat, pointing outward on their own
        // side.
        pua(k, m, cuernos, {0.3f * s, 1.15f, 0.86f}, 0.11f, 0.34f, {0.2f, 0, -1.25f * s});
        k.esf(m, ojos, {0.08f * s, 0.96f, 1.15f}, vec3(0.07f), SIN_GIRO, BRILLA);
        colmillo(k, m, {0.98f, 0.96f, 0.9f}, {0.06f * s, 0.74f, 1.13f}, 0.04f, 0.1f);
    }
}

void cuerpo_luiso(const Kit& k, Node3D& m) {
    const vec3 pelo{0.2f, 0.19f, 0.23f}, claro{0.34f, 0.33f, 0.38f}, costillas{0.13f, 0.12f, 0.15f},
        ojos{0.94f, 0.24f, 0.18f};
    const vec3 lomo{0.0f, 0.74f, 0.0f}, medidas{0.5f, 0.42f, 1.3f};
    k.esf(m, pelo, lomo, medidas);
    // Dark ribs showing along both flanks.
    for (float s : {-1.0f, 1.0f}) {
        for (int i = 0; i < 4; ++i) {
            const float z = -0.05f + 0.15f * float(i);
            // Half the body's width at this z, so each rib sits on the flank: about 0.249 at z =
            // -0.05 but 0.197 at z = 0.4. It holds only for z within 0.65 of the centre; beyond
            // that the root has no real value.
            const float w = 0.5f * medidas.x * std::sqrt(1.0f - (2.0f * z / medidas.z) * (2.0f * z / medidas.z));
            k.esf(m, costillas, {w * s, lomo.y - 0.02f, z}, {0.05f, 0.3f, 0.06f}, {0, 0, -0.25f * s});
        }
        for (float z : {-0.45f, 0.42f}) {
            k.cil(m, pelo, {0.16f * s, 0.3f, z}, {0.1f, 0.6f, 0.1f});
            k.esf(m, claro, {0.16f * s, 0.04f, z + 0.03f}, {0.13f, 0.08f, 0.17f});
        }
        pua(k, m, pelo, {0.1f * s, 1.24f, 0.84f}, 0.09f, 0.22f, {-0.15f, 0, -0.2f * s});
        k.esf(m, ojos, {0.09f * s, 1.08f, 1.07f}, vec3(0.06f), SIN_GIRO, BRILLA);
        colmillo(k, m, {0.98f, 0.96f, 0.9f}, {0.045f * s, 0.87f, 1.25f}, 0.035f, 0.09f);
    }
    // The neck starts inside the body and ends inside the head, so neither end shows. Moving the
    // head means moving this end point with it.
    k.cuello(m, pelo, {0.0f, 0.82f, 0.52f}, {0.0f, 1.0f, 0.82f}, 0.13f);
    k.esf(m, pelo, {0.0f, 1.04f, 0.9f}, {0.3f, 0.28f, 0.42f});
    k.esf(m, claro, {0.0f, 0.96f, 1.14f}, {0.18f, 0.15f, 0.3f});
    k.esf(m, costillas, {0.0f, 1.0f, 1.29f}, {0.07f, 0.05f, 0.05f});
    k.cuello(m, pelo, {0.0f, 0.82f, -0.6f}, {0.0f, 1.08f, -1.0f}, 0.04f);
}

void cuerpo_tau(const Kit& k, Node3D& m, Modo modo) {
    const vec3 sombra{0.16f, 0.06f, 0.1f}, clara{0.3f, 0.11f, 0.15f}, brasa{0.96f, 0.34f, 0.14f},
        cuernos{0.52f, 0.18f, 0.14f}, dientes{0.9f, 0.86f, 0.76f};
    k.esf(m, sombra, {0.0f, 1.05f, 0.0f}, {1.25f, 1.4f, 0.95f});
    // The chest's front is at z = 0.5 and the heart's reaches 0.61, so about 0.11 of the heart
    // stands out. A deeper chest would hide it.
    k.esf(m, clara, {0.0f, 1.1f, 0.2f}, {0.8f, 0.9f, 0.6f});
    // The ember heart: too big to be an eye, it gets no glint.
    k.esf(m, brasa, {0.0f, 1.18f, 0.44f}, vec3(0.34f), SIN_GIRO, BRILLA);
    k.esf(m, clara, {0.0f, 1.9f, 0.1f}, {0.62f, 0.56f, 0.56f});
    for (float s : {-1.0f, 1.0f}) {
        pua(k, m, cuernos, {0.25f * s, 2.24f, 0.05f}, 0.13f, 0.42f, {-0.2f, 0, -0.45f * s});
        k.esf(m, brasa, {0.13f * s, 1.96f, 0.35f}, vec3(0.1f), SIN_GIRO, BRILLA);
        const vec3 hombro{0.6f * s, 1.55f, 0.0f}, codo{0.9f * s, 1.0f, 0.12f}, mano{0.85f * s, 0.45f, 0.3f};
        k.esf(m, sombra, hombro, vec3(0.42f));
        k.cuello(m, sombra, hombro, codo, 0.13f);
        k.cuello(m, clara, codo, mano, 0.11f);
        // Nearly half a turn points the claws down, and the 0.4 held back from it swings their
        // tips forward.
        for (float d : {-0.08f, 0.0f, 0.08f})
            k.cono(m, 0.0f, 0.5f, cuernos, mano + vec3(d, -0.08f, 0.08f), {0.06f, 0.2f, 0.06f}, {PI - 0.4f, 0, 0});
    }
    k.esf(m, sombra, {0.0f, 1.74f, 0.36f}, {0.3f, 0.09f, 0.06f});
    for (int i = 0; i < 5; ++i)
        colmillo(k, m, dientes, {-0.1f + 0.05f * float(i), 1.77f, 0.38f}, 0.04f, 0.06f);
    // Six dark lumps round its base (in a row seen side-on).
    for (int i = 0; i < 6; ++i) {
        vec3 lugar;
        if (modo == Modo::SENDERO) {
            // The half step puts the lumps at 30, 90, 150 degrees and so on, so none stands
            // straight in front. The first lands at about x = 0.39, z = 0.675.
            const float a = 2.0f * PI * (float(i) + 0.5f) / 6.0f;
            lugar = {0.78f * std::sin(a), 0.16f, 0.78f * std::cos(a)};
        } else {
            // A row from x = -0.95 to 0.95, slightly in front of the body. The 0.38 step is less
            // than a lump's 0.44 width, so they merge into one band.
            lugar = {-0.95f + 0.38f * float(i), 0.16f, 0.28f};
        }
        k.esf(m, sombra, lugar, {0.44f, 0.36f, 0.44f});
    }
}

} // namespace

// Lists the exceptions, so a name that construir does not know also counts as a profile one.
bool CuerposDeJefes::de_perfil(std::string_view clase) {
    return clase != "jasy" && clase != "kurupi" && clase != "tau";
}

// Each piece is offset from c, so the head can be built at a point of a larger body or at the
// origin of its own node. Its green repeats the literal used for the necks in cuerpo_teju; the two
// must change together or the joint will show.
void CuerposDeJefes::cabeza_teju(const KitDeCuerpos& k, engine::Node3D& padre, const vec3& c) {
    const vec3 verde{0.3f, 0.6f, 0.24f}, oscuro{0.15f, 0.33f, 0.15f}, panza{0.52f, 0.66f, 0.3f},
        cuernos{0.94f, 0.92f, 0.86f};
    k.esf(padre, verde, c, {0.36f, 0.3f, 0.42f});
    k.esf(padre, panza, c + vec3(0.0f, -0.05f, 0.22f), {0.26f, 0.15f, 0.28f});
    k.esf(padre, oscuro, c + vec3(0.0f, 0.0f, 0.36f), {0.08f, 0.04f, 0.04f});
    for (float s : {-1.0f, 1.0f}) {
        pua(k, padre, cuernos, c + vec3(0.09f * s, 0.17f, -0.1f), 0.06f, 0.17f, {-0.55f, 0, -0.2f * s});
        k.esf(padre, FUEGO, c + vec3(0.12f * s, 0.08f, 0.12f), vec3(0.08f), SIN_GIRO, BRILLA);
    }
}

// Returns true once a body is built. An unknown name returns false and leaves the pivot untouched:
// there is no fallback shape, so the caller has to check the result.
bool CuerposDeJefes::construir(std::string_view clase, Modo modo, const KitDeCuerpos& kit, engine::Node3D& pivote) {
    if (clase == "teju") cuerpo_teju(kit, pivote, modo);
    else if (clase == "mboi") cuerpo_mboi(kit, pivote);
    else if (clase == "monai") cuerpo_monai(kit, pivote);
    else if (clase == "jasy") cuerpo_jasy(kit, pivote);
    else if (clase == "kurupi") cuerpo_kurupi(kit, pivote);
    else if (clase == "aoao") cuerpo_aoao(kit, pivote);
    else if (clase == "luiso") cuerpo_luiso(kit, pivote);
    else if (clase == "tau") cuerpo_tau(kit, pivote, modo);
    else return false;
    return true;
}

} // namespace comun
