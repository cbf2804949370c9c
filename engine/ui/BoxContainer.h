#pragma once
#include "engine/ui/Container.h"

namespace engine {

enum class Orientation : uint8_t { Horizontal, Vertical };

// Lays its children out in a row (horizontal) or a column (vertical), each at
// its least length along the box plus a share of the spare room for those
// that expand, `separation` apart. When none expands, the run of children
// sits at the box's start, middle or end by the alignment. Across the box
// each child fills it or sits by its size flag.
class BoxContainer : public Container {
public:
    explicit BoxContainer(Orientation orientation = Orientation::Vertical);

    Orientation orientation() const { return orientation_; }
    void set_separation(float separation);
    float separation() const { return separation_; }
    void set_alignment(Align alignment);
    Align alignment() const { return alignment_; }

protected:
    glm::vec2 content_minimum_size() const override;
    void arrange_children() override;

private:
    Orientation orientation_;
    float separation_ = 4.0f;
    Align alignment_ = Align::Begin;
};

} // namespace engine
