#pragma once
#include "engine/core/Event.h"
#include "engine/physics/CollisionBody.h"

#include <memory>
#include <string>

class btConvexShape;

namespace engine {

// A volume that reports character bodies coming in and going out (pickups,
// deadly water). It watches the characters on the layers of its
// `collision_mask`; static bodies never enter it, and it stops nothing. It
// moves and turns with its node: a bobbing pickup's sphere bobs with it.
//
// After each physics step the world tells `body_entered` once for every
// character that came in since the last step and `body_exited` when one left,
// was switched off, left the trigger's layers or left the tree. A character
// that stays in is not told again.
class TriggerVolume : public CollisionBody {
public:
    explicit TriggerVolume(std::string name = "TriggerVolume");
    ~TriggerVolume() override;

    // A sphere centred on the node. A radius that is not positive and finite is refused (false).
    bool set_sphere(float radius);
    // A box of the full size `size` centred on the node, turning with it.
    bool set_box(const glm::vec3& size);

    Event<CollisionBody*> body_entered;
    Event<CollisionBody*> body_exited;

protected:
    bool has_shape() const override { return shape_ != nullptr; }

private:
    void use(std::unique_ptr<btConvexShape> shape);
    std::unique_ptr<btConvexShape> shape_;
};

} // namespace engine
