#pragma once
#include "engine/core/Node3D.h"

namespace engine {

class DrawListBuilder;

// A node that puts something in the 3D view. It is drawn for a camera whose
// cull mask shares a bit with its layers() (20 render layers; layer 1 by default).
class VisualInstance3D : public Node3D {
public:
    using Node3D::Node3D;
    static constexpr uint32_t ALL_LAYERS = (1u << 20) - 1;

    bool casts_shadow() const { return casts_shadow_; }
    void set_casts_shadow(bool on) { casts_shadow_ = on; }

    // Hands its instances to the builder, given its global transform.
    virtual void emit(DrawListBuilder& builder, const Transform3D& global) const = 0;

private:
    bool casts_shadow_ = true;
};

} // namespace engine
