/*
 * Plays the closing meeting with Kerana in a small test world, one fixed step of 1/60 s at a time,
 * and reads what the world recorded: announcements, shakes, screen tints and sounds. Moving the
 * player near her starts the ending's clock, and from there the greeting, the moon's descent and
 * the closing announcement follow by time alone. The recordings grow over the whole run, so the
 * tests compare totals or sizes taken earlier. Expected moments are turned into step numbers from
 * the constants of the ending itself.
 */
#include "senderos/guiones/Final.h"

#include "comun/Congelador.h"
#include "comun/Sonido.h"
#include "engine/render/MeshInstance3D.h"
#include "engine/render/PointLight3D.h"
#include "tests/senderos/guiones/MundoDeJefes.h"
#include "tests/support/Partes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

using comun::Sonido;
using glm::vec3;
using jefes_prueba::Escena;
using senderos::Final;
using senderos::Velandro;

namespace {

// The step of 1/60 s on which the ending's clock reaches a time.
int paso_de(double segundos) { return int(std::ceil(segundos * 60.0 - 1e-6)); }

// The finale as the world places it (context, placed on the floor, added,
// then the player), with the player standing `lejos` south-east of Kerana.
struct ConKerana {
    // Declared first and so destroyed last: the raw pointers below refer to nodes living in this
    // scene.
    Escena e;
    Velandro* j = nullptr;
    Final* f = nullptr;
    engine::PcmRef kaa, vida, victoria, check, kerana;

    explicit ConKerana(float lejos = 6.0f) {
        e.piso();
        const vec3 donde{2.0f, 0.0f, -3.0f};
        // The direction (0.6, 0, 0.8) has length 1, so `lejos` is the exact ground distance. With
        // the default 6 the player stands 3.6 east and 4.8 south of her.
        j = e.jugador(donde + vec3(0.6f, 0.0f, 0.8f) * lejos + vec3(0.0f, 0.02f, 0.0f));
        f = e.poner(std::make_unique<Final>(*e.contexto), donde);
        f->jugador = j;
        kaa = e.firma(&Sonido::kaa);
        vida = e.firma(&Sonido::vida);
        victoria = e.firma(&Sonido::victoria);
        check = e.firma(&Sonido::check);
        kerana = e.firma(&Sonido::vo_kerana);
    }
    jefes_prueba::MundoDeJefes& mundo() const { return *e.jefes; }
    // Counts since the scene began, including sounds played while the fixture was being built, by
    // matching the recorded buffer to a sound's own.
    long veces(const engine::PcmRef& firma) const {
        return std::count_if(e.salida.toques.begin(), e.salida.toques.end(),
                             [&](const testsig::Grabadora::Toque& t) { return t.buffer == firma; });
    }
    // Brings him to Kerana: the meeting starts on the next step.
    void acercar() {
        // The offset (1.2, 0, 1.6) is 2 units long, inside the distance at which the meeting
        // starts.
        j->set_position(f->global_position() + vec3(1.2f, 0.0f, 1.6f));
        e.pasos(1);
        // A failed ASSERT leaves this helper but not the calling test, which then carries on with
        // the meeting not started.
        ASSERT_TRUE(f->empezado());
    }
};

} // namespace

TEST(Final, KeranaWaitsUnderAMoonHighInTheNorthAndIsAnnounced) {
    ConKerana k;
    // The announcement as she appears.
    EXPECT_EQ(k.veces(k.kerana), 1);
    ASSERT_EQ(k.mundo().avisos.size(), 1u);
    EXPECT_EQ(k.mundo().avisos[0].titulo, "KERANA");
    EXPECT_EQ(k.mundo().avisos[0].bajada, "Andá con ella");
    EXPECT_DOUBLE_EQ(k.mundo().avisos[0].segundos, 4.0);

    // A figure about 1.45 m tall, lit from within.
    float arriba = 0.0f;
    // Half the scale is half the height for a mesh one unit tall. The positions are local to her
    // node, so her floating does not disturb the measurement.
    for (const engine::MeshInstance3D* p : testing_support::partes(*k.f->kerana()))
        arriba = std::max(arriba, p->position().y + p->scale().y / 2);
    EXPECT_NEAR(arriba, 1.45f, 0.03f);
    const auto* luz = dynamic_cast<const engine::PointLight3D*>(k.f->kerana()->find_child("Luz"));
    ASSERT_NE(luz, nullptr);
    EXPECT_FLOAT_EQ(luz->position().y, 1.2f);
    EXPECT_FLOAT_EQ(luz->energy, Final::LUZ_KERANA);
    EXPECT_FLOAT_EQ(luz->range, 11.0f);

    EXPECT_EQ(k.f->luna()->position(), vec3(0.0f, Final::LUNA_ARRIBA, -Final::LUNA_AL_NORTE));
    const auto lunas = testing_support::partes(*k.f->luna());
    ASSERT_EQ(lunas.size(), 2u);
    EXPECT_FLOAT_EQ(lunas[0]->scale().x, 6.0f);
    EXPECT_FLOAT_EQ(lunas[1]->scale().x, 9.0f);
    for (const engine::MeshInstance3D* l : lunas) EXPECT_GT(l->material()->emission_energy, 0.0f);
    EXPECT_FLOAT_EQ(k.f->luz_luna()->energy, 0.0f);
    EXPECT_FLOAT_EQ(k.f->luz_luna()->range, 60.0f);
}

TEST(Final, TheMeetingStartsWithinCercaAndNotBeyond) {
    // The two distances bracket the threshold from both sides: 2.3 must start the meeting and 2.5
    // must not, even after a full second.
    const struct {
        float lejos;
        bool empieza;
    } casos[] = {{2.5f, false}, {2.3f, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.lejos);
        ConKerana k(c.lejos);
        k.e.pasos(60);
        EXPECT_EQ(k.f->empezado(), c.empieza);
        // One voice call belongs to her appearance; the second comes with the greeting.
        EXPECT_EQ(k.veces(k.kerana), c.empieza ? 2 : 1);
        if (!c.empieza) {
            EXPECT_EQ(k.mundo().avisos.size(), 1u);
            EXPECT_EQ(k.f->luna()->position().y, Final::LUNA_ARRIBA);
            continue;
        }
        ASSERT_EQ(k.mundo().avisos.size(), 2u);
        EXPECT_EQ(k.mundo().avisos[1].titulo, "¡AGUYJE VELANDRO HA ARASY, PEJU HAGUÉRE!");
        EXPECT_EQ(k.mundo().avisos[1].bajada, "¡Gracias Velandro y Arasy, por haber venido!");
        EXPECT_DOUBLE_EQ(k.mundo().avisos[1].segundos, 3.5);
    }
}

TEST(Final, TheEndingsCuesComeAtTheirTimes) {
    ConKerana k;
    k.acercar();
    // The announcements of her appearance and of the greeting are already in here, so the loop
    // looks for exactly one more.
    const size_t avisos = k.mundo().avisos.size();
    struct Cuenta {
        long check, kaa, vida, victoria;
        size_t sacudidas;
    };
    auto ahora = [&] {
        return Cuenta{k.veces(k.check), k.veces(k.kaa), k.veces(k.vida), k.veces(k.victoria),
                      k.mundo().sacudidas.size()};
    };
    // Times are rounded up to whole steps: 0.51 s is 30.6 steps and falls on step 31. The tiny
    // amount taken off first keeps an exact 30 from becoming 31 through rounding error.
    const int chime = paso_de(Final::CHECK);
    // The step that lands on the end of the greeting still belongs to it. A greeting of 2 s would
    // end on step 120 and the descent would begin on step 121.
    const int descenso = paso_de(Final::ENCUENTRO) + 1;  // the first step past the greeting
    const int victoria = paso_de(Final::VICTORIA);
    const int fin = paso_de(Final::FIN);
    // The totals are checked after every step and for one second past the end, so a cue that comes
    // early, late or twice fails at the step where it happens.
    for (int paso = 1; paso <= fin + 60; ++paso) {
        k.e.pasos(1);
        const Cuenta c = ahora();
        SCOPED_TRACE(paso);
        EXPECT_EQ(c.check, paso >= chime ? 1 : 0);
        // This sound is expected twice on the same step, so the total jumps from 0 to 2 and must
        // not be seen at 1.
        EXPECT_EQ(c.kaa, paso >= descenso ? 2 : 0);
        EXPECT_EQ(c.sacudidas, paso >= descenso ? 1u : 0u);
        EXPECT_EQ(c.vida, paso >= descenso ? 1 : 0);
        EXPECT_EQ(c.victoria, paso >= victoria ? 1 : 0);
        EXPECT_EQ(k.f->terminado(), paso >= fin);
        EXPECT_EQ(k.mundo().avisos.size(), avisos + (paso >= fin ? 1 : 0));
        if (paso < descenso) {
            EXPECT_EQ(k.f->luna()->position().y, Final::LUNA_ARRIBA);
        }
    }
    EXPECT_EQ(k.mundo().sacudidas, std::vector<float>{0.18f});
    EXPECT_NEAR(Final::FIN, 8.67, 0.005);
    const auto& cierre = k.mundo().avisos.back();
    EXPECT_EQ(cierre.titulo, "VELANDRO HA KERANA");
    EXPECT_EQ(cierre.bajada, "Hasta acá llega el camino");
    EXPECT_DOUBLE_EQ(cierre.segundos, 8.0);
}

TEST(Final, TheMoonComesDownFastThenSettlesWhileTheScreenWarms) {
    ConKerana k;
    k.acercar();
    k.e.pasos(paso_de(Final::ENCUENTRO));
    EXPECT_TRUE(k.mundo().tintes.empty());
    const int anim = paso_de(Final::ANIM);
    float antes = Final::LUNA_ARRIBA;
    float primera_mitad = 0.0f;
    for (int i = 1; i <= anim; ++i) {
        k.e.pasos(1);
        const double t = k.f->reloj() - Final::ENCUENTRO;
        // Rounding up to whole steps can carry the clock slightly past the descent's length; the
        // clamp holds the expected values at their end.
        const double kk = std::clamp(t / Final::ANIM, 0.0, 1.0);
        const float y = k.f->luna()->position().y;
        EXPECT_LE(y, antes);
        // The moon eases out while light and tint grow evenly. Halfway through, 1 - 0.5^2.5 is
        // about 0.82, so the moon has covered 82 % of its way while the light has half its energy
        // and the tint an opacity of 0.425.
        EXPECT_NEAR(y, Final::LUNA_ARRIBA + (Final::LUNA_ABAJO - Final::LUNA_ARRIBA) * (1 - std::pow(1 - kk, 2.5)), 1e-3);
        EXPECT_NEAR(k.f->luz_luna()->energy, Final::LUZ_LUNA * kk, 1e-3);
        ASSERT_FALSE(k.mundo().tintes.empty());
        EXPECT_NEAR(k.mundo().tintes.back().color.w, 0.85 * kk, 1e-3);
        // Each tint lasts 0.2 s, or 12 steps, so it has to be asked for again during the descent
        // to stay on screen.
        EXPECT_DOUBLE_EQ(k.mundo().tintes.back().segundos, 0.2);
        if (i == anim / 2) primera_mitad = Final::LUNA_ARRIBA - y;
        antes = y;
    }
    // Most of the way in the first half; down at LUNA_ABAJO at the end.
    EXPECT_GT(primera_mitad, 0.75f * (Final::LUNA_ARRIBA - Final::LUNA_ABAJO));
    // Adds up to two seconds past the end, counted from the start of the meeting.
    k.e.pasos(paso_de(Final::FIN) - paso_de(Final::ENCUENTRO) - anim + 120);
    ASSERT_TRUE(k.f->terminado());
    EXPECT_FLOAT_EQ(k.f->luna()->position().y, Final::LUNA_ABAJO);
    EXPECT_FLOAT_EQ(k.f->luz_luna()->energy, Final::LUZ_LUNA);
    // Nothing renews the tint any more, and nothing reacts: he walks on past.
    const size_t tintes = k.mundo().tintes.size(), avisos = k.mundo().avisos.size();
    k.j->set_position(k.f->global_position() + vec3(0.3f, 0.0f, 0.3f));
    k.e.pasos(60);
    EXPECT_EQ(k.mundo().tintes.size(), tintes);
    EXPECT_EQ(k.mundo().avisos.size(), avisos);
}

TEST(Final, TheHitStopHoldsTheWholeTimelineStill) {
    ConKerana k;
    k.acercar();
    k.e.pasos(paso_de(Final::ENCUENTRO) + 30);
    const double reloj = k.f->reloj();
    const float luna = k.f->luna()->position().y;
    const size_t tintes = k.mundo().tintes.size();
    k.e.congelador->golpe(0.5);
    // Half a second is 30 steps, so these 25 stay inside the stop; the 10 further down reach step
    // 35, after time runs again.
    k.e.pasos(25);
    EXPECT_DOUBLE_EQ(k.f->reloj(), reloj);
    EXPECT_EQ(k.f->luna()->position().y, luna);
    EXPECT_EQ(k.mundo().tintes.size(), tintes);
    k.e.pasos(10);
    EXPECT_GT(k.f->reloj(), reloj);
}

TEST(Final, WaitingSheFloatsAndDuringTheGreetingToo) {
    ConKerana k;
    // Both start outside the range of ±0.06, so the first step replaces them.
    float bajo = 1.0f, alto = -1.0f;
    // At 2.4 rad/s one wave takes about 2.62 s, or 157 steps, so 200 steps pass both the top and
    // the bottom.
    for (int i = 0; i < 200; ++i) {
        k.e.pasos(1);
        bajo = std::min(bajo, k.f->kerana()->position().y);
        alto = std::max(alto, k.f->kerana()->position().y);
    }
    EXPECT_NEAR(bajo, -0.06f, 0.002f);
    EXPECT_NEAR(alto, 0.06f, 0.002f);
    k.acercar();
    k.e.pasos(40);
    // During the meeting the wave follows the ending's clock. After 40 steps that is 0.667 s,
    // where sin(1.6) is almost 1 and she is close to her highest point.
    EXPECT_NEAR(k.f->kerana()->position().y, 0.06f * std::sin(2.4f * float(k.f->reloj())), 1e-5f);
}
