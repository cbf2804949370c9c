/*
 * Paints a panel in one canvas call; a border counts only when it has both width and some opacity.
 */
#include "engine/ui/PanelStyle.h"

#include "engine/render/Canvas.h"

namespace engine {

void PanelStyle::draw(Canvas& canvas, const Rect2& rect) const {
    const bool has_border = border_width > 0.0f && border_color.w > 0.0f;
    if (fill.w <= 0.0f && !has_border) return;
    canvas.draw_rounded_rect(rect, corner_radius, fill, has_border ? border_width : 0.0f, border_color);
}

} // namespace engine
