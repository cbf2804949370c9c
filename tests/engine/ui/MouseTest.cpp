// The mouse over controls: filters, hover, presses, the cursor, taps, the
// pause, and controls freed by their own handlers.
#include "tests/support/UiScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using testing_support::center_of;
using testing_support::UiScene;

namespace {

// Writes its tag when a mouse press reaches it; uses the press when told to.
struct Probe : Control {
    // Borrowed from the test body and shared by the probes of one scene, so the order of the tags
    // is the order in which the press reached them.
    std::vector<std::string>* log;
    bool use;
    Probe(std::string tag, std::vector<std::string>* l, MouseFilter filter, bool uses = false)
        : Control(std::move(tag)), log(l), use(uses) {
        set_mouse_filter(filter);
    }
    // Only the press is logged, so the release of the same click adds no second tag. The return
    // value is given for every event, not just presses.
    bool gui_input(const InputEvent& e) override {
        if (e.type == InputEvent::Type::MouseButton && e.pressed) log->push_back(name());
        return use;
    }
};

} // namespace

// Each row clicks once at (150, 150), inside the child's 100 to 300 by 100 to 200, with the parent
// and the control beneath filling the scene. The log shows who was asked and in what order, and
// the press count shows whether anything kept the press from the game.
TEST(UiMouse, FiltersDecideWhoGetsAClickAndWhetherTheGameDoes) {
    using F = MouseFilter;
    struct Case {
        const char* what;
        F beneath, parent, child;
        bool child_uses;
        std::vector<std::string> reached;
        bool game_gets_it;
    };
    // In "parent stops" the child passes the press up, so both tags are written, and the parent's
    // Stop then keeps it from the game. In "child uses it" the return value ends the walk although
    // the filter is Pass.
    const Case cases[] = {
        {"child stops", F::Stop, F::Pass, F::Stop, false, {"child"}, false},
        {"child uses it", F::Stop, F::Pass, F::Pass, true, {"child"}, false},
        {"pass all the way", F::Stop, F::Pass, F::Pass, false, {"child", "parent"}, true},
        {"parent stops", F::Stop, F::Stop, F::Pass, false, {"child", "parent"}, false},
        {"ignored child", F::Stop, F::Pass, F::Ignore, false, {"parent"}, true},
        // Passing goes to parents only, never to a control merely lying beneath.
        {"beneath never asked", F::Stop, F::Ignore, F::Pass, false, {"child"}, true},
        {"all ignore", F::Stop, F::Ignore, F::Ignore, false, {"beneath"}, false},
    };
    for (const Case& c : cases) {
        UiScene s;
        std::vector<std::string> log;
        // Added before the parent, so it is the earlier sibling and lies under it.
        auto* beneath = s.add<Probe>("beneath", &log, c.beneath);
        beneath->set_full_rect();
        auto* parent = s.add<Probe>("parent", &log, c.parent);
        parent->set_full_rect();
        auto* child = parent->add<Probe>("child", &log, c.child, c.child_uses);
        child->place({100, 100}, {200, 100});
        s.click({150, 150});
        EXPECT_EQ(log, c.reached) << c.what;
        EXPECT_EQ(s.game->mouse_presses, c.game_gets_it ? 1 : 0) << c.what;
    }
}

TEST(UiMouse, TheTopmostByZIndexThenTreeOrderIsHit) {
    UiScene s;
    std::vector<std::string> log;
    auto* high = s.add<Probe>("high", &log, MouseFilter::Stop);
    high->set_full_rect();
    // Added first, this probe would lose on tree order, so its hit on the first click can only
    // come from the z index.
    high->set_z_index(5);
    auto* later = s.add<Probe>("later", &log, MouseFilter::Stop);
    later->set_full_rect();
    s.click({10, 10});
    high->set_z_index(0);
    s.click({10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"high", "later"}));
}

TEST(UiMouse, HoverEventsStatesAndThePointingHand) {
    UiScene s;
    auto* b = s.add<Button>("B");
    b->place({100, 100}, {200, 60});
    std::vector<std::string> log;
    b->mouse_entered.connect([&] { log.push_back("enter"); });
    b->mouse_exited.connect([&] { log.push_back("exit"); });

    // Both moves land inside the button, yet the log expects one "enter": the signal marks the
    // crossing of the edge, not each move.
    s.move({150, 120});
    s.move({160, 130});
    EXPECT_EQ(b->state(), ButtonState::Hover);
    EXPECT_EQ(s.platform.cursor(), Cursor::PointingHand);
    s.move({500, 500});
    EXPECT_EQ(b->state(), ButtonState::Normal);
    EXPECT_EQ(s.platform.cursor(), Cursor::Arrow);
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "exit"}));

    // A button that shows up under a still pointer is hovered from the next frame.
    auto* late = s.add<Button>("late");
    // Covers 480 to 580 by 480 to 520, around the (500, 500) of the last move. No new mouse event
    // is sent, so the frame itself must look again at what is under the pointer.
    late->place({480, 480}, {100, 40});
    s.frame();
    EXPECT_TRUE(late->is_hovered());
    late->set_disabled(true);
    s.frame();
    EXPECT_EQ(s.platform.cursor(), Cursor::Arrow);
}

TEST(UiMouse, APressCountsOnlyWhenLetGoOverTheButton) {
    UiScene s;
    auto* b = s.add<Button>("B");
    b->place({100, 100}, {200, 60});
    int presses = 0;
    b->pressed.connect([&] { ++presses; });

    s.press({150, 120});
    EXPECT_EQ(b->state(), ButtonState::Pressed);
    s.move({600, 600});  // dragged off: no longer shown pressed
    // The press gave the button the focus, which is why it shows Focus here and not Normal.
    EXPECT_EQ(b->state(), ButtonState::Focus);
    s.release({600, 600});
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(s.game->mouse_presses, 0);  // the press was the button's

    // This press hits no control and goes to the game, the one press counted at the end. The
    // button sees only the release, which must not count without a press of its own.
    s.press({600, 600});  // pressed elsewhere, let go over the button
    s.release({150, 120});
    EXPECT_EQ(presses, 0);

    s.click({150, 120});
    EXPECT_EQ(presses, 1);

    // A right click is stopped but presses nothing.
    s.send(InputEvent::mouse_button_event(MouseButton::Right, true, {150, 120}));
    s.send(InputEvent::mouse_button_event(MouseButton::Right, false, {150, 120}));
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(s.game->mouse_presses, 1);  // only the press made elsewhere
}

TEST(UiMouse, DisabledButtonsStopClicksButNeverPress) {
    UiScene s;
    auto* b = s.add<Button>("B");
    b->place({100, 100}, {200, 60});
    b->set_disabled(true);
    int presses = 0;
    b->pressed.connect([&] { ++presses; });
    s.click({150, 120});
    // A direct call must be refused as well, not only the pointer's click.
    b->press();
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(b->state(), ButtonState::Disabled);
    EXPECT_EQ(s.game->mouse_presses, 0);
}

TEST(UiMouse, TapsPressButtonsAndLeaveNoHoverBehind) {
    UiScene s;
    auto* b = s.add<Button>("B");
    b->place({100, 100}, {200, 60});
    int presses = 0;
    b->pressed.connect([&] { ++presses; });
    // The true makes the click a tap. The frame after it matters, since a frame can hover a button
    // under a still pointer and would bring out a hover the tap had left.
    s.click({150, 120}, true);
    s.frame();
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(b->is_hovered());
    EXPECT_EQ(s.platform.cursor(), Cursor::Arrow);
}

TEST(UiMouse, AcceptPressesTheFocusedButtonOnRelease) {
    UiScene s;
    auto* a = s.add<Button>("A");
    a->place({100, 100}, {200, 60});
    auto* b = s.add<Button>("B");
    b->place({400, 100}, {200, 60});
    int a_presses = 0, b_presses = 0;
    a->pressed.connect([&] { ++a_presses; });
    b->pressed.connect([&] { ++b_presses; });
    a->grab_focus();

    // Going down only shows the button pressed; the count waits for the key to come up, so a
    // repeat in between has nothing to add.
    s.send(InputEvent::key_event(Key::Return, true));
    s.send(InputEvent::key_event(Key::Return, true, true));  // held: repeats press nothing
    EXPECT_EQ(a->state(), ButtonState::Pressed);
    EXPECT_EQ(a_presses, 0);
    s.send(InputEvent::key_event(Key::Return, false));
    EXPECT_EQ(a_presses, 1);

    s.send(InputEvent::pad_button_event(0, PadButton::A, true));
    s.send(InputEvent::pad_button_event(0, PadButton::A, false));
    EXPECT_EQ(a_presses, 2);

    // The focus moves while accept is held: neither button counts it.
    s.send(InputEvent::key_event(Key::Space, true));
    // The button that saw the key go down no longer has the focus, and the one that has it saw no
    // key go down, so the release completes neither press.
    b->grab_focus();
    s.send(InputEvent::key_event(Key::Space, false));
    EXPECT_EQ(a_presses, 2);
    EXPECT_EQ(b_presses, 0);
    EXPECT_EQ(s.game->count(InputEvent::Type::Key), 0);
}

TEST(UiMouse, WhilePausedOnlyControlsThatRunWhilePausedAnswer) {
    // With Inherit the button stops along with the paused tree and counts 0. With Always the click
    // gives one press and Return another, hence 2.
    for (ProcessMode mode : {ProcessMode::Inherit, ProcessMode::Always}) {
        UiScene s;
        auto* b = s.add<Button>("B");
        b->place({100, 100}, {200, 60});
        b->set_process_mode(mode);
        // Focused before the pause, so that Return has a button to go to and a count of 0 comes
        // from the pause alone.
        b->grab_focus();
        int presses = 0;
        b->pressed.connect([&] { ++presses; });
        s.tree.set_paused(true);
        s.click({150, 120});
        s.key(Key::Return);
        EXPECT_EQ(presses, mode == ProcessMode::Always ? 2 : 0);
    }
}

TEST(UiMouse, WhileTheGameHoldsThePointerClicksAreTheGames) {
    UiScene s;
    auto* b = s.add<Button>("B");
    b->set_full_rect();
    int presses = 0;
    b->pressed.connect([&] { ++presses; });
    // The button fills the scene, so the click would hit it if the capture did not come first.
    s.platform.set_mouse_captured(true);
    s.click({150, 120});
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(s.game->mouse_presses, 1);
}

TEST(UiMouse, AHandlerMayRemoveTheWholePanelAtOnce) {
    UiScene s;
    auto* panel = s.add<Control>("panel");
    panel->set_full_rect();
    auto* b = panel->add<Button>("B");
    b->place({100, 100}, {200, 60});
    b->grab_focus();
    int presses = 0;
    b->pressed.connect([&] {
        ++presses;
        // remove_child hands back the ownership and reset() frees the panel, and with it the
        // button whose signal is still being sent. Whatever runs after the handler must therefore
        // touch neither of them.
        s.tree.root()->remove_child(panel).reset();  // not queued: gone right here
    });
    s.click({150, 120});
    EXPECT_EQ(presses, 1);
    // The button had the focus and was under the pointer, so either of these would be left
    // pointing at freed memory if removal did not clear it.
    EXPECT_EQ(s.gui->focused(), nullptr);
    EXPECT_EQ(s.gui->hovered(), nullptr);
    s.click({150, 120});  // nothing left there: the game's
    s.frame();
    EXPECT_EQ(s.game->mouse_presses, 1);
}
