#pragma once
#include "engine/core/Transform3D.h"
#include "engine/render/DrawList.h"
#include "engine/render/Frustum.h"
#include "engine/render/OcclusionBuffer.h"
#include "engine/render/RenderDetail.h"

#include <array>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;
class Camera3D;
class VisualInstance3D;
class OffscreenView;
class CanvasItem;

// Walks one view's world (the tree under a root, not entering offscreen
// views, which are worlds of their own), finds its camera, environment and
// lights, culls the visuals against the camera's frustum and layer mask and
// the sun's shadow box, and groups what is left into instanced draw calls:
// one per mesh and material kind, so the number of calls follows the number of
// distinct meshes and kinds, not the number of objects. Its buffers are kept
// from frame to frame: building allocates nothing once they have grown.
class DrawListBuilder {
public:
    DrawListBuilder();
    ~DrawListBuilder();

    // The shadow map's side in texels (for snapping the shadow box to texels).
    void set_shadow_map_size(int size);
    void set_detail(RenderDetail detail) { detail_ = detail; }
    RenderDetail detail() const { return detail_; }
    // The sun's box moves in steps of this share of its side at fast detail,
    // so that the static world's shadow map is kept between the steps.
    static constexpr float SHADOW_STEP = 1.0f / 16.0f;
    // Along the light it moves in steps of this share of its side: its depth
    // reaches one and a half sides either way, far more than the world in it
    // needs, and while its depth stays put a step across only shifts the
    // static world's map (see GlBackend).
    static constexpr float SHADOW_DEPTH_STEP = 1.0f / 4.0f;
    // The fast path fogs per vertex; a call holding a piece longer than this
    // (in metres) is fogged per fragment, since across it the fog's curve would show.
    static constexpr float FOG_PER_VERTEX_SIZE = 6.0f;
    // Pieces that need no shadow lookups (wholly outside the sun's shadow box,
    // or flat and turned away from the sun) get a call of their own without
    // them, unless fewer than this many of one mesh and material are: those
    // join the call of the rest (a call costs more than they save).
    static constexpr size_t FEWEST_WITHOUT_LOOKUPS = 32;

    // Builds the list of the world under `root`, seen through its current
    // camera (or `camera`, when given) on a target of `size` pixels.
    void build(const Node& root, glm::ivec2 size, double time, ViewDrawList& out, const Camera3D* camera = nullptr);

    // What the last build met on its way and did not draw itself.
    const std::vector<OffscreenView*>& offscreen_views() const { return offscreen_views_; }
    struct CanvasEntry {
        CanvasItem* item;
        int z;
        uint32_t order;
        glm::vec2 offset;
        glm::vec4 modulate;  // the item's own times every item's above it
    };
    const std::vector<CanvasEntry>& canvas_items() const { return canvas_items_; }

    // ---- for visuals, during build ----
    // Which passes see a box in world space.
    void cull(const Aabb& world_bounds, bool& in_view, bool& in_shadow) const;
    // Whether a box that `cull` let through lies wholly inside the passes that
    // see it, so that what it holds needs no test of its own.
    bool wholly_inside(const Aabb& world_bounds, bool in_view, bool in_shadow) const;
    // Adds one instance whose culling the caller has done (`world_bounds`:
    // the mesh's box under `world`, when the caller has it already).
    void add_instance(const MeshPtr& mesh, const Material& material, const MaterialPtr& owner,
                      const Transform3D& world, const glm::vec4& tint, bool in_view, bool in_shadow,
                      const Aabb* world_bounds = nullptr);
    // How many pixels a box in world space spans on screen, by its longest
    // side at its distance from the camera (so turning the camera changes nothing).
    float pixels_across(const Aabb& world_bounds) const;
    // How many texels of the sun's shadow map a box in world space spans, by
    // its longest side (0 when the view casts no shadows).
    float texels_across(const Aabb& world_bounds) const;
    // How much of its own colour the view's fog leaves a box at its point
    // nearest the camera: 1 without fog, toward 0 far into it.
    float fog_leaves(const Aabb& world_bounds) const;
    // Whether visuals may spare what cannot be seen (false at full detail).
    bool spares() const { return detail_ == RenderDetail::Fast; }
    // Draws a solid mesh into the view's occlusion picture (fast detail only;
    // during emit_occluders; `world_bounds`: the mesh's box under `world`,
    // when the caller has it already).
    void add_occluder(const Mesh& mesh, const Transform3D& world, const Aabb* world_bounds = nullptr);
    // Whether a box in world space is wholly hidden behind the occluders.
    bool occluded(const Aabb& world_bounds) const;
    const OcclusionBuffer& occlusion() const { return occlusion_; }
    // Culls by the mesh's bounds, then adds.
    void add(const MeshPtr& mesh, const Material& material, const MaterialPtr& owner, const Transform3D& world,
             const glm::vec4& tint, bool casts_shadow);

private:
    struct Bucket;
    struct Key {
        uint64_t mesh;
        uint64_t material;
        bool no_shadow_lookups = false;  // see DrawCall::no_shadow_lookups
        bool mirrored = false;           // see DrawCall::mirrored
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<uint64_t>()(k.mesh * 0x9E3779B97F4A7C15ull ^ k.material ^ (k.no_shadow_lookups ? 1ull << 62 : 0) ^
                                         (k.mirrored ? 1ull << 61 : 0));
        }
    };
    // Where each key's bucket is, and the last one found: instances come in
    // runs of one mesh and material, so most lookups end there.
    struct BucketIndex {
        std::unordered_map<Key, uint32_t, KeyHash> map;
        uint32_t last = 0;
    };
    struct Transparent {
        float depth;
        uint32_t bucket;
        bool large;
        uint32_t lights;  // the point lights it takes
        InstanceData data;
    };
    struct VisualRef {
        const VisualInstance3D* visual;
        Transform3D global;
    };

    void walk(Node* node, const Transform3D& parent_global, int z, glm::vec2 offset, glm::vec4 modulate, bool is_root);
    uint32_t bucket_for(std::vector<Bucket>& buckets, BucketIndex& index,
                        const Key& key, const MeshPtr& mesh, const MaterialPtr& custom, uint32_t kind);
    void setup_sun(ViewDrawList& out);
    void flush(ViewDrawList& out);
    void join_few_without_lookups();
    // The world normal (not of unit length) of a flat one-sided piece, drawn
    // without a program of its own (see Mesh::sole_normal); none otherwise.
    std::optional<glm::vec3> flat_front(const Mesh& mesh, const Material& material, const Transform3D& world) const;
    bool seen_from_behind(const glm::vec3& front, const Aabb& box) const;
    static void flush_shadow(std::vector<Bucket>& buckets, std::vector<DrawCall>& calls,
                             std::vector<InstanceData>& instances);
    uint64_t static_shadow_key(const ViewDrawList& out) const;
    void put_near_first(const Bucket& bucket, std::vector<InstanceData>& out);
    static void drop_idle(std::vector<Bucket>& buckets, BucketIndex& index);

    // Found by the walk.
    const Camera3D* camera_ = nullptr;
    Transform3D camera_global_;
    const Camera3D* first_camera_ = nullptr;
    Transform3D first_camera_global_;
    const void* environment_ = nullptr;
    const void* sun_ = nullptr;
    Transform3D sun_global_;
    std::vector<std::pair<const void*, Transform3D>> point_lights_;
    std::vector<VisualRef> visuals_;
    std::vector<OffscreenView*> offscreen_views_;
    std::vector<CanvasEntry> canvas_items_;
    uint32_t canvas_order_ = 0;

    // The view being built.
    ViewDrawList* out_ = nullptr;
    Frustum view_frustum_;
    Frustum shadow_frustum_;
    bool shadows_ = false;
    float shadow_reach_ = 0.0f;  // how far outside the sun's box a surface may still look into it
    float shadow_texel_ = 0.0f;  // the side of a texel of the sun's map, in metres
    uint32_t cull_mask_ = 0;
    glm::vec3 camera_forward_{0, 0, -1};
    int shadow_map_size_ = 1024;
    RenderDetail detail_ = RenderDetail::Fast;
    float focal_pixels_ = 1.0f;   // pixels per unit of size at one unit of distance
    float near_plane_ = 0.05f;
    bool emitting_static_ = false;  // the visual emitting now is static
    OcclusionBuffer occlusion_;
    const MaterialPtr no_material_;

    std::vector<Bucket> opaque_;
    BucketIndex opaque_index_;
    std::vector<Bucket> shadow_;
    BucketIndex shadow_index_;
    std::vector<Bucket> static_shadow_;
    BucketIndex static_shadow_index_;
    std::vector<Bucket> transparent_kinds_;
    BucketIndex transparent_index_;
    std::vector<Transparent> transparent_;
    // Opaque instances go out in this many bands of depth, nearest first.
    static constexpr uint32_t DEPTH_BANDS = 64;
    std::array<uint32_t, DEPTH_BANDS + 1> band_start_{};
};

} // namespace engine
