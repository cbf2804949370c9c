#pragma once
#include "engine/ui/Control.h"

namespace engine {

// A control that places its child controls itself (their anchors are not
// used), each in a slot and by its size flags. Hidden children take no room.
// Containers let the mouse pass by default.
class Container : public Control {
public:
    explicit Container(std::string name = "Container");

protected:
    void arrange_children() override = 0;
};

} // namespace engine
