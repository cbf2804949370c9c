/*
 * Records draw lists and counts instead of drawing. begin_frame resets the counts, which the draw
 * calls then fill.
 */
#include "engine/render/NullBackend.h"

#include "engine/render/Canvas.h"

namespace engine {

void NullBackend::begin_frame(glm::ivec2) {
    counters_ = {};
    // Old lists stay in the vector, and their slots are overwritten as views arrive.
    offscreen_used_ = 0;
    canvas_batches_ = canvas_triangles_ = 0;
    ++frames_;
}

void NullBackend::draw_view(const ViewDrawList& list, const RenderTarget& target) {
    // Counted as the GL backend draws: the static shadow only when its key changed.
    const bool fresh = list.static_shadow_key != 0 && list.static_shadow_key != static_shadow_key_;
    // The key outlives the frame: keys 5, 5, 0, 5 are fresh only once, since 0 never replaces the
    // stored key.
    if (fresh) static_shadow_key_ = list.static_shadow_key;
    counters_.count_view(list, fresh);
    if (!target.texture) {
        screen_ = list;
        return;
    }
    if (offscreen_used_ == offscreen_.size()) offscreen_.emplace_back();
    offscreen_[offscreen_used_++] = list;
}

void NullBackend::draw_canvas(const Canvas& canvas) {
    counters_.count_canvas(canvas);
    for (const auto& b : canvas.batches())
        if (b.index_count > 0) ++canvas_batches_;
    canvas_triangles_ = canvas.triangle_count();
}

} // namespace engine
