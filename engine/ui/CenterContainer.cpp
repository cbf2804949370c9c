/*
 * Asks for the size of its largest shown child on each axis and centres the shown children over
 * one another.
 */
#include "engine/ui/CenterContainer.h"

#include <cmath>

namespace engine {

CenterContainer::CenterContainer() : Container("Center") {}

glm::vec2 CenterContainer::content_minimum_size() const {
    glm::vec2 least(0.0f);
    for_each_child_control([&](Control& child) {
        if (child.visible()) least = glm::max(least, child.minimum_size());
    });
    return least;
}

void CenterContainer::arrange_children() {
    const glm::vec2 box = rect().size;
    for_each_child_control([&](Control& child) {
        if (!child.visible()) return;
        const glm::vec2 least = child.minimum_size();
        // Rounded to whole units. A box smaller than the child gives a negative start: 100 for a
        // child of 140 starts at -20.
        fit_child(child, Rect2{glm::round((box - least) * 0.5f), least});
    });
}

} // namespace engine
