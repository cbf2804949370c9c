#pragma once
#include "engine/render/Mesh.h"

#include <vector>

namespace engine {

// Coarser meshes of one shape, each drawn in place of it for what spans
// fewer than so many cells of its picture: pixels of the view, or texels of
// the sun's shadow map for what it casts. Shared by every visual of that
// shape, so that the coarser meshes batch together as the full one does.
class DetailLevels {
public:
    struct Level {
        MeshPtr mesh;
        float below = 0.0f;  // cells across
    };

    // Levels may come in any order; those without triangles are dropped.
    explicit DetailLevels(std::vector<Level> levels);

    // The coarsest level that applies to something `cells` across, or `full`.
    const MeshPtr& mesh_for(const MeshPtr& full, float cells) const;
    const std::vector<Level>& levels() const { return levels_; }

private:
    std::vector<Level> levels_;  // finest first
};

} // namespace engine
