// The intro: the logo's sequence, the press that skips it, once, and the run
// that goes on without the logo file.
#include "menu/Intro.h"

#include "engine/core/Log.h"
#include "engine/ui/TextureRect.h"
#include "tests/menu/EscenaDeMenu.h"

#include <gtest/gtest.h>

using comun::Reglas;
using testing_support::EscenaDeMenu;

// The times add up across the calls: segundos() runs whole frames of 1/60 s, so the checks fall at
// 0.25, 0.75, 2.35, 2.55 and 2.65 s after abrir(), whose own frame makes the screen change. Moving
// one wait shifts every check after it.
TEST(Intro, TheLogoFadesInHoldsFadesOutAndThenTheMenuOpens) {
    EscenaDeMenu s;
    s.abrir(Reglas::PANTALLA_INTRO);
    auto* intro = dynamic_cast<menu::Intro*>(s.tree.current_screen());
    ASSERT_NE(intro, nullptr);
    engine::TextureRect* logo = intro->logo();
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->tint(), glm::vec4(menu::Intro::ORO, 1.0f));
    EXPECT_EQ(logo->fit(), engine::TextureFit::Fit);
    // A 340 × 340 box in the middle of the screen.
    const engine::Rect2 caja = logo->global_rect();
    // Half of 340 is 170, so the box centred on (640, 360) starts at (470, 190).
    EXPECT_EQ(caja.position, glm::vec2(640 - 170, 360 - 170));
    EXPECT_EQ(caja.size, glm::vec2(340, 340));
    EXPECT_LT(logo->modulate().w, 0.1f);
    s.segundos(0.25);
    EXPECT_NEAR(logo->modulate().w, 0.5f, 0.05f);  // halfway in
    s.segundos(0.5);
    EXPECT_FLOAT_EQ(logo->modulate().w, 1.0f);  // held
    // 2.35 s in all, or 141 frames: the fade out has begun but the screen must not have changed.
    s.segundos(1.6);
    EXPECT_LT(logo->modulate().w, 1.0f);  // going out
    EXPECT_EQ(s.tree.current_screen_path(), Reglas::PANTALLA_INTRO);
    s.segundos(0.2);  // 2.55 s: not yet
    EXPECT_EQ(s.tree.current_screen_path(), Reglas::PANTALLA_INTRO);
    s.segundos(0.1);  // 2.65 s
    EXPECT_EQ(s.tree.current_screen_path(), Reglas::PANTALLA_MENU);
    EXPECT_EQ(s.menus_abiertos, 1);
}

TEST(Intro, AnyPressGoesToTheMenuAtOnceAndOnlyOnce) {
    const auto tecla = [](EscenaDeMenu& s) { s.send(engine::InputEvent::key_event(engine::Key::A, true)); };
    const auto raton = [](EscenaDeMenu& s) { s.press({100, 100}); };
    const auto dedo = [](EscenaDeMenu& s) {
        s.send(engine::InputEvent::touch_event(engine::InputEvent::Type::TouchDown, 0, {100, 100}));
    };
    const auto mando = [](EscenaDeMenu& s) {
        s.send(engine::InputEvent::pad_button_event(0, engine::PadButton::B, true));
    };
    // The unary plus turns each captureless lambda into a plain function pointer; without it the
    // four have different types and the list cannot be deduced.
    for (auto pulsar : {+tecla, +raton, +dedo, +mando}) {
        EscenaDeMenu s;
        s.abrir(Reglas::PANTALLA_INTRO);
        s.segundos(0.3);
        pulsar(s);
        // The screen changes only at the end of a frame, so this press still reaches the intro.
        // The menu's factory raises menus_abiertos, so 1 means a single menu was built.
        pulsar(s);  // a second press in the same frame
        s.frame();
        EXPECT_EQ(s.tree.current_screen_path(), Reglas::PANTALLA_MENU);
        EXPECT_EQ(s.menus_abiertos, 1);
    }
    // A key held down repeating is no press.
    EscenaDeMenu s;
    s.abrir(Reglas::PANTALLA_INTRO);
    // The last argument marks the key event as a repeat.
    s.send(engine::InputEvent::key_event(engine::Key::A, true, true));
    s.send(engine::InputEvent::key_event(engine::Key::A, false));
    s.frame();
    EXPECT_EQ(s.tree.current_screen_path(), Reglas::PANTALLA_INTRO);
}

TEST(Intro, WithoutTheLogoFileItNamesItOnceAndKeepsItsTime) {
    // Declared before the scene so that it is already capturing when abrir() builds the intro.
    engine::LogCapture registro;
    testing_support::DatosDeMenu::Partes partes;
    partes.logo = false;
    EscenaDeMenu s(partes);
    s.abrir(Reglas::PANTALLA_INTRO);
    auto* intro = dynamic_cast<menu::Intro*>(s.tree.current_screen());
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->logo(), nullptr);
    int lineas = 0;
    // Each line adds 0 or 1, however often it holds the path.
    for (const auto& l : registro.lines()) lineas += l.text.find("menu/logo-quimbrel.png") != std::string::npos;
    EXPECT_EQ(lineas, 1);
    s.segundos(2.5);
    EXPECT_EQ(s.tree.current_screen_path(), Reglas::PANTALLA_INTRO);
    s.segundos(0.2);
    EXPECT_EQ(s.tree.current_screen_path(), Reglas::PANTALLA_MENU);
}

TEST(Intro, BackOnTheIntroQuits) {
    EscenaDeMenu s;
    s.abrir(Reglas::PANTALLA_INTRO);
    s.atras();
    EXPECT_TRUE(s.tree.quit_requested());
}
