#pragma once
#include "engine/physics/CollisionBody.h"
#include "engine/physics/PhysicsWorld.h"

#include <glm/glm.hpp>

#include <array>
#include <memory>
#include <numbers>
#include <optional>
#include <span>
#include <string>

class btConvexShape;

namespace engine {

// A kinematic character: it goes where its velocity takes it, slides along
// what it meets and reports afterwards whether it stands on a floor, touches
// a wall or a ceiling. Up is +y. Its shape (an upright capsule or a box,
// placed relative to the node's origin) never turns with the node, so the
// game can turn the character's visuals freely.
//
// move_and_slide(dt), called from the character's physics update:
//  - first pushes the character out of anything it overlaps (something
//    appeared on it, or the game moved it into a wall);
//  - sweeps the shape along velocity x dt, stops a skin short of what it
//    meets and slides the rest of the way along it, over several passes; two
//    surfaces at once leave their crease, three stop it. It never passes
//    through anything, however fast;
//  - keeps the velocity's part along the surfaces it met (landing ends a fall,
//    a ceiling ends a rise, a wall takes the part that went into it);
//  - a surface within `max_floor_angle` of the horizontal is floor, one
//    within it of facing straight down is ceiling, anything else wall; a
//    character on a floor does not creep down it under gravity;
//  - when it stood on a floor before the move and is not moving up, it snaps
//    down to a floor within `snap_length` (walking down a low step keeps the
//    floor, walking off a ledge does not).
// It meets solid bodies (static bodies and other characters) on the layers of
// its mask; triggers see it on the layers of its own layer. Switched off, or
// with no world, it moves freely and meets nothing.
class CharacterBody : public CollisionBody {
public:
    explicit CharacterBody(std::string name = "CharacterBody");
    ~CharacterBody() override;

    // ---- shape (the origin is the feet: the default centre is half the height up) ----
    // An upright capsule of total height `height` (at least 2 x radius).
    bool set_capsule(float radius, float height);
    bool set_capsule(float radius, float height, const glm::vec3& centre);
    bool set_box(const glm::vec3& size);
    bool set_box(const glm::vec3& size, const glm::vec3& centre);

    // ---- motion ----
    const glm::vec3& velocity() const { return velocity_; }
    void set_velocity(const glm::vec3& v) { velocity_ = v; }
    void move_and_slide(double dt);

    static constexpr float DEFAULT_MAX_FLOOR_ANGLE = std::numbers::pi_v<float> / 4;  // 45 degrees
    static constexpr float DEFAULT_SNAP_LENGTH = 0.1f;
    static constexpr int MAX_SLIDES = 6;

    float max_floor_angle() const { return max_floor_angle_; }
    void set_max_floor_angle(float radians);
    float snap_length() const { return snap_length_; }
    void set_snap_length(float length);
    // A locked axis never changes in a move: locking z holds the character
    // to its plane of constant z (a side-on level).
    void set_axis_locked(int axis, bool locked);
    bool is_axis_locked(int axis) const { return axis >= 0 && axis < 3 && locked_[axis]; }

    // ---- what the last move met ----
    bool is_on_floor() const { return on_floor_; }
    bool is_on_wall() const { return on_wall_; }
    bool is_on_ceiling() const { return on_ceiling_; }
    glm::vec3 floor_normal() const { return floor_normal_; }
    glm::vec3 wall_normal() const { return wall_normal_; }
    struct Contact {
        glm::vec3 point;
        glm::vec3 normal;
        CollisionBody* body;  // valid while that body lives
    };
    std::span<const Contact> contacts() const { return {contacts_.data(), size_t(contact_count_)}; }

protected:
    bool has_shape() const override { return shape_ != nullptr; }
    Transform3D collider_transform() const override;

private:
    enum class Form { Capsule, Box };
    void use(std::unique_ptr<btConvexShape> shape, Form form, const glm::vec3& half, const glm::vec3& centre);
    void reset_contacts();
    void push_out_of_overlaps(glm::vec3& position);
    void slide(glm::vec3& position, glm::vec3 motion);
    void snap_to_floor(glm::vec3& position);
    glm::vec3 free_only(glm::vec3 v) const;
    void record(const glm::vec3& point, const glm::vec3& normal, CollisionBody* body);

    // How far the shape reaches from its centre along a unit direction.
    float reach(const glm::vec3& direction) const;
    struct Judgement {
        enum Kind {
            Met,      // a surface met: slide along `normal`
            Grazed,   // wholly outside `face`, not moving into it: pass over that box this move
            Tangent,  // touching already and moving along or away: pass over it for one sweep
        } kind;
        glm::vec3 normal;
        glm::vec3 face;
    };
    Judgement judge(const PhysicsWorld::SweepHit& hit, const glm::vec3& position, const glm::vec3& motion) const;
    PhysicsWorld::Filter solid_filter() const;
    bool is_floor(const glm::vec3& normal) const;
    // A sweep that passes over the boxes grazed so far in this move.
    std::optional<PhysicsWorld::SweepHit> sweep_past_grazed(const glm::vec3& position, const glm::vec3& motion);
    // Adds a box to pass over; false when there is no room left.
    bool pass_over(const PhysicsWorld::SweepHit& hit, const Judgement& j, int& grazes);

    std::unique_ptr<btConvexShape> shape_;
    Form form_ = Form::Capsule;
    glm::vec3 half_{0.0f};  // capsule: (radius, half the total height, radius); box: half extents
    glm::vec3 centre_{0.0f};

    glm::vec3 velocity_{0.0f};
    float max_floor_angle_ = DEFAULT_MAX_FLOOR_ANGLE;
    float floor_cos_ = 0.70710678f;
    float snap_length_ = DEFAULT_SNAP_LENGTH;
    bool locked_[3] = {false, false, false};

    bool on_floor_ = false, on_wall_ = false, on_ceiling_ = false;
    glm::vec3 floor_normal_{0.0f}, wall_normal_{0.0f};
    std::array<Contact, MAX_SLIDES + 1> contacts_{};
    int contact_count_ = 0;

    // Boxes passed over during the current move, with the face grazed.
    struct Grazed {
        PhysicsWorld::Filter::Piece piece;
        glm::vec3 face;
    };
    static constexpr int MAX_GRAZES = 8;
    std::array<Grazed, MAX_GRAZES> grazed_{};
    std::array<PhysicsWorld::Filter::Piece, MAX_GRAZES + 1> ignored_{};
    int grazed_count_ = 0;
    // The piece passed over by the next sweep only, if any.
    PhysicsWorld::Filter::Piece once_{nullptr, -1};
};

} // namespace engine
