/*
 * Lays visible children out in a row or column. Both passes use the same sums of minimum sizes and
 * separations: one reports the least size, the other shares out what the box has beyond it.
 * Changing separation or alignment queues a new layout.
 */
#include "engine/ui/BoxContainer.h"

#include <cmath>

namespace engine {

BoxContainer::BoxContainer(Orientation orientation)
    : Container(orientation == Orientation::Vertical ? "VBox" : "HBox"), orientation_(orientation) {}

void BoxContainer::set_separation(float separation) {
    separation_ = separation;
    queue_layout();
}

void BoxContainer::set_alignment(Align alignment) {
    alignment_ = alignment;
    queue_layout();
}

glm::vec2 BoxContainer::content_minimum_size() const {
    // Index into a vec2: 0 is x, 1 is y.
    const int along = orientation_ == Orientation::Vertical ? 1 : 0, across = 1 - along;
    glm::vec2 total(0.0f);
    int shown = 0;
    for_each_child_control([&](Control& child) {
        if (!child.visible()) return;
        const glm::vec2 least = child.minimum_size();
        total[along] += least[along];
        total[across] = std::max(total[across], least[across]);
        ++shown;
    });
    // Gaps lie only between shown children, so three have two.
    if (shown > 1) total[along] += separation_ * float(shown - 1);
    return total;
}

void BoxContainer::arrange_children() {
    const int along = orientation_ == Orientation::Vertical ? 1 : 0, across = 1 - along;
    const glm::vec2 box = rect().size;
    float needed = 0.0f;
    int shown = 0, expanding = 0;
    for_each_child_control([&](Control& child) {
        if (!child.visible()) return;
        needed += child.minimum_size()[along];
        ++shown;
        if (along == 0 ? child.expands_h() : child.expands_v()) ++expanding;
    });
    if (shown == 0) return;
    needed += separation_ * float(shown - 1);
    // With a box of 300, three children of 50 and separation 10, 170 is needed and 130 is spare;
    // two expanding children get 65 more each. In too small a box spare is 0, and children keep
    // their minimum and run past the end.
    const float spare = std::max(box[along] - needed, 0.0f);
    const float share = expanding > 0 ? spare / float(expanding) : 0.0f;
    float at = 0.0f;
    // Alignment matters only when no child expands, since expanding children use up the spare
    // length.
    if (expanding == 0)
        at = alignment_ == Align::Begin ? 0.0f : alignment_ == Align::Center ? std::round(spare * 0.5f) : spare;
    for_each_child_control([&](Control& child) {
        if (!child.visible()) return;
        float length = child.minimum_size()[along];
        if (along == 0 ? child.expands_h() : child.expands_v()) length += share;
        Rect2 slot;
        slot.position[along] = at;
        slot.size[along] = length;
        slot.position[across] = 0.0f;
        slot.size[across] = box[across];
        fit_child(child, slot);
        at += length + separation_;
    });
}

} // namespace engine
