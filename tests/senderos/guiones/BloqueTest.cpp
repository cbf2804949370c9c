/*
 * Exercises the two kinds of Bloque: "eira", a hanging honeycomb that a head bursts from below,
 * and "kaa", a sprout that grows as the player nears and then gives him a shield. A test places
 * blocks in an Escena, gives them a player where motion or growth is wanted, advances whole frames
 * with pasos, and compares the block's state with closed formulas in the number of steps. What a
 * block did to its world is read back from the calls and sounds the scene records. The helpers
 * ahead of the tests pick out pieces by colour and measure their boxes, and the last test drives a
 * real player with key presses.
 */
#include "tests/senderos/guiones/PremiosDePrueba.h"

#include "comun/AuraDeEscudo.h"
#include "engine/core/Easing.h"
#include "engine/physics/CollisionBody.h"
#include "engine/render/Camera3D.h"
#include "engine/render/MeshInstance3D.h"
#include "engine/render/NullBackend.h"
#include "engine/render/PointLight3D.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"

#include "tests/support/Partes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <functional>
#include <map>
#include <set>

using premios::DT;
using premios::Escena;
using senderos::Bloque;
using senderos::Celda;
using senderos::Velandro;

namespace {

using testing_support::partes;

// Counts descendants at any depth but leaves out n itself. The dynamic_cast also counts classes
// derived from T, so a result of 0 rules out the whole family, not just the exact type.
template <class T>
int cuantos(const engine::Node& n) {
    int c = 0;
    // A named std::function rather than a plain auto lambda, because the body has to call itself;
    // it captures itself and the counter by reference, so it must not outlive this call.
    std::function<void(const engine::Node&)> walk = [&](const engine::Node& m) {
        for (const auto& hijo : m.children()) {
            if (dynamic_cast<const T*>(hijo.get())) ++c;
            walk(*hijo);
        }
    };
    walk(n);
    return c;
}

// The mesh's local bounds carried into world space, so the results of different pieces can be
// compared and joined directly.
engine::Aabb caja(const engine::MeshInstance3D* p) { return p->mesh()->bounds().transformed(p->global_transform()); }

// Grows from a default box, which must start out empty: if it already held the origin, a honeycomb
// hung at 1.9 would measure far more than its 1.12 limit.
engine::Aabb todo(const engine::Node& n) {
    engine::Aabb a;
    for (const auto* p : partes(n)) a.add(caja(p));
    return a;
}

// Compares red, green and blue exactly and drops alpha, which works because the pieces are built
// from the same Bloque constants the tests pass in. The result keeps the order of partes, and some
// tests rely on that order.
std::vector<const engine::MeshInstance3D*> de_color(const engine::Node& n, const glm::vec3& color) {
    std::vector<const engine::MeshInstance3D*> out;
    for (const auto* p : partes(n))
        if (glm::vec3(p->material()->color) == color) out.push_back(p);
    return out;
}

// Equality is between mesh handles, so a piece passes by using one of the shared meshes, not by
// merely looking like one.
bool es_forma_de_bloque(const engine::MeshPtr& m) {
    return m == Bloque::esfera() || m == Bloque::cilindro(4) || m == Bloque::cilindro(5) || m == Bloque::cilindro(6) ||
           m == Bloque::cilindro(8);
}

// The uniform scale of the sprout's holder (the length of its x axis).
float escala(const engine::Node3D* n) { return glm::length(n->transform().basis[0]); }

// Its sway: the angle its up axis leans toward −x, about its forward axis.
float vaiven(const engine::Node3D* n) {
    // A turn by t about z carries the up axis to (−sin t, cos t), so this atan2 gives t back. A
    // uniform scale multiplies both terms and cancels, so growth does not disturb the angle.
    const glm::vec3 arriba = n->transform().basis[1];
    return std::atan2(-arriba.x, arriba.y);
}

// A sprout at the origin and a player standing still at `en`.
struct Brote {
    // The scene owns the nodes; v and b merely point into it and are good only while e lives and
    // the nodes have not been freed.
    Escena e;
    Velandro* v;
    Bloque* b;
    // The player comes first because the block is handed him as it is made.
    explicit Brote(const glm::vec3& en) {
        v = e.estatua(en);
        b = e.bloque("kaa", {0, 0, 0}, v);
    }
};

// A honeycomb hanging 1.9 up over the origin.
struct Panal {
    Escena e;
    // This initialiser uses e, so e must stay declared above it: members are initialised in order
    // of declaration. No player is given, so the honeycomb does not bob or turn while it is
    // measured.
    Bloque* b = e.bloque("eira", {0, 1.9f, 0});
};

} // namespace

// ---------------------------------------------------------------- both kinds

TEST(Bloque, RegistersItselfWithItsWorldOnceAsItEnters) {
    for (const char* tipo : {"eira", "kaa"}) {
        Escena e;
        // Built by hand instead of through e.bloque, so that the state between construction and
        // entering the world can be looked at.
        auto b = std::make_unique<Bloque>(*e.mundo, tipo, Celda{1, 2});
        EXPECT_TRUE(e.mundo->reventables.empty());
        EXPECT_EQ(b->piezas(), nullptr);  // its look is made as it enters
        Bloque* puesto = static_cast<Bloque*>(e.mundo->add_child(std::move(b)));
        ASSERT_EQ(e.mundo->reventables.size(), 1u) << tipo;
        // The list holds Reventable pointers, so the block is cast to that base before the two are
        // compared.
        EXPECT_EQ(e.mundo->reventables[0].get(), static_cast<senderos::Reventable*>(puesto));
        EXPECT_NE(puesto->piezas(), nullptr);
        EXPECT_FALSE(puesto->gastado);
        EXPECT_EQ(puesto->celda, Celda(1, 2));
        // Five more frames show that registering happens on entry and is not repeated by the
        // updates: the log still holds one entry.
        e.pasos(5);
        EXPECT_EQ(e.mundo->llamadas, std::vector<std::string>{"reventable"});
    }
}

TEST(Bloque, ItsPhaseClockStartsAtItsXTimesEightTenths) {
    Escena e;
    // The start is 4.0 here and −2.0 below, so blocks at different x move out of step, and a
    // negative start is allowed. The z values have no part in it.
    EXPECT_DOUBLE_EQ(e.bloque("eira", {5.0f, 1.9f, -3.0f})->reloj(), 5.0 * 0.8);
    EXPECT_DOUBLE_EQ(e.bloque("kaa", {-2.5f, 0.0f, 7.0f})->reloj(), -2.5 * 0.8);
}

TEST(Bloque, EveryPieceIsASphereOrAFewSidedCylinderFlatRoughAndPlainColoured) {
    Escena e;
    for (const char* tipo : {"eira", "kaa"}) {
        Bloque* b = e.bloque(tipo, {0, 0, 0});
        for (const auto* p : partes(*b)) {
            EXPECT_TRUE(es_forma_de_bloque(p->mesh())) << tipo;
            const engine::Material& m = *p->material();
            EXPECT_FLOAT_EQ(m.roughness, 0.9f);
            EXPECT_FALSE(m.is_transparent());
            EXPECT_FALSE(m.unshaded);
            EXPECT_EQ(m.program(), nullptr);
            // A glowing piece must emit its own colour at 0.7; a piece with zero emission is left
            // out of both checks.
            if (m.emission_energy > 0) {
                EXPECT_FLOAT_EQ(m.emission_energy, 0.7f);
                EXPECT_EQ(m.emission, glm::vec3(m.color));
            }
            // Asking again for the same colour and glow must return the very same material, which
            // is what lets blocks share materials instead of each making its own.
            EXPECT_EQ(p->material(), Bloque::material(glm::vec3(m.color), m.emission_energy > 0));
        }
    }
    EXPECT_EQ(Bloque::esfera(), engine::primitives::sphere(0.5f, 1.0f, 10, 6));
    for (int lados : {4, 5, 6, 8})
        EXPECT_EQ(Bloque::cilindro(lados), engine::primitives::cylinder(0.5f, 0.5f, 1.0f, lados));
}

TEST(Bloque, AnyNumberOfBlocksDrawsInTheSameFewCalls) {
    // Builds a fresh scene with the given number of blocks of each kind, draws one frame and
    // returns how many opaque draw calls it took.
    auto contar = [](int copias) {
        Escena e;
        Velandro* v = e.estatua({0, 0, 12});  // near enough for the sprouts to grow
        auto* camara = e.mundo->add<engine::Camera3D>("Camara");
        camara->set_position({0, 6, 16});
        camara->look_at({0, 1, 0});
        for (int i = 0; i < copias; ++i) {
            e.bloque("eira", {-4.0f + 2.0f * float(i), 1.9f, 0}, v);
            // The player at z 12 is at most about 8.9 from any of these sprouts, inside the 14
            // that starts growth and well outside the 1.1 at which one would be used up.
            e.bloque("kaa", {-4.0f + 2.0f * float(i), 0, 4}, v);
        }
        // Keep the player's own body out of the count.
        v->hide();
        // Sixty steps are one second, and growth needs about 0.71 s, so the sprouts are full grown
        // and visible when the frame is drawn. An invisible plant would upset the count of
        // instances below.
        e.pasos(60);
        engine::Renderer renderer(e.tree, std::make_unique<engine::NullBackend>());
        renderer.draw_frame();
        const auto& lista = static_cast<engine::NullBackend&>(renderer.backend()).screen_view();
        size_t instancias = 0;
        // One entry can stand for many pieces, so the instance counts are summed; the sum must
        // equal the pieces in the tree, which also shows that none was left out of the view.
        for (const auto& c : lista.opaque) {
            EXPECT_TRUE(es_forma_de_bloque(c.mesh));
            instancias += c.instance_count;
        }
        EXPECT_TRUE(lista.transparent.empty());
        size_t piezas = 0;
        for (const auto& hijo : e.mundo->children())
            if (auto* b = dynamic_cast<Bloque*>(hijo.get())) piezas += partes(*b).size();
        EXPECT_EQ(instancias, piezas);
        return lista.opaque.size();
    };
    const size_t uno = contar(1);
    // Five is one call for each permitted shape, the sphere and the four cylinders. The honeycomb
    // alone has five colours, so a difference in colour must not split a batch.
    EXPECT_LE(uno, 5u);
    EXPECT_EQ(contar(4), uno);
}

TEST(Bloque, AnUnknownKindHasNoLookAndDoesNothing) {
    Escena e;
    Velandro* v = e.estatua({0, 0, 0});
    // The unknown kind still registers with the world, as the log at the end shows; it just has no
    // pieces or light and ignores both the head and the player standing on it.
    Bloque* b = e.bloque("pindo", {0, 0, 0}, v);
    EXPECT_TRUE(partes(*b).empty());
    EXPECT_EQ(b->luz(), nullptr);
    b->reventar_si_toca({0, 0, 0});
    e.pasos(60);
    EXPECT_FALSE(b->gastado);
    EXPECT_FALSE(v->escudo);
    EXPECT_EQ(e.mundo->llamadas, std::vector<std::string>{"reventable"});
}

// ---------------------------------------------------------------- the honeycomb: look

TEST(Bloque, TheHoneycombHangsAboutAMetreTallAndTwoThirdsWideWithoutACollider) {
    Panal p;
    Bloque* b = p.b;
    EXPECT_TRUE(b->es_panal());
    EXPECT_EQ(b->luz(), nullptr);
    EXPECT_EQ(cuantos<engine::CollisionBody>(*b), 0);
    EXPECT_EQ(cuantos<engine::PointLight3D>(*b), 0);

    const engine::Aabb a = todo(*b);
    EXPECT_GT(a.max.y - a.min.y, 0.95f);
    EXPECT_LT(a.max.y - a.min.y, 1.12f);
    // A regular ten-sided outline 0.66 across its corners is 0.66 × cos 18° ≈ 0.63 across its
    // flats, so the width depends on how it is turned and the lower limit leaves room for that.
    EXPECT_GT(a.max.x - a.min.x, 0.6f);  // a 10-sided sphere 0.66 across
    EXPECT_LT(a.max.x - a.min.x, 0.67f);
    EXPECT_NEAR(a.center().y, 1.9f, 0.1f);  // hanging round its own place

    // A short twig on top, two wax lobes (the large over the small), six caps,
    // one glowing honey drop at the bottom, one pale highlight.
    const auto ramita = de_color(*b, Bloque::RAMITA);
    const auto cera = de_color(*b, Bloque::CERA);
    const auto tapas = de_color(*b, Bloque::CELDILLA);
    const auto miel = de_color(*b, Bloque::MIEL);
    const auto reflejo = de_color(*b, Bloque::REFLEJO);
    ASSERT_EQ(ramita.size(), 1u);
    ASSERT_EQ(cera.size(), 2u);
    ASSERT_EQ(tapas.size(), 6u);
    ASSERT_EQ(miel.size(), 1u);
    ASSERT_EQ(reflejo.size(), 1u);
    // 1 + 2 + 6 + 1 + 1 = 11, so the five colours account for all the pieces and nothing of
    // another colour can slip in unnoticed.
    EXPECT_EQ(partes(*b).size(), 11u);
    EXPECT_EQ(glm::vec3(0.36f, 0.25f, 0.16f), Bloque::RAMITA);
    EXPECT_EQ(glm::vec3(0.91f, 0.66f, 0.23f), Bloque::CERA);
    EXPECT_EQ(glm::vec3(0.72f, 0.52f, 0.16f), Bloque::CELDILLA);
    EXPECT_EQ(glm::vec3(0.99f, 0.78f, 0.24f), Bloque::MIEL);
    EXPECT_EQ(glm::vec3(1.0f, 0.94f, 0.69f), Bloque::REFLEJO);

    EXPECT_NEAR(caja(ramita[0]).max.y, a.max.y, 1e-5f);
    EXPECT_NEAR(caja(miel[0]).min.y, a.min.y, 1e-5f);
    // Relies on the large lobe being built before the small one, since de_color keeps the order of
    // the pieces.
    const engine::Aabb grande = caja(cera[0]), chico = caja(cera[1]);
    EXPECT_GT(grande.center().y, chico.center().y);
    EXPECT_GT(grande.extent().x, chico.extent().x);
    // The shared meshes have radius 0.5 and so are 1 across, which makes the length of a basis
    // axis the piece's width in metres.
    EXPECT_NEAR(glm::length(cera[0]->transform().basis[0]), 0.66f, 1e-5f);  // the widest piece
    EXPECT_GT(reflejo[0]->global_position().z, 0.0f);  // on the front
    // Only the drop glows.
    for (const auto* parte : partes(*b))
        EXPECT_EQ(parte->material()->emission_energy > 0, parte == miel[0]);
}

TEST(Bloque, TheCellCapsAreSixSidedAndFaceOutOfItsFrontInRowsOfThreeTwoAndOne) {
    Panal p;
    const auto tapas = de_color(*p.b, Bloque::CELDILLA);
    ASSERT_EQ(tapas.size(), 6u);
    std::map<int, int> por_fila;  // height in centimetres -> caps
    for (const auto* t : tapas) {
        EXPECT_EQ(t->mesh(), Bloque::cilindro(6));
        // A cylinder's own axis is its local y, so the second basis column is the way the cap
        // faces.
        const glm::vec3 eje = glm::normalize(t->global_transform().basis[1]);
        const glm::vec3 lugar = t->global_position() - glm::vec3(0, 1.9f, 0);
        EXPECT_GT(eje.z, 0.6f);  // facing out of the front
        // Outward: along the way from the middle of the wax to the cap.
        EXPECT_GT(glm::dot(eje, glm::normalize(lugar - glm::vec3(0, lugar.y > 0 ? 0.12f : -0.22f, 0))), 0.8f);
        // Rounding to whole centimetres puts caps of one row under one key despite small float
        // differences. The map sorts its keys, so begin() below is the lowest row.
        ++por_fila[int(std::lround(lugar.y * 100))];
    }
    ASSERT_EQ(por_fila.size(), 3u);
    auto fila = por_fila.begin();
    EXPECT_EQ(fila->second, 1);  // one below
    EXPECT_EQ((++fila)->second, 2);
    EXPECT_EQ((++fila)->second, 3);
}

TEST(Bloque, EveryHoneycombsWaxSharesOneMaterial) {
    Escena e;
    Bloque* a = e.bloque("eira", {0, 1.9f, 0});
    Bloque* b = e.bloque("eira", {3.6f, 1.9f, 0});
    const auto cera_a = de_color(*a, Bloque::CERA), cera_b = de_color(*b, Bloque::CERA);
    ASSERT_EQ(cera_a.size(), 2u);
    ASSERT_EQ(cera_b.size(), 2u);
    for (const auto* p : cera_b) {
        EXPECT_EQ(p->material(), cera_a[0]->material());
        // Even the two lobes of one honeycomb share a mesh; their different sizes lie in the
        // transforms alone.
        EXPECT_EQ(p->mesh(), cera_a[0]->mesh());
    }
}

// ---------------------------------------------------------------- the honeycomb: motion

TEST(Bloque, TheHoneycombBobsAndTurnsOnlyWhileThereIsAPlayerAndItIsWhole) {
    Escena e;
    Bloque* b = e.bloque("eira", {1.0f, 1.9f, 0});
    // The block stands at x = 1, so its clock starts at 1 × 0.8.
    const double inicio = 0.8;
    e.pasos(30);  // no player yet: it hangs still
    EXPECT_DOUBLE_EQ(b->reloj(), inicio);
    EXPECT_EQ(b->piezas()->transform().origin, glm::vec3(0.0f));
    EXPECT_EQ(b->piezas()->transform().basis, glm::mat3(1.0f));

    // About 28 m away, to show that having a player is enough: unlike a sprout's growth, this
    // motion has no range.
    b->jugador = e.estatua({20, 0, 20});
    for (int n = 1; n <= 120; ++n) {
        e.pasos();
        const double reloj = inicio + n * DT;
        ASSERT_NEAR(b->reloj(), reloj, 1e-9);
        // The bob follows the phase clock, not the time since the player came. At step 30 the
        // clock reads 1.3, so the height is 0.06 × sin 2.6 ≈ 0.031.
        ASSERT_NEAR(b->piezas()->position().y, 0.06 * std::sin(2.0 * reloj), 1e-5) << n;
        const glm::vec3 frente = b->piezas()->transform().basis * glm::vec3(0, 0, 1);
        // The turn counts from zero and leaves the phase out, hence n × DT and not the clock. The
        // remainder folds the angle into the −π to π range that atan2 returns.
        const double giro = std::remainder(0.5 * n * DT, 2 * std::numbers::pi);
        ASSERT_NEAR(std::atan2(frente.x, frente.z), giro, 1e-4) << n;
    }
    EXPECT_FLOAT_EQ(b->position().y, 1.9f);  // its place stays; only its pieces move

    // Used up, it stops.
    b->gastado = true;
    // The flag was set by hand, so there was no burst and the node is still there to be measured
    // after the coming steps.
    const engine::Transform3D quieto = b->piezas()->transform();
    const double reloj = b->reloj();
    e.pasos(20);
    EXPECT_EQ(b->reloj(), reloj);
    EXPECT_EQ(b->piezas()->transform().origin, quieto.origin);

    // So does a whole one once its player is gone.
    Bloque* otro = e.bloque("eira", {0, 1.9f, 5}, b->jugador.get());
    e.pasos(3);
    b->jugador->queue_free();
    // queue_free waits for the end of the frame, so the clock may still move during this step; the
    // value to compare with is read after it.
    e.pasos();
    const double parado = otro->reloj();
    e.pasos(20);
    EXPECT_EQ(otro->reloj(), parado);
}

// ---------------------------------------------------------------- the honeycomb: bursting

TEST(Bloque, AHeadBurstsTheHoneycombWithinNineTenthsAcrossAndBetweenMinusNineTenthsAndThirtyFiveHundredths) {
    struct Caso {
        glm::vec3 d;  // head − honeycomb
        bool revienta;
    };
    // The cases stand 0.05 to either side of the reach across and 0.01 to either side of the
    // height limits, so none depends on float equality at the edge itself. The diagonal ones show
    // that the reach is a circle and not a square.
    const Caso casos[] = {
        {{0.0f, -0.3f, 0.0f}, true},     // a head 1.6 over the feet, right under it
        {{0.85f, -0.3f, 0.0f}, true},
        {{0.95f, -0.3f, 0.0f}, false},
        {{0.0f, -0.3f, -0.85f}, true},
        {{0.0f, -0.3f, 0.95f}, false},
        {{0.6f, -0.3f, 0.6f}, true},     // 0.849 across
        {{0.65f, -0.3f, 0.65f}, false},  // 0.919 across
        {{0.0f, -0.89f, 0.0f}, true},
        {{0.0f, -0.91f, 0.0f}, false},
        {{0.0f, 0.34f, 0.0f}, true},
        {{0.0f, 0.36f, 0.0f}, false},
        {{0.85f, 0.34f, 0.0f}, true},
        {{0.85f, -0.89f, 0.0f}, true},
        {{0.0f, -3.0f, 0.0f}, false},
        {{0.0f, 2.0f, 0.0f}, false},
    };
    for (const Caso& c : casos) {
        // A burst block is spent, so each case needs a scene of its own.
        Escena e;
        // Placed away from the origin so that treating the head's world position as an offset
        // would fail. It has no player, which shows that bursting does not need one.
        Bloque* b = e.bloque("eira", {3.6f, 1.9f, 7.2f});
        // Goes through the world and not straight to the block, so the registration made on entry
        // is tested as well.
        e.mundo->golpe_arriba(b->global_position() + c.d);
        EXPECT_EQ(b->gastado, c.revienta) << c.d.x << " " << c.d.y << " " << c.d.z;
        EXPECT_EQ(e.mundo->avati, c.revienta ? 3 : 0);
    }
}

TEST(Bloque, ABurstMarksItsCellSoundsGivesThreeAvatiCountsAHoneycombRaisesDustAndGoes) {
    Escena e;
    Bloque* b = e.bloque("eira", {3.6f, 1.9f, 7.2f}, nullptr, {1, 2});
    // The reference turns false once the node is freed; the bare pointer b would then dangle, so
    // the later checks do not use it.
    engine::Ref<engine::Node> queda(b);
    // Drops the registration entry, leaving just the calls made by the burst.
    e.mundo->llamadas.clear();
    b->reventar_si_toca({3.6f, 1.6f, 7.2f});
    EXPECT_TRUE(b->gastado);
    // The order is part of the check: the cell is marked first, then come the avati, the count and
    // the dust.
    EXPECT_EQ(e.mundo->llamadas, (std::vector<std::string>{"tomar 1,2", "avati 3", "panal", "polvo"}));
    ASSERT_EQ(e.mundo->polvos.size(), 1u);
    EXPECT_EQ(e.mundo->polvos[0], glm::vec3(3.6f, 1.9f, 7.2f));
    EXPECT_EQ(e.mieles(), 1);
    // Another head before it is gone gives nothing more.
    b->reventar_si_toca({3.6f, 1.6f, 7.2f});
    // The second head is tried by both routes, directly and through the world, while the spent
    // node is still waiting to be freed.
    e.mundo->golpe_arriba({3.6f, 1.6f, 7.2f});
    EXPECT_EQ(e.mundo->avati, 3);
    EXPECT_EQ(e.mundo->panales, 1);
    EXPECT_TRUE(queda);  // until the end of the frame
    e.pasos();
    EXPECT_FALSE(queda);
    // The honey sound: three tones, 0.09 and 0.19 s apart.
    e.pasos(15);
    // Sixteen steps, about 0.27 s, have run since the burst, enough for the tone due at 0.19 s to
    // have played.
    ASSERT_EQ(e.salida.toques.size(), 3u);
    EXPECT_EQ(e.salida.toques[1].buffer->samples, comun::Sonido::muestras_onda(780, 0.18, "sine", 0.5, 240));
    EXPECT_EQ(e.salida.toques[2].buffer->samples, comun::Sonido::muestras_onda(1040, 0.2, "triangle", 0.4, 0));
    // The world forgets it.
    e.mundo->golpe_arriba({3.6f, 1.6f, 7.2f});
    EXPECT_TRUE(e.mundo->reventables.empty());
}

TEST(Bloque, AUsedHoneycombAndASproutIgnoreEveryHead) {
    Escena e;
    Bloque* usado = e.bloque("eira", {0, 1.9f, 0});
    usado->gastado = true;
    Bloque* brote = e.bloque("kaa", {0, 1.9f, 0});
    e.mundo->llamadas.clear();
    // All three heads lie well inside a honeycomb's reach, so it is the used flag or the kind that
    // turns them away, not the distance.
    for (const glm::vec3& h : {glm::vec3(0, 1.6f, 0), glm::vec3(0, 1.9f, 0), glm::vec3(0.3f, 1.2f, 0.2f)}) {
        usado->reventar_si_toca(h);
        brote->reventar_si_toca(h);
        e.mundo->golpe_arriba(h);
    }
    e.pasos(2);
    EXPECT_TRUE(e.mundo->llamadas.empty());
    EXPECT_EQ(e.mieles(), 0);
    EXPECT_FALSE(brote->gastado);
    EXPECT_EQ(e.mundo->reventables.size(), 2u);  // both still stand
}

// ---------------------------------------------------------------- the sprout: look

TEST(Bloque, TheGrownSproutIsAYoungPlantAboutAMetreAndAHalfTallStandingInItsMound) {
    // Three metres is near enough to grow and too far to take the shield, so the plant is measured
    // grown and unused.
    Brote s({0, 0, 3});
    Bloque* b = s.b;
    EXPECT_TRUE(b->es_brote());
    EXPECT_EQ(cuantos<engine::CollisionBody>(*b), 0);
    s.e.pasos(120);
    ASSERT_DOUBLE_EQ(b->crecimiento(), 1.0);

    const engine::Aabb a = todo(*b);
    EXPECT_NEAR(a.max.y, 1.5f, 0.1f);
    EXPECT_GT(a.min.y, -0.2f);  // the mound sits in the floor
    EXPECT_LT(a.min.y, 0.02f);

    const auto corteza = de_color(*b, Bloque::CORTEZA);
    const auto hojas = de_color(*b, Bloque::HOJA);
    const auto enves = de_color(*b, Bloque::ENVES);
    const auto nervios = de_color(*b, Bloque::NERVIO);
    const auto bayas = de_color(*b, Bloque::BAYA);
    const auto yema = de_color(*b, Bloque::YEMA);
    const auto tierra = de_color(*b, Bloque::TIERRA);
    const auto piedra = de_color(*b, Bloque::PIEDRA);
    EXPECT_EQ(hojas.size(), 9u);
    EXPECT_EQ(enves.size(), 9u);
    EXPECT_EQ(nervios.size(), 9u);
    EXPECT_EQ(corteza.size(), 2u + 2u + 9u);  // the stem, two twigs, nine stalks
    EXPECT_EQ(bayas.size(), 9u);              // three under each of three leaves
    ASSERT_EQ(yema.size(), 1u);
    ASSERT_EQ(tierra.size(), 1u);
    EXPECT_EQ(piedra.size(), 4u);  // a pebble and three roots
    EXPECT_NEAR(caja(yema[0]).max.y, a.max.y, 1e-4f);  // the bud on top
    EXPECT_NEAR(caja(tierra[0]).min.y, a.min.y, 1e-4f);
    for (const auto* p : partes(*b)) EXPECT_EQ(p->material()->emission_energy, 0.0f);

    // The leaves rise up the stem on a golden-angle spiral, 137.5° apart
    // (seen in the plant's own frame, which sways).
    const engine::Transform3D planta = b->piezas()->global_transform().affine_inverse();
    auto en_planta = [&](const engine::Node3D* n) { return planta.xform(n->global_position()); };
    // A copy, so that sorting by height leaves the list of leaves in the order they were built.
    std::vector<const engine::MeshInstance3D*> orden = hojas;
    std::sort(orden.begin(), orden.end(), [&](auto* x, auto* y) { return en_planta(x).y < en_planta(y).y; });
    for (size_t i = 1; i < orden.size(); ++i) {
        const glm::vec3 p0 = en_planta(orden[i - 1]), p1 = en_planta(orden[i]);
        EXPECT_GT(p1.y, p0.y);
        const float a0 = std::atan2(p0.z, p0.x), a1 = std::atan2(p1.z, p1.x);
        // Two neighbours either side of the ±π seam would otherwise read 222.5° apart; folding the
        // difference brings that back to 137.5°. The absolute value leaves the sense of the spiral
        // open.
        EXPECT_NEAR(std::abs(std::remainder(a0 - a1, 2 * std::numbers::pi)), glm::radians(137.5f), 1e-4f) << i;
    }
    // Berries hang under the second, fifth and eighth leaves.
    std::set<int> con_bayas;
    for (const auto* baya : bayas) {
        // A berry and its leaf hang from the same holder node, so the leaf a berry belongs to is
        // found by comparing parents. The set then stores places counted from 1, lowest first.
        const auto* hoja = dynamic_cast<const engine::Node3D*>(baya->parent());
        ASSERT_NE(hoja, nullptr);
        for (size_t i = 0; i < orden.size(); ++i)
            if (orden[i]->parent() == hoja) con_bayas.insert(int(i) + 1);
        EXPECT_LT(baya->global_position().y, hoja->global_position().y + 0.2f);
    }
    EXPECT_EQ(con_bayas, (std::set<int>{2, 5, 8}));
}

// ---------------------------------------------------------------- the sprout: growth

TEST(Bloque, TheSproutStaysInvisibleFourteenMetresAwayAndGrowsFromThirteenNine) {
    struct Caso {
        glm::vec3 jugador;
        bool crece;
    };
    // The limit is strict: exactly 14 does not count, and 9.9 on both axes fails since 2 × 9.9² =
    // 196.02 is just over 14² = 196.
    const Caso casos[] = {
        {{14.0f, 0, 0}, false},
        {{0, 0, -14.0f}, false},
        {{9.9f, 0, 9.9f}, false},    // 14.0007 across
        {{13.9f, 0, 0}, true},
        {{0, 0, 13.9f}, true},
        {{9.8f, 0, 9.8f}, true},     // 13.86 across
        {{13.9f, 9.0f, 0}, true},    // height does not count
        {{30.0f, 0, 0}, false},
    };
    for (const Caso& c : casos) {
        Brote s(c.jugador);
        // One step is enough to tell: it adds 1.4 / 60 ≈ 0.023, and with it come the first sight
        // of the plant and the first sound.
        s.e.pasos();
        EXPECT_EQ(s.b->crecimiento() > 0, c.crece) << c.jugador.x << " " << c.jugador.y << " " << c.jugador.z;
        EXPECT_EQ(s.b->piezas()->visible(), c.crece);
        EXPECT_EQ(s.e.kaas(), c.crece ? 1 : 0);
        s.e.pasos(120);
        EXPECT_EQ(s.b->crecimiento(), c.crece ? 1.0 : 0.0);
        EXPECT_EQ(s.b->piezas()->visible(), c.crece);
        EXPECT_EQ(s.e.kaas(), c.crece ? 1 : 0);  // only as it starts (nobody took it)
    }
}

TEST(Bloque, TheSproutGrowsAtOnePointFourASecondAndNeverShrinks) {
    Brote s({0, 0, 8});
    for (int n = 1; n <= 50; ++n) {
        s.e.pasos();
        // Step 42 gives 0.98 and step 43 would give 1.003, so the cap has to cut the last step
        // short.
        ASSERT_NEAR(s.b->crecimiento(), std::min(1.0, 1.4 * n * DT), 1e-9) << n;
    }
    EXPECT_EQ(s.b->crecimiento(), 1.0);  // at step 43, about 0.7 s
    EXPECT_EQ(s.e.kaas(), 1);

    // Away again, it stays grown.
    s.v->set_position({0, 0, 40});
    s.e.pasos(60);
    EXPECT_EQ(s.b->crecimiento(), 1.0);
    EXPECT_TRUE(s.b->piezas()->visible());
    EXPECT_NEAR(escala(s.b->piezas()), 1.6f, 1e-5f);
}

TEST(Bloque, ASproutLeftHalfGrownKeepsItsGrowthUntilThePlayerComesBack) {
    Brote s({0, 0, 13.0f});
    s.e.pasos(10);
    const double g = s.b->crecimiento();
    EXPECT_NEAR(g, 10 * 1.4 * DT, 1e-9);
    // Past the 14 m limit, with the growth at about 0.233.
    s.v->set_position({0, 0, 15.0f});
    s.e.pasos(60);
    EXPECT_EQ(s.b->crecimiento(), g);  // no more, no less
    EXPECT_TRUE(s.b->piezas()->visible());
    s.v->set_position({0, 0, 12.0f});
    s.e.pasos();
    // Growth resumes from where it stopped, 0.233 to 0.257, and does not start over.
    EXPECT_NEAR(s.b->crecimiento(), g + 1.4 * DT, 1e-9);
    EXPECT_EQ(s.e.kaas(), 1);  // it sounded only the first time
}

TEST(Bloque, TheEaseOutBackCurveOvershootsBeforeSettlingAtOne) {
    EXPECT_EQ(Bloque::tamano(0.0), 0.0);
    // Growth below zero is held at size 0; the curve written out below would give about −4.29 at
    // −0.5 and turn the plant inside out.
    EXPECT_EQ(Bloque::tamano(-0.5), 0.0);
    EXPECT_DOUBLE_EQ(Bloque::tamano(1.0), 1.0);
    // 1 + 2.70158 (g − 1)³ + 1.70158 (g − 1)²
    EXPECT_NEAR(Bloque::tamano(0.5), 1.0 - 2.70158 / 8 + 1.70158 / 4, 1e-12);  // 1.0876975
    EXPECT_NEAR(Bloque::tamano(0.25), 0.8174096875, 1e-10);
    EXPECT_NEAR(Bloque::tamano(0.6), 1.0 - 2.70158 * 0.064 + 1.70158 * 0.16, 1e-12);  // 1.09935
    double mayor = 0, donde = 0;
    for (int i = 1; i <= 1000; ++i) {
        const double g = i / 1000.0;
        const double k = Bloque::tamano(g);
        // The closed form must agree with the engine's own Back ease-out along the whole range.
        EXPECT_NEAR(k, engine::ease(engine::Trans::Back, engine::Ease::Out, g), 1e-12) << g;
        EXPECT_GT(k, 0.0);
        if (k > mayor) {
            mayor = k;
            donde = g;
        }
    }
    // The slope is zero where g − 1 = −2 × 1.70158 / (3 × 2.70158) ≈ −0.42, so the peak lies near
    // g = 0.58 with a size of about 1.1.
    EXPECT_NEAR(mayor, 1.0998, 1e-3);  // the overshoot, about a tenth
    EXPECT_NEAR(donde, 0.58, 0.02);
}

TEST(Bloque, ThePlantIsScaledRaisedAndSwayedByItsGrowth) {
    Brote s({0, 0, 5});
    EXPECT_FALSE(s.b->piezas()->visible());  // size 0 at first
    for (int n = 1; n <= 90; ++n) {
        s.e.pasos();
        // Taken from the block's own growth, so this test pins the shape of the motion and leaves
        // the speed of growth to the tests above.
        const double k = Bloque::tamano(s.b->crecimiento());
        const engine::Node3D* planta = s.b->piezas();
        ASSERT_TRUE(planta->visible());
        ASSERT_NEAR(escala(planta), 1.6 * k, 1e-5) << n;
        // Height and scale keep the ratio 0.72 / 1.6 = 0.45 at every size, so the point 0.45 below
        // the plant's own origin stays at floor level as it grows. At the overshoot the plant is
        // about 1.76 in scale and 0.79 up.
        ASSERT_NEAR(planta->position().y, 0.72 * k, 1e-5) << n;
        ASSERT_NEAR(planta->position().x, 0.0f, 1e-6f);
        // The sway takes its angle from the clock alone and is not damped by size, so a tiny
        // sprout leans as far as a grown one.
        ASSERT_NEAR(vaiven(planta), 0.035 * std::sin(1.3 * s.b->reloj()), 1e-5) << n;
        // Uniform: the three axes as long as each other.
        ASSERT_NEAR(glm::length(planta->transform().basis[1]), escala(planta), 1e-5f);
        ASSERT_NEAR(glm::length(planta->transform().basis[2]), escala(planta), 1e-5f);
    }
    EXPECT_NEAR(escala(s.b->piezas()), 1.6f, 1e-5f);
}

TEST(Bloque, WithoutAPlayerTheSproutDoesNothing) {
    Escena e;
    Bloque* b = e.bloque("kaa", {0, 0, 0});
    const double reloj = b->reloj();
    e.pasos(60);
    EXPECT_EQ(b->crecimiento(), 0.0);
    EXPECT_EQ(b->reloj(), reloj);
    // The light is there from the start, just dark, so it can be read before any growth.
    EXPECT_EQ(b->luz()->energy, 0.0f);
    EXPECT_FALSE(b->piezas()->visible());
    EXPECT_EQ(e.kaas(), 0);
}

TEST(Bloque, BlocksGoOnThroughTheHitStop) {
    // Only players, creatures, projectiles, termite mounds and the finale
    // stop for it (Overview, Updates).
    Brote s({0, 0, 5});
    s.e.congelador->golpe(1.0);
    s.e.pasos(10);
    // Ten unhindered steps give 10 × 1.4 / 60 ≈ 0.233; a block that stopped with the others would
    // fall short of it.
    EXPECT_NEAR(s.b->crecimiento(), 10 * 1.4 * DT, 1e-9);
}

// ---------------------------------------------------------------- the sprout: the shield

TEST(Bloque, TheShieldComesOnlyOnceTheGrowthHasReachedSixTenths) {
    Brote s({0, 0, 0});  // standing right at it from the start
    s.e.pasos(25);
    EXPECT_NEAR(s.b->crecimiento(), 25 * 1.4 * DT, 1e-9);  // 0.583
    EXPECT_FALSE(s.b->gastado);
    EXPECT_FALSE(s.v->escudo);
    // The one sound so far is that of the growth starting; the shield adds the second.
    EXPECT_EQ(s.e.kaas(), 1);
    EXPECT_TRUE(s.e.mundo->tomados.empty());
    s.e.pasos();  // 0.607
    EXPECT_TRUE(s.b->gastado);
    EXPECT_TRUE(s.v->escudo);
    EXPECT_NE(s.v->aura(), nullptr);
    EXPECT_EQ(s.e.kaas(), 2);
    // No cell was named when the sprout was made, so this is the one the scene gives by default.
    EXPECT_EQ(s.e.mundo->tomados, std::vector<Celda>{Celda(5, 6)});
}

TEST(Bloque, TheShieldReachesOnePointOneAcrossAndFromMinusSixTenthsToTwoPointFourUp) {
    struct Caso {
        glm::vec3 jugador;
        bool escudo;
    };
    // The across limit is round here too: 0.75 on both axes is 1.06 and inside, 0.8 on both is
    // 1.13 and outside. The height is measured from the sprout to the player's position, 0.05 to
    // either side of each limit.
    const Caso casos[] = {
        {{1.05f, 0, 0}, true},  {{1.15f, 0, 0}, false},  {{0, 0, -1.05f}, true}, {{0.75f, 0, 0.75f}, true},
        {{0.8f, 0, 0.8f}, false}, {{0, -0.55f, 0}, true}, {{0, -0.65f, 0}, false}, {{0, 2.35f, 0}, true},
        {{0, 2.45f, 0}, false}, {{0, 5.0f, 0}, false},
    };
    for (const Caso& c : casos) {
        Brote s(c.jugador);
        // Ninety steps go far beyond step 26, where growth passes 0.6, so position alone decides
        // the outcome.
        s.e.pasos(90);
        EXPECT_EQ(s.v->escudo, c.escudo) << c.jugador.x << " " << c.jugador.y << " " << c.jugador.z;
        EXPECT_EQ(s.b->gastado, c.escudo);
        EXPECT_EQ(s.e.mundo->tomados.size(), c.escudo ? 1u : 0u);
    }
}

TEST(Bloque, AUsedSproutGivesNoSecondShieldAndStaysGrownWithItsLightFading) {
    Brote s({0, 0, 0});
    s.e.pasos(26);
    ASSERT_TRUE(s.b->gastado);
    // The shield takes a hit and goes; he stays at the used sprout.
    s.v->recibir_golpe({1, 0, 0});
    ASSERT_FALSE(s.v->escudo);
    engine::Ref<engine::Node> queda(s.b);
    float antes = s.b->luz()->energy;
    for (int n = 0; n < 240; ++n) {
        s.e.pasos();
        const float ahora = s.b->luz()->energy;
        ASSERT_LE(ahora, antes + 1e-6f) << n;  // only down, now
        // The fall is limited to 2 per second, about 0.033 a step. In its 26 steps the light can
        // have reached at most 0.87, so the 240 steps here are ample for it to go dark.
        ASSERT_GE(ahora, antes - 2.0f * float(DT) - 1e-6f) << n;
        antes = ahora;
    }
    EXPECT_EQ(s.b->luz()->energy, 0.0f);
    EXPECT_FALSE(s.v->escudo);
    EXPECT_EQ(s.e.kaas(), 2);
    EXPECT_EQ(s.e.mundo->tomados.size(), 1u);
    // Still there, grown, never shrinking.
    EXPECT_TRUE(queda);
    EXPECT_TRUE(s.b->piezas()->visible());
    // It was taken at 0.607, so the growth ran on to its end after the sprout was used.
    EXPECT_EQ(s.b->crecimiento(), 1.0);
    EXPECT_NEAR(escala(s.b->piezas()), 1.6f, 1e-5f);
}

TEST(Bloque, TheSproutsLightPulsesGreenWithItsGrowthAtMostTwoPerSecond) {
    Brote s({0, 0, 6});  // near enough to grow, too far to take it
    engine::PointLight3D* luz = s.b->luz();
    ASSERT_NE(luz, nullptr);
    EXPECT_EQ(luz->position(), glm::vec3(0, 1.3f, 0));
    EXPECT_EQ(luz->parent(), s.b);  // it does not grow with the plant
    EXPECT_EQ(luz->color, glm::vec3(0.55f, 1.0f, 0.45f));
    EXPECT_FLOAT_EQ(luz->range, 3.4f);
    EXPECT_EQ(luz->energy, 0.0f);

    // The minimum starts at 10, above anything the pulse can reach, so the first sample replaces
    // it.
    float antes = 0, mayor = 0, menor = 10;
    for (int n = 1; n <= 360; ++n) {
        s.e.pasos();
        const float ahora = luz->energy;
        ASSERT_LE(std::abs(ahora - antes), 2.0f * float(DT) + 1e-6f) << n;
        antes = ahora;
        // Two seconds cover the 0.71 s of growth and the time to catch up. The pulse changes by at
        // most 0.5 × 3 = 1.5 per second, under the limit of 2, so once caught up the light can
        // stay exactly on it.
        if (n > 120) {
            // Caught up: on the pulse itself, growth 1 × (1.1 + 0.5 sin 3t).
            ASSERT_NEAR(ahora, 1.1 + 0.5 * std::sin(3.0 * s.b->reloj()), 1e-4) << n;
            mayor = std::max(mayor, ahora);
            menor = std::min(menor, ahora);
        }
    }
    // The 240 samples span 4 s, nearly two periods of about 2.1 s, so both ends of 1.1 ± 0.5 are
    // met.
    EXPECT_NEAR(mayor, 1.6f, 0.01f);
    EXPECT_NEAR(menor, 0.6f, 0.01f);
    EXPECT_FALSE(s.b->gastado);
}

// ---------------------------------------------------------------- a play with the real player

TEST(Bloque, APlayerJumpsUnderAHoneycombToBurstItAndWalksIntoAGrownSproutForTheShield) {
    Escena e;
    e.piso();
    Velandro* v = e.jugador({0, 0.05f, 0});
    Bloque* panal = e.bloque("eira", {0, 1.9f, -4.0f}, v, {0, 1});
    Bloque* brote = e.bloque("kaa", {0, 0, -24.0f}, v, {0, 6});
    // The honeycomb is freed partway through, after which panal must not be touched and hay_panal
    // is what tells; the sprout stays, so brote remains usable to the end.
    engine::Ref<engine::Node> hay_panal(panal), hay_brote(brote);
    e.pasos(10);
    EXPECT_EQ(brote->crecimiento(), 0.0);  // 24 m away: nothing yet

    // Running under the honeycomb without jumping leaves it hanging (no camera: forward is −z).
    e.pulsar("adelante");
    while (v->position().z > -7.0f) e.pasos();
    e.soltar("adelante");
    e.pasos(30);
    EXPECT_TRUE(hay_panal);
    EXPECT_TRUE(e.mundo->golpes_arriba.empty());  // he never rose
    EXPECT_EQ(e.mundo->avati, 0);

    // Back under it, and a jump there: the first step up bursts it.
    e.pulsar("atras");
    while (v->position().z < -4.2f) e.pasos();
    e.soltar("atras");
    e.pulsar("saltar");
    int pasos = 0;
    // The cap of ten steps ends the wait if the honeycomb does not burst, leaving the checks below
    // to report it.
    while (hay_panal && pasos < 10) {
        e.pasos();
        ++pasos;
    }
    EXPECT_FALSE(hay_panal);
    EXPECT_LE(pasos, 2);
    EXPECT_EQ(e.mundo->avati, 3);
    EXPECT_EQ(e.mundo->panales, 1);
    EXPECT_EQ(e.mieles(), 1);
    ASSERT_FALSE(e.mundo->golpes_arriba.empty());
    // The head was reported during the jump and the feet are read after it, by when he may have
    // risen further, hence the wide tolerance.
    EXPECT_NEAR(e.mundo->golpes_arriba[0].y - v->position().y, 1.6f, 0.3f);
    e.soltar("saltar");
    e.pasos(60);  // down again
    ASSERT_TRUE(v->is_on_floor());
    EXPECT_EQ(e.mundo->avati, 3);

    // On to the sprout: it grows once he is within 14 m, and gives him the shield as he reaches it.
    e.pulsar("adelante");
    bool crecio_a_tiempo = false;
    // The second condition ends the walk 6 m beyond the sprout should the shield not come, so the
    // test fails at the check below instead of running on.
    while (!v->escudo && v->position().z > -30.0f) {
        e.pasos();
        // Catches just the first step with any growth: he must then be under 14 m away but still
        // beyond 13.5, which shows that it began as he crossed the limit.
        if (brote->crecimiento() > 0 && !crecio_a_tiempo) {
            crecio_a_tiempo = true;
            EXPECT_LT(std::abs(v->position().z + 24.0f), 14.0f);
            EXPECT_GT(std::abs(v->position().z + 24.0f), 13.5f);
        }
    }
    e.soltar("adelante");
    ASSERT_TRUE(v->escudo);
    EXPECT_NE(v->aura(), nullptr);
    // He comes from the larger z, so he meets the 1.1 reach at −22.9; the tolerance allows for the
    // distance covered in a step and the slowing down.
    EXPECT_NEAR(v->position().z, -24.0f + 1.1f, 0.15f);
    EXPECT_EQ(brote->crecimiento(), 1.0);  // full grown long before he got there
    EXPECT_TRUE(brote->gastado);
    EXPECT_EQ(e.kaas(), 2);  // as it started to grow, and with the shield
    // The cells stand in the order they were taken, the honeycomb's and then the sprout's.
    EXPECT_EQ(e.mundo->tomados, (std::vector<Celda>{{0, 1}, {0, 6}}));

    // He walks on through it; it stays, grown, and gives nothing more.
    e.pulsar("adelante");
    // A second of walking carries him through the sprout, which has no collider to stop him.
    e.pasos(60);
    e.soltar("adelante");
    e.pasos(30);
    EXPECT_TRUE(hay_brote);
    EXPECT_TRUE(brote->piezas()->visible());
    EXPECT_EQ(e.kaas(), 2);
    EXPECT_EQ(e.mundo->tomados.size(), 2u);
    EXPECT_EQ(e.mundo->vidas_perdidas, 0);
}
