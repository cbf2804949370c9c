#pragma once
#include "engine/core/Node.h"
#include "engine/core/Transform3D.h"

#include <glm/glm.hpp>

namespace engine {

// A node with a place in 3D space. Its local transform is relative to the
// nearest Node3D ancestor; the global transform is composed on demand.
class Node3D : public Node {
public:
    using Node::Node;

    const Transform3D& transform() const { return local_; }
    void set_transform(const Transform3D& t) { local_ = t; }

    glm::vec3 position() const { return local_.origin; }
    void set_position(const glm::vec3& p) { local_.origin = p; }

    // Orientation as three angles (about z, then x, then y) and a scale along
    // the node's own axes: basis = rotation * scale.
    void set_rotation(const glm::vec3& angles);
    glm::vec3 rotation() const;
    void set_scale(const glm::vec3& s);
    glm::vec3 scale() const;
    void set_rotation_and_scale(const glm::vec3& angles, const glm::vec3& s);

    Transform3D global_transform() const;
    void set_global_transform(const Transform3D& t);
    glm::vec3 global_position() const { return global_transform().origin; }
    void set_global_position(const glm::vec3& p);

    // The nearest Node3D above, or null.
    Node3D* parent_3d() const;

    // Turns the node so its -z axis points at the target (global coordinates).
    void look_at(const glm::vec3& target, const glm::vec3& up = glm::vec3(0, 1, 0));

private:
    Transform3D local_;
};

} // namespace engine
