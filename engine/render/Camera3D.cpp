/*
 * Holds the lens, layer mask and "current" stamp of a camera and derives its matrices, on which
 * project_to_screen() builds. Setters ignore non-finite numbers and clamp the rest.
 */
#include "engine/render/Camera3D.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

void Camera3D::set_fov_degrees(float fov) {
    if (std::isfinite(fov)) fov_ = std::clamp(fov, 1.0f, 179.0f);
}

void Camera3D::set_clip_planes(float n, float f) {
    if (!std::isfinite(n) || !std::isfinite(f)) return;
    near_ = std::max(n, 1e-4f);
    // Far stays at least 0.1 percent beyond near, as equal planes would make the projection divide
    // by zero.
    far_ = std::max(f, near_ * 1.001f);
}

void Camera3D::set_cull_layer(int layer, bool on) {
    if (layer < 1 || layer > 20) return;
    uint32_t bit = 1u << (layer - 1);
    cull_mask_ = on ? (cull_mask_ | bit) : (cull_mask_ & ~bit);
}

void Camera3D::make_current() {
    // The counter is shared by all cameras, so the highest stamp is the latest one; 0 means never
    // made current.
    static uint64_t counter = 0;
    current_stamp_ = ++counter;
}

glm::mat4 Camera3D::projection(float aspect) const {
    if (!(aspect > 0) || !std::isfinite(aspect)) aspect = 1.0f;
    return glm::perspective(glm::radians(fov_), aspect, near_, far_);
}

glm::mat4 Camera3D::view_matrix() const { return global_transform().affine_inverse().to_mat4(); }

glm::vec2 Camera3D::project_to_screen(const glm::vec3& world, glm::ivec2 viewport, bool* behind) const {
    float aspect = viewport.y > 0 ? static_cast<float>(viewport.x) / viewport.y : 1.0f;
    glm::vec4 clip = projection(aspect) * view_matrix() * glm::vec4(world, 1.0f);
    if (behind) *behind = clip.w <= 0;
    float w = std::abs(clip.w) > 1e-9f ? clip.w : 1e-9f;
    glm::vec2 ndc(clip.x / w, clip.y / w);
    // NDC y points up and screen y down, hence the flip: NDC (0, 1) on an 800x600 viewport lands
    // at (400, 0).
    return {(ndc.x * 0.5f + 0.5f) * viewport.x, (0.5f - ndc.y * 0.5f) * viewport.y};
}

} // namespace engine
