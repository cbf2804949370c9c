#pragma once
#include "engine/render/Canvas.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/FrameStats.h"
#include "engine/render/RenderBackend.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneTree;

// Draws a scene tree once per frame through a backend: first the screen's 3D
// view (the tree's current camera), then every offscreen view met in the tree
// (each with its own world), then the canvas items in z and tree order above
// it all. The frame is shown as the next one starts to draw. It keeps the
// frame statistics. The detail (fast or full) holds for its whole life.
class Renderer {
public:
    Renderer(SceneTree& tree, std::unique_ptr<RenderBackend> backend, RenderDetail detail = RenderDetail::Fast);
    ~Renderer();

    // After each SceneTree::frame. `update_ms` is what the frame's update took
    // (for cpu_ms); the renderer adds its own submission time to it.
    void draw_frame(double update_ms = 0.0);
    // Called each time a frame has been put on the window's framebuffer (the
    // platform swaps buffers in it). On a software rasterizer a frame goes
    // there once the next one's draw lists are built, so that the update and
    // the building overlap the rasterizing of the frame before; on a GPU, as
    // soon as it ends (RenderBackend::presents_late).
    void set_on_present(std::function<void()> on_present) { on_present_ = std::move(on_present); }

    RenderBackend& backend() { return *backend_; }
    const ViewDrawList& screen_list() const { return screen_list_; }
    Canvas& canvas() { return canvas_; }
    const FrameStats& stats() const { return stats_; }
    glm::ivec2 screen_size() const;

    // Writes the last frame drawn as a PNG; false (with the reason on stderr)
    // when there are no pixels (the null backend) or the file cannot be written.
    bool save_screenshot(const std::string& path);

private:
    SceneTree& tree_;
    std::unique_ptr<RenderBackend> backend_;
    DrawListBuilder builder_;
    ViewDrawList screen_list_;
    ViewDrawList offscreen_list_;
    Canvas canvas_;
    FrameStats stats_;
    std::vector<DrawListBuilder::CanvasEntry> canvas_items_;
    std::vector<OffscreenView*> views_;
    std::chrono::steady_clock::time_point last_frame_end_;
    bool has_last_frame_ = false;
    glm::ivec2 last_size_{0};
    std::function<void()> on_present_;

    void present_last_frame();
};

} // namespace engine
