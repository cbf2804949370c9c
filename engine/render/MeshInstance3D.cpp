#include "engine/render/MeshInstance3D.h"

#include "engine/render/DrawListBuilder.h"

namespace engine {

void MeshInstance3D::emit(DrawListBuilder& builder, const Transform3D& global) const {
    if (!mesh_ || !material_) return;
    builder.add(mesh_, *material_, material_, global, glm::vec4(1.0f), casts_shadow());
}

} // namespace engine
