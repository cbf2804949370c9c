/*
 * Checks how Input turns raw events and calls from code into named actions, and when nodes see the
 * changes. Some tests hand events straight to an Input; others queue them on a SceneTree and run
 * frames, with small nodes recording what each physics step and each update reads. The recorded
 * lists are compared whole, so a press seen twice, or in the wrong step, shows up. Motion is
 * tested apart from held state because it belongs to a single frame. The last test covers the
 * names of keys and pad buttons.
 */
#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// Records what the jump action reads in each physics step and frame.
struct JumpReader : Node {
    // One entry is added per call, so the length of a list also tells how many steps or frames
    // ran.
    std::vector<bool> steps_just, frames_just, steps_held, frames_released;
    // Runs once per physics step, which can be zero, one or several times in a frame; update below
    // runs once per frame.
    void physics_update(double) override {
        steps_just.push_back(tree()->input().is_just_pressed("saltar"));
        steps_held.push_back(tree()->input().is_pressed("saltar"));
    }
    void update(double) override {
        frames_just.push_back(tree()->input().is_just_pressed("saltar"));
        frames_released.push_back(tree()->input().is_just_released("saltar"));
    }
};

} // namespace

// An action can be held by several sources at once, here a bound key and a call from code. It is
// released only when the last of them lets go.
TEST(Input, CodePressActsLikeAHeldKey) {
    SceneTree tree;
    Input& in = tree.input();
    in.bind_key("saltar", Key::Space);
    auto* r = tree.root()->add<JumpReader>();

    in.press_action("saltar");
    tree.frame(1.0 / 60);
    EXPECT_EQ(r->steps_just, std::vector<bool>({true}));
    EXPECT_EQ(r->frames_just, std::vector<bool>({true}));
    tree.frame(1.0 / 60);
    // The press is new only in the first step; in the second the action is still held but no
    // longer just pressed.
    EXPECT_EQ(r->steps_just, std::vector<bool>({true, false}));
    EXPECT_EQ(r->steps_held, std::vector<bool>({true, true}));
    // The key and the code both hold it; letting one go keeps it pressed.
    tree.push_event(InputEvent::key_event(Key::Space, true));
    tree.frame(1.0 / 60);
    in.release_action("saltar");
    // Only the code has let go by now. The key went down in the frame before and still holds the
    // action.
    EXPECT_TRUE(in.is_pressed("saltar"));
    // The event only waits in the queue here; it takes effect in the frame that follows.
    tree.push_event(InputEvent::key_event(Key::Space, false));
    tree.frame(1.0 / 60);
    EXPECT_FALSE(in.is_pressed("saltar"));
    // The release made by code in the third gap leaves no mark, since the key still held the
    // action. Only the fourth frame, where the key goes up, reads as just released.
    EXPECT_EQ(r->frames_released, std::vector<bool>({false, false, false, true}));
}

TEST(Input, JustPressedReachesExactlyOnePhysicsStepWhateverTheFrames) {
    SceneTree tree;
    tree.input().bind_key("saltar", Key::Space);
    auto* r = tree.root()->add<JumpReader>();
    // A short frame runs no physics step: the press must wait for the next one.
    tree.push_event(InputEvent::key_event(Key::Space, true));
    // 0.004 seconds is shorter than a step of 1/60, about 0.0167, so only the update runs in this
    // frame.
    tree.frame(0.004);
    EXPECT_TRUE(r->steps_just.empty());
    tree.frame(0.05);  // three steps
    // The steps and the updates keep separate track of what is new. The first step here still sees
    // the press as new, although the update of the previous frame already did.
    EXPECT_EQ(r->steps_just, std::vector<bool>({true, false, false}));
    // The frame update sees it only in the frame it went down.
    EXPECT_EQ(r->frames_just, std::vector<bool>({true, false}));
}

TEST(Input, RepeatsDoNotRepress) {
    SceneTree tree;
    tree.input().bind_key("saltar", Key::Space);
    auto* r = tree.root()->add<JumpReader>();
    tree.push_event(InputEvent::key_event(Key::Space, true));
    tree.frame(1.0 / 60);
    // The second true marks the event as a repeat. It says the key is down, as a press does, but
    // must not count as a new one.
    tree.push_event(InputEvent::key_event(Key::Space, true, true));
    tree.frame(1.0 / 60);
    EXPECT_EQ(r->steps_just, std::vector<bool>({true, false}));
}

TEST(Input, AxisAndVectorWithDeadZone) {
    Input in;
    // Each half of a stick axis drives its own action: the sign picks which direction counts, so
    // left and right share LeftX.
    for (auto [name, axis, sign] : {std::tuple{"izq", PadAxis::LeftX, -1}, {"der", PadAxis::LeftX, 1},
                                    {"arr", PadAxis::LeftY, -1}, {"aba", PadAxis::LeftY, 1}})
        in.bind_pad_axis(name, axis, sign);
    in.bind_key("der", Key::D);
    in.handle(InputEvent::pad_axis_event(0, PadAxis::LeftX, 0.3f));  // inside the 0.5 dead zone
    EXPECT_FALSE(in.is_pressed("der"));
    EXPECT_EQ(in.get_vector("izq", "der", "arr", "aba"), glm::vec2(0, 0));
    // Given its own dead zone, the vector is worked out from the raw stick value, not from the
    // action's default of 0.5. What lies beyond the zone is stretched to the full range: (0.3 -
    // 0.2) / 0.8 = 0.125, so movement starts from 0 at the edge instead of jumping to 0.2.
    EXPECT_NEAR(in.get_vector("izq", "der", "arr", "aba", 0.2f).x, (0.3f - 0.2f) / 0.8f, 1e-5f);
    in.handle(InputEvent::pad_axis_event(0, PadAxis::LeftX, -1.0f));
    in.handle(InputEvent::pad_axis_event(0, PadAxis::LeftY, -1.0f));
    // Both axes at -1 would give a length of about 1.41, making diagonals faster; the result is
    // limited to length 1, about -0.71 on each axis.
    glm::vec2 v = in.get_vector("izq", "der", "arr", "aba", 0.2f);
    EXPECT_NEAR(glm::length(v), 1.0f, 1e-5f);  // a corner is still length 1
    EXPECT_LT(v.x, 0);
    EXPECT_LT(v.y, 0);
    EXPECT_FLOAT_EQ(in.get_axis("izq", "der"), -1.0f);
    in.handle(InputEvent::key_event(Key::D, true));
    // The stick still holds izq at 1 while the key now holds der at 1, so the two cancel out: 1 -
    // 1 = 0.
    EXPECT_FLOAT_EQ(in.get_axis("izq", "der"), 0.0f);
}

TEST(Input, FocusLossLetsGoOfEverything) {
    Input in;
    in.bind_key("adelante", Key::W);
    in.handle(InputEvent::key_event(Key::W, true));
    in.press_action("adelante");
    EXPECT_TRUE(in.is_pressed("adelante"));
    // A key let go while another window has the focus sends its release elsewhere, so the action
    // would stay stuck. Losing the focus therefore drops both the key and the press made by code.
    in.handle(InputEvent::notice_event(Notice::FocusLost));
    EXPECT_FALSE(in.is_pressed("adelante"));
    EXPECT_FALSE(in.is_key_pressed(Key::W));
}

TEST(Input, UnplugReleasesThatPadsButtons) {
    Input in;
    in.bind_pad_button("saltar", PadButton::A);
    InputEvent added;
    added.type = InputEvent::Type::PadAdded;
    added.device = 3;
    in.handle(added);
    EXPECT_EQ(in.connected_pads(), std::vector<int>({3}));
    in.handle(InputEvent::pad_button_event(3, PadButton::A, true));
    EXPECT_TRUE(in.is_pressed("saltar"));
    // Copied so that the device stays 3; only the pad that was added may be removed.
    InputEvent removed = added;
    removed.type = InputEvent::Type::PadRemoved;
    in.handle(removed);
    // No button-up event was sent: the removal alone has to release what that pad held.
    EXPECT_FALSE(in.is_pressed("saltar"));
    EXPECT_TRUE(in.connected_pads().empty());
}

TEST(Input, EventsReachNodesAndStopWhenHandled) {
    SceneTree tree;
    struct Taker : Node {
        int seen = 0;
        bool take;
        explicit Taker(bool t) : take(t) {}
        // Counts before taking, so the node that stops the event is itself counted as having seen
        // it.
        void input(const InputEvent&) override {
            ++seen;
            if (take) tree()->set_input_handled();
        }
    };
    auto* first = tree.root()->add<Taker>(true);
    auto* second = tree.root()->add<Taker>(false);
    int gui = 0;
    // The comma counts the call and then returns false. The counter staying at 0 shows the handler
    // was not reached at all once a node had taken the event.
    tree.set_gui_handler([&](const InputEvent&) { return ++gui, false; });
    tree.push_event(InputEvent::key_event(Key::P, true));
    tree.frame(0.01);
    EXPECT_EQ(first->seen, 1);
    EXPECT_EQ(second->seen, 0);
    EXPECT_EQ(gui, 0);
}

TEST(Input, DeadZoneOfAnAction) {
    Input in;
    in.add_action("mirar", 0.2f);
    in.bind_key("saltar", Key::Space);  // made by its binding, with the default
    struct Case { const char* action; float deadzone; };
    // Three origins of a dead zone: set when the action is added, the default of 0.5 when a
    // binding creates the action, and 0 for an action that does not exist.
    const Case cases[] = {{"mirar", 0.2f}, {"saltar", 0.5f}, {"nada", 0.0f}};
    for (const Case& k : cases) EXPECT_FLOAT_EQ(in.deadzone(k.action), k.deadzone) << k.action;
    in.add_action("mirar", 0.35f);  // added again: the new dead zone
    EXPECT_FLOAT_EQ(in.deadzone("mirar"), 0.35f);
}

namespace {

// Turns horizontal touch drags into motion on "girar", as a camera's touch control does.
struct DragToMotion : Node {
    // Adds motion while events are being handed out, so it lands in the frame that is just
    // beginning. Several drags in one frame add up.
    void input(const InputEvent& e) override {
        if (e.type == InputEvent::Type::TouchMove) tree()->input().add_motion("girar", e.relative.x);
    }
};

// What "girar" reads in each physics step and frame update.
struct MotionReader : Node {
    std::vector<float> steps, frames;
    void physics_update(double) override { steps.push_back(tree()->input().motion("girar")); }
    void update(double) override { frames.push_back(tree()->input().motion("girar")); }
};

} // namespace

TEST(Input, MotionLastsForTheFrameItBelongsTo) {
    struct Case {
        const char* what;
        float between_frames;       // added by code after one frame ended, before the next
        std::vector<float> drags;   // touch drags handled during the next frame's events
        float reads;
    };
    const Case cases[] = {
        {"added between frames", 0.3f, {}, 0.3f},
        {"added while the frame's events are handled", 0.0f, {0.25f, 0.5f}, 0.75f},
        {"both, summed", 0.3f, {0.25f}, 0.55f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SceneTree tree;
        tree.input().add_action("girar");
        tree.root()->add<DragToMotion>();
        auto* r = tree.root()->add<MotionReader>();
        // A first frame has to end before motion is added, otherwise the case between frames would
        // only test a tree that has not run yet.
        tree.frame(1.0 / 60);

        if (k.between_frames != 0) tree.input().add_motion("girar", k.between_frames);
        for (float d : k.drags) tree.push_event(InputEvent::touch_event(InputEvent::Type::TouchMove, 0, {}, {d, 0}));
        tree.frame(2.0 / 60);  // two physics steps: both see it, then the update
        tree.frame(2.0 / 60);  // a new frame starts from nothing
        // The first frame has one step and the others two each, giving 1 + 2 + 2 = 5 entries. The
        // value is not used up by the first step that reads it, and is back to 0 in the third
        // frame.
        EXPECT_EQ(r->steps, (std::vector<float>{0, k.reads, k.reads, 0, 0}));
        EXPECT_EQ(r->frames, (std::vector<float>{0, k.reads, 0}));
    }
}

TEST(Input, MotionVectorAndUnknownActions) {
    Input in;
    // There is no tree here to count frames, so the test sets the frame number itself.
    in.set_frame(1);
    for (const char* a : {"izq", "der", "arriba", "abajo"}) in.add_action(a);
    in.add_motion("der", 0.75f);
    in.add_motion("izq", 0.25f);
    in.add_motion("abajo", 0.5f);
    in.add_motion("nada", 3.0f);  // no such action: ignored, and not made
    EXPECT_FALSE(in.has_action("nada"));
    EXPECT_FLOAT_EQ(in.motion("nada"), 0.0f);
    // Each component is the positive action minus the negative one: x is 0.75 - 0.25 = 0.5 and y
    // is 0.5 - 0 = 0.5.
    EXPECT_EQ(in.get_motion_vector("izq", "der", "arriba", "abajo"), glm::vec2(0.5f, 0.5f));
    // An unknown name counts as 0 on either side, and abajo in the negative place turns its 0.5
    // into -0.5.
    EXPECT_EQ(in.get_motion_vector("nada", "der", "abajo", "nada"), glm::vec2(0.75f, -0.5f));
    // Motion is no held state: nothing reads as pressed.
    EXPECT_FALSE(in.is_pressed("der"));
    EXPECT_FLOAT_EQ(in.strength("der"), 0.0f);
    // Moving to another frame number is enough to make the motion expire; nothing else clears it.
    in.set_frame(2);
    EXPECT_EQ(in.get_motion_vector("izq", "der", "arriba", "abajo"), glm::vec2(0.0f));
}

TEST(Input, UnbindingKeysOrPadButtonsLeavesTheRestOfTheActionAndLetsGoOfWhatWasHeld) {
    Input in;
    in.add_action("jump", 0.3f);
    in.bind_key("jump", Key::Space);
    in.bind_key("jump", Key::W);
    in.bind_pad_button("jump", PadButton::A);
    in.bind_pad_button("jump", PadButton::RightShoulder);
    in.bind_pad_axis("jump", PadAxis::LeftY, -1);
    EXPECT_EQ(in.keys_of("jump"), (std::vector<Key>{Key::Space, Key::W}));
    EXPECT_EQ(in.pad_buttons_of("jump"), (std::vector<PadButton>{PadButton::A, PadButton::RightShoulder}));

    // W is held down while its binding goes away, which must release the action without waiting
    // for the key to come up.
    in.handle(InputEvent::key_event(Key::W, true));
    ASSERT_TRUE(in.is_pressed("jump"));
    in.unbind_keys("jump");
    EXPECT_FALSE(in.is_pressed("jump"));  // the held key no longer drives it
    EXPECT_TRUE(in.keys_of("jump").empty());
    EXPECT_EQ(in.pad_buttons_of("jump").size(), 2u);
    // The binding has sign -1, so -0.9 counts as a strength of 0.9, well above the action's dead
    // zone of 0.3.
    in.handle(InputEvent::pad_axis_event(0, PadAxis::LeftY, -0.9f));
    EXPECT_TRUE(in.is_pressed("jump"));  // the stick stays bound
    // Centred again so that the stick does not hold the action during the button check below.
    in.handle(InputEvent::pad_axis_event(0, PadAxis::LeftY, 0.0f));

    in.unbind_pad_buttons("jump");
    in.handle(InputEvent::pad_button_event(0, PadButton::A, true));
    EXPECT_FALSE(in.is_pressed("jump"));
    EXPECT_TRUE(in.pad_buttons_of("jump").empty());
    EXPECT_FLOAT_EQ(in.deadzone("jump"), 0.3f);
    // Unknown actions are no error.
    in.unbind_keys("nothing");
    EXPECT_TRUE(in.pad_buttons_of("nothing").empty());
}

TEST(Keys, EveryNamedKeyAndPadButtonReadsBackFromItsName) {
    for (Key k : {Key::A, Key::Z, Key::Num0, Key::Num9, Key::Space, Key::Left, Key::F1, Key::F6, Key::F10, Key::F12,
                  Key::RShift, Key::KpEnter}) {
        const std::string n = key_name(k);
        EXPECT_NE(n, "unknown");
        EXPECT_EQ(key_from_name(n), k) << n;
    }
    // A comma is a usable key code without a name, so it reads as unknown, the same word the loop
    // above rules out for named keys.
    EXPECT_EQ(key_name(Key(int32_t(','))), "unknown");
    EXPECT_EQ(key_from_name("nope"), Key::Unknown);
    // Walks the enum by number, so the values from A to DpadRight must follow one another without
    // gaps and each needs a name that leads back to it.
    for (int b = int(PadButton::A); b <= int(PadButton::DpadRight); ++b) {
        const std::string n = pad_button_name(PadButton(b));
        EXPECT_NE(n, "unknown") << b;
        EXPECT_EQ(pad_button_from_name(n), PadButton(b)) << n;
    }
    EXPECT_EQ(pad_button_name(PadButton::Invalid), "unknown");
    EXPECT_EQ(pad_button_from_name("dpad_middle"), PadButton::Invalid);
}
