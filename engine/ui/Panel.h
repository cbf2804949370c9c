#pragma once
#include "engine/ui/Control.h"
#include "engine/ui/PanelStyle.h"

namespace engine {

// A styled panel behind whatever it holds; it stops the mouse by default, so
// a full-screen one keeps clicks off what lies beneath.
class Panel : public Control {
public:
    explicit Panel(const PanelStyle& style = {}) : Control("Panel"), style_(style) {}
    const PanelStyle& style() const { return style_; }
    void set_style(const PanelStyle& style) { style_ = style; }

protected:
    void draw_control(Canvas& canvas) override { style_.draw(canvas, Rect2{{0.0f, 0.0f}, size()}); }

private:
    PanelStyle style_;
};

} // namespace engine
