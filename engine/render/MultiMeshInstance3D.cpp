#include "engine/render/MultiMeshInstance3D.h"

#include "engine/render/DrawListBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace engine {

void MultiMeshInstance3D::set_mesh(MeshPtr mesh) {
    mesh_ = std::move(mesh);
    chunks_dirty_ = true;
    placed_ = false;
}

void MultiMeshInstance3D::set_detail_levels(std::vector<DetailLevel> levels) {
    std::erase_if(levels, [](const DetailLevel& l) { return !l.mesh || l.mesh->indices().empty(); });
    // Finest first: the last level whose threshold is above the size wins.
    std::sort(levels.begin(), levels.end(),
              [](const DetailLevel& a, const DetailLevel& b) { return a.below_pixels > b.below_pixels; });
    levels_ = std::move(levels);
}

const MeshPtr& MultiMeshInstance3D::mesh_for_pixels(float pixels) const {
    const MeshPtr* chosen = &mesh_;
    for (const DetailLevel& l : levels_) {
        if (pixels >= l.below_pixels) break;
        chosen = &l.mesh;
    }
    return *chosen;
}

void MultiMeshInstance3D::set_instances(std::vector<Transform3D> transforms, std::vector<glm::vec4> colors) {
    transforms_ = std::move(transforms);
    colors_ = std::move(colors);
    colors_.resize(transforms_.size(), glm::vec4(1.0f));
    chunks_dirty_ = true;
    placed_ = false;
}

void MultiMeshInstance3D::set_instance_transform(size_t i, const Transform3D& t) {
    if (i >= transforms_.size()) return;
    transforms_[i] = t;
    if (placed_ && mesh_) {
        world_[i] = placed_global_ * t;
        world_bounds_[i] = mesh_->bounds().transformed(world_[i]);
    }
    if (chunks_dirty_ || !mesh_ || i >= chunk_of_.size()) {
        chunks_dirty_ = true;
        return;
    }
    // Moving within its chunk only widens the chunk's box: no regrouping (and
    // no allocation) for instances animated in place every frame.
    Chunk& c = chunks_[chunk_of_[i]];
    if (cell_of(t.origin) == std::make_pair(c.cell_x, c.cell_z)) c.bounds.add(mesh_->bounds().transformed(t));
    else chunks_dirty_ = true;
}

std::pair<int64_t, int64_t> MultiMeshInstance3D::cell_of(const glm::vec3& o) const {
    float fx = std::isfinite(o.x) ? std::floor(o.x / chunk_size_) : 0.0f;
    float fz = std::isfinite(o.z) ? std::floor(o.z / chunk_size_) : 0.0f;
    return {static_cast<int64_t>(fx), static_cast<int64_t>(fz)};
}

void MultiMeshInstance3D::set_instance_color(size_t i, const glm::vec4& c) {
    if (i < colors_.size()) colors_[i] = c;
}

void MultiMeshInstance3D::set_chunk_size(float size) {
    if (!(size > 0.1f) || !std::isfinite(size)) return;
    chunk_size_ = size;
    chunks_dirty_ = true;
}

size_t MultiMeshInstance3D::chunk_count() const {
    if (chunks_dirty_) rebuild_chunks();
    return chunks_.size();
}

void MultiMeshInstance3D::rebuild_chunks() const {
    chunks_.clear();
    chunk_of_.assign(transforms_.size(), 0);
    chunks_dirty_ = false;
    if (!mesh_) return;
    // Square columns of the xz plane: scenery spreads over the ground.
    std::map<std::pair<int64_t, int64_t>, size_t> index;
    for (size_t i = 0; i < transforms_.size(); ++i) {
        const std::pair<int64_t, int64_t> cell = cell_of(transforms_[i].origin);
        auto [it, fresh] = index.try_emplace(cell, chunks_.size());
        if (fresh) {
            chunks_.emplace_back();
            chunks_.back().cell_x = cell.first;
            chunks_.back().cell_z = cell.second;
        }
        Chunk& c = chunks_[it->second];
        chunk_of_[i] = static_cast<uint32_t>(it->second);
        c.members.push_back(static_cast<uint32_t>(i));
        c.bounds.add(mesh_->bounds().transformed(transforms_[i]));
    }
}

void MultiMeshInstance3D::place(const Transform3D& global) const {
    if (placed_ && global.basis == placed_global_.basis && global.origin == placed_global_.origin) return;
    world_.resize(transforms_.size());
    world_bounds_.resize(transforms_.size());
    for (size_t i = 0; i < transforms_.size(); ++i) {
        world_[i] = global * transforms_[i];
        world_bounds_[i] = mesh_->bounds().transformed(world_[i]);
    }
    placed_global_ = global;
    placed_ = true;
}

bool MultiMeshInstance3D::shown(const DrawListBuilder& builder, float pixels, const Aabb& box) const {
    // The fog's share only when the size alone would keep it: it costs an exp.
    return pixels >= min_pixels_ && pixels * builder.fog_leaves(box) >= min_pixels_;
}

void MultiMeshInstance3D::emit(DrawListBuilder& builder, const Transform3D& global) const {
    if (!mesh_ || !material_ || transforms_.empty()) return;
    if (chunks_dirty_) rebuild_chunks();
    place(global);
    for (const Chunk& c : chunks_) {
        bool in_view = false, in_shadow = false;
        const Aabb box = c.bounds.transformed(global);
        builder.cull(box, in_view, in_shadow);
        in_shadow = in_shadow && casts_shadow();
        if (!in_view && !in_shadow) continue;
        // A chunk across the edge of a view is culled instance by instance:
        // a software rasterizer pays for every vertex it is given, seen or not.
        const bool whole = builder.wholly_inside(box, in_view, in_shadow);
        // Sizes on screen matter only when something is spared by them.
        const bool by_size = builder.spares() && (min_pixels_ > 0.0f || !levels_.empty());
        // Sizes and walls spare only the view: shadows keep every piece at full
        // detail, so that what the static world casts does not change as the
        // camera moves (its map is kept while it stays the same).
        if (by_size && in_view && !shown(builder, builder.pixels_across(box), box)) {
            if (!in_shadow) continue;
            in_view = false;  // every member is smaller still
        }
        bool hideable = occludable_ && in_view && builder.spares();
        if (hideable && builder.occluded(box)) {
            if (!in_shadow) continue;
            in_view = hideable = false;  // the whole chunk is behind walls: its shadow alone
        }
        for (uint32_t i : c.members) {
            const Transform3D& world = world_[i];
            const Aabb& own = world_bounds_[i];
            bool view = in_view, shadow = in_shadow;
            if (!whole) {
                builder.cull(own, view, shadow);
                view = view && in_view;
                shadow = shadow && in_shadow;
                if (!view && !shadow) continue;
            }
            if (view && hideable && builder.occluded(own)) {
                view = false;
                if (!shadow) continue;
            }
            if (view && by_size) {
                const float pixels = builder.pixels_across(own);
                const MeshPtr& seen = mesh_for_pixels(pixels);
                const bool shows = shown(builder, pixels, own);
                if (shows && seen != mesh_)
                    builder.add_instance(seen, *material_, material_, world, colors_[i], true, false, &own);
                if (!shows || seen != mesh_) view = false;
            }
            if (view || shadow) builder.add_instance(mesh_, *material_, material_, world, colors_[i], view, shadow, &own);
        }
    }
}

void MultiMeshInstance3D::emit_occluders(DrawListBuilder& builder, const Transform3D& global) const {
    if (!occluder_ || !mesh_ || transforms_.empty() || !builder.spares()) return;
    if (chunks_dirty_) rebuild_chunks();
    place(global);
    for (const Chunk& c : chunks_) {
        bool in_view = false, in_shadow = false;
        const Aabb box = c.bounds.transformed(global);
        builder.cull(box, in_view, in_shadow);
        if (!in_view) continue;
        const bool whole = builder.wholly_inside(box, true, false);
        for (uint32_t i : c.members) {
            if (!whole) {
                bool view = false, shadow = false;
                builder.cull(world_bounds_[i], view, shadow);
                if (!view) continue;
            }
            builder.add_occluder(*mesh_, world_[i], &world_bounds_[i]);
        }
    }
}

} // namespace engine
