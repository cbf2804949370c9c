// The screen the critter screenshots are taken on: in every world it puts
// the player three cells of the path short of the first critter on the
// path, which is awake and coming at him a moment later.
#include "app/BichosDeSendero.h"
#include "comun/Visita.h"
#include "engine/core/SceneTree.h"
#include "senderos/guiones/Grilla.h"
#include "senderos/guiones/Mundo.h"
#include "senderos/guiones/Velandro.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(BichosDeSendero, EveryWorldShowsACritterAwakeAheadOfThePlayer) {
    testing_support::TempDir datos;
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE(n);
        engine::SceneTree arbol;
        testing::internal::CaptureStdout();
        arbol.change_screen_to(std::make_unique<app::BichosDeSendero>(datos.path(), n, 1970));
        for (int i = 0; i < 60; ++i) arbol.frame(1.0 / 60);
        testing::internal::GetCapturedStdout();
        auto* pantalla = dynamic_cast<app::BichosDeSendero*>(arbol.current_screen());
        ASSERT_NE(pantalla, nullptr);
        auto* visita = pantalla->find_child_of_type<comun::Visita>();
        ASSERT_NE(visita, nullptr);
        auto& mundo = static_cast<senderos::Mundo&>(visita->constructor());
        ASSERT_NE(mundo.jugador.get(), nullptr);
        const std::vector<senderos::Celda> ruta = senderos::Grilla::camino(mundo.filas, mundo.info.entrada, mundo.info.jefe);
        const auto aqui = std::find(ruta.begin(), ruta.end(), senderos::Mundo::celda_de(mundo.jugador->global_position()));
        ASSERT_NE(aqui, ruta.end());
        EXPECT_GE(aqui - ruta.begin(), 1);
        bool delante = false;
        for (const auto& r : mundo.bichos)
            if (const comun::VistaDeBicho* b = r.get(); b && b->despierto() &&
                glm::distance(b->posicion(), mundo.jugador->global_position()) <
                    float(app::BichosDeSendero::ANTES + 1) * senderos::Mundo::CELDA)
                delante = true;
        EXPECT_TRUE(delante);
    }
}
