#pragma once
#include "engine/render/SurfaceProgram.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class BlendMode : uint8_t { Opaque, Alpha };
enum class CullMode : uint8_t { Back, Disabled };

// How a surface looks. Flat materials (no surface program) differ only in
// colour, roughness and emission, which travel per instance, so every visual
// of one mesh and one material kind is drawn in a single instanced call.
// Materials are shared by pointer and may be changed at any time.
class Material {
public:
    glm::vec4 color{1.0f};
    float roughness = 1.0f;
    glm::vec3 emission{0.0f};
    float emission_energy = 0.0f;
    bool unshaded = false;
    BlendMode blend = BlendMode::Opaque;
    CullMode cull = CullMode::Back;
    bool depth_write = true;
    bool casts_shadow = true;

    Material() = default;
    explicit Material(const glm::vec4& c) : color(c) {}
    static std::shared_ptr<Material> flat(const glm::vec4& color, float roughness = 1.0f);

    // ---- custom surface program ----
    void set_program(SurfaceProgramPtr program);
    const SurfaceProgramPtr& program() const { return program_; }
    // Unknown names are ignored (a typo must not crash the game).
    void set_param(const std::string& name, float v) { set_param(name, glm::vec4(v, 0, 0, 0)); }
    void set_param(const std::string& name, const glm::vec2& v) { set_param(name, glm::vec4(v, 0, 0)); }
    void set_param(const std::string& name, const glm::vec3& v) { set_param(name, glm::vec4(v, 0)); }
    void set_param(const std::string& name, const glm::vec4& v);
    glm::vec4 param(const std::string& name) const;
    const std::vector<glm::vec4>& params() const { return params_; }

    bool is_transparent() const { return blend == BlendMode::Alpha; }
    // Whether the surface can show highlights: fully rough flat materials cannot.
    bool has_specular() const { return !unshaded && (roughness < 1.0f || program_ != nullptr); }
    // The fixed-function part of the look and the shader path it needs: what
    // forces a separate draw call.
    static constexpr uint32_t KIND_DOUBLE_SIDED = 4;
    static constexpr uint32_t KIND_SPECULAR = 16;
    uint32_t kind_bits() const {
        return (unshaded ? 1u : 0u) | (blend == BlendMode::Alpha ? 2u : 0u) | (cull == CullMode::Disabled ? KIND_DOUBLE_SIDED : 0u) |
               (depth_write ? 8u : 0u) | (has_specular() ? KIND_SPECULAR : 0u);
    }
    uint64_t id() const { return id_; }

private:
    SurfaceProgramPtr program_;
    std::vector<glm::vec4> params_;
    uint64_t id_ = next_id();
    static uint64_t next_id();
};

using MaterialPtr = std::shared_ptr<Material>;

} // namespace engine
