#pragma once
#include "engine/render/Aabb.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/VisualInstance3D.h"

#include <vector>

namespace engine {

// One mesh drawn at many transforms (relative to the node) in one instanced
// batch, with a colour per instance that tints the material's colour.
// Instances are kept in square spatial chunks so that a large batch spread
// over a world is culled chunk by chunk.
class MultiMeshInstance3D : public VisualInstance3D {
public:
    using VisualInstance3D::VisualInstance3D;
    MultiMeshInstance3D(std::string name, MeshPtr mesh, MaterialPtr material)
        : VisualInstance3D(std::move(name)), mesh_(std::move(mesh)), material_(std::move(material)) {}

    const MeshPtr& mesh() const { return mesh_; }
    void set_mesh(MeshPtr mesh);
    const MaterialPtr& material() const { return material_; }
    void set_material(MaterialPtr material) { material_ = std::move(material); }

    // Replaces every instance; colours default to white (the material's own).
    void set_instances(std::vector<Transform3D> transforms, std::vector<glm::vec4> colors = {});
    size_t instance_count() const { return transforms_.size(); }
    const Transform3D& instance_transform(size_t i) const { return transforms_[i]; }
    glm::vec4 instance_color(size_t i) const { return colors_[i]; }
    // Out-of-range indices are ignored.
    void set_instance_transform(size_t i, const Transform3D& t);
    void set_instance_color(size_t i, const glm::vec4& c);

    // Side of a chunk, in the node's units (default 24).
    void set_chunk_size(float size);
    size_t chunk_count() const;

    void emit(DrawListBuilder& builder, const Transform3D& global) const override;

    struct Chunk {
        Aabb bounds;  // in the node's frame
        std::vector<uint32_t> members;
        int64_t cell_x = 0, cell_z = 0;
    };

private:
    void rebuild_chunks() const;
    std::pair<int64_t, int64_t> cell_of(const glm::vec3& p) const;

    MeshPtr mesh_;
    MaterialPtr material_;
    std::vector<Transform3D> transforms_;
    std::vector<glm::vec4> colors_;
    float chunk_size_ = 24.0f;
    mutable std::vector<Chunk> chunks_;
    mutable std::vector<uint32_t> chunk_of_;  // instance -> chunk
    mutable bool chunks_dirty_ = true;
};

} // namespace engine
