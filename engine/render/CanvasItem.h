#pragma once
#include "engine/core/Node.h"

#include <glm/glm.hpp>

namespace engine {

class Canvas;

// A node that draws on the 2D canvas above the 3D view, every frame, through
// its draw() hook. Items are drawn in order of their z index and, within one
// z, in tree order (parents before children), so later items lie on top. A
// child's z index and position add to its parent item's: a HUD at z 10 keeps
// all its parts above the game's z 0, an overlay at z 20 above the HUD. The
// canvas is in screen pixels, origin at the top left, y down, translated by
// the item's position for the length of its draw(). An item's modulate
// multiplies every colour it draws, and its children's: fading a whole
// interface layer in or out is one value.
class CanvasItem : public Node {
public:
    using Node::Node;

    int z_index() const { return z_index_; }
    void set_z_index(int z) { z_index_ = z; }
    // Off: the z index counts on its own, not added to the parent item's.
    bool z_relative() const { return z_relative_; }
    void set_z_relative(bool on) { z_relative_ = on; }

    glm::vec2 position() const { return position_; }
    void set_position(glm::vec2 p) { position_ = p; }

    // RGBA multiplied into everything this item and the items under it draw.
    const glm::vec4& modulate() const { return modulate_; }
    void set_modulate(const glm::vec4& m) { modulate_ = m; }

    virtual void draw(Canvas& /*canvas*/) {}

private:
    int z_index_ = 0;
    bool z_relative_ = true;
    glm::vec2 position_{0.0f};
    glm::vec4 modulate_{1.0f};
};

} // namespace engine
