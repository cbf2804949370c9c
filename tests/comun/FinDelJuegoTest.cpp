// The game-over overlay: its lines and buttons by the avatí and the world
// reached, the focus, and that it takes every click.
#include "comun/Colores.h"
#include "comun/FinDelJuego.h"
#include "tests/support/UiScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using comun::FinDelJuego;
using engine::Button;
using engine::ButtonState;
using engine::Key;
using testing_support::button_texts;
using testing_support::button_with_text;
using testing_support::center_of;
using testing_support::label_texts;
using testing_support::label_with_text;
using testing_support::UiScene;

namespace {

// The label for a price of 20, which is FinScene's default. A scene with another price shows
// another text.
const std::string CANJE = "SEGUIR · 20 AVATÍ = ♥";

// Game over over a paused world, as the world shows it.
struct FinScene : UiScene {
    // Borrowed: the tree owns the overlay, so this pointer must not be used after the overlay is
    // removed.
    FinDelJuego* fin = nullptr;
    int canjear = 0, otra_vez = 0, al_menu = 0;
    FinScene(int avati, std::string llegaste, int precio = 20) {
        tree.set_paused(true);
        auto f = std::make_unique<FinDelJuego>();
        // The tree is paused, so without Always the overlay would be stopped along with the world
        // and could not answer keys or clicks.
        f->set_process_mode(engine::ProcessMode::Always);
        // Values and handlers are set before the overlay joins the tree, so whatever it builds on
        // entering already sees them.
        f->avati = avati;
        f->llegaste = std::move(llegaste);
        f->precio = precio;
        f->canjear.connect([this] { ++canjear; });
        f->otra_vez.connect([this] { ++otra_vez; });
        f->al_menu.connect([this] { ++al_menu; });
        // Has to come before the move in the next line, which leaves f empty.
        fin = f.get();
        tree.root()->add_child(std::move(f));
    }
    // Gives null both when nothing has the focus and when the focused control is not a button, so
    // callers check it before use.
    Button* focused_button() { return dynamic_cast<Button*>(gui->focused()); }
};

} // namespace

TEST(FinDelJuego, TheTradeButtonShowsAndTakesTheFocusOnlyFromThePrice) {
    struct Case {
        int avati;
        std::vector<std::string> botones;
        std::string foco;
    };
    // 19 and 20 are the two sides of the default price: the trade appears from exactly 20 on and
    // then takes the focus from OTRA VEZ.
    const Case cases[] = {
        {0, {"OTRA VEZ", "MENÚ"}, "OTRA VEZ"},
        {19, {"OTRA VEZ", "MENÚ"}, "OTRA VEZ"},
        {20, {CANJE, "OTRA VEZ", "MENÚ"}, CANJE},
        {57, {CANJE, "OTRA VEZ", "MENÚ"}, CANJE},
    };
    for (const Case& c : cases) {
        FinScene s(c.avati, "YSYRY PYTÃ");
        EXPECT_EQ(button_texts(*s.fin), c.botones) << c.avati;
        ASSERT_NE(s.focused_button(), nullptr) << c.avati;
        EXPECT_EQ(s.focused_button()->text(), c.foco) << c.avati;
        EXPECT_NE(label_with_text(*s.fin, "Avatí juntado: " + std::to_string(c.avati)), nullptr);
    }
}

TEST(FinDelJuego, TheWorldLineIsLeftOutWhenEmptyAndTheRestMovesUp) {
    FinScene con(5, "KA'AGUY RAPE");
    EXPECT_EQ(label_texts(*con.fin),
              (std::vector<std::string>{"EL MONTE GANÓ", "Llegaste hasta KA'AGUY RAPE", "Avatí juntado: 5", ""}));
    FinScene sin(5, "");
    // Both lists end in an empty label that stays. Only the world line is left out altogether,
    // instead of being shown blank.
    EXPECT_EQ(label_texts(*sin.fin), (std::vector<std::string>{"EL MONTE GANÓ", "Avatí juntado: 5", ""}));
    // The avatí line follows the title directly, 10 below it.
    const engine::Rect2 titulo = label_with_text(*sin.fin, "EL MONTE GANÓ")->global_rect();
    const engine::Rect2 avati = label_with_text(*sin.fin, "Avatí juntado: 5")->global_rect();
    EXPECT_FLOAT_EQ(avati.position.y, titulo.position.y + titulo.size.y + 10.0f);
}

TEST(FinDelJuego, ThePriceIsTheWorldsAndShowsOnTheButton) {
    FinScene s(30, "", 30);
    EXPECT_NE(button_with_text(*s.fin, "SEGUIR · 30 AVATÍ = ♥"), nullptr);
    // 29 would be enough for the default price of 20, so the missing button shows that the
    // comparison uses precio.
    FinScene corto(29, "", 30);
    EXPECT_EQ(button_texts(*corto.fin), (std::vector<std::string>{"OTRA VEZ", "MENÚ"}));
}

TEST(FinDelJuego, ButtonsRaiseTheirEventsByClickAndByKeyboard) {
    FinScene s(20, "");
    // The world behind is kept running despite the pause. Otherwise its mouse_presses would stay 0
    // just because it is paused, and the check below would prove nothing about the overlay.
    s.game->set_process_mode(engine::ProcessMode::Always);
    // 20 avatí meet the price, so the trade button has the focus from the start and Return presses
    // it.
    s.key(Key::Return);
    EXPECT_EQ(s.canjear, 1);
    s.key(Key::Down);  // from the trade button to the row below: OTRA VEZ, the first of two as near
    EXPECT_EQ(s.focused_button()->text(), "OTRA VEZ");
    s.key(Key::Return);
    EXPECT_EQ(s.otra_vez, 1);
    // Right moves along the lower row to MENÚ, and Up from there leads back to the trade button
    // above.
    s.key(Key::Right);
    s.key(Key::Up);
    EXPECT_EQ(s.focused_button()->text(), CANJE);

    s.click(center_of(*button_with_text(*s.fin, "MENÚ")));
    EXPECT_EQ(s.al_menu, 1);
    // Anywhere else, the click is the overlay's.
    for (glm::vec2 p : {glm::vec2(10, 10), glm::vec2(640, 80), glm::vec2(1200, 700)}) s.click(p);
    EXPECT_EQ(s.game->mouse_presses, 0);
    // One event of each kind came from the presses above, so a stray click that reached a button
    // would push the sum past 3.
    EXPECT_EQ(s.canjear + s.otra_vez + s.al_menu, 3);
}

TEST(FinDelJuego, ButtonsLightOnHoverAndFocusButKeepTheirColourPressed) {
    FinScene s(20, "");
    struct Color {
        std::string texto;
        glm::vec3 c;
    };
    for (const Color& k : {Color{CANJE, FinDelJuego::ORO}, Color{"OTRA VEZ", FinDelJuego::TEAL},
                           Color{"MENÚ", FinDelJuego::ORO}}) {
        Button& b = *button_with_text(*s.fin, k.texto);
        const glm::vec4 c(k.c, 1.0f);
        EXPECT_EQ(b.text_size(), 22.0f);
        // Sizes are lower bounds, so a button may be larger than this but not smaller.
        EXPECT_GE(b.rect().size.y, 56.0f);
        EXPECT_GE(b.rect().size.x, k.texto == CANJE ? 416.0f : 200.0f);
        EXPECT_EQ(b.text_color(ButtonState::Normal), c);
        // Pressed shares the brighter fill and thicker border with hover and focus, but its text
        // stays in the plain colour.
        EXPECT_EQ(b.text_color(ButtonState::Pressed), c);
        EXPECT_EQ(b.text_color(ButtonState::Hover), comun::Colores::aclarar(c, 0.3f));
        EXPECT_EQ(b.text_color(ButtonState::Focus), comun::Colores::aclarar(c, 0.3f));
        EXPECT_EQ(b.style(ButtonState::Normal).border_width, 2.0f);
        EXPECT_EQ(b.style(ButtonState::Normal).fill, glm::vec4(0.051f, 0.031f, 0.071f, 0.72f));
        for (ButtonState st : {ButtonState::Hover, ButtonState::Focus, ButtonState::Pressed}) {
            EXPECT_EQ(b.style(st).border_width, 3.0f);
            EXPECT_EQ(b.style(st).fill, glm::vec4(0.14f, 0.09f, 0.18f, 0.9f));
            EXPECT_EQ(b.style(st).corner_radius, 10.0f);
        }
    }
}

TEST(FinDelJuego, TheWorldMayRemoveItInsideAHandler) {
    FinScene s(20, "");
    // Connected after the scene's own counting handler. remove_child() hands over the ownership
    // and reset() destroys the overlay on the spot, while the click on its button is still being
    // handled. Nothing may touch s.fin after that.
    s.fin->otra_vez.connect([&s] { s.tree.root()->remove_child(s.fin).reset(); });
    s.click(center_of(*button_with_text(*s.fin, "OTRA VEZ")));
    // The counter belongs to the scene and not to the overlay, so it can still be read.
    EXPECT_EQ(s.otra_vez, 1);
    // A further frame and the empty focus show that the gui does not hold on to a button that no
    // longer exists.
    s.frame();
    EXPECT_EQ(s.gui->focused(), nullptr);
}
