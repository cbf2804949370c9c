/*
 * Sets one boss against a player on a floor, advances the scene in steps of 1/60 s and counts the
 * steps until something visible changes. Pelea builds the pair, despertar() takes the boss through
 * presentation and growth, and pasos_hasta() measures the time to the next shot, phase or effect.
 * The world given to the boss records what it is asked for, such as notices, shakes, dust and
 * loosed creatures, and the tests read those lists back. The counts are exact, so the order of
 * steps inside a test matters; some tests set ct or vueltas by hand to reach an attack directly.
 */
#include "senderos/guiones/Jefe.h"

#include "comun/Congelador.h"
#include "comun/FormaSombra.h"
#include "comun/Soga.h"
#include "comun/Sonido.h"
#include "engine/render/MeshInstance3D.h"
#include "senderos/guiones/CuerposSendero.h"
#include "senderos/guiones/Proyectil.h"
#include "tests/senderos/guiones/MundoDeJefes.h"
#include "tests/support/Partes.h"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using comun::Sonido;
using glm::vec3;
using jefes_prueba::Escena;
using senderos::Jefe;
using senderos::Proyectil;
using senderos::Velandro;

namespace {

// The steps of 1/60 s a countdown of that many seconds takes to run out.
int pasos_de(double segundos) { return int(std::ceil(segundos * 60.0 - 1e-6)); }
// A boss's first attack comes this many steps after despertar(): its last
// growth step already counted down once.
const int PRIMER_ATAQUE = pasos_de(Jefe::PRIMER_ATAQUE) - 1;

// Length over the ground with height left out, so that a floating boss does not change a distance.
float plano(const vec3& v) { return std::hypot(v.x, v.z); }

// Signed angle over the ground from a to b, positive when turning from +x toward +z: (1, 0, 0) and
// (0, 0, 1) give 90. It uses the cross and dot products together, so neither vector has to be of
// unit length.
float grados_entre(const vec3& a, const vec3& b) {
    return glm::degrees(std::atan2(a.x * b.z - a.z * b.x, a.x * b.x + a.z * b.z));
}

// An arena that is not square and not centred, so swapped axes show:
// x from −10 to 10, z from −6 to 18.
const Jefe::Arena ARENA{{-10.0f, -6.0f}, {20.0f, 24.0f}};

// A boss of a kind in its arena on a floor, made as the world's maker makes
// it (with its context, player, kind and ficha, placed, added), and the
// player, made first, so that he moves before it in every step as in the
// world. He is made untouchable unless a test says otherwise, so that a
// sequence of attacks runs on without him dying.
struct Pelea {
    // Holds the scene that both pointers below reach into; they are borrowed and last only as long
    // as their nodes do.
    Escena e;
    Velandro* j = nullptr;
    Jefe* jefe = nullptr;

    explicit Pelea(const std::string& clase, int hp = 5, const vec3& donde = {1.0f, 0.0f, 3.0f},
                   const vec3& jugador_en = {-3.0f, 0.0f, 12.0f}) {
        // The floor goes in before the player, who is placed 2 cm above it so that he does not
        // start out sunk into it.
        e.piso();
        j = e.jugador(jugador_en + vec3(0.0f, 0.02f, 0.0f));
        j->invulnerable = 1e6;
        // The ficha carries the current and full hit points, the title and line of the notice, the
        // arena, and whether this is a lesser boss, which is false here.
        auto nuevo = std::make_unique<Jefe>(*e.contexto, engine::Ref<Velandro>(j), clase,
                                            Jefe::Ficha{hp, hp, "EL JEFE", "su bajada", ARENA, false});
        nuevo->set_position(donde);
        // The context takes ownership of the boss, so just a plain pointer is kept.
        jefe = static_cast<Jefe*>(e.contexto->add_child(std::move(nuevo)));
    }
    jefes_prueba::MundoDeJefes& mundo() const { return *e.jefes; }

    // The step that presents it, then its growth; the last growth step
    // already runs its routine once.
    void despertar() {
        // The player must already stand in the arena, or this step does not present the boss. A
        // failed ASSERT here leaves just this helper, and the test goes on.
        e.pasos(1);
        ASSERT_TRUE(jefe->despierto());
        e.pasos(pasos_de(Jefe::NACER));
        ASSERT_FLOAT_EQ(jefe->scale().x, 1.0f);
    }
    // Steps from now until the condition holds (at most `tope`), or −1.
    int pasos_hasta(const std::function<bool()>& cond, int tope = 2000) {
        // The condition is tested after each step and not before the first, so one that already
        // holds gives 1. Many tests use it to gather values on every step as well. A timeout gives
        // −1, which matches no expected count.
        for (int n = 1; n <= tope; ++n) {
            e.pasos(1);
            if (cond()) return n;
        }
        return -1;
    }
    // How often the sound whose first buffer is `firma` has played.
    long veces(const engine::PcmRef& firma) const {
        // Counts since the scene began, so a test that cares about one attack subtracts the count
        // it read beforehand.
        return std::count_if(e.salida.toques.begin(), e.salida.toques.end(),
                             [&](const testsig::Grabadora::Toque& t) { return t.buffer == firma; });
    }
    // The shots thrown in the last step.
    std::vector<Proyectil*> tiros_nuevos() const {
        std::vector<Proyectil*> out;
        // A limit of one and a half steps lies between a clock that has run one step and one that
        // has run two.
        for (Proyectil* t : tiros())
            if (t->reloj() < 1.5 / 60.0) out.push_back(t);
        return out;
    }
    std::vector<Proyectil*> tiros() const {
        std::vector<Proyectil*> out;
        // Shots waiting to be deleted are still among the children, so they have to be left out
        // here.
        for (const auto& hijo : e.contexto->children())
            if (auto* p = dynamic_cast<Proyectil*>(hijo.get()); p && !p->is_queued_for_deletion()) out.push_back(p);
        return out;
    }
    // The boss's ground direction to the player now.
    vec3 hacia_el_jugador() const {
        // The height is dropped before normalising. The two must not stand on the same ground
        // point, as there would be no direction to normalise.
        vec3 d = j->global_position() - jefe->global_position();
        d.y = 0.0f;
        return glm::normalize(d);
    }
};

} // namespace

// ---------------------------------------------------------------- body and waking

TEST(Jefe, EachKindBuildsItsBodyAndSizesAndWaitsHidden) {
    // The last row is a kind the code does not know. It must fall back to the Tejú's routine and
    // turning speed instead of failing.
    const struct {
        const char* clase;
        Jefe::Rutina rutina;
        float giro;
    } casos[] = {
        {"teju", Jefe::Rutina::Teju, 4.5f},   {"mboi", Jefe::Rutina::Mboi, 3.0f},
        {"monai", Jefe::Rutina::Monai, 2.4f}, {"jasy", Jefe::Rutina::Jasy, 6.0f},
        {"kurupi", Jefe::Rutina::Kurupi, 3.2f}, {"aoao", Jefe::Rutina::Aoao, 5.0f},
        {"luiso", Jefe::Rutina::Luiso, 4.2f}, {"tau", Jefe::Rutina::Tau, 2.6f},
        {"quien-sabe", Jefe::Rutina::Teju, 4.5f},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.clase);
        Pelea p(c.clase);
        const comun::MedidasJefe m = senderos::CuerposSendero::medidas_jefe(c.clase);
        EXPECT_EQ(p.jefe->rutina(), c.rutina);
        EXPECT_FLOAT_EQ(p.jefe->giro, c.giro);
        EXPECT_FLOAT_EQ(p.jefe->ancho(), m.ancho);
        EXPECT_FLOAT_EQ(p.jefe->alto, m.alto);
        EXPECT_FLOAT_EQ(p.jefe->malla()->scale().x, m.escala);
        EXPECT_GT(testing_support::partes(*p.jefe->malla()).size(), 10u);
        EXPECT_FALSE(p.jefe->visible());
        EXPECT_FALSE(p.jefe->despierto());
        // The attack clock is set when the boss is made and does not run while it waits hidden.
        EXPECT_DOUBLE_EQ(p.jefe->ct, Jefe::PRIMER_ATAQUE);
    }
}

TEST(Jefe, PresentsWhenThePlayersFeetAreInItsArenaLowEdgesInHighEdgesOut) {
    // The arena spans −10 to 10 in x and −6 to 18 in z. The low edges themselves count as inside
    // and the high ones as outside, and points 5 cm off an edge confirm each side.
    const struct {
        vec3 en;
        bool despierta;
    } casos[] = {
        {{-10.0f, 0.0f, 5.0f}, true},  {{-10.05f, 0.0f, 5.0f}, false}, {{10.0f, 0.0f, 5.0f}, false},
        {{9.95f, 0.0f, 5.0f}, true},   {{0.0f, 0.0f, -6.0f}, true},    {{0.0f, 0.0f, 18.0f}, false},
        {{0.0f, 0.0f, -6.05f}, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.en.x << ", " << c.en.z);
        Pelea p("mboi", 5, {1.0f, 0.0f, 3.0f}, c.en);
        const engine::PcmRef voz = p.e.firma(&Sonido::vo_mboi);
        // Placed exactly on the edge, he must not drift off it first.
        p.j->set_position(c.en);
        p.e.pasos(1);
        EXPECT_EQ(p.jefe->despierto(), c.despierta);
        EXPECT_EQ(p.jefe->visible(), c.despierta);
        // A boss that stays asleep must be silent as well as hidden: no notice and no call.
        if (!c.despierta) {
            EXPECT_TRUE(p.mundo().avisos.empty());
            EXPECT_EQ(p.veces(voz), 0);
            continue;
        }
        EXPECT_EQ(p.veces(voz), 1);
        EXPECT_EQ(p.mundo().sacudidas, std::vector<float>{0.5f});
        ASSERT_EQ(p.mundo().avisos.size(), 1u);
        EXPECT_EQ(p.mundo().avisos[0].titulo, "EL JEFE");
        EXPECT_EQ(p.mundo().avisos[0].bajada, "su bajada");
        EXPECT_DOUBLE_EQ(p.mundo().avisos[0].segundos, 3.0);
        EXPECT_LT(p.jefe->scale().x, 0.01f);  // grown from nothing
    }
}

TEST(Jefe, WakesOnTheStepThePlayerWalksInAndNotAStepBefore) {
    // He walks east (+x without a camera) across the arena's west edge.
    Pelea p("teju", 5, {1.0f, 0.0f, 3.0f}, {-12.0f, 0.0f, 5.0f});
    p.e.pulsar(comun::Acciones::DERECHA);
    int pasos = 0;
    // The cap keeps the loop from running forever if the boss fails to wake; the check after the
    // loop then reports it.
    while (!p.jefe->despierto() && pasos < 120) {
        const float antes = p.j->global_position().x;
        p.e.pasos(1);
        ++pasos;
        const float ahora = p.j->global_position().x;
        // The player moves before the boss in each step, so the boss judges the position he has
        // just reached. Waking must come on the very step that crosses the edge.
        EXPECT_EQ(p.jefe->despierto(), ahora >= ARENA.origen.x) << "from " << antes << " to " << ahora;
        if (p.jefe->despierto()) {
            EXPECT_LT(antes, ARENA.origen.x);
        }
    }
    EXPECT_TRUE(p.jefe->despierto());
}

TEST(Jefe, GrowsOutOfNothingAndNeitherAttacksNorTakesHitsWhileBorn) {
    Pelea p("teju");
    p.e.pasos(1);
    ASSERT_TRUE(p.jefe->despierto());
    const int mitad = pasos_de(Jefe::NACER) / 2;
    p.e.pasos(mitad);
    // Growth is linear in time: after this many steps the scale is the elapsed seconds divided by
    // NACER.
    EXPECT_NEAR(p.jefe->scale().x, float(mitad) / 60.0f / float(Jefe::NACER), 1e-4f);
    // A hit during growth must be lost and not saved up for later.
    p.jefe->recibir(1);
    EXPECT_EQ(p.jefe->hp(), 5);
    EXPECT_DOUBLE_EQ(p.jefe->ct, Jefe::PRIMER_ATAQUE);  // no attack clock while born
    // Stops one step short of full size. The next step finishes the growth and also runs the
    // routine once, which is why the first-attack count used in these tests is one step less than
    // the full wait.
    p.e.pasos(pasos_de(Jefe::NACER) - mitad - 1);
    EXPECT_LT(p.jefe->scale().x, 1.0f);
    p.e.pasos(1);
    EXPECT_FLOAT_EQ(p.jefe->scale().x, 1.0f);
    EXPECT_LT(p.jefe->ct, Jefe::PRIMER_ATAQUE);  // the routine ran on that step
}

TEST(Jefe, TheHitStopHoldsItStillWakingIncluded) {
    Pelea p("teju");
    // Ten steps of hit stop. After five the boss must still be asleep although the player is in
    // its arena, and after eleven the stop is over and it has woken.
    p.e.congelador->golpe(10.0 / 60.0);
    p.e.pasos(5);
    EXPECT_FALSE(p.jefe->despierto());
    p.e.pasos(6);
    ASSERT_TRUE(p.jefe->despierto());
    // It is awake already, so the helper's first step goes into its growth. The test needs it
    // fully grown and no exact count.
    p.despertar();
    const double ct = p.jefe->ct;
    const vec3 donde = p.jefe->global_position();
    // Half a second is 30 steps, so the 20 run below lie wholly inside the stop.
    p.e.congelador->golpe(0.5);
    p.e.pasos(20);
    EXPECT_DOUBLE_EQ(p.jefe->ct, ct);
    EXPECT_EQ(p.jefe->global_position(), donde);
}

// ---------------------------------------------------------------- hits, contact, death

TEST(Jefe, AHitTakesAPointPushesThePlayerOffAndShieldsItWhileItBlinks) {
    Pelea p("teju", 5, {1.0f, 0.0f, 3.0f}, {-3.0f, 0.0f, 14.0f});
    p.despertar();
    // The fixture's huge value is cleared so that the protection read below can be seen to come
    // from the hit.
    p.j->invulnerable = 0;
    const engine::PcmRef golpe = p.e.firma(&Sonido::golpe);
    p.jefe->recibir(1);
    EXPECT_EQ(p.jefe->hp(), 4);
    EXPECT_DOUBLE_EQ(p.jefe->inv, Jefe::INVULNERABLE);
    EXPECT_EQ(p.veces(golpe), 1);
    EXPECT_DOUBLE_EQ(p.j->invulnerable, Jefe::INVULNERABLE_JUGADOR);
    EXPECT_DOUBLE_EQ(p.j->empuje, Jefe::EMPUJE_GOLPE);
    const vec3 lejos = glm::normalize(p.j->global_position() - p.jefe->global_position());
    // The push must be flat and of unit length. The line between the two also has a height, so it
    // is dropped and the rest divided by its ground length.
    EXPECT_NEAR(glm::dot(p.j->empuje_dir, vec3(lejos.x, 0.0f, lejos.z) / plano(lejos)), 1.0f, 1e-4f);
    EXPECT_EQ(p.mundo().sacudidas.back(), 0.25f);

    // It blinks: hidden on some steps, shown on others, shown once it is over.
    int ocultos = 0, vistos = 0;
    const int blinda = pasos_de(Jefe::INVULNERABLE);
    // Runs one step less than the blink lasts, hitting on each, and none of those hits may count.
    // The step after the loop ends the blink, and the next hit takes the boss from 4 to 3.
    for (int i = 1; i < blinda; ++i) {
        p.e.pasos(1);
        (p.jefe->malla()->visible() ? vistos : ocultos) += 1;
        p.jefe->recibir(1);  // ignored meanwhile
    }
    EXPECT_GT(ocultos, 10);
    EXPECT_GT(vistos, 10);
    EXPECT_EQ(p.jefe->hp(), 4);
    p.e.pasos(1);
    EXPECT_TRUE(p.jefe->malla()->visible());
    p.jefe->recibir(1);
    EXPECT_EQ(p.jefe->hp(), 3);
}

TEST(Jefe, ContactIsAStompFromAboveAndAHitOtherwiseWithinHalfItsWidth) {
    // The Mbói Tu'ĩ stands still while the player is within 5 m.
    const float borde = senderos::CuerposSendero::medidas_jefe("mboi").ancho / 2 + Jefe::ALCANCE;
    enum Resultado { Pisa, Golpea, Nada };
    // The stomp limit on the way down is 3.4 × 0.45 = 1.53, so feet at 1.7 stomp and feet at 1.2
    // get hurt at the same falling speed. The last two rows stand 5 cm inside and 5 cm outside the
    // reach.
    const struct {
        float lado, alto, vy;
        Resultado r;
    } casos[] = {
        {0.3f, 3.2f, -4.0f, Pisa},            // feet over its top (3.4 − 0.45)
        {0.3f, 1.7f, -4.0f, Pisa},            // well above its middle (3.4 × 0.45)
        {0.3f, 1.2f, -4.0f, Golpea},          // falling, but too low
        {0.3f, 3.6f, 1.0f, Nada},             // rising, above its top
        {borde - 0.05f, 0.0f, 0.0f, Golpea},  // standing beside it
        {borde + 0.05f, 0.0f, 0.0f, Nada},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.lado << " out, " << c.alto << " up, vy " << c.vy);
        Pelea p("mboi", 5, {1.0f, 0.0f, 3.0f}, {1.0f, 0.0f, 6.0f});
        p.despertar();
        p.jefe->ct = 100;  // no attack meanwhile
        // The player's protection has to be off, or a touch that should kill him would go unseen.
        p.j->invulnerable = 0;
        // Placed after the waking, so that the boss is at full size and the offsets are taken from
        // where it stands now.
        p.j->set_position(p.jefe->global_position() + vec3(0.0f, c.alto, c.lado));
        p.j->set_velocity({0.0f, c.vy, 0.0f});
        p.e.pasos(1);
        EXPECT_EQ(p.jefe->hp(), c.r == Pisa ? 4 : 5);
        EXPECT_EQ(p.j->muerto, c.r == Golpea);
        if (c.r == Pisa) {
            EXPECT_NEAR(p.j->velocity().y, Velandro::BOTE, 1e-4f);
        }
    }
}

TEST(Jefe, NoContactWhileItBlinks) {
    Pelea p("mboi", 5, {1.0f, 0.0f, 3.0f}, {1.0f, 0.0f, 6.0f});
    p.despertar();
    p.jefe->ct = 100;
    p.jefe->recibir(1);
    // He stands against it all along (its hit pushed him off).
    auto contra = [&] {
        // The hit made the player untouchable and pushed him away. Both are undone on each step,
        // so that nothing but the boss's own blinking can be what spares him.
        p.j->invulnerable = 0;
        p.j->empuje = 0;
        p.j->set_position(p.jefe->global_position() + vec3(0.0f, 0.0f, 0.5f));
        p.e.pasos(1);
    };
    // One step less than the blink leaves him alive, and the very next contact kills him.
    for (int i = 1; i < pasos_de(Jefe::INVULNERABLE); ++i) contra();
    EXPECT_FALSE(p.j->muerto);
    contra();
    EXPECT_TRUE(p.j->muerto);
}

TEST(Jefe, TheTauThrowsOffWhoStompsItUnhurt) {
    Pelea p("tau", 6, {1.0f, 0.0f, 3.0f}, {1.0f, 0.0f, 7.0f});
    p.despertar();
    p.jefe->ct = 100;
    p.j->invulnerable = 0;
    const engine::PcmRef rebote = p.e.firma(&Sonido::rebote);
    // High above its middle and falling, which on another boss would be a stomp that costs a
    // point. Here the hit points must stay at 6 while the player still gets the bounce.
    p.j->set_position(p.jefe->global_position() + vec3(0.3f, 2.6f, 0.2f));
    p.j->set_velocity({0.0f, -4.0f, 0.0f});
    p.e.pasos(1);
    EXPECT_EQ(p.jefe->hp(), 6);
    EXPECT_FALSE(p.j->muerto);
    EXPECT_EQ(p.veces(rebote), 1);
    EXPECT_NEAR(p.j->velocity().y, Velandro::BOTE, 1e-4f);
    // The protection may already have counted down a step within the same frame, so one and a half
    // steps are allowed for.
    EXPECT_GE(p.j->invulnerable, Jefe::REBOTE_TAU - 1.5 / 60);
    EXPECT_NEAR(p.j->empuje, Jefe::EMPUJE_TAU, 1e-9);
}

TEST(Jefe, DeathPaysTenTellsTheWorldAndGoes) {
    Pelea p("aoao", 1);
    p.despertar();
    // With a single boss standing, a split would be permitted, so the empty list at the end shows
    // that it was the death that prevented it.
    p.mundo().vivos = 1;
    const engine::PcmRef victoria = p.e.firma(&Sonido::victoria);
    // Read before the hit, because the boss is queued for deletion by it. No step runs afterwards,
    // which keeps the pointer usable for the checks.
    const vec3 donde = p.jefe->global_position();
    p.jefe->recibir(1);
    EXPECT_TRUE(p.jefe->muerto());
    EXPECT_TRUE(p.jefe->is_queued_for_deletion());
    EXPECT_EQ(p.veces(victoria), 1);
    EXPECT_EQ(p.mundo().avati, Jefe::AVATI);
    ASSERT_EQ(p.mundo().caidos.size(), 1u);
    EXPECT_EQ(p.mundo().caidos[0], p.jefe);
    ASSERT_FALSE(p.mundo().polvos.empty());
    EXPECT_EQ(p.mundo().polvos.back(), donde + vec3(0.0f, 1.0f, 0.0f));
    EXPECT_TRUE(p.mundo().partidos.empty());  // a killing hit never splits
}

TEST(Jefe, AnAoAoThatSurvivesAHitSplitsWhileFewerThanFourBossesStand) {
    // Three standing still allow a split and four do not. The last row has room for one, but the
    // hit kills, so there is nothing left to split.
    const struct {
        int hp, vivos;
        size_t partidos;
    } casos[] = {{3, 1, 1}, {3, 3, 1}, {3, 4, 0}, {2, 2, 1}, {1, 1, 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.hp << " hp, " << c.vivos << " standing");
        Pelea p("aoao", c.hp);
        p.despertar();
        // The number standing is what the recording world reports; no other bosses are really
        // there.
        p.mundo().vivos = c.vivos;
        p.jefe->recibir(1);
        EXPECT_EQ(p.mundo().partidos.size(), c.partidos);
        EXPECT_EQ(p.jefe->hp(), c.hp - 1);
    }
}

TEST(Jefe, StaysInsideItsArenaShrunkByHalfItsWidth) {
    // Woken, the player leaves the arena eastward and north; it follows to the corner.
    Pelea p("teju", 5, {1.0f, 0.0f, 3.0f}, {2.0f, 0.0f, 6.0f});
    p.despertar();
    // Beyond the arena in both x and z, so following him presses the boss into a corner. Having
    // left the arena, he is still followed.
    p.j->set_position({16.0f, 0.0f, -14.0f});
    p.e.pasos(300);
    const float medio = p.jefe->ancho() / 2;
    // The corner is (10, −6), and the boss's centre stops half its width short of each edge, so
    // its body does not stick out.
    EXPECT_FLOAT_EQ(p.jefe->global_position().x, ARENA.origen.x + ARENA.tamano.x - medio);
    EXPECT_FLOAT_EQ(p.jefe->global_position().z, ARENA.origen.y + medio);
}

// ---------------------------------------------------------------- the eight routines

TEST(Jefe, TheTejuJaguaWalksAtThePlayerAndFansThreeFireballsEveryOneAndAHalfSeconds) {
    Pelea p("teju", 5, {1.0f, 0.0f, 3.0f}, {-5.0f, 0.0f, 16.0f});
    p.despertar();
    const engine::PcmRef voz = p.e.firma(&Sonido::vo_teju);
    const long presentada = p.veces(voz);  // the call it presented itself with
    const vec3 antes = p.jefe->global_position();
    p.e.pasos(10);
    // Ten steps of plain walking, measured well before the first attack.
    EXPECT_NEAR(glm::distance(p.jefe->global_position(), antes), Jefe::VEL_TEJU * 10 / 60, 1e-4f);
    const int n = p.pasos_hasta([&] { return !p.tiros_nuevos().empty(); });
    // The ten steps already walked count toward the first attack.
    EXPECT_EQ(n + 10, PRIMER_ATAQUE);
    EXPECT_EQ(p.veces(voz) - presentada, 1);
    const std::vector<Proyectil*> fan = p.tiros_nuevos();
    ASSERT_EQ(fan.size(), 3u);
    const vec3 dir = p.hacia_el_jugador();
    std::vector<float> angulos;
    for (const Proyectil* t : fan) {
        EXPECT_EQ(t->tipo, "fuego");
        EXPECT_NEAR(glm::length(t->vel), 9.0f, 1e-4f);
        EXPECT_FLOAT_EQ(t->serpentea, 0.0f);
        // A shot may already have flown for a step, so its starting point is worked back: the
        // centre less the velocity times its own clock. The start must lie 1.6 up and 1.6 out from
        // the boss.
        const vec3 salida = t->centro() - t->vel * float(t->reloj());
        EXPECT_NEAR(salida.y, 1.6f, 1e-4f);
        EXPECT_NEAR(plano(salida - p.jefe->global_position()), 1.6f, 1e-3f);
        angulos.push_back(grados_entre(dir, t->vel));
    }
    // Sorted because the order in which the shots are thrown is not part of the rule, just the
    // spread around the player.
    std::sort(angulos.begin(), angulos.end());
    EXPECT_NEAR(angulos[0], -22.0f, 0.5f);
    EXPECT_NEAR(angulos[1], 0.0f, 0.5f);
    EXPECT_NEAR(angulos[2], 22.0f, 0.5f);
    // And again every ESPERA_FUEGO.
    for (int vez = 2; vez <= 3; ++vez) {
        // Measured from one throw to the next, so a drift in the clock would show up on the later
        // rounds.
        EXPECT_EQ(p.pasos_hasta([&] { return !p.tiros_nuevos().empty(); }), pasos_de(Jefe::ESPERA_FUEGO));
        EXPECT_EQ(p.veces(voz) - presentada, vez);
    }
}

TEST(Jefe, TheMboiTuiThrowsThreeVolleysOfWavesThenLashes) {
    Pelea p("mboi", 5, {1.0f, 0.0f, 3.0f}, {-1.0f, 0.0f, 7.0f});  // within 5 m: it stays put
    p.despertar();
    const engine::PcmRef voz = p.e.firma(&Sonido::vo_mboi);
    const long presentada = p.veces(voz);  // the call it presented itself with
    const vec3 quieto = p.jefe->global_position();
    for (int vez = 1; vez <= 3; ++vez) {
        SCOPED_TRACE(vez);
        const int n = p.pasos_hasta([&] { return !p.tiros_nuevos().empty(); });
        // 1.25 s is 75 steps. When turning seconds into steps, a tiny amount is taken off before
        // rounding up, so that a product a hair above 75 does not become 76.
        EXPECT_EQ(n, vez == 1 ? PRIMER_ATAQUE : pasos_de(1.25));
        const std::vector<Proyectil*> ondas = p.tiros_nuevos();
        ASSERT_EQ(ondas.size(), 3u);
        std::vector<float> angulos;
        for (const Proyectil* t : ondas) {
            EXPECT_EQ(t->tipo, "onda");
            EXPECT_NEAR(glm::length(t->vel), 7.0f, 1e-4f);
            EXPECT_FLOAT_EQ(t->serpentea, 0.9f);
            const vec3 salida = t->centro() - t->vel * float(t->reloj());
            EXPECT_NEAR(salida.y, 2.0f, 1e-4f);
            EXPECT_NEAR(plano(salida - p.jefe->global_position()), 1.2f, 1e-3f);
            angulos.push_back(grados_entre(p.hacia_el_jugador(), t->vel));
        }
        std::sort(angulos.begin(), angulos.end());
        EXPECT_NEAR(angulos[0], -14.0f, 0.5f);
        EXPECT_NEAR(angulos[2], 14.0f, 0.5f);
        EXPECT_EQ(p.veces(voz) - presentada, vez);
    }
    // Compared exactly: with the player this near, the boss may turn but must not take a single
    // step.
    EXPECT_EQ(p.jefe->global_position(), quieto);
    // The fourth attack is the lash: 1.25 s later, 0.55 s at VEL_LATIGO along the direction to him.
    const vec3 dir = p.hacia_el_jugador();
    // Phase 2 is the lash. The direction was read just before, while both stood still, since the
    // boss must keep to it for the whole dash.
    EXPECT_EQ(p.pasos_hasta([&] { return p.jefe->ph == 2; }), pasos_de(1.25));
    EXPECT_TRUE(p.tiros_nuevos().empty());
    EXPECT_EQ(p.veces(voz) - presentada, 4);
    EXPECT_EQ(p.mundo().sacudidas.back(), 0.3f);
    const vec3 desde = p.jefe->global_position();
    const int latigo = p.pasos_hasta([&] { return p.jefe->ph == 0; });
    // 0.55 s is 33 steps, and the distance checked below is the lash speed over that same time.
    EXPECT_EQ(latigo, pasos_de(0.55));
    const vec3 recorrido = p.jefe->global_position() - desde;
    EXPECT_NEAR(glm::length(recorrido), Jefe::VEL_LATIGO * float(latigo) / 60.0f, 1e-3f);
    EXPECT_NEAR(glm::dot(glm::normalize(recorrido), dir), 1.0f, 1e-4f);
    // Then waves again 0.9 s on.
    EXPECT_EQ(p.pasos_hasta([&] { return !p.tiros_nuevos().empty(); }), pasos_de(0.9));
}

TEST(Jefe, TheMonaiFirstConfusesThePlayerThenReleasesTwoBirdsFasterAsItWeakens) {
    Pelea p("monai", 6, {1.0f, 0.0f, 3.0f}, {-2.0f, 0.0f, 15.0f});
    p.despertar();
    auto& m = p.mundo();
    float bajo = 10.0f, alto = -10.0f;
    // Besides waiting, the condition tracks the lowest and highest float on each step. The two
    // waits together are long enough to see the whole swing.
    const int n = p.pasos_hasta([&] {
        bajo = std::min(bajo, p.jefe->flota());
        alto = std::max(alto, p.jefe->flota());
        return !m.confusiones.empty();
    });
    EXPECT_EQ(n, PRIMER_ATAQUE);
    EXPECT_EQ(m.confusiones, std::vector<double>{115.0 / 60.0});
    EXPECT_TRUE(m.sueltas.empty());
    const vec3 dir = p.hacia_el_jugador();
    EXPECT_EQ(p.pasos_hasta([&] {
        bajo = std::min(bajo, p.jefe->flota());
        alto = std::max(alto, p.jefe->flota());
        return !m.sueltas.empty();
    }), pasos_de(Jefe::ESPERA_MONAI));
    ASSERT_EQ(m.sueltas.size(), 2u);
    for (const auto& s : m.sueltas) {
        EXPECT_EQ(s.clase, "guyra");
        // The birds come from 0.6 above the body, which itself floats between 0.6 and 2.6. Taking
        // the 0.6 off must therefore leave a value in that range.
        EXPECT_GE(s.punto.y - 0.6f, 0.6f - 1e-4f);  // from 0.6 over its floating body
        EXPECT_LE(s.punto.y - 0.6f, 2.6f + 1e-4f);
        EXPECT_NEAR(std::abs(glm::dot(s.direccion, dir)), 0.0f, 0.05f);  // to its sides
    }
    // Opposite directions, so one bird leaves on each side.
    EXPECT_NEAR(glm::dot(m.sueltas[0].direccion, m.sueltas[1].direccion), -1.0f, 1e-5f);
    // The specials take turns: releasing the birds must not confuse the player again.
    EXPECT_EQ(m.confusiones.size(), 1u);
    // It floats between 0.6 and 2.6 over the floor.
    EXPECT_NEAR(bajo, 0.6f, 0.01f);
    EXPECT_NEAR(alto, 2.6f, 0.01f);
    // A lost hit point brings the special after next 14/60 s sooner.
    p.jefe->recibir(1);
    // The hit does not shorten the wait that is already running. The next one is set with the
    // boss's lower points and comes out 14 steps shorter.
    EXPECT_EQ(p.pasos_hasta([&] { return m.confusiones.size() == 2; }), pasos_de(Jefe::ESPERA_MONAI));
    EXPECT_EQ(p.pasos_hasta([&] { return m.sueltas.size() == 4; }), pasos_de(Jefe::ESPERA_MONAI - 14.0 / 60.0));
}

TEST(Jefe, TheJasyPutsANearPlayerToSleepAndVanishesFromAFarOne) {
    const struct {
        float lejos;
        bool duerme;
    } casos[] = {{7.1f, true}, {7.3f, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.lejos);
        Pelea p("jasy", 4, {1.0f, 0.0f, 3.0f}, {-1.0f, 0.0f, 6.0f});
        p.despertar();
        const engine::PcmRef voz = p.e.firma(&Sonido::vo_jasy);
        const long presentada = p.veces(voz);  // the call it presented itself with
        // One step left on the clock makes the boss choose its attack on the next step, from the
        // distance set below.
        p.jefe->ct = 1.0 / 60.0;
        // (0.6, 0.8) has length one, so the boss stands exactly the given distance away. The two
        // cases are 20 cm apart and must choose differently.
        p.jefe->set_position(p.j->global_position() + vec3(-0.6f * c.lejos, 0.0f, -0.8f * c.lejos));
        p.e.pasos(1);
        // The next wait is the same whichever of the two it does.
        EXPECT_NEAR(p.jefe->ct, 135.0 / 60.0, 1e-9);
        if (c.duerme) {
            EXPECT_EQ(p.mundo().suenos, std::vector<double>{52.0 / 60.0});
            EXPECT_EQ(p.veces(voz) - presentada, 1);
            EXPECT_DOUBLE_EQ(p.jefe->ido, 0.0);
            continue;
        }
        EXPECT_TRUE(p.mundo().suenos.empty());
        EXPECT_DOUBLE_EQ(p.jefe->ido, 34.0 / 60.0);
        EXPECT_FALSE(p.jefe->malla()->visible());
        // Gone, lightning cannot reach it.
        p.jefe->recibir(1);
        EXPECT_EQ(p.jefe->hp(), 4);
        // Counted just before it returns, so that the one new puff can be told from earlier ones.
        const size_t polvos = p.mundo().polvos.size();
        EXPECT_EQ(p.pasos_hasta([&] { return p.jefe->malla()->visible(); }), pasos_de(34.0 / 60.0));
        // It comes back at a fixed distance from the player, not where it vanished, and the next
        // hit counts again.
        EXPECT_NEAR(plano(p.j->global_position() - p.jefe->global_position()), 4.2f, 0.02f);
        ASSERT_EQ(p.mundo().polvos.size(), polvos + 1);
        EXPECT_EQ(p.mundo().polvos.back(), p.jefe->global_position() + vec3(0.0f, 0.6f, 0.0f));
        p.jefe->recibir(1);
        EXPECT_EQ(p.jefe->hp(), 3);
    }
}

TEST(Jefe, TheKurupisLassoCatchesAPlayerNearItsTipAndHaulsHimIn) {
    const struct {
        float lejos;
        bool atrapa;
    } casos[] = {{7.4f, true}, {10.6f, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.lejos);
        Pelea p("kurupi", 6, {1.0f, 0.0f, 3.0f}, {1.0f, 0.0f, 3.0f + c.lejos});
        p.despertar();
        const engine::PcmRef voz = p.e.firma(&Sonido::vo_kurupi);
        const long presentada = p.veces(voz);  // the call it presented itself with
        EXPECT_EQ(p.pasos_hasta([&] { return p.jefe->ph == 1; }), PRIMER_ATAQUE);
        EXPECT_EQ(p.veces(voz) - presentada, 1);
        // The player stands straight along +z, so the throw has to point that way. The farther
        // case is beyond the lasso's catch but starts the same throw.
        EXPECT_NEAR(glm::dot(p.jefe->embiste, vec3(0.0f, 0.0f, 1.0f)), 1.0f, 1e-3f);
        float mas_largo = 0.0f;
        bool atrapado = false;
        // While it waits for phase 2, the condition also records the longest rope, notes a catch
        // and checks the rope's two ends on each step.
        const int tiro = p.pasos_hasta([&] {
            mas_largo = std::max(mas_largo, p.jefe->largo);
            if (p.j->lazo > 0.4) {
                atrapado = true;
                EXPECT_LT(p.j->lazo_dir.z, -0.99f);  // toward the Kurupi
            }
            if (p.jefe->soga() && p.jefe->soga()->visible()) {
                // The rope runs a metre up from its edge to the tip that catches, sagging between.
                const comun::Soga& soga = *p.jefe->soga();
                const vec3 arriba(0.0f, 1.0f, 0.0f);
                const vec3 borde = p.jefe->global_position() + arriba + p.jefe->embiste * (p.jefe->ancho() / 2);
                // The rope gives its points in the boss's own space, so they go through its
                // transform before being compared with world positions.
                const engine::Transform3D& en_el_mundo = p.jefe->global_transform();
                EXPECT_LT(glm::distance(en_el_mundo.xform(soga.punto(0.0f)), borde), 1e-3f);
                EXPECT_LT(glm::distance(en_el_mundo.xform(soga.punto(1.0f)), borde + p.jefe->embiste * p.jefe->largo), 1e-3f);
                // A short rope hardly sags, so the middle is compared with the start only beyond
                // one metre.
                if (p.jefe->largo > 1.0f) {
                    EXPECT_LT(soga.punto(0.5f).y, soga.punto(0.0f).y - 0.05f);
                }
            }
            return p.jefe->ph == 2;
        });
        // The throw takes the same 52 steps whether or not it catches him, and the rope reaches
        // its full length in both cases.
        EXPECT_EQ(tiro, 52);
        EXPECT_FLOAT_EQ(mas_largo, Jefe::LARGO_LAZO);
        EXPECT_EQ(atrapado, c.atrapa);
        ASSERT_NE(p.jefe->soga(), nullptr);
        EXPECT_TRUE(p.jefe->soga()->visible());
        // The haul pulls the rope in; then it walks again for 70/60 s.
        EXPECT_EQ(p.pasos_hasta([&] { return p.jefe->ph == 0; }), 44);
        EXPECT_FLOAT_EQ(p.jefe->largo, 0.0f);
        EXPECT_FALSE(p.jefe->soga()->visible());
        EXPECT_EQ(p.pasos_hasta([&] { return p.jefe->ph == 1; }), 70);
    }
}

TEST(Jefe, TheAoAoChargesInAHopAndWaitsBetweenCharges) {
    const struct {
        bool menor;
        float vel;
    } casos[] = {{false, Jefe::VEL_AOAO}, {true, Jefe::VEL_AOAO * 1.4f}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.menor);
        Pelea p("aoao", 3, {1.0f, 0.0f, 3.0f}, {-3.0f, 0.0f, 16.0f});
        // A lesser one skips presentation and growth: it is given its ficha, shown awake and
        // fights on its first step. It also charges 1.4 times as fast.
        if (c.menor) {
            p.jefe->preparar({3, 3, "AO AO", "", ARENA, true});
            p.jefe->mostrarse_despierto();
            p.e.pasos(1);  // no growth: it fights at once
            EXPECT_FLOAT_EQ(p.jefe->scale().x, 1.0f);
            EXPECT_TRUE(p.mundo().avisos.empty());
        } else {
            p.despertar();
        }
        const engine::PcmRef voz = p.e.firma(&Sonido::vo_aoao);
        const long antes = p.veces(voz);
        // Either way one step of the attack clock has already run: the last growth step for the
        // full boss, and the single step above for the lesser one.
        EXPECT_EQ(p.pasos_hasta([&] { return p.jefe->ph == 1; }), PRIMER_ATAQUE - (c.menor ? 0 : 0));
        EXPECT_EQ(p.veces(voz) - antes, c.menor ? 0 : 1);
        const vec3 desde = p.jefe->global_position();
        float salto = 0.0f;
        const int carga = p.pasos_hasta([&] {
            salto = std::max(salto, p.jefe->flota());
            return p.jefe->ph == 0;
        });
        EXPECT_EQ(carga, pasos_de(0.38));
        // 0.38 s is 22.8 steps, rounded up to 23. The charge moves at 2.7 times the walking speed,
        // and its length is checked over the steps that were really run.
        EXPECT_NEAR(plano(p.jefe->global_position() - desde), c.vel * 2.7f * float(carga) / 60.0f, 1e-3f);
        EXPECT_NEAR(salto, 0.85f, 0.01f);
        EXPECT_FLOAT_EQ(p.jefe->flota(), 0.0f);
        // The wait is set as the charge ends and is still whole, so the count to the next charge
        // is exactly ESPERA_AOAO.
        EXPECT_DOUBLE_EQ(p.jefe->ct, Jefe::ESPERA_AOAO);
        EXPECT_EQ(p.pasos_hasta([&] { return p.jefe->ph == 1; }), pasos_de(Jefe::ESPERA_AOAO));
    }
}

TEST(Jefe, TheLuisoLungesThreeTimesThenIsAnUntouchableShadow) {
    // Near opposite corners, about 26 m apart, which leaves room for the lunges in a straight
    // line. Against an edge of the arena a lunge would be cut short and its length would not fit.
    Pelea p("luiso", 5, {8.0f, 0.0f, -4.0f}, {-8.0f, 0.0f, 17.0f});
    p.despertar();
    const engine::PcmRef voz = p.e.firma(&Sonido::vo_luiso);
    const long presentada = p.veces(voz);  // the call it presented itself with
    for (int vez = 1; vez <= 3; ++vez) {
        SCOPED_TRACE(vez);
        // 0.62 s is 37.2 steps, so 38 pass between lunges; a lunge of 0.44 s takes 27.
        EXPECT_EQ(p.pasos_hasta([&] { return p.jefe->ph == 2; }), vez == 1 ? PRIMER_ATAQUE : pasos_de(0.62));
        // Read as each lunge starts, because the boss turns toward the player between them and
        // then keeps its line.
        const vec3 dir = p.hacia_el_jugador();
        const vec3 desde = p.jefe->global_position();
        const int tiron = p.pasos_hasta([&] { return p.jefe->ph == 0; });
        EXPECT_EQ(tiron, pasos_de(0.44));
        const vec3 recorrido = p.jefe->global_position() - desde;
        EXPECT_NEAR(glm::length(recorrido), Jefe::VEL_TIRON * float(tiron) / 60.0f, 1e-3f);
        EXPECT_NEAR(glm::dot(glm::normalize(recorrido), dir), 1.0f, 1e-3f);
    }
    // The lunges are silent; the call comes with the shadow.
    EXPECT_EQ(p.veces(voz) - presentada, 0);
    EXPECT_EQ(p.pasos_hasta([&] { return p.jefe->ph == 1; }), pasos_de(0.62));
    EXPECT_EQ(p.veces(voz) - presentada, 1);
    EXPECT_TRUE(p.jefe->en_sombra());
    // Translucent and purple, body and glints alike.
    const auto partes = testing_support::partes(*p.jefe->malla());
    // The same list of parts is checked again after the shadow, to show that each got its opacity
    // back.
    for (const engine::MeshInstance3D* parte : partes) {
        EXPECT_FLOAT_EQ(parte->material()->color.w, comun::FormaSombra::ALFA);
        EXPECT_EQ(parte->material()->emission, comun::FormaSombra::BRILLO);
    }
    // Neither hit nor hurting while it lasts.
    p.j->invulnerable = 0;
    p.jefe->recibir(1);
    EXPECT_EQ(p.jefe->hp(), 5);
    const size_t polvos = p.mundo().polvos.size();
    float alto = 0.0f;
    const int sombra = p.pasos_hasta([&] {
        alto = std::max(alto, p.jefe->flota());
        // Returns before the hit on the step the shadow ends, since from then on a hit would count
        // and spoil the check that no point was lost.
        if (p.jefe->ph == 0) return true;
        p.jefe->recibir(1);
        return false;
    });
    EXPECT_EQ(sombra, pasos_de(Jefe::DURA_SOMBRA));
    EXPECT_EQ(p.jefe->hp(), 5);
    // The shadow hovers 0.28 up and sways by 0.16, so its peak is 0.44.
    EXPECT_NEAR(alto, 0.28f + 0.16f, 0.01f);
    EXPECT_FLOAT_EQ(p.jefe->flota(), 0.0f);
    // The hits that were ignored must not have started a blink, or the next real one would be
    // lost.
    EXPECT_DOUBLE_EQ(p.jefe->inv, 0.0);
    for (const engine::MeshInstance3D* parte : partes) EXPECT_FLOAT_EQ(parte->material()->color.w, 1.0f);
    ASSERT_EQ(p.mundo().polvos.size(), polvos + 1);
    EXPECT_EQ(p.mundo().polvos.back(), p.jefe->global_position() + vec3(0.0f, 0.6f, 0.0f));
    p.jefe->recibir(1);
    EXPECT_EQ(p.jefe->hp(), 4);
}

TEST(Jefe, TheTauRaisesARingOfMoundsThenVanishesThenFansDarkShots) {
    Pelea p("tau", 6, {1.0f, 0.0f, 3.0f}, {-1.0f, 0.0f, 8.0f});
    p.despertar();
    auto& m = p.mundo();
    const engine::PcmRef voz = p.e.firma(&Sonido::vo_tau);
    const long presentada = p.veces(voz);  // the call it presented itself with
    EXPECT_EQ(p.pasos_hasta([&] { return !m.takurus.empty(); }), PRIMER_ATAQUE);
    ASSERT_EQ(m.takurus.size(), 5u);
    EXPECT_EQ(p.veces(voz) - presentada, 1);
    EXPECT_EQ(m.sacudidas.back(), 0.42f);
    for (size_t i = 0; i < 5; ++i) {
        const vec3 d = m.takurus[i] - p.jefe->global_position();
        // The mounds alternate between an inner ring at 3.2 and an outer one at 5.5, starting with
        // the inner.
        EXPECT_NEAR(plano(d), i % 2 == 0 ? 3.2f : 5.5f, 1e-3f) << i;
        if (i > 0) {
            const vec3 a = m.takurus[i - 1] - p.jefe->global_position();
            // Five mounds share the full turn, so neighbours are 360 / 5 = 72 degrees apart. The
            // sign is dropped because either sense of turning will do.
            EXPECT_NEAR(std::abs(grados_entre(a, d)), 72.0f, 0.01f) << i;
        }
    }
    // 118/60 s later it vanishes for 32/60 s, and comes back 6.2 m from him.
    const int espera = pasos_de(118.0 / 60.0);
    // The attacks go round in three: mounds, vanishing, fan. At nearly full strength each follows
    // the last after 118 steps.
    EXPECT_EQ(p.pasos_hasta([&] { return p.jefe->ido > 0; }), espera);
    EXPECT_FALSE(p.jefe->malla()->visible());
    EXPECT_TRUE(m.sueltas.empty());  // apparitions only when weak
    EXPECT_EQ(p.pasos_hasta([&] { return p.jefe->malla()->visible(); }), pasos_de(32.0 / 60.0));
    // As with the Jasy, the distance is taken from the player and not from the place where it
    // vanished.
    EXPECT_NEAR(plano(p.j->global_position() - p.jefe->global_position()), 6.2f, 0.02f);
    EXPECT_EQ(m.polvos.back(), p.jefe->global_position() + vec3(0.0f, 0.8f, 0.0f));
    // Its clock stood still while it was gone.
    EXPECT_EQ(p.pasos_hasta([&] { return !p.tiros_nuevos().empty(); }), espera);
    const std::vector<Proyectil*> fan = p.tiros_nuevos();
    ASSERT_EQ(fan.size(), 3u);
    for (const Proyectil* t : fan) {
        EXPECT_EQ(t->tipo, "oscuro");
        EXPECT_NEAR(glm::length(t->vel), 8.0f, 1e-4f);
        EXPECT_FLOAT_EQ(t->serpentea, 0.5f);
        const vec3 salida = t->centro() - t->vel * float(t->reloj());
        EXPECT_NEAR(salida.y, 1.6f, 1e-4f);
        EXPECT_NEAR(plano(salida - p.jefe->global_position()), 1.4f, 1e-3f);
    }
    // One call for the mounds and one for the fan; vanishing is silent.
    EXPECT_EQ(p.veces(voz) - presentada, 2);
    // Then the ring again.
    EXPECT_EQ(p.pasos_hasta([&] { return m.takurus.size() == 10; }), espera);
}

TEST(Jefe, TheTausShotsAndApparitionsGoByItsHitPoints) {
    // The points pair off: 6 and 5 give three shots, 4 and 3 give four, 2 and 1 give five. The
    // wait shrinks with them from 118 to 96 to 74 steps, and apparitions come just in the last
    // pair.
    const struct {
        int hp;
        size_t tiros;
        double espera;
        size_t apariciones;
    } casos[] = {
        {6, 3, 118.0 / 60, 0}, {5, 3, 118.0 / 60, 0}, {4, 4, 96.0 / 60, 0},
        {3, 4, 96.0 / 60, 0},  {2, 5, 74.0 / 60, 2},  {1, 5, 74.0 / 60, 2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.hp);
        Pelea p("tau", 6, {1.0f, 0.0f, 3.0f}, {-1.0f, 0.0f, 8.0f});
        p.despertar();
        // Gives the awake boss its points without hitting it, which would start a blink. The full
        // count stays at 6, so that the weakness is judged against the same total.
        p.jefe->preparar({c.hp, 6, "TAU", "", ARENA, false});
        // The fan comes third.
        p.jefe->vueltas = 2;
        // One step on the clock, with the round set to the fan, brings that attack on the next
        // step without playing through the two before it.
        p.jefe->ct = 1.0 / 60.0;
        p.e.pasos(1);
        const std::vector<Proyectil*> fan = p.tiros_nuevos();
        ASSERT_EQ(fan.size(), c.tiros);
        EXPECT_NEAR(p.jefe->ct, c.espera, 1e-9);
        std::vector<float> angulos;
        for (const Proyectil* t : fan) angulos.push_back(grados_entre(p.hacia_el_jugador(), t->vel));
        std::sort(angulos.begin(), angulos.end());
        // Neighbouring shots are 16 degrees apart and the fan is centred on the player. Four shots
        // go at −24, −8, 8 and 24, and five run from −32 to 32 with one straight at him.
        for (size_t i = 0; i < c.tiros; ++i)
            EXPECT_NEAR(angulos[i], -8.0f * float(c.tiros - 1) + 16.0f * float(i), 0.5f) << i;
        // The vanish brings two apparitions only when it is weak.
        p.jefe->vueltas = 1;
        // The fan has just set a new wait, so the clock is brought down again to make the vanish
        // come on the next step.
        p.jefe->ct = 1.0 / 60.0;
        p.e.pasos(1);
        EXPECT_GT(p.jefe->ido, 0.0);
        // The list starts empty in each case, because every row builds its own fight, so the count
        // is that of this one vanish.
        EXPECT_EQ(p.mundo().sueltas.size(), c.apariciones);
        for (const auto& s : p.mundo().sueltas) EXPECT_EQ(s.clase, "malavision");
    }
}
