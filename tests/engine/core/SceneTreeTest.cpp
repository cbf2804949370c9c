/*
 * Drives a scene tree through frames of chosen length and reads back what its nodes did, from
 * counters on the nodes or from a shared log of hook names. A call to frame() moves everything on:
 * physics steps, frame updates, then the work kept for the end, such as deferred calls, frees and
 * screen changes. The tree owns its nodes, so the plain pointers held here are good only while the
 * node lives; where a test frees a node, a Ref tells whether it is gone. Logs are declared before
 * the tree, so they are destroyed after the nodes that write to them.
 */
#include "engine/core/Log.h"
#include "engine/core/Node3D.h"
#include "engine/core/SceneTree.h"
#include "engine/input/InputEvent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A node that writes what it does into a shared log.
struct Probe : Node {
    std::vector<std::string>* log;
    Probe(std::string name, std::vector<std::string>* l) : Node(std::move(name)), log(l) {}
    void enter_tree() override { log->push_back("enter " + name()); }
    void ready() override { log->push_back("ready " + name()); }
    void exit_tree() override { log->push_back("exit " + name()); }
    void update(double) override { log->push_back("frame " + name()); }
    void physics_update(double) override { log->push_back("physics " + name()); }
};

// Counts its updates, for tests where the number of runs matters and their order doesn't.
struct Counter : Node {
    int frames = 0, steps = 0;
    using Node::Node;
    void update(double) override { ++frames; }
    void physics_update(double) override { ++steps; }
};

} // namespace

TEST(SceneTree, PhysicsStepsFollowAccumulatedTimeOverUnevenFrames) {
    SceneTree tree;
    auto* c = tree.root()->add<Counter>("c");
    // 1/60 steps; frames of uneven length. Expected steps per frame from the accumulator.
    struct Case { double dt; int steps_after; };
    const Case cases[] = {
        {0.010, 0},   // 0.010
        {0.010, 1},   // 0.020 -> 1 step, 0.00333 left
        {0.050, 4},   // 0.05333 -> 3 steps
        {0.0, 4},     // nothing
        {1.0 / 60, 5},
        {0.5, 13},    // capped at 8 per frame, backlog dropped
        {1.0 / 60, 14},
    };
    int frames = 0;
    for (const Case& k : cases) {
        // Time left over is carried to the next frame: 0.010 + 0.010 makes one step of 0.01667 and
        // leaves 0.00333, and 0.050 more gives 0.05333, enough for three steps. The 0.5 frame
        // would be worth 30 steps but makes 8, from 5 to 13. Had its backlog been kept, the last
        // frame would make more than one.
        tree.frame(k.dt);
        ++frames;
        EXPECT_EQ(c->steps, k.steps_after) << "after dt " << k.dt;
        // Frame updates run once per call whatever its length, even for a dt of 0.
        EXPECT_EQ(c->frames, frames);
    }
    EXPECT_EQ(tree.physics_step_count(), 14u);
}

TEST(SceneTree, OrderOfHooksAndUpdates) {
    std::vector<std::string> log;
    SceneTree tree;
    auto owned = std::make_unique<Probe>("a", &log);
    owned->add<Probe>("b", &log);
    EXPECT_TRUE(log.empty());  // not in a tree yet
    Node* a = tree.root()->add_child(std::move(owned));
    // A parent enters before its children but is ready after them, so ready() can count on the
    // whole subtree being set up.
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "enter b", "ready b", "ready a"}));
    log.clear();
    tree.frame(1.0 / 60);
    // Physics comes before the frame update, and in both the parent runs before its child.
    EXPECT_EQ(log, (std::vector<std::string>{"physics a", "physics b", "frame a", "frame b"}));
    log.clear();
    // remove_child hands ownership back, and the reset destroys the subtree at once. The exits run
    // from the child up, the reverse of entering.
    tree.root()->remove_child(a).reset();
    EXPECT_EQ(log, (std::vector<std::string>{"exit b", "exit a"}));
}

TEST(SceneTree, PauseRespectsProcessModes) {
    SceneTree tree;
    auto* pausable = tree.root()->add<Counter>("p");
    auto* always = tree.root()->add<Counter>("a");
    always->set_process_mode(ProcessMode::Always);
    // Its mode is left unset, so it follows its parent's Always.
    auto* inherits_always = always->add<Counter>("ia");
    auto* forced_pausable = always->add<Counter>("fp");
    forced_pausable->set_process_mode(ProcessMode::Pausable);
    auto* under_pausable = pausable->add<Counter>("up");
    under_pausable->set_process_mode(ProcessMode::Always);

    tree.set_paused(true);
    tree.frame(1.0 / 60);
    // The sum is 0 only if neither kind of update ran, as both counters can only grow.
    EXPECT_EQ(pausable->frames + pausable->steps, 0);
    EXPECT_EQ(forced_pausable->frames + forced_pausable->steps, 0);
    EXPECT_EQ(always->frames, 1);
    EXPECT_EQ(always->steps, 1);
    EXPECT_EQ(inherits_always->frames, 1);
    EXPECT_EQ(under_pausable->frames, 1);  // Always beneath a pausable parent still runs
    // can_process() answers for the node's mode together with the state of pause, so the same node
    // would give another answer once the tree runs again.
    EXPECT_FALSE(pausable->can_process());
    EXPECT_TRUE(inherits_always->can_process());

    tree.set_paused(false);
    tree.frame(1.0 / 60);
    EXPECT_EQ(pausable->frames, 1);
    EXPECT_EQ(forced_pausable->frames, 1);
}

TEST(SceneTree, DeferredRemovalFreesAtEndOfFrameAndRefsEmptyAfter) {
    SceneTree tree;
    // Queues itself in every physics step it is given. Being queued, it must not be given a second
    // one.
    struct SelfFreeing : Counter {
        using Counter::Counter;
        void physics_update(double) override {
            ++steps;
            queue_free();
        }
    };
    auto* n = tree.root()->add<SelfFreeing>("n");
    auto* sibling = tree.root()->add<Counter>("s");
    Ref<SelfFreeing> ref(n);
    // The sibling is watched through a Ref too, to show that freeing one node leaves the Ref to
    // its neighbour full.
    Ref<Counter> sibling_ref(sibling);
    tree.frame(2.0 / 60);  // two physics steps and a frame update, then freed
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_FALSE(ref);
    EXPECT_EQ(sibling_ref->steps, 2);
    EXPECT_EQ(tree.root()->find_child("n"), nullptr);
}

namespace {

// Writes every hook that runs, input included, into a shared log.
struct Recorder : Node {
    std::vector<std::string>* log;
    Recorder(std::string name, std::vector<std::string>* l) : Node(std::move(name)), log(l) {}
    void input(const InputEvent&) override { log->push_back("input " + name()); }
    void unhandled_input(const InputEvent&) override { log->push_back("unhandled " + name()); }
    void physics_update(double) override { log->push_back("physics " + name()); }
    void update(double) override { log->push_back("frame " + name()); }
};

// Listed in the order the hooks run within a frame. Killer compares stages with >=, so the order
// here matters.
enum class Stage { Input, Unhandled, Physics, Frame };

// Queues a victim for freeing from one of its own hooks (unless told not to),
// and looks at the victim in each later hook of the frame.
struct Killer : Recorder {
    Stage stage;
    // A Ref rather than a pointer, so that looking at a victim freed too early gives null, not a
    // dangling address.
    Ref<Node> victim;
    bool kills;
    // Once false it stays false: later looks are joined to it with &&.
    bool victim_there_after = true;
    Killer(std::vector<std::string>* l, Stage s, Node* v, bool k) : Recorder("k", l), stage(s), victim(v), kills(k) {}
    // Called from all four hooks. The two physics steps of a frame both come through here, so the
    // check for an already queued victim keeps the second from queueing it again. From its stage
    // on, it also checks that the victim still hangs from the root: queued means no more hooks,
    // not yet removed.
    void at(Stage now) {
        if (kills && now == stage && victim && !victim->is_queued_for_deletion()) victim->queue_free();
        if (now >= stage) victim_there_after = victim_there_after && victim && victim->parent() == tree()->root();
    }
    void input(const InputEvent&) override { at(Stage::Input); }
    void unhandled_input(const InputEvent&) override { at(Stage::Unhandled); }
    void physics_update(double) override { at(Stage::Physics); }
    void update(double) override { at(Stage::Frame); }
};

struct SelfFreeingInPhysics : Recorder {
    using Recorder::Recorder;
    // Logs first and queues itself afterwards, so its one physics update shows in the log.
    void physics_update(double dt) override {
        Recorder::physics_update(dt);
        queue_free();
    }
};

// Keeps the lines about the given nodes, in log order. The space before the name makes it match as
// a whole word: "c" would not pick up "input vc".
std::vector<std::string> of(const std::vector<std::string>& log, const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const std::string& line : log)
        for (const std::string& n : names)
            if (line.ends_with(" " + n)) out.push_back(line);
    return out;
}

} // namespace

TEST(SceneTree, QueuedNodeAndItsSubtreeRunNothingMoreThatFrame) {
    // What the victim and its child log in a frame where nobody is queued: one event, two physics
    // steps and one frame update, parent before child. Since queueing cuts the frame short at one
    // point, what ran is always the beginning of this list.
    const std::vector<std::string> everything = {
        "input v", "input vc", "unhandled v", "unhandled vc", "physics v", "physics vc",
        "physics v", "physics vc", "frame v", "frame vc"};
    struct Case {
        const char* what;
        Stage stage;
        bool self_in_physics;  // the victim queues itself in its first physics update
        size_t runs;           // how many of `everything` still ran
    };
    // The counts follow from where the cut falls. Queued in unhandled_input(), the two input lines
    // have run; in the first physics step, the two unhandled ones as well, making 4; in the frame
    // update, both physics steps too, making 8. The victim that queues itself gets one line
    // further than 4, its own "physics v", and its child's "physics vc" no longer runs.
    const Case cases[] = {
        {"queued in input()", Stage::Input, false, 0},
        {"queued in unhandled_input()", Stage::Unhandled, false, 2},
        {"queued in the first physics step", Stage::Physics, false, 4},
        {"queued in the frame update", Stage::Frame, false, 8},
        {"queues itself in its first physics update", Stage::Frame, true, 5},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::vector<std::string> log;  // outlives the tree, whose nodes write to it
        SceneTree tree;
        // The two branches have different types; the common one is a unique_ptr to Recorder, the
        // base, so the code below is the same for both.
        auto owned = k.self_in_physics ? std::make_unique<SelfFreeingInPhysics>("v", &log)
                                       : std::make_unique<Recorder>("v", &log);
        owned->add<Recorder>("vc", &log);
        Node* victim = owned.get();
        // Added before the victim, so its hooks run first and the victim is already queued when
        // its own turn comes in that stage. For the case that queues itself, the killer only
        // watches.
        auto* killer = tree.root()->add<Killer>(&log, k.stage, victim, !k.self_in_physics);
        tree.root()->add_child(std::move(owned));
        tree.root()->add<Recorder>("s", &log);
        Ref<Node> victim_ref(victim);

        tree.push_event(InputEvent::key_event(Key::A, true));
        tree.frame(2.0 / 60);  // one event, two physics steps, one frame update

        std::vector<std::string> ran(everything.begin(), everything.begin() + std::ptrdiff_t(k.runs));
        EXPECT_EQ(of(log, {"v", "vc"}), ran);
        // The sibling after it runs its whole frame.
        EXPECT_EQ(of(log, {"s"}), (std::vector<std::string>{"input s", "unhandled s", "physics s", "physics s", "frame s"}));
        // Still in the tree for the rest of the frame, gone after it.
        EXPECT_TRUE(killer->victim_there_after);
        EXPECT_FALSE(victim_ref);
        EXPECT_EQ(tree.root()->find_child("v"), nullptr);
    }
}

TEST(SceneTree, RefToNodeFreedWithItsParentIsEmpty) {
    SceneTree tree;
    auto* parent = tree.root()->add<Node>("p");
    Ref<Node> child(parent->add<Node>("c"));
    EXPECT_TRUE(child);
    parent->queue_free();
    child->queue_free();  // queued twice through its parent: freed once
    // Shorter than a physics step: the frees at the end of the frame don't depend on a step having
    // run.
    tree.frame(0.01);
    EXPECT_FALSE(child);
}

TEST(SceneTree, SiblingRemovedDuringUpdateDoesNotSkipOthers) {
    SceneTree tree;
    struct Remover : Counter {
        Node* victim = nullptr;
        using Counter::Counter;
        void update(double) override {
            ++frames;
            if (victim) {
                // Removes a sibling that stands earlier in the list while the parent's children
                // are being updated. The list goes from first, remover, last to remover, last, so
                // a loop counting by index would go on from 1 to 2 and miss last, now at 1.
                parent()->remove_child(victim).reset();
                // The victim has been destroyed, so the pointer is cleared before another update
                // could use it.
                victim = nullptr;
            }
        }
    };
    auto* first = tree.root()->add<Counter>("first");
    auto* remover = tree.root()->add<Remover>("remover");
    auto* last = tree.root()->add<Counter>("last");
    remover->victim = first;
    // Too short for a physics step, so just the frame updates run.
    tree.frame(0.001);
    EXPECT_EQ(remover->frames, 1);
    EXPECT_EQ(last->frames, 1);
}

TEST(SceneTree, TimersCountThroughPauseOrWait) {
    SceneTree tree;
    auto* owner = tree.root()->add<Node>("o");
    int waits = 0, runs_on = 0;
    tree.create_timer(owner, 0.5, [&] { ++waits; });
    // The last argument makes this timer count on while the tree is paused.
    tree.create_timer(owner, 0.5, [&] { ++runs_on; }, true);
    tree.set_paused(true);
    // 40 frames are 0.667 s, past the 0.5 s of both timers, yet only the one that ignores the
    // pause may fire.
    for (int i = 0; i < 40; ++i) tree.frame(1.0 / 60);
    EXPECT_EQ(runs_on, 1);
    EXPECT_EQ(waits, 0);
    tree.set_paused(false);
    // 29 frames come to 0.483 s, just short. The thirtieth completes 0.5 s, which shows that none
    // of the paused time was counted.
    for (int i = 0; i < 29; ++i) tree.frame(1.0 / 60);
    EXPECT_EQ(waits, 0);
    tree.frame(1.0 / 60);
    EXPECT_EQ(waits, 1);
    // Still 1 after more than a second in all: a timer fires once and doesn't repeat.
    EXPECT_EQ(runs_on, 1);
}

TEST(SceneTree, GameSpeedSlowsStepsGameTimeAndPausableTimersButNotFramesOrWhatRunsOnThroughPauses) {
    SceneTree tree;
    auto* c = tree.root()->add<Counter>("c");
    auto* owner = tree.root()->add<Node>("o");
    int waits = 0, runs_on = 0;
    tree.create_timer(owner, 0.5, [&] { ++waits; });
    tree.create_timer(owner, 0.5, [&] { ++runs_on; }, true);
    tree.set_game_speed(0.5);
    EXPECT_DOUBLE_EQ(tree.game_speed(), 0.5);
    // 59 frames are 0.983 s of real time but 0.492 s of game time at half speed, so the two timers
    // must differ here. The sixtieth frame brings game time to 0.5 s.
    for (int i = 0; i < 59; ++i) tree.frame(1.0 / 60);
    EXPECT_EQ(c->frames, 59);
    EXPECT_EQ(runs_on, 1) << "real time";
    EXPECT_EQ(waits, 0) << "0.5 s of game time takes a whole second";
    tree.frame(1.0 / 60);
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(c->steps, 30) << "half the steps of a second";
    EXPECT_NEAR(tree.game_time(), 0.5, 1e-9);

    // Back to full speed, every frame makes its step again.
    tree.set_game_speed(1.0);
    for (int i = 0; i < 10; ++i) tree.frame(1.0 / 60);
    // The 30 steps from before plus one for each of the ten frames.
    EXPECT_EQ(c->steps, 40);
}

TEST(SceneTree, GameSpeedIsHeldToItsRange) {
    SceneTree tree;
    // Values outside the range go to its nearest end. NaN compares false with everything, so
    // limiting by comparison alone could let it through; it has to come out as normal speed.
    const struct { double asked, held; } casos[] = {
        {0.0, SceneTree::MIN_GAME_SPEED},  {-2.0, SceneTree::MIN_GAME_SPEED}, {0.7, 0.7},
        {9.0, SceneTree::MAX_GAME_SPEED}, {std::nan(""), 1.0},
    };
    for (const auto& k : casos) {
        tree.set_game_speed(k.asked);
        EXPECT_DOUBLE_EQ(tree.game_speed(), k.held) << k.asked;
    }
}

TEST(SceneTree, TimerOfFreedOwnerNeverFiresAndCancelWorks) {
    SceneTree tree;
    auto* owner = tree.root()->add<Node>("o");
    int fired = 0;
    tree.create_timer(owner, 0.1, [&] { ++fired; });
    // No node owns this timer, so no freed owner can stop it and the handle has to.
    TimerHandle h = tree.create_timer(nullptr, 0.1, [&] { ++fired; });
    EXPECT_TRUE(h.is_pending());
    h.cancel();
    // Freed at the end of the first frame, well before its timer's 0.1 s are up.
    owner->queue_free();
    // 20 frames are 0.333 s, more than three times what either timer needed.
    for (int i = 0; i < 20; ++i) tree.frame(1.0 / 60);
    EXPECT_EQ(fired, 0);
}

TEST(SceneTree, DeferredCallsRunAtEndOfFrame) {
    std::vector<std::string> log;  // outlives the tree, whose nodes write to it
    SceneTree tree;
    struct Deferrer : Node {
        std::vector<std::string>* log;
        explicit Deferrer(std::vector<std::string>* l) : log(l) {}
        void update(double) override {
            log->push_back("update");
            // Asked for in the middle of the updates, yet it must run after the sibling that
            // updates later.
            tree()->call_deferred(this, [this] { log->push_back("deferred"); });
        }
    };
    tree.root()->add<Deferrer>(&log);
    tree.root()->add<Probe>("after", &log);
    // Drops what the probe logged on joining the tree, so the frame is compared alone.
    log.clear();
    tree.frame(0.001);
    EXPECT_EQ(log, (std::vector<std::string>{"update", "frame after", "deferred"}));
}

TEST(SceneTree, ScreenChangesAtEndOfFrame) {
    std::vector<std::string> log;  // outlives the tree, whose nodes write to it
    SceneTree tree;
    tree.register_screen("menu", [&] { return std::make_unique<Probe>("menu", &log); });
    tree.register_screen("mundo", [&] { return std::make_unique<Probe>("mundo", &log); });
    {
        LogCapture captured;
        EXPECT_FALSE(tree.change_screen("nowhere"));
        EXPECT_TRUE(captured.contains("\"nowhere\"", LogLevel::Error));
    }
    // True means the change was accepted. The screen itself comes at the end of the next frame, so
    // there is none yet on the line below.
    EXPECT_TRUE(tree.change_screen("menu"));
    EXPECT_EQ(tree.current_screen(), nullptr);
    tree.frame(0.001);
    ASSERT_NE(tree.current_screen(), nullptr);
    EXPECT_EQ(tree.current_screen()->name(), "menu");
    log.clear();

    // Asks for the change from inside the screen that will be replaced. Had the change been made
    // at once, this node would be destroyed during its own update.
    struct Changer : Node {
        void update(double) override { tree()->change_screen("mundo"); }
    };
    tree.current_screen()->add<Changer>();
    tree.frame(0.001);
    // The old screen ran its whole frame, then left; the new one entered after.
    EXPECT_EQ(log, (std::vector<std::string>{"frame menu", "exit menu", "enter mundo", "ready mundo"}));
    EXPECT_EQ(tree.current_screen_path(), "mundo");
}

TEST(SceneTree, WhatAScreenDefersAsItJoinsRunsBeforeItsFirstFrameIsDrawn) {
    // A world screen asks for its first load as it enters; the frame it joins
    // at the end of must end with that load done, and what the load freed gone.
    struct Screen : Node {
        std::vector<std::string>* log;
        explicit Screen(std::vector<std::string>* l) : Node("screen"), log(l) {}
        void enter_tree() override {
            add<Node>("placeholder");
            tree()->call_deferred(this, [this] {
                log->push_back("first load");
                child(0)->queue_free();
                // Deferred from within a deferred call. It must run in this same frame, not wait
                // for the next one.
                tree()->call_deferred(this, [this] { log->push_back("after the load"); });
            });
        }
    };
    std::vector<std::string> log;
    SceneTree tree;
    struct Lister : Node {
        std::vector<std::string>* log;
        explicit Lister(std::vector<std::string>* l) : log(l) {}
        void update(double) override { log->push_back("frame"); }
    };
    tree.root()->add<Lister>(&log);
    tree.frame_done.connect([&] { log.push_back("frame done"); });
    // Takes a screen already built, with the path to know it by, so nothing has to be registered.
    tree.change_screen_to(std::make_unique<Screen>(&log), "s");
    tree.frame(0.001);
    EXPECT_EQ(log, (std::vector<std::string>{"frame", "frame done", "first load", "after the load"}));
    ASSERT_NE(tree.current_screen(), nullptr);
    // The placeholder was queued by a deferred call, after the frame's updates, and is still freed
    // before frame() returns.
    EXPECT_EQ(tree.current_screen()->child_count(), 0u);
    // Later deferrals keep to the end of their own frame.
    log.clear();
    tree.call_deferred(nullptr, [&] { log.push_back("deferred"); });
    tree.frame(0.001);
    // An ordinary deferral also comes after frame_done, and the nested ones of the frame before
    // don't run again.
    EXPECT_EQ(log, (std::vector<std::string>{"frame", "frame done", "deferred"}));
}

TEST(SceneTree, ServicesOutliveScreensAndUpdateFirst) {
    std::vector<std::string> log;  // outlives the tree, whose nodes write to it
    SceneTree tree;
    tree.register_screen("s", [&] { return std::make_unique<Probe>("screen", &log); });
    tree.change_screen("s");
    tree.frame(0.001);
    // The service is installed under the name given here, which replaces the probe's own "x": the
    // log below says "frame Sonido".
    tree.add_service("Sonido", std::make_unique<Probe>("x", &log));
    EXPECT_NE(tree.service_as<Probe>("Sonido"), nullptr);
    EXPECT_EQ(tree.service("Nada"), nullptr);
    log.clear();
    tree.frame(0.001);
    // The service was added after the screen was in place, and still updates before it.
    EXPECT_EQ(log, (std::vector<std::string>{"frame Sonido", "frame screen"}));
    tree.change_screen("s");
    tree.frame(0.001);
    EXPECT_NE(tree.service("Sonido"), nullptr);
}

TEST(SceneTree, InstallingAServiceLeavesTheRunningScreenInPlace) {
    struct Screen : Node {
        int enters = 0, exits = 0, readies = 0, frames = 0;
        bool install_in_update = false;
        Screen() : Node("screen") {}
        void enter_tree() override { ++enters; }
        void exit_tree() override { ++exits; }
        void ready() override { ++readies; }
        void update(double) override {
            ++frames;
            if (install_in_update) {
                // Cleared first, so the service is installed once and not again in later updates.
                install_in_update = false;
                // Puts a node in front of the screen while the screen is being updated. The screen
                // moves from place 1 to 2 under the root, so a loop counting by index would reach
                // it a second time.
                tree()->add_service("Tardio", std::make_unique<Counter>());
            }
        }
    };
    for (bool from_the_screen : {false, true}) {
        SCOPED_TRACE(from_the_screen ? "installed from the screen's update" : "installed between frames");
        SceneTree tree;
        tree.add_service("Primero", std::make_unique<Counter>());
        auto owned = std::make_unique<Screen>();
        // Kept before ownership moves to the tree, to check later that the screen is still the
        // same object.
        Screen* screen = owned.get();
        Counter* under_screen = screen->add<Counter>("hijo");
        tree.change_screen_to(std::move(owned), "s");
        tree.frame(0.001);
        ASSERT_EQ(tree.current_screen(), screen);

        if (from_the_screen) {
            screen->install_in_update = true;
            tree.frame(0.001);
        } else {
            tree.add_service("Tardio", std::make_unique<Counter>());
        }
        // Entered once and never left: making room for the service must not take the screen out
        // and put it back, which would run its hooks again.
        EXPECT_EQ(screen->enters, 1);
        EXPECT_EQ(screen->exits, 0);
        EXPECT_EQ(screen->readies, 1);
        // The service stands before the screen, after the first service.
        ASSERT_EQ(tree.root()->child_count(), 3u);
        EXPECT_EQ(tree.root()->child(0)->name(), "Primero");
        EXPECT_EQ(tree.root()->child(1), tree.service("Tardio"));
        EXPECT_EQ(tree.root()->child(2), screen);

        // Neither the screen nor what is under it missed or repeated an update.
        const int frames_before = screen->frames;
        tree.frame(0.001);
        EXPECT_EQ(screen->frames, frames_before + 1);
        // The child has been there since before the first frame, so equal counts mean the frame of
        // the installation neither skipped nor repeated it.
        EXPECT_EQ(under_screen->frames, screen->frames);
        // Installed in the middle of a frame, the service waits for the next one, so both ways of
        // installing it give 1.
        EXPECT_EQ(tree.service_as<Counter>("Tardio")->frames, 1);
    }
}

TEST(SceneTree, VisibilityIsInherited) {
    SceneTree tree;
    auto* a = tree.root()->add<Node>("a");
    auto* b = a->add<Node>("b");
    EXPECT_TRUE(b->is_visible_in_tree());
    a->hide();
    // Hiding the parent leaves the child's own flag alone, so showing the parent again is enough
    // to bring the child back.
    EXPECT_TRUE(b->visible());
    EXPECT_FALSE(b->is_visible_in_tree());
    a->show();
    EXPECT_TRUE(b->is_visible_in_tree());
}

TEST(SceneTree, FindPath) {
    SceneTree tree;
    auto* a = tree.root()->add<Node>("a");
    auto* b = a->add<Node>("b");
    // The path starts below the node it is asked of, so the root's own name isn't part of it.
    EXPECT_EQ(tree.root()->find_path("a/b"), b);
    // From b, ".." goes up to a, and "b" comes back down to the same node.
    EXPECT_EQ(b->find_path("../b"), b);
    EXPECT_EQ(tree.root()->find_path("a/x"), nullptr);
}
