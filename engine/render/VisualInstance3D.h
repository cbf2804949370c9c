#pragma once
#include "engine/core/Node3D.h"
#include "engine/render/RenderDetail.h"

#include <optional>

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
    // A visual that stays where it is (walls, floor, scenery): its shadow goes
    // into the map that is kept between frames, redrawn only when something
    // in it or the sun's box changes.
    bool is_static() const { return static_; }
    void set_static(bool on) { static_ = on; }
    // Drawn only at this detail: a world may give the full detail its plain
    // shapes and the fast path a cheaper drawing of the same look.
    const std::optional<RenderDetail>& detail_only() const { return detail_only_; }
    void set_detail_only(std::optional<RenderDetail> detail) { detail_only_ = detail; }

    // Hands its instances to the builder, given its global transform.
    virtual void emit(DrawListBuilder& builder, const Transform3D& global) const = 0;
    // Hands the builder what hides things behind it, before anything is emitted.
    virtual void emit_occluders(DrawListBuilder&, const Transform3D&) const {}

private:
    bool casts_shadow_ = true;
    bool static_ = false;
    std::optional<RenderDetail> detail_only_;
};

} // namespace engine
