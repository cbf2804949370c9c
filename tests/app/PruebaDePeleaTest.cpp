// Every trail boss beaten in the game as it runs: the real trail world
// screen with its real services, played from each world's entrance by the
// pilot, who reads the bosses through the world's views of them and presses
// the player's own actions. Each fight must end with the boss's fall and the
// portal, which takes the player on to the next world; in world 8 with the
// finale and its closing message.
#include "app/PruebaDePelea.h"

#include "comun/Hud.h"
#include "comun/Musica.h"
#include "comun/Visita.h"
#include "engine/core/Rng.h"
#include "engine/physics/PhysicsWorld.h"
#include "senderos/guiones/Final.h"
#include "senderos/guiones/Grilla.h"
#include "senderos/guiones/Mundo.h"
#include "senderos/guiones/Camara.h"
#include "senderos/guiones/Piloto.h"
#include "senderos/guiones/Portal.h"
#include "senderos/guiones/Velandro.h"
#include "engine/physics/CameraBoom.h"
#include "tests/senderos/guiones/MundoFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <ostream>

namespace {

constexpr double DT = 1.0 / 60;

struct Fin {
    int mundo;
    const char* jefe;
    const char* mensaje;  // what the HUD shows once the world has been won
};

void PrintTo(const Fin& f, std::ostream* os) { *os << "world " << f.mundo << " (" << f.jefe << ")"; }

const Fin FINES[] = {
    {1, "teju", "¡Se abre el portal!"},   {2, "mboi", "¡Se abre el portal!"},
    {3, "monai", "¡Se abre el portal!"},  {4, "jasy", "¡Se abre el portal!"},
    {5, "kurupi", "¡Se abre el portal!"}, {6, "aoao", "¡Se abre el portal!"},
    {7, "luiso", "¡Se abre el portal!"},  {8, "tau", "VELANDRO HA KERANA"},
};

struct PeleaScriptada : pruebas_sendero::MundoFixture, testing::WithParamInterface<Fin> {
    app::PruebaDePelea* pantalla = nullptr;

    void abrir_pelea(int n) {
        // The effects of play (teleports, splits) drawn as a --seed run draws them, so a failure replays.
        engine::seed_unseeded_rng(uint64_t(1970 + n));
        testing::internal::CaptureStdout();
        arbol->change_screen_to(std::make_unique<app::PruebaDePelea>(datos.path(), n, 1970), "prueba/pelea");
        arbol->frame(DT);
        arbol->frame(DT);
        testing::internal::GetCapturedStdout();
        pantalla = static_cast<app::PruebaDePelea*>(arbol->current_screen());
        visita = &pantalla->visita();
    }
    // Frames until the condition holds (at most `tope`), or −1.
    int hasta(const std::function<bool()>& cond, int tope) {
        for (int f = 1; f <= tope; ++f) {
            arbol->frame(DT);
            if (cond()) return f;
        }
        return -1;
    }
};

} // namespace

TEST_P(PeleaScriptada, TheBossFallsAndTheWorldEnds) {
    const Fin& fin = GetParam();
    abrir_pelea(fin.mundo);
    senderos::Mundo& m = pantalla->mundo();
    ASSERT_EQ(m.jefes.size(), 1u);
    const senderos::Grilla::Jefe* tabla = senderos::Grilla::jefe(m.caracter(m.info.jefe));
    ASSERT_NE(tabla, nullptr);
    EXPECT_EQ(tabla->clase, fin.jefe);
    const int avati = visita->avati;

    // Through the trail to the arena, and the fight: at most five minutes of play.
    testing::internal::CaptureStdout();
    const int cayo = hasta([&] { return m.desenlace.vencido; }, 5 * 60 * 60);
    const std::string salida = testing::internal::GetCapturedStdout();
    ASSERT_GT(cayo, 0) << "world " << fin.mundo << ": the boss still stands, " << visita->vidas << " lives";
    EXPECT_GT(pantalla->pelea(), 0.0);
    EXPECT_EQ(m.jefes_vivos(), 0);
    EXPECT_GE(visita->vidas, 1);
    EXPECT_GE(visita->avati, avati + 10);  // the boss's 10, and whatever he picked up
    std::printf("world %d (%s): fallen after %.1f s of play, %.1f s of fighting, %d lives left\n", fin.mundo,
                fin.jefe, cayo * DT, pantalla->pelea(), visita->vidas);

    if (fin.mundo < 8) {
        // The portal rises where it fell; walked into, it takes him to the next world.
        ASSERT_NE(m.raiz->find_child_of_type<senderos::Portal>(), nullptr);
        EXPECT_EQ(hud()->mensaje(), fin.mensaje);
        testing::internal::CaptureStdout();
        const int cruzo = hasta([&] { return visita->mundo == fin.mundo + 1 && m.mundo == fin.mundo + 1; }, 20 * 60);
        testing::internal::GetCapturedStdout();
        EXPECT_GT(cruzo, 0) << "world " << fin.mundo << ": the portal did not take him on";
        return;
    }
    // World 8: no portal but Kerana, with the music off; reached, the ending plays out.
    EXPECT_EQ(m.raiz->find_child_of_type<senderos::Portal>(), nullptr);
    const auto* final = m.raiz->find_child_of_type<senderos::Final>();
    ASSERT_NE(final, nullptr);
    EXPECT_FALSE(musica->encendida);
    const int termina = hasta([&] { return hud()->mensaje() == fin.mensaje; }, 30 * 60);
    ASSERT_GT(termina, 0);
    EXPECT_TRUE(final->terminado());
    EXPECT_EQ(hud()->bajada(), "Hasta acá llega el camino");
}

TEST_P(PeleaScriptada, TheCameraLooksDownTheTrailAsHeWalks) {
    // Walking the trail to the arena, the pilot turns the camera with the
    // look stick as a player would: it looks the way he runs, and a bend
    // squeezes the arm against a wall for a moment, never for long. (Left
    // where it stood, the camera looks the way he runs for a third to two
    // thirds of the way, and stays squeezed up to four to seven seconds at a time.)
    const Fin& fin = GetParam();
    abrir_pelea(fin.mundo);
    senderos::Mundo& m = pantalla->mundo();
    int andando = 0, de_frente = 0, apretada = 0, seguidos = 0, mas_seguidos = 0;
    testing::internal::CaptureStdout();
    for (int f = 0; f < 4 * 60 * 60 && pantalla->piloto().fase() != senderos::Piloto::Fase::Pelea; ++f) {
        arbol->frame(DT);
        const senderos::Velandro* j = m.jugador.get();
        const senderos::Camara* camara = m.camara();
        if (!j || j->muerto || !camara || pantalla->piloto().fase() != senderos::Piloto::Fase::Camino) continue;
        const glm::vec3 v(j->velocity().x, 0.0f, j->velocity().z);
        if (glm::length(v) < 0.8f * senderos::Velandro::VEL_MAX) continue;
        ++andando;
        glm::vec3 mira = -camara->global_transform().basis[2];
        mira.y = 0.0f;
        if (glm::dot(glm::normalize(mira), glm::normalize(v)) > std::cos(glm::radians(60.0f))) ++de_frente;
        const engine::CameraBoom* brazo = camara->brazo.get();
        if (brazo && brazo->current_length() < 0.5f * brazo->length()) {
            ++apretada;
            mas_seguidos = std::max(mas_seguidos, ++seguidos);
        } else {
            seguidos = 0;
        }
    }
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(pantalla->piloto().fase(), senderos::Piloto::Fase::Pelea) << "world " << fin.mundo << ": no fight";
    ASSERT_GT(andando, 20 * 60) << "world " << fin.mundo;
    std::printf("world %d: %d frames running, the camera ahead in %.0f%%, the arm squeezed in %.1f%%, at most %d "
                "frames in a row\n",
                fin.mundo, andando, 100.0 * de_frente / andando, 100.0 * apretada / andando, mas_seguidos);
    EXPECT_GT(de_frente, andando * 9 / 10) << "world " << fin.mundo;
    EXPECT_LT(apretada, andando / 20) << "world " << fin.mundo;
    EXPECT_LT(mas_seguidos, 60) << "world " << fin.mundo;
}

INSTANTIATE_TEST_SUITE_P(CadaMundo, PeleaScriptada, testing::ValuesIn(FINES),
                         [](const testing::TestParamInfo<Fin>& i) { return "Mundo" + std::to_string(i.param.mundo); });
