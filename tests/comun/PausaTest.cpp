// The pause overlay: its buttons, the focus, the camera button, and the
// mouse with and without title.
#include "comun/CapaDeAjustes.h"
#include "comun/Colores.h"
#include "comun/Pausa.h"
#include "tests/support/UiScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using comun::Pausa;
using engine::Button;
using engine::ButtonState;
using engine::Key;
using testing_support::button_texts;
using testing_support::button_with_text;
using testing_support::center_of;
using testing_support::label_texts;
using testing_support::UiScene;

namespace {

// A paused game with a pause overlay over it, counting what it raises.
struct PausaScene : UiScene {
    // A borrowed pointer: the tree owns the overlay once it is added, so this dangles after the
    // overlay is removed.
    Pausa* pausa = nullptr;
    // Each counter bears the name of the overlay signal it counts.
    int seguir = 0, al_menu = 0, camara = 0;
    // The title flag, camera text and handlers are all in place before the overlay enters the
    // tree. An empty camera text is the default.
    explicit PausaScene(bool con_titulo, std::string camara_texto = "") {
        tree.set_paused(true);
        auto p = std::make_unique<Pausa>();
        p->con_titulo = con_titulo;
        p->camara_texto = std::move(camara_texto);
        // The handlers capture this scene's address, so the scene must not be copied or moved
        // while the overlay lives.
        p->seguir.connect([this] { ++seguir; });
        p->al_menu.connect([this] { ++al_menu; });
        p->camara.connect([this] { ++camara; });
        // Taken before the move below, which empties p.
        pausa = p.get();
        tree.root()->add_child(std::move(p));
    }
    // Finds a button by its exact current text, so a button whose text changes can no longer be
    // found under the old one.
    Button& boton(const std::string& texto) {
        Button* b = button_with_text(*pausa, texto);
        EXPECT_NE(b, nullptr) << texto;
        return *b;
    }
};

} // namespace

TEST(Pausa, RiverbankOverlayHasTitleThreeButtonsAndTheFocusOnSeguir) {
    PausaScene s(true);
    EXPECT_EQ(button_texts(*s.pausa), (std::vector<std::string>{"SEGUIR", "MENÚ", "AJUSTES"}));
    EXPECT_EQ(label_texts(*s.pausa), (std::vector<std::string>{"EN PAUSA"}));
    EXPECT_EQ(s.gui->focused(), &s.boton("SEGUIR"));
    // Keyboard alone: Enter resumes at once; a gamepad the same.
    s.key(Key::Return);
    // Press and release are sent as a pair, and together they count as one activation: with the
    // Enter before, seguir reaches 2.
    s.send(engine::InputEvent::pad_button_event(0, engine::PadButton::A, true));
    s.send(engine::InputEvent::pad_button_event(0, engine::PadButton::A, false));
    EXPECT_EQ(s.seguir, 2);
    // Focus starts on SEGUIR, so one step right lands on MENÚ.
    s.key(Key::Right);
    s.key(Key::Return);
    EXPECT_EQ(s.al_menu, 1);
}

TEST(Pausa, TrailOverlayShowsTheCameraViewAndItsNextOne) {
    PausaScene s(false, "DETRÁS");
    EXPECT_EQ(button_texts(*s.pausa), (std::vector<std::string>{"SEGUIR", "MENÚ", "AJUSTES", "CÁMARA: DETRÁS"}));
    EXPECT_TRUE(label_texts(*s.pausa).empty());  // the HUD draws the title
    // The reference is kept because poner_camara changes the text this lookup relies on.
    Button& camara = s.boton("CÁMARA: DETRÁS");
    EXPECT_GE(camara.rect().size.x, 300.0f);
    EXPECT_GE(camara.rect().size.y, 60.0f);
    EXPECT_EQ(camara.text_size(), 20.0f);

    s.click(center_of(camara));
    EXPECT_EQ(s.camara, 1);
    // The test plays the owner's part here: it answers the camera signal by handing the overlay
    // the name of the next view.
    s.pausa->poner_camara("OJOS DE VELANDRO");
    EXPECT_EQ(camara.text(), "CÁMARA: OJOS DE VELANDRO");
    EXPECT_EQ(s.pausa->camara_texto, "OJOS DE VELANDRO");
    // Its text grew: the row stays centred on the screen.
    const engine::Rect2 fila = s.boton("SEGUIR").global_rect();
    // Read after the text change, so the rectangles show the row as laid out again.
    const engine::Rect2 ultimo = camara.global_rect();
    // The midpoint between the first button's left edge and the last one's right edge must be the
    // screen's middle, x = 640, to within a pixel.
    EXPECT_NEAR((fila.position.x + ultimo.position.x + ultimo.size.x) * 0.5f, 640.0f, 1.0f);
}

// The text is stored even with the title on, but it must not make a button appear.
TEST(Pausa, RiverbankOverlayHasNoCameraButtonWhateverItIsTold) {
    PausaScene s(true);
    s.pausa->poner_camara("DE FRENTE");
    EXPECT_EQ(s.pausa->camara_texto, "DE FRENTE");
    EXPECT_EQ(button_texts(*s.pausa), (std::vector<std::string>{"SEGUIR", "MENÚ", "AJUSTES"}));
}

TEST(Pausa, WithTitleEveryClickIsTakenWithoutOnlyThoseOnButtons) {
    // Points near a corner, above the row, below it and at the right edge, all clear of the
    // buttons.
    const glm::vec2 fuera_de_botones[] = {{10, 10}, {640, 200}, {640, 700}, {1270, 400}};
    for (bool con_titulo : {true, false}) {
        PausaScene s(con_titulo, con_titulo ? "" : "DETRÁS");
        // The game beneath is paused; let it hear what passes through.
        s.game->set_process_mode(engine::ProcessMode::Always);
        for (glm::vec2 p : fuera_de_botones) s.click(p);
        // With the title the overlay keeps all four clicks; without it all four reach the game.
        EXPECT_EQ(s.game->mouse_presses, con_titulo ? 0 : 4) << con_titulo;
        EXPECT_EQ(s.seguir + s.al_menu + s.camara, 0);

        s.click(center_of(s.boton("MENÚ")));
        EXPECT_EQ(s.al_menu, 1);
        // The count is unchanged after the click on MENÚ, so a click on a button never reaches the
        // game, even without the title.
        EXPECT_EQ(s.game->mouse_presses, con_titulo ? 0 : 4) << con_titulo;
    }
}

TEST(Pausa, BotonesEnTellsTheButtonsFromTheRestOfTheScreen) {
    PausaScene s(false, "DETRÁS");
    for (const char* texto : {"SEGUIR", "MENÚ", "CÁMARA: DETRÁS"}) {
        const engine::Rect2 r = s.boton(texto).global_rect();
        // One pixel inside two opposite corners must count as the button, and one pixel outside
        // the first corner must not.
        EXPECT_TRUE(s.pausa->botones_en(r.position + glm::vec2(1, 1))) << texto;
        EXPECT_TRUE(s.pausa->botones_en(r.position + r.size - glm::vec2(1, 1))) << texto;
        EXPECT_FALSE(s.pausa->botones_en(r.position - glm::vec2(1, 1))) << texto;
    }
    // Above the whole block, which starts at y = 228.
    EXPECT_FALSE(s.pausa->botones_en({640, 100}));
    // Without the title the buttons sit under the HUD's own: 190 of room, 14, then the row.
    EXPECT_EQ(s.boton("SEGUIR").global_rect().position.y, (720 - (190 + 14 + 60)) / 2 + 190 + 14);
}

TEST(Pausa, ButtonsLightUpWhenHoveredFocusedOrPressed) {
    PausaScene s(true);
    struct Color {
        const char* texto;
        glm::vec3 c;
    };
    for (const Color& k : {Color{"SEGUIR", Pausa::TEAL}, Color{"MENÚ", Pausa::ORO}}) {
        Button& b = s.boton(k.texto);
        // The palette colour is made opaque so it can be compared with the button's four-component
        // colours.
        const glm::vec4 c(k.c, 1.0f);
        EXPECT_EQ(b.text_size(), 24.0f);
        EXPECT_GE(b.rect().size.x, 200.0f);
        EXPECT_GE(b.rect().size.y, 60.0f);
        EXPECT_EQ(b.text_color(ButtonState::Normal), c);
        EXPECT_EQ(b.style(ButtonState::Normal).border_width, 2.0f);
        EXPECT_EQ(b.style(ButtonState::Normal).fill, glm::vec4(0.051f, 0.031f, 0.071f, 0.78f));
        // Hover, focus and press share one look, so keyboard and mouse users get the same
        // highlight.
        for (ButtonState st : {ButtonState::Hover, ButtonState::Focus, ButtonState::Pressed}) {
            // Only the text is lightened; the border keeps the plain colour and grows from 2 to 3.
            EXPECT_EQ(b.text_color(st), comun::Colores::aclarar(c, 0.3f)) << k.texto;
            EXPECT_EQ(b.style(st).border_width, 3.0f) << k.texto;
            EXPECT_EQ(b.style(st).border_color, c) << k.texto;
            EXPECT_EQ(b.style(st).fill, glm::vec4(0.14f, 0.09f, 0.18f, 0.92f)) << k.texto;
            EXPECT_EQ(b.style(st).corner_radius, 12.0f) << k.texto;
        }
    }
    // What each one shows right after pausing: the focus on SEGUIR only.
    EXPECT_EQ(s.boton("SEGUIR").state(), ButtonState::Focus);
    EXPECT_EQ(s.boton("MENÚ").state(), ButtonState::Normal);
}

TEST(Pausa, TheOwnerMayRemoveTheOverlayInsideItsHandler) {
    PausaScene s(true);
    // Destroys the overlay while its own signal is still being raised, so the overlay must not
    // touch its members after the handlers return.
    s.pausa->seguir.connect([&s] { s.tree.root()->remove_child(s.pausa).reset(); });
    s.key(Key::Return);
    EXPECT_EQ(s.seguir, 1);
    // The focus must not keep pointing at the destroyed button, or the next Enter would reach it.
    EXPECT_EQ(s.gui->focused(), nullptr);
    s.key(Key::Return);
    EXPECT_EQ(s.seguir, 1);
}

TEST(Pausa, AjustesShowsTheSettingsInItsPlaceAndVolverComesBackToIt) {
    for (bool con_titulo : {true, false}) {
        PausaScene s(con_titulo, con_titulo ? "" : "DETRÁS");
        // Two steps right from SEGUIR pass MENÚ and reach AJUSTES.
        s.key(Key::Right);
        s.key(Key::Right);
        ASSERT_EQ(s.gui->focused(), &s.boton("AJUSTES"));
        s.key(Key::Return);
        ASSERT_NE(s.pausa->ajustes(), nullptr);
        // The buttons still exist, since the lookup finds them, but they are hidden while the
        // settings show.
        EXPECT_FALSE(s.boton("SEGUIR").is_visible_in_tree());
        EXPECT_EQ(s.gui->focused(), s.pausa->ajustes()->primero());
        // Every click is the settings' now, wherever it falls.
        EXPECT_TRUE(s.pausa->botones_en({10.0f, 10.0f}));
        // Searched inside the settings layer only, not in the whole overlay.
        Button* volver = button_with_text(*s.pausa->ajustes(), comun::CapaDeAjustes::VOLVER);
        ASSERT_NE(volver, nullptr);
        s.click(center_of(*volver));
        // The layer is checked after a frame has run, so its removal need not happen inside the
        // click.
        s.tree.frame(1.0 / 60);
        EXPECT_EQ(s.pausa->ajustes(), nullptr);
        EXPECT_TRUE(s.boton("SEGUIR").is_visible_in_tree());
        // Focus returns to the button that opened the settings, not to SEGUIR as on a fresh pause.
        EXPECT_EQ(s.gui->focused(), &s.boton("AJUSTES"));
        EXPECT_EQ(s.seguir + s.al_menu + s.camara, 0) << "nothing raised on the way";
        // Back to buttons only, with the title too: botones_en reports where buttons are, not
        // which clicks the overlay takes.
        EXPECT_EQ(s.pausa->botones_en({10.0f, 10.0f}), false);
    }
}
