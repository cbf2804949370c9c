#pragma once
#include "engine/core/Node3D.h"
#include "engine/core/Ref.h"
#include "engine/physics/CollisionBody.h"

#include <array>
#include <string>

namespace engine {

// A camera arm: from its own origin it reaches `length` along its +z axis and
// holds its children there (their position becomes (0, 0, current length);
// their turn is left alone). A sphere of `probe_radius` is cast along the arm;
// when it meets a solid body on the layers of `collision_mask` (excluded
// bodies aside: the player), the children are held `margin` short of where
// the sphere stopped, so the camera stays clear of walls. With the wall gone
// the arm is back at full length.
//
// The arm measures itself in its frame update; whoever moves or turns it
// later in the same frame (the camera that follows the player) calls
// update_arm() after doing so.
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

    static constexpr int MAX_EXCLUDED = 8;
    // False when the list is full.
    bool add_excluded_body(CollisionBody* body);
    void clear_excluded_bodies();

    // The length the children are held at, as of the last measure.
    float current_length() const { return current_; }
    // Casts along the arm and places the children.
    void update_arm();

protected:
    void update(double dt) override;

private:
    float length_ = 1.0f;
    float probe_radius_ = 0.2f;
    float margin_ = 0.0f;
    uint32_t mask_ = DEFAULT_COLLISION_LAYER;
    float current_ = 0.0f;
    std::array<Ref<CollisionBody>, MAX_EXCLUDED> excluded_{};
    int excluded_count_ = 0;
};

} // namespace engine
