#pragma once
#include "engine/physics/CollisionBody.h"

#include <memory>
#include <string>
#include <vector>

class btCompoundShape;
class btBoxShape;

namespace engine {

// A body that does not move by itself: the floor, the walls, a log, a
// termite mound. It holds any number of boxes (body space), which can be added
// and cleared while the game runs; a static body with no box is out of the
// world until it gets one. Moving its node moves the boxes (the world picks up
// the new place at the start of the next step, or at sync_bodies()).
class StaticBody : public CollisionBody {
public:
    explicit StaticBody(std::string name = "StaticBody");
    ~StaticBody() override;

    struct Box {
        glm::vec3 half_extents;
        Transform3D local;  // rigid: where the box stands in the body
    };

    // A box of the full size `size` centred at `centre`. A size that is not
    // positive and finite is refused: nothing is added and -1 comes back;
    // otherwise the box's index.
    int add_box(const glm::vec3& size, const glm::vec3& centre = glm::vec3(0.0f));
    // A box placed and turned by `local` (its scale is ignored).
    int add_box(const glm::vec3& size, const Transform3D& local);
    void clear_boxes();

    size_t box_count() const { return boxes_.size(); }
    const Box& box(size_t i) const { return boxes_[i]; }

protected:
    bool has_shape() const override { return !boxes_.empty(); }

private:
    std::unique_ptr<btCompoundShape> compound_;
    std::vector<std::unique_ptr<btBoxShape>> shapes_;
    std::vector<Box> boxes_;
};

} // namespace engine
