/*
 * Holds one convex shape, a sphere or a box, that overlaps other bodies without pushing them. Both
 * setters check their input first, so a refused size leaves the current shape in place, and then
 * hand the new one to use().
 */
#include "engine/physics/TriggerVolume.h"

#include "engine/physics/BoxShape.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

namespace engine {

TriggerVolume::TriggerVolume(std::string name) : CollisionBody(Kind::Trigger, std::move(name)) {
    object().setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
}

TriggerVolume::~TriggerVolume() { leave_world(); }

bool TriggerVolume::set_sphere(float radius) {
    // Written as a negated test so that a NaN radius is refused along with zero, negative and
    // infinite ones.
    if (!(std::isfinite(radius) && radius > 0)) return false;
    use(std::make_unique<btSphereShape>(radius));
    return true;
}

bool TriggerVolume::set_box(const glm::vec3& size) {
    if (!valid_box_size(size)) return false;
    use(make_box_shape(size * 0.5f));
    return true;
}

void TriggerVolume::use(std::unique_ptr<btConvexShape> shape) {
    auto old = std::move(shape_);  // alive until the world has let go of it
    shape_ = std::move(shape);
    object().setCollisionShape(shape_.get());
    shape_changed();
}

} // namespace engine
