#pragma once
#include "engine/ui/Control.h"

namespace engine {

// Empty room in a layout: it holds its least size, draws nothing and ignores
// the mouse. Made to expand, it takes up a box's spare room.
class Spacer : public Control {
public:
    explicit Spacer(glm::vec2 size = glm::vec2(0.0f)) : Control("Spacer") {
        set_min_size(size);
        set_mouse_filter(MouseFilter::Ignore);
    }
};

} // namespace engine
