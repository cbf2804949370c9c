#pragma once
// Private to the engine: it includes GL through epoxy, which the game cannot see.
#include <epoxy/gl.h>

#include <string>

namespace engine {

// A linked GL program; compile and link errors go to stderr with the
// program's name, and leave the program empty (drawing with it is skipped).
class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const std::string& name, const std::string& vertex, const std::string& fragment);
    ~GlProgram();
    GlProgram(GlProgram&& o) noexcept : id_(o.id_) { o.id_ = 0; }
    GlProgram& operator=(GlProgram&& o) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool ok() const { return id_ != 0; }
    GLuint id() const { return id_; }
    GLint uniform(const char* name) const { return id_ ? glGetUniformLocation(id_, name) : -1; }
    // Binds the uniform block of that name to a binding point, when present.
    void bind_block(const char* name, GLuint binding) const;

private:
    GLuint id_ = 0;
};

} // namespace engine
