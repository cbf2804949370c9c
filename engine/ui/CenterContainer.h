#pragma once
#include "engine/ui/Container.h"

namespace engine {

// Keeps each child at its least size in the middle of its own rectangle.
class CenterContainer : public Container {
public:
    CenterContainer();

protected:
    glm::vec2 content_minimum_size() const override;
    void arrange_children() override;
};

} // namespace engine
