/*
 * Submits the node's mesh to the draw list, choosing its level of detail separately for the view
 * and the shadow map. Without levels, or when the builder spares nothing, the full mesh goes
 * through add; otherwise it is culled here and passed on with the outcome.
 */
#include "engine/render/MeshInstance3D.h"

#include "engine/render/DrawListBuilder.h"

namespace engine {

void MeshInstance3D::emit(DrawListBuilder& builder, const Transform3D& global) const {
    if (!mesh_ || !material_) return;
    if (!levels_ || !builder.spares()) {
        builder.add(mesh_, *material_, material_, global, glm::vec4(1.0f), casts_shadow());
        return;
    }
    if (mesh_->indices().empty()) return;
    // Culled and measured by the full mesh's box, which holds every level.
    const Aabb box = mesh_->bounds().transformed(global);
    bool in_view = false, in_shadow = false;
    builder.cull(box, in_view, in_shadow);
    in_shadow = in_shadow && casts_shadow();
    if (!in_view && !in_shadow) return;
    // A culled side takes the full mesh unmeasured; its false flag still keeps it from being
    // drawn.
    const MeshPtr& seen = in_view ? levels_->mesh_for(mesh_, builder.pixels_across(box)) : mesh_;
    const MeshPtr& cast = in_shadow ? levels_->mesh_for(mesh_, builder.texels_across(box)) : mesh_;
    if (seen == cast) {
        builder.add_instance(seen, *material_, material_, global, glm::vec4(1.0f), in_view, in_shadow, &box);
        return;
    }
    if (in_view) builder.add_instance(seen, *material_, material_, global, glm::vec4(1.0f), true, false, &box);
    if (in_shadow) builder.add_instance(cast, *material_, material_, global, glm::vec4(1.0f), false, true, &box);
}

} // namespace engine
