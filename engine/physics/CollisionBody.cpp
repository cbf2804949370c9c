/*
 * Keeps two states of a body in step: listed by the nearest world above it, and, while also
 * enabled and shaped, held by Bullet, which update_membership decides again after each change.
 */
#include "engine/physics/CollisionBody.h"

#include "engine/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>

namespace engine {

CollisionBody::CollisionBody(Kind kind, std::string name)
    : Node3D(std::move(name)), kind_(kind), object_(std::make_unique<btCollisionObject>()) {
    // Lets a hit from a Bullet query be turned back into its CollisionBody.
    object_->setUserPointer(this);
}

CollisionBody::~CollisionBody() { leave_world(); }

void CollisionBody::leave_world(bool tell_triggers) {
    if (world_) world_->remove_body(*this, tell_triggers);
    world_ = nullptr;
}

void CollisionBody::sync_collider() {
    if (world_) world_->sync(*this);
}

void CollisionBody::set_enabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    update_membership();
}

void CollisionBody::enter_tree() {
    world_ = PhysicsWorld::nearest_above(this);
    if (world_) world_->add_body(*this);
    update_membership();
}

void CollisionBody::exit_tree() { leave_world(true); }

void CollisionBody::shape_changed() {
    // Bullet's stored bounds still fit the old shape, so they are refreshed before membership is
    // decided.
    if (in_bullet_ && world_) world_->refresh(*this);
    update_membership();
}

void CollisionBody::update_membership() {
    bool want = world_ && enabled_ && has_shape();
    if (want && !in_bullet_) world_->attach(*this);
    else if (!want && in_bullet_ && world_) world_->detach(*this);
}

} // namespace engine
