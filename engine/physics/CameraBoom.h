#pragma once
#include "engine/core/Node3D.h"
#include "engine/core/Ref.h"
#include "engine/physics/CollisionBody.h"

#include <array>
#include <span>
#include <string>

namespace engine {

// A camera arm: from its own origin it reaches `length` along its +z axis and
// holds its children there (their position becomes (0, 0, current length);
// their turn is left alone). A sphere of `probe_radius` is cast along the arm;
// when it meets a solid body on the layers of `collision_mask` (excluded
// bodies aside: the player), the children are held `margin` short of where
// the sphere stopped, so the camera stays clear of walls.
//
// Contacts at the origin: the origin usually stands inside the body the arm
// follows, and that body may rub along a wall closer than the probe's radius.
// What the probe already touches where it starts is not in the way, so the
// probe is first narrowed to the room it has there: its radius becomes the
// smaller of `probe_radius` and half the distance from the origin to the
// nearest solid surface (a ray when that is next to nothing). A wall beside
// the origin then stops the arm only where the arm really runs into it.
//
// Shortening is immediate; lengthening is not, when the arm is measured with
// a frame time: it eases back toward the open length at `extend_rate` per
// second (the gap shrinks by the factor exp(-extend_rate * dt) each frame), so
// that the camera glides out again once the wall is gone instead of jumping.
// An `extend_rate` of 0, a measure without a frame time and the arm's first
// measure snap.
//
// The arm measures itself in its frame update; whoever moves or turns it
// later in the same frame (the camera that follows the player) calls
// update_arm(dt) after doing so, or update_arm() for a cut that must snap.
class CameraBoom : public Node3D {
public:
    explicit CameraBoom(std::string name = "CameraBoom");

    float length() const { return length_; }
    void set_length(float length);
    float probe_radius() const { return probe_radius_; }
    void set_probe_radius(float radius);
    float margin() const { return margin_; }
    void set_margin(float margin);
    uint32_t collision_mask() const { return mask_; }
    void set_collision_mask(uint32_t mask) { mask_ = mask; }
    // Per second; 0 (the default) snaps back to the open length at once.
    float extend_rate() const { return extend_rate_; }
    void set_extend_rate(float rate);

    static constexpr int MAX_EXCLUDED = 8;
    // False when the list is full.
    bool add_excluded_body(CollisionBody* body);
    void clear_excluded_bodies();

    // The length the children are held at, as of the last measure.
    float current_length() const { return current_; }
    // The length the last measure found free (what the arm eases toward).
    float free_length() const { return free_; }
    // The probe radius the last measure used (narrowed near the origin).
    float last_probe_radius() const { return used_radius_; }
    // Casts along the arm and places the children: shorter at once, longer
    // eased over the frame time `dt` by `extend_rate`.
    void update_arm(double dt);
    // The same without easing: the children go straight to the free length.
    void update_arm();

protected:
    void update(double dt) override;

private:
    // The length free of obstacles along the arm as it stands now.
    float measure();

    float length_ = 1.0f;
    float probe_radius_ = 0.2f;
    float margin_ = 0.0f;
    float extend_rate_ = 0.0f;
    uint32_t mask_ = DEFAULT_COLLISION_LAYER;
    float current_ = 0.0f;
    float free_ = 0.0f;
    float used_radius_ = 0.0f;
    bool measured_ = false;  // the first measure snaps
    std::array<Ref<CollisionBody>, MAX_EXCLUDED> excluded_{};
    int excluded_count_ = 0;
};

} // namespace engine
