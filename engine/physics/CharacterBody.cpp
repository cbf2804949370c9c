#include "engine/physics/CharacterBody.h"

#include "engine/physics/BoxShape.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/SlidePlanes.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {

namespace {

// Overlaps shallower than this are left alone (the skin keeps moves clear of them).
constexpr float PENETRATION_SLOP = 1e-4f;
// Passes at pushing out of overlaps: one per wall of a tight corner.
constexpr int RECOVERY_PASSES = 4;
// How far inside a face's plane a shape may reach and still count as outside it.
constexpr float FACE_TOLERANCE = 1e-4f;
constexpr float MIN_MOTION = 1e-6f;
// Lets a normal exactly at the floor angle count as floor.
constexpr float ANGLE_TOLERANCE = 1e-5f;

} // namespace

CharacterBody::CharacterBody(std::string name) : CollisionBody(Kind::Character, std::move(name)) {
    object().setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
}

CharacterBody::~CharacterBody() { leave_world(); }

// ---- shape ----

bool CharacterBody::set_capsule(float radius, float height) {
    return set_capsule(radius, height, glm::vec3(0, std::max(height, 2 * radius) / 2, 0));
}

bool CharacterBody::set_capsule(float radius, float height, const glm::vec3& centre) {
    if (!(std::isfinite(radius) && radius > 0 && std::isfinite(height) && is_finite(centre))) return false;
    height = std::max(height, 2 * radius);
    use(std::make_unique<btCapsuleShape>(radius, height - 2 * radius), Form::Capsule,
        glm::vec3(radius, height / 2, radius), centre);
    return true;
}

bool CharacterBody::set_box(const glm::vec3& size) { return set_box(size, glm::vec3(0, size.y / 2, 0)); }

bool CharacterBody::set_box(const glm::vec3& size, const glm::vec3& centre) {
    if (!valid_box_size(size) || !is_finite(centre)) return false;
    use(make_box_shape(size * 0.5f), Form::Box, size * 0.5f, centre);
    return true;
}

void CharacterBody::use(std::unique_ptr<btConvexShape> shape, Form form, const glm::vec3& half,
                        const glm::vec3& centre) {
    auto old = std::move(shape_);  // alive until the world has let go of it
    shape_ = std::move(shape);
    form_ = form;
    half_ = half;
    centre_ = centre;
    object().setCollisionShape(shape_.get());
    shape_changed();
    sync_collider();
}

Transform3D CharacterBody::collider_transform() const { return Transform3D::translation(global_position() + centre_); }

float CharacterBody::reach(const glm::vec3& u) const {
    if (form_ == Form::Capsule) return half_.x + std::fabs(u.y) * (half_.y - half_.x);
    return std::fabs(u.x) * half_.x + std::fabs(u.y) * half_.y + std::fabs(u.z) * half_.z;
}

// ---- settings ----

void CharacterBody::set_max_floor_angle(float radians) {
    if (!std::isfinite(radians)) return;
    max_floor_angle_ = std::clamp(radians, 0.0f, std::numbers::pi_v<float> / 2);
    floor_cos_ = std::cos(max_floor_angle_);
}

void CharacterBody::set_snap_length(float length) {
    if (std::isfinite(length)) snap_length_ = std::max(length, 0.0f);
}

void CharacterBody::set_axis_locked(int axis, bool locked) {
    if (axis >= 0 && axis < 3) locked_[axis] = locked;
}

glm::vec3 CharacterBody::free_only(glm::vec3 v) const {
    for (int a = 0; a < 3; ++a)
        if (locked_[a]) v[a] = 0;
    return v;
}

PhysicsWorld::Filter CharacterBody::solid_filter() const {
    PhysicsWorld::Filter filter;
    filter.mask = collision_mask();
    filter.self = this;
    return filter;
}

// ---- the move ----

void CharacterBody::reset_contacts() {
    on_floor_ = on_wall_ = on_ceiling_ = false;
    floor_normal_ = wall_normal_ = glm::vec3(0.0f);
    contact_count_ = 0;
}

void CharacterBody::record(const glm::vec3& point, const glm::vec3& normal, CollisionBody* body) {
    if (is_floor(normal)) {
        on_floor_ = true;
        floor_normal_ = normal;
    } else if (-normal.y >= floor_cos_ - ANGLE_TOLERANCE) {
        on_ceiling_ = true;
    } else {
        on_wall_ = true;
        wall_normal_ = normal;
    }
    if (contact_count_ < int(contacts_.size())) contacts_[contact_count_++] = {point, normal, body};
}

void CharacterBody::move_and_slide(double dt) {
    bool was_on_floor = on_floor_;
    reset_contacts();
    if (!is_finite(velocity_)) velocity_ = glm::vec3(0.0f);
    float step = (std::isfinite(dt) && dt > 0) ? float(dt) : 0.0f;
    glm::vec3 start = global_position();
    if (!is_finite(start)) return;
    glm::vec3 motion = free_only(velocity_ * step);
    if (!is_active()) {
        set_global_position(start + motion);
        return;
    }
    bool rising = velocity_.y > 0;

    glm::vec3 position = start;
    push_out_of_overlaps(position);
    slide(position, motion);
    if (was_on_floor && !on_floor_ && !rising) snap_to_floor(position);

    for (int a = 0; a < 3; ++a)
        if (locked_[a]) position[a] = start[a];
    set_global_position(position);
    sync_collider();
}

void CharacterBody::push_out_of_overlaps(glm::vec3& position) {
    struct Deepest final : PhysicsWorld::OverlapSink {
        PhysicsWorld::Overlap best{};
        bool any = false;
        void found(const PhysicsWorld::Overlap& o) override {
            if (!any || o.distance < best.distance) best = o;
            any = true;
        }
    };
    for (int pass = 0; pass < RECOVERY_PASSES; ++pass) {
        Deepest deepest;
        world()->overlaps(*shape_, bt_translation(position + centre_), solid_filter(), 0.0f, deepest);
        if (!deepest.any || deepest.best.distance > -PENETRATION_SLOP) return;
        const PhysicsWorld::Overlap& o = deepest.best;
        float depth = PhysicsWorld::SKIN - o.distance;
        glm::vec3 free = free_only(o.normal);
        float along = glm::length(free);
        if (along > 0.5f) {
            // Out along the normal, or its part in the free axes.
            position += free / along * (depth / along);
            continue;
        }
        // The way out lies along a locked axis: leave by the free world axis
        // that separates the bounds soonest (exact for boxes square to the axes).
        glm::vec3 lo = position + centre_ - half_, hi = position + centre_ + half_;
        float best = INFINITY;
        glm::vec3 push(0.0f);
        for (int a = 0; a < 3; ++a) {
            if (locked_[a]) continue;
            float up = o.aabb_max[a] - lo[a], down = hi[a] - o.aabb_min[a];
            if (up < best) {
                best = up;
                push = glm::vec3(0.0f);
                push[a] = up + PhysicsWorld::SKIN;
            }
            if (down < best) {
                best = down;
                push = glm::vec3(0.0f);
                push[a] = -(down + PhysicsWorld::SKIN);
            }
        }
        if (!(best < INFINITY)) return;
        position += push;
    }
}

CharacterBody::Judgement CharacterBody::judge(const PhysicsWorld::SweepHit& hit, const glm::vec3& position,
                                              const glm::vec3& motion) const {
    // Against a box, Bullet's normal at an edge or a seam between boxes leans
    // by the box's rounding. The shape stands wholly outside some face's plane
    // when it touches that face: that face is what it met. Wholly outside a
    // face it does not move into, it cannot reach the box at all this move.
    float still = -1e-6f * glm::length(motion);
    glm::mat3 axes;
    glm::vec3 centre, half;
    if (hit.body && hit.child >= 0 && world()->piece_box(*hit.body, hit.child, axes, centre, half)) {
        glm::vec3 q = position + centre_ - centre;
        bool found = false;
        glm::vec3 best(0.0f);
        for (int i = 0; i < 3; ++i)
            for (float side : {1.0f, -1.0f}) {
                glm::vec3 u = axes[i] * side;
                if (glm::dot(q, u) - reach(u) < half[i] - FACE_TOLERANCE) continue;
                if (glm::dot(motion, u) >= still) return {Judgement::Grazed, u, u};
                // Of two faces (a corner met square on), take the more floor-like.
                if (!found || u.y > best.y) best = u;
                found = true;
            }
        if (found) return {Judgement::Met, best, glm::vec3(0.0f)};
    }
    // Bullet may report a touch the motion only runs along (at a rounded
    // corner). Distance between convex shapes moved in a straight line can
    // only grow once it does not shrink at the start, so that piece cannot be
    // reached by this sweep.
    if (hit.fraction == 0 && glm::dot(motion, hit.normal) >= still) return {Judgement::Tangent, hit.normal, hit.normal};
    return {Judgement::Met, hit.normal, glm::vec3(0.0f)};
}

std::optional<PhysicsWorld::SweepHit> CharacterBody::sweep_past_grazed(const glm::vec3& position,
                                                                    const glm::vec3& motion) {
    // Boxes grazed earlier stay passed over while the motion keeps out of their face.
    int ignored = 0, kept = 0;
    float still = -1e-6f * glm::length(motion);
    for (int g = 0; g < grazed_count_; ++g) {
        if (glm::dot(motion, grazed_[g].face) < still) continue;
        grazed_[kept++] = grazed_[g];
        ignored_[ignored++] = grazed_[g].piece;
    }
    grazed_count_ = kept;
    if (once_.body) ignored_[ignored++] = once_;
    once_ = {nullptr, -1};
    PhysicsWorld::Filter filter = solid_filter();
    filter.ignored = {ignored_.data(), size_t(ignored)};
    return world()->sweep(*shape_, bt_translation(position + centre_), bt_translation(position + centre_ + motion),
                          filter);
}

bool CharacterBody::pass_over(const PhysicsWorld::SweepHit& hit, const Judgement& j, int& grazes) {
    if (grazes == MAX_GRAZES) return false;
    if (j.kind == Judgement::Tangent) {
        once_ = {hit.body, hit.child};
    } else {
        if (grazed_count_ == MAX_GRAZES) return false;
        grazed_[grazed_count_++] = {{hit.body, hit.child}, j.face};
    }
    ++grazes;
    return true;
}

bool CharacterBody::is_floor(const glm::vec3& normal) const { return normal.y >= floor_cos_ - ANGLE_TOLERANCE; }

void CharacterBody::slide(glm::vec3& position, glm::vec3 motion) {
    // Each pass clips the whole wanted motion (what is left of it) against
    // every surface met so far, not the last pass's leftover: that way a
    // corner stops the character instead of bouncing it from wall to wall.
    glm::vec3 wanted = motion;
    float left = 1;
    SlidePlanes planes;  // everything met: the motion may go into none
    SlidePlanes walls;   // walls and ceilings: the velocity keeps its part along them
    bool floor_met = false;
    grazed_count_ = 0;
    once_ = {nullptr, -1};
    int grazes = 0;

    for (int pass = 0; pass < MAX_SLIDES;) {
        if (glm::length(motion) < MIN_MOTION) break;
        auto hit = sweep_past_grazed(position, motion);
        if (!hit) {
            position += motion;
            break;
        }
        Judgement j = judge(*hit, position + motion * hit->fraction, motion);
        if (j.kind != Judgement::Met) {
            if (pass_over(*hit, j, grazes)) continue;
            j.normal = j.face;  // out of room: treat it as met
        }
        ++pass;
        position += motion * hit->fraction;
        left *= 1 - hit->fraction;
        record(hit->point, j.normal, hit->body);

        glm::vec3 n = free_only(j.normal);
        float l = glm::length(n);
        if (l >= 1e-3f) {  // a face only along a locked axis leaves nothing to slide along
            n /= l;
            if (is_floor(j.normal)) {
                floor_met = true;
                // Standing: gravity does not drag the character down the floor.
                wanted.y = std::max(wanted.y, 0.0f);
            } else {
                walls.add(n);
            }
            planes.add(n);
        }
        motion = free_only(planes.clip(wanted)) * left;
    }

    velocity_ = walls.clip(velocity_);
    if (floor_met) velocity_.y = std::max(velocity_.y, 0.0f);
}

void CharacterBody::snap_to_floor(glm::vec3& position) {
    // A short move down that slides off steep surfaces (the rounded edge of
    // the step just left) and counts only if it ends on a floor.
    const glm::vec3 wanted = free_only(glm::vec3(0, -snap_length_, 0));
    if (!(wanted.y < 0)) return;
    glm::vec3 p = position, motion = wanted;
    float left = 1;
    SlidePlanes planes;
    grazed_count_ = 0;
    once_ = {nullptr, -1};
    int grazes = 0;
    for (int pass = 0; pass < MAX_SLIDES;) {
        if (!(motion.y < 0) || glm::length(motion) < MIN_MOTION) return;
        auto hit = sweep_past_grazed(p, motion);
        if (!hit) return;  // no floor within reach
        Judgement j = judge(*hit, p + motion * hit->fraction, motion);
        if (j.kind != Judgement::Met) {
            if (pass_over(*hit, j, grazes)) continue;
            return;
        }
        ++pass;
        p += motion * hit->fraction;
        if (is_floor(j.normal)) {
            position = p;
            record(hit->point, j.normal, hit->body);
            velocity_.y = std::max(velocity_.y, 0.0f);
            return;
        }
        left *= 1 - hit->fraction;
        glm::vec3 n = free_only(j.normal);
        float l = glm::length(n);
        if (l < 1e-3f) return;
        planes.add(n / l);
        motion = free_only(planes.clip(wanted)) * left;
    }
}

} // namespace engine
