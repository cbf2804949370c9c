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

    // ---- sparing what cannot be seen (scenery; never the player or creatures) ----
    // A coarser mesh drawn for the instances that span fewer than `below_pixels`
    // on screen. Levels may come in any order; the coarsest that applies wins.
    // Build each level once per mesh (primitives do), so that every batch
    // showing it shares its draw call.
    struct DetailLevel {
        MeshPtr mesh;
        float below_pixels = 0.0f;
    };
    void set_detail_levels(std::vector<DetailLevel> levels);
    const std::vector<DetailLevel>& detail_levels() const { return levels_; }
    // Instances that show across fewer pixels than this are left out of the
    // view (their shadows stay): their size on screen times what the fog
    // leaves of them, for a piece far into the fog is as faint as a tiny one.
    // 0, the default: none are. Levels go by size alone: a coarser outline
    // shows however faint the piece.
    void set_min_pixels(float pixels) { min_pixels_ = pixels; }
    float min_pixels() const { return min_pixels_; }

    // Its instances hide what stands behind them (big solid shapes: walls).
    void set_occluder(bool on) { occluder_ = on; }
    bool occluder() const { return occluder_; }
    // Its instances are left out of the view when occluders hide them wholly
    // (they still cast their shadow).
    void set_occludable(bool on) { occludable_ = on; }
    bool occludable() const { return occludable_; }

    // Side of a chunk, in the node's units (default 24).
    void set_chunk_size(float size);
    size_t chunk_count() const;

    void emit(DrawListBuilder& builder, const Transform3D& global) const override;
    void emit_occluders(DrawListBuilder& builder, const Transform3D& global) const override;

    struct Chunk {
        Aabb bounds;  // in the node's frame
        std::vector<uint32_t> members;
        int64_t cell_x = 0, cell_z = 0;
    };

private:
    void rebuild_chunks() const;
    // Brings the instances' world transforms and boxes up to date for `global`.
    void place(const Transform3D& global) const;
    std::pair<int64_t, int64_t> cell_of(const glm::vec3& p) const;

    MeshPtr mesh_;
    MaterialPtr material_;
    std::vector<Transform3D> transforms_;
    std::vector<glm::vec4> colors_;
    const MeshPtr& mesh_for_pixels(float pixels) const;
    // Whether a box spanning `pixels` shows enough through the fog to be drawn.
    bool shown(const DrawListBuilder& builder, float pixels, const Aabb& box) const;

    float chunk_size_ = 24.0f;
    std::vector<DetailLevel> levels_;  // finest first
    float min_pixels_ = 0.0f;
    bool occluder_ = false;
    bool occludable_ = false;
    mutable std::vector<Chunk> chunks_;
    mutable std::vector<uint32_t> chunk_of_;  // instance -> chunk
    mutable bool chunks_dirty_ = true;
    // Each instance's world transform and box under the node's last global
    // transform, kept while it stays: scenery is placed once, not every frame.
    mutable std::vector<Transform3D> world_;
    mutable std::vector<Aabb> world_bounds_;
    mutable Transform3D placed_global_;
    mutable bool placed_ = false;
};

} // namespace engine
