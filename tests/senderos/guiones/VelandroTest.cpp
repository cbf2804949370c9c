#include "tests/senderos/guiones/SenderoDePrueba.h"

#include "comun/Acciones.h"
#include "comun/AuraDeEscudo.h"
#include "comun/ControlesTactiles.h"
#include "comun/CuerpoVelandro.h"
#include "comun/MarcaDeSueno.h"
#include "comun/SombraSuave.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/BurstParticles3D.h"
#include "engine/render/MeshInstance3D.h"
#include "senderos/guiones/Angulo.h"
#include "tests/engine/physics/PhysicsFixture.h"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <functional>

using comun::Acciones;
using comun::Sonido;
using escena_sendero::Escena;
using escena_sendero::Opciones;
using senderos::Angulo;
using senderos::Velandro;

namespace {

constexpr float PI = glm::pi<float>();

// How deep his capsule reaches into a box; above a hair means he is inside it.
float hundido(const Velandro* v, const glm::vec3& lo, const glm::vec3& hi) {
    return physics_test::capsule_depth_in_box(v->position(), Velandro::RADIO, Velandro::ALTO, lo, hi);
}

// A world context that offers nothing of its own: every world operation is a fault.
struct SinNada : senderos::Contexto {};

// Standing on the floor at the origin, settled.
struct EnElPiso {
    Escena e;
    Velandro* v;
    explicit EnElPiso(Opciones o = {}) : e(o) {
        e.piso();
        v = e.jugador({0, 0.05f, 0});
        e.pasos(10);
    }
};

// Runs a fresh scene built by `armar`, pressing "saltar" before step `pulsa`
// (1-based; 0 for never) and holding it, for `total` steps; answers whether a
// jump took off, that is whether he was ever rising by more than 15.
bool salta(const std::function<Velandro*(Escena&)>& armar, int pulsa, int total) {
    Escena e;
    Velandro* v = armar(e);
    bool subio = false;
    for (int paso = 1; paso <= total; ++paso) {
        if (paso == pulsa) e.pulsar("saltar");
        e.pasos();
        subio = subio || v->velocity().y > 15.0f;
    }
    return subio;
}

} // namespace

// ---------------------------------------------------------------- running

TEST(Velandro, HoldingForwardWithTheCameraBehindRunsAlongMinusZUpToAWallNeverInsideIt) {
    Escena e;
    e.piso();
    const glm::vec3 lo{-20, 0, -9}, hi{20, 8.6f, -8};  // a wall across the trail, 8 m ahead
    e.caja(lo, hi);
    Velandro* v = e.jugador({0, 0.05f, 0});
    e.camara(v);
    e.pasos(5);
    EXPECT_FLOAT_EQ(v->malla()->position().y, 0.0f);  // standing still: no waddle

    e.pulsar("adelante");
    float alzada_max = 0;
    for (int i = 1; i <= 150; ++i) {
        e.pasos();
        ASSERT_LE(hundido(v, lo, hi), 0.01f) << "step " << i;
        alzada_max = std::max(alzada_max, v->malla()->position().y);
        if (i == 30) {
            EXPECT_NEAR(v->velocity().z, -Velandro::VEL_MAX, 1e-4f);  // full speed after 7/46 s
            EXPECT_NEAR(v->velocity().x, 0.0f, 1e-4f);
            EXPECT_NEAR(v->position().x, 0.0f, 1e-4f);
            EXPECT_NEAR(Angulo::diferencia(v->encare, PI), 0.0f, 1e-4f);  // turned to face −z
        }
    }
    EXPECT_NEAR(v->position().z, hi.z + Velandro::RADIO, 0.02f);  // pressed against the wall
    EXPECT_TRUE(v->is_on_floor());
    EXPECT_GT(alzada_max, 0.03f);  // he waddles while running...
    EXPECT_LE(alzada_max, 0.055f + 1e-5f);

    e.soltar("adelante");
    e.pasos(60);
    EXPECT_NEAR(v->malla()->position().y, 0.0f, 1e-4f);  // ...and settles when he stops
}

TEST(Velandro, MovesRelativeToTheCamerasTurn) {
    struct Caso {
        const char* nombre;
        bool con_camara;
        float giro;  // look input to the left: the yaw grows by it
        const char* accion;
        glm::vec3 hacia;
    };
    const float s = std::sqrt(0.5f);
    const Caso casos[] = {
        {"no camera: forward is -z", false, 0, "adelante", {0, 0, -1}},
        {"no camera: right is +x", false, 0, "derecha", {1, 0, 0}},
        {"camera behind: back is +z", true, 0, "atras", {0, 0, 1}},
        {"camera behind: left is -x", true, 0, "izquierda", {-1, 0, 0}},
        {"camera on the +x side: forward is -x", true, PI / 2, "adelante", {-1, 0, 0}},
        {"camera on the +x side: right is -z", true, PI / 2, "derecha", {0, 0, -1}},
        {"camera turned an eighth: forward between", true, PI / 4, "adelante", {-s, 0, -s}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EnElPiso p;
        if (c.con_camara) {
            senderos::Camara* camara = p.e.camara(p.v);
            p.e.pasos();
            // A touch drag to the left by the turn, as motion on the look action.
            p.e.tree.input().add_motion(Acciones::MIRAR_IZQ, c.giro);
            p.e.pasos();
            ASSERT_NEAR(camara->yaw(), c.giro, 1e-5f);
        }
        p.e.pulsar(c.accion);
        p.e.pasos(40);
        const glm::vec3 vel = p.v->velocity();
        EXPECT_NEAR(vel.x, c.hacia.x * Velandro::VEL_MAX, 1e-3f);
        EXPECT_NEAR(vel.z, c.hacia.z * Velandro::VEL_MAX, 1e-3f);
    }
}

TEST(Velandro, KeepsHisFacingWhileSlowerThanSixTenths) {
    struct Caso {
        float rapidez;  // sideways, with no input: the brake takes 34/60 off in the step
        bool gira;
    };
    for (const Caso& c : {Caso{1.2f, true}, Caso{1.1f, false}, Caso{0.5f, false}}) {
        SCOPED_TRACE(c.rapidez);
        EnElPiso p;
        p.v->set_velocity({c.rapidez, 0, 0});
        p.e.pasos();
        EXPECT_EQ(p.v->encare != 0.0f, c.gira);
        if (c.gira) {
            EXPECT_NEAR(p.v->encare, Velandro::GIRO / 60.0f, 1e-5f);  // by at most 12 × dt
        }
    }
}

// ---------------------------------------------------------------- jumping

TEST(Velandro, JumpsOntoABankButNeverOverAWall) {
    struct Caso {
        const char* nombre;
        float alto;
        bool sube;
    };
    for (const Caso& c : {Caso{"bank", 1.0f, true}, Caso{"wall", 8.6f, false}}) {
        SCOPED_TRACE(c.nombre);
        Escena e;
        e.piso();
        const glm::vec3 lo{-20, 0, -20}, hi{20, c.alto, -3};
        e.caja(lo, hi);
        Velandro* v = e.jugador({0, 0.05f, 0});
        e.pasos(5);
        e.pulsar("adelante");
        float y_max = 0;
        bool apretado = false;
        for (int i = 0; i < 120; ++i) {
            // From 2 m before the face on, he jumps whenever he stands at its foot,
            // holding "saltar" while rising.
            const bool puede = v->is_on_floor() && v->position().z < -1.0f && v->position().y < 0.5f;
            if (puede && !apretado) {
                e.pulsar("saltar");
                apretado = true;
            } else if (apretado && !puede && v->velocity().y <= 0) {
                e.soltar("saltar");
                apretado = false;
            }
            e.pasos();
            ASSERT_LE(hundido(v, lo, hi), 0.01f) << "step " << i;
            y_max = std::max(y_max, v->position().y);
        }
        if (c.sube) {
            EXPECT_NEAR(v->position().y, c.alto, 0.01f);
            EXPECT_LT(v->position().z, -3.0f - Velandro::RADIO);
        } else {
            EXPECT_LT(y_max, 2.3f);  // a jump reaches about 17² / (2 × 66) ≈ 2.19
            EXPECT_GE(v->position().z, -3.0f + Velandro::RADIO - 0.01f);
        }
    }
}

TEST(Velandro, AJumpPressedBeforeLandingIsKeptForNineSteps) {
    auto armar = [](Escena& e) {
        e.piso();
        return e.jugador({0, 2.0f, 0});
    };
    // The step whose move first ends on the floor.
    int aterriza = 0;
    {
        Escena e;
        Velandro* v = armar(e);
        while (!v->is_on_floor() && aterriza < 120) {
            e.pasos();
            ++aterriza;
        }
        ASSERT_GT(aterriza, 10);
    }
    // He can take off in the next step; the request lives in the step it was
    // read and eight more: 9/60.
    const int despega = aterriza + 1;
    EXPECT_TRUE(salta(armar, despega - 8, despega + 20));
    EXPECT_FALSE(salta(armar, despega - 9, despega + 20));
    EXPECT_TRUE(salta(armar, despega, despega + 20));
}

TEST(Velandro, AJumpPressedJustAfterWalkingOffAnEdgeStillTakesOff) {
    auto armar = [](Escena& e) {
        e.caja({-5, -1, -2}, {5, 0, 5});   // a ledge ending at z = -2
        e.caja({-5, -6, -20}, {5, -5, 5});  // the ground far below
        Velandro* v = e.jugador({0, 0.05f, 0});
        e.pasos(5);
        e.pulsar("adelante");
        return v;
    };
    // The last step whose move ended on the ledge.
    int ultimo = 0;
    {
        Escena e;
        Velandro* v = armar(e);
        ASSERT_TRUE(v->is_on_floor());
        int paso = 0;
        while (v->is_on_floor() && paso < 120) {
            ultimo = paso;
            e.pasos();
            ++paso;
        }
        ASSERT_GT(ultimo, 10);
        ASSERT_LT(v->position().z, -2.0f);
    }
    // Refilled in the next step, the coyote time lives that step and six more: 7/60.
    EXPECT_TRUE(salta(armar, ultimo + 7, ultimo + 30));
    EXPECT_FALSE(salta(armar, ultimo + 8, ultimo + 30));
}

TEST(Velandro, LettingGoOfJumpOnTheWayUpShortensIt) {
    auto cumbre = [](int suelta) {
        EnElPiso p;
        p.e.pulsar("saltar");
        float y_max = 0;
        for (int i = 0; i < 90; ++i) {
            if (i == suelta) p.e.soltar("saltar");
            p.e.pasos();
            y_max = std::max(y_max, p.v->position().y);
        }
        return y_max;
    };
    // Stepped at 1/60 the tops come out a little under v² / 2g (1.445 at
    // gravity 100, 2.19 at 66): 1.49 let go after two steps, 2.05 held.
    EXPECT_NEAR(cumbre(2), 1.485f, 0.03f);
    EXPECT_NEAR(cumbre(1000), 2.05f, 0.03f);
}

TEST(Velandro, ThereIsNoDoubleJump) {
    EnElPiso p;
    p.e.pulsar("saltar");
    p.e.pasos(6);
    p.e.soltar("saltar");
    p.e.pasos();
    const float antes = p.v->velocity().y;
    ASSERT_GT(antes, 0.0f);
    p.e.pulsar("saltar");  // again, in the air
    p.e.pasos();
    EXPECT_LT(p.v->velocity().y, antes);
    EXPECT_EQ(p.e.veces(&Sonido::salto), 1);
}

TEST(Velandro, BouncesHigherWhileJumpIsHeld) {
    EnElPiso p;
    p.v->rebotar();
    EXPECT_NEAR(p.v->velocity().y, 13.32f, 0.01f);
    p.e.pulsar("saltar");
    p.v->rebotar();
    EXPECT_NEAR(p.v->velocity().y, 18.38f, 0.01f);
}

TEST(Velandro, BumpsTheWorldAboveHisHeadWhileRising) {
    EnElPiso p;
    p.e.pulsar("saltar");
    p.e.pasos();
    ASSERT_EQ(p.e.mundo->golpes_arriba.size(), 1u);
    EXPECT_NEAR(p.e.mundo->golpes_arriba[0].y, p.v->position().y + 1.6f, 1e-5f);
    p.e.pasos(60);  // up and down again: only the rising steps bump
    const size_t subiendo = p.e.mundo->golpes_arriba.size();
    EXPECT_GT(subiendo, 10u);
    EXPECT_LT(subiendo, 20u);
    EXPECT_EQ(p.e.veces(&Sonido::salto), 1);
}

TEST(Velandro, AHardLandingThumpsAndRaisesDust) {
    struct Caso {
        float desde;  // 0.5 lands at about 10, 3 at about 24.5
        bool fuerte;
    };
    for (const Caso& c : {Caso{0.5f, false}, Caso{3.0f, true}}) {
        SCOPED_TRACE(c.desde);
        Escena e;
        e.piso();
        Velandro* v = e.jugador({0, c.desde, 0});
        EXPECT_FALSE(v->polvo()->emitting());
        e.pasos(60);
        EXPECT_TRUE(v->is_on_floor());
        EXPECT_EQ(e.veces(&Sonido::pisada), c.fuerte ? 1 : 0);
        if (c.fuerte) {
            // The burst is over by now; it had started on landing.
            EXPECT_FALSE(v->polvo()->emitting());
        }
    }
    Escena e;
    e.piso();
    Velandro* v = e.jugador({0, 3.0f, 0});
    while (!v->is_on_floor()) e.pasos();
    EXPECT_TRUE(v->polvo()->emitting());
}

// ---------------------------------------------------------------- lightning

TEST(Velandro, LightningWaitsItsCooldownAndDropsRequestsMadeDuringIt) {
    EnElPiso p(Opciones{.congelador = false});
    auto tocar_rayo = [&] {
        p.e.pulsar("rayo");
        p.e.pasos();
        p.e.soltar("rayo");
    };
    tocar_rayo();
    ASSERT_EQ(p.e.mundo->rayos.size(), 1u);
    EXPECT_NEAR(glm::length(p.e.mundo->rayos[0] - p.v->global_position()), 0.0f, 1e-5f);
    EXPECT_DOUBLE_EQ(p.v->espera_rayo, Velandro::ESPERA_RAYO);
    EXPECT_EQ(p.e.veces(&Sonido::trueno), 1);
    EXPECT_EQ(p.e.veces(&Sonido::vo_velandro), 1);

    p.e.pasos(29);
    tocar_rayo();  // a press during the cooldown...
    EXPECT_EQ(p.e.mundo->rayos.size(), 1u);  // ...is dropped
    p.e.pasos(29);
    tocar_rayo();  // 1.0 after the strike
    EXPECT_EQ(p.e.mundo->rayos.size(), 1u);
    p.e.pasos(9);
    EXPECT_EQ(p.e.mundo->rayos.size(), 1u);  // nothing was remembered
    tocar_rayo();  // 70/60 after the strike
    EXPECT_EQ(p.e.mundo->rayos.size(), 2u);
    EXPECT_EQ(p.e.veces(&Sonido::trueno), 2);

    p.e.pasos(70);
    // The HUD's button holds "rayo" like the key: one strike per press,
    // however long it is held, even past the next cooldown.
    p.e.pulsar("rayo");
    p.e.pasos();
    EXPECT_EQ(p.e.mundo->rayos.size(), 3u);
    p.e.pasos(80);
    EXPECT_EQ(p.e.mundo->rayos.size(), 3u);
    p.e.soltar("rayo");
    p.e.pasos();
    tocar_rayo();
    EXPECT_EQ(p.e.mundo->rayos.size(), 4u);
}

TEST(Velandro, NothingAtAllHappensToHimDuringTheHitStop) {
    EnElPiso p;
    p.e.pulsar("saltar");
    p.e.pasos(5);  // in the air, rising
    p.e.pulsar("rayo");
    p.e.pasos();
    ASSERT_EQ(p.e.mundo->rayos.size(), 1u);
    EXPECT_NEAR(p.e.congelador->restante, 5.0 / 60 - 1.0 / 60, 1e-9);  // started at 5/60, one frame gone
    p.v->invulnerable = 0.5;
    const glm::vec3 donde = p.v->position();
    const double espera = p.v->espera_rayo;
    while (p.e.congelador->activo()) {
        p.e.pasos();
        EXPECT_EQ(p.v->position(), donde);
        EXPECT_EQ(p.v->espera_rayo, espera);
        EXPECT_EQ(p.v->invulnerable, 0.5);
    }
    p.e.pasos();
    EXPECT_NE(p.v->position(), donde);
    EXPECT_LT(p.v->espera_rayo, espera);
}

// ---------------------------------------------------------------- hits

TEST(Velandro, AHitWakesHimOrTakesHisShieldOrKillsHim) {
    struct Caso {
        const char* nombre;
        bool dormido, escudo;
        bool muere;
        double invulnerable;
    };
    const Caso casos[] = {
        {"asleep: only wakes", true, false, false, 0.75},
        {"shielded: loses the shield", false, true, false, 1.0},
        {"asleep and shielded: wakes, keeps the shield", true, true, false, 0.75},
        {"otherwise: dies", false, false, true, 0.0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EnElPiso p;
        if (c.dormido) p.v->adormecer(2.0);
        if (c.escudo) p.v->dar_escudo();
        p.e.pasos();
        p.v->recibir_golpe({1, 0, 0});
        EXPECT_EQ(p.v->muerto, c.muere);
        EXPECT_EQ(p.e.mundo->vidas_perdidas, c.muere ? 1 : 0);
        EXPECT_NEAR(p.v->invulnerable, c.invulnerable, 1e-9);
        EXPECT_EQ(p.v->dormido, 0.0);
        EXPECT_EQ(p.v->empuje, 0.0);  // never a push
        EXPECT_EQ(p.e.veces(&Sonido::golpe), 1);
        EXPECT_NEAR(p.e.congelador->restante, c.muere ? 8.0 / 60 : 0.0, 1e-12);
        EXPECT_EQ(p.v->escudo, c.escudo && c.dormido);
        EXPECT_EQ(p.v->aura() != nullptr, c.escudo && c.dormido);

        // Invulnerable (or dead), the next hit is dropped.
        p.v->recibir_golpe({1, 0, 0});
        EXPECT_EQ(p.e.mundo->vidas_perdidas, c.muere ? 1 : 0);
        EXPECT_EQ(p.e.veces(&Sonido::golpe), 1);
    }
}

TEST(Velandro, TheShieldsAuraGoesWithTheShieldAndASecondShieldAddsNone) {
    EnElPiso p;
    auto auras = [&] {
        int n = 0;
        for (const auto& hijo : p.v->children()) n += hijo->name() == "Aura";
        return n;
    };
    p.v->dar_escudo();
    p.v->dar_escudo();
    EXPECT_EQ(auras(), 1);
    p.v->recibir_golpe({});
    p.e.pasos();  // removed at the end of the frame
    EXPECT_EQ(auras(), 0);
    p.v->invulnerable = 0;
    p.v->dar_escudo();
    EXPECT_EQ(auras(), 1);
}

TEST(Velandro, SleepStopsHisControlUnlessHeIsInvulnerable) {
    EnElPiso p;
    p.v->invulnerable = 0.2;
    p.v->adormecer(1.0);
    EXPECT_EQ(p.v->dormido, 0.0);
    EXPECT_TRUE(p.e.mundo->tintes.empty());

    p.e.pasos(15);  // invulnerability over
    p.v->adormecer(0.5);
    ASSERT_EQ(p.e.mundo->tintes.size(), 1u);
    EXPECT_EQ(p.e.mundo->tintes[0].color, glm::vec4(0.99f, 0.85f, 0.4f, 0.34f));
    EXPECT_EQ(p.e.mundo->tintes[0].segundos, 0.5);
    p.v->adormecer(0.2);  // a shorter sleep does not cut it short
    EXPECT_EQ(p.v->dormido, 0.5);

    p.e.pulsar("adelante");
    p.e.pulsar("saltar");
    p.e.pasos(29);
    EXPECT_NEAR(p.v->position().z, 0.0f, 1e-5f);
    EXPECT_TRUE(p.v->is_on_floor());
    ASSERT_NE(p.v->zetas(), nullptr);
    EXPECT_TRUE(p.v->zetas()->visible());
    p.e.pasos(2);  // awake: the marker goes and the held key moves him
    EXPECT_FALSE(p.v->zetas()->visible());
    EXPECT_LT(p.v->position().z, 0.0f);
}

// ---------------------------------------------------------------- conditions

TEST(Velandro, ConfusionReversesKeysAndTouchStickAlike) {
    struct Caso {
        const char* nombre;
        bool confundido;
        bool tactil;
        float z;  // the sign of his motion along z
    };
    const Caso casos[] = {
        {"keys", false, false, -1},
        {"keys, confused", true, false, 1},
        {"touch stick", false, true, -1},
        {"touch stick, confused", true, true, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EnElPiso p;
        if (c.confundido) p.v->confundir(2.0);
        escena_sendero::Palanca palanca(p.e.tree.input());
        if (c.tactil) palanca.mover({0, 1});
        else p.e.pulsar("adelante");
        p.e.pasos(30);
        EXPECT_NEAR(p.v->velocity().z, c.z * Velandro::VEL_MAX, 1e-3f);
        if (c.confundido) {
            ASSERT_EQ(p.e.mundo->tintes.size(), 1u);
            EXPECT_EQ(p.e.mundo->tintes[0].color, glm::vec4(0.94f, 0.36f, 0.72f, 0.3f));
            EXPECT_EQ(p.e.mundo->tintes[0].segundos, 2.0);
        }
    }
}

TEST(Velandro, InTheFrontViewForwardRunsTowardTheCamera) {
    EnElPiso p;
    senderos::Camara* camara = p.e.camara(p.v);
    p.e.pasos();
    camara->poner_modo(2);
    p.e.pulsar("adelante");
    p.e.pasos(30);
    EXPECT_NEAR(p.v->velocity().z, Velandro::VEL_MAX, 1e-3f);
    EXPECT_GT(camara->global_position().z, p.v->position().z);  // the camera is on that side
}

TEST(Velandro, APushDrivesHimAwayWhateverTheInput) {
    struct Caso {
        const char* nombre;
        float encare;
        glm::vec3 desde;  // relative to him
        glm::vec3 hacia;
    };
    const Caso casos[] = {
        {"from the north-east", 0, {2, 0.7f, -2}, {-std::sqrt(0.5f), 0, std::sqrt(0.5f)}},
        {"from right where he stands, facing +x: backward is -x", PI / 2, {0, 0.05f, 0}, {-1, 0, 0}},
        {"from right where he stands, facing +z: backward is -z", 0, {0, 0.5f, 0}, {0, 0, -1}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EnElPiso p;
        p.v->encare = c.encare;
        p.e.pulsar("derecha");
        p.v->empujar(p.v->position() + c.desde, 0.5);
        EXPECT_EQ(p.v->empuje, 0.5);
        p.e.pasos();
        EXPECT_NEAR(p.v->velocity().x, c.hacia.x * Velandro::VEL_MAX, 1e-4f);
        EXPECT_NEAR(p.v->velocity().z, c.hacia.z * Velandro::VEL_MAX, 1e-4f);
        p.e.pasos(29);
        EXPECT_NEAR(p.v->velocity().x, c.hacia.x * Velandro::VEL_MAX, 1e-4f);  // for 30 steps
        p.e.pasos(15);  // the push is over: the held key has its way again
        EXPECT_GT(p.v->velocity().x, 0.0f);
    }
}

TEST(Velandro, TheLassoPullsAlongTheFlatDirectionAndIgnoresAVerticalOne) {
    EnElPiso p;
    p.v->enlazar({0, 5, 0});
    EXPECT_EQ(p.v->lazo, 0.0);
    p.v->enlazar({3, 5, 4}, 0.5);
    EXPECT_EQ(p.v->lazo, 0.5);
    EXPECT_NEAR(glm::length(p.v->lazo_dir - glm::vec3(0.6f, 0, 0.8f)), 0.0f, 1e-6f);
    p.v->enlazar({3, 0, 4});  // the default 0.6 is longer
    EXPECT_NEAR(p.v->lazo, 0.6, 1e-12);
    // With no input the pull builds up at 34 per second toward 0.95 of his top speed.
    p.e.pasos();
    EXPECT_NEAR(glm::length(glm::vec2(p.v->velocity().x, p.v->velocity().z)), 34.0f / 60, 1e-4f);
    p.e.pasos(20);
    EXPECT_NEAR(p.v->velocity().x, 0.6f * 6.65f, 1e-3f);
    EXPECT_NEAR(p.v->velocity().z, 0.8f * 6.65f, 1e-3f);

    // Running forward (−z) against a pull to the east, a quarter of his own will is left.
    EnElPiso q;
    q.v->enlazar({1, 0, 0});
    q.e.pulsar("adelante");
    q.e.pasos(20);
    EXPECT_NEAR(q.v->velocity().x, 6.65f, 1e-3f);
    EXPECT_NEAR(q.v->velocity().z, -7.0f * 0.25f, 1e-3f);
}

// ---------------------------------------------------------------- death

TEST(Velandro, FallingBelowEightKillsHimOnce) {
    Escena e;
    Velandro* v = e.jugador({0, 0, 0});  // nothing under him
    float antes = 0;
    while (!v->muerto) {
        antes = v->position().y;
        e.pasos();
        ASSERT_LT(e.tree.frame_count(), 200u);
    }
    EXPECT_GE(antes, -8.0f);
    EXPECT_LT(v->position().y, -8.0f);
    EXPECT_EQ(e.mundo->vidas_perdidas, 1);
    EXPECT_NEAR(v->velocity().y, Velandro::VEL_MUERTE, 1e-4f);  // the hop
    e.pasos(120);
    EXPECT_EQ(e.mundo->vidas_perdidas, 1);
}

TEST(Velandro, DeadHeFallsThroughTheFloorAndIgnoresEverything) {
    EnElPiso p;
    p.v->dar_escudo();
    p.v->adormecer(3.0);
    p.v->lazo = 1;
    p.e.pasos();
    p.v->morir();
    p.v->morir();
    EXPECT_EQ(p.e.mundo->vidas_perdidas, 1);
    EXPECT_TRUE(p.v->muerto);
    EXPECT_EQ(p.v->collision_layer(), 0u);
    EXPECT_EQ(p.v->collision_mask(), 0u);
    EXPECT_FALSE(p.v->escudo);
    EXPECT_EQ(p.v->aura(), nullptr);
    EXPECT_EQ(p.v->dormido, 0.0);
    EXPECT_EQ(p.v->lazo, 0.0);
    EXPECT_FALSE(p.v->zetas()->visible());
    EXPECT_TRUE(p.v->malla()->visible());

    p.v->recibir_golpe({});
    p.v->empujar({5, 0, 0}, 1.0);
    p.v->enlazar({0, 0, 5});
    p.e.pulsar("derecha");
    p.e.pasos(90);
    EXPECT_LT(p.v->position().y, -5.0f);  // through the floor
    EXPECT_EQ(p.v->position().x, 0.0f);
    EXPECT_EQ(p.v->position().z, 0.0f);
    EXPECT_EQ(p.e.mundo->vidas_perdidas, 1);
    EXPECT_EQ(p.e.veces(&Sonido::golpe), 1);
}

TEST(Velandro, CallsOnAWorldThatOffersNothingFailLoudlyAndCrashNothing) {
    SinNada sin_nada;  // outlives the scene, which holds the player
    Escena e(Opciones{.congelador = false});  // no hit-stop after the strike
    e.caja({-1, -1, -1}, {1, 0, 1});  // a small ledge, to jump from and then run off
    auto nuevo = std::make_unique<Velandro>(sin_nada);
    nuevo->set_position({0, 0.05f, 0});
    auto* v = static_cast<Velandro*>(e.fisica->add_child(std::move(nuevo)));
    e.pasos(5);
    ASSERT_TRUE(v->is_on_floor());

    engine::LogCapture captura;
    e.pulsar("rayo");
    e.pasos();
    EXPECT_TRUE(captura.contains("caer_rayo", engine::LogLevel::Error));
    EXPECT_DOUBLE_EQ(v->espera_rayo, Velandro::ESPERA_RAYO);  // he threw it all the same

    e.pulsar("saltar");
    e.pasos();
    ASSERT_GT(v->velocity().y, 0.0f);
    EXPECT_TRUE(captura.contains("golpe_arriba", engine::LogLevel::Error));

    v->confundir(0.1);  // the tint goes to a HUD the world does not have
    EXPECT_TRUE(captura.contains("tintar", engine::LogLevel::Error));
    e.pasos(10);  // no longer confused

    EXPECT_FALSE(captura.contains("perder_vida", engine::LogLevel::Error));
    e.pulsar("adelante");
    for (int i = 0; i < 200 && !v->muerto; ++i) e.pasos();
    e.soltar("adelante");
    ASSERT_TRUE(v->muerto);
    EXPECT_LT(v->position().y, Velandro::ALTURA_MORTAL);
    EXPECT_TRUE(captura.contains("perder_vida", engine::LogLevel::Error));
    EXPECT_TRUE(captura.contains("the world does not offer caer_rayo", engine::LogLevel::Error));
    e.pasos(30);  // dead, he goes on falling without trouble

    // The scene's own stand-in world heard nothing of it.
    EXPECT_TRUE(e.mundo->rayos.empty());
    EXPECT_TRUE(e.mundo->golpes_arriba.empty());
    EXPECT_TRUE(e.mundo->tintes.empty());
    EXPECT_EQ(e.mundo->vidas_perdidas, 0);
}

// ---------------------------------------------------------------- shadow and body

TEST(Velandro, TheShadowStaysOnTheFloorShrinkingAndFadingAsHeRises) {
    struct Caso {
        float alto;
        float k;
    };
    for (const Caso& c : {Caso{0, 1}, Caso{1.5f, 0.5f}, Caso{2.7f, 0.35f}, Caso{-0.5f, 1}}) {
        SCOPED_TRACE(c.alto);
        Escena e;
        e.caja({-3, c.alto - 1, -3}, {3, c.alto, 3});
        Velandro* v = e.jugador({0, c.alto + 0.05f, 0});
        e.pasos(10);
        ASSERT_NEAR(v->position().y, c.alto, 0.01f);
        const engine::Transform3D s = v->sombra()->global_transform();
        EXPECT_NEAR(s.origin.y, 0.04f, 1e-5f);
        EXPECT_NEAR(glm::length(s.basis[0]), c.k, 0.005f);
        EXPECT_NEAR(glm::length(s.basis[2]), c.k, 0.005f);
        EXPECT_NEAR(v->sombra()->material()->param("fuerza").x, 0.34f * c.k, 0.002f);
    }
}

TEST(Velandro, TheShadowIsAnUnshadedDoubleSidedBlendThatWritesNoDepth) {
    const auto& programa = *comun::SombraSuave::programa();
    ASSERT_GE(programa.uniform_index("fuerza"), 0);
    EXPECT_FLOAT_EQ(programa.uniforms()[size_t(programa.uniform_index("fuerza"))].default_value.x, 0.34f);
    escena_sendero::MundoFalso mundo;
    Velandro v(mundo);
    const engine::Material& m = *v.sombra()->material();
    EXPECT_EQ(m.program(), comun::SombraSuave::programa());
    EXPECT_TRUE(m.unshaded);
    EXPECT_TRUE(m.is_transparent());
    EXPECT_EQ(m.cull, engine::CullMode::Disabled);
    EXPECT_FALSE(m.depth_write);
    EXPECT_EQ(glm::vec3(m.color), glm::vec3(0.04f, 0.05f, 0.09f));
}

TEST(Velandro, BlinksWhileInvulnerable) {
    EnElPiso p;
    p.v->invulnerable = 0.5;
    int ocultos = 0, visibles = 0;
    for (int i = 0; i < 29; ++i) {
        p.e.pasos();
        const bool debe = std::fmod(p.v->invulnerable, 0.12) < 0.06;
        EXPECT_EQ(p.v->malla()->visible(), debe);
        (debe ? visibles : ocultos)++;
    }
    EXPECT_GT(ocultos, 10);
    EXPECT_GT(visibles, 10);
    p.e.pasos(2);
    EXPECT_TRUE(p.v->malla()->visible());
}
