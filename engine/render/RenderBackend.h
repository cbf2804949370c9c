#pragma once
#include "engine/render/DrawList.h"
#include "engine/render/RenderDetail.h"
#include "engine/render/Texture.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

class Canvas;
class Image;

// Where a view is drawn: the screen (no texture) or an offscreen view's texture.
struct RenderTarget {
    TexturePtr texture;
    glm::ivec2 size{0};
    int msaa_samples = 0;
    bool transparent = false;
};

// What one frame cost the GPU side, counted the same way by every backend.
struct RenderCounters {
    uint64_t draw_calls = 0;  // 3D calls, the sky and the canvas batches
    uint64_t triangles = 0;
    uint64_t shadow_draw_calls = 0;
    // Times the queued work was handed to the driver before the frame's end.
    uint64_t hand_overs = 0;
    // 3D calls drawn as one plain draw of their instances written out.
    uint64_t unrolled_calls = 0;
    // 3D calls lit at their corners, their fragments left the sun's shadow only.
    uint64_t vertex_lit_calls = 0;
    // The static world's kept shadow map shifted as the sun's box stepped
    // across, only the strips that came into it drawn.
    uint64_t static_shadow_shifts = 0;
    // `static_shadow_drawn`: the static world's shadow map was drawn anew for
    // this view (when it is kept, its calls cost nothing this frame).
    void count_view(const ViewDrawList& list, bool static_shadow_drawn);
    void count_canvas(const Canvas& canvas);
};

// Turns draw lists into pixels. The GL backend draws for real; the null one
// keeps the lists so tests can look at what would have been drawn.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    virtual bool is_null() const = 0;
    virtual void begin_frame(glm::ivec2 screen_size) = 0;
    virtual void draw_view(const ViewDrawList& list, const RenderTarget& target) = 0;
    // The canvas goes over the screen's 3D view.
    virtual void draw_canvas(const Canvas& canvas) = 0;
    // Nothing more goes into the frame.
    virtual void end_frame() = 0;
    // Puts the last finished frame on the window; true when there was one
    // (the platform swaps buffers then).
    virtual bool present() = 0;
    // Whether a frame is presented late: once the next frame's draw lists
    // are built, before that frame draws, rather than as soon as it ends. A
    // software rasterizer is still filling in the frame while they are built,
    // and putting it on the window waits for it.
    virtual bool presents_late() const { return true; }
    // The last finished frame of the screen, once it is wholly drawn; false
    // when there are no pixels.
    virtual bool read_frame(Image& out) = 0;

    const RenderCounters& counters() const { return counters_; }
    // Set before the first frame; the GL backend picks its shader path by it.
    virtual void set_detail(RenderDetail) {}

protected:
    RenderCounters counters_;
};

} // namespace engine
