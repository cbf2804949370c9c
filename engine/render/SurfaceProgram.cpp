/*
 * Holds a surface program's source and uniforms, and numbers each one constructed from a shared
 * atomic counter that starts at 1.
 */
#include "engine/render/SurfaceProgram.h"

#include <atomic>

namespace engine {

static std::atomic<uint64_t> next_program_id{1};

SurfaceProgram::SurfaceProgram(std::string name, std::vector<Uniform> uniforms, std::string vertex_code,
                               std::string fragment_code)
    : name_(std::move(name)), uniforms_(std::move(uniforms)), vertex_code_(std::move(vertex_code)),
      fragment_code_(std::move(fragment_code)), id_(next_program_id++) {}

// A linear search: the first uniform of that name wins, and case matters.
int SurfaceProgram::uniform_index(const std::string& name) const {
    for (size_t i = 0; i < uniforms_.size(); ++i)
        if (uniforms_[i].name == name) return static_cast<int>(i);
    return -1;
}

} // namespace engine
