// The visit that both modes share, hosting a small flat mode written here:
// no trail code at all. Lives, the wait after a death, game over and its
// choices, the world keys, the pause and its reasons, and loads between frames.
#include "comun/Contexto.h"
#include "comun/FinDelJuego.h"
#include "comun/Guardado.h"
#include "comun/Hud.h"
#include "comun/MapaEntrada.h"
#include "comun/Mundo.h"
#include "comun/Musica.h"
#include "comun/Pausa.h"
#include "comun/Reglas.h"
#include "comun/Servicios.h"
#include "comun/Sonido.h"
#include "comun/Visita.h"
#include "engine/audio/Mixer.h"
#include "engine/core/SceneTree.h"
#include "engine/input/InputEvent.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using comun::MotivoDePausa;
using comun::Visita;
using engine::InputEvent;
using engine::Key;

namespace {

constexpr double DT = 1.0 / 60.0;

// A node of a world root that notes the frames in which it ran.
struct Testigo : engine::Node {
    int carga;
    std::vector<std::pair<uint64_t, int>>* bitacora;
    Testigo(int c, std::vector<std::pair<uint64_t, int>>* b) : Node("Testigo"), carga(c), bitacora(b) {}
    void physics_update(double) override { bitacora->push_back({tree()->frame_count(), carga}); }
};

struct HudPlano : comun::Hud {
    HudPlano() : comun::Hud("HudPlano") {}
    std::unique_ptr<comun::Pausa> _nueva_pausa() override { return std::make_unique<comun::Pausa>(); }
    bool _con_jugador() const override { return true; }
    void draw_control(engine::Canvas&) override {}
};

// The smallest mode: each load is one empty root; it tells its load as the
// real modes do, and keeps a log of what the visit asked of it.
struct MundoPlano : comun::Mundo, comun::Contexto {
    struct Carga {
        int numero;
        bool desde_bandera;
    };
    std::vector<Carga> cargas;
    std::vector<std::pair<uint64_t, int>> bitacora;  // which load's root ran in which frame
    engine::Node* raiz = nullptr;
    int fines = 0;

    MundoPlano() : comun::Mundo("Plano") {}
    std::string_view modo() const override { return "rivera"; }
    comun::Contexto& contexto() override { return *this; }
    void construir(int numero, bool desde_bandera) override {
        if (raiz) remove_child(raiz).reset();
        cargas.push_back({numero, desde_bandera});
        raiz = add<engine::Node>("Raiz");
        raiz->add<Testigo>(int(cargas.size()), &bitacora);
        if (desde_bandera) avisar("Volvés al comienzo", "", 2.0);
        else avisar(titulo(), "", 3.4);
    }
    std::unique_ptr<comun::Hud> crear_hud() override { return std::make_unique<HudPlano>(); }
    std::string titulo() const override {
        char t[48];
        std::snprintf(t, sizeof t, "Mundo plano · Orilla %d ", cargas.empty() ? 0 : cargas.back().numero);
        return t;
    }
    std::string siguiente_camara() override { return "DE LADO"; }
    void al_fin_del_juego() override { ++fines; }
};

struct VisitaTest : ::testing::Test {
    testing_support::TempDir usuario;
    engine::Mixer mezclador{48000};
    engine::SceneTree arbol;
    comun::Guardado* guardado = nullptr;
    comun::Musica* musica = nullptr;
    Visita* v = nullptr;
    MundoPlano* plano = nullptr;

    VisitaTest() {
        comun::MapaEntrada::instalar(arbol.input());
        guardado = arbol.add_service(comun::Servicios::GUARDADO, std::make_unique<comun::Guardado>(usuario.path()));
        guardado->crear("Ana");
        arbol.add_service(comun::Servicios::SONIDO, std::make_unique<comun::Sonido>(mezclador));
        musica = arbol.add_service(comun::Servicios::MUSICA, std::make_unique<comun::Musica>(mezclador));
    }

    // Changes to a visit of the flat mode; `cuadros` frames run after the request.
    void abrir(int mundo = 1, int cuadros = 2) {
        auto nuevo = std::make_unique<MundoPlano>();
        plano = nuevo.get();
        auto visita = std::make_unique<Visita>(std::move(nuevo), mundo);
        v = visita.get();
        arbol.change_screen_to(std::move(visita), "plano/mundo");
        for (int i = 0; i < cuadros; ++i) arbol.frame(DT);
    }
    void esperar(double segundos) {
        for (int i = 0; i < int(segundos * 60 + 0.5); ++i) arbol.frame(DT);
    }
    void tecla(Key k, bool repeticion = false) {
        arbol.push_event(InputEvent::key_event(k, true, repeticion));
        arbol.frame(DT);
    }
    void aviso(engine::Notice n) {
        arbol.push_event(InputEvent::notice_event(n));
        arbol.frame(DT);
    }
    // Loses lives until game over shows.
    void perder_todo() {
        while (!v->fin()) {
            v->perder_vida();
            esperar(1.4);
        }
    }
};

} // namespace

TEST_F(VisitaTest, ItOpensOnTheWorldAskedForWithTheStoredJourney) {
    guardado->guardar_viaje("rivera", 2, 17);
    guardado->mundo_pedido = 4;
    abrir(1);
    ASSERT_EQ(plano->cargas.size(), 1u);
    EXPECT_EQ(plano->cargas[0].numero, 4);
    EXPECT_EQ(v->mundo_inicial, 4);
    EXPECT_EQ(guardado->mundo_pedido, 0);
    EXPECT_EQ(v->vidas, 2);
    EXPECT_EQ(v->avati, 17);
    EXPECT_EQ(guardado->mundo_max("rivera"), 4);
    EXPECT_EQ(v->hud()->mensaje(), "Mundo plano · Orilla 4 ");
}

TEST_F(VisitaTest, AvatiStopAtTheMostTheHudCounts) {
    // A save from before the cap: the largest int there was, and one pickup more.
    guardado->guardar_viaje("rivera", 2, 2147483647);
    abrir(1);
    EXPECT_EQ(v->avati, comun::Reglas::MAX_AVATI);
    v->sumar_avati(1);
    EXPECT_EQ(v->avati, comun::Reglas::MAX_AVATI);
    v->guardar_viaje();
    EXPECT_EQ(guardado->viaje("rivera").avati, comun::Reglas::MAX_AVATI);
    // Just below the cap a pickup counts, up to the cap and no further.
    v->avati = comun::Reglas::MAX_AVATI - 3;
    v->sumar_avati(2);
    EXPECT_EQ(v->avati, comun::Reglas::MAX_AVATI - 1);
    v->sumar_avati(2);
    EXPECT_EQ(v->avati, comun::Reglas::MAX_AVATI);
    // Set from outside past the cap (no path of the game does), a sum still cannot overflow.
    v->avati = 2147483647;
    v->sumar_avati(10);
    EXPECT_EQ(v->avati, comun::Reglas::MAX_AVATI);
}

TEST_F(VisitaTest, ALostLifeWaitsThroughAPauseThenReloadsFromTheCheckpoint) {
    abrir(2);
    v->perder_vida();
    EXPECT_EQ(v->vidas, 2);
    v->alternar_pausa();  // the wait keeps counting while paused
    esperar(1.25);
    EXPECT_EQ(plano->cargas.size(), 1u);
    esperar(0.1);
    ASSERT_EQ(plano->cargas.size(), 2u);
    EXPECT_EQ(plano->cargas[1].numero, 2);
    EXPECT_TRUE(plano->cargas[1].desde_bandera);
    EXPECT_FALSE(v->fin());
    EXPECT_EQ(guardado->viaje("rivera").vidas, 2);  // written at every load
}

TEST_F(VisitaTest, TheLastLifeEndsInGameOverWithTheTradeFromTwentyAvati) {
    const struct {
        int avati;
        bool canje;
    } casos[] = {{19, false}, {20, true}, {35, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.avati);
        abrir(3);
        v->vidas = 1;
        v->avati = c.avati;
        v->perder_vida();
        esperar(1.4);
        comun::FinDelJuego* fin = v->fin();
        ASSERT_NE(fin, nullptr);
        EXPECT_EQ(fin->llegaste, "Orilla 3");
        EXPECT_EQ(fin->avati, c.avati);
        EXPECT_EQ(fin->precio, 20);
        EXPECT_EQ(fin->parent(), v->hud());
        EXPECT_TRUE(arbol.is_paused());
        EXPECT_EQ(v->pausador().motivo(), MotivoDePausa::FinDelJuego);
        EXPECT_EQ(plano->fines, 1);
        EXPECT_EQ(guardado->viaje("rivera"), (comun::Guardado::Viaje{3, 0}));  // 0 lives reads back fresh

        fin->canjear.emit();
        arbol.frame(DT);
        if (!c.canje) {
            EXPECT_NE(v->fin(), nullptr);
            EXPECT_EQ(v->avati, 19);
            EXPECT_TRUE(arbol.is_paused());
            continue;
        }
        EXPECT_EQ(v->fin(), nullptr);
        EXPECT_FALSE(arbol.is_paused());
        EXPECT_EQ(v->vidas, 1);
        EXPECT_EQ(v->avati, c.avati - 20);
        ASSERT_EQ(plano->cargas.size(), 2u);
        EXPECT_TRUE(plano->cargas[1].desde_bandera);
        // The trade's message replaces the reload's own.
        EXPECT_EQ(v->hud()->mensaje(), "¡Una vida más!");
        EXPECT_EQ(v->hud()->bajada(), "Cambiaste 20 avatí por un corazón");
    }
}

TEST_F(VisitaTest, OtraVezStartsAgainAtTheWorldTheVisitBeganWith) {
    abrir(5);
    v->cargar(7);
    arbol.frame(DT);
    v->avati = 12;
    perder_todo();
    v->fin()->otra_vez.emit();
    arbol.frame(DT);
    EXPECT_EQ(v->fin(), nullptr);
    EXPECT_FALSE(arbol.is_paused());
    EXPECT_EQ(plano->cargas.back().numero, 5);
    EXPECT_FALSE(plano->cargas.back().desde_bandera);
    EXPECT_EQ(v->vidas, 3);
    EXPECT_EQ(v->avati, 0);
}

TEST_F(VisitaTest, TheMenuChoiceSavesUnpausesAndLeaves) {
    bool menu = false;
    arbol.register_screen("menu/principal", [&] {
        menu = true;
        return std::make_unique<engine::Node>("menu");
    });
    abrir(2);
    v->vidas = 2;
    v->avati = 9;
    v->alternar_pausa();
    v->ir_al_menu();
    arbol.frame(DT);
    EXPECT_TRUE(menu);
    EXPECT_FALSE(arbol.is_paused());
    EXPECT_EQ(guardado->viaje("rivera"), (comun::Guardado::Viaje{2, 9}));
}

TEST_F(VisitaTest, TheWorldKeysLoadSwitchTheCameraAndTheMusicButNotWhilePaused) {
    abrir(1);
    tecla(Key::Num6);
    EXPECT_EQ(plano->cargas.back().numero, 6);
    tecla(Key::Num2, true);  // a repeat: ignored
    EXPECT_EQ(plano->cargas.size(), 2u);
    tecla(Key::R);
    ASSERT_EQ(plano->cargas.size(), 3u);
    EXPECT_EQ(plano->cargas.back().numero, 6);
    EXPECT_FALSE(plano->cargas.back().desde_bandera);
    tecla(Key::C);
    EXPECT_EQ(v->hud()->mensaje(), "Cámara");
    EXPECT_EQ(v->hud()->bajada(), "DE LADO");
    tecla(Key::M);
    EXPECT_FALSE(musica->encendida);
    EXPECT_EQ(v->hud()->mensaje(), "Música: no");
    tecla(Key::M);
    EXPECT_EQ(v->hud()->mensaje(), "Música: sí");
    v->alternar_pausa();
    tecla(Key::Num3);
    tecla(Key::M);
    EXPECT_EQ(plano->cargas.size(), 3u);
    EXPECT_TRUE(musica->encendida);
}

TEST_F(VisitaTest, AWorldKeyDuringTheDeathWaitCancelsIt) {
    const struct {
        int vidas;
        Key tecla;
        int mundo;
    } casos[] = {{2, Key::R, 3}, {1, Key::R, 3}, {1, Key::Num5, 5}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.vidas);
        abrir(3);
        v->vidas = c.vidas;
        v->perder_vida();
        esperar(0.5);
        tecla(c.tecla);
        esperar(2.0);
        // One load, the key's, and no game over in a world where he stands alive.
        ASSERT_EQ(plano->cargas.size(), 2u);
        EXPECT_EQ(plano->cargas[1].numero, c.mundo);
        EXPECT_FALSE(plano->cargas[1].desde_bandera);
        EXPECT_EQ(v->fin(), nullptr);
        EXPECT_FALSE(arbol.is_paused());
        EXPECT_GE(v->vidas, 1);
    }
}

TEST_F(VisitaTest, PausingDuringTheLastDeathLeavesOnlyTheGameOverOverlay) {
    abrir(1);
    v->vidas = 1;
    v->perder_vida();
    v->alternar_pausa();
    arbol.frame(DT);
    ASSERT_NE(v->hud()->pausa(), nullptr);
    esperar(1.4);
    ASSERT_NE(v->fin(), nullptr);
    EXPECT_EQ(v->hud()->pausa(), nullptr);
    EXPECT_FALSE(v->hud()->pausado());
    v->alternar_pausa();  // the player's toggle does nothing at game over
    EXPECT_EQ(v->hud()->pausa(), nullptr);
    EXPECT_TRUE(arbol.is_paused());
}

TEST_F(VisitaTest, ThePauseKnowsItsReasonAndShowsItsOverlay) {
    abrir(1);
    v->alternar_pausa();
    EXPECT_TRUE(arbol.is_paused());
    EXPECT_EQ(v->pausador().motivo(), MotivoDePausa::Jugador);
    EXPECT_NE(v->hud()->pausa(), nullptr);
    EXPECT_TRUE(v->hud()->pausado());
    aviso(engine::Notice::FocusLost);  // already paused: the reason stays
    EXPECT_EQ(v->pausador().motivo(), MotivoDePausa::Jugador);
    v->alternar_pausa();
    EXPECT_FALSE(arbol.is_paused());
    arbol.frame(DT);
    EXPECT_EQ(v->hud()->pausa(), nullptr);
    aviso(engine::Notice::AppPaused);
    EXPECT_EQ(v->pausador().motivo(), MotivoDePausa::AppPausada);
    EXPECT_NE(v->hud()->pausa(), nullptr);
    aviso(engine::Notice::BackRequest);  // back resumes like the player's toggle
    EXPECT_FALSE(arbol.is_paused());
}

TEST_F(VisitaTest, NoticesInTheFirstFramesAreAnsweredLikeAnyOther) {
    for (engine::Notice n : {engine::Notice::BackRequest, engine::Notice::FocusLost, engine::Notice::AppPaused}) {
        SCOPED_TRACE(int(n));
        arbol.set_paused(false);
        abrir(1, 1);  // the screen joined at the end of its first frame, and loaded then
        ASSERT_EQ(plano->cargas.size(), 1u);
        aviso(n);
        EXPECT_FALSE(arbol.quit_requested());
        EXPECT_TRUE(arbol.is_paused());
        EXPECT_NE(v->hud()->pausa(), nullptr);
        EXPECT_EQ(plano->cargas.size(), 1u);  // and the world is not loaded again
    }
}

TEST_F(VisitaTest, AtGameOverBackLeavesForTheMenu) {
    arbol.register_screen("menu/principal", [] { return std::make_unique<engine::Node>("menu"); });
    abrir(1);
    perder_todo();
    aviso(engine::Notice::BackRequest);
    arbol.frame(DT);
    EXPECT_EQ(arbol.current_screen()->name(), "menu");
    EXPECT_FALSE(arbol.is_paused());
}

TEST_F(VisitaTest, TheOldWorldNeverRunsAStepBesideTheNewOne) {
    abrir(1);
    v->cargar(2);
    v->cargar(3);  // the later request of the frame wins
    arbol.frame(DT);
    arbol.frame(DT);
    ASSERT_EQ(plano->cargas.size(), 2u);
    EXPECT_EQ(plano->cargas[1].numero, 3);
    for (size_t i = 1; i < plano->bitacora.size(); ++i) {
        if (plano->bitacora[i].first != plano->bitacora[i - 1].first) continue;
        EXPECT_EQ(plano->bitacora[i].second, plano->bitacora[i - 1].second) << "frame " << plano->bitacora[i].first;
    }
    EXPECT_EQ(plano->bitacora.back().second, 2);
}

TEST_F(VisitaTest, ThePortalGivesALifeBelowThreeAndLoadsTheNextWorld) {
    const struct {
        int mundo, vidas, vidas_despues;
        bool carga;
    } casos[] = {{2, 2, 3, true}, {2, 3, 3, true}, {8, 1, 2, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mundo * 10 + c.vidas);
        abrir(c.mundo);
        v->vidas = c.vidas;
        plano->cruzar_portal();
        EXPECT_EQ(v->vidas, c.vidas_despues);
        esperar(0.85);
        EXPECT_EQ(plano->cargas.size(), 1u);
        esperar(0.1);
        EXPECT_EQ(plano->cargas.size(), c.carga ? 2u : 1u);
        if (c.carga) {
            EXPECT_EQ(plano->cargas.back().numero, c.mundo + 1);
        }
    }
}

TEST_F(VisitaTest, AWorldKeyDuringThePortalsWaitLoadsThatWorldAndNothingAfterIt) {
    // Pressed early in the wait, and in the very frame the wait ends (the key's
    // request comes first in that frame, and must not be replaced).
    for (int antes : {6, 53}) {
        SCOPED_TRACE(antes);
        abrir(2);
        plano->cruzar_portal();
        for (int i = 0; i < antes; ++i) arbol.frame(DT);
        tecla(Key::Num5);
        esperar(1.5);
        ASSERT_EQ(plano->cargas.size(), 2u);
        EXPECT_EQ(plano->cargas.back().numero, 5);
        EXPECT_EQ(v->mundo, 5);
    }
}

TEST_F(VisitaTest, EveryLoadAskedBeginsANewEpoch) {
    abrir(1);
    const unsigned antes = v->epoca();
    v->cargar(3);
    v->cargar(4);
    EXPECT_EQ(v->epoca(), antes + 2);
    arbol.frame(DT);
    EXPECT_EQ(plano->cargas.size(), 2u);  // still one load for the frame, the later one
    EXPECT_EQ(plano->cargas.back().numero, 4);
}

TEST_F(VisitaTest, ALoadAskedBeforeTheVisitIsInTheTreeIsKept) {
    auto nuevo = std::make_unique<MundoPlano>();
    plano = nuevo.get();
    auto visita = std::make_unique<Visita>(std::move(nuevo), 2);
    v = visita.get();
    v->cargar(6, false);
    arbol.change_screen_to(std::move(visita), "plano/mundo");
    for (int i = 0; i < 3; ++i) arbol.frame(DT);
    ASSERT_EQ(plano->cargas.size(), 1u);
    EXPECT_EQ(plano->cargas.front().numero, 6);
    EXPECT_EQ(v->mundo, 6);
    EXPECT_EQ(v->mundo_inicial, 6);
    // And the visit goes on as any other: a key loads its world once.
    tecla(Key::Num3);
    esperar(0.1);
    ASSERT_EQ(plano->cargas.size(), 2u);
    EXPECT_EQ(plano->cargas.back().numero, 3);
}

TEST_F(VisitaTest, AContextAsksTheVisitForTheJourneyAndTheHud) {
    abrir(1);
    comun::Contexto& contexto = *plano;
    contexto.sumar_avati(3);
    contexto.sumar_avati(1);
    EXPECT_EQ(v->avati, 4);
    contexto.avisar("Banderín", "desde acá", 2.2);
    EXPECT_EQ(v->hud()->mensaje(), "Banderín");
    contexto.tintar({1, 0, 0, 0.5f}, 1.0);
    EXPECT_FLOAT_EQ(v->hud()->alfa_tinte(), 0.5f);
    contexto.perder_vida();
    EXPECT_EQ(v->vidas, 2);
    EXPECT_TRUE(v->esperando_tras_morir());
}
