#pragma once
#include "engine/render/RenderBackend.h"

#include <vector>

namespace engine {

// A backend without GL for headless runs and tests: it draws nothing and
// keeps the last frame's lists (the screen's view, each offscreen view's and
// the canvas's batches) to be looked at.
class NullBackend : public RenderBackend {
public:
    bool is_null() const override { return true; }
    void begin_frame(glm::ivec2 screen_size) override;
    void draw_view(const ViewDrawList& list, const RenderTarget& target) override;
    void draw_canvas(const Canvas& canvas) override;
    void end_frame() override {}
    bool present() override { return false; }
    bool read_frame(Image&) override { return false; }

    // The screen's view of the last frame.
    const ViewDrawList& screen_view() const { return screen_; }
    // Offscreen views drawn in the last frame, in drawing order.
    size_t offscreen_count() const { return offscreen_used_; }
    const ViewDrawList& offscreen_view(size_t i) const { return offscreen_[i]; }
    size_t canvas_batches() const { return canvas_batches_; }
    size_t canvas_triangles() const { return canvas_triangles_; }
    uint64_t frames() const { return frames_; }

private:
    ViewDrawList screen_;
    std::vector<ViewDrawList> offscreen_;
    size_t offscreen_used_ = 0;
    size_t canvas_batches_ = 0;
    size_t canvas_triangles_ = 0;
    uint64_t frames_ = 0;
    uint64_t static_shadow_key_ = 0;
};

} // namespace engine
