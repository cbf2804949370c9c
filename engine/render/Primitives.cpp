/*
 * Builds vertex and index lists for the basic shapes and hands out one shared mesh per set of
 * numbers. Each shape function replaces non-finite sizes, clamps its counts and packs everything
 * into a Key; cached() calls the make function only when no live mesh answers to that Key. The
 * make functions fill a Builder, and those made of stacked rings take their triangles from
 * stitch_rows. merge() stands apart: it makes a new mesh on each call.
 */
#include "engine/render/Primitives.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace engine::primitives {

namespace {

using Key = std::array<float, 7>;

// Weakly held: a shape lives while some visual uses it.
MeshPtr cached(const Key& key, Mesh (*make)(const Key&)) {
    // The make function must depend on the key alone. The key's first number is the kind of shape,
    // so a new kind needs a number of its own, or equal sizes would fetch the wrong mesh.
    static std::map<Key, std::weak_ptr<const Mesh>> cache;
    auto it = cache.find(key);
    if (it != cache.end())
        if (auto alive = it->second.lock()) return alive;
    auto mesh = std::make_shared<const Mesh>(make(key));
    cache[key] = mesh;
    // Keep the map from growing without bound when many shapes come and go.
    if (cache.size() > 256) std::erase_if(cache, [](const auto& e) { return e.second.expired(); });
    return mesh;
}

// NaN compares false with everything, which would break the ordering of the map's keys, and an
// infinite size would give infinite vertices.
float finite_or(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
// The upper limit bounds the vertex count and keeps counts exact while they pass through the key
// as floats; `lo` is the least the shape can be built from.
int clamp_count(int n, int lo) { return std::clamp(n, lo, 512); }

struct Builder {
    std::vector<Vertex> v;
    std::vector<uint32_t> i;
    uint32_t add(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
        v.push_back({p, n, uv});
        return static_cast<uint32_t>(v.size() - 1);
    }
    void tri(uint32_t a, uint32_t b, uint32_t c) { i.insert(i.end(), {a, b, c}); }
    Mesh done() { return Mesh(std::move(v), std::move(i)); }
};

// Rows of rings stacked from top to bottom, each `segments` + 1 vertices
// (the seam is doubled for uv); bands between consecutive rows.
void stitch_rows(Builder& b, uint32_t first, int rows, int segments, const std::vector<bool>& row_is_point) {
    // With 4 segments the stride is 5, so row 1, step 2 has tl 7, tr 8, bl 12 and br 13 when
    // `first` is 0.
    const int stride = segments + 1;
    for (int r = 0; r + 1 < rows; ++r) {
        for (int s = 0; s < segments; ++s) {
            uint32_t tl = first + r * stride + s, tr = tl + 1;
            uint32_t bl = first + (r + 1) * stride + s, br = bl + 1;
            // A pole row has all its vertices in one point: one triangle per step.
            if (row_is_point[r] && row_is_point[r + 1]) continue;
            // The triangle left out has two corners on the pole and so no area. The order is
            // counter-clockwise from outside, as rows run down and the angle grows to the right.
            if (row_is_point[r]) {
                b.tri(tl, bl, br);
            } else if (row_is_point[r + 1]) {
                b.tri(tl, bl, tr);
            } else {
                b.tri(tl, bl, br);
                b.tri(tl, br, tr);
            }
        }
    }
}

Mesh make_box(const Key& k) {
    glm::vec3 h = glm::vec3(k[1], k[2], k[3]) * 0.5f;
    Builder b;
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int a = 0; a < 3; ++a) {
        for (float sign : {1.0f, -1.0f}) {
            glm::vec3 n = axes[a] * sign;
            // Taking the next two axes in cyclic order gives u × w = +axis, so the corners below
            // run counter-clockwise seen from outside.
            glm::vec3 u = axes[(a + 1) % 3], w = axes[(a + 2) % 3];
            if (sign < 0) std::swap(u, w);  // keeps u × w = n
            glm::vec3 c = n * h, du = u * h, dw = w * h;
            uint32_t base = b.add(c - du - dw, n, {0, 1});
            b.add(c + du - dw, n, {1, 1});
            b.add(c + du + dw, n, {1, 0});
            b.add(c - du + dw, n, {0, 0});
            b.tri(base, base + 1, base + 2);
            b.tri(base, base + 2, base + 3);
        }
    }
    return b.done();
}

// Latitude rows of an ellipsoid (phi from 0 at the top pole to pi at the
// bottom), shifted up or down by `lift`: shared by spheres and capsules.
void ellipsoid_rows(Builder& b, float radius, float half_height, int segments, float phi0, float phi1, int bands,
                    float lift, float v0, float v1, std::vector<bool>& points) {
    for (int r = 0; r <= bands; ++r) {
        float t = static_cast<float>(r) / bands;
        float phi = phi0 + (phi1 - phi0) * t;
        float ring = std::sin(phi), y = std::cos(phi);
        // The sine of the float nearest pi is about -8.7e-8 and not zero, hence the tolerance.
        bool pole = std::abs(ring) < 1e-6f;
        points.push_back(pole);
        for (int s = 0; s <= segments; ++s) {
            float th = glm::two_pi<float>() * s / segments;
            glm::vec3 p(std::sin(th) * ring * radius, y * half_height + lift, std::cos(th) * ring * radius);
            // An ellipsoid's normal follows x / radius² and z / radius², and y / half_height². The
            // position already carries one factor of each, so a single division is left; the max
            // keeps a zero size from dividing by zero.
            glm::vec3 n(std::sin(th) * ring / std::max(radius, 1e-6f), y / std::max(half_height, 1e-6f),
                        std::cos(th) * ring / std::max(radius, 1e-6f));
            b.add(p, glm::normalize(n), {static_cast<float>(s) / segments, v0 + (v1 - v0) * t});
        }
    }
}

Mesh make_sphere(const Key& k) {
    int segments = static_cast<int>(k[3]), rings = static_cast<int>(k[4]);
    Builder b;
    std::vector<bool> points;
    ellipsoid_rows(b, k[1], k[2] * 0.5f, segments, 0.0f, glm::pi<float>(), rings, 0.0f, 0.0f, 1.0f, points);
    stitch_rows(b, 0, rings + 1, segments, points);
    return b.done();
}

Mesh make_capsule(const Key& k) {
    float radius = k[1], height = k[2];
    int segments = static_cast<int>(k[3]), rings = static_cast<int>(k[4]);
    // Half the straight part: radius 0.5 and height 2 give 0.5, so the tips lie at +1 and -1. A
    // height under two radii gives 0, and the shape is a plain sphere.
    float mid = std::max(height - 2.0f * radius, 0.0f) * 0.5f;
    Builder b;
    std::vector<bool> points;
    ellipsoid_rows(b, radius, radius, segments, 0.0f, glm::half_pi<float>(), rings, mid, 0.0f, 0.5f, points);
    ellipsoid_rows(b, radius, radius, segments, glm::half_pi<float>(), glm::pi<float>(), rings, -mid, 0.5f, 1.0f,
                   points);
    // Each half brings its own equator row, and the band stitched between those two is the
    // straight side.
    stitch_rows(b, 0, 2 * (rings + 1), segments, points);
    return b.done();
}

Mesh make_cylinder(const Key& k) {
    float top = k[1], bottom = k[2], height = k[3];
    int sides = static_cast<int>(k[4]), cuts = static_cast<int>(k[5]);
    float hh = height * 0.5f;
    Builder b;
    std::vector<bool> points;
    int rows = cuts + 2;
    for (int r = 0; r < rows; ++r) {
        float t = static_cast<float>(r) / (rows - 1);
        float radius = top + (bottom - top) * t;
        points.push_back(radius < 1e-6f);
        for (int s = 0; s <= sides; ++s) {
            float th = glm::two_pi<float>() * s / sides;
            glm::vec3 d(std::sin(th), 0.0f, std::cos(th));
            // Perpendicular to the slope: a cone with bottom 0.5 and height 1 has d + (0, 0.5, 0),
            // tilted up by about 27 degrees. Equal radii leave it level.
            glm::vec3 n = glm::normalize(d * height + glm::vec3(0, bottom - top, 0));
            b.add(d * radius + glm::vec3(0, hh - height * t, 0), n, {static_cast<float>(s) / sides, t});
        }
    }
    stitch_rows(b, 0, rows, sides, points);
    // Caps get vertices of their own, since the rim needs a vertical normal here and a sideways
    // one on the wall. 7 sides make 5 triangles.
    auto cap = [&](float radius, float y, float ny) {
        if (radius < 1e-6f) return;
        // A flat polygon: a fan from its first corner covers it with two
        // triangles fewer than one from the centre, and draws the same.
        uint32_t c = 0;
        for (int s = 0; s < sides; ++s) {
            float th = glm::two_pi<float>() * s / sides;
            uint32_t v = b.add({std::sin(th) * radius, y, std::cos(th) * radius}, {0, ny, 0},
                               {0.5f + 0.5f * std::sin(th), 0.5f + 0.5f * std::cos(th)});
            if (s == 0) c = v;
        }
        for (int s = 1; s + 1 < sides; ++s) {
            // Seen from above the angle runs counter-clockwise, so the bottom cap has to reverse
            // the order to face down.
            if (ny > 0) b.tri(c, c + s, c + s + 1);
            else b.tri(c, c + s + 1, c + s);
        }
    };
    cap(top, hh, 1.0f);
    cap(bottom, -hh, -1.0f);
    return b.done();
}

Mesh make_torus(const Key& k) {
    float inner = k[1], outer = k[2];
    int rings = static_cast<int>(k[3]), segs = static_cast<int>(k[4]);
    // Radii 0.5 and 1 give a tube of radius 0.25 around a circle of radius 0.75; abs lets the two
    // come in either order.
    float major = (inner + outer) * 0.5f, minor = std::abs(outer - inner) * 0.5f;
    Builder b;
    for (int r = 0; r <= rings; ++r) {
        float u = glm::two_pi<float>() * r / rings;
        glm::vec3 out(std::sin(u), 0.0f, std::cos(u));
        for (int s = 0; s <= segs; ++s) {
            float w = glm::two_pi<float>() * s / segs;
            glm::vec3 n = out * std::cos(w) + glm::vec3(0, std::sin(w), 0);
            b.add(out * major + n * minor, n, {static_cast<float>(r) / rings, static_cast<float>(s) / segs});
        }
    }
    // Both directions double their seam for uv, so the last row and column repeat the first and no
    // index wraps round.
    const int stride = segs + 1;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segs; ++s) {
            uint32_t a = r * stride + s, c = (r + 1) * stride + s;
            b.tri(a, c, a + 1);
            b.tri(a + 1, c, c + 1);
        }
    return b.done();
}

Mesh make_plane(const Key& k) {
    glm::vec2 size(k[1], k[2]);
    int cx = static_cast<int>(k[3]) + 1, cz = static_cast<int>(k[4]) + 1;
    Builder b;
    for (int z = 0; z <= cz; ++z)
        for (int x = 0; x <= cx; ++x) {
            glm::vec2 uv(static_cast<float>(x) / cx, static_cast<float>(z) / cz);
            b.add({(uv.x - 0.5f) * size.x, 0.0f, (uv.y - 0.5f) * size.y}, {0, 1, 0}, uv);
        }
    for (int z = 0; z < cz; ++z)
        for (int x = 0; x < cx; ++x) {
            uint32_t p00 = z * (cx + 1) + x, p10 = p00 + 1, p01 = p00 + cx + 1, p11 = p01 + 1;
            b.tri(p00, p01, p11);
            b.tri(p00, p11, p10);
        }
    return b.done();
}

} // namespace

MeshPtr box(const glm::vec3& size) {
    return cached({0, finite_or(size.x, 1), finite_or(size.y, 1), finite_or(size.z, 1), 0, 0, 0}, make_box);
}

MeshPtr sphere(float radius, float height, int segments, int rings) {
    // Two rings at least: with one, both rows would be poles and stitch_rows would emit nothing.
    return cached({1, finite_or(radius, 0.5f), finite_or(height, 1), static_cast<float>(clamp_count(segments, 3)),
                   static_cast<float>(clamp_count(rings, 2)), 0, 0},
                  make_sphere);
}

MeshPtr cylinder(float top_radius, float bottom_radius, float height, int sides, int rings) {
    return cached({2, std::max(finite_or(top_radius, 0.5f), 0.0f), std::max(finite_or(bottom_radius, 0.5f), 0.0f),
                   finite_or(height, 1), static_cast<float>(clamp_count(sides, 3)),
                   static_cast<float>(clamp_count(rings, 0)), 0},
                  make_cylinder);
}

MeshPtr capsule(float radius, float height, int segments, int rings) {
    return cached({3, finite_or(radius, 0.5f), finite_or(height, 2), static_cast<float>(clamp_count(segments, 3)),
                   static_cast<float>(clamp_count(rings, 1)), 0, 0},
                  make_capsule);
}

MeshPtr torus(float inner_radius, float outer_radius, int rings, int ring_segments) {
    return cached({4, finite_or(inner_radius, 0.5f), finite_or(outer_radius, 1),
                   static_cast<float>(clamp_count(rings, 3)), static_cast<float>(clamp_count(ring_segments, 3)), 0, 0},
                  make_torus);
}

MeshPtr plane(const glm::vec2& size, int subdivide_width, int subdivide_depth) {
    return cached({5, finite_or(size.x, 1), finite_or(size.y, 1), static_cast<float>(clamp_count(subdivide_width, 0)),
                   static_cast<float>(clamp_count(subdivide_depth, 0)), 0, 0},
                  make_plane);
}

// Null meshes are skipped, and with no parts the result is an empty mesh.
MeshPtr merge(std::span<const MeshPart> parts) {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    for (const MeshPart& part : parts) {
        if (!part.mesh) continue;
        const glm::mat3& m = part.transform.basis;
        // A mirroring transform flips the winding too.
        const glm::mat3 normals = normal_basis(m);
        bool mirrored = glm::determinant(m) < 0.0f;
        // Taken before this part's vertices go in: after a 24-vertex box the next part's triangle
        // 0, 1, 2 becomes 24, 25, 26, or 24, 26, 25 if mirrored.
        uint32_t base = static_cast<uint32_t>(vertices.size());
        for (Vertex v : part.mesh->vertices()) {
            v.position = part.transform.xform(v.position);
            glm::vec3 n = normals * v.normal;
            float len = glm::length(n);
            // A normal squashed to nothing by the transform falls back to up, since dividing by
            // its length would give NaN.
            v.normal = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
            vertices.push_back(v);
        }
        const auto& idx = part.mesh->indices();
        for (size_t t = 0; t + 2 < idx.size(); t += 3) {
            indices.push_back(base + idx[t]);
            indices.push_back(base + (mirrored ? idx[t + 2] : idx[t + 1]));
            indices.push_back(base + (mirrored ? idx[t + 1] : idx[t + 2]));
        }
    }
    return std::make_shared<const Mesh>(std::move(vertices), std::move(indices));
}

} // namespace engine::primitives
