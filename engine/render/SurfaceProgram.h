#pragma once
#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A small custom surface program: a vertex part and a fragment part in GLSL
// with uniforms of their own, run inside the standard lighting.
//
// The vertex part is the body of `void vertex()`; it may change VERTEX and
// NORMAL (the mesh's own frame) and reads TIME (seconds), the uniforms and
// MODEL (mat4, the instance's local-to-world transform), so that
// `(MODEL * vec4(VERTEX, 1.0)).xyz` is the vertex's place in the world: what
// a pattern that must run on across neighbouring instances is worked out from.
// The fragment part is the body of `void fragment()`; it reads UV, VERTEX_LOCAL
// (the interpolated local position), WORLD_POS, CAMERA_POS, NORMAL (world),
// COLOR (the material colour, rgba) and TIME, and may set ALBEDO (vec3),
// ALPHA, ROUGHNESS, SPECULAR (0..1, default 0.5 × (1 − roughness)) and
// EMISSION (vec3). Lighting (unless the material is unshaded) and fog follow.
class SurfaceProgram {
public:
    enum class UniformType { Float, Vec2, Vec3, Vec4 };
    struct Uniform {
        std::string name;
        UniformType type = UniformType::Float;
        glm::vec4 default_value{0.0f};
    };

    SurfaceProgram(std::string name, std::vector<Uniform> uniforms, std::string vertex_code,
                   std::string fragment_code);

    const std::string& name() const { return name_; }
    const std::vector<Uniform>& uniforms() const { return uniforms_; }
    const std::string& vertex_code() const { return vertex_code_; }
    const std::string& fragment_code() const { return fragment_code_; }
    // Index of a uniform by name, or -1.
    int uniform_index(const std::string& name) const;
    uint64_t id() const { return id_; }

private:
    std::string name_;
    std::vector<Uniform> uniforms_;
    std::string vertex_code_;
    std::string fragment_code_;
    uint64_t id_;
};

using SurfaceProgramPtr = std::shared_ptr<const SurfaceProgram>;

} // namespace engine
