#include "engine/physics/CameraBoom.h"

#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace engine {

CameraBoom::CameraBoom(std::string name) : Node3D(std::move(name)) {}

void CameraBoom::set_length(float length) {
    if (std::isfinite(length)) length_ = std::max(length, 0.0f);
}

void CameraBoom::set_probe_radius(float radius) {
    if (std::isfinite(radius)) probe_radius_ = std::max(radius, 0.0f);
}

void CameraBoom::set_margin(float margin) {
    if (std::isfinite(margin)) margin_ = std::max(margin, 0.0f);
}

bool CameraBoom::add_excluded_body(CollisionBody* body) {
    if (!body) return true;
    for (int i = 0; i < excluded_count_; ++i)
        if (excluded_[i].get() == body) return true;
    // Slots of freed bodies are reused.
    for (int i = 0; i < excluded_count_; ++i)
        if (!excluded_[i]) {
            excluded_[i].reset(body);
            return true;
        }
    if (excluded_count_ == MAX_EXCLUDED) return false;
    excluded_[excluded_count_++].reset(body);
    return true;
}

void CameraBoom::clear_excluded_bodies() {
    for (auto& e : excluded_) e.reset();
    excluded_count_ = 0;
}

void CameraBoom::update(double) { update_arm(); }

void CameraBoom::update_arm() {
    current_ = length_;
    PhysicsWorld* world = PhysicsWorld::nearest_above(this);
    if (world && length_ > 0) {
        Transform3D g = global_transform();
        glm::vec3 axis = g.basis[2];
        float l = glm::length(axis);
        if (l > 1e-6f) {
            axis /= l;
            std::array<const CollisionBody*, MAX_EXCLUDED> skip{};
            int n = 0;
            for (int i = 0; i < excluded_count_; ++i)
                if (CollisionBody* b = excluded_[i].get()) skip[n++] = b;
            glm::vec3 from = g.origin, to = g.origin + axis * length_;
            std::optional<CastHit> hit =
                probe_radius_ > 0 ? world->sphere_cast(from, to, probe_radius_, mask_, {skip.data(), size_t(n)})
                                  : world->ray_cast(from, to, mask_, {skip.data(), size_t(n)});
            if (hit) current_ = std::max(0.0f, hit->fraction * length_ - margin_);
        }
    }
    for (const auto& child : children())
        if (auto* n3 = dynamic_cast<Node3D*>(child.get())) n3->set_position(glm::vec3(0, 0, current_));
}

} // namespace engine
