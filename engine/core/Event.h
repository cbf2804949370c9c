#pragma once
#include "engine/core/Ref.h"

#include <functional>
#include <vector>

namespace engine {

// An event that objects connect callbacks to. A callback bound to an owner is
// skipped (and dropped) once the owner is freed. Emitting while a callback
// connects or disconnects others is safe, and so is a callback that frees the
// object the event belongs to: the emit stops there.
template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() { *alive_ = false; }

    int connect(Callback fn) { return add(std::move(fn), {}, false); }
    int connect(const Referable* owner, Callback fn) {
        return add(std::move(fn), owner ? owner->life_token() : std::shared_ptr<LifeToken>{}, owner != nullptr);
    }
    void disconnect(int id) {
        for (auto& s : slots_)
            if (s.id == id) s.fn = nullptr;
        compact_later_ = true;
    }
    void disconnect_all() {
        for (auto& s : slots_) s.fn = nullptr;
        compact_later_ = true;
    }
    bool empty() const {
        for (auto& s : slots_)
            if (s.fn && (!s.bound || (s.owner && s.owner->alive))) return false;
        return true;
    }

    void emit(Args... args) {
        std::shared_ptr<bool> alive = alive_;  // outlives this event if a callback frees it
        ++depth_;
        // Index loop: callbacks may connect more slots while we run.
        size_t n = slots_.size();
        for (size_t i = 0; i < n && i < slots_.size(); ++i) {
            Slot& s = slots_[i];
            if (!s.fn) continue;
            if (s.bound && !(s.owner && s.owner->alive)) {
                s.fn = nullptr;
                compact_later_ = true;
                continue;
            }
            Callback fn = s.fn;  // the slot may be cleared or moved during the call
            fn(args...);
            if (!*alive) return;
        }
        --depth_;
        if (depth_ == 0 && compact_later_) compact();
    }

private:
    struct Slot {
        int id;
        Callback fn;
        std::shared_ptr<LifeToken> owner;
        bool bound;
    };
    int add(Callback fn, std::shared_ptr<LifeToken> owner, bool bound) {
        int id = ++next_id_;
        slots_.push_back({id, std::move(fn), std::move(owner), bound});
        return id;
    }
    void compact() {
        std::erase_if(slots_, [](const Slot& s) { return !s.fn; });
        compact_later_ = false;
    }

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::vector<Slot> slots_;
    int next_id_ = 0;
    int depth_ = 0;
    bool compact_later_ = false;
};

} // namespace engine
