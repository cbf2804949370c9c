#include "engine/render/OcclusionBuffer.h"

#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
constexpr float FAR = std::numeric_limits<float>::infinity();
}

void OcclusionBuffer::begin(const glm::mat4& view, const glm::mat4& projection, float aspect) {
    view_ = view;
    projection_ = projection;
    view_projection_ = projection * view;
    // The near plane's distance, from the projection (z_clip = -w at the near plane).
    const float a = projection[2][2], b = projection[3][2];
    near_ = std::abs(a - 1.0f) > 1e-6f ? b / (a - 1.0f) : 0.05f;
    if (!(near_ > 0.0f)) near_ = 0.05f;
    width_ = WIDTH;
    height_ = std::clamp(static_cast<int>(std::lround(WIDTH / std::max(aspect, 0.1f))), 8, 4 * WIDTH);
    depth_.assign(static_cast<size_t>(width_ * height_), FAR);
    drawn_ = 0;
}

void OcclusionBuffer::add_mesh(const Mesh& mesh, const glm::mat4& world) {
    const glm::mat4 to_view = view_ * world;
    const auto& v = mesh.vertices();
    const auto& idx = mesh.indices();
    in_view_.resize(v.size());
    for (size_t i = 0; i < v.size(); ++i) in_view_[i] = glm::vec3(to_view * glm::vec4(v[i].position, 1.0f));
    // A mirror turns every triangle's winding: taken the other way round,
    // its faces toward the camera are still the ones kept.
    const bool mirrored = glm::determinant(glm::mat3(world)) < 0.0f;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const glm::vec3& a = in_view_[idx[i]];
        const glm::vec3& b = mirrored ? in_view_[idx[i + 2]] : in_view_[idx[i + 1]];
        const glm::vec3& c = mirrored ? in_view_[idx[i + 1]] : in_view_[idx[i + 2]];
        // A face turned away from the camera (which stands at the origin)
        // would be dropped once projected; dropped here, it is not clipped
        // and projected first.
        if (!(glm::dot(glm::cross(b - a, c - a), a) < 0.0f)) continue;
        add_triangle(a, b, c);
    }
}

void OcclusionBuffer::add_triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    // In view space the camera looks down -z. Cut away what lies before the near plane.
    const glm::vec3 in[3] = {a, b, c};
    glm::vec3 poly[4];
    int n = 0;
    for (int i = 0; i < 3; ++i) {
        const glm::vec3& p = in[i];
        const glm::vec3& q = in[(i + 1) % 3];
        const float dp = -p.z - near_, dq = -q.z - near_;
        if (dp >= 0.0f) poly[n++] = p;
        if ((dp >= 0.0f) != (dq >= 0.0f)) poly[n++] = p + (q - p) * (dp / (dp - dq));
    }
    if (n < 3) return;
    glm::vec4 clip[4];
    for (int i = 0; i < n; ++i) clip[i] = projection_ * glm::vec4(poly[i], 1.0f);
    fill(clip, n);
}

void OcclusionBuffer::fill(const glm::vec4* clip, int n) {
    // The whole polygon counts at its farthest point: never nearer than it is.
    float depth = 0.0f;
    glm::vec2 s[4];
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    for (int i = 0; i < n; ++i) {
        depth = std::max(depth, clip[i].w);
        const glm::vec2 ndc = glm::vec2(clip[i]) / clip[i].w;
        s[i] = {(ndc.x * 0.5f + 0.5f) * w, (0.5f - ndc.y * 0.5f) * h};
    }
    float area = 0.0f;
    for (int i = 0; i < n; ++i) {
        const glm::vec2& p = s[i];
        const glm::vec2& q = s[(i + 1) % n];
        area += p.x * q.y - q.x * p.y;
    }
    // Counter-clockwise faces the camera; on the picture, whose y runs down,
    // that is a negative area. A face turned away lies behind the solid's
    // faces toward the camera, which hide all it would.
    if (!(area < -1e-6f)) return;
    const float sign = -1.0f;
    glm::vec2 lo = s[0], hi = s[0];
    for (int i = 1; i < n; ++i) {
        lo = glm::min(lo, s[i]);
        hi = glm::max(hi, s[i]);
    }
    const int x0 = std::max(0, static_cast<int>(std::ceil(lo.x - 0.5f)));
    const int x1 = std::min(width_ - 1, static_cast<int>(std::floor(hi.x - 0.5f)));
    const int y0 = std::max(0, static_cast<int>(std::ceil(lo.y - 0.5f)));
    const int y1 = std::min(height_ - 1, static_cast<int>(std::floor(hi.y - 0.5f)));
    if (x0 > x1 || y0 > y1) return;
    ++drawn_;
    // Cells whose centre lies inside every edge. The polygon is convex, so on
    // each row they form one run: its ends come from the edges' crossings of
    // the row, then are settled by the same test a cell-by-cell walk makes.
    auto inside = [&](int x, float py) {
        const float px = static_cast<float>(x) + 0.5f;
        for (int i = 0; i < n; ++i) {
            const glm::vec2& p = s[i];
            const glm::vec2& q = s[(i + 1) % n];
            if (sign * ((q.x - p.x) * (py - p.y) - (q.y - p.y) * (px - p.x)) < 0.0f) return false;
        }
        return true;
    };
    for (int y = y0; y <= y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        float from = static_cast<float>(x0), to = static_cast<float>(x1);
        for (int i = 0; i < n; ++i) {
            const glm::vec2& p = s[i];
            const glm::vec2& q = s[(i + 1) % n];
            // The edge's test, sign * (a + b * px) >= 0, as a bound on px.
            const float b = -(q.y - p.y) * sign;
            const float a = ((q.x - p.x) * (py - p.y) + (q.y - p.y) * p.x) * sign;
            if (b > 0.0f) from = std::max(from, -a / b - 0.5f);
            else if (b < 0.0f) to = std::min(to, -a / b - 0.5f);
        }
        if (!(from <= to + 1.0f)) continue;
        int xa = std::clamp(static_cast<int>(std::ceil(from)), x0, x1);
        int xb = std::clamp(static_cast<int>(std::floor(to)), x0, x1);
        while (xa > x0 && inside(xa - 1, py)) --xa;
        while (xa <= xb && !inside(xa, py)) ++xa;
        while (xb < x1 && inside(xb + 1, py)) ++xb;
        while (xb >= xa && !inside(xb, py)) --xb;
        float* row = &depth_[static_cast<size_t>(y * width_)];
        for (int x = xa; x <= xb; ++x) row[x] = std::min(row[x], depth);
    }
}

bool OcclusionBuffer::hidden(const Aabb& box) const {
    if (drawn_ == 0 || box.empty()) return false;
    // Every corner is the lowest one plus some of the box's three edges, and
    // view and clip space are linear: so the corners' images are sums too.
    const glm::vec3 size = box.max - box.min;
    // The distance along the view of the lowest corner and along each edge:
    // the nearest corner takes every edge that comes toward the camera.
    const float edge_z[3] = {view_[0].z * size.x, view_[1].z * size.y, view_[2].z * size.z};
    const float lo_z = glm::dot(glm::vec4(view_[0].z, view_[1].z, view_[2].z, view_[3].z), glm::vec4(box.min, 1.0f));
    const float nearest = -lo_z - std::max(edge_z[0], 0.0f) - std::max(edge_z[1], 0.0f) - std::max(edge_z[2], 0.0f);
    if (!(nearest >= near_)) return false;  // reaches the camera: seen
    const glm::vec4 clip_lo = view_projection_ * glm::vec4(box.min, 1.0f);
    const glm::vec4 clip_edge[3] = {view_projection_[0] * size.x, view_projection_[1] * size.y,
                                    view_projection_[2] * size.z};
    // The corners' clip coordinates, doubling up one edge at a time.
    float x[8], y[8], w[8];
    x[0] = clip_lo.x;
    y[0] = clip_lo.y;
    w[0] = clip_lo.w;
    for (int k = 0, n = 1; k < 3; ++k, n *= 2)
        for (int i = 0; i < n; ++i) {
            x[n + i] = x[i] + clip_edge[k].x;
            y[n + i] = y[i] + clip_edge[k].y;
            w[n + i] = w[i] + clip_edge[k].w;
        }
    const float half_w = 0.5f * static_cast<float>(width_), half_h = 0.5f * static_cast<float>(height_);
    glm::vec2 lo(FAR), hi(-FAR);
    for (int i = 0; i < 8; ++i) {
        const float inv = 1.0f / w[i];
        const glm::vec2 p{(x[i] * inv + 1.0f) * half_w, (1.0f - y[i] * inv) * half_h};
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Grown by a cell: what peeks past an occluder's edge by less than a cell is kept.
    const int x0 = std::max(0, static_cast<int>(std::floor(lo.x)) - 1);
    const int x1 = std::min(width_ - 1, static_cast<int>(std::floor(hi.x)) + 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(lo.y)) - 1);
    const int y1 = std::min(height_ - 1, static_cast<int>(std::floor(hi.y)) + 1);
    if (x0 > x1 || y0 > y1) return false;  // off the picture: the frustum decides
    for (int y = y0; y <= y1; ++y) {
        const float* row = &depth_[static_cast<size_t>(y * width_)];
        for (int x = x0; x <= x1; ++x)
            if (!(row[x] < nearest)) return false;
    }
    return true;
}

} // namespace engine
