// The riverbank world on the game's own level file, and what it costs to draw.
#include "comun/Acciones.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Renderer.h"
#include "tests/rivera/guiones/RiveraFixture.h"

namespace {

using comun::Acciones;
using pruebas_rivera::Cambio;
using pruebas_rivera::nivel;
using pruebas_rivera::RiveraFixture;

struct NivelesJugados : RiveraFixture {
    // The draw calls of the screen's frames from here on (and the shadow pass's).
    std::pair<double, double> llamadas(int cuadros = 6) {
        engine::Renderer renderer(*arbol, std::make_unique<engine::NullBackend>());
        for (int i = 0; i < cuadros; ++i) {
            arbol->frame(PASO);
            renderer.draw_frame();
        }
        return {renderer.stats().draw_calls_mean(), renderer.stats().shadow_draw_calls_mean()};
    }
};

TEST_F(NivelesJugados, RunningRightFromTheEntryOfLevelOneKeepsHimOnTheGround) {
    rivera::Mundo* m = abrir_del_juego(1);
    ASSERT_TRUE(m->error().empty()) << m->error();
    asentar();
    ASSERT_TRUE(jugador().is_on_floor());
    const glm::vec3 inicio = jugador().global_position();
    entrada().press_action(Acciones::RIVERA_DERECHA);
    for (int i = 0; i < 120; ++i) {
        arbol->frame(PASO);
        ASSERT_TRUE(jugador().is_on_floor()) << "frame " << i;
        ASSERT_FALSE(jugador().muerto) << "frame " << i;
    }
    // Level one's bank runs flat to its first gap, 27 tiles on: he runs most of the way to it.
    EXPECT_GT(jugador().global_position().x - inicio.x, 8.0f);
    EXPECT_NEAR(jugador().global_position().y, inicio.y, 0.02f);
}

TEST_F(NivelesJugados, EveryLevelDrawsInAtMostFortyCallsPlusTheShadowPass) {
    abrir_del_juego(1);
    for (int n = 1; n <= 8; ++n) {
        cargar(n);
        const auto [llamadas_3d, sombra] = llamadas();
        EXPECT_GT(llamadas_3d, 5.0) << "world " << n;
        EXPECT_LE(llamadas_3d, 40.0) << "world " << n;
        EXPECT_GT(sombra, 0.0) << "world " << n;
    }
}

TEST_F(NivelesJugados, DrawCallsDoNotGrowWithTheLevelsTiles) {
    // One of each terrain group, and then hundreds of them over a level ten times as wide.
    abrir(nivel(30, 12, {{6, 5, "==S"}, {12, 9, "^"}}));
    const double pocas = llamadas().first;
    std::vector<Cambio> muchos;
    for (int c = 6; c < 290; c += 4) muchos.push_back({c, 5, "==S"});
    for (int c = 8; c < 290; c += 3) muchos.push_back({c, 9, "^"});
    abrir(nivel(300, 12, muchos));
    EXPECT_EQ(llamadas().first, pocas);
}

} // namespace
