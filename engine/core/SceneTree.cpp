/*
 * Drives a tree of nodes one frame at a time and keeps the queues that fill up in between.
 * Requests for frees, deferred calls and screen changes are only recorded; frame() carries them
 * out at fixed points, so callbacks can ask for more while a list is being walked. Work bound to
 * an owner holds its life token, which is checked just before the work runs. Game speed and pause
 * are shared state that the physics, timer and tween passes each read.
 */
#include "engine/core/SceneTree.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Shared by the handle and the tree's timer list, with `done` as the signal between them. `bound`
// tells a timer made without an owner from one whose owner is gone.
struct TimerHandle::State {
    std::shared_ptr<LifeToken> owner;
    bool bound = false;
    double left = 0;
    bool counts_while_paused = false;
    bool done = false;
    std::function<void()> fn;
};

// Only marks the timer; advance_timers skips it and drops it in its next sweep. This also works
// from another timer's callback, before the pass reaches this one.
void TimerHandle::cancel() {
    if (state_) state_->done = true;
}
bool TimerHandle::is_pending() const { return state_ && !state_->done; }
double TimerHandle::time_left() const { return is_pending() ? state_->left : 0.0; }

SceneTree::SceneTree()
    : root_(std::make_unique<Node>("root")), headless_(std::make_unique<HeadlessPlatform>()) {
    platform_ = headless_.get();
    // frame() raises its counter before using it, so the first frame is number 1 and input that
    // arrives before it counts towards it.
    input_.set_frame(1);
    root_->set_process_mode(ProcessMode::Pausable);
    root_->propagate_enter(this);
    root_->propagate_ready();
}

// The root leaves the tree while everything still exists; tweens and timers go next, before the
// nodes are destroyed. Deferred calls still queued are dropped without running.
SceneTree::~SceneTree() {
    root_->propagate_exit();
    tweens_.clear();
    timers_.clear();
    root_.reset();
}

// Null brings back the headless platform, so platform() can dereference the pointer at any time.
// The tree does not own what is passed in.
void SceneTree::set_platform(Platform* platform) { platform_ = platform ? platform : headless_.get(); }

// ---------------------------------------------------------------- services

void SceneTree::install_service(std::string name, std::unique_ptr<Node> service) {
    service->set_name(name);
    Node* raw = service.get();
    // Services stand before the screen, so they update before it. The screen
    // keeps its place in the tree: it neither leaves nor enters again.
    size_t at = root_->child_count();
    if (Node* screen = screen_.get())
        for (size_t i = 0; i < root_->child_count(); ++i)
            if (root_->child(i) == screen) at = i;
    root_->add_child_at(at, std::move(service));
    services_[std::move(name)] = Ref<Node>(raw);
}

Node* SceneTree::service(std::string_view name) const {
    auto it = services_.find(name);
    return it == services_.end() ? nullptr : it->second.get();
}

// ---------------------------------------------------------------- screens

void SceneTree::register_screen(std::string path, ScreenFactory factory) { screens_[std::move(path)] = std::move(factory); }

bool SceneTree::has_screen(std::string_view path) const { return screens_.find(path) != screens_.end(); }

// The last request in a frame wins, and it discards a ready-made screen from change_screen_to. An
// unknown path leaves an earlier request standing.
bool SceneTree::change_screen(std::string_view path) {
    if (!has_screen(path)) {
        Log::errorf("No screen registered at \"%.*s\"", int(path.size()), path.data());
        return false;
    }
    screen_change_pending_ = true;
    next_screen_path_ = std::string(path);
    next_screen_.reset();
    return true;
}

// The path is a mere label when a screen is given. With a null screen, end_of_frame looks the path
// up among the registered factories.
void SceneTree::change_screen_to(std::unique_ptr<Node> screen, std::string path) {
    screen_change_pending_ = true;
    next_screen_path_ = std::move(path);
    next_screen_ = std::move(screen);
}

void SceneTree::quit(int exit_code) {
    quit_ = true;
    exit_code_ = exit_code;
}

// ---------------------------------------------------------------- timers, deferred, tweens

TimerHandle SceneTree::create_timer(const Referable* owner, double seconds, std::function<void()> fn,
                                    bool counts_while_paused) {
    auto s = std::make_shared<TimerHandle::State>();
    if (owner) {
        s->owner = owner->life_token();
        s->bound = true;
    }
    s->left = seconds;
    s->counts_while_paused = counts_while_paused;
    s->fn = std::move(fn);
    timers_.push_back(s);
    return TimerHandle(s);
}

void SceneTree::call_deferred(const Referable* owner, std::function<void()> fn) {
    Deferred d;
    if (owner) d.owner = owner->life_token();
    d.bound = owner != nullptr;
    d.fn = std::move(fn);
    deferred_.push_back(std::move(d));
}

// The tween lives on the heap, so the reference survives growth of the list, but it dangles once
// advance_tweens drops the tween.
Tween& SceneTree::create_tween(const Referable* owner) {
    OwnedTween t;
    if (owner) t.owner = owner->life_token();
    t.bound = owner != nullptr;
    t.tween = std::make_unique<Tween>();
    tweens_.push_back(std::move(t));
    return *tweens_.back().tween;
}

void SceneTree::advance_timers(double dt) {
    // Index loop: a firing timer may create new ones, which wait for the next frame.
    size_t n = timers_.size();
    for (size_t i = 0; i < n; ++i) {
        // A copy of the shared pointer, since the callback may grow the list and move its
        // elements.
        auto s = timers_[i];
        if (s->done) continue;
        if (s->bound && !(s->owner && s->owner->alive)) {
            s->done = true;
            continue;
        }
        if (paused_ && !s->counts_while_paused) continue;
        // At speed 2, a frame of 0.1 s takes 0.2 from a timer that stops with the pause and 0.1
        // from one that runs through it.
        s->left -= s->counts_while_paused ? dt : dt * game_speed_;
        if (s->left <= 1e-9) {
            // Set before the call, so the handle no longer reads as pending inside the callback.
            s->done = true;
            if (s->fn) s->fn();
        }
    }
    std::erase_if(timers_, [](auto& s) { return s->done; });
}

void SceneTree::advance_tweens(double dt) {
    size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        OwnedTween& t = tweens_[i];
        if (!t.tween) continue;
        if (t.bound && !(t.owner && t.owner->alive)) {
            t.tween->kill();
            continue;
        }
        if (paused_ && !t.tween->runs_while_paused()) continue;
        Tween* tw = t.tween.get();  // tweens_ may grow during the step
        tw->step(tw->runs_while_paused() ? dt : dt * game_speed_);
    }
    std::erase_if(tweens_, [](auto& t) { return !t.tween || !t.tween->is_running(); });
}

// ---------------------------------------------------------------- input

void SceneTree::dispatch_event(const InputEvent& e) {
    input_.handle(e);
    // Nodes get the event first, then the UI handler, then the nodes again for unhandled input;
    // each stage runs only if none before it took the event.
    input_handled_ = false;
    root_->propagate_input(e, false, true, paused_);
    if (!input_handled_ && gui_handler_ && gui_handler_(e)) input_handled_ = true;
    if (!input_handled_) root_->propagate_input(e, true, true, paused_);
    input_handled_ = false;
}

// ---------------------------------------------------------------- the frame

void SceneTree::queue_free(Node* node) { to_free_.emplace_back(node); }

void SceneTree::set_game_speed(double speed) {
    // Infinity gives 1, not the maximum. NaN must be caught here because clamp would pass it
    // through.
    game_speed_ = std::isfinite(speed) ? std::clamp(speed, MIN_GAME_SPEED, MAX_GAME_SPEED) : 1.0;
}

void SceneTree::frame(double dt) {
    if (dt < 0) dt = 0;
    ++frames_;
    last_dt_ = dt;
    input_.set_frame(frames_);
    input_.set_physics_step(physics_steps_, false);

    // Events pushed by handlers land in the other list and wait for the next frame.
    dispatching_.swap(pending_events_);
    for (const InputEvent& e : dispatching_) dispatch_event(e);
    dispatching_.clear();

    accumulator_ += dt * game_speed_;
    int steps = 0;
    // The tolerance keeps rounding from delaying a due step. A 0.5 s frame at speed 1 runs 8 steps
    // (0.133 s) and drops the remaining 0.367 s; a 0.14 s frame also runs 8 but keeps its 0.007 s.
    while (accumulator_ + 1e-9 >= PHYSICS_STEP && steps < MAX_STEPS_PER_FRAME) {
        in_physics_ = true;
        input_.set_physics_step(physics_steps_, true);
        root_->propagate_process(Node::Pass::Physics, PHYSICS_STEP, true, paused_);
        physics_step_done.emit(PHYSICS_STEP);
        in_physics_ = false;
        ++physics_steps_;
        ++steps;
        accumulator_ -= PHYSICS_STEP;
    }
    // The tolerance above can leave a tiny negative remainder.
    if (accumulator_ < 0) accumulator_ = 0;
    // A frame too long to catch up with: drop the backlog instead of falling behind for good.
    if (steps == MAX_STEPS_PER_FRAME && accumulator_ >= PHYSICS_STEP) accumulator_ = 0;
    input_.set_physics_step(physics_steps_, false);

    root_->propagate_process(Node::Pass::Frame, dt, true, paused_);
    if (!paused_) game_time_ += dt * game_speed_;

    // Timers go first, so a tween created by a timer gets its first step in the same frame.
    advance_timers(dt);
    advance_tweens(dt);
    frame_done.emit();
    end_of_frame();
    // What code presses between frames belongs to the next one.
    input_.set_frame(frames_ + 1);
}

void SceneTree::end_of_frame() {
    // Runs before the check below, so a screen change asked for by a deferred call still happens
    // this frame.
    run_deferred_and_frees();
    if (screen_change_pending_) {
        // Cleared first, so a change requested while the new screen joins stays pending for the
        // next frame.
        screen_change_pending_ = false;
        // The old screen is freed before a factory builds its successor.
        if (Node* old = screen_.get()) root_->remove_child(old).reset();
        std::unique_ptr<Node> next = std::move(next_screen_);
        if (!next) {
            auto it = screens_.find(next_screen_path_);
            if (it != screens_.end()) next = it->second();
        }
        screen_path_ = next_screen_path_;
        if (next) {
            // Set before joining, so current_screen() already names the new screen as it enters.
            screen_ = Ref<Node>(next.get());
            root_->add_child(std::move(next));
        } else {
            screen_.reset();
        }
        // What the screen deferred as it joined (a world screen's first load)
        // runs now, so that the first frame drawn of it shows it built.
        run_deferred_and_frees();
    }
}

// Deferred calls come before frees, so they can still use nodes queued for freeing. Whatever is
// left after 16 rounds waits for the next pass.
void SceneTree::run_deferred_and_frees() {
    // Deferred calls may defer more; those run in the same pass (bounded, in case of a loop).
    for (int round = 0; round < 16 && !deferred_.empty(); ++round) {
        deferred_running_.swap(deferred_);
        for (Deferred& d : deferred_running_)
            if (!d.bound || (d.owner && d.owner->alive)) d.fn();
        deferred_running_.clear();
    }

    for (int round = 0; round < 16 && !to_free_.empty(); ++round) {
        freeing_.swap(to_free_);
        for (Ref<Node>& r : freeing_) {
            Node* n = r.get();
            if (!n) continue;  // already gone with an ancestor
            // Freeing goes through the parent, which owns the node; one without a parent is
            // skipped.
            if (Node* p = n->parent()) p->remove_child(n).reset();
        }
        freeing_.clear();
    }
}

} // namespace engine
