#pragma once
#include "engine/core/Node3D.h"

#include <cstdint>
#include <memory>
#include <string>

class btCollisionObject;

namespace engine {

class PhysicsWorld;

// Collision layers are 32 bits: bit i is layer i + 1. A body is on the layers
// of its `collision_layer` and meets the layers of its `collision_mask`.
inline constexpr uint32_t DEFAULT_COLLISION_LAYER = 1u;
inline constexpr uint32_t ALL_COLLISION_LAYERS = 0xFFFFFFFFu;

// What every physics body shares: a place in the tree, layers and a mask, and
// a switch. A body joins the nearest PhysicsWorld above it when it enters the
// tree and leaves it when it exits; a body with no world above it collides
// with nothing. Node scale is ignored: shapes take their sizes from the body.
class CollisionBody : public Node3D {
public:
    enum class Kind { Static, Character, Trigger };

    ~CollisionBody() override;

    Kind kind() const { return kind_; }

    // The layers this body is on. A body on no layer (0) is found by nothing:
    // no trigger, no query, no other body.
    uint32_t collision_layer() const { return layer_; }
    void set_collision_layer(uint32_t layers) { layer_ = layers; }
    // The layers this body meets (for a trigger: the layers it reports).
    uint32_t collision_mask() const { return mask_; }
    void set_collision_mask(uint32_t layers) { mask_ = layers; }
    // Shorthand for leaving every layer and meeting none.
    void leave_all_layers() {
        layer_ = 0;
        mask_ = 0;
    }

    // A switched-off body is out of the world until switched on again.
    void set_enabled(bool on);
    bool is_enabled() const { return enabled_; }

    PhysicsWorld* world() const { return world_; }
    // In a world, switched on and with a shape: the body takes part now.
    bool is_active() const { return in_bullet_; }

protected:
    CollisionBody(Kind kind, std::string name);

    void enter_tree() override;
    void exit_tree() override;

    // Leaves the world at once. Derived destructors call it so that the world
    // lets go of the Bullet object while its shapes still exist; only a body
    // that leaves the tree tells the triggers it was in.
    void leave_world(bool tell_triggers = false);

    // Brings the collider to where the node stands now (after a move).
    void sync_collider();

    btCollisionObject& object() { return *object_; }
    const btCollisionObject& object() const { return *object_; }
    // Derived classes call this after their shape changed.
    void shape_changed();
    virtual bool has_shape() const = 0;
    // Where the collider stands for the node's current place (world space;
    // the world drops any scale): by default the node's global transform.
    virtual Transform3D collider_transform() const { return global_transform(); }

private:
    friend class PhysicsWorld;
    void update_membership();

    Kind kind_;
    uint32_t layer_ = DEFAULT_COLLISION_LAYER;
    uint32_t mask_ = DEFAULT_COLLISION_LAYER;
    bool enabled_ = true;
    bool in_bullet_ = false;
    // The world is an ancestor: it outlives our stay in the tree.
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btCollisionObject> object_;
};

} // namespace engine
