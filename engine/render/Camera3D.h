#pragma once
#include "engine/core/Node3D.h"

#include <glm/glm.hpp>

namespace engine {

// A perspective camera looking along its -z axis. A view (the screen or an
// offscreen view) shows what its current camera sees: the camera most recently
// made current in that view's world, else the first camera in tree order.
class Camera3D : public Node3D {
public:
    using Node3D::Node3D;
    static constexpr uint32_t ALL_LAYERS = (1u << 20) - 1;

    float fov_degrees() const { return fov_; }  // vertical
    void set_fov_degrees(float fov);
    float near_plane() const { return near_; }
    float far_plane() const { return far_; }
    void set_clip_planes(float near_plane, float far_plane);

    // Only visuals whose layers share a bit with this mask are drawn.
    uint32_t cull_mask() const { return cull_mask_; }
    void set_cull_mask(uint32_t mask) { cull_mask_ = mask & ALL_LAYERS; }
    void set_cull_layer(int layer_number, bool on);  // 1..20

    void make_current();
    uint64_t current_stamp() const { return current_stamp_; }

    glm::mat4 projection(float aspect) const;
    glm::mat4 view_matrix() const;
    // Where a world point lands on a viewport of the given size (pixels, origin top
    // left); `behind` tells when the point is behind the camera.
    glm::vec2 project_to_screen(const glm::vec3& world, glm::ivec2 viewport, bool* behind = nullptr) const;

private:
    float fov_ = 70.0f;
    float near_ = 0.05f;
    float far_ = 500.0f;
    uint32_t cull_mask_ = ALL_LAYERS;
    uint64_t current_stamp_ = 0;
};

} // namespace engine
