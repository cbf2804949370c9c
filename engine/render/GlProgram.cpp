/*
 * Compiles a vertex and a fragment source, links them, and owns the resulting GL program. The
 * constructor sets id_ only after a successful link, so a failure at either step leaves it at 0,
 * the value that ok(), uniform() and bind_block() test. Ownership moves with id_, and the
 * destructor deletes what is left, so the GL context must be current then.
 */
#include "engine/render/GlProgram.h"

#include <cstdio>
#include <vector>

namespace engine {

static GLuint compile(const std::string& name, GLenum type, const std::string& source) {
    GLuint s = glCreateShader(type);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // An empty log can report length 0; the one zeroed byte still gives fprintf a terminated
        // string.
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        std::fprintf(stderr, "render: %s %s shader does not compile:\n%s\n", name.c_str(),
                     type == GL_VERTEX_SHADER ? "vertex" : "fragment", log.data());
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GlProgram::GlProgram(const std::string& name, const std::string& vertex, const std::string& fragment) {
    GLuint vs = compile(name, GL_VERTEX_SHADER, vertex);
    GLuint fs = compile(name, GL_FRAGMENT_SHADER, fragment);
    // Both stages are compiled before this test, so one run reports the errors of both.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // The shaders are still attached, so GL only marks them here and frees them along with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
        glGetProgramInfoLog(p, len, nullptr, log.data());
        std::fprintf(stderr, "render: %s program does not link:\n%s\n", name.c_str(), log.data());
        glDeleteProgram(p);
        return;
    }
    id_ = p;
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

GlProgram& GlProgram::operator=(GlProgram&& o) noexcept {
    if (this != &o) {
        if (id_) glDeleteProgram(id_);
        id_ = o.id_;
        o.id_ = 0;
    }
    return *this;
}

void GlProgram::bind_block(const char* name, GLuint binding) const {
    if (!id_) return;
    GLuint index = glGetUniformBlockIndex(id_, name);
    // The binding is part of the program's state, so it holds until it is changed.
    if (index != GL_INVALID_INDEX) glUniformBlockBinding(id_, index, binding);
}

} // namespace engine
