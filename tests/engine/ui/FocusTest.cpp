// Keyboard and gamepad focus: the order of ui_focus_next, the nearest
// control for the arrows, what cannot take the focus, and the focus events.
#include "tests/support/UiScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using testing_support::UiScene;

namespace {

// Buttons laid out as a grid of cells 100 wide and 80 tall, in the order given.
struct Grid {
    explicit Grid(UiScene& s) : scene(s) {}
    UiScene& scene;
    std::vector<Button*> buttons;
    Button* add(std::string name, int column, int row) {
        auto* b = scene.add<Button>(name);
        b->set_name(name);
        b->place({100.0f + 100.0f * float(column), 100.0f + 80.0f * float(row)}, {90, 60});
        buttons.push_back(b);
        return b;
    }
};

std::string focused_name(UiScene& s) { return s.gui->focused() ? s.gui->focused()->name() : "none"; }

} // namespace

TEST(UiFocus, NextFollowsTreeOrderRoundToTheFirstSkippingWhatCannotTakeIt) {
    UiScene s;
    Grid g{s};
    // Tree order differs from the screen order on purpose: Tab follows the tree.
    g.add("a", 2, 0);
    Button* b = g.add("b", 0, 0);
    g.add("c", 1, 0);
    Button* d = g.add("d", 3, 0);
    g.buttons[0]->grab_focus();

    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        s.key(Key::Tab);
        seen.push_back(focused_name(s));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"b", "c", "d", "a"}));

    b->set_disabled(true);
    d->hide();
    seen.clear();
    for (int i = 0; i < 3; ++i) {
        s.key(Key::Tab);
        seen.push_back(focused_name(s));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"c", "a", "c"}));
}

TEST(UiFocus, ArrowsPadAndStickMoveToTheNearestControlThatWay) {
    UiScene s;
    Grid g{s};
    // Row 0: a b c; row 1: d, under b; row 2: e f, e a little off to the left.
    for (auto [name, col, row] : {std::tuple{"a", 0, 0}, {"b", 1, 0}, {"c", 2, 0}, {"d", 1, 1}, {"e", 0, 2}, {"f", 2, 2}})
        g.add(name, col, row);
    g.buttons[0]->grab_focus();

    struct Step {
        InputEvent event;
        const char* then;
    };
    const Step steps[] = {
        {InputEvent::key_event(Key::Right, true), "b"},
        {InputEvent::key_event(Key::Right, true, true), "c"},  // a held arrow repeats
        {InputEvent::key_event(Key::Right, true), "c"},        // nothing further right: stays
        {InputEvent::pad_button_event(0, PadButton::DpadLeft, true), "b"},
        {InputEvent::key_event(Key::Down, true), "d"},
        {InputEvent::key_event(Key::Down, true), "e"},  // e and f equally near: the first in the tree
        {InputEvent::key_event(Key::Right, true), "f"},  // straight ahead beats d, nearer but aside
        {InputEvent::action_event(UI_UP, true), "c"},   // pressed from code or a script
    };
    for (const Step& st : steps) {
        s.send(st.event);
        EXPECT_EQ(focused_name(s), st.then);
    }

    // A stick sends many values: only pushing it past the dead zone moves, once.
    for (float v : {-0.2f, -0.6f, -0.8f, -1.0f, -0.9f}) s.send(InputEvent::pad_axis_event(0, PadAxis::LeftX, v));
    EXPECT_EQ(focused_name(s), "b");
    s.send(InputEvent::pad_axis_event(0, PadAxis::LeftX, -0.1f));
    s.send(InputEvent::pad_axis_event(0, PadAxis::LeftX, 0.9f));
    EXPECT_EQ(focused_name(s), "c");
    // Every one of those was the interface's: the game saw none of them.
    EXPECT_EQ(s.game->count(InputEvent::Type::Key) + s.game->count(InputEvent::Type::PadButton), 0);
}

TEST(UiFocus, WithoutAFocusedControlNavigationReachesTheScreen) {
    UiScene s;
    Grid g{s};
    g.add("a", 0, 0);
    s.key(Key::Down);
    s.key(Key::Tab);
    EXPECT_EQ(s.gui->focused(), nullptr);
    EXPECT_EQ(s.game->count(InputEvent::Type::Key), 4);  // both keys, down and up
}

TEST(UiFocus, DisabledOrHiddenControlsLoseAndRefuseTheFocus) {
    UiScene s;
    Grid g{s};
    Button* a = g.add("a", 0, 0);
    Button* b = g.add("b", 1, 0);
    b->set_disabled(true);
    b->grab_focus();
    EXPECT_EQ(s.gui->focused(), nullptr);
    s.click(testing_support::center_of(*b));
    EXPECT_EQ(s.gui->focused(), nullptr);  // a click does not focus it either

    a->grab_focus();
    a->set_disabled(true);
    EXPECT_FALSE(a->has_focus());

    b->set_disabled(false);
    b->grab_focus();
    b->hide();
    s.frame();
    EXPECT_FALSE(b->has_focus());
}

TEST(UiFocus, FocusEventsAndFocusByClick) {
    UiScene s;
    Grid g{s};
    Button* a = g.add("a", 0, 0);
    Button* b = g.add("b", 1, 0);
    std::vector<std::string> log;
    for (Button* x : {a, b}) {
        x->focus_entered.connect([&log, x] { log.push_back("in " + x->name()); });
        x->focus_exited.connect([&log, x] { log.push_back("out " + x->name()); });
    }
    a->grab_focus();
    a->grab_focus();  // already there: nothing new
    s.click(testing_support::center_of(*b));
    EXPECT_EQ(log, (std::vector<std::string>{"in a", "out a", "in b"}));
    EXPECT_EQ(b->state(), ButtonState::Hover);  // the pointer still rests on it
    s.move({1000, 600});
    EXPECT_EQ(b->state(), ButtonState::Focus);
}
