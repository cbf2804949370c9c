#pragma once
#include "engine/render/Environment.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

// What one instance of an instanced draw needs: its world transform (three
// rows of a 3 × 4 matrix), its colour, its emission (rgb, already times the
// energy) with its roughness in the fourth component, and the point lights
// that reach it (up to four indices into the view's list, −1 for none), so
// that a fragment spends nothing on lights far from it.
struct InstanceData {
    glm::vec4 rows[3];
    glm::vec4 color;
    glm::vec4 emission;
    glm::vec4 lights;
};

// One instanced draw of a mesh: `instance_count` instances from
// `first_instance` of the list's instance array.
struct DrawCall {
    MeshPtr mesh;
    MaterialPtr custom;  // set when the material runs its own surface program
    uint32_t kind = 0;   // Material::kind_bits() (shadow calls: 4 when double-sided)
    uint32_t triangles() const { return static_cast<uint32_t>(mesh->triangle_count()) * instance_count; }
    uint32_t first_instance = 0;
    uint32_t instance_count = 0;
    uint32_t max_lights = 0;  // the most point lights one of its instances takes
    bool large = false;       // holds a piece too long to be fogged per vertex
    // Drawn without the sun's shadow lookups (opaque calls at fast detail):
    // wholly outside its shadow box, where every lookup would come out lit,
    // or flat and turned away from the sun, which then lights it nowhere.
    bool no_shadow_lookups = false;
    // Some instance glows: without one, its emission goes unread (opaque calls).
    bool emits = true;
    // Its instances mirror (their basis has a negative determinant): their
    // triangles turn the other way on screen, so their fronts wind clockwise.
    bool mirrored = false;
};

struct SunLight {
    bool enabled = false;
    glm::vec3 direction{0, -1, 0};  // the way the light travels
    glm::vec3 color{0.0f};          // times the energy
    bool shadows = false;
    glm::mat4 shadow_view_projection{1.0f};
    float shadow_softness = 1.5f;
};

struct PointLightData {
    glm::vec3 position{0.0f};
    float range = 1.0f;
    glm::vec3 color{0.0f};  // times the energy
};

// Everything one view draws in one frame, built without GL so that a
// backend-free test can look at it.
struct ViewDrawList {
    glm::ivec2 size{0};
    bool has_camera = false;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 camera_position{0.0f};
    uint32_t cull_mask = 0;
    double time = 0.0;

    Environment environment;
    SunLight sun;
    std::vector<PointLightData> point_lights;

    std::vector<InstanceData> instances;  // opaque calls first, then the transparent ones
    std::vector<DrawCall> opaque;  // each call's instances nearest first
    std::vector<DrawCall> transparent;  // already in back-to-front order
    std::vector<InstanceData> shadow_instances;
    std::vector<DrawCall> shadow;  // what moves (or everything, at full detail)
    // What never moves casts into a map of its own, kept while this key (its
    // instances and the sun's box) stays the same; 0 when there is none.
    std::vector<InstanceData> static_shadow_instances;
    std::vector<DrawCall> static_shadow;
    uint64_t static_shadow_key = 0;

    void clear() {
        has_camera = false;
        point_lights.clear();
        instances.clear();
        opaque.clear();
        transparent.clear();
        shadow_instances.clear();
        shadow.clear();
        static_shadow_instances.clear();
        static_shadow.clear();
        static_shadow_key = 0;
        sun = SunLight{};
    }
};

} // namespace engine
