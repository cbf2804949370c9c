/*
 * Turns the scene tree into one finished frame and times it. The builder makes a draw list for the
 * screen, then for each offscreen view that wants rendering, and the backend draws each list.
 * Canvas items collected with the screen's list are drawn last. Whether the backend presents late
 * decides if the previous frame is shown during this one or this one at its end.
 */
#include "engine/render/Renderer.h"

#include "engine/core/SceneTree.h"
#include "engine/platform/Platform.h"
#include "engine/render/CanvasItem.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Image.h"
#include "engine/render/OffscreenView.h"

#include <algorithm>
#include <cstdio>

namespace engine {

Renderer::Renderer(SceneTree& tree, std::unique_ptr<RenderBackend> backend, RenderDetail detail)
    : tree_(tree), backend_(std::move(backend)) {
    // Builder and backend must be given the same detail. The shadow map size is passed on only for
    // a GL backend; otherwise the builder keeps its own.
    builder_.set_detail(detail);
    backend_->set_detail(detail);
    if (auto* gl = dynamic_cast<GlBackend*>(backend_.get())) builder_.set_shadow_map_size(gl->settings().shadow_map_size);
}

Renderer::~Renderer() = default;

// At least 1 in each direction: a window reported as 0 × 720 is drawn as 1 × 720.
glm::ivec2 Renderer::screen_size() const { return glm::max(tree_.platform().window_size(), glm::ivec2(1)); }

void Renderer::draw_frame(double update_ms) {
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    const glm::ivec2 size = screen_size();
    const bool late = backend_->presents_late();
    // A frame still to show goes out before the screen changes size under it.
    if (late && has_last_frame_ && size != last_size_) present_last_frame();
    last_size_ = size;
    backend_->begin_frame(size);

    builder_.build(*tree_.root(), size, tree_.game_time(), screen_list_);
    if (late) present_last_frame();
    // Copied out because the same builder is run again below for the offscreen views.
    canvas_items_.assign(builder_.canvas_items().begin(), builder_.canvas_items().end());
    views_.assign(builder_.offscreen_views().begin(), builder_.offscreen_views().end());
    backend_->draw_view(screen_list_, RenderTarget{});

    // Offscreen views, with the views nested in them after them.
    for (size_t i = 0; i < views_.size(); ++i) {
        // Reached by index because nested views are appended to views_ during the loop, which may
        // move its storage.
        OffscreenView* view = views_[i];
        if (!view->wants_render()) continue;
        builder_.build(*view, view->size(), tree_.game_time(), offscreen_list_);
        for (OffscreenView* nested : builder_.offscreen_views()) views_.push_back(nested);
        backend_->draw_view(offscreen_list_,
                            RenderTarget{view->texture(), view->size(), view->msaa_samples(), view->transparent_background()});
        view->rendered();
    }

    canvas_.begin(size);
    // By z, then tree order (a plain sort: stable_sort would allocate every frame).
    std::sort(canvas_items_.begin(), canvas_items_.end(),
              [](const auto& a, const auto& b) { return a.z != b.z ? a.z < b.z : a.order < b.order; });
    for (const auto& entry : canvas_items_) {
        if (entry.modulate.w <= 0.0f) continue;  // faded out wholly
        canvas_.push_transform(entry.offset);
        canvas_.set_modulate(entry.modulate);
        entry.item->draw(canvas_);
        canvas_.pop_transform();
    }
    canvas_.set_modulate(glm::vec4(1.0f));
    backend_->draw_canvas(canvas_);
    backend_->end_frame();
    // After end_frame, so that the frame shown is the one just finished.
    if (!late) present_last_frame();

    const auto end = clock::now();
    const double submit_ms = std::chrono::duration<double, std::milli>(end - start).count();
    // Measured from the end of one frame to the end of the next, so it includes time spent outside
    // draw_frame. The first frame has no earlier end: with 2 ms of update and 5 ms of submission
    // it counts as 7 ms.
    const double frame_ms =
        has_last_frame_ ? std::chrono::duration<double, std::milli>(end - last_frame_end_).count() : submit_ms + update_ms;
    last_frame_end_ = end;
    has_last_frame_ = true;
    stats_.record(frame_ms, update_ms + submit_ms, backend_->counters());
}

void Renderer::present_last_frame() {
    // The callback runs only when the backend's present() returns true and one has been set.
    if (backend_->present() && on_present_) on_present_();
}

bool Renderer::save_screenshot(const std::string& path) {
    Image image;
    if (!backend_->read_frame(image)) {
        std::fprintf(stderr, "screenshot: no frame to save (no GL drawing in this run)\n");
        return false;
    }
    if (!image.save_png(path)) {
        std::fprintf(stderr, "screenshot: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace engine
