#pragma once
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/VisualInstance3D.h"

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

    void emit(DrawListBuilder& builder, const Transform3D& global) const override;

private:
    MeshPtr mesh_;
    MaterialPtr material_;
};

} // namespace engine
