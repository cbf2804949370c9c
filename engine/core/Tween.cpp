/*
 * Plays a list of timed steps sorted into numbered groups: steps that share a number run together,
 * and groups run in rising order. The builder methods fill in a Step and hand it to add(), which
 * gives it its group and the default curve. step() then spends the frame's dt on the current group
 * through run_step() and passes time that is left to the next group. Once the last group is done
 * it emits finished; a killed tween stops without it.
 */
#include "engine/core/Tween.h"

#include <algorithm>

namespace engine {

// Group numbers never fall along steps_, so the last step holds the highest one, which step() uses
// to tell the end. Three steps with parallel() called before the third get groups 0, 1 and 1. The
// curve is overwritten with the defaults here, so trans() and ease() must come after the step they
// change.
Tween& Tween::add(Step s) {
    if (steps_.empty()) s.group = 0;
    else if (next_parallel_ || all_parallel_) s.group = steps_.back().group;
    else s.group = steps_.back().group + 1;
    // parallel() counts for one step, so its flag is used up here.
    next_parallel_ = false;
    s.trans = default_trans_;
    s.ease = default_ease_;
    steps_.push_back(std::move(s));
    return *this;
}

Tween& Tween::method(Setter1 set, float from, float to, double seconds) {
    Step s;
    s.dims = 1;
    s.duration = seconds;
    s.from = glm::vec4(from, 0, 0, 0);
    s.to = glm::vec4(to, 0, 0, 0);
    s.set = [set = std::move(set)](glm::vec4 v) { set(v.x); };
    return add(std::move(s));
}

Tween& Tween::method(Setter2 set, glm::vec2 from, glm::vec2 to, double seconds) {
    Step s;
    s.dims = 2;
    s.duration = seconds;
    s.from = glm::vec4(from, 0, 0);
    s.to = glm::vec4(to, 0, 0);
    s.set = [set = std::move(set)](glm::vec4 v) { set(glm::vec2(v)); };
    return add(std::move(s));
}

Tween& Tween::method(Setter3 set, glm::vec3 from, glm::vec3 to, double seconds) {
    Step s;
    s.dims = 3;
    s.duration = seconds;
    s.from = glm::vec4(from, 0);
    s.to = glm::vec4(to, 0);
    s.set = [set = std::move(set)](glm::vec4 v) { set(glm::vec3(v)); };
    return add(std::move(s));
}

Tween& Tween::method(Setter4 set, glm::vec4 from, glm::vec4 to, double seconds) {
    Step s;
    s.dims = 4;
    s.duration = seconds;
    s.from = from;
    s.to = to;
    s.set = std::move(set);
    return add(std::move(s));
}

Tween& Tween::property(std::function<float()> get, Setter1 set, float to, double seconds) {
    // The start value is a placeholder; run_step() replaces it with what the getter reads when the
    // step begins.
    method(std::move(set), 0.0f, to, seconds);
    steps_.back().get = [get = std::move(get)] { return glm::vec4(get(), 0, 0, 0); };
    return *this;
}

Tween& Tween::property(std::function<glm::vec3()> get, Setter3 set, glm::vec3 to, double seconds) {
    method(std::move(set), glm::vec3(0), to, seconds);
    steps_.back().get = [get = std::move(get)] { return glm::vec4(get(), 0); };
    return *this;
}

Tween& Tween::property(std::function<glm::vec4()> get, Setter4 set, glm::vec4 to, double seconds) {
    method(std::move(set), glm::vec4(0), to, seconds);
    steps_.back().get = std::move(get);
    return *this;
}

Tween& Tween::interval(double seconds) {
    Step s;
    s.duration = seconds;
    return add(std::move(s));
}

Tween& Tween::callback(std::function<void()> fn) {
    Step s;
    s.call = std::move(fn);
    return add(std::move(s));
}

Tween& Tween::trans(Trans t) {
    if (!steps_.empty()) steps_.back().trans = t;
    return *this;
}

Tween& Tween::ease(Ease e) {
    if (!steps_.empty()) steps_.back().ease = e;
    return *this;
}

Tween& Tween::set_default_curve(Trans t, Ease e) {
    default_trans_ = t;
    default_ease_ = e;
    return *this;
}

Tween& Tween::parallel() {
    next_parallel_ = true;
    return *this;
}

Tween& Tween::set_parallel(bool on) {
    all_parallel_ = on;
    return *this;
}

Tween& Tween::chain() {
    all_parallel_ = false;
    next_parallel_ = false;
    return *this;
}

// Spends dt on one step and lowers leftover to the time it did not need. With dt 0.5, parallel
// steps of 0.2 and 0.3 leave 0.3 and 0.2, so the group hands on 0.2: the slowest step decides. A
// step that still runs leaves 0.
void Tween::run_step(Step& s, double dt, double& leftover) {
    if (s.done) return;
    if (!s.started) {
        s.started = true;
        if (s.get) s.from = s.get();
    }
    s.elapsed += dt;
    double t = s.duration > 0 ? std::min(1.0, s.elapsed / s.duration) : 1.0;
    if (s.set) {
        // Qualified because a plain ease would find the member function Tween::ease.
        double k = engine::ease(s.trans, s.ease, t);
        s.set(s.from + (s.to - s.from) * float(k));
    }
    if (s.elapsed >= s.duration) {
        s.done = true;
        if (s.call) s.call();
        leftover = std::min(leftover, s.elapsed - s.duration);
    } else {
        leftover = 0;
    }
}

bool Tween::step(double dt) {
    if (killed_ || finished_) return false;
    double remaining = dt;
    while (!killed_) {
        if (steps_.empty() || current_group_ > steps_.back().group) {
            finished_ = true;
            finished.emit();
            return false;
        }
        double leftover = remaining;
        bool all_done = true;
        for (size_t i = 0; i < steps_.size(); ++i) {
            if (steps_[i].group != current_group_) continue;
            run_step(steps_[i], remaining, leftover);
            if (killed_) return false;
            if (!steps_[i].done) all_done = false;
        }
        if (!all_done) return true;
        ++current_group_;
        remaining = std::max(0.0, leftover);
        // Zero-length groups (callbacks) run in the same frame; a longer group
        // only starts if time is left.
        if (remaining <= 0 && current_group_ <= steps_.back().group) {
            // Entering a timed group with no time left would already read its getters and call its
            // setters.
            bool next_is_instant = true;
            for (auto& s : steps_)
                if (s.group == current_group_ && s.duration > 0) next_is_instant = false;
            if (!next_is_instant) return true;
        }
    }
    return false;
}

} // namespace engine
