// The settings service puts the player's keys onto the input map: a key
// changed and saved drives the action in a real world, across a restart.
#include "comun/Acciones.h"
#include "comun/Ajustador.h"
#include "comun/Controles.h"
#include "comun/Servicios.h"
#include "tests/rivera/guiones/RiveraFixture.h"

#include <gtest/gtest.h>

#include <memory>

using engine::Key;

namespace {

struct ControlesEnElMundo : pruebas_rivera::RiveraFixture {
    ControlesEnElMundo() { arbol->add_service(comun::Servicios::AJUSTADOR, std::make_unique<comun::Ajustador>()); }

    // The game started again on the same user folder: a new tree, a new store reading the file.
    void reiniciar() {
        arbol.reset();
        arbol = std::make_unique<engine::SceneTree>();
        comun::MapaEntrada::instalar(arbol->input());
        guardado = arbol->add_service("Guardado", std::make_unique<comun::Guardado>(usuario.path()));
        arbol->add_service("Congelador", std::make_unique<comun::Congelador>());
        sonido = arbol->add_service("Sonido", std::make_unique<comun::Sonido>(salida));
        arbol->add_service("Musica", std::make_unique<comun::Musica>(mezclador));
        arbol->add_service(comun::Servicios::AJUSTADOR, std::make_unique<comun::Ajustador>());
    }

    // Whether pressing the key in a fresh level makes him jump.
    bool salta_con(Key tecla) {
        abrir({pruebas_rivera::nivel(40, 12)});
        asentar();
        EXPECT_TRUE(jugador().is_on_floor());
        arbol->push_event(engine::InputEvent::key_event(tecla, true));
        bool salto = false;
        for (int i = 0; i < 4; ++i) {
            arbol->frame(PASO);
            salto = salto || jugador().velocity().y > 0.0f;
        }
        arbol->push_event(engine::InputEvent::key_event(tecla, false));
        arbol->frame(PASO);
        return salto;
    }
};

} // namespace

TEST_F(ControlesEnElMundo, AKeyChangedAndSavedDrivesTheActionAndTheOldOneNoLongerDoesAcrossARestart) {
    ASSERT_EQ(guardado->actual(), "Ana");
    EXPECT_TRUE(salta_con(Key::Space));
    EXPECT_FALSE(salta_con(Key::G));

    comun::Controles c = guardado->controles();
    ASSERT_EQ(c.poner_tecla(comun::Acciones::RIVERA_SALTAR, 0, Key::G).resultado, comun::Controles::Resultado::Puesta);
    guardado->poner_controles(c);
    EXPECT_TRUE(salta_con(Key::G));
    EXPECT_FALSE(salta_con(Key::Space));
    EXPECT_TRUE(salta_con(Key::W));  // the other slots stay

    reiniciar();
    EXPECT_EQ(guardado->controles(), c);
    EXPECT_TRUE(salta_con(Key::G));
    EXPECT_FALSE(salta_con(Key::Space));

    // Another profile plays with its own: the factory's.
    ASSERT_TRUE(guardado->crear("Beto"));
    EXPECT_TRUE(salta_con(Key::Space));
    EXPECT_FALSE(salta_con(Key::G));
    guardado->elegir("Ana");
    EXPECT_TRUE(salta_con(Key::G));
}
