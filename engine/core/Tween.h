#pragma once
#include "engine/core/Easing.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <functional>
#include <vector>

namespace engine {

// Values over time. Steps run one after another unless joined with parallel();
// each step eases a value from a start to an end over a duration, waits, or
// calls back. Made by SceneTree::create_tween and bound to an owner: the tween
// stops when the owner is freed. Time left over when a step ends carries into
// the next, so a tween's result does not depend on how frames fall.
class Tween : public Referable {
public:
    using Setter1 = std::function<void(float)>;
    using Setter2 = std::function<void(glm::vec2)>;
    using Setter3 = std::function<void(glm::vec3)>;
    using Setter4 = std::function<void(glm::vec4)>;

    // Ease a value from `from` to `to` over `seconds`, passing each value to the setter.
    Tween& method(Setter1 set, float from, float to, double seconds);
    Tween& method(Setter2 set, glm::vec2 from, glm::vec2 to, double seconds);
    Tween& method(Setter3 set, glm::vec3 from, glm::vec3 to, double seconds);
    Tween& method(Setter4 set, glm::vec4 from, glm::vec4 to, double seconds);
    // Ease a value from whatever the getter reads when the step starts.
    Tween& property(std::function<float()> get, Setter1 set, float to, double seconds);
    Tween& property(std::function<glm::vec3()> get, Setter3 set, glm::vec3 to, double seconds);
    Tween& property(std::function<glm::vec4()> get, Setter4 set, glm::vec4 to, double seconds);
    Tween& interval(double seconds);
    Tween& callback(std::function<void()> fn);

    // Curve of the step just added (and, with set_default_curve, of those to come).
    Tween& trans(Trans t);
    Tween& ease(Ease e);
    Tween& set_default_curve(Trans t, Ease e);
    // The next step starts together with the previous one.
    Tween& parallel();
    // Every step from now on starts together with the previous one (until chain()).
    Tween& set_parallel(bool on = true);
    // The next step waits for the previous ones (after set_parallel).
    Tween& chain();
    // Whether the tween runs while the game is paused (default: pauses with it).
    Tween& set_runs_while_paused(bool on) {
        runs_while_paused_ = on;
        return *this;
    }
    bool runs_while_paused() const { return runs_while_paused_; }

    void kill() { killed_ = true; }
    bool is_running() const { return !killed_ && !finished_; }
    bool is_finished() const { return finished_; }

    // Advances by dt. Returns false once finished or killed.
    bool step(double dt);

    Event<> finished;

private:
    struct Step {
        int group = 0;
        int dims = 1;
        double duration = 0;
        double elapsed = 0;
        Trans trans = Trans::Linear;
        Ease ease = Ease::InOut;
        glm::vec4 from{0}, to{0};
        std::function<void(glm::vec4)> set;
        std::function<glm::vec4()> get;  // set for "from current value" steps
        std::function<void()> call;
        bool started = false;
        bool done = false;
    };
    Tween& add(Step s);
    void run_step(Step& s, double dt, double& leftover);

    std::vector<Step> steps_;
    int current_group_ = 0;
    bool next_parallel_ = false;
    bool all_parallel_ = false;
    Trans default_trans_ = Trans::Linear;
    Ease default_ease_ = Ease::InOut;
    bool runs_while_paused_ = false;
    bool killed_ = false;
    bool finished_ = false;
};

} // namespace engine
