// The riverbank world and its creatures: the critters and bosses its tiles
// make, what lightning does to them, the boss its lightning seeks, keeping
// awake critters apart, the boss tune, and the world's end when the last
// boss falls.
#include "comun/Acciones.h"
#include "comun/Estados.h"
#include "comun/Musica.h"
#include "rivera/guiones/Bicho.h"
#include "rivera/guiones/Final.h"
#include "rivera/guiones/Jefe.h"
#include "rivera/guiones/Portal.h"
#include "tests/rivera/guiones/RiveraFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using glm::vec3;
using pruebas_rivera::Cambio;
using pruebas_rivera::nivel;
using pruebas_rivera::RiveraFixture;
using rivera::Bicho;
using rivera::Jefe;

// Plays hand-made levels in the real world and reads the results from the world's own lists of
// critters and bosses, or from its scene children. A test opens a level, may let it settle, moves
// the player or creatures by hand, then either calls a world event directly or steps frames.
// Creatures are usually taken by index, so the order in which the level's tiles are read matters.
// The later fixtures build on this one: some add a table of cases, another adds a boss's fall and
// the search for the portal. Raw pointers taken from the lists are good only while that creature
// lives in the current world.
struct Criaturas : RiveraFixture {
    template <class T>
    std::vector<T*> todos() {
        std::vector<T*> hallados;
        // A node queued for deletion can still be among the children until it is removed, so it is
        // skipped here. Without that test a portal or creature already on its way out would be
        // counted.
        for (const auto& n : mundo().raiz->children())
            if (auto* t = dynamic_cast<T*>(n.get()); t && !t->is_queued_for_deletion()) hallados.push_back(t);
        return hallados;
    }
    // Only places him and stops him. No frame runs here, so whatever depends on his new position
    // has to wait for the next step.
    void poner_jugador(float x, float y = 2.0f) {
        jugador().set_global_position({x, y, 0.0f});
        jugador().set_velocity(vec3(0.0f));
    }
};

// ---------------------------------------------------------------- population

struct CasoBicho {
    char tile;
    int mundo;
    const char* clase;
    const char* modo;
    float vel;
    // Added to the foot height 2.0 to give the expected base_y: 0 for walkers, 2.2 for the guyra,
    // which therefore flies at 4.2.
    float sobre_pie;
};
// googletest finds this through the argument's namespace, so it has to stay beside CasoBicho.
// Without it a failing case would be shown as raw bytes.
void PrintTo(const CasoBicho& c, std::ostream* os) { *os << "'" << c.tile << "' in world " << c.mundo; }

struct BichoDeTile : Criaturas, ::testing::WithParamInterface<CasoBicho> {};

TEST_P(BichoDeTile, EachCritterTileMakesItsKindWhereItsTileStands) {
    const CasoBicho& c = GetParam();
    // The tile over the ground at column 30, row 9 (its foot at height 2).
    abrir(nivel(40, 12, {{30, 9, std::string(1, c.tile)}}), c.mundo);
    // Has to be an ASSERT, since the next line takes the first element.
    ASSERT_EQ(mundo().bichos.size(), 1u);
    const Bicho* b = mundo().bichos[0].get();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->clase, c.clase);
    EXPECT_EQ(b->modo, c.modo);
    EXPECT_FLOAT_EQ(b->vel, c.vel);
    // The centre of column 30, not its left edge.
    EXPECT_FLOAT_EQ(b->x0, 30.5f);
    EXPECT_FLOAT_EQ(b->base_y, 2.0f + c.sobre_pie);
    EXPECT_EQ(b->jugador.get(), &jugador());
}

// The same letter can make different critters in different worlds: '2' is a kai in world 1 and a
// pombero in world 5. The reverse holds too, as a pora comes from '1' in world 3 and from '6' in
// world 4. The jakare's offset is written 0.7 - 2.0 so that its expected base_y comes out at 0.7,
// below the foot of its tile.
INSTANTIATE_TEST_SUITE_P(
    Rivera, BichoDeTile,
    ::testing::Values(CasoBicho{'3', 1, "mboimi", "camina", -1.3f, 0.0f}, CasoBicho{'2', 1, "kai", "salta", -0.35f, 0.0f},
                      CasoBicho{'2', 5, "pombero", "salta", -0.35f, 0.0f},
                      CasoBicho{'5', 1, "guyra", "vuela", -1.9f, 2.2f}, CasoBicho{'1', 3, "pora", "vuela", -1.1f, 1.3f},
                      CasoBicho{'1', 4, "malavision", "vuela", -1.1f, 1.3f},
                      CasoBicho{'6', 4, "pora", "vuela", -1.1f, 1.3f}, CasoBicho{'4', 1, "tatu", "embiste", -0.7f, 0.0f},
                      CasoBicho{'g', 1, "jaguarete", "acecha", -0.8f, 0.0f},
                      CasoBicho{'n', 1, "nandu", "cuelga", 0.0f, 0.9f},
                      CasoBicho{'y', 1, "jakare", "acecha_agua", 0.0f, 0.7f - 2.0f}));

TEST_F(Criaturas, ABossStandsOnItsTileWithItsLifeAndItsSpanFromTheLastPennantReadBeforeIt) {
    // A pennant left of the boss in its own row counts; one in a lower row does not.
    abrir(nivel(40, 12, {{12, 9, "C"}, {30, 9, "T"}, {34, 10, "C"}}));
    ASSERT_EQ(mundo().jefes.size(), 1u);
    const Jefe* j = mundo().jefes[0].get();
    EXPECT_EQ(j->clase, "teju");
    EXPECT_EQ(j->hp(), 5);
    EXPECT_EQ(j->maximo(), 5);
    // The span starts at the pennant's column, 12, and not at its centre, 12.5. The pennant in row
    // 10 is read after the boss in row 9, so it leaves the span alone.
    EXPECT_FLOAT_EQ(j->arena_x0, 12.0f);
    // Two units short of the level's width of 40.
    EXPECT_FLOAT_EQ(j->arena_x1, 38.0f);
    EXPECT_FLOAT_EQ(j->position().x, 30.5f);
    EXPECT_FLOAT_EQ(j->position().z, -0.5f);
    EXPECT_FLOAT_EQ(mundo()._x_descanso, 34.5f) << "the last pennant of the level, for the world's end";

    cargar(1);
    // Here the pennant's row 9 is read after the boss's row 8, so the span falls back to 1.0, the
    // value used when no pennant has been read yet.
    abrir(nivel(40, 12, {{36, 9, "C"}, {30, 8, "N"}}));
    EXPECT_FLOAT_EQ(mundo().jefes[0]->arena_x0, 1.0f) << "no pennant before it";
    EXPECT_EQ(mundo().jefes[0]->hp(), 6);
}

// ---------------------------------------------------------------- lightning

TEST_F(Criaturas, LightningSeeksTheNearestBossOnHisSideWithinReachTheFirstOnATie) {
    // The bosses stand at the centres of their tiles: 14.5, 26.5 and 32.5. All share one row, so
    // they are made from left to right, which decides the ties below.
    abrir(nivel(40, 12, {{14, 9, "T"}, {26, 9, "M"}, {32, 9, "A"}}));
    rivera::Mundo& m = mundo();
    // From 20: the teju 5.5 to the left, the serpent 6.5 to the right.
    ASSERT_NE(m.jefe_a_tiro(20.0f, 1, 7.0f), std::nullopt);
    // The second argument is the side: 1 looks right, -1 left, and 0 both ways. The third is the
    // reach.
    EXPECT_EQ(m.jefe_a_tiro(20.0f, 1, 7.0f)->x, 26.5f);
    ASSERT_NE(m.jefe_a_tiro(20.0f, -1, 7.0f), std::nullopt);
    EXPECT_EQ(m.jefe_a_tiro(20.0f, -1, 7.0f)->x, 14.5f);
    EXPECT_NE(m.jefe_a_tiro(20.0f, 1, 6.5f), std::nullopt) << "its reach counts whole";
    EXPECT_EQ(m.jefe_a_tiro(20.0f, 1, 6.49f), std::nullopt);
    // The teju is at 20.5 - 6 and the serpent at 20.5 + 6. With side 0 both qualify, and an
    // equally near later boss does not replace the earlier one.
    EXPECT_EQ(m.jefe_a_tiro(20.5f, 0, 20.0f)->x, 14.5f) << "6 either way: the first made";
    EXPECT_EQ(m.jefe_a_tiro(29.5f, 0, 20.0f)->x, 26.5f) << "3 either way: the first made";
    // The last boss, at 32.5, is only half a unit away but behind him, so looking right finds
    // nothing despite the long reach.
    EXPECT_EQ(m.jefe_a_tiro(33.0f, 1, 20.0f), std::nullopt);
}

TEST_F(Criaturas, LightningStrikesTheAwakeCrittersWithinOnePointOneAtAnyHeightForTwoAvatiEach) {
    // Fliers over the ground at 20 and 21.5, a walker at 21.
    abrir(nivel(40, 12, {{20, 9, "5"}, {21, 9, "3"}, {23, 9, "5"}}));
    std::vector<Bicho*> b;
    for (auto& r : mundo().bichos) b.push_back(r.get());
    ASSERT_EQ(b.size(), 3u);
    // The strike is for awake critters, so each one is woken first. Their speed is zeroed to keep
    // them from walking off.
    for (Bicho* x : b) {
        x->vel = 0.0f;
        x->despertar();
    }
    b[0]->set_position({20.0f, 6.0f, -0.5f});  // 1.0 away, high up
    b[1]->set_position({22.1f, 2.0f, -0.5f});  // 1.1 away
    b[2]->set_position({21.5f, 4.0f, -0.5f});
    const int avati = visita->avati;
    // Called directly with no frame between, so the critters are exactly where they were just put.
    // The first is 4 above the strike and still dies, because only the distance in x counts.
    mundo().caer_rayo({21.0f, 2.0f, 0.0f});
    EXPECT_TRUE(b[0]->muerto());
    EXPECT_FALSE(b[1]->muerto());
    EXPECT_TRUE(b[2]->muerto());
    // Two kills at two avatí each. The critter left alive pays nothing.
    EXPECT_EQ(visita->avati, avati + 4);
}

TEST_F(Criaturas, LightningHitsEachBossWithinHalfItsWidthAndPointEightOnce) {
    abrir(nivel(40, 12, {{20, 9, "T"}, {30, 9, "M"}}));
    Jefe* teju = mundo().jefes[0].get();
    Jefe* mboi = mundo().jefes[1].get();
    // The reach depends on the boss's own width, so the strikes are placed 0.01 inside and 0.01
    // outside it instead of at fixed columns.
    const float alcance = teju->ancho() * 0.5f + 0.8f;
    mundo().caer_rayo({20.5f + alcance - 0.01f, 2.0f, 0.0f});
    EXPECT_EQ(teju->hp(), 4);
    EXPECT_EQ(mboi->hp(), 5);
    // Clears the protection left by the first hit. Otherwise the unchanged life below could come
    // from that protection and not from the strike falling 0.01 too far away.
    teju->inv = 0.0;
    mundo().caer_rayo({20.5f - alcance - 0.01f, 2.0f, 0.0f});
    EXPECT_EQ(teju->hp(), 4);
}

TEST_F(Criaturas, AfterHisLightningHitsABossItsReturnHitNeverLandsBeforeHeCanStrikeAgain) {
    // The Teju Jagua kept against him, its fire held back; his lightning hits
    // it. Then he waits (it hits him the very step his lightning is back,
    // not one before), or strikes as soon as he can (his strike comes first
    // and it cannot touch him).
    for (bool responde : {false, true}) {
        SCOPED_TRACE(responde ? "strikes back at once" : "waits");
        abrir(nivel(40, 12, {{30, 9, "T"}}));
        asentar();
        Jefe* teju = mundo().jefes[0].get();
        teju->mostrarse_despierto();
        // Keeps him alive through the settling steps, although he stands right against the boss.
        // It is set to zero just before the strike, so that the protection seen afterwards can
        // only come from the strike itself.
        jugador().invulnerable = 1e6;  // until the strike
        // One step with everything but the timing held fixed: the boss's fire put off, his push
        // cleared, and him facing right, 0.2 from the boss's left edge. He is put back every step,
        // as the boss may move or push him away, and a lost contact would make the measured step
        // meaningless.
        auto paso = [&](bool rayo) {
            teju->ct = 100;
            jugador().empuje = 0;
            jugador().mirando = 1;
            poner_jugador(teju->position().x - teju->ancho() / 2 - 0.2f, teju->position().y);
            if (rayo) entrada().press_action(comun::Acciones::RIVERA_RAYO);
            arbol->frame(PASO);
            // Released after every frame so that the next step's press is a new one and not a key
            // held down.
            entrada().release_action(comun::Acciones::RIVERA_RAYO);
        };
        for (int i = 0; i < 10; ++i) paso(false);
        const int hp = teju->hp();
        jugador().invulnerable = 0;
        paso(true);
        ASSERT_EQ(teju->hp(), hp - 1);
        // Striking the boss also protects him for a while. The rest of the test measures how that
        // time compares with the wait for his next lightning.
        ASSERT_GT(jugador().invulnerable, 0.0);
        // Whether his lightning was back, step by step from the strike.
        std::vector<bool> de_vuelta;
        // Step numbers counted from 1, with -1 for "has not happened". The loop stops at the first
        // of the two events, or after 200 steps if neither comes.
        int herido = -1, otra = -1;
        for (int n = 1; n <= 200 && herido < 0 && otra < 0; ++n) {
            paso(responde);
            de_vuelta.push_back(!comun::Estados::queda(jugador().espera_rayo));
            if (jugador().muerto) herido = n;
            // The first strike already took one life, so only a second one brings it below hp - 1.
            if (teju->hp() < hp - 1) otra = n;
        }
        if (responde) {
            EXPECT_EQ(herido, -1);
            EXPECT_GT(otra, 0) << "his second strike landed";
        } else {
            // The index herido - 2 below needs at least two recorded steps.
            ASSERT_GT(herido, 1);
            // Entry n - 1 holds the state after step n. If he is hit at step 31, entry 30 must say
            // the lightning is back and entry 29 that it is not yet.
            EXPECT_TRUE(de_vuelta[size_t(herido - 1)]) << "hit before his lightning was back";
            EXPECT_FALSE(de_vuelta[size_t(herido - 2)]) << "hit only from the step it is back";
        }
    }
}

// ---------------------------------------------------------------- critters apart

TEST_F(Criaturas, AwakeOverlappingCrittersDriftApartTwoFifteenthsOfTheOverlapAStep) {
    // Two pairs ten columns apart, so that neither pair can disturb the other.
    abrir(nivel(40, 12, {{20, 9, "33"}, {30, 9, "33"}}));
    std::vector<Bicho*> b;
    for (auto& r : mundo().bichos) b.push_back(r.get());
    for (Bicho* x : b) {
        x->vel = 0.0f;
        x->despertar();
    }
    asentar();
    // The distance at which a pair stops pushing: half of both widths plus a margin of 0.15.
    const float s = (b[0]->ancho() + b[1]->ancho()) * 0.5f + 0.15f;
    b[0]->set_position({20.0f, 2.0f, -0.5f});
    b[1]->set_position({20.3f, 2.0f, -0.5f});
    // The other pair at exactly one x is left together.
    b[2]->set_position({30.0f, 2.0f, -0.5f});
    // With equal x neither is to the left of the other, so there is no side to push toward and the
    // pair stays as it is.
    b[3]->set_position({30.0f, 2.0f, -0.5f});
    float hueco = s - 0.3f;
    for (int i = 0; i < 2; ++i) {
        arbol->frame(PASO);
        const float ahora = s - (b[1]->position().x - b[0]->position().x);
        // Each step leaves 13/15 of the overlap: 0.6 would become 0.52, with each critter moving
        // 0.04.
        EXPECT_NEAR(ahora, hueco * (1.0f - 2.0f / 15.0f), 1e-4f) << "step " << i;
        EXPECT_NEAR(b[0]->position().x + b[1]->position().x, 40.3f, 1e-4f) << "each moves half";
        // The next step is measured from what is left, not from the first overlap, so the drift
        // slows as they part.
        hueco = ahora;
    }
    correr(2.0);
    // The overlap shrinks by a fraction each step and only approaches zero, hence the wider
    // tolerance after two seconds.
    EXPECT_NEAR(b[1]->position().x - b[0]->position().x, s, 0.01f);
    EXPECT_FLOAT_EQ(b[2]->position().x, b[3]->position().x);
}

// A walker on the ground at 20.6 and one at 21 on a one-tile ledge whose
// top is a row or two higher.
struct CasoAlturas {
    // The ledge tile's row. A tile in row 9 has its foot at height 2 and its top at 3; in row 8
    // the top is at 4.
    int fila_repisa;
    bool se_apartan;
};
void PrintTo(const CasoAlturas& c, std::ostream* os) { *os << "ledge in row " << c.fila_repisa; }

struct AlturasDeBichos : Criaturas, ::testing::WithParamInterface<CasoAlturas> {};

TEST_P(AlturasDeBichos, OnlyCrittersWithinOnePointTwoInHeightArePushedApart) {
    abrir(nivel(40, 12, {{20, 9, "3"}, {21, GetParam().fila_repisa, "#"}, {21, GetParam().fila_repisa - 1, "3"}}));
    Bicho* a = mundo().bichos[0].get();
    Bicho* b = mundo().bichos[1].get();
    for (Bicho* x : {a, b}) {
        x->vel = 0.0f;
        x->despertar();
    }
    asentar();
    // Only x is changed. Each keeps the height it settled at, which is what this test is about.
    a->set_position({20.6f, a->position().y, -0.5f});
    b->set_position({21.0f, b->position().y, -0.5f});
    arbol->frame(PASO);
    // They start 0.4 apart, so a gap above 0.41 after one step can only come from a push.
    EXPECT_EQ(b->position().x - a->position().x > 0.41f, GetParam().se_apartan)
        << "heights " << a->position().y << " and " << b->position().y;
}

// Row 9 puts them one unit apart in height, under the limit of 1.2, and they part. Row 8 puts them
// two apart and they ignore each other.
INSTANTIATE_TEST_SUITE_P(Rivera, AlturasDeBichos, ::testing::Values(CasoAlturas{9, true}, CasoAlturas{8, false}));

// ---------------------------------------------------------------- the boss tune

TEST_F(Criaturas, TheBossTuneStartsWithinTwentyInXAndTheWorldsTuneReturnsFartherOut) {
    // Its span starts past a pennant far to the right: it sleeps, and stays put.
    abrir(nivel(60, 12, {{50, 8, "C"}, {40, 9, "T"}}));
    comun::Musica* musica = comun::Servicios::musica(*arbol->current_screen());
    asentar();
    EXPECT_FALSE(mundo().musica_del_jefe.cerca());
    poner_jugador(20.4f);
    arbol->frame(PASO);
    EXPECT_FALSE(mundo().musica_del_jefe.cerca()) << "20.1 away";
    poner_jugador(20.6f);
    arbol->frame(PASO);
    EXPECT_TRUE(mundo().musica_del_jefe.cerca()) << "19.9 away";
    EXPECT_EQ(&musica->cancion(), &comun::Musica::CANCION_JEFE);
    poner_jugador(15.0f);
    arbol->frame(PASO);
    // He is 25.5 away now, so the change has to work in both directions and not just the first
    // time he comes near.
    EXPECT_FALSE(mundo().musica_del_jefe.cerca());
    EXPECT_EQ(&musica->cancion(), &comun::Musica::CANCIONES[0]);
}

// ---------------------------------------------------------------- the world's end

struct FinDelMundo : Criaturas {
    // The boss falls at `jefe` while he stands at `x`; the level's last
    // pennant at `banderin` (0: none). The boss's own tile is far to the
    // left, so its letter keeps no column of the arena from being free room.
    void caer(float x, float banderin = 0.0f, int numero = 1, float jefe = 30.5f) {
        // Row 9 at column 6; the boss is moved to where it should fall only after the level has
        // settled.
        std::vector<Cambio> cambios{{6, 9, "T"}};
        // The cut to a whole column loses nothing: 33.5 becomes column 33, whose pennant stands at
        // 33.5 again.
        if (banderin > 0.0f) cambios.push_back({int(banderin), 9, "C"});
        abrir(nivel(40, 12, cambios), numero);
        asentar();
        poner_jugador(x);
        arbol->frame(PASO);
        Jefe* j = mundo().jefes[0].get();
        j->set_position({jefe, 2.0f, -0.5f});
        // No frame runs after the fall, so the time a test then plays counts from the fall itself.
        j->morir();
    }
    // Null for no portal and also for more than one, so a non-null result proves there is exactly
    // one.
    rivera::Portal* portal() {
        std::vector<rivera::Portal*> p = todos<rivera::Portal>();
        return p.size() == 1 ? p[0] : nullptr;
    }
};

TEST_F(FinDelMundo, APointFourSecondWaitThenThePortalWhereTheBossFell) {
    testing::internal::CaptureStdout();
    caer(10.0f);
    EXPECT_TRUE(mundo().jefes.empty());
    // 0.35 s and then 0.1 s more fall on either side of the 0.4 s wait.
    correr(0.35);
    EXPECT_EQ(portal(), nullptr);
    correr(0.1);
    ASSERT_NE(portal(), nullptr);
    const std::string salida = testing::internal::GetCapturedStdout();
    EXPECT_FLOAT_EQ(portal()->position().x, 30.5f);
    EXPECT_FLOAT_EQ(portal()->position().y, 2.0f);
    EXPECT_TRUE(mundo().desenlace.vencido);
    EXPECT_EQ(visita->hud()->mensaje(), "¡Se abre el portal!");
    EXPECT_EQ(visita->hud()->bajada(), "Cruzalo para seguir el viaje");
    EXPECT_NE(salida.find("Se abre el portal en x=30"), std::string::npos) << salida;
}

struct CasoLugar {
    float jugador;
    float banderin;
    float jefe;
    // The x where the portal is expected.
    float x;
};
void PrintTo(const CasoLugar& c, std::ostream* os) { *os << "player at " << c.jugador << ", pennant " << c.banderin; }

struct LugarDelPortal : FinDelMundo, ::testing::WithParamInterface<CasoLugar> {};

// The pennant's limit comes first and the room around him second. With the boss at 30.5, the
// pennant at 33.5 and him at 34, the limit moves the portal to 35.5; that is only 1.5 from him, so
// it ends at 34 + 3.5 = 37.5.
TEST_P(LugarDelPortal, NotOnTopOfHimAndNeverLeftOfTheLastPennantPlusTwo) {
    caer(GetParam().jugador, GetParam().banderin, 1, GetParam().jefe);
    correr(0.5);
    ASSERT_NE(portal(), nullptr);
    EXPECT_NEAR(portal()->position().x, GetParam().x, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Rivera, LugarDelPortal,
                         ::testing::Values(CasoLugar{10.0f, 0.0f, 30.5f, 30.5f},   // far from him: where it fell
                                           CasoLugar{28.0f, 0.0f, 30.5f, 31.5f},   // 2.5 from him: 3.5 to his right
                                           CasoLugar{26.9f, 0.0f, 30.5f, 30.5f},   // 3.6 away: where it fell
                                           CasoLugar{35.0f, 0.0f, 35.5f, 31.5f},   // by the right end: to his left
                                           CasoLugar{10.0f, 33.5f, 30.5f, 35.5f},  // the last pennant + 2
                                           CasoLugar{34.0f, 33.5f, 30.5f, 37.5f}));  // that, and 3.5 past him

TEST_F(FinDelMundo, TheFallenBossesOwnTileIsNoRoomForThePortal) {
    // The letter stays in the grid where the boss stood: the next column is taken.
    abrir(nivel(40, 12, {{30, 9, "T"}}));
    asentar();
    Jefe* j = mundo().jefes[0].get();
    // The same spot as its own tile. In the other tests the tile is at column 6 and a portal at
    // 30.5 is allowed; here it has to move on to 31.5.
    j->set_position({30.5f, 2.0f, -0.5f});
    j->morir();
    correr(0.5);
    ASSERT_NE(portal(), nullptr);
    EXPECT_FLOAT_EQ(portal()->position().x, 31.5f);
}

TEST_F(FinDelMundo, WhileABossStandsNoPortalOpensAndTheLastOneOpensOne) {
    abrir(nivel(40, 12, {{24, 9, "T"}, {30, 9, "M"}}));
    asentar();
    mundo().jefes[0]->morir();
    correr(0.5);
    EXPECT_EQ(portal(), nullptr) << "another boss still stands";
    EXPECT_EQ(mundo().jefes_vivos(), 1);
    // The fallen boss has left the list, so index 0 is now the serpent.
    mundo().jefes[0]->morir();
    correr(0.5);
    EXPECT_NE(portal(), nullptr);
}

TEST_F(FinDelMundo, AnAoAoSplitOffJoinsTheBossesAndThePortalWaitsForTheLastCopy) {
    abrir(nivel(40, 12, {{30, 9, "A"}}));
    asentar();
    Jefe* padre = mundo().jefes[0].get();
    // The split is set off by a real lightning hit, not by making the copy by hand.
    mundo().caer_rayo({padre->posicion().x, 2.0f, 0.0f});
    ASSERT_EQ(mundo().jefes.size(), 2u) << "hit, it split";
    Jefe* menor = mundo().jefes[1].get();
    EXPECT_TRUE(menor->menor);
    EXPECT_EQ(menor->hp(), 2);
    EXPECT_TRUE(menor->despierto());
    // The parent falls first, so the portal has to wait for a boss that was not in the level's
    // tiles.
    padre->morir();
    correr(0.5);
    EXPECT_EQ(portal(), nullptr);
    menor->morir();
    correr(0.5);
    EXPECT_NE(portal(), nullptr);
}

TEST_F(FinDelMundo, AReleasedFlierJoinsTheCrittersAwake) {
    abrir(nivel(40, 12));
    // The level has no critter tiles, so the two in the list are the released ones, in the order
    // of release. The last argument is the speed, whose sign gives the direction.
    mundo().soltar_guyra({20.0f, 5.0f, -0.5f}, -3.0f);
    mundo().soltar_malavision({22.0f, 5.0f, -0.5f}, 3.0f);
    ASSERT_EQ(mundo().bichos.size(), 2u);
    EXPECT_EQ(mundo().bichos[0]->clase, "guyra");
    EXPECT_EQ(mundo().bichos[1]->clase, "malavision");
    EXPECT_TRUE(mundo().bichos[1]->despierto());
    EXPECT_FLOAT_EQ(mundo().bichos[1]->vel, 3.0f);
}

TEST_F(FinDelMundo, InWorldEightTheFallBringsTheFinaleAndSilencesTheMusic) {
    // Started before the fall so that the line written when the finale appears is caught.
    testing::internal::CaptureStdout();
    caer(10.0f, 0.0f, 8);
    correr(0.5);
    const std::string salida = testing::internal::GetCapturedStdout();
    EXPECT_EQ(portal(), nullptr);
    const std::vector<rivera::Final*> finales = todos<rivera::Final>();
    ASSERT_EQ(finales.size(), 1u);
    // He is 20.5 away, so the finale stays at the place where the boss fell.
    EXPECT_FLOAT_EQ(finales[0]->position().x, 30.5f);
    EXPECT_FLOAT_EQ(finales[0]->position().y, 2.0f);
    EXPECT_FLOAT_EQ(finales[0]->position().z, -0.3f);
    EXPECT_EQ(finales[0]->jugador.get(), &jugador());
    EXPECT_FALSE(comun::Servicios::musica(*arbol->current_screen())->encendida);
    EXPECT_NE(salida.find("Final: Kerana y Arasy"), std::string::npos) << salida;
}

TEST_F(FinDelMundo, TheFinaleComesFiveFromHimTowardTheLevelsMiddle) {
    caer(28.0f, 0.0f, 8);
    correr(0.5);
    ASSERT_EQ(todos<rivera::Final>().size(), 1u);
    // The boss fell only 2.5 from him, so its place cannot be used. The middle is 20 and he is at
    // 28, which gives 28 - 5 = 23.
    EXPECT_FLOAT_EQ(todos<rivera::Final>()[0]->position().x, 23.0f) << "he stands in the right half: 5 to his left";
}

TEST_F(FinDelMundo, ALoadDuringTheWaitOpensNoPortalInTheNewWorld) {
    caer(10.0f);
    cargar(2);
    // Longer than the 0.4 s wait, so a portal still pending from the old world would have appeared
    // by now.
    correr(0.5);
    EXPECT_EQ(portal(), nullptr);
    EXPECT_FALSE(mundo().desenlace.vencido);
}

} // namespace
