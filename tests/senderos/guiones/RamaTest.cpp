/*
 * Checks a fallen log that lies across a trail: its single collision box, the pieces that make up
 * its look, the layout drawn from its position, and how it stops a walking player yet lets a
 * jumping one over. The look tests read the pieces in tree order, which is bark, cut faces, twigs
 * and then moss, so they depend on that order. Repeatability is tested by flattening a log into a
 * list of numbers and comparing lists across scenes. The player tests share one prepared stretch
 * of trail and measure at every step how deep his capsule sinks into the box.
 */
#include "senderos/guiones/Rama.h"

#include "comun/Colores.h"
#include "engine/render/MeshInstance3D.h"
#include "engine/render/Primitives.h"
#include "senderos/guiones/Utileria.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/senderos/guiones/UtileriaDePrueba.h"
#include "tests/support/Partes.h"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using comun::Colores;
using glm::vec3;
using senderos::Rama;
using senderos::Velandro;
using testing_support::partes;
using utileria_prueba::Escena;

namespace {

constexpr float PI = glm::pi<float>();

// A branch as the world makes it: layout first, then placed and added.
Rama* rama(Escena& e, const vec3& en, bool a_lo_largo_de_x = true, bool musgo = true,
           vec3 corte = Rama::CORTE) {
    // The options must be set before the branch enters the scene, which then owns it. The returned
    // pointer is good only until the branch is freed.
    auto r = std::make_unique<Rama>();
    r->a_lo_largo_de_x = a_lo_largo_de_x;
    r->musgo = musgo;
    r->corte = corte;
    return e.poner(std::move(r), en);
}

vec3 color_de(const engine::MeshInstance3D* p) { return vec3(p->material()->color); }

// The label que goes into the failure message, since the same check runs over several kinds of
// piece.
void mismo_color(const vec3& a, const vec3& b, const char* que) {
    EXPECT_NEAR(a.x, b.x, 1e-5f) << que;
    EXPECT_NEAR(a.y, b.y, 1e-5f) << que;
    EXPECT_NEAR(a.z, b.z, 1e-5f) << que;
}

// Every piece's place (from the branch's own), size and turn, and colour, in
// tree order: the log's fingerprint.
std::vector<float> huella(const Rama& r) {
    // Each piece gives 16 numbers: 9 for its basis, 3 for its place and 4 for its colour, so a
    // full log of 8 pieces gives 128. Lists are compared exactly, without tolerance, so the pieces
    // must also come in the same order.
    std::vector<float> out;
    for (auto* p : partes(r)) {
        const engine::Transform3D t = p->global_transform();
        for (int c = 0; c < 3; ++c)
            for (int f = 0; f < 3; ++f) out.push_back(t.basis[c][f]);
        // Taking away the branch's own position leaves the offset within the log, so moving a log
        // does not by itself count as a different layout.
        for (int c = 0; c < 3; ++c) out.push_back(t.origin[c] - r.global_position()[c]);
        for (int c = 0; c < 4; ++c) out.push_back(p->material()->color[c]);
    }
    return out;
}

// How deep the player's capsule reaches into the box between lo and hi. The walking and jumping
// tests allow less than 0.01, the small overlap a contact may leave.
float hundido(const Velandro* v, const glm::vec3& lo, const glm::vec3& hi) {
    return physics_test::capsule_depth_in_box(v->position(), Velandro::RADIO, Velandro::ALTO, lo, hi);
}

} // namespace

// ---------------------------------------------------------------- the collider

TEST(Rama, IsOneStaticBoxAlongXFromTheFloorToAbout076OnTheDefaultLayer) {
    Escena e;
    Rama* r = rama(e, {10.8f, 0, 5.4f});
    ASSERT_EQ(r->box_count(), 1u);
    EXPECT_EQ(r->collision_layer(), engine::DEFAULT_COLLISION_LAYER);
    EXPECT_TRUE(r->is_active());
    const auto& b = r->box(0);
    EXPECT_FLOAT_EQ(b.half_extents.x, 3.6f / 2);
    // The full height is 0.85 × 0.9 = 0.765, centred at 0.42 × 0.9 = 0.378. That puts the bottom
    // at -0.0045 and the top at 0.7605, hence the 0.01 tolerances for floor and top below.
    EXPECT_FLOAT_EQ(b.half_extents.y, 0.85f * 0.9f / 2);
    EXPECT_FLOAT_EQ(b.half_extents.z, 0.62f / 2);
    EXPECT_FLOAT_EQ(b.local.origin.y, 0.42f * 0.9f);
    EXPECT_NEAR(b.local.origin.y - b.half_extents.y, 0.0f, 0.01f);  // from the floor
    EXPECT_NEAR(b.local.origin.y + b.half_extents.y, 0.76f, 0.01f);  // to about 0.76
    EXPECT_FLOAT_EQ(b.local.origin.x, 0.0f);
    EXPECT_FLOAT_EQ(b.local.origin.z, 0.0f);
}

TEST(Rama, LyingAlongZItsBoxAndItsLookTurnAQuarterTurn) {
    Escena e;
    // Built by hand because the rama helper has no parameter for the length. With 3.0 the long
    // half extent becomes 1.5, now on z, and the 0.62 thickness moves to x.
    auto nueva = std::make_unique<Rama>();
    nueva->a_lo_largo_de_x = false;
    nueva->largo = 3.0f;
    Rama* r = e.poner(std::move(nueva), {0, 0, 0});
    ASSERT_EQ(r->box_count(), 1u);
    EXPECT_FLOAT_EQ(r->box(0).half_extents.x, 0.31f);
    EXPECT_FLOAT_EQ(r->box(0).half_extents.z, 1.5f);
    ASSERT_NE(r->aspecto(), nullptr);
    // The holder carries its x axis onto z.
    const vec3 x = r->aspecto()->transform().basis * vec3(1, 0, 0);
    // The absolute value accepts a quarter turn either way, since both lay the log along z.
    EXPECT_NEAR(std::abs(x.z), 1.0f, 1e-5f);
    EXPECT_NEAR(x.x, 0.0f, 1e-5f);

    Rama* a_lo_x = rama(e, {20, 0, 0});
    const vec3 x2 = a_lo_x->aspecto()->transform().basis * vec3(1, 0, 0);
    EXPECT_NEAR(x2.x, 1.0f, 1e-5f);
}

// ---------------------------------------------------------------- the look

TEST(Rama, ItsLookIsThreeBarkLengthsTwoCutFacesTwoTwigsAndMossInBoostedColours) {
    Escena e;
    Rama* r = rama(e, {10.8f, 0, 5.4f});
    const auto p = partes(*r);
    // The indices below rely on this count, so the test stops here if it is wrong.
    ASSERT_EQ(p.size(), 8u);
    // Expected colours pass through the same saturation boost as the pieces. Darkening comes first
    // and the boost second; the order is part of what is checked.
    const auto sat = [](const vec3& c) { return Colores::saturar(c, 1.38f); };
    // The log: cylinders 0.62 thick and 0.38 × 3.6 long, each darker.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(p[size_t(i)]->mesh(), senderos::Utileria::cilindro());
        const vec3 s = p[size_t(i)]->scale();
        EXPECT_NEAR(s.x, 0.62f, 1e-4f);
        // Each length is 1.368 long, so three add up to 4.104, more than the 3.6 of the log: they
        // overlap and leave no gaps.
        EXPECT_NEAR(s.y, 0.38f * 3.6f, 1e-4f);
        mismo_color(color_de(p[size_t(i)]), sat(Colores::oscurecer(Rama::TONO, 0.05f * float(i))), "corteza");
        // At half height, nudged and tilted a little.
        EXPECT_NEAR(p[size_t(i)]->position().y, 0.45f, 1e-4f);
        EXPECT_LE(std::abs(p[size_t(i)]->position().z), 0.06f);
    }
    // The cut faces: discs 0.92 × 0.62 across, 0.1 thick, at both ends.
    for (int i = 3; i < 5; ++i) {
        const vec3 s = p[size_t(i)]->scale();
        EXPECT_NEAR(s.x, 0.92f * 0.62f, 1e-4f);
        EXPECT_NEAR(s.y, 0.1f, 1e-4f);
        mismo_color(color_de(p[size_t(i)]), sat(Rama::CORTE), "corte");
        EXPECT_NEAR(std::abs(p[size_t(i)]->position().x), 1.8f, 0.1f);
    }
    // A negative product means the two faces lie on opposite sides of the centre, whichever comes
    // first.
    EXPECT_LT(p[3]->position().x * p[4]->position().x, 0.0f);
    // The twigs: thin cones 0.4 to 0.7 tall, standing up from the top.
    for (int i = 5; i < 7; ++i) {
        EXPECT_EQ(p[size_t(i)]->mesh(), senderos::Utileria::cono(0.02f, 0.1f));
        const float alto = p[size_t(i)]->scale().y;
        EXPECT_GE(alto, 0.4f);
        EXPECT_LE(alto, 0.7f);
        EXPECT_GT(p[size_t(i)]->position().y, 0.6f);
        mismo_color(color_de(p[size_t(i)]), sat(Colores::oscurecer(Rama::TONO, 0.12f)), "ramita");
    }
    // The moss: a flattened strip about 0.7 of the length along the top.
    EXPECT_NEAR(p[7]->scale().x, 0.7f * 3.6f, 1e-4f);
    EXPECT_LT(p[7]->scale().y, 0.2f);
    EXPECT_GT(p[7]->position().y, 0.65f);
    mismo_color(color_de(p[7]), sat(Rama::MUSGO), "musgo");
    // Fully rough lit materials.
    for (auto* pieza : p) {
        EXPECT_FLOAT_EQ(pieza->material()->roughness, 1.0f);
        EXPECT_FALSE(pieza->material()->unshaded);
    }
}

TEST(Rama, TheLogSpansItsLengthAtItsHeight) {
    Escena e;
    Rama* r = rama(e, {3.6f * 7.5f, 0, 3.6f * 2.5f});
    engine::Aabb caja;
    bool primera = true;
    const auto p = partes(*r);
    // Only bark and cut faces count; the twigs and moss stand above the log and would raise the
    // measured top.
    for (size_t i = 0; i < 5; ++i) {
        const engine::Aabb b = p[i]->mesh()->bounds().transformed(p[i]->global_transform());
        // The first box replaces the default one outright, so that box's starting corners never
        // enter the union.
        caja = primera ? b : engine::Aabb{glm::min(caja.min, b.min), glm::max(caja.max, b.max)};
        primera = false;
    }
    const vec3 centro = r->global_position();
    EXPECT_NEAR(caja.min.x - centro.x, -1.8f - 0.05f, 0.12f);
    EXPECT_NEAR(caja.max.x - centro.x, 1.8f + 0.05f, 0.12f);
    // The bark is centred at 0.45 with a radius of 0.31, which gives 0.76 above and 0.14 below.
    // The tolerance leaves room for the tilt and nudges.
    EXPECT_NEAR(caja.max.y, 0.76f, 0.08f);
    EXPECT_NEAR(caja.min.y, 0.14f, 0.08f);
}

TEST(Rama, InTheBurntWorldItHasNoMossAndGreyCutEnds) {
    Escena e;
    const vec3 gris{0.7f, 0.66f, 0.62f};
    Rama* r = rama(e, {3.6f * 4.5f, 0, 3.6f * 9.5f}, true, false, gris);
    const auto p = partes(*r);
    ASSERT_EQ(p.size(), 7u);
    for (auto* pieza : p) {
        const vec3 c = color_de(pieza);
        const vec3 m = Colores::saturar(Rama::MUSGO, 1.38f);
        // The count shows that one piece is missing; this shows it is the moss. A match in both
        // red and green would be enough to fail.
        EXPECT_FALSE(std::abs(c.x - m.x) < 1e-5f && std::abs(c.y - m.y) < 1e-5f);
    }
    mismo_color(color_de(p[3]), Colores::saturar(gris, 1.38f), "corte gris");
    mismo_color(color_de(p[4]), Colores::saturar(gris, 1.38f), "corte gris");
}

TEST(Rama, ItsSeedIsTheWholePartOfAbsXTimes131PlusAbsZTimes17) {
    // Here 12.6 × 131 + 5.4 × 17 = 1650.6 + 91.8 = 1742.4, so the seed is 1742. The next check
    // shows that signs and height do not change it.
    EXPECT_EQ(Rama::semilla_de({12.6f, 0, 5.4f}), uint64_t(std::floor(12.6 * 131 + 5.4 * 17)));
    EXPECT_EQ(Rama::semilla_de({-12.6f, 3, -5.4f}), Rama::semilla_de({12.6f, 0, 5.4f}));
    EXPECT_EQ(Rama::semilla_de({0, 0, 0}), 0u);
    EXPECT_EQ(Rama::semilla_de({1.0f, 0, 0}), 131u);
    EXPECT_EQ(Rama::semilla_de({0, 0, 1.0f}), 17u);
}

TEST(Rama, TheSameCellAlwaysGivesTheSameLogOnEveryLoadAndReload) {
    const vec3 celda{3.6f * 11.5f, 0, 3.6f * 6.5f};
    std::vector<float> primera;
    {
        // The inner block destroys this scene before the next one is built, so nothing can carry
        // over except what depends on the position.
        Escena e;
        primera = huella(*rama(e, celda));
    }
    // Another load: a new scene, the same cell.
    {
        Escena e;
        EXPECT_EQ(huella(*rama(e, celda)), primera);
    }
    // A reload in the same scene: the old branch goes, a new one stands there.
    Escena e;
    Rama* vieja = rama(e, celda);
    vieja->queue_free();
    // Freeing is deferred, so a frame must run before the new log takes the place. vieja must not
    // be used after this.
    e.pasos();
    EXPECT_EQ(huella(*rama(e, celda)), primera);
    // Another cell gives another log.
    EXPECT_NE(huella(*rama(e, celda + vec3(3.6f, 0, 0))), primera);
}

// ---------------------------------------------------------------- with the player

namespace {

// A trail running along x over the floor, with a branch across it at the origin.
struct Tramo {
    // The scene owns both the branch and the player, so r and v are plain pointers that live as
    // long as e.
    Escena e;
    Rama* r;
    Velandro* v;
    // The box for a branch lying along z: 0.62 / 2 across the trail, 3.6 / 2 to each side and 0.85
    // × 0.9 high.
    const vec3 lo{-0.31f, 0.0f, -1.8f}, hi{0.31f, 0.765f, 1.8f};
    Tramo() {
        e.piso();
        r = rama(e, {0, 0, 0}, false);
        v = e.jugador({-4.0f, 0.05f, 0});
        // The player starts slightly above the floor and needs these frames to land before a test
        // moves him.
        e.pasos(10);
    }
};

} // namespace

TEST(Rama, ItBlocksThePlayerWalkingIntoIt) {
    Tramo t;
    t.e.pulsar("derecha");  // no camera: right is +x
    float mas_lejos = -10.0f;
    for (int i = 0; i < 180; ++i) {
        t.e.pasos();
        mas_lejos = std::max(mas_lejos, t.v->position().x);
        // Checked on each of the 180 steps, so passing through the log for a moment fails too, not
        // just ending up inside it.
        ASSERT_LT(hundido(t.v, t.lo, t.hi), 0.01f) << "step " << i;
    }
    // His centre can come no nearer than one radius from the face at x = -0.31. The next check
    // keeps the test from passing when he never reaches the log.
    EXPECT_LT(mas_lejos, -0.31f - Velandro::RADIO + 0.02f);
    EXPECT_GT(mas_lejos, -0.31f - Velandro::RADIO - 0.1f);  // he got right up to it
    EXPECT_LT(t.v->position().y, 0.05f);                     // not over it
    EXPECT_FALSE(t.v->muerto);
}

TEST(Rama, AJumpClearsIt) {
    Tramo t;
    t.e.pulsar("derecha");
    float mas_alto = 0.0f;
    bool salto = false;
    for (int i = 0; i < 150; ++i) {
        // Up to speed, he jumps a little before the log.
        if (!salto && t.v->position().x > -1.6f) {
            t.e.pulsar("saltar");
            salto = true;
        }
        t.e.pasos();
        // Height counts only while his capsule overlaps the log in x, so a peak reached before or
        // after it cannot satisfy the check.
        if (std::abs(t.v->position().x) < 0.31f + Velandro::RADIO) mas_alto = std::max(mas_alto, t.v->position().y);
        ASSERT_LT(hundido(t.v, t.lo, t.hi), 0.01f) << "step " << i;
    }
    EXPECT_TRUE(salto);
    EXPECT_GT(mas_alto, 0.765f);
    EXPECT_GT(t.v->position().x, 2.0f);  // over it and on
    EXPECT_FALSE(t.v->muerto);
}
