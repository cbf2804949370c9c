/*
 * Draws a texture over the control's whole rectangle, leaving the fitting and tinting to the
 * canvas.
 */
#include "engine/ui/TextureRect.h"

namespace engine {

TextureRect::TextureRect(TexturePtr texture, TextureFit fit)
    : Control("TextureRect"), texture_(std::move(texture)), fit_(fit) {
    set_mouse_filter(MouseFilter::Ignore);
}

void TextureRect::draw_control(Canvas& canvas) {
    if (texture_) canvas.draw_texture_rect(texture_, Rect2{{0.0f, 0.0f}, size()}, tint_, fit_);
}

} // namespace engine
