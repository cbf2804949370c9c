/*
 * Sorts coarser meshes by falling threshold once, so each lookup can stop at the first miss.
 */
#include "engine/render/DetailLevels.h"

#include <algorithm>

namespace engine {

DetailLevels::DetailLevels(std::vector<Level> levels) : levels_(std::move(levels)) {
    std::erase_if(levels_, [](const Level& l) { return !l.mesh || l.mesh->indices().empty(); });
    std::sort(levels_.begin(), levels_.end(), [](const Level& a, const Level& b) { return a.below > b.below; });
}

const MeshPtr& DetailLevels::mesh_for(const MeshPtr& full, float cells) const {
    const MeshPtr* chosen = &full;
    // With limits 40 and 10, 25 cells takes the first mesh, 5 the second, 40 `full`.
    for (const Level& l : levels_) {
        if (!(cells < l.below)) break;  // NaN keeps the full mesh
        chosen = &l.mesh;
    }
    return *chosen;
}

} // namespace engine
