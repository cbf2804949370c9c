/*
 * Turns 2D shapes, text and textures into shared vertex and index lists, cut into batches that
 * each have one texture and one clip rectangle. begin() resets all of this and has to run before
 * drawing. Most shapes pass their points through xf() into scratch_b_, clean them into scratch_a_,
 * and end in fill_convex(), fill_concave() or stroke(), which soften edges with vertices of zero
 * alpha. Solid shapes sample a white spot of the font atlas, so they can share a batch with text.
 * Transforms and clips are stacks, and draws use the state in force when they are called.
 */
#include "engine/render/Canvas.h"

#include "engine/render/Font.h"
#include "engine/render/FontLibrary.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float cross2(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Shoelace sum; the modulo closes the outline. The square (0,0), (1,0), (1,1), (0,1) gives +1, and
// the reverse order gives -1, so the sign tells the winding.
float signed_area(std::span<const glm::vec2> p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) a += cross2(p[i], p[(i + 1) % p.size()]);
    return a * 0.5f;
}

bool finite(glm::vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Copies the points without repeats (and without a closing copy of the first).
void clean(std::span<const glm::vec2> in, std::vector<glm::vec2>& out, bool closed) {
    // The output is emptied before the input is read, so the two must not be the same vector. That
    // is why callers build in one scratch vector and clean into the other.
    out.clear();
    for (glm::vec2 p : in) {
        if (!finite(p)) continue;
        // Two points this close give an edge without a usable direction, which would spoil the
        // mitres.
        if (!out.empty() && glm::distance(out.back(), p) < 1e-3f) continue;
        out.push_back(p);
    }
    if (closed && out.size() > 1 && glm::distance(out.front(), out.back()) < 1e-3f) out.pop_back();
}

// Outward (for the given winding) unit normals of each point's two edges,
// averaged into a mitre, limited so sharp corners do not spike.
void miter_normals(std::span<const glm::vec2> p, bool closed, float outward_sign, std::vector<glm::vec2>& out) {
    const size_t n = p.size();
    out.resize(n);
    auto edge_normal = [&](size_t a, size_t b) {
        glm::vec2 d = p[b] - p[a];
        float len = glm::length(d);
        d = len > 1e-6f ? d / len : glm::vec2(1, 0);
        // For an outline of positive area the plain sign points outward: the edge from (0,0) to
        // (1,0) of the unit square gets (0,-1). Negative areas need an outward_sign of -1.
        return glm::vec2(d.y, -d.x) * outward_sign;
    };
    for (size_t i = 0; i < n; ++i) {
        bool has_prev = closed || i > 0, has_next = closed || i + 1 < n;
        glm::vec2 prev = has_prev ? edge_normal((i + n - 1) % n, i) : glm::vec2(0);
        glm::vec2 next = has_next ? edge_normal(i, (i + 1) % n) : glm::vec2(0);
        // The end points of an open line have a single edge, whose normal is used for both sides,
        // so the line ends square.
        if (!has_prev) prev = next;
        if (!has_next) next = prev;
        glm::vec2 m = (prev + next) * 0.5f;
        float len2 = glm::dot(m, m);
        // Where the line doubles back on itself the two normals cancel and no mitre exists, so one
        // edge's normal stands in.
        if (len2 < 1e-6f) m = prev;
        else m /= std::max(len2, 0.0625f);  // mitre at most 4 times the width
        out[i] = m;
    }
}

int circle_segments(float radius) {
    // About one segment per 4 units of circumference: radius 10 gives 62.8 / 4, rounded up to 16.
    // Small circles still get 12 and large ones stop at 256.
    return std::clamp(static_cast<int>(std::ceil(glm::two_pi<float>() * radius / 4.0f)), 12, 256);
}

} // namespace

// Without a library the shared one is used, so fonts_ is set either way. Only the pointer is kept,
// so a library passed in must outlive the canvas.
Canvas::Canvas(FontLibrary* fonts) : fonts_(fonts ? fonts : &FontLibrary::shared()) {}

void Canvas::begin(glm::ivec2 size) {
    size_ = glm::max(size, glm::ivec2(0));
    offset_ = glm::vec2(0.0f);
    scale_ = glm::vec2(1.0f);
    modulate_ = glm::vec4(1.0f);
    transforms_.clear();
    clips_.clear();
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    // Read once here and used for solid shapes until the next begin().
    white_uv_ = fonts_->atlas().white_uv();
}

void Canvas::push_transform(glm::vec2 offset, glm::vec2 scale) {
    // Saved before the arguments are checked, so a push with bad numbers still pairs with its pop.
    transforms_.push_back({offset_, scale_});
    if (!finite(offset)) offset = glm::vec2(0);
    if (!finite(scale)) scale = glm::vec2(1);
    // The new offset is measured in the outer scale, so it has to be worked out before scale_
    // changes. With offset 100 and scale 2, pushing offset 10 and scale 3 gives offset 120 and
    // scale 6.
    offset_ = offset_ + offset * scale_;
    scale_ = scale_ * scale;
}

void Canvas::pop_transform() {
    if (transforms_.empty()) return;
    offset_ = transforms_.back().offset;
    scale_ = transforms_.back().scale;
    transforms_.pop_back();
}

void Canvas::push_clip(const Rect2& rect) {
    glm::vec2 a = xf(rect.position), b = xf(rect.end());
    // The corners can come out swapped, for example from a rectangle of negative size, so they are
    // sorted first.
    glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    // Rounded outward to whole numbers so partly covered pixels stay inside: 10.2 to 20.5 becomes
    // start 10, width 11.
    glm::ivec4 c(static_cast<int>(std::floor(lo.x)), static_cast<int>(std::floor(lo.y)), 0, 0);
    c.z = static_cast<int>(std::ceil(hi.x)) - c.x;
    c.w = static_cast<int>(std::ceil(hi.y)) - c.y;
    // A nested clip can only shrink the outer one. Outer (0,0,50,50) with inner (40,40,30,30)
    // leaves (40,40,10,10); rectangles that do not meet leave size 0, which is still a clip.
    if (!clips_.empty() && clips_.back().z >= 0) {
        const glm::ivec4& o = clips_.back();
        int x0 = std::max(c.x, o.x), y0 = std::max(c.y, o.y);
        int x1 = std::min(c.x + c.z, o.x + o.z), y1 = std::min(c.y + c.w, o.y + o.w);
        c = {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
    }
    c.z = std::max(c.z, 0);
    c.w = std::max(c.w, 0);
    clips_.push_back(c);
}

void Canvas::pop_clip() {
    if (!clips_.empty()) clips_.pop_back();
}

void Canvas::use_texture(const TexturePtr& texture) {
    // A size of -1 stands for no clip at all, as distinct from 0, an empty clip.
    glm::ivec4 clip = clips_.empty() ? glm::ivec4(0, 0, -1, -1) : clips_.back();
    if (!batches_.empty()) {
        Batch& last = batches_.back();
        if (last.texture == texture && last.clip == clip) return;
        // A batch that has received no triangles yet is relabelled instead of leaving an empty one
        // in the list. This happens when a shape picks its texture and then turns out to have no
        // area.
        if (last.index_count == 0) {
            last.texture = texture;
            last.clip = clip;
            return;
        }
    }
    // The batch begins at the current end of indices_, so its triangles have to be appended before
    // another batch is opened.
    batches_.push_back({texture, clip, static_cast<uint32_t>(indices_.size()), 0});
}

uint32_t Canvas::vertex(glm::vec2 p, glm::vec2 uv, const glm::vec4& color) {
    // The tint is multiplied in here, so a later change of modulate_ leaves vertices already
    // stored as they were.
    vertices_.push_back({p, uv, color * modulate_});
    return static_cast<uint32_t>(vertices_.size() - 1);
}

// Needs an earlier use_texture() since begin(): the count goes to the last batch, and with none
// there back() would be undefined.
void Canvas::triangle(uint32_t a, uint32_t b, uint32_t c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
    batches_.back().index_count += 3;
}

// Expects a cleaned, convex outline in either winding. The fill is a fan from the first point,
// which would spill outside a concave shape.
void Canvas::fill_convex(std::span<const glm::vec2> pts, const glm::vec4& color) {
    if (pts.size() < 3 || color.w <= 0.0f) return;
    use_texture(fonts_->atlas().texture());
    float area = signed_area(pts);
    if (std::abs(area) < 1e-6f) return;
    miter_normals(pts, true, area > 0 ? 1.0f : -1.0f, scratch_normals_);
    // Same RGB with zero alpha, so only the opacity changes across the soft edge and no dark rim
    // appears.
    const glm::vec4 clear(color.x, color.y, color.z, 0.0f);
    const uint32_t base = static_cast<uint32_t>(vertices_.size());
    const uint32_t n = static_cast<uint32_t>(pts.size());
    // Each point yields a pair: even offsets hold the solid vertex half a unit inside the outline,
    // odd ones the clear vertex half a unit outside. The fade is thus centred on the true edge.
    for (uint32_t i = 0; i < n; ++i) {
        vertex(pts[i] - scratch_normals_[i] * 0.5f, white_uv_, color);
        vertex(pts[i] + scratch_normals_[i] * 0.5f, white_uv_, clear);
    }
    // The fan uses only the solid vertices; for four points it is offsets (0,2,4) and (0,4,6).
    for (uint32_t i = 1; i + 1 < n; ++i) triangle(base, base + 2 * i, base + 2 * (i + 1));
    // Each edge gets a quad from its solid to its clear vertices, with the last edge wrapping
    // round to the first point.
    for (uint32_t i = 0; i < n; ++i) {
        uint32_t j = (i + 1) % n;
        triangle(base + 2 * i, base + 2 * i + 1, base + 2 * j + 1);
        triangle(base + 2 * i, base + 2 * j + 1, base + 2 * j);
    }
}

void Canvas::stroke(std::span<const glm::vec2> pts, const glm::vec4& color, float width, bool closed) {
    if (pts.size() < 2 || color.w <= 0.0f || !(width > 0.0f)) return;
    use_texture(fonts_->atlas().texture());
    // Lines thinner than a pixel fade instead of thinning.
    glm::vec4 core_color = color;
    if (width < 1.0f) core_color.w *= width;
    // The solid core stops half a unit short of the true edge and the fade ends half a unit past
    // it. Width 3 gives core 1 and outer 2, so alpha is half at 1.5, the nominal edge. At width 1
    // or less the core is 0 and only the two fades remain.
    const float core = std::max(width, 1.0f) * 0.5f - 0.5f;
    const float outer = core + 1.0f;
    // The band is the same on both sides of the line, so the winding does not matter and the sign
    // is fixed.
    miter_normals(pts, closed, 1.0f, scratch_normals_);
    const glm::vec4 clear(color.x, color.y, color.z, 0.0f);
    const uint32_t base = static_cast<uint32_t>(vertices_.size());
    const uint32_t n = static_cast<uint32_t>(pts.size());
    // Four vertices per point run across the line: clear, solid, solid, clear. The loops below
    // depend on this order.
    for (uint32_t i = 0; i < n; ++i) {
        glm::vec2 m = scratch_normals_[i];
        vertex(pts[i] + m * outer, white_uv_, clear);
        vertex(pts[i] + m * core, white_uv_, core_color);
        vertex(pts[i] - m * core, white_uv_, core_color);
        vertex(pts[i] - m * outer, white_uv_, clear);
    }
    // An open line has one segment fewer than points; a closed one also joins the last point to
    // the first through the modulo.
    const uint32_t segments = closed ? n : n - 1;
    for (uint32_t s = 0; s < segments; ++s) {
        uint32_t a = base + 4 * s, b = base + 4 * ((s + 1) % n);
        // Three strips per segment: fade, core, fade.
        for (uint32_t k = 0; k < 3; ++k) {
            triangle(a + k, b + k, b + k + 1);
            triangle(a + k, b + k + 1, a + k + 1);
        }
    }
}

void Canvas::fill_concave(std::span<const glm::vec2> pts, const glm::vec4& color) {
    const size_t n = pts.size();
    if (n < 3 || color.w <= 0.0f) return;
    float area = signed_area(pts);
    if (std::abs(area) < 1e-6f) return;
    // Multiplying the cross products by this sign makes convex corners positive for both windings,
    // so the tests below need only one form.
    const float s = area > 0 ? 1.0f : -1.0f;
    use_texture(fonts_->atlas().texture());
    // One vertex per point in the same order, so base + i is the vertex of pts[i] for both the
    // ears and the soft edge.
    const uint32_t base = static_cast<uint32_t>(vertices_.size());
    for (glm::vec2 p : pts) vertex(p, white_uv_, color);

    // Ear clipping: cut off, one by one, a convex corner whose triangle holds
    // no other corner of what is left.
    std::vector<uint32_t>& v = scratch_index_;
    v.resize(n);
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint32_t>(i);
    // Points on the border count as inside, so a corner touching the candidate triangle also
    // blocks it.
    auto inside = [&](glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
        return cross2(b - a, p - a) * s >= 0 && cross2(c - b, p - b) * s >= 0 && cross2(a - c, p - c) * s >= 0;
    };
    // Each pass removes one corner or gives up, so the loop ends. A pass may test each remaining
    // corner against all the others, so the cost can grow with the cube of the point count.
    while (v.size() > 3) {
        bool cut = false;
        const size_t m = v.size();
        for (size_t i = 0; i < m && !cut; ++i) {
            uint32_t ia = v[(i + m - 1) % m], ib = v[i], ic = v[(i + 1) % m];
            glm::vec2 a = pts[ia], b = pts[ib], c = pts[ic];
            float turn = cross2(b - a, c - b) * s;
            if (std::abs(turn) < 1e-7f) {  // a straight corner: drop it, no triangle
                // Only the fill skips this corner; its vertex stays and still serves the soft
                // edge.
                v.erase(v.begin() + static_cast<ptrdiff_t>(i));
                cut = true;
                break;
            }
            if (turn < 0) continue;  // reflex corner
            bool empty = true;
            for (size_t k = 0; k < m && empty; ++k) {
                uint32_t ik = v[k];
                if (ik == ia || ik == ib || ik == ic) continue;
                // An outline may touch itself at a point. Such a twin of a triangle corner lies on
                // its border and would otherwise block the ear.
                if (pts[ik] == a || pts[ik] == b || pts[ik] == c) continue;
                if (inside(pts[ik], a, b, c)) empty = false;
            }
            if (!empty) continue;
            triangle(base + ia, base + ib, base + ic);
            v.erase(v.begin() + static_cast<ptrdiff_t>(i));
            cut = true;
        }
        if (!cut) {  // a self-crossing outline: fill what is left as a fan
            for (size_t i = 1; i + 1 < v.size(); ++i) triangle(base + v[0], base + v[i], base + v[i + 1]);
            // Emptying the list ends the loop and also keeps the final triangle below from being
            // added.
            v.clear();
        }
    }
    if (v.size() == 3) triangle(base + v[0], base + v[1], base + v[2]);

    // Soft edge: a strip one pixel wide fading out around the outline.
    miter_normals(pts, true, s, scratch_normals_);
    const glm::vec4 clear(color.x, color.y, color.z, 0.0f);
    // Unlike fill_convex(), the solid fill reaches the outline itself and the fade lies wholly
    // outside it, starting from the vertices at base.
    const uint32_t fringe = static_cast<uint32_t>(vertices_.size());
    for (size_t i = 0; i < n; ++i) vertex(pts[i] + scratch_normals_[i] * 0.75f, white_uv_, clear);
    for (uint32_t i = 0; i < n; ++i) {
        uint32_t j = (i + 1) % static_cast<uint32_t>(n);
        triangle(base + i, fringe + i, fringe + j);
        triangle(base + i, fringe + j, base + j);
    }
}

void Canvas::draw_rect(const Rect2& r, const glm::vec4& color) {
    if (color.w <= 0.0f || !finite(r.position) || !finite(r.size)) return;
    use_texture(fonts_->atlas().texture());
    // Just two triangles and no soft edge, so rectangles drawn side by side meet without a faded
    // seam.
    glm::vec2 a = xf(r.position), b = xf(r.end());
    uint32_t i0 = vertex(a, white_uv_, color);
    uint32_t i1 = vertex({b.x, a.y}, white_uv_, color);
    uint32_t i2 = vertex(b, white_uv_, color);
    uint32_t i3 = vertex({a.x, b.y}, white_uv_, color);
    triangle(i0, i1, i2);
    triangle(i0, i2, i3);
}

void Canvas::draw_rect_outline(const Rect2& r, const glm::vec4& color, float width) {
    // The line is centred half a width inside, so its outer edge falls on the rectangle: from 0 to
    // 100 with width 4, the centre line runs from 2 to 98.
    const glm::vec2 h(width * 0.5f);
    Rect2 in{r.position + h, r.size - 2.0f * h};
    const glm::vec2 pts[4] = {in.position, {in.end().x, in.position.y}, in.end(), {in.position.x, in.end().y}};
    glm::vec2 t[4];
    for (int i = 0; i < 4; ++i) t[i] = xf(pts[i]);
    clean(t, scratch_a_, true);
    stroke(scratch_a_, color, xw(width), true);
}

void Canvas::rounded_outline(const Rect2& r, float radius, std::vector<glm::vec2>& out) const {
    out.clear();
    glm::vec2 lo = glm::min(r.position, r.end()), hi = glm::max(r.position, r.end());
    // The radius stops at half the shorter side, where two corner arcs meet: a 100x20 rectangle
    // asked for radius 30 gets 10.
    radius = std::clamp(radius, 0.0f, std::min(hi.x - lo.x, hi.y - lo.y) * 0.5f);
    // Radius 10 gives 5 steps, so 6 points per corner and 24 in all. Below 0.5 each corner is a
    // single point.
    const int steps = radius < 0.5f ? 0 : std::clamp(static_cast<int>(std::ceil(radius / 2.0f)), 2, 16);
    const glm::vec2 centers[4] = {{hi.x - radius, lo.y + radius},
                                  {hi.x - radius, hi.y - radius},
                                  {lo.x + radius, hi.y - radius},
                                  {lo.x + radius, lo.y + radius}};
    for (int c = 0; c < 4; ++c) {
        // Corner 0 starts at -90 degrees and each next one a quarter turn later, so the order of
        // the centres must match for the arcs to join into one outline.
        float a0 = -glm::half_pi<float>() + c * glm::half_pi<float>();
        for (int k = 0; k <= steps; ++k) {
            float a = a0 + glm::half_pi<float>() * (steps ? static_cast<float>(k) / steps : 0.0f);
            out.push_back(xf(centers[c] + glm::vec2(std::cos(a), std::sin(a)) * radius));
            if (steps == 0) break;
        }
    }
}

void Canvas::draw_rounded_rect(const Rect2& r, float radius, const glm::vec4& fill, float border,
                               const glm::vec4& border_color) {
    if (!finite(r.position) || !finite(r.size) || !std::isfinite(radius)) return;
    border = std::isfinite(border) ? std::clamp(border, 0.0f, std::min(std::abs(r.size.x), std::abs(r.size.y)) * 0.5f)
                                   : 0.0f;
    if (border > 0.0f) {
        // The fill covers only the area within the border, and the border is then stroked along
        // its own middle. With radius 8 and border 2 the fill has radius 6 and the stroke 7, so
        // the outside comes out at 8.
        Rect2 inner{r.position + glm::vec2(border), r.size - glm::vec2(2 * border)};
        rounded_outline(inner, std::max(radius - border, 0.0f), scratch_b_);
        clean(scratch_b_, scratch_a_, true);
        fill_convex(scratch_a_, fill);
        Rect2 mid{r.position + glm::vec2(border * 0.5f), r.size - glm::vec2(border)};
        rounded_outline(mid, std::max(radius - border * 0.5f, 0.0f), scratch_b_);
        clean(scratch_b_, scratch_a_, true);
        stroke(scratch_a_, border_color, xw(border), true);
    } else {
        rounded_outline(r, radius, scratch_b_);
        clean(scratch_b_, scratch_a_, true);
        fill_convex(scratch_a_, fill);
    }
}

void Canvas::draw_circle(glm::vec2 center, float radius, const glm::vec4& color, int segments) {
    if (!(radius > 0.0f) || !finite(center) || !std::isfinite(radius)) return;
    // Asking for 3 or more segments makes a regular polygon of that many sides; anything less lets
    // the size decide.
    int n = segments > 2 ? std::min(segments, 1024) : circle_segments(xw(radius));
    scratch_b_.clear();
    for (int k = 0; k < n; ++k) {
        float a = glm::two_pi<float>() * k / n;
        scratch_b_.push_back(xf(center + glm::vec2(std::cos(a), std::sin(a)) * radius));
    }
    clean(scratch_b_, scratch_a_, true);
    fill_convex(scratch_a_, color);
}

void Canvas::draw_arc(glm::vec2 center, float radius, float start, float end, int segments, const glm::vec4& color,
                      float width) {
    if (!(radius > 0.0f) || !finite(center) || !std::isfinite(start) || !std::isfinite(end) ||
        !std::isfinite(radius))
        return;
    int n = std::clamp(segments > 0 ? segments : circle_segments(xw(radius)), 1, 1024);
    // A full turn is drawn as a closed loop without its end point, which would repeat the first.
    // Otherwise n segments need n + 1 points, so 4 segments take 5.
    const bool full = std::abs(end - start) >= glm::two_pi<float>() - 1e-4f;
    scratch_b_.clear();
    const int points = full ? n : n + 1;
    for (int k = 0; k < points; ++k) {
        float a = start + (end - start) * static_cast<float>(k) / n;
        scratch_b_.push_back(xf(center + glm::vec2(std::cos(a), std::sin(a)) * radius));
    }
    clean(scratch_b_, scratch_a_, full);
    stroke(scratch_a_, color, xw(width), full);
}

void Canvas::draw_ring(glm::vec2 center, float radius, int segments, const glm::vec4& color, float width) {
    draw_arc(center, radius, 0.0f, glm::two_pi<float>(), segments, color, width);
}

void Canvas::draw_line(glm::vec2 from, glm::vec2 to, const glm::vec4& color, float width) {
    const glm::vec2 pts[2] = {from, to};
    draw_polyline(pts, color, width, false);
}

void Canvas::draw_polyline(std::span<const glm::vec2> points, const glm::vec4& color, float width, bool closed) {
    scratch_b_.clear();
    for (glm::vec2 p : points) scratch_b_.push_back(xf(p));
    clean(scratch_b_, scratch_a_, closed);
    // Cleaning may leave only two points, and closing those would run the line back over itself.
    stroke(scratch_a_, color, xw(width), closed && scratch_a_.size() > 2);
}

void Canvas::draw_polygon(std::span<const glm::vec2> points, const glm::vec4& color) {
    scratch_b_.clear();
    for (glm::vec2 p : points) scratch_b_.push_back(xf(p));
    clean(scratch_b_, scratch_a_, true);
    fill_concave(scratch_a_, color);
}

void Canvas::draw_texture_rect(const TexturePtr& texture, const Rect2& rect, const glm::vec4& modulate,
                               TextureFit fit, const Rect2& source) {
    if (!texture || modulate.w <= 0.0f || !finite(rect.position) || !finite(rect.size)) return;
    Rect2 dest = rect;
    Rect2 src = source;
    // The source rectangle is in fractions of the texture, so this is the size in texels of the
    // part shown.
    const glm::vec2 tex_size = glm::vec2(texture->width(), texture->height()) * glm::abs(source.size);
    if (fit != TextureFit::Stretch && tex_size.x > 0 && tex_size.y > 0 && rect.size.x > 0 && rect.size.y > 0) {
        const float sx = rect.size.x / tex_size.x, sy = rect.size.y / tex_size.y;
        if (fit == TextureFit::Fit) {
            // The smaller ratio makes the whole image fit. A 200x100 texture in a 100x100
            // rectangle has ratios 0.5 and 1, so it shows at 100x50, moved down by 25.
            const glm::vec2 shown = tex_size * std::min(sx, sy);
            dest = {rect.position + (rect.size - shown) * 0.5f, shown};
        } else {
            // The larger ratio fills the rectangle and crops the source instead: in the same
            // example seen is (0.5, 1), so u runs from 0.25 to 0.75.
            const glm::vec2 seen = rect.size / (tex_size * std::max(sx, sy));  // fraction of the source shown
            src = {source.position + source.size * (1.0f - seen) * 0.5f, source.size * seen};
        }
    }
    glm::vec2 uv0 = src.position, uv1 = src.end();
    // Render targets hold their bottom row first.
    if (texture->is_render_target()) {
        uv0.y = 1.0f - uv0.y;
        uv1.y = 1.0f - uv1.y;
    }
    use_texture(texture);
    glm::vec2 a = xf(dest.position), b = xf(dest.end());
    uint32_t i0 = vertex(a, uv0, modulate);
    uint32_t i1 = vertex({b.x, a.y}, {uv1.x, uv0.y}, modulate);
    uint32_t i2 = vertex(b, uv1, modulate);
    uint32_t i3 = vertex({a.x, b.y}, {uv0.x, uv1.y}, modulate);
    triangle(i0, i1, i2);
    triangle(i0, i2, i3);
}

Font* Canvas::default_font() { return fonts_->regular(); }
Font* Canvas::default_bold() { return fonts_->bold(); }

float Canvas::measure_text(std::string_view text, float size, Font* font) {
    if (!font) font = default_font();
    return font ? font->measure(text, size) : 0.0f;
}

float Canvas::draw_text(glm::vec2 baseline, std::string_view text, float size, const glm::vec4& color, Font* font) {
    if (!font) font = default_font();
    if (!font || !finite(baseline) || !std::isfinite(size)) return 0.0f;
    const TexturePtr& atlas = fonts_->atlas().texture();
    // Glyphs are moved to whole positions only when nothing is scaled, which keeps their texels in
    // line with the pixels.
    const bool snap = scale_ == glm::vec2(1.0f);
    // Taken before layout begins, so the callback can tell whether the atlas was cleared while
    // this text was being laid out.
    const uint32_t atlas_generation = fonts_->atlas().generation();
    return font->layout(text, size, [&](const Font::Glyph& g, float pen, float scale) {
        // Returning here skips only the quad; layout goes on, so blank glyphs and transparent text
        // do not cut the returned value short.
        if (g.size.x <= 0 || color.w <= 0.0f) return;
        // Glyphs made after the atlas was cleared mid-text are skipped this frame.
        if (fonts_->atlas().generation() != atlas_generation) return;
        use_texture(atlas);
        glm::vec2 a = xf(baseline + glm::vec2(pen, 0.0f) + g.offset * scale);
        if (snap && scale == 1.0f) a = glm::round(a);
        // Measured from the rounded corner, so rounding moves a glyph without changing its size.
        glm::vec2 b = a + g.size * scale * scale_;
        uint32_t i0 = vertex(a, g.uv0, color);
        uint32_t i1 = vertex({b.x, a.y}, {g.uv1.x, g.uv0.y}, color);
        uint32_t i2 = vertex(b, g.uv1, color);
        uint32_t i3 = vertex({a.x, b.y}, {g.uv0.x, g.uv1.y}, color);
        triangle(i0, i1, i2);
        triangle(i0, i2, i3);
    });
}

void Canvas::draw_text_centered(glm::vec2 baseline_center, std::string_view text, float size, const glm::vec4& color,
                                Font* font) {
    // Measured with the same size and font as the drawing: text 60 wide centred on x = 100 starts
    // at 70.
    float w = measure_text(text, size, font);
    draw_text({baseline_center.x - w * 0.5f, baseline_center.y}, text, size, color, font);
}

} // namespace engine
