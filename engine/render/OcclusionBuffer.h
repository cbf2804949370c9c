#pragma once
#include "engine/render/Aabb.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class Mesh;

// A small depth picture of the big solid things of a view (walls), drawn on
// the CPU, against which what stands behind them is tested before it is
// handed to the GPU: a software rasterizer pays for every hidden triangle.
// It only ever says "hidden" when it is sure: each occluder triangle counts
// at its farthest vertex, a box under test at its nearest corner and over its
// screen rectangle grown by a pixel.
class OcclusionBuffer {
public:
    static constexpr int WIDTH = 320;

    // Starts a view: the camera's view and projection, the target's aspect.
    void begin(const glm::mat4& view, const glm::mat4& projection, float aspect);
    // Draws the triangles of a mesh placed by `world` (a 3 × 4 affine matrix as mat4).
    void add_mesh(const Mesh& mesh, const glm::mat4& world);
    // Whether a box in world space lies wholly behind what was drawn.
    bool hidden(const Aabb& box) const;

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return drawn_ == 0; }
    // The depth (distance along the view) kept at a cell; infinity where nothing was drawn.
    float depth_at(int x, int y) const { return depth_[static_cast<size_t>(y * width_ + x)]; }

private:
    void add_triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
    void fill(const glm::vec4* clip, int n);

    glm::mat4 view_{1.0f};
    glm::mat4 projection_{1.0f};
    glm::mat4 view_projection_{1.0f};
    float near_ = 0.05f;
    int width_ = WIDTH;
    int height_ = WIDTH * 9 / 16;
    uint64_t drawn_ = 0;
    std::vector<float> depth_;
    std::vector<glm::vec3> in_view_;  // the vertices of the mesh being drawn, in view space
};

} // namespace engine
