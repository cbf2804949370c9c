/*
 * Gathers any number of boxes into one Bullet compound shape that serves as the body's collision
 * shape. An added box goes into shapes_, compound_ and boxes_ at the same index, and clearing
 * empties all three together. Each change ends in shape_changed(), so the base class hears of it
 * once the new shape is in place.
 */
#include "engine/physics/StaticBody.h"

#include "engine/physics/BoxShape.h"
#include "engine/physics/BulletConvert.h"

#include <btBulletCollisionCommon.h>

namespace engine {

StaticBody::StaticBody(std::string name)
    : CollisionBody(Kind::Static, std::move(name)), compound_(std::make_unique<btCompoundShape>()) {
    object().setCollisionShape(compound_.get());
    object().setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
}

StaticBody::~StaticBody() {
    leave_world();  // while the shapes the Bullet object points at still exist
}

int StaticBody::add_box(const glm::vec3& size, const glm::vec3& centre) {
    return add_box(size, Transform3D::translation(centre));
}

int StaticBody::add_box(const glm::vec3& size, const Transform3D& local) {
    if (!valid_box_size(size) || !is_finite(local.origin)) return -1;
    Box box{size * 0.5f, Transform3D(rotation_of(local.basis), local.origin)};
    shapes_.push_back(make_box_shape(box.half_extents));
    compound_->addChildShape(to_bt_rigid(box.local), shapes_.back().get());
    boxes_.push_back(box);
    shape_changed();
    return int(boxes_.size()) - 1;
}

void StaticBody::clear_boxes() {
    if (boxes_.empty()) return;
    // A fresh compound: the old one's tree of children goes with it.
    auto fresh = std::make_unique<btCompoundShape>();
    // The object is pointed at the fresh compound before the next line destroys the old one, so it
    // never holds a freed shape. The box shapes go last, once no compound refers to them.
    object().setCollisionShape(fresh.get());
    compound_ = std::move(fresh);
    shapes_.clear();
    boxes_.clear();
    shape_changed();
}

} // namespace engine
