/*
 * Builds flat materials, hands out ids and keeps parameter values in step with the surface
 * program: params_[i] holds the value of the program's uniform i, so the two are replaced
 * together.
 */
#include "engine/render/Material.h"

#include <atomic>

namespace engine {

uint64_t Material::next_id() {
    static std::atomic<uint64_t> counter{1};
    return counter++;
}

std::shared_ptr<Material> Material::flat(const glm::vec4& color, float roughness) {
    auto m = std::make_shared<Material>(color);
    m->roughness = roughness;
    return m;
}

void Material::set_program(SurfaceProgramPtr program) {
    program_ = std::move(program);
    // Values set under the previous program are lost, and set_param drops values while there is no
    // program, so the program goes first.
    params_.clear();
    if (program_)
        for (const auto& u : program_->uniforms()) params_.push_back(u.default_value);
}

void Material::set_param(const std::string& name, const glm::vec4& v) {
    if (!program_) return;
    int i = program_->uniform_index(name);
    if (i >= 0) params_[static_cast<size_t>(i)] = v;
}

glm::vec4 Material::param(const std::string& name) const {
    if (!program_) return glm::vec4(0.0f);
    int i = program_->uniform_index(name);
    return i >= 0 ? params_[static_cast<size_t>(i)] : glm::vec4(0.0f);
}

} // namespace engine
