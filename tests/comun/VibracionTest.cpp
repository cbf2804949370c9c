// The pad's rumble on a hit, a stomp and a lightning strike in both modes,
// and the setting that turns it off.
#include "comun/Acciones.h"
#include "comun/Vibracion.h"
#include "engine/platform/Platform.h"
#include "senderos/guiones/Velandro.h"
#include "tests/rivera/guiones/RiveraFixture.h"
#include "tests/senderos/guiones/MundoFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using pruebas_rivera::nivel;

// Declared ahead of its body because Vibrar::sacudidas(), just below, already calls it.
const std::vector<engine::HeadlessPlatform::Rumble>& sacudidas_de(engine::SceneTree& arbol);

struct Vibrar : pruebas_rivera::RiveraFixture {
    const std::vector<engine::HeadlessPlatform::Rumble>& sacudidas() { return sacudidas_de(*arbol); }
};

// One row of the table: `que` labels a failure, `esperada` points at the constant the pad must
// receive, and `hacer` takes the fixture as an argument, so it looks up the player when it runs,
// after the level for that row has been opened.
struct Caso {
    const char* que;
    const comun::Vibracion* esperada;
    std::function<void(Vibrar&)> hacer;
};

// Returns a reference to the platform's own log, not a copy, so a caller that wants a before and
// after must keep the size. On any platform but the headless one the test is marked failed and an
// empty list comes back; it is static so that the reference outlives the call.
const std::vector<engine::HeadlessPlatform::Rumble>& sacudidas_de(engine::SceneTree& arbol) {
    auto* plataforma = dynamic_cast<engine::HeadlessPlatform*>(&arbol.platform());
    EXPECT_NE(plataforma, nullptr);
    static const std::vector<engine::HeadlessPlatform::Rumble> ninguna;
    return plataforma ? plataforma->rumbles() : ninguna;
}

// `mundo` is null until the test stores the result of abrir() in it, so jugador() may only be
// called after that.
struct VibrarSendero : pruebas_sendero::MundoFixture {
    senderos::Mundo* mundo = nullptr;
    senderos::Velandro& jugador() { return *mundo->jugador.get(); }
};

struct CasoSendero {
    const char* que;
    const comun::Vibracion* esperada;
    std::function<void(VibrarSendero&)> hacer;
};

} // namespace

TEST_F(Vibrar, AHitAStompAndLightningShakeThePadUnlessRumbleIsOff) {
    const Caso casos[] = {
        {"a hit", &comun::Vibracion::GOLPE, [](Vibrar& t) {
             t.jugador().dar_escudo();  // he lives on through it
             t.jugador().recibir_golpe(1);
         }},
        {"a stomp", &comun::Vibracion::PISOTON, [](Vibrar& t) { t.jugador().rebotar(); }},
        {"lightning", &comun::Vibracion::RAYO, [](Vibrar& t) {
             // The press needs a frame to be acted on; the release keeps the action from staying
             // held into the next case.
             t.entrada().press_action(comun::Acciones::RIVERA_RAYO);
             t.arbol->frame(PASO);
             t.entrada().release_action(comun::Acciones::RIVERA_RAYO);
         }},
    };
    for (bool con_vibracion : {true, false}) {
        comun::Ajustes a = guardado->ajustes();
        a.vibracion = con_vibracion;
        guardado->poner_ajustes(a);
        for (const Caso& caso : casos) {
            // Each case opens its own level, so a shield or a bounce from the one before doesn't
            // carry over.
            abrir(nivel(40, 12));
            asentar();
            const size_t antes = sacudidas().size();
            caso.hacer(*this);
            // Counts the difference: with 2 rumbles logged before, 3 are expected with the setting
            // on and still 2 with it off. It is an ASSERT because back() below needs an entry to
            // read.
            ASSERT_EQ(sacudidas().size(), antes + (con_vibracion ? 1 : 0)) << caso.que;
            if (!con_vibracion) continue;
            const auto& s = sacudidas().back();
            EXPECT_FLOAT_EQ(s.low, caso.esperada->grave) << caso.que;
            EXPECT_FLOAT_EQ(s.high, caso.esperada->aguda) << caso.que;
            EXPECT_DOUBLE_EQ(s.seconds, caso.esperada->segundos) << caso.que;
        }
    }
}

TEST_F(VibrarSendero, AHitAStompAndLightningOnTheTrailShakeThePadUnlessRumbleIsOff) {
    const CasoSendero casos[] = {
        {"a hit", &comun::Vibracion::GOLPE, [](VibrarSendero& t) {
             t.jugador().dar_escudo();  // he lives on through it
             // Here the hit takes a point in the world, one unit along x from the player, where
             // the other mode passes a plain 1.
             t.jugador().recibir_golpe(t.jugador().global_position() + glm::vec3(1.0f, 0.0f, 0.0f));
             EXPECT_FALSE(t.jugador().escudo);  // the hit landed
         }},
        {"a stomp", &comun::Vibracion::PISOTON, [](VibrarSendero& t) { t.jugador().rebotar(); }},
        {"lightning", &comun::Vibracion::RAYO, [](VibrarSendero& t) {
             t.arbol->input().press_action(comun::Acciones::RAYO);
             t.arbol->frame(1.0 / 60);
             t.arbol->input().release_action(comun::Acciones::RAYO);
         }},
    };
    for (bool con_vibracion : {true, false}) {
        comun::Ajustes a = guardado->ajustes();
        a.vibracion = con_vibracion;
        guardado->poner_ajustes(a);
        for (const CasoSendero& caso : casos) {
            // Stored anew for each case, since jugador() reaches the player through it.
            mundo = abrir(1);
            const size_t antes = sacudidas_de(*arbol).size();
            caso.hacer(*this);
            ASSERT_EQ(sacudidas_de(*arbol).size(), antes + (con_vibracion ? 1 : 0)) << caso.que;
            // With rumble off there is no new entry, and the last one, if any, would belong to
            // something earlier.
            if (!con_vibracion) continue;
            const auto& s = sacudidas_de(*arbol).back();
            EXPECT_FLOAT_EQ(s.low, caso.esperada->grave) << caso.que;
            EXPECT_FLOAT_EQ(s.high, caso.esperada->aguda) << caso.que;
            EXPECT_DOUBLE_EQ(s.seconds, caso.esperada->segundos) << caso.que;
        }
    }
}
