/*
 * Models critters out of simple solids: construir compares the kind's name with ten literals and
 * hands the pivot to one local function, which places balls, cylinders, cones and limbs under it
 * through the kit. Those functions keep no state between calls, so a body follows from the kind,
 * the mode and the kit. Only pombero, malavision and jaguarete take the mode. Coordinates are in
 * the pivot's own space with y up, and pieces overlap heavily: what shows is whatever stands proud
 * of its neighbour, so moving or resizing one piece can bury or detach another.
 */
#include "comun/CuerposDeBichos.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace comun {

namespace {

using glm::vec3;
using Kit = KitDeCuerpos;
using engine::Node3D;

constexpr float PI = glm::pi<float>();
// A quarter turn. Cylinders and cones stand along y, so -MEDIA about z lays them down with their
// top end towards +x, and +MEDIA sends the top towards -x.
constexpr float MEDIA = glm::half_pi<float>();
constexpr vec3 OJO = Kit::OJO;
constexpr vec3 AMBAR = Kit::AMBAR;

// The height of an ellipsoid's surface over the plane z = 0 side, at (x, y):
// where a spot or a rib sits on a flank.
float flanco(const vec3& centro, const vec3& medidas, float x, float y) {
    // Offsets from the centre as fractions of the half sizes, so the outline is where u * u + v *
    // v reaches 1. Both sizes must be non-zero.
    const float u = (x - centro.x) / (medidas.x * 0.5f), v = (y - centro.y) / (medidas.y * 0.5f);
    // The clamp keeps a point outside the outline from taking the root of a negative number; it
    // then gets the centre's own z. The result is the +z side, and mirroring it by sign works only
    // for a body centred on z = 0.
    return centro.z + medidas.z * 0.5f * std::sqrt(std::max(0.0f, 1.0f - u * u - v * v));
}

// A snake in profile, head towards +x. It is symmetric about z = 0, so it has an eye on both
// flanks.
void mboimi(const Kit& k, Node3D& m) {
    const vec3 piel{0.13f, 0.28f, 0.16f}, banda{0.05f, 0.11f, 0.08f}, panza{0.52f, 0.56f, 0.3f},
        lengua{0.85f, 0.25f, 0.3f};
    // Six stretched body balls from the tail (-x) to the neck, thinning.
    for (int i = 0; i < 6; ++i) {
        // Diameters run from 0.32 at the tail to 0.18 at the neck. Using d * 0.5 as the centre's
        // height rests each ball on the ground however thick it is, and the 0.12 step is shorter
        // than any ball's length, so neighbours merge into one body.
        const float d = 0.32f - 0.028f * float(i);
        k.esf(m, i % 2 ? banda : piel, {-0.4f + 0.12f * float(i), d * 0.5f, 0.0f}, {d * 1.45f, d, d});
    }
    k.esf(m, panza, {-0.1f, 0.06f, 0.0f}, {0.8f, 0.1f, 0.26f});
    k.esf(m, piel, {0.32f, 0.2f, 0.0f}, {0.28f, 0.2f, 0.24f});
    for (float z : {-0.08f, 0.08f}) k.esf(m, AMBAR, {0.38f, 0.27f, z}, vec3(0.075f));
    // The tongue flicks out ahead of the snout, forked at its end.
    k.cil(m, lengua, {0.5f, 0.18f, 0.0f}, {0.022f, 0.14f, 0.022f}, {0, 0, -MEDIA});
    for (float a : {-0.5f, 0.5f}) k.cil(m, lengua, {0.58f, 0.18f, 0.02f * a}, {0.018f, 0.06f, 0.018f}, {0, a, -MEDIA});
}

void kai(const Kit& k, Node3D& m) {
    const vec3 pelo{0.5f, 0.33f, 0.19f}, claro{0.76f, 0.58f, 0.4f}, pies{0.32f, 0.21f, 0.13f};
    // Paired parts are written once and mirrored by s, which is -1 or 1.
    for (float s : {-1.0f, 1.0f}) {
        k.esf(m, pies, {0.12f * s, 0.05f, 0.05f}, {0.14f, 0.1f, 0.2f});
        k.esf(m, pelo, {0.12f * s, 0.17f, 0.0f}, {0.14f, 0.24f, 0.14f});
        // Mirroring across x = 0 flips the x position and the turn about z but keeps the turn
        // about x. Dropping s from the z angle would lean both arms the same way.
        k.esf(m, pelo, {0.25f * s, 0.42f, 0.06f}, {0.1f, 0.34f, 0.1f}, {0.25f, 0, 0.4f * s});
        k.esf(m, pies, {0.31f * s, 0.27f, 0.12f}, vec3(0.09f));
        // Big round ears, light inside.
        k.esf(m, pelo, {0.2f * s, 0.76f, 0.0f}, {0.07f, 0.16f, 0.15f});
        // The light disc must reach past the ear's outer face to be seen: the ear ends at 0.2 +
        // 0.035 = 0.235 and the disc at 0.228 + 0.015 = 0.243.
        k.esf(m, claro, {0.228f * s, 0.76f, 0.01f}, {0.03f, 0.1f, 0.09f});
        k.esf(m, OJO, {0.075f * s, 0.76f, 0.185f}, {0.07f, 0.08f, 0.05f});
    }
    k.esf(m, pelo, {0.0f, 0.42f, 0.0f}, {0.46f, 0.48f, 0.4f});
    k.esf(m, claro, {0.0f, 0.41f, 0.1f}, {0.3f, 0.34f, 0.24f});
    k.esf(m, pelo, {0.0f, 0.72f, 0.0f}, vec3(0.36f));
    k.esf(m, claro, {0.0f, 0.75f, 0.11f}, {0.27f, 0.18f, 0.16f});
    k.esf(m, claro, {0.0f, 0.66f, 0.14f}, {0.22f, 0.15f, 0.14f});
    k.esf(m, pies, {0.0f, 0.68f, 0.21f}, {0.07f, 0.04f, 0.04f});
    // The tail curls up behind his left side in four shrinking balls.
    const vec3 cola[] = {{0.14f, 0.24f, -0.22f}, {0.25f, 0.33f, -0.3f}, {0.3f, 0.48f, -0.3f}, {0.24f, 0.6f, -0.26f}};
    for (int i = 0; i < 4; ++i) k.esf(m, pelo, cola[i], vec3(0.11f - 0.012f * float(i)));
}

void pombero(const Kit& k, Node3D& m, Modo modo) {
    const vec3 cuerpo{0.26f, 0.13f, 0.13f}, brazos{0.34f, 0.17f, 0.16f}, cabeza{0.44f, 0.24f, 0.2f};
    for (float s : {-1.0f, 1.0f}) {
        k.esf(m, cuerpo, {0.14f * s, 0.15f, 0.0f}, {0.17f, 0.32f, 0.17f});
        k.esf(m, brazos, {0.15f * s, 0.03f, 0.06f}, {0.16f, 0.07f, 0.22f});
        k.esf(m, brazos, {0.34f * s, 0.42f, 0.04f}, {0.13f, 0.42f, 0.13f}, {0, 0, 0.3f * s});
        k.esf(m, cabeza, {0.41f * s, 0.22f, 0.08f}, vec3(0.12f));
        // Pointed ears stick out sideways.
        k.cono(m, 0.0f, 0.5f, cabeza, {0.25f * s, 0.84f, 0.02f}, {0.09f, 0.22f, 0.07f}, {0, 0, -1.15f * s});
        k.esf(m, AMBAR, {0.09f * s, 0.85f, 0.19f}, {0.13f, 0.13f, 0.08f});
        // The pupil's front is at 0.225 + 0.02 = 0.245 and the amber eye's at 0.19 + 0.04 = 0.23,
        // so the pupil stands 0.015 ahead. A deeper eye would swallow it.
        k.esf(m, OJO, {0.09f * s, 0.85f, 0.225f}, {0.06f, 0.07f, 0.04f});
        // A wild crest: four dark spikes fanning out on each side.
        for (int i = 0; i < 4; ++i) {
            const float fi = float(i);
            // From i = 0 to 3 the spikes move out from 0.1 to 0.235, drop from 0.94 to 0.76 and
            // lean from 0.35 to 1.34 radians. The minus sign makes the lean go outward on both
            // sides.
            k.cono(m, 0.0f, 0.5f, cuerpo, {(0.1f + 0.045f * fi) * s, 0.94f - 0.06f * fi, -0.05f},
                   {0.08f, 0.26f, 0.08f}, {-0.2f, 0, -(0.35f + 0.33f * fi) * s});
        }
        // One more small pair near the middle of the crown, for this mode only; it sits inside the
        // side loop, so s mirrors it too.
        if (modo == Modo::SENDERO)
            k.cono(m, 0.0f, 0.5f, cuerpo, {0.04f * s, 1.0f, 0.0f}, {0.05f, 0.14f, 0.05f}, {0, 0, -0.15f * s});
    }
    k.esf(m, cuerpo, {0.0f, 0.46f, 0.0f}, {0.6f, 0.56f, 0.48f});
    k.esf(m, cabeza, {0.0f, 0.81f, 0.03f}, {0.42f, 0.38f, 0.38f});
    k.esf(m, brazos, {0.0f, 0.78f, 0.22f}, {0.13f, 0.09f, 0.09f});
    k.esf(m, cuerpo, {0.0f, 0.7f, 0.19f}, {0.15f, 0.035f, 0.05f});
}

void guyra(const Kit& k, Node3D& m) {
    const vec3 cuerpo{0.64f, 0.19f, 0.19f}, cabeza{0.7f, 0.24f, 0.22f}, alas{0.91f, 0.54f, 0.71f},
        cola{0.83f, 0.42f, 0.62f};
    k.esf(m, cuerpo, {0.0f, 0.3f, 0.0f}, {0.46f, 0.32f, 0.3f}, {0, 0, 0.15f});
    k.esf(m, cabeza, {0.22f, 0.44f, 0.0f}, vec3(0.22f));
    // The beak spans x from 0.29 to 0.45 while the head ends at 0.33, so its base is buried and no
    // gap shows.
    k.cono(m, 0.0f, 0.5f, AMBAR, {0.37f, 0.43f, 0.0f}, {0.09f, 0.16f, 0.09f}, {0, 0, -MEDIA});
    k.esf(m, OJO, {0.28f, 0.48f, 0.09f}, vec3(0.06f));
    // These wings mirror across z = 0, not x = 0, so here the turns about x and y change sign with
    // the side and the turn about z stays.
    for (float s : {-1.0f, 1.0f})
        k.esf(m, alas, {-0.06f, 0.4f, 0.2f * s}, {0.4f, 0.05f, 0.3f}, {0.45f * s, 0.25f * s, 0.15f});
    // The three feathers share one centre and differ only in their turn about y, so they cross
    // there and spread towards their ends.
    for (float a : {-0.3f, 0.0f, 0.3f})
        k.esf(m, cola, {-0.3f, 0.33f, 0.0f}, {0.34f, 0.04f, 0.12f}, {0, a, 0.35f});
}

void pora(const Kit& k, Node3D& m) {
    const vec3 palido{0.84f, 0.86f, 0.94f};
    // The four balls shrink from 0.56 to 0.18. The last is centred at height 0, so the body dips
    // 0.09 below its own base.
    k.esf(m, palido, {0.0f, 0.56f, 0.0f}, vec3(0.56f));
    // A wispy tail of three shrinking lobes swaying sideways.
    k.esf(m, palido, {0.05f, 0.3f, -0.03f}, vec3(0.42f));
    k.esf(m, palido, {-0.06f, 0.12f, -0.05f}, vec3(0.3f));
    k.esf(m, palido, {0.06f, 0.0f, -0.07f}, vec3(0.18f));
    // At this x and y the big ball's surface is at about z = 0.252. The eye is centred just inside
    // it and ends at 0.27, so only a shallow cap of about 0.018 shows.
    for (float s : {-1.0f, 1.0f}) k.esf(m, OJO, {0.1f * s, 0.63f, 0.245f}, {0.08f, 0.12f, 0.05f});
    k.esf(m, OJO, {0.0f, 0.48f, 0.26f}, {0.09f, 0.12f, 0.04f});
}

void malavision(const Kit& k, Node3D& m, Modo modo) {
    const vec3 blanco{0.96f, 0.96f, 0.92f}, gris{0.78f, 0.79f, 0.84f}, cara{0.1f, 0.1f, 0.14f};
    // The mode changes the arms' colours and nothing else in this body; mano covers the forearm as
    // well as the fingers.
    const vec3 brazo = modo == Modo::SENDERO ? vec3(0.44f, 0.31f, 0.19f) : gris;
    const vec3 mano = modo == Modo::SENDERO ? vec3(0.31f, 0.21f, 0.13f) : gris;
    k.cono(m, 0.3f, 0.5f, gris, {0.0f, 0.22f, 0.0f}, {0.56f, 0.44f, 0.56f});
    // The first radius is the cone's top, the second its bottom, both scaled by the width. This
    // skirt narrows to 2 * 0.3 * 0.64 = 0.384 and the next cone starts 0.44 wide and 0.07 lower
    // than the skirt's top, which hides the seam.
    k.cono(m, 0.3f, 0.5f, blanco, {0.0f, 0.4f, 0.0f}, {0.64f, 0.72f, 0.64f});
    k.cono(m, 0.375f, 0.5f, blanco, {0.0f, 0.92f, 0.0f}, {0.44f, 0.46f, 0.44f});
    // The scalloped hem.
    for (int i = 0; i < 7; ++i) {
        // Angle 0 points to +z. Centres on a circle of radius 0.28 lie about 0.243 apart and the
        // balls are 0.2 wide, so small gaps remain between them and give the scalloped edge.
        const float a = 2.0f * PI * float(i) / 7.0f;
        k.esf(m, blanco, {0.28f * std::sin(a), 0.07f, 0.28f * std::cos(a)}, {0.2f, 0.14f, 0.2f});
    }
    k.esf(m, blanco, {0.0f, 1.2f, -0.03f}, {0.42f, 0.5f, 0.42f});
    k.esf(m, cara, {0.0f, 1.18f, 0.1f}, {0.27f, 0.32f, 0.22f});
    for (float s : {-1.0f, 1.0f}) {
        k.esf(m, AMBAR, {0.06f * s, 1.21f, 0.2f}, vec3(0.065f));
        // A thin branch of an arm, bent at the elbow, reaching forward.
        const vec3 hombro{0.2f * s, 1.0f, 0.04f}, codo{0.4f * s, 0.78f, 0.1f}, muneca{0.42f * s, 0.62f, 0.34f};
        k.cuello(m, brazo, hombro, codo, 0.03f);
        k.cuello(m, mano, codo, muneca, 0.025f);
        // Three fingers from the wrist: the x offsets are -0.04, 0.02 and 0.08 for s = 1 and their
        // negatives for s = -1, so both hands splay a little outward.
        for (float d : {-1.0f, 0.0f, 1.0f})
            k.cuello(m, mano, muneca, muneca + vec3(0.06f * d * s + 0.02f * s, -0.05f, 0.1f), 0.012f);
    }
}

void tatu(const Kit& k, Node3D& m) {
    const vec3 caparazon{0.74f, 0.72f, 0.68f}, bandas{0.52f, 0.5f, 0.47f}, cabeza{0.62f, 0.47f, 0.34f},
        hocico{0.72f, 0.58f, 0.44f}, patas{0.42f, 0.32f, 0.24f};
    const vec3 centro{0.0f, 0.32f, 0.0f}, domo{0.74f, 0.52f, 0.52f};
    k.esf(m, caparazon, centro, domo);
    // Five darker bands across the dome, each a slice a little proud of it.
    for (int i = 0; i < 5; ++i) {
        const float x = -0.18f + 0.09f * float(i);
        // The dome's cross-section shrinks by f away from its middle. The end bands at x = 0.18
        // have u of about 0.486 and f of about 0.874, so they are 0.484 tall where the middle one
        // is 0.55. There is no clamp: x must stay within 0.37 of the centre or the root is not a
        // number.
        const float u = x / (domo.x * 0.5f), f = std::sqrt(1.0f - u * u);
        k.esf(m, bandas, {x, centro.y, 0.0f}, {0.06f, domo.y * f + 0.03f, domo.z * f + 0.03f});
    }
    // Four legs in a row on the +z flank only, the same side as the single eye below.
    for (float x : {-0.24f, -0.09f, 0.09f, 0.24f}) k.esf(m, patas, {x, 0.07f, 0.15f}, {0.1f, 0.16f, 0.1f});
    k.esf(m, cabeza, {0.38f, 0.22f, 0.0f}, {0.22f, 0.2f, 0.2f});
    k.cono(m, 0.25f, 0.5f, hocico, {0.5f, 0.18f, 0.0f}, {0.11f, 0.14f, 0.11f}, {0, 0, -MEDIA});
    for (float z : {-0.06f, 0.06f}) k.esf(m, cabeza, {0.35f, 0.34f, z}, {0.05f, 0.1f, 0.05f});
    k.esf(m, OJO, {0.43f, 0.26f, 0.085f}, vec3(0.05f));
    // Turning past a quarter circle by 0.3 points the tail back and slightly down.
    k.cono(m, 0.0f, 0.5f, caparazon, {-0.42f, 0.14f, 0.0f}, {0.08f, 0.16f, 0.08f}, {0, 0, MEDIA + 0.3f});
}

void jaguarete(const Kit& k, Node3D& m, Modo modo) {
    const vec3 naranja{0.9f, 0.56f, 0.2f}, oscuro{0.68f, 0.38f, 0.13f}, manchas{0.24f, 0.14f, 0.09f},
        crema{0.97f, 0.9f, 0.76f}, colmillo{0.98f, 0.96f, 0.9f};
    const bool grande = modo == Modo::SENDERO;
    // The leg length sets the build: the back, shoulder, head and tail heights all derive from it
    // through lomo.y. It puts the back's centre at 0.77 or 0.56 and the head at 1.09 or 0.78.
    const float pata = grande ? 0.55f : 0.34f;  // leg length
    const vec3 lomo{0.0f, pata + 0.22f, 0.0f}, medidas{1.15f, grande ? 0.48f : 0.42f, 0.44f};
    const vec3 hombro{0.32f, lomo.y + (grande ? 0.14f : 0.06f), 0.0f}, hombros{0.46f, grande ? 0.52f : 0.44f, 0.42f};
    const float hy = lomo.y + (grande ? 0.32f : 0.22f);  // head height
    k.esf(m, naranja, lomo, medidas);
    k.esf(m, naranja, hombro, hombros);
    k.esf(m, crema, lomo - vec3(0.0f, 0.11f, 0.0f), {0.95f, 0.28f, 0.38f});
    for (float x : {-0.38f, 0.36f})
        for (float s : {-1.0f, 1.0f}) {
            // The legs on the -z side get the darker shade, which sets them apart from the near
            // ones in profile.
            const vec3 color = s > 0 ? naranja : oscuro;
            // Half the length plus 0.04 as the centre keeps the foot end at height 0 whatever the
            // length: with 0.34 the leg spans 0 to 0.42.
            k.cil(m, color, {x, pata * 0.5f + 0.04f, 0.13f * s}, {0.14f, pata + 0.08f, 0.14f});
            k.esf(m, oscuro, {x + 0.03f, 0.05f, 0.13f * s}, {0.17f, 0.1f, 0.16f});
        }
    // Dark spots in pairs along the flank facing the viewer (both flanks on the trail).
    for (float x : {-0.38f, -0.14f, 0.1f, 0.32f})
        for (float dy : {-0.07f, 0.08f}) {
            // The last column, x = 0.32, lies on the shoulder ball, so its spots are measured
            // against that ellipsoid and not the back's.
            const bool en_hombro = x > 0.2f;
            const vec3 c = en_hombro ? hombro : lomo, t = en_hombro ? hombros : medidas;
            // Sinks the spot 0.015 into the coat; being 0.025 deep each way, it still shows by
            // 0.01. On the smaller build at x = 0.1, dy = -0.07 the surface is at about 0.204 and
            // the spot at 0.189.
            const float z = flanco(c, t, x, c.y + dy) - 0.015f;
            for (float s : {1.0f, -1.0f}) {
                // Relies on the +z side coming first in the list: the near spot is already placed
                // when the smaller build leaves the loop. With -1 first it would have no flank
                // spots.
                if (s < 0 && !grande) break;
                k.esf(m, manchas, {x, c.y + dy, z * s}, {0.09f, 0.07f, 0.05f});
            }
        }
    for (float x : {-0.25f, 0.0f})
        k.esf(m, manchas, {x, lomo.y + medidas.y * 0.47f, 0.0f}, {0.08f, 0.04f, 0.06f});
    // The head: orange, a cream muzzle and a dark nose, ears, eyes and fangs.
    k.esf(m, naranja, {0.72f, hy, 0.0f}, {0.38f, 0.34f, 0.34f});
    k.esf(m, crema, {0.88f, hy - 0.07f, 0.0f}, {0.2f, 0.16f, 0.22f});
    k.esf(m, manchas, {0.975f, hy - 0.03f, 0.0f}, {0.06f, 0.05f, 0.08f});
    for (float s : {-1.0f, 1.0f}) {
        k.esf(m, naranja, {0.66f, hy + 0.16f, 0.1f * s}, {0.1f, 0.13f, 0.07f});
        k.esf(m, oscuro, {0.685f, hy + 0.16f, 0.1f * s}, {0.06f, 0.08f, 0.05f});
        k.esf(m, AMBAR, {0.84f, hy + 0.05f, 0.1f * s}, {0.08f, 0.07f, 0.07f});
        k.esf(m, OJO, {0.87f, hy + 0.05f, 0.115f * s}, {0.035f, 0.05f, 0.04f});
        k.cono(m, 0.5f, 0.0f, colmillo, {0.93f, hy - 0.16f, 0.05f * s}, {0.04f, 0.09f, 0.04f});
    }
    // The tail rises behind, its tip dark.
    const vec3 c0{-0.55f, lomo.y + 0.08f, 0.0f}, c1{-0.75f, lomo.y + 0.22f, 0.0f}, c2{-0.82f, lomo.y + 0.48f, 0.0f};
    k.cuello(m, naranja, c0, c1, 0.045f);
    k.cuello(m, naranja, c1, c2, 0.04f);
    k.esf(m, manchas, c2, {0.09f, 0.14f, 0.09f});
}

void nandu(const Kit& k, Node3D& m) {
    const vec3 cuerpo{0.2f, 0.14f, 0.13f}, cabeza{0.33f, 0.23f, 0.2f}, raya{0.62f, 0.48f, 0.2f};
    k.esf(m, cuerpo, {-0.18f, 0.36f, 0.0f}, {0.44f, 0.36f, 0.38f});
    k.esf(m, raya, {-0.2f, 0.52f, 0.0f}, {0.32f, 0.07f, 0.1f});
    k.esf(m, cabeza, {0.12f, 0.34f, 0.0f}, {0.26f, 0.22f, 0.24f});
    // Eight legs, four a side, each bent high at its knee.
    const float caderas[] = {0.18f, 0.1f, 0.02f, -0.06f};
    // How far forward or back each foot lands from its hip. The first leg goes from x = 0.18 to
    // 0.5, the last from -0.06 to -0.36, and the knee sits at 60 percent of that way.
    const float abiertas[] = {0.32f, 0.12f, -0.1f, -0.3f};
    for (float s : {-1.0f, 1.0f})
        for (int i = 0; i < 4; ++i) {
            const vec3 cadera{caderas[i], 0.34f, 0.08f * s};
            const vec3 rodilla{caderas[i] + abiertas[i] * 0.6f, 0.56f, 0.3f * s};
            const vec3 pie{caderas[i] + abiertas[i], 0.0f, 0.46f * s};
            k.cuello(m, cuerpo, cadera, rodilla, 0.022f);
            k.cuello(m, cuerpo, rodilla, pie, 0.018f);
            // A joint ball wider than both leg pieces covers the corner where they meet.
            k.esf(m, cabeza, rodilla, vec3(0.055f));
        }
    for (float s : {-1.0f, 1.0f}) {
        k.cono(m, 0.5f, 0.0f, cuerpo, {0.22f, 0.24f, 0.04f * s}, {0.04f, 0.09f, 0.04f});
        k.esf(m, AMBAR, {0.235f, 0.39f, 0.045f * s}, vec3(0.07f));
        k.esf(m, AMBAR, {0.215f, 0.44f, 0.095f * s}, vec3(0.05f));
    }
    k.esf(m, AMBAR, {0.25f, 0.34f, 0.0f}, vec3(0.035f));
}

void jakare(const Kit& k, Node3D& m) {
    const vec3 verde{0.32f, 0.5f, 0.24f}, oscuro{0.24f, 0.38f, 0.18f}, panza{0.62f, 0.66f, 0.44f},
        dientes{0.96f, 0.95f, 0.9f};
    k.esf(m, verde, {-0.05f, 0.16f, 0.0f}, {0.62f, 0.2f, 0.4f});
    k.esf(m, panza, {-0.05f, 0.09f, 0.0f}, {0.56f, 0.1f, 0.37f});
    k.esf(m, verde, {0.3f, 0.16f, 0.0f}, {0.24f, 0.16f, 0.26f});
    k.esf(m, verde, {0.5f, 0.12f, 0.0f}, {0.34f, 0.08f, 0.16f});
    k.esf(m, oscuro, {0.66f, 0.13f, 0.0f}, {0.06f, 0.06f, 0.1f});
    for (float s : {-1.0f, 1.0f}) {
        k.esf(m, AMBAR, {0.3f, 0.245f, 0.07f * s}, vec3(0.07f));
        for (int i = 0; i < 5; ++i)
            k.cono(m, 0.5f, 0.0f, dientes, {0.38f + 0.06f * float(i), 0.07f, 0.065f * s}, {0.025f, 0.045f, 0.025f});
        // Splayed legs.
        for (float x : {-0.22f, 0.14f}) k.esf(m, oscuro, {x, 0.05f, 0.2f * s}, {0.12f, 0.08f, 0.22f}, {0.5f * s, 0, 0});
    }
    // The tail in four tapering segments.
    const float colas[] = {0.22f, 0.17f, 0.13f, 0.09f};
    float x = -0.38f;
    for (int i = 0; i < 4; ++i) {
        // Draw first, then step: x is this segment's centre, and the step of 0.72 diameters is
        // less than the segments' length of 1.3, so they overlap. The centres fall at -0.38,
        // -0.538, -0.661 and -0.754.
        k.esf(m, i % 2 ? oscuro : verde, {x, 0.13f - 0.02f * float(i), 0.0f}, {colas[i] * 1.3f, colas[i] * 0.7f, colas[i]});
        x -= colas[i] * 0.72f;
    }
    // A ridge of eleven dark scutes from the neck to the tail's end.
    for (int i = 0; i < 11; ++i) {
        // Dividing by 10 for eleven scutes makes t reach both 0 and 1, so the ridge runs from x =
        // 0.2 down to x = -0.6, dropping and narrowing on a straight line.
        const float t = float(i) / 10.0f;
        const float sx = 0.2f - t * 0.8f;
        const float sy = 0.26f - t * 0.13f;
        k.cono(m, 0.0f, 0.5f, oscuro, {sx, sy, 0.0f}, vec3(0.05f - 0.02f * t, 0.06f, 0.05f - 0.02f * t));
    }
}

} // namespace

// Names must match exactly, case included. CLASES is not consulted, so a new kind needs its own
// branch here as well; until then it gets the plain sphere, which spans heights 0.05 to 0.75.
void CuerposDeBichos::construir(std::string_view clase, Modo modo, const KitDeCuerpos& kit, engine::Node3D& pivote) {
    if (clase == "mboimi") mboimi(kit, pivote);
    else if (clase == "kai") kai(kit, pivote);
    else if (clase == "pombero") pombero(kit, pivote, modo);
    else if (clase == "guyra") guyra(kit, pivote);
    else if (clase == "pora") pora(kit, pivote);
    else if (clase == "malavision") malavision(kit, pivote, modo);
    else if (clase == "tatu") tatu(kit, pivote);
    else if (clase == "jaguarete") jaguarete(kit, pivote, modo);
    else if (clase == "nandu") nandu(kit, pivote);
    else if (clase == "jakare") jakare(kit, pivote);
    else kit.esf(pivote, {0.8f, 0.3f, 0.3f}, {0.0f, 0.4f, 0.0f}, vec3(0.7f));
}

} // namespace comun
