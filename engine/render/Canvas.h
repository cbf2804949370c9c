#pragma once
#include "engine/render/Texture.h"

#include <glm/glm.hpp>

#include <span>
#include <string_view>
#include <vector>

namespace engine {

class Font;
class FontLibrary;

struct Rect2 {
    glm::vec2 position{0.0f};
    glm::vec2 size{0.0f};
    glm::vec2 end() const { return position + size; }
    bool contains(glm::vec2 p) const {
        return p.x >= position.x && p.y >= position.y && p.x < position.x + size.x && p.y < position.y + size.y;
    }
};

// How a picture fills a rectangle of another shape.
enum class TextureFit : uint8_t {
    Stretch,  // fills the rectangle, aspect lost
    Fit,      // whole picture inside, aspect kept, centred (bars left empty)
    Cover,    // fills the rectangle, aspect kept, centred, the overflow cut off
};

// The 2D drawing surface above the 3D view, in screen pixels with the origin
// at the top left and y down. Shapes, text and pictures are turned into
// triangles right away, in the order drawn (later on top), with soft edges one
// pixel wide; the backend draws the result after the 3D view. Angles are in
// radians, growing clockwise on screen (y is down), 0 pointing right.
// Colours are RGBA with straight alpha. Nothing here allocates once the
// buffers have grown to a frame's size.
class Canvas {
public:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec4 color;
    };
    // A run of triangles with one texture (null: the glyph atlas, which also
    // serves solid shapes) and one clip rectangle.
    struct Batch {
        TexturePtr texture;
        glm::ivec4 clip{0, 0, -1, -1};  // x, y, width, height in pixels; width < 0: no clip
        uint32_t first_index = 0;
        uint32_t index_count = 0;
    };

    explicit Canvas(FontLibrary* fonts = nullptr);

    // Starts a frame of the given size; drops what was drawn before.
    void begin(glm::ivec2 size);
    glm::ivec2 size() const { return size_; }

    // ---- state ----
    // Moves (and scales) everything drawn until the matching pop.
    void push_transform(glm::vec2 offset, glm::vec2 scale = glm::vec2(1.0f));
    void pop_transform();
    // Keeps drawing inside the rectangle (meeting any clip already pushed).
    void push_clip(const Rect2& rect);
    void pop_clip();
    // Multiplies every colour drawn from now on (RGBA; begin() sets it back to white).
    void set_modulate(const glm::vec4& modulate) { modulate_ = modulate; }
    const glm::vec4& modulate() const { return modulate_; }

    // ---- shapes ----
    void draw_rect(const Rect2& rect, const glm::vec4& color);
    void draw_rect_outline(const Rect2& rect, const glm::vec4& color, float width = 1.0f);
    // A rectangle with round corners and an optional border drawn inside its edge.
    void draw_rounded_rect(const Rect2& rect, float corner_radius, const glm::vec4& fill, float border_width = 0.0f,
                           const glm::vec4& border_color = glm::vec4(0.0f));
    // Segments 0 chooses by size.
    void draw_circle(glm::vec2 center, float radius, const glm::vec4& color, int segments = 0);
    // An arc from one angle to another through `segments` steps, a line of
    // `width`; a sweep of a full turn or more draws a closed ring.
    void draw_arc(glm::vec2 center, float radius, float start_angle, float end_angle, int segments,
                  const glm::vec4& color, float width = 1.0f);
    void draw_ring(glm::vec2 center, float radius, int segments, const glm::vec4& color, float width = 1.0f);
    void draw_line(glm::vec2 from, glm::vec2 to, const glm::vec4& color, float width = 1.0f);
    // A line through the points, with mitred joins and soft edges.
    void draw_polyline(std::span<const glm::vec2> points, const glm::vec4& color, float width = 1.0f,
                       bool closed = false);
    // A filled simple polygon, convex or concave, in either winding.
    void draw_polygon(std::span<const glm::vec2> points, const glm::vec4& color);

    // ---- pictures ----
    // `source` is the part of the picture, in 0..1 uv units.
    void draw_texture_rect(const TexturePtr& texture, const Rect2& rect, const glm::vec4& modulate = glm::vec4(1.0f),
                           TextureFit fit = TextureFit::Stretch, const Rect2& source = {{0, 0}, {1, 1}});

    // ---- text (UTF-8, one line) ----
    // Draws with the pen starting at `baseline_start` (left end of the
    // baseline); returns the advance, the same as measure_text. A null font is
    // the default face (DejaVu Sans); default_bold() serves for titles.
    float draw_text(glm::vec2 baseline_start, std::string_view text, float size, const glm::vec4& color,
                    Font* font = nullptr);
    float measure_text(std::string_view text, float size, Font* font = nullptr);
    // Centred on x, on the baseline y.
    void draw_text_centered(glm::vec2 baseline_center, std::string_view text, float size, const glm::vec4& color,
                            Font* font = nullptr);
    Font* default_font();
    Font* default_bold();

    // ---- what the backend draws ----
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<Batch>& batches() const { return batches_; }
    size_t triangle_count() const { return indices_.size() / 3; }

private:
    glm::vec2 xf(glm::vec2 p) const { return p * scale_ + offset_; }
    float xw(float w) const { return w * 0.5f * (std::abs(scale_.x) + std::abs(scale_.y)); }
    void use_texture(const TexturePtr& texture);
    uint32_t vertex(glm::vec2 screen_pos, glm::vec2 uv, const glm::vec4& color);
    void triangle(uint32_t a, uint32_t b, uint32_t c);
    // Points already in screen space from here on.
    void fill_convex(std::span<const glm::vec2> pts, const glm::vec4& color);
    void stroke(std::span<const glm::vec2> pts, const glm::vec4& color, float width, bool closed);
    void fill_concave(std::span<const glm::vec2> pts, const glm::vec4& color);
    void rounded_outline(const Rect2& rect, float radius, std::vector<glm::vec2>& out) const;

    FontLibrary* fonts_;
    glm::ivec2 size_{0};
    glm::vec2 offset_{0.0f};
    glm::vec2 scale_{1.0f};
    glm::vec4 modulate_{1.0f};
    struct Saved {
        glm::vec2 offset, scale;
    };
    std::vector<Saved> transforms_;
    std::vector<glm::ivec4> clips_;
    glm::vec2 white_uv_{0.0f};

    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Batch> batches_;
    // Scratch space kept between calls.
    std::vector<glm::vec2> scratch_a_, scratch_b_, scratch_normals_;
    std::vector<uint32_t> scratch_index_;
};

} // namespace engine
