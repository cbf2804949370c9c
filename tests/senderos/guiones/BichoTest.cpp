// The trail critters in a real trail world: an open field given through the
// trail data file, the real player and the world's own creature maker. Each
// behaviour is run step by step at its thresholds and timings.
#include "tests/senderos/guiones/MundoFixture.h"

#include "comun/Congelador.h"
#include "comun/Servicios.h"
#include "comun/Sonido.h"
#include "engine/physics/PhysicsWorld.h"
#include "senderos/guiones/Bicho.h"
#include "senderos/guiones/Medidas.h"
#include "senderos/guiones/Velandro.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace pruebas_sendero;
using senderos::Bicho;
using senderos::Celda;
using senderos::Mundo;
using senderos::Velandro;
using glm::vec3;

namespace {

constexpr double DT = 1.0 / 60.0;

// An open field of 14 × 14 cells inside its walls, the entrance at (2, 2), a
// pond in the south-east corner and `codigo` (if any) at (4, 2).
std::string campo(int mundo, char codigo = '.') {
    std::string filas;
    for (int y = 0; y < 16; ++y) {
        std::string fila(16, '.');
        fila.front() = fila.back() = '#';
        if (y == 0 || y == 15) fila = std::string(16, '#');
        if (y >= 11 && y <= 13) fila.replace(11, 3, "~~~");
        if (y == 2) {
            fila[2] = 'E';
            fila[4] = codigo;
        }
        filas += (y ? ", \"" : "\"") + fila + "\"";
    }
    return R"({"mundos": [{"mundo": )" + std::to_string(mundo) +
           R"(, "espina": 10, "entrada": [2, 2], "arena": [1, 9, 6, 14], "filas": [)" + filas + "]}]}";
}

struct BichoFixture : MundoFixture {
    Mundo* m = nullptr;
    Velandro* j = nullptr;

    void abrir_campo(int mundo = 1, char codigo = '.') {
        escribir_datos(campo(mundo, codigo));
        testing::internal::CaptureStdout();
        m = abrir(mundo);
        testing::internal::GetCapturedStdout();
        j = m->jugador.get();
        ASSERT_NE(j, nullptr);
        j->invulnerable = 1e6;  // most tests are not about his hits
        pasos(20);              // he settles on the floor and the pursuit field is built
    }
    void SetUp() override { abrir_campo(); }
    void TearDown() override { arbol->input().release_all(); }

    void pasos(int n) {
        for (int i = 0; i < n; ++i) arbol->frame(DT);
    }
    // The player, still, at that point of the floor.
    void poner_jugador(const vec3& donde) {
        j->set_position(donde);
        j->set_velocity(vec3(0.0f));
    }
    vec3 pies() const { return j->global_position(); }
    // A critter made by the world's own maker at the player's feet plus `desvio`.
    Bicho* bicho(const char* clase, const char* modo, const vec3& desvio) {
        engine::Ref<comun::VistaDeBicho> hecho =
            m->fabrica()->crear_bicho({*m, m->jugador, *m->raiz.get(), pies() + desvio}, clase, modo);
        m->agregar_bicho(hecho);
        auto* b = dynamic_cast<Bicho*>(hecho.get());
        EXPECT_NE(b, nullptr);
        return b;
    }
    // Whether one of the synthesizer's players holds these samples now.
    bool suena(const std::vector<int16_t>& muestras) const {
        for (int i = 0; i < sonido->reproductores().size(); ++i)
            if (const engine::PcmBuffer* b = mezclador.voice_buffer(sonido->reproductores().voice(i));
                b && b->samples == muestras)
                return true;
        return false;
    }
    static std::vector<int16_t> silbo() { return comun::Sonido::muestras_onda(1180, 0.1, "sine", 0.3, 320); }
};

float horizontal(const vec3& a, const vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

} // namespace

// ---------------------------------------------------------------- the kinds

TEST_F(BichoFixture, EveryKindTakesItsSizesSpeedAndFacingFromItsBody) {
    const struct {
        const char* clase;
        float alto, ancho, vel;
        bool de_frente;  // faces +z
    } casos[] = {
        {"mboimi", 0.42f, 1.1f, 2.4f, false}, {"kai", 0.92f, 0.74f, 4.6f, true},
        {"pombero", 1.05f, 0.8f, 4.2f, true}, {"guyra", 0.55f, 0.85f, 3.4f, false},
        {"pora", 0.85f, 0.68f, 2.6f, true},   {"malavision", 1.45f, 0.62f, 2.1f, true},
        {"tatu", 0.62f, 0.95f, 2.0f, false},  {"jaguarete", 1.4f, 1.7f, 5.6f, false},
        {"nandu", 0.66f, 0.95f, 3.0f, false}, {"jakare", 0.6f, 1.35f, 0.0f, false},
        {"otro", 0.7f, 0.9f, 2.0f, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.clase);
        Bicho* b = bicho(c.clase, "camina", {30.0f, 0.0f, 30.0f});
        ASSERT_NE(b, nullptr);
        EXPECT_FLOAT_EQ(b->medidas().alto, c.alto);
        EXPECT_FLOAT_EQ(b->ancho(), c.ancho);
        EXPECT_FLOAT_EQ(b->vel, c.vel);
        EXPECT_EQ(b->medidas().frente == comun::MedidasBicho::Eje::Z, c.de_frente);
        // Born hidden and asleep, its body built on its pivot.
        EXPECT_FALSE(b->visible());
        EXPECT_FALSE(b->despierto());
        ASSERT_NE(b->malla(), nullptr);
        EXPECT_GT(b->malla()->child_count(), 0u);
    }
}

TEST_F(BichoFixture, AnUnknownBehaviourWalks) {
    EXPECT_EQ(Bicho::conducta_de("camina"), Bicho::Conducta::Camina);
    EXPECT_EQ(Bicho::conducta_de("baila"), Bicho::Conducta::Camina);
    EXPECT_EQ(Bicho::conducta_de("acecha_agua"), Bicho::Conducta::AcechaAgua);
}

// ---------------------------------------------------------------- waking and sleeping

TEST_F(BichoFixture, ItWakesCloserThan26AndNotAt26) {
    Bicho* cerca = bicho("mboimi", "camina", {25.9f, 0.0f, 0.0f});
    Bicho* lejos = bicho("mboimi", "camina", {0.0f, 0.0f, 26.0f});
    ASSERT_NEAR(glm::distance(lejos->posicion(), pies()), 26.0f, 1e-4f);
    pasos(1);
    EXPECT_TRUE(cerca->despierto());
    EXPECT_TRUE(cerca->visible());
    EXPECT_FALSE(lejos->despierto());
    EXPECT_FALSE(lejos->visible());
    // Asleep, it does not move either.
    EXPECT_EQ(lejos->posicion(), pies() + vec3(0.0f, 0.0f, 26.0f));
}

TEST_F(BichoFixture, AnAwakeCritterSleepsWhereItStandsJustBeyond38) {
    // A caiman far from the water's edge stays where it is put.
    Bicho* b = bicho("jakare", "acecha_agua", {0.0f, 0.0f, 10.0f});
    pasos(1);
    ASSERT_TRUE(b->despierto());
    // At 38 it stays awake; a hair beyond, it falls asleep in place.
    b->set_position(pies() + vec3(38.0f, 0.0f, 0.0f));
    pasos(1);
    ASSERT_EQ(glm::distance(b->posicion(), pies()), 38.0f);
    EXPECT_TRUE(b->despierto());
    b->set_position(pies() + vec3(38.05f, 0.0f, 0.0f));
    const vec3 donde = b->posicion();
    pasos(1);
    EXPECT_FALSE(b->despierto());
    EXPECT_FALSE(b->visible());
    pasos(30);
    EXPECT_EQ(b->posicion(), donde);
}

TEST_F(BichoFixture, DuringTheHitStopItNeitherWakesNorTouches) {
    j->invulnerable = 0;
    j->dar_escudo();
    Bicho* b = bicho("mboimi", "camina", {0.3f, 0.0f, 0.0f});
    comun::Servicios::congelador(*m)->golpe(0.25);
    pasos(12);
    EXPECT_FALSE(b->despierto());
    EXPECT_TRUE(j->escudo);
    pasos(12);  // the hit-stop is over: it wakes and touches him
    EXPECT_TRUE(b->despierto());
    EXPECT_FALSE(j->escudo);
}

// ---------------------------------------------------------------- contact

TEST_F(BichoFixture, AStompKillsItBouncesThePlayerAndPaysFourAvati) {
    Bicho* b = bicho("mboimi", "camina", {8.0f, 0.0f, 0.0f});
    pasos(1);
    const engine::Ref<Bicho> vivo(b);
    visita->avati = 0;
    // Falling onto its back from above.
    poner_jugador(b->posicion() + vec3(0.1f, 0.6f, 0.0f));
    j->set_velocity({0.0f, -4.0f, 0.0f});
    pasos(1);
    EXPECT_FALSE(vivo);  // dead, and gone at the end of its frame
    EXPECT_GT(j->velocity().y, 0.0f);
    EXPECT_EQ(visita->avati, 4);
}

TEST_F(BichoFixture, AFallOntoItsUpperPartIsAStompAnyOtherTouchHurts) {
    // The jaguar: 1.4 high and 1.7 wide. A step of the fall takes him about
    // 0.07 lower before it feels him, so "over its share" is over 0.77 + 0.07.
    const float alto = Bicho::PISOTON.fraccion_alto * 1.4f;
    const float borde = 1.7f * 0.5f + 0.5f;
    enum Toque { NADA, PISOTON, GOLPE };
    const struct {
        float lado, arriba, vy;
        Toque toque;
    } casos[] = {
        {0.1f, 1.0f, -4.0f, PISOTON},         // his feet were over its top less the margin
        {0.1f, alto + 0.12f, -4.0f, PISOTON},  // over its share of its height as it feels him
        {0.1f, alto + 0.02f, -4.0f, GOLPE},    // lower: still falling, but into its side
        {0.1f, 1.0f, 3.0f, GOLPE},             // rising into it
        {borde - 0.05f, 0.0f, 0.0f, GOLPE},
        {borde + 0.05f, 0.0f, 0.0f, NADA},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.lado << " out, " << c.arriba << " up, vy " << c.vy);
        abrir_campo();
        j->invulnerable = 0;
        Bicho* b = bicho("jaguarete", "camina", {8.0f, 0.0f, 0.0f});
        pasos(1);
        const engine::Ref<Bicho> vivo(b);
        visita->avati = 0;
        poner_jugador(b->posicion() + vec3(0.0f, c.arriba, c.lado));
        j->set_velocity({0.0f, c.vy, 0.0f});
        pasos(1);
        EXPECT_EQ(!vivo, c.toque == PISOTON);
        EXPECT_EQ(visita->avati, c.toque == PISOTON ? 4 : 0);
        EXPECT_EQ(j->velocity().y == Velandro::BOTE, c.toque == PISOTON) << "the bounce";
        EXPECT_EQ(j->muerto, c.toque == GOLPE);
    }
}

TEST_F(BichoFixture, ATouchFromBelowHurts) {
    j->invulnerable = 0;
    j->dar_escudo();
    Bicho* b = bicho("guyra", "vuela", {6.0f, 2.0f, 0.0f});
    pasos(1);
    visita->avati = 0;
    // Jumping up into the bird.
    poner_jugador(b->posicion() - vec3(0.0f, 0.9f, 0.0f));
    j->set_velocity({0.0f, 6.0f, 0.0f});
    pasos(1);
    EXPECT_FALSE(b->muerto());
    EXPECT_FALSE(j->escudo);
    EXPECT_EQ(visita->avati, 0);
}

TEST_F(BichoFixture, LightningKillsASleepingCritterForFourAvati) {
    Bicho* b = bicho("tatu", "embiste", {30.0f, 0.0f, 20.0f});
    pasos(1);
    ASSERT_FALSE(b->despierto());
    visita->avati = 0;
    const engine::Ref<Bicho> vivo(b);
    m->caer_rayo(b->posicion() + vec3(3.3f, 0.0f, 0.0f));
    EXPECT_TRUE(b->muerto());
    EXPECT_EQ(visita->avati, 4);
    pasos(1);
    EXPECT_FALSE(vivo);
}

// ---------------------------------------------------------------- the behaviours

TEST_F(BichoFixture, AWalkerComesAtItsSpeedAndStopsAgainstThePlayerButKeepsHurting) {
    Bicho* b = bicho("mboimi", "camina", {6.0f, 0.0f, 0.0f});
    pasos(1);
    const float antes = horizontal(b->posicion(), pies());
    pasos(30);
    EXPECT_NEAR(antes - horizontal(b->posicion(), pies()), 2.4f * 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(b->posicion().y, b->base_y);
    // Facing him along +x turned: its +x axis points at the player (toward −x).
    EXPECT_NEAR(std::cos(b->encare), -1.0f, 1e-3f);
    pasos(120);
    // It has stopped just short of him.
    const vec3 quieto = b->posicion();
    EXPECT_LE(horizontal(quieto, pies()), b->ancho() * 0.5f + 0.55f);
    pasos(1);
    EXPECT_EQ(b->posicion(), quieto);
    // He steps against it: it stands still and hurts him.
    poner_jugador(quieto + glm::normalize(pies() - quieto) * 0.9f);
    j->invulnerable = 0;
    j->dar_escudo();
    pasos(1);
    EXPECT_EQ(b->posicion(), quieto);
    EXPECT_FALSE(j->escudo);
}

TEST_F(BichoFixture, ABlockedHopIsTriedAgainEvery0Point4Seconds) {
    Bicho* b = bicho("kai", "salta", {0.8f, 0.0f, 0.0f});
    pasos(1);  // stuck against him: it waits
    EXPECT_NEAR(b->ct, Bicho::REINTENTO_SALTO, 1e-6);
    pasos(24);  // tried again at 0.4 s, still stuck
    EXPECT_NEAR(b->ct, Bicho::REINTENTO_SALTO, 1e-6);
    EXPECT_FLOAT_EQ(b->vy, 0.0f);
    // He steps away: the hop comes at the next try, not a step before.
    poner_jugador(pies() - vec3(3.0f, 0.0f, 0.0f));
    pasos(23);
    EXPECT_FLOAT_EQ(b->vy, 0.0f);
    pasos(1);
    EXPECT_FLOAT_EQ(b->vy, Bicho::VEL_SALTO);
    EXPECT_NEAR(b->ct, Bicho::ENTRE_SALTOS, 1e-6);
    // In the air about 0.45 s, then down on its rest height.
    pasos(26);
    EXPECT_GT(b->posicion().y, b->base_y);
    pasos(2);
    EXPECT_FLOAT_EQ(b->posicion().y, b->base_y);
}

TEST_F(BichoFixture, AFlierBobsAndComesAlongTheField) {
    Bicho* b = bicho("guyra", "vuela", {10.0f, 2.0f, 0.0f});
    float alto = -1.0f, bajo = 10.0f;
    const float antes = horizontal(b->posicion(), pies());
    float avanzado = 0.0f;
    for (int i = 0; i < 180; ++i) {
        pasos(1);
        alto = std::max(alto, b->posicion().y);
        bajo = std::min(bajo, b->posicion().y);
        if (i == 119) avanzado = antes - horizontal(b->posicion(), pies());
    }
    EXPECT_NEAR(alto, b->base_y + Bicho::VUELO_BAMBOLEO, 0.01f);
    EXPECT_NEAR(bajo, b->base_y - Bicho::VUELO_BAMBOLEO, 0.01f);
    EXPECT_NEAR(avanzado, 3.4f * 2.0f, 0.1f);
}

TEST_F(BichoFixture, AnArmadilloChargesFromCloserThan7ForItsTimeAndCreepsFromFarther) {
    Bicho* lejos = bicho("tatu", "embiste", {0.0f, 0.0f, 7.1f});
    Bicho* cerca = bicho("tatu", "embiste", {6.9f, 0.0f, 0.0f});
    const vec3 desde = cerca->posicion(), desde_lejos = lejos->posicion();
    pasos(1);
    EXPECT_NEAR(cerca->ct, Bicho::DURA_EMBESTIDA, 1e-6);
    EXPECT_EQ(cerca->posicion(), desde);  // the charge starts on the next step
    EXPECT_NEAR(lejos->ct, 0.0, 1e-6);
    // The far one creeps at 0.35 of its speed (and charges once within 7).
    EXPECT_NEAR(glm::length(lejos->posicion() - desde_lejos), 2.0f * Bicho::RAPIDEZ_GATEO / 60.0f, 1e-4f);
    pasos(66);  // 1.1 s along a fixed line
    const vec3 recorrido = cerca->posicion() - desde;
    EXPECT_NEAR(glm::length(recorrido), 2.0f * Bicho::RAPIDEZ_EMBESTIDA * 1.1f, 0.04f);
    EXPECT_NEAR(recorrido.z, 0.0f, 1e-3f);
    EXPECT_LE(cerca->ct, 1e-6);
}

TEST_F(BichoFixture, AJaguarCrouchesThenPouncesAndWaitsBeforeTheNext) {
    Bicho* b = bicho("jaguarete", "acecha", {10.9f, 0.0f, 0.0f});
    Bicho* lejos = bicho("jaguarete", "acecha", {0.0f, 0.0f, 11.1f});
    pasos(1);
    EXPECT_NEAR(b->agazape, Bicho::AGAZAPE, 1e-6);
    EXPECT_NEAR(b->malla()->scale().y, 0.72f, 1e-3f);
    EXPECT_NEAR(lejos->agazape, 0.0, 1e-9);
    pasos(32);
    EXPECT_FLOAT_EQ(b->vy, 0.0f);
    pasos(1);  // 0.55 s crouched: the pounce
    EXPECT_FLOAT_EQ(b->vy, Bicho::VEL_ZARPAZO);
    EXPECT_NEAR(b->malla()->scale().y, 1.0f, 1e-4f);
    // About 0.48 s in the air, covering about 2.7 units.
    const vec3 salto = b->posicion();
    int en_el_aire = 0;
    while (b->posicion().y > b->base_y || b->vy > 0.0f) {
        pasos(1);
        ++en_el_aire;
        ASSERT_LT(en_el_aire, 60);
    }
    EXPECT_NEAR(en_el_aire, 29, 1);
    EXPECT_NEAR(horizontal(b->posicion(), salto), 5.6f * 0.48f, 0.15f);
    EXPECT_NEAR(b->ct, Bicho::ENTRE_ZARPAZOS, 1e-6);
}

TEST_F(BichoFixture, ACaimanLeapsStraightUpWhenThePlayerComesWithin4Point6) {
    const float agua = senderos::Medidas::NIVEL_AGUA + 0.1f;
    Bicho* b = bicho("jakare", "acecha_agua", {4.5f, agua - pies().y, 0.0f});
    Bicho* lejos = bicho("jakare", "acecha_agua", {0.0f, agua - pies().y, 4.7f});
    pasos(1);
    EXPECT_FLOAT_EQ(b->vy, Bicho::VEL_AGUA);
    EXPECT_FLOAT_EQ(b->malla()->position().y, 0.0f);
    EXPECT_FLOAT_EQ(lejos->vy, 0.0f);
    EXPECT_FLOAT_EQ(lejos->malla()->position().y, -Bicho::HUNDIDO);  // lying submerged
    const vec3 desde = b->posicion();
    float cima = desde.y;
    int en_el_aire = 0;
    while (b->posicion().y > b->base_y || b->vy > 0.0f) {
        pasos(1);
        ++en_el_aire;
        cima = std::max(cima, b->posicion().y);
        EXPECT_FLOAT_EQ(b->malla()->position().y, 0.0f);  // raised until it lands
        ASSERT_LT(en_el_aire, 90);
    }
    EXPECT_NEAR(en_el_aire, 38, 1);
    EXPECT_NEAR(cima - desde.y, 1.45f, 0.08f);  // about 1.5
    EXPECT_NEAR(horizontal(b->posicion(), desde), 0.0f, 1e-5f);
    // Back in the water it waits 1.9 s before the next leap.
    pasos(113);
    EXPECT_FLOAT_EQ(b->vy, 0.0f);
    pasos(1);
    EXPECT_FLOAT_EQ(b->vy, Bicho::VEL_AGUA);
}

TEST_F(BichoFixture, ASpiderDropsOnWhoeverPassesUnderItStaysAndClimbsBack) {
    const float alto = Mundo::ALTO_RAMA_ALTA - 0.5f;
    Bicho* b = bicho("nandu", "cuelga", {2.7f, alto - pies().y, 0.0f});
    Bicho* lejos = bicho("nandu", "cuelga", {0.0f, alto - pies().y, 2.9f});
    pasos(1);
    EXPECT_TRUE(b->bajando);
    EXPECT_FALSE(lejos->bajando);
    pasos(15);  // 2.3 down at 9 a second
    EXPECT_GT(b->posicion().y, Bicho::ALTO_CAIDA + 0.01f);
    pasos(1);
    EXPECT_FLOAT_EQ(b->posicion().y, Bicho::ALTO_CAIDA);
    pasos(82);  // 1.4 s down, counted from the step it got there
    EXPECT_TRUE(b->bajando);
    pasos(1);
    EXPECT_FALSE(b->bajando);
    EXPECT_FLOAT_EQ(b->posicion().y, Bicho::ALTO_CAIDA);
    pasos(1);
    EXPECT_NEAR(b->posicion().y, Bicho::ALTO_CAIDA + Bicho::VEL_SUBIDA / 60.0f, 1e-4f);
    pasos(53);  // back up at 2.6 a second
    EXPECT_FLOAT_EQ(b->posicion().y, alto);
    EXPECT_EQ(b->posicion().x, lejos->posicion().x + 2.7f);  // it never moves across
}

TEST_F(BichoFixture, ANightWorldsMonkeyCellGivesAPomberoThatWhistlesOnEachHop) {
    abrir_campo(2, '2');  // world 2 is a night world
    ASSERT_EQ(m->bichos.size(), 1u);
    auto* b = dynamic_cast<Bicho*>(m->bichos.front().get());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->clase, "pombero");
    EXPECT_EQ(b->modo, "salta");
    // It woke in the first steps, far enough not to be stuck: its first hop whistled.
    EXPECT_TRUE(b->despierto());
    EXPECT_TRUE(suena(silbo()));
}

TEST_F(BichoFixture, ADayWorldsMonkeyHopsWithItsOwnCall) {
    abrir_campo(1, '2');
    ASSERT_EQ(m->bichos.size(), 1u);
    auto* b = dynamic_cast<Bicho*>(m->bichos.front().get());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->clase, "kai");
    EXPECT_TRUE(b->despierto());
    EXPECT_FALSE(suena(silbo()));
}
