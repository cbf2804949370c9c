#pragma once
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Tween.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Platform;
class HeadlessPlatform;

// A handle on a one-shot timer: lets the caller cancel it or read the time left.
class TimerHandle {
public:
    TimerHandle() = default;
    void cancel();
    bool is_pending() const;
    double time_left() const;

private:
    friend class SceneTree;
    struct State;
    explicit TimerHandle(std::shared_ptr<State> s) : state_(std::move(s)) {}
    std::shared_ptr<State> state_;
};

// The scene tree and its loop.
//
// One frame, in order: the queued input events are handled; the fixed-rate
// physics steps run (an accumulator of frame time, PHYSICS_STEP each, at most
// MAX_STEPS_PER_FRAME per frame: an over-long frame drops the backlog rather
// than spiralling); the frame update runs; timers and tweens advance; then, at
// the end of the frame, deferred calls run, nodes queued for freeing are freed
// and a requested screen change happens; what the new screen deferred as it
// joined (its first load) runs then too, before the frame is drawn.
//
// Under the root live the services (created before the first screen, kept for
// the whole run) and then the current screen.
class SceneTree {
public:
    static constexpr double PHYSICS_STEP = 1.0 / 60.0;
    static constexpr int MAX_STEPS_PER_FRAME = 8;

    SceneTree();
    ~SceneTree();
    SceneTree(const SceneTree&) = delete;
    SceneTree& operator=(const SceneTree&) = delete;

    Node* root() const { return root_.get(); }

    // ---- the loop ----
    void frame(double dt);
    uint64_t frame_count() const { return frames_; }
    uint64_t physics_step_count() const { return physics_steps_; }
    bool in_physics_step() const { return in_physics_; }
    // Seconds of game time elapsed (frame time summed; not advanced while paused).
    double game_time() const { return game_time_; }
    double frame_dt() const { return last_dt_; }

    // The pace of play against real time (1: as fast as the clock). Physics
    // steps, game time and the timers and tweens that stop with the pause run
    // on frame time times this share; the frame update and what runs on
    // through a pause keep real time, so menus and overlays are not slowed.
    // Held to MIN_GAME_SPEED..MAX_GAME_SPEED; a value that is not a number is 1.
    static constexpr double MIN_GAME_SPEED = 0.05;
    static constexpr double MAX_GAME_SPEED = 4.0;
    void set_game_speed(double speed);
    double game_speed() const { return game_speed_; }

    // ---- pause ----
    void set_paused(bool paused) { paused_ = paused; }
    bool is_paused() const { return paused_; }

    // ---- services: named single instances under the root ----
    template <class T>
    T* add_service(std::string name, std::unique_ptr<T> service) {
        T* raw = service.get();
        install_service(std::move(name), std::move(service));
        return raw;
    }
    Node* service(std::string_view name) const;
    template <class T>
    T* service_as(std::string_view name) const {
        return dynamic_cast<T*>(service(name));
    }

    // ---- screens ----
    using ScreenFactory = std::function<std::unique_ptr<Node>()>;
    void register_screen(std::string path, ScreenFactory factory);
    bool has_screen(std::string_view path) const;
    // Changes to the screen at the end of the current frame. False for an unknown path.
    bool change_screen(std::string_view path);
    // Changes to a screen made by the caller (tests, tools), also at the end of the frame.
    void change_screen_to(std::unique_ptr<Node> screen, std::string path = "");
    Node* current_screen() const { return screen_.get(); }
    const std::string& current_screen_path() const { return screen_path_; }

    void quit(int exit_code = 0);
    bool quit_requested() const { return quit_; }
    int exit_code() const { return exit_code_; }

    // ---- timers, deferred calls, tweens ----
    // Calls fn once after `seconds` of game time; skipped if the owner was freed.
    // A timer that does not count while paused waits with the game.
    TimerHandle create_timer(const Referable* owner, double seconds, std::function<void()> fn,
                             bool counts_while_paused = false);
    // Calls fn at the end of the current frame (skipped if the owner was freed).
    void call_deferred(const Referable* owner, std::function<void()> fn);
    // A tween bound to the owner; the tree steps it each frame and drops it when done.
    Tween& create_tween(const Referable* owner);
    size_t tween_count() const { return tweens_.size(); }

    // ---- input ----
    Input& input() { return input_; }
    const Input& input() const { return input_; }
    // Queues an event for the next frame.
    void push_event(const InputEvent& e) { pending_events_.push_back(e); }
    // Handles an event now (state, then the nodes), outside the frame's queue.
    void dispatch_event(const InputEvent& e);
    // Stops the event being handled from reaching further nodes.
    void set_input_handled() { input_handled_ = true; }
    bool is_input_handled() const { return input_handled_; }
    // The UI's turn with each event, between input() and unhandled_input().
    // Returns true when it consumed the event.
    void set_gui_handler(std::function<bool(const InputEvent&)> handler) { gui_handler_ = std::move(handler); }

    // ---- the platform (a headless one until the application sets another) ----
    Platform& platform() const { return *platform_; }
    void set_platform(Platform* platform);

    // Told after each physics step ran over the tree (physics worlds use it).
    Event<double> physics_step_done;
    // Told at the end of each frame, before deferred calls and frees.
    Event<> frame_done;

private:
    friend class Node;
    void install_service(std::string name, std::unique_ptr<Node> service);
    void queue_free(Node* node);
    void end_of_frame();
    void run_deferred_and_frees();
    void advance_timers(double dt);
    void advance_tweens(double dt);

    std::unique_ptr<Node> root_;
    std::unique_ptr<HeadlessPlatform> headless_;
    Platform* platform_ = nullptr;
    Input input_;

    std::map<std::string, Ref<Node>, std::less<>> services_;
    std::map<std::string, ScreenFactory, std::less<>> screens_;
    Ref<Node> screen_;
    std::string screen_path_;
    bool screen_change_pending_ = false;
    std::string next_screen_path_;
    std::unique_ptr<Node> next_screen_;

    std::vector<std::shared_ptr<TimerHandle::State>> timers_;
    struct Deferred {
        std::shared_ptr<LifeToken> owner;
        bool bound;
        std::function<void()> fn;
    };
    std::vector<Deferred> deferred_;
    std::vector<Deferred> deferred_running_;
    struct OwnedTween {
        std::shared_ptr<LifeToken> owner;
        bool bound;
        std::unique_ptr<Tween> tween;
    };
    std::vector<OwnedTween> tweens_;
    std::vector<Ref<Node>> to_free_;
    std::vector<Ref<Node>> freeing_;

    std::vector<InputEvent> pending_events_;
    std::vector<InputEvent> dispatching_;
    std::function<bool(const InputEvent&)> gui_handler_;
    bool input_handled_ = false;

    uint64_t frames_ = 0;
    uint64_t physics_steps_ = 0;
    double accumulator_ = 0;
    double game_speed_ = 1.0;
    double game_time_ = 0;
    double last_dt_ = 0;
    bool in_physics_ = false;
    bool paused_ = false;
    bool quit_ = false;
    int exit_code_ = 0;
};

} // namespace engine
