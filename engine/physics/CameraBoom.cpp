/*
 * Finds how far a camera arm can reach before a solid body blocks it, and sets the arm's child
 * nodes at that distance. The frame update and both public update calls run through one path:
 * measure() queries the physics world for the free length, then update_arm(dt) snaps or eases the
 * current length toward it and writes the children's local positions. The setters only store
 * values, so a change shows at the next measure.
 */
#include "engine/physics/CameraBoom.h"

#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Below this radius the probe is a ray.
constexpr float THINNEST_PROBE = 0.01f;
// Within this of the free length, easing out is done.
constexpr float EXTENDED = 0.001f;

// The nearest surface distance reported by an overlap query.
struct Nearest final : PhysicsWorld::OverlapSink {
    float distance = std::numeric_limits<float>::infinity();
    void found(const PhysicsWorld::Overlap& o) override { distance = std::min(distance, o.distance); }
};

} // namespace

CameraBoom::CameraBoom(std::string name) : Node3D(std::move(name)) {}

// A non-finite value leaves the old length in place and a negative one becomes 0, which makes
// measure() return before any cast.
void CameraBoom::set_length(float length) {
    if (std::isfinite(length)) length_ = std::max(length, 0.0f);
}

void CameraBoom::set_probe_radius(float radius) {
    if (std::isfinite(radius)) probe_radius_ = std::max(radius, 0.0f);
}

void CameraBoom::set_margin(float margin) {
    if (std::isfinite(margin)) margin_ = std::max(margin, 0.0f);
}

void CameraBoom::set_extend_rate(float rate) {
    if (std::isfinite(rate)) extend_rate_ = std::max(rate, 0.0f);
}

// Null and already listed bodies count as success; false means all MAX_EXCLUDED slots hold other
// live bodies.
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

void CameraBoom::update(double dt) { update_arm(dt); }

float CameraBoom::measure() {
    used_radius_ = probe_radius_;
    PhysicsWorld* world = PhysicsWorld::nearest_above(this);
    if (!world || length_ <= 0) return length_;
    const Transform3D g = global_transform();
    glm::vec3 axis = g.basis[2];
    const float l = glm::length(axis);
    if (!(l > 1e-6f) || !is_finite(g.origin)) return length_;
    axis /= l;

    // Packs the live entries to the front, since freed bodies leave null gaps among the slots.
    std::array<const CollisionBody*, MAX_EXCLUDED> skip{};
    int n = 0;
    for (int i = 0; i < excluded_count_; ++i)
        if (CollisionBody* b = excluded_[i].get()) skip[n++] = b;
    const std::span<const CollisionBody* const> excluded{skip.data(), size_t(n)};

    // Narrowed to the room at the origin: what the probe touches there already
    // (the wall the player rubs along) is beside the arm, not across it.
    float radius = probe_radius_;
    if (radius > 0) {
        PhysicsWorld::Filter filter;
        filter.mask = mask_;
        filter.exclude = excluded;
        btSphereShape sphere(radius);
        Nearest nearest;
        world->overlaps(sphere, bt_translation(g.origin), filter, radius, nearest);
        // The reported distance runs from the sphere's surface, so radius + distance is the
        // distance from the origin. With radius 0.2 and a wall 0.12 away, distance is -0.08 and
        // the probe narrows to 0.06.
        if (std::isfinite(nearest.distance)) radius = std::min(radius, 0.5f * (radius + nearest.distance));
        if (!(radius >= THINNEST_PROBE)) radius = 0;
    }
    used_radius_ = radius;

    const glm::vec3 from = g.origin, to = g.origin + axis * length_;
    std::optional<CastHit> hit = radius > 0 ? world->sphere_cast(from, to, radius, mask_, excluded)
                                            : world->ray_cast(from, to, mask_, excluded);
    if (!hit) return length_;
    // A hit at fraction 0.5 of length 4 with margin 0.25 gives 1.75; the clamp stops a close hit
    // from putting children behind the origin.
    return std::max(0.0f, hit->fraction * length_ - margin_);
}

void CameraBoom::update_arm() { update_arm(0.0); }

void CameraBoom::update_arm(double dt) {
    free_ = measure();
    // Reads measured_ before the next line sets it, so the first measure snaps.
    const bool ease = measured_ && extend_rate_ > 0 && dt > 0 && std::isfinite(dt) && free_ > current_;
    measured_ = true;
    if (ease) {
        // With rate 5 and dt 0.1 the gap shrinks to about 0.61 of itself, however the time is
        // split into frames.
        current_ += (free_ - current_) * (1.0f - std::exp(-extend_rate_ * float(dt)));
        // The exponential alone would only approach the free length, so the last stretch is closed
        // here.
        if (free_ - current_ < EXTENDED) current_ = free_;
    } else {
        current_ = free_;
    }
    for (const auto& child : children())
        if (auto* n3 = dynamic_cast<Node3D*>(child.get())) n3->set_position(glm::vec3(0, 0, current_));
}

} // namespace engine
