/*
 * Checks the bestiary screen from inside and from outside. Some tests build it in a SceneTree of
 * their own, a few of them drawing it through a NullBackend whose list of opaque calls and
 * instances can be counted; others launch the game binary through correr and judge its exit code
 * and output. The last one pushes input events into a UiScene and looks at whether the tree asks
 * to quit. Bestiaries belong to their tree, so the pointers kept to them are used only while that
 * tree lives.
 */
#include "app/Bestiario.h"

#include "app/Rotulos.h"
#include "comun/Guardado.h"
#include "comun/Servicios.h"
#include "engine/core/SceneTree.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Renderer.h"
#include "tests/support/Partes.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiScene.h"

#include "tests/support/RunGame.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

using app::Bestiario;
using comun::Modo;

namespace {

testing_support::GameRun correr(const std::string& args) { return testing_support::run_game(args, "SDL_AUDIODRIVER=dummy"); }

// Reads the number after the key in the --stats output. The key with its quotes and colon is 13
// characters long, so stod starts right behind it and stops at the first character that cannot
// belong to a number. Without the key the result is -1, which would pass a check for "at most 40":
// callers need a lower bound too.
double llamadas(const std::string& json) {
    const auto at = json.find("\"draw_calls\":");
    return at == std::string::npos ? -1.0 : std::stod(json.substr(at + 13));
}

} // namespace

TEST(Bestiario, StandsEveryCreatureOfItsModeNamedByItsKind) {
    for (Modo modo : {Modo::SENDERO, Modo::RIVERA}) {
        engine::SceneTree tree;
        auto* b = static_cast<Bestiario*>(tree.root()->add_child(std::make_unique<Bestiario>(modo)));
        EXPECT_EQ(b->cuerpos().size(), 18u);
        for (auto* cuerpo : b->cuerpos()) EXPECT_GE(testing_support::partes(*cuerpo).size(), 8u);
        auto* rotulos = b->find_child_of_type<app::Rotulos>();
        ASSERT_NE(rotulos, nullptr);
        // Only the number of labels is compared with the 18 bodies, not their text.
        EXPECT_EQ(rotulos->cantidad(), 18u);
    }
}

TEST(Bestiario, DrawsInAFewBatchesWhateverTheNumberOfCreatures) {
    // Three bestiaries side by side draw in as many calls as one.
    auto contar = [](int copias) {
        engine::SceneTree tree;
        for (int i = 0; i < copias; ++i) {
            auto* b = static_cast<Bestiario*>(tree.root()->add_child(std::make_unique<Bestiario>(Modo::RIVERA)));
            // Copies are shifted in depth by a hundredth each (0, -0.01, -0.02), so no two share a
            // position.
            b->set_position({0.0f, 0.0f, -0.01f * float(i)});
        }
        engine::Renderer renderer(tree, std::make_unique<engine::NullBackend>());
        renderer.draw_frame();
        const auto& lista = static_cast<engine::NullBackend&>(renderer.backend()).screen_view();
        // Shows that the extra copies were really drawn: one must give more than 450 instances,
        // three more than 1350. Otherwise equal call counts could come from copies that never
        // reached the list.
        EXPECT_GT(lista.instances.size(), 900u * size_t(copias) / 2);
        return lista.opaque.size();
    };
    const size_t una = contar(1);
    // The lower bound keeps an almost empty scene from passing as a well batched one.
    EXPECT_GE(una, 6u);
    EXPECT_LE(una, 30u);
    EXPECT_EQ(contar(3), una);
}

TEST(Bestiario, EitherModesBestiaryRendersInAtMostFortyDrawCalls) {
    testing_support::TempDir dir;
    for (const char* modo : {"sendero", "rivera"}) {
        const testing_support::GameRun s = correr(std::string("--headless --screen bestiario --mode ") + modo +
                                " --frames 3 --stats --user-dir " + dir.path().string());
        ASSERT_EQ(s.code, 0) << s.output;
        const double n = llamadas(s.output);
        // Also catches the -1 of a report without the count.
        EXPECT_GT(n, 6.0) << modo << ": " << s.output;
        EXPECT_LE(n, 40.0) << modo << ": " << s.output;
    }
}

TEST(Bestiario, TakesEitherModeAndNoOther) {
    testing_support::TempDir dir;
    const std::string user = " --user-dir " + dir.path().string();
    // The bad mode is refused both with the bestiary asked for and without it.
    for (const char* args : {"--headless --frames 1 --mode nada", "--headless --frames 1 --screen bestiario --mode nada"}) {
        const testing_support::GameRun s = correr(args + user);
        EXPECT_EQ(s.code, 1) << args;
        EXPECT_NE(s.output.find("--mode expects sendero or rivera"), std::string::npos) << s.output;
    }
    // A valid mode with the same arguments ends in 0, so the failures above are due to the mode
    // alone.
    EXPECT_EQ(correr("--headless --frames 1 --screen bestiario --mode rivera" + user).code, 0);
}

TEST(Bestiario, TheRiverbankCreaturesFaceLeftMirroredInTheSameCalls) {
    // Play faces riverbank creatures left by mirroring their face pivot: the
    // bestiary shows them so, drawn in as many calls as facing right.
    auto dibujar = [](bool a_la_izquierda, std::vector<float>& escalas) {
        engine::SceneTree tree;
        auto* b = static_cast<Bestiario*>(
            tree.root()->add_child(std::make_unique<Bestiario>(Modo::RIVERA, a_la_izquierda)));
        for (auto* cuerpo : b->cuerpos()) {
            auto* cara = cuerpo->find_child("Cara");
            // The sign of the pivot's basis: -1 mirrored.
            escalas.push_back(cara ? glm::determinant(static_cast<engine::Node3D*>(cara)->transform().basis) : 0.0f);
        }
        engine::Renderer renderer(tree, std::make_unique<engine::NullBackend>());
        renderer.draw_frame();
        const auto& lista = static_cast<engine::NullBackend&>(renderer.backend()).screen_view();
        size_t espejadas = 0;
        for (const auto& c : lista.opaque) espejadas += c.mirrored ? c.instance_count : 0;
        // Facing left, fewer than 10 instances may stay unmirrored; facing right, where none is
        // mirrored, 10000 is merely a ceiling wide enough for the whole scene.
        EXPECT_LT(lista.instances.size() - espejadas, a_la_izquierda ? 10u : 10000u) << "only the ledges stay unmirrored";
        return std::pair(lista.opaque.size(), espejadas);
    };
    std::vector<float> derecha, izquierda;
    const auto [llamadas_derecha, espejadas_derecha] = dibujar(false, derecha);
    const auto [llamadas_izquierda, espejadas_izquierda] = dibujar(true, izquierda);
    EXPECT_EQ(derecha, std::vector<float>(18, 1.0f));
    EXPECT_EQ(izquierda, std::vector<float>(18, -1.0f));
    EXPECT_EQ(espejadas_derecha, 0u);
    EXPECT_GT(espejadas_izquierda, 450u);
    // Mirroring may change the calls' flag but not split batches, so the count must match exactly.
    EXPECT_EQ(llamadas_izquierda, llamadas_derecha);
}

TEST(Bestiario, FacesLeftOrRightAndNoOtherWay) {
    testing_support::TempDir dir;
    const std::string user = " --user-dir " + dir.path().string();
    const testing_support::GameRun s = correr("--headless --frames 1 --screen bestiario --mode rivera --facing up" + user);
    EXPECT_EQ(s.code, 1) << s.output;
    EXPECT_NE(s.output.find("--facing expects left or right"), std::string::npos) << s.output;
    EXPECT_EQ(correr("--headless --frames 1 --screen bestiario --mode rivera --facing left" + user).code, 0);
}

// A screen reached only from the command line: leaving it ends the run, by the
// keyboard's Escape, a pad's B or the platform's back, as closing the window does.
TEST(Bestiario, EscapeThePadsBAndBackLeaveIt) {
    using engine::InputEvent;
    // Each case gives its events and whether they should end the run. The letter and pad A are
    // there to show that not just any press leaves the screen.
    const struct {
        const char* que;
        std::vector<InputEvent> eventos;
        bool sale;
    } casos[] = {
        {"Escape", {InputEvent::key_event(engine::Key::Escape, true), InputEvent::key_event(engine::Key::Escape, false)}, true},
        {"pad B",
         {InputEvent::pad_button_event(0, engine::PadButton::B, true),
          InputEvent::pad_button_event(0, engine::PadButton::B, false)},
         true},
        {"back", {InputEvent::notice_event(engine::Notice::BackRequest)}, true},
        {"a letter", {InputEvent::key_event(engine::Key::R, true), InputEvent::key_event(engine::Key::R, false)}, false},
        {"pad A",
         {InputEvent::pad_button_event(0, engine::PadButton::A, true),
          InputEvent::pad_button_event(0, engine::PadButton::A, false)},
         false},
    };
    for (const auto& c : casos) {
        // A fresh scene and save folder for each case, so a quit asked for by one cannot carry
        // over into the next.
        testing_support::UiScene s;
        testing_support::TempDir usuario;
        s.tree.add_service(comun::Servicios::GUARDADO, std::make_unique<comun::Guardado>(usuario.path()));
        s.tree.register_screen(Bestiario::RUTA, [] { return std::make_unique<Bestiario>(Modo::RIVERA); });
        ASSERT_TRUE(s.tree.change_screen(Bestiario::RUTA));
        // The screen gets a frame of its own before any input; the events pushed afterwards, press
        // and release together, are handled by the second frame.
        s.frame();
        ASSERT_NE(dynamic_cast<Bestiario*>(s.tree.current_screen()), nullptr);
        for (const InputEvent& e : c.eventos) s.tree.push_event(e);
        s.frame();
        EXPECT_EQ(s.tree.quit_requested(), c.sale) << c.que;
    }
}
