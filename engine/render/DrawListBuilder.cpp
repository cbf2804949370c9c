#include "engine/render/DrawListBuilder.h"

#include "engine/core/Node3D.h"
#include "engine/render/Camera3D.h"
#include "engine/render/CanvasItem.h"
#include "engine/render/DirectionalLight3D.h"
#include "engine/render/OffscreenView.h"
#include "engine/render/PointLight3D.h"
#include "engine/render/VisualInstance3D.h"
#include "engine/render/WorldEnvironment.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace engine {

struct DrawListBuilder::Bucket {
    Key key;
    MeshPtr mesh;
    MaterialPtr custom;
    uint32_t kind = 0;
    std::vector<InstanceData> items;
    std::vector<float> depths;  // along the view, for drawing near things first
    bool large = false;         // holds a piece longer than FOG_PER_VERTEX_SIZE
    uint32_t max_lights = 0;    // the most point lights one of its pieces takes
    bool emits = false;         // one of its pieces glows
    uint32_t idle_frames = 0;
    bool used = false;
};

DrawListBuilder::DrawListBuilder() = default;
DrawListBuilder::~DrawListBuilder() = default;

void DrawListBuilder::set_shadow_map_size(int size) { shadow_map_size_ = std::clamp(size, 64, 8192); }

void DrawListBuilder::walk(Node* node, const Transform3D& parent_global, int z, glm::vec2 offset, glm::vec4 modulate,
                           bool is_root) {
    if (!node->visible()) return;
    if (!is_root)
        if (auto* view = dynamic_cast<OffscreenView*>(node)) {
            offscreen_views_.push_back(view);
            return;  // a world of its own
        }
    Transform3D global = parent_global;
    if (auto* n3 = dynamic_cast<Node3D*>(node)) {
        global = parent_global * n3->transform();
        if (auto* visual = dynamic_cast<VisualInstance3D*>(node)) {
            visuals_.push_back({visual, global});
        } else if (auto* camera = dynamic_cast<Camera3D*>(node)) {
            if (!first_camera_) {
                first_camera_ = camera;
                first_camera_global_ = global;
            }
            if (camera->current_stamp() > 0 && (!camera_ || camera->current_stamp() > camera_->current_stamp())) {
                camera_ = camera;
                camera_global_ = global;
            }
        } else if (auto* sun = dynamic_cast<DirectionalLight3D*>(node)) {
            if (!sun_) {
                sun_ = sun;
                sun_global_ = global;
            }
        } else if (auto* light = dynamic_cast<PointLight3D*>(node)) {
            point_lights_.emplace_back(light, global);
        }
    } else if (auto* item = dynamic_cast<CanvasItem*>(node)) {
        z = item->z_relative() ? z + item->z_index() : item->z_index();
        offset += item->position();
        modulate *= item->modulate();
        canvas_items_.push_back({item, z, canvas_order_++, offset, modulate});
    } else if (auto* env = dynamic_cast<WorldEnvironment*>(node)) {
        if (!environment_) environment_ = env;
    }
    for (const auto& child : node->children()) walk(child.get(), global, z, offset, modulate, false);
}

void DrawListBuilder::build(const Node& root, glm::ivec2 size, double time, ViewDrawList& out,
                            const Camera3D* camera_override) {
    out.clear();
    out.size = size;
    out.time = time;
    camera_ = first_camera_ = nullptr;
    environment_ = sun_ = nullptr;
    point_lights_.clear();
    visuals_.clear();
    offscreen_views_.clear();
    canvas_items_.clear();
    canvas_order_ = 0;
    walk(const_cast<Node*>(&root), Transform3D(), 0, glm::vec2(0.0f), glm::vec4(1.0f), true);

    out.environment = environment_ ? static_cast<const WorldEnvironment*>(environment_)->environment : Environment{};
    Transform3D cam_global;
    const Camera3D* cam = nullptr;
    if (camera_override) {
        cam = camera_override;
        cam_global = camera_override->global_transform();
    } else if (camera_) {
        cam = camera_;
        cam_global = camera_global_;
    } else if (first_camera_) {
        cam = first_camera_;
        cam_global = first_camera_global_;
    }
    if (!cam || size.x <= 0 || size.y <= 0) return;

    out_ = &out;
    out.has_camera = true;
    out.view = cam_global.affine_inverse().to_mat4();
    out.projection = cam->projection(static_cast<float>(size.x) / static_cast<float>(size.y));
    out.camera_position = cam_global.origin;
    out.cull_mask = cam->cull_mask();
    cull_mask_ = cam->cull_mask();
    const float half_fov = glm::radians(std::clamp(cam->fov_degrees(), 1.0f, 179.0f)) * 0.5f;
    focal_pixels_ = static_cast<float>(size.y) * 0.5f / std::tan(half_fov);
    near_plane_ = std::max(cam->near_plane(), 1e-3f);
    view_frustum_ = Frustum(out.projection * out.view);
    camera_forward_ = -glm::normalize(cam_global.basis[2]);

    setup_sun(out);

    // Point lights whose reach touches the view, nearest first.
    for (const auto& [ptr, global] : point_lights_) {
        const auto* light = static_cast<const PointLight3D*>(ptr);
        const glm::vec3 color = light->color * light->energy;
        // A dark light (a lamp not lit yet) adds nothing: it takes no place in the list.
        if (color == glm::vec3(0.0f)) continue;
        if (!(light->range > 0) || !view_frustum_.intersects_sphere(global.origin, light->range)) continue;
        out.point_lights.push_back({global.origin, light->range, color});
    }
    std::sort(out.point_lights.begin(), out.point_lights.end(), [&](const auto& a, const auto& b) {
        return glm::distance(a.position, out.camera_position) < glm::distance(b.position, out.camera_position);
    });
    if (out.point_lights.size() > PointLight3D::MAX_POINT_LIGHTS) out.point_lights.resize(PointLight3D::MAX_POINT_LIGHTS);

    auto drawn = [&](const VisualRef& v) {
        return (v.visual->layers() & cull_mask_) && v.visual->detail_only().value_or(detail_) == detail_;
    };
    // What hides things first, so that what stands behind it can be left out.
    if (spares()) {
        occlusion_.begin(out.view, out.projection, static_cast<float>(size.x) / static_cast<float>(size.y));
        for (const VisualRef& v : visuals_)
            if (drawn(v)) v.visual->emit_occluders(*this, v.global);
    }
    for (const VisualRef& v : visuals_)
        if (drawn(v)) {
            emitting_static_ = spares() && v.visual->is_static();
            v.visual->emit(*this, v.global);
        }
    emitting_static_ = false;
    flush(out);
    out_ = nullptr;
}

void DrawListBuilder::setup_sun(ViewDrawList& out) {
    shadows_ = false;
    if (!sun_) return;
    const auto* sun = static_cast<const DirectionalLight3D*>(sun_);
    glm::vec3 dir = sun_global_.basis * glm::vec3(0, 0, -1);
    dir = glm::length(dir) > 1e-9f ? glm::normalize(dir) : glm::vec3(0, -1, 0);
    out.sun.enabled = true;
    out.sun.direction = dir;
    out.sun.color = sun->color * sun->energy;
    if (!sun->shadow_enabled || !(sun->shadow_distance > 0.1f)) return;

    // A square box along the light around the part of the world ahead of the camera.
    const float side = sun->shadow_distance;
    const float half = side * 0.5f;
    const float depth = side * 1.5f;
    glm::vec3 center = out.camera_position + camera_forward_ * (half * 0.6f);
    glm::vec3 up = std::abs(dir.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    glm::mat4 light_view = glm::lookAt(glm::vec3(0.0f), dir, up);
    // Snap the centre to whole texels so the shadows do not crawl as the camera
    // moves; at fast detail to whole steps of texels, in depth too, so that the
    // box stays put (and the static world's map with it) between the steps.
    const float texel = side / static_cast<float>(shadow_map_size_);
    glm::vec3 c = glm::vec3(light_view * glm::vec4(center, 1.0f));
    const float step = spares() ? texel * std::max(1.0f, std::round(SHADOW_STEP * static_cast<float>(shadow_map_size_))) : texel;
    c.x = std::floor(c.x / step) * step;
    c.y = std::floor(c.y / step) * step;
    if (spares()) c.z = std::floor(c.z / (side * SHADOW_DEPTH_STEP)) * (side * SHADOW_DEPTH_STEP);
    glm::mat4 proj = glm::ortho(c.x - half, c.x + half, c.y - half, c.y + half, -c.z - depth, -c.z + depth);
    out.sun.shadows = true;
    out.sun.shadow_view_projection = proj * light_view;
    out.sun.shadow_softness = sun->shadow_softness;
    shadow_frustum_ = Frustum(out.sun.shadow_view_projection);
    shadows_ = true;
    // A surface looks into the map from up to four texels off itself (a fifth for rounding).
    shadow_reach_ = 5.0f * texel;
    shadow_texel_ = texel;
}

void DrawListBuilder::cull(const Aabb& world_bounds, bool& in_view, bool& in_shadow) const {
    in_view = view_frustum_.intersects(world_bounds);
    in_shadow = shadows_ && shadow_frustum_.intersects(world_bounds);
}

bool DrawListBuilder::wholly_inside(const Aabb& world_bounds, bool in_view, bool in_shadow) const {
    return (!in_view || view_frustum_.contains(world_bounds)) && (!in_shadow || shadow_frustum_.contains(world_bounds));
}

float DrawListBuilder::pixels_across(const Aabb& box) const {
    const glm::vec3 size = box.max - box.min;
    const float longest = std::max({size.x, size.y, size.z});
    const float distance = glm::distance((box.min + box.max) * 0.5f, out_ ? out_->camera_position : glm::vec3(0.0f));
    return longest * focal_pixels_ / std::max(distance, near_plane_);
}

float DrawListBuilder::texels_across(const Aabb& box) const {
    if (!shadows_ || !(shadow_texel_ > 0.0f)) return 0.0f;
    const glm::vec3 size = box.max - box.min;
    return std::max({size.x, size.y, size.z}) / shadow_texel_;
}

float DrawListBuilder::fog_leaves(const Aabb& box) const {
    if (!out_ || !out_->environment.fog_enabled || !(out_->environment.fog_density > 0.0f)) return 1.0f;
    const glm::vec3 eye = out_->camera_position;
    return std::exp(-out_->environment.fog_density * glm::distance(eye, glm::clamp(eye, box.min, box.max)));
}

void DrawListBuilder::add_occluder(const Mesh& mesh, const Transform3D& world, const Aabb* world_bounds) {
    if (!out_ || !spares()) return;
    // Only faces toward the camera are drawn into the picture: a flat
    // one-sided piece seen from behind (a wall's far face) adds nothing, and
    // is known to without placing its corners. (Not mirrored: its winding,
    // and so which side it shows, turns.)
    if (const glm::vec3* normal = mesh.sole_normal(); normal && glm::determinant(world.basis) > 0.0f) {
        Aabb placed;
        if (!world_bounds) world_bounds = &(placed = mesh.bounds().transformed(world));
        if (seen_from_behind(normal_basis(world.basis) * *normal, *world_bounds)) return;
    }
    occlusion_.add_mesh(mesh, world.to_mat4());
}

bool DrawListBuilder::occluded(const Aabb& box) const { return spares() && occlusion_.hidden(box); }

void DrawListBuilder::add(const MeshPtr& mesh, const Material& material, const MaterialPtr& owner,
                          const Transform3D& world, const glm::vec4& tint, bool casts_shadow) {
    if (!mesh || mesh->indices().empty() || !out_) return;
    bool in_view = false, in_shadow = false;
    const Aabb box = mesh->bounds().transformed(world);
    cull(box, in_view, in_shadow);
    add_instance(mesh, material, owner, world, tint, in_view, in_shadow && casts_shadow, &box);
}

uint32_t DrawListBuilder::bucket_for(std::vector<Bucket>& buckets, BucketIndex& index, const Key& key,
                                     const MeshPtr& mesh, const MaterialPtr& custom, uint32_t kind) {
    if (index.last < buckets.size() && buckets[index.last].key == key) return index.last;
    auto it = index.map.find(key);
    if (it != index.map.end()) return index.last = it->second;
    uint32_t i = static_cast<uint32_t>(buckets.size());
    buckets.push_back({key, mesh, custom, kind, {}, {}, false, 0, false, 0, false});
    index.map.emplace(key, i);
    return index.last = i;
}

std::optional<glm::vec3> DrawListBuilder::flat_front(const Mesh& mesh, const Material& material,
                                                     const Transform3D& world) const {
    // Not for surfaces lit on both faces, nor those whose program may bend their normals.
    const glm::vec3* normal = mesh.sole_normal();
    if (!normal || material.cull != CullMode::Back || material.program()) return std::nullopt;
    return normal_basis(world.basis) * *normal;
}

bool DrawListBuilder::seen_from_behind(const glm::vec3& front, const Aabb& box) const {
    // Every triangle of a flat one-sided piece that the camera sees from
    // behind is culled by the rasterizer, but only after its vertices were
    // paid for. A mirrored piece is drawn with its winding turned back
    // (DrawCall::mirrored), so its front is where its normal points too.
    const glm::vec3 center = (box.min + box.max) * 0.5f, half = (box.max - box.min) * 0.5f;
    // Behind the plane of its nearest point to the camera, behind them all.
    return glm::dot(front, out_->camera_position) < glm::dot(front, center) - glm::dot(glm::abs(front), half);
}

void DrawListBuilder::add_instance(const MeshPtr& mesh, const Material& material, const MaterialPtr& owner,
                                   const Transform3D& world, const glm::vec4& tint, bool in_view, bool in_shadow,
                                   const Aabb* world_bounds) {
    if (!out_ || !mesh || mesh->indices().empty() || (!in_view && !in_shadow)) return;
    const std::optional<glm::vec3> front = spares() ? flat_front(*mesh, material, world) : std::nullopt;
    Aabb placed;
    if (in_view && front) {
        if (!world_bounds) world_bounds = &(placed = mesh->bounds().transformed(world));
        in_view = !seen_from_behind(*front, *world_bounds);
        if (!in_view && !in_shadow) return;
    }
    InstanceData d;
    for (int r = 0; r < 3; ++r) d.rows[r] = {world.basis[0][r], world.basis[1][r], world.basis[2][r], world.origin[r]};
    d.color = material.color * tint;
    d.emission = glm::vec4(material.emission * material.emission_energy, material.roughness);
    d.lights = glm::vec4(-1.0f);
    bool large = false, no_shadow_lookups = false;
    uint32_t lights = 0;
    if (in_view) {
        const Aabb box = world_bounds ? *world_bounds : mesh->bounds().transformed(world);
        const glm::vec3 size = box.max - box.min;
        large = std::max({size.x, size.y, size.z}) > FOG_PER_VERTEX_SIZE;
        if (shadows_ && spares() && !material.unshaded) {
            Aabb reach = box;
            reach.min -= glm::vec3(shadow_reach_);
            reach.max += glm::vec3(shadow_reach_);
            // A flat face the sun lights from behind gets no sunlight on any
            // of its fragments, so whether they lie in shadow does not matter.
            const bool turned_from_sun = front && glm::dot(*front, out_->sun.direction) > 0.0f;
            no_shadow_lookups = !shadow_frustum_.intersects(reach) || turned_from_sun;
        }
        if (!material.unshaded && !out_->point_lights.empty()) {
            for (size_t i = 0; i < out_->point_lights.size() && lights < 4; ++i) {
                const PointLightData& light = out_->point_lights[i];
                const glm::vec3 nearest = glm::clamp(light.position, box.min, box.max);
                const glm::vec3 gap = nearest - light.position;
                if (glm::dot(gap, gap) < light.range * light.range)
                    d.lights[static_cast<int>(lights++)] = static_cast<float>(i);
            }
        }
    }
    const bool transparent = material.is_transparent();
    const bool mirrored = glm::determinant(world.basis) < 0.0f;
    if (in_view) {
        // A surface program's uniforms belong to its material: one call per material.
        const bool custom = material.program() != nullptr;
        const MaterialPtr& custom_owner = custom ? owner : no_material_;
        Key key{mesh->id(), custom ? (material.id() | (1ull << 63)) : material.kind_bits(), false, mirrored};
        const float depth = glm::dot(world.origin - out_->camera_position, camera_forward_);
        if (transparent) {
            uint32_t b = bucket_for(transparent_kinds_, transparent_index_, key, mesh, custom_owner, material.kind_bits());
            transparent_kinds_[b].used = true;
            transparent_.push_back({depth, b, large, lights, d});
        } else {
            key.no_shadow_lookups = no_shadow_lookups;
            uint32_t b = bucket_for(opaque_, opaque_index_, key, mesh, custom_owner, material.kind_bits());
            opaque_[b].items.push_back(d);
            opaque_[b].depths.push_back(depth);
            opaque_[b].large = opaque_[b].large || large;
            opaque_[b].max_lights = std::max(opaque_[b].max_lights, lights);
            opaque_[b].emits = opaque_[b].emits || d.emission.x != 0.0f || d.emission.y != 0.0f || d.emission.z != 0.0f;
            opaque_[b].used = true;
        }
    }
    if (in_shadow && !transparent && material.casts_shadow) {
        // Double-sided surfaces cast from both faces; the rest only from their front.
        const uint32_t kind = material.cull == CullMode::Disabled ? 4u : 0u;
        Key key{mesh->id(), kind, false, mirrored};
        auto& buckets = emitting_static_ ? static_shadow_ : shadow_;
        auto& index = emitting_static_ ? static_shadow_index_ : shadow_index_;
        uint32_t b = bucket_for(buckets, index, key, mesh, no_material_, kind);
        buckets[b].items.push_back(d);
        buckets[b].used = true;
    }
}

void DrawListBuilder::drop_idle(std::vector<Bucket>& buckets, BucketIndex& index) {
    bool any = false;
    for (Bucket& b : buckets) {
        b.idle_frames = b.used ? 0 : b.idle_frames + 1;
        b.used = false;
        any = any || b.idle_frames > 600;
    }
    if (!any) return;
    // Shapes unused for ten seconds or so let go of their mesh and material.
    std::erase_if(buckets, [](const Bucket& b) { return b.idle_frames > 600; });
    index.map.clear();
    for (uint32_t i = 0; i < buckets.size(); ++i) index.map.emplace(buckets[i].key, i);
}

void DrawListBuilder::put_near_first(const Bucket& b, std::vector<InstanceData>& out) {
    // Near to far: what is hidden behind is then skipped by the depth test
    // before it is shaded, which is most of the cost on a software rasterizer.
    // Bands of depth are enough for that and cost one pass, not a sort; within
    // a band instances keep the order they came in.
    float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
    for (float d : b.depths) {
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
    const float scale = hi > lo ? static_cast<float>(DEPTH_BANDS) / (hi - lo) : 0.0f;
    auto band = [&](float d) {
        const float x = (d - lo) * scale;
        return x >= 0.0f ? std::min(static_cast<uint32_t>(x), DEPTH_BANDS - 1) : 0u;  // NaN goes first
    };
    band_start_.fill(0);
    for (float d : b.depths) ++band_start_[band(d) + 1];
    for (uint32_t i = 1; i <= DEPTH_BANDS; ++i) band_start_[i] += band_start_[i - 1];
    const size_t base = out.size();
    out.resize(base + b.items.size());
    for (size_t i = 0; i < b.items.size(); ++i) out[base + band_start_[band(b.depths[i])]++] = b.items[i];
}

void DrawListBuilder::flush_shadow(std::vector<Bucket>& buckets, std::vector<DrawCall>& calls,
                                   std::vector<InstanceData>& instances) {
    for (Bucket& b : buckets) {
        if (b.items.empty()) continue;
        DrawCall call{b.mesh, nullptr, b.kind, static_cast<uint32_t>(instances.size()),
                      static_cast<uint32_t>(b.items.size())};
        call.mirrored = b.key.mirrored;
        calls.push_back(call);
        instances.insert(instances.end(), b.items.begin(), b.items.end());
        b.items.clear();
    }
}

uint64_t DrawListBuilder::static_shadow_key(const ViewDrawList& out) const {
    if (out.static_shadow.empty() || !out.sun.shadows) return 0;
    // FNV-1a over the sun's box, the calls and every instance: any change in
    // what the static world casts, however small, asks for a new map.
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, size_t bytes) {
        const auto* p = static_cast<const uint32_t*>(data);
        for (size_t i = 0; i < bytes / 4; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    mix(&out.sun.shadow_view_projection, sizeof(glm::mat4));
    for (const DrawCall& c : out.static_shadow) {
        const uint64_t id = c.mesh->id();
        const uint32_t head[5] = {static_cast<uint32_t>(id), static_cast<uint32_t>(id >> 32), c.kind, c.instance_count,
                                  c.mirrored ? 1u : 0u};
        mix(head, sizeof head);
    }
    // Only the transforms cast: colours and lights may change freely.
    for (const InstanceData& d : out.static_shadow_instances) mix(d.rows, sizeof d.rows);
    return h == 0 ? 1 : h;
}

void DrawListBuilder::join_few_without_lookups() {
    for (Bucket& few : opaque_) {
        if (!few.key.no_shadow_lookups || few.items.empty() || few.items.size() >= FEWEST_WITHOUT_LOOKUPS) continue;
        Key key = few.key;
        key.no_shadow_lookups = false;
        auto it = opaque_index_.map.find(key);
        if (it == opaque_index_.map.end() || opaque_[it->second].items.empty()) continue;
        Bucket& rest = opaque_[it->second];
        rest.items.insert(rest.items.end(), few.items.begin(), few.items.end());
        rest.depths.insert(rest.depths.end(), few.depths.begin(), few.depths.end());
        rest.large = rest.large || few.large;
        rest.max_lights = std::max(rest.max_lights, few.max_lights);
        rest.emits = rest.emits || few.emits;
        few.items.clear();
        few.depths.clear();
        few.large = false;
        few.max_lights = 0;
        few.emits = false;
    }
}

void DrawListBuilder::flush(ViewDrawList& out) {
    join_few_without_lookups();
    for (Bucket& b : opaque_) {
        if (b.items.empty()) continue;
        out.opaque.push_back({b.mesh, b.custom, b.kind, static_cast<uint32_t>(out.instances.size()),
                              static_cast<uint32_t>(b.items.size()), b.max_lights, b.large, b.key.no_shadow_lookups,
                              b.emits, b.key.mirrored});
        b.large = false;
        b.max_lights = 0;
        b.emits = false;
        put_near_first(b, out.instances);
        b.items.clear();
        b.depths.clear();
    }
    // Back to front; neighbours of the same mesh and kind share a call.
    std::sort(transparent_.begin(), transparent_.end(),
              [](const Transparent& a, const Transparent& b) { return a.depth > b.depth; });
    for (const Transparent& t : transparent_) {
        const Bucket& b = transparent_kinds_[t.bucket];
        if (out.transparent.empty() || out.transparent.back().mesh != b.mesh || out.transparent.back().kind != b.kind ||
            out.transparent.back().custom != b.custom || out.transparent.back().mirrored != b.key.mirrored) {
            DrawCall call{b.mesh, b.custom, b.kind, static_cast<uint32_t>(out.instances.size()), 0};
            call.mirrored = b.key.mirrored;
            out.transparent.push_back(call);
        }
        out.instances.push_back(t.data);
        ++out.transparent.back().instance_count;
        out.transparent.back().max_lights = std::max(out.transparent.back().max_lights, t.lights);
        out.transparent.back().large = out.transparent.back().large || t.large;
    }
    transparent_.clear();
    flush_shadow(shadow_, out.shadow, out.shadow_instances);
    flush_shadow(static_shadow_, out.static_shadow, out.static_shadow_instances);
    out.static_shadow_key = static_shadow_key(out);
    drop_idle(opaque_, opaque_index_);
    drop_idle(shadow_, shadow_index_);
    drop_idle(static_shadow_, static_shadow_index_);
    drop_idle(transparent_kinds_, transparent_index_);
}

} // namespace engine
