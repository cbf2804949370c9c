#pragma once
#include "engine/render/DetailLevels.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/VisualInstance3D.h"

#include <memory>

namespace engine {

// One mesh with one material at the node's place.
class MeshInstance3D : public VisualInstance3D {
public:
    using VisualInstance3D::VisualInstance3D;
    MeshInstance3D(std::string name, MeshPtr mesh, MaterialPtr material)
        : VisualInstance3D(std::move(name)), mesh_(std::move(mesh)), material_(std::move(material)) {}

    const MeshPtr& mesh() const { return mesh_; }
    void set_mesh(MeshPtr mesh) { mesh_ = std::move(mesh); }
    const MaterialPtr& material() const { return material_; }
    void set_material(MaterialPtr material) { material_ = std::move(material); }

    // Coarser meshes of its mesh, drawn at fast detail where it is small: in
    // the view by the pixels it spans, in the sun's map by the texels (see
    // DrawListBuilder::pixels_across and texels_across). Levels only swap the
    // mesh: it is never left out, however small.
    void set_detail_levels(std::shared_ptr<const DetailLevels> levels) { levels_ = std::move(levels); }
    const std::shared_ptr<const DetailLevels>& detail_levels() const { return levels_; }

    void emit(DrawListBuilder& builder, const Transform3D& global) const override;

private:
    MeshPtr mesh_;
    MaterialPtr material_;
    std::shared_ptr<const DetailLevels> levels_;
};

} // namespace engine
