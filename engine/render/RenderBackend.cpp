/*
 * Adds what a view or a canvas costs to the running frame counters; nothing here sets them back to
 * zero.
 */
#include "engine/render/RenderBackend.h"

#include "engine/render/Canvas.h"

namespace engine {

void RenderCounters::count_view(const ViewDrawList& list, bool static_shadow_drawn) {
    if (!list.has_camera) return;
    auto count = [&](const std::vector<DrawCall>& calls, uint64_t& n) {
        for (const DrawCall& c : calls) {
            ++n;
            // Shadow calls are counted apart, but their triangles go into the same total.
            triangles += c.triangles();
        }
    };
    count(list.opaque, draw_calls);
    count(list.transparent, draw_calls);
    if (list.environment.background == Environment::Background::Sky) {
        ++draw_calls;
        triangles += 1;
    }
    if (list.sun.shadows) count(list.shadow, shadow_draw_calls);
    if (list.sun.shadows && static_shadow_drawn) count(list.static_shadow, shadow_draw_calls);
}

void RenderCounters::count_canvas(const Canvas& canvas) {
    for (const auto& b : canvas.batches())
        if (b.index_count > 0) {
            // A batch without indices costs nothing; 12 indices are 4 triangles.
            ++draw_calls;
            triangles += b.index_count / 3;
        }
}

} // namespace engine
