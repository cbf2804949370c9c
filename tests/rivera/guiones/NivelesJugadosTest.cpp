// The riverbank world on the game's own level file, and what it costs to draw.
#include "comun/Acciones.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Renderer.h"
#include "rivera/guiones/ArchivoNiveles.h"
#include "rivera/guiones/Bicho.h"
#include "rivera/guiones/Casillas.h"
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

// A ñandu hangs from the roof over each of worlds 5 and 8's platforms over
// thorns, and drops onto whoever passes under it there, where there is no
// room to jump onto it. Lightning takes it from behind, out of its reach: it
// opens the platform's column too, a hole he hops over.
TEST_F(NivelesJugados, TheNanduOverAPlatformFallsToLightningFromBehindIt) {
    struct Lugar {
        int mundo;
        int columna;  // the ñandu's
    };
    for (const Lugar l : {Lugar{5, 220}, Lugar{8, 267}}) {
        // The level with no other creature, so that only the ñandu stands in his way.
        rivera::Nivel n = rivera::ArchivoNiveles::leer(VELANDRO_SOURCE_DIR).niveles[size_t(l.mundo - 1)];
        for (int r = 0; r < n.alto(); ++r)
            for (int c = 0; c < int(n.filas[size_t(r)].size()); ++c) {
                char& t = n.filas[size_t(r)][size_t(c)];
                if (rivera::Casillas::bicho(t, l.mundo) && !(r == 3 && c == l.columna)) t = rivera::Casillas::VACIO;
            }
        ASSERT_EQ(n.casilla(l.columna, 3), 'n') << l.mundo;
        ASSERT_EQ(n.casilla(l.columna, 5), rivera::Casillas::PLATAFORMA) << l.mundo;
        const float x_nandu = float(l.columna) + 0.5f;
        // Running on under it, he dies.
        abrir(std::vector<rivera::Nivel>(8, n), l.mundo);
        jugador().set_global_position({x_nandu - 1.9f, 5.01f, 0.0f});
        correr(0.5);
        entrada().press_action(Acciones::RIVERA_DERECHA);
        for (int i = 0; i < 60 && !jugador().muerto; ++i) arbol->frame(PASO);
        entrada().release_action(Acciones::RIVERA_DERECHA);
        EXPECT_TRUE(jugador().muerto) << l.mundo;
        EXPECT_LT(jugador().global_position().x, x_nandu + 0.5f) << l.mundo;

        abrir(std::vector<rivera::Nivel>(8, n), l.mundo);
        ASSERT_EQ(mundo().bichos.size(), 1u);
        const engine::Ref<rivera::Bicho> nandu = mundo().bichos[0];
        // On the platform, 1.9 behind the ñandu: it hangs still.
        jugador().set_global_position({x_nandu - 1.9f, 5.01f, 0.0f});
        correr(0.5);
        ASSERT_TRUE(jugador().is_on_floor()) << l.mundo;
        ASSERT_FALSE(jugador().muerto) << l.mundo;
        entrada().press_action(Acciones::RIVERA_RAYO);
        arbol->frame(PASO);
        entrada().release_action(Acciones::RIVERA_RAYO);
        correr(0.3);
        EXPECT_TRUE(!nandu.get() || nandu.get()->muerto()) << l.mundo;
        // Over the hole the strike opened, and on along the platform.
        EXPECT_EQ(mundo().grilla.tile(l.columna - 1, 5), rivera::Casillas::VACIO) << l.mundo;
        entrada().press_action(Acciones::RIVERA_DERECHA);
        entrada().press_action(Acciones::RIVERA_SALTAR);
        correr(0.05);
        entrada().release_action(Acciones::RIVERA_SALTAR);
        for (int i = 0; i < 40 && jugador().global_position().x < x_nandu + 1.5f; ++i) arbol->frame(PASO);
        entrada().release_action(Acciones::RIVERA_DERECHA);
        EXPECT_FALSE(jugador().muerto) << l.mundo;
        EXPECT_GE(jugador().global_position().x, x_nandu + 1.5f) << l.mundo;
        EXPECT_GT(jugador().global_position().y, 4.9f) << l.mundo;
    }
}
