#pragma once
#include <glm/glm.hpp>

namespace engine {

class Canvas;
struct Rect2;

// How a panel looks: a fill, a border drawn inside its edge and round
// corners, in interface units. `padding` keeps a control's content (a
// button's text, an entry's letters) that far from each edge, on top of the
// border.
struct PanelStyle {
    glm::vec4 fill{0.0f};
    glm::vec4 border_color{0.0f};
    float border_width = 0.0f;
    float corner_radius = 0.0f;
    glm::vec2 padding{8.0f, 4.0f};

    // The room the content loses to border and padding on each side.
    glm::vec2 content_margin() const { return padding + glm::vec2(border_width); }
    // Nothing is drawn for a style with no fill and no border.
    void draw(Canvas& canvas, const Rect2& rect) const;
};

} // namespace engine
