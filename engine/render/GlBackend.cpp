/*
 * Draws view lists and 2D canvases with OpenGL 3.3 into offscreen targets, and copies the screen's
 * target to the window on request. A frame runs from begin_frame through draw_view and draw_canvas
 * to end_frame, then present. For each view with a camera the uniform block and instances are
 * uploaded, the sun's depth map is refreshed, small meshes are unrolled into world space, and then
 * opaque surfaces, sky and transparent surfaces are drawn. Meshes, textures and targets are cached
 * by id with weak references to their sources, and swept now and then. All of it needs the GL
 * context to be current.
 */
#include "engine/render/GlBackend.h"

#include "engine/render/Canvas.h"
#include "engine/render/GlShaders.h"
#include "engine/render/Image.h"
#include "engine/render/PointLight3D.h"
#include "engine/render/UnrolledInstances.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstdio>
#include <cctype>
#include <cstring>
#include <limits>
#include <string>

namespace engine {

namespace {

// Mirrors the shaders' Frame block (std140: every member here is 16-byte aligned).
struct FrameBlock {
    // The order and types must match the block in the shaders, since the struct is copied into the
    // uniform buffer byte for byte.
    glm::mat4 view, projection, shadow_vp, inv_view_projection, view_projection;
    glm::vec4 camera, sun_dir, sun_color, ambient, fog, shadow;
    glm::vec4 sky_top, sky_horizon, ground_horizon, ground_bottom;
    glm::ivec4 counts;
    glm::vec4 light_pos[PointLight3D::MAX_POINT_LIGHTS];
    glm::vec4 light_color[PointLight3D::MAX_POINT_LIGHTS];
};

// The texels (x0, y0, x1, y1, unrounded) an instance of a mesh of `bounds`
// covers in a map of `side` texels under the sun's orthographic `vp`.
glm::vec4 texel_rect(const Aabb& bounds, const InstanceData& d, const glm::mat4& vp, float side) {
    // The instance stores its matrix by rows while glm::mat3 takes columns, so the x parts of the
    // three rows form the first column; the w parts are the translation.
    const Transform3D world(glm::mat3(glm::vec3(d.rows[0].x, d.rows[1].x, d.rows[2].x),
                                      glm::vec3(d.rows[0].y, d.rows[1].y, d.rows[2].y),
                                      glm::vec3(d.rows[0].z, d.rows[1].z, d.rows[2].z)),
                            glm::vec3(d.rows[0].w, d.rows[1].w, d.rows[2].w));
    const Aabb box = bounds.transformed(world);
    // Starting from the opposite extremes lets the first corner set both ends.
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (int k = 0; k < 8; ++k) {
        // The three bits of k choose min or max per axis: k = 5 takes max.x, min.y and max.z.
        const glm::vec3 corner((k & 1) ? box.max.x : box.min.x, (k & 2) ? box.max.y : box.min.y,
                               (k & 4) ? box.max.z : box.min.z);
        // The sun's projection is orthographic: no division.
        const glm::vec2 p = (glm::vec2(vp * glm::vec4(corner, 1.0f)) * 0.5f + 0.5f) * side;
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo, hi};
}

// Whether a texel rectangle, grown by a texel for the rasterizer's rounding,
// reaches the texels [r.x, r.z) x [r.y, r.w).
bool reaches(const glm::vec4& texels, const glm::ivec4& r) {
    // For a rectangle ending at texel 64, an outline starting at 64.5 still reaches it (63.5 <
    // 64), one starting at 65.2 does not.
    return texels.x - 1.0f < float(r.z) && texels.z + 1.0f > float(r.x) && texels.y - 1.0f < float(r.w) &&
           texels.w + 1.0f > float(r.y);
}

// One static caster as its depth is drawn: its mesh, faces and place.
uint64_t caster_hash(const DrawCall& call, const InstanceData& d) {
    // Mixes one byte at a time, so the result depends on both values and order. shift_static_map
    // compares these hashes in place of the casters themselves.
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, size_t n) {
        const auto* b = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    const uint64_t mesh = call.mesh->id();
    // Facing and mirroring change which triangles the depth pass culls, so two casters that differ
    // in them must not hash alike.
    const uint32_t faces = (call.kind & Material::KIND_DOUBLE_SIDED) | (call.mirrored ? 1u : 0u);
    mix(&mesh, sizeof mesh);
    mix(&faces, sizeof faces);
    // The rows are taken bit for bit: the slightest move makes another caster. Colour, emission
    // and lights are left out because depth does not depend on them.
    mix(d.rows, sizeof d.rows);
    return h;
}

constexpr GLuint FRAME_BINDING = 0;
constexpr GLsizei INSTANCE_STRIDE = sizeof(InstanceData);
// Six attributes of 16 bytes fill the 96 bytes; bind_instances steps through them on that
// assumption.
static_assert(sizeof(InstanceData) == 96);
constexpr GLuint INSTANCE_ATTRIBUTES = 6;  // locations 3 to 8, four floats each
// The canvas attributes are set with literal offsets 0, 8 and 16, which hold only for this size
// and layout.
static_assert(sizeof(Canvas::Vertex) == 32);

} // namespace

// The buffers of one mesh and the vertex array that reads them. Destroying it deletes GL objects,
// so that must happen with the context current.
struct GlBackend::GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei index_count = 0;
    // Weak, so that the cache does not keep a mesh alive; collect_garbage drops the entry once the
    // mesh is gone.
    std::weak_ptr<const Mesh> source;
    ~GpuMesh() {
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
    }
};

struct GlBackend::GpuTexture {
    GLuint id = 0;
    // The revision last uploaded; texture_for uploads again when the texture's own differs.
    uint64_t revision = 0;
    // The size of the storage on the GPU, which decides whether new pixels can be written in
    // place.
    glm::ivec2 size{0};
    std::weak_ptr<Texture> source;
    ~GpuTexture() { glDeleteTextures(1, &id); }
};

// A framebuffer to draw a view in: single-sampled with a colour texture,
// and, with multisampling, a multisampled one resolved into it.
struct GlBackend::Target {
    GLuint fbo = 0, color = 0, depth = 0;
    GLuint msaa_fbo = 0, msaa_color = 0, msaa_depth = 0;
    glm::ivec2 size{0};
    int samples = 0;
    std::weak_ptr<Texture> source;
    GLuint draw_fbo() const { return samples > 0 ? msaa_fbo : fbo; }
    // Zeroing the names lets resize_target build the target anew and lets the destructor run
    // release again, as GL ignores the name 0 when deleting.
    void release() {
        glDeleteFramebuffers(1, &fbo);
        glDeleteTextures(1, &color);
        glDeleteRenderbuffers(1, &depth);
        glDeleteFramebuffers(1, &msaa_fbo);
        glDeleteRenderbuffers(1, &msaa_color);
        glDeleteRenderbuffers(1, &msaa_depth);
        fbo = color = depth = msaa_fbo = msaa_color = msaa_depth = 0;
    }
    ~Target() { release(); }
};

// A compiled surface variant with its uniform locations. A location of -1 is harmless, since
// glUniform calls ignore it.
struct GlBackend::SurfaceShader {
    GlProgram program;
    GLint unshaded = -1, opaque = -1, shadow_map = -1;
    // Runs parallel to the program's uniforms(), so index i here also goes with parameter i of a
    // material.
    std::vector<GLint> custom;
};

GlBackend::GlBackend() : GlBackend(Settings{}) {}

// Needs a current context, as it asks for the renderer's name and creates GL objects. Settings are
// brought into range first because the map size is used for storage: 100 becomes 256. Any number
// of shadow lookups other than 1 becomes 4.
GlBackend::GlBackend(Settings settings) : settings_(settings) {
    settings_.shadow_map_size = std::clamp(settings_.shadow_map_size, 256, 8192);
    settings_.screen_msaa = std::clamp(settings_.screen_msaa, 0, 8);
    settings_.shadow_lookups = settings_.shadow_lookups == 1 ? 1 : 4;
    present_late_ = settings_.present_late &&
                    is_software_renderer(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    create_shared_objects();
}

// Emptying the caches runs the destructors that delete their GL objects, so the context must still
// be current here.
GlBackend::~GlBackend() {
    meshes_.clear();
    textures_.clear();
    targets_.clear();
    screen_.reset();
    glDeleteBuffers(1, &frame_ubo_);
    glDeleteBuffers(1, &instance_vbo_);
    glDeleteVertexArrays(1, &empty_vao_);
    glDeleteVertexArrays(1, &unrolled_vao_);
    glDeleteBuffers(1, &unrolled_vbo_);
    glDeleteBuffers(1, &unrolled_ibo_);
    glDeleteVertexArrays(1, &canvas_vao_);
    glDeleteBuffers(1, &canvas_vbo_);
    glDeleteBuffers(1, &canvas_ibo_);
    for (ShadowMap& m : shadow_maps_) {
        glDeleteFramebuffers(1, &m.fbo);
        glDeleteTextures(1, &m.map);
    }
    for (StaticMap& m : static_maps_) {
        glDeleteFramebuffers(1, &m.fbo);
        glDeleteTextures(1, &m.map);
    }
    glDeleteBuffers(1, &static_vbo_);
    glDeleteBuffers(1, &strip_vbo_);
}

// Epoxy gives the version as ten times the major plus the minor, so 33 is OpenGL 3.3. OpenGL ES is
// refused whatever its version. Ask with the context current.
bool GlBackend::context_is_usable() { return epoxy_is_desktop_gl() && epoxy_gl_version() >= 33; }

bool GlBackend::is_software_renderer(const char* renderer) {
    if (!renderer) return false;
    std::string name(renderer);
    // The cast through unsigned char matters: std::tolower is undefined for negative char values.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "swiftshader", "software", "gdi generic"})
        if (name.find(software) != std::string::npos) return true;
    return false;
}

// Creates what lives as long as the backend: the fixed programs, the shared buffers with their
// vertex arrays, and the depth maps. Surface programs, meshes and textures are made later, on
// first use.
void GlBackend::create_shared_objects() {
    depth_ = GlProgram("shadow depth", gl_shaders::DEPTH_VERTEX, gl_shaders::DEPTH_FRAGMENT);
    depth_light_vp_ = depth_.uniform("u_light_vp");
    // The version line has to come first in a shader, so it is put before the shared block and the
    // sky's own text.
    sky_ = GlProgram("sky", gl_shaders::SKY_VERTEX,
                     std::string("#version 330 core\n") + gl_shaders::FRAME_BLOCK + gl_shaders::SKY_FRAGMENT);
    sky_.bind_block("Frame", FRAME_BINDING);
    canvas_ = GlProgram("canvas", gl_shaders::CANVAS_VERTEX, gl_shaders::CANVAS_FRAGMENT);
    canvas_screen_ = canvas_.uniform("u_screen");
    canvas_mode_ = canvas_.uniform("u_mode");
    // A sampler's unit is kept with the program, so setting it once is enough; draw_canvas binds
    // its textures to unit 0.
    if (canvas_.ok()) {
        glUseProgram(canvas_.id());
        glUniform1i(canvas_.uniform("u_texture"), 0);
    }

    glGenBuffers(1, &frame_ubo_);
    glBindBuffer(GL_UNIFORM_BUFFER, frame_ubo_);
    glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameBlock), nullptr, GL_DYNAMIC_DRAW);
    // The buffer stays at this binding point, and the programs' Frame blocks are tied to the same
    // number, so upload_frame_block only has to replace the contents.
    glBindBufferBase(GL_UNIFORM_BUFFER, FRAME_BINDING, frame_ubo_);
    glGenBuffers(1, &instance_vbo_);
    glGenBuffers(1, &static_vbo_);
    glGenBuffers(1, &strip_vbo_);
    // The core profile wants a vertex array bound for any draw, even the sky's, which reads no
    // attributes.
    glGenVertexArrays(1, &empty_vao_);

    // Unrolled calls: positions and normals in world space, the instance's
    // colour, emission and lights per vertex. The rows of the instance's
    // matrix are left to constant values (the identity) when they are drawn.
    glGenVertexArrays(1, &unrolled_vao_);
    glGenBuffers(1, &unrolled_vbo_);
    glGenBuffers(1, &unrolled_ibo_);
    glBindVertexArray(unrolled_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, unrolled_vbo_);
    // The index buffer binding is stored in the vertex array, so this must come while
    // unrolled_vao_ is bound. unroll_calls relies on it to reach the right index buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, unrolled_ibo_);
    const GLsizei unrolled_stride = sizeof(UnrolledVertex);
    auto unrolled_attribute = [&](GLuint location, GLenum type, GLint size, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, type, GL_FALSE, unrolled_stride, reinterpret_cast<void*>(offset));
    };
    unrolled_attribute(0, GL_FLOAT, 3, offsetof(UnrolledVertex, position));
    unrolled_attribute(1, GL_FLOAT, 3, offsetof(UnrolledVertex, normal));
    unrolled_attribute(6, GL_HALF_FLOAT, 4, offsetof(UnrolledVertex, color));
    unrolled_attribute(7, GL_HALF_FLOAT, 4, offsetof(UnrolledVertex, emission));
    unrolled_attribute(8, GL_BYTE, 4, offsetof(UnrolledVertex, lights));
    // Unbound so that a later index buffer binding does not change this vertex array.
    glBindVertexArray(0);

    glGenVertexArrays(1, &canvas_vao_);
    glGenBuffers(1, &canvas_vbo_);
    glGenBuffers(1, &canvas_ibo_);
    glBindVertexArray(canvas_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, canvas_vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, canvas_ibo_);
    glEnableVertexAttribArray(0);
    // Each vertex is two floats, two floats, then four floats, at bytes 0, 8 and 16 of its 32.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Canvas::Vertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Canvas::Vertex), reinterpret_cast<void*>(8));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Canvas::Vertex), reinterpret_cast<void*>(16));
    glBindVertexArray(0);

    // The sun's depth maps, and the static world's kept one they are copied from.
    for (ShadowMap& m : shadow_maps_) m.map = make_depth_map(m.fbo);
    for (StaticMap& m : static_maps_) m.map = make_depth_map(m.fbo);
    // Only an empty holder so far; begin_frame gives it storage once the screen size is known.
    screen_ = std::make_unique<Target>();
}

GLuint GlBackend::make_depth_map(GLuint& fbo) {
    // Read with hardware comparison: one lookup compares four texels (bilinear PCF).
    const int s = settings_.shadow_map_size;
    GLuint map = 0;
    glGenTextures(1, &map);
    glBindTexture(GL_TEXTURE_2D, map);
    // All the sun's maps share this format and size. Copying depth between framebuffers requires
    // equal formats, and draw_shadow_pass copies static maps into the per-frame ones.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, s, s, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map, 0);
    // There is no colour attachment, so colour drawing and reading are turned off; otherwise GL
    // 3.3 may hold the framebuffer incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return map;
}

// Returns the compiled shader for a program and variant, building it on first use. The variant
// takes the low 16 bits of the key, so its flags must stay below 65536 or they would run into the
// program id. A failed build is cached too: it is not tried again each frame, and draw_calls skips
// calls that need it.
GlBackend::SurfaceShader* GlBackend::surface_shader(const SurfaceProgram* program, uint32_t variant) {
    // Program ids count up from 1, so 0 stands for the plain surface.
    const uint64_t key = ((program ? program->id() : 0) << 16) | variant;
    auto it = surface_shaders_.find(key);
    if (it != surface_shaders_.end()) return it->second.get();
    auto shader = std::make_unique<SurfaceShader>();
    shader->program = GlProgram(program ? "surface program " + program->name() : std::string("surface"),
                                gl_shaders::surface_vertex(program, variant), gl_shaders::surface_fragment(program, variant));
    const GlProgram& p = shader->program;
    p.bind_block("Frame", FRAME_BINDING);
    shader->unshaded = p.uniform("u_unshaded");
    shader->opaque = p.uniform("u_opaque");
    shader->shadow_map = p.uniform("u_shadow_map");
    if (p.ok()) {
        glUseProgram(p.id());
        // Unit 1 is where draw_view binds the sun's map; unit 0 is left to the canvas and uploads.
        glUniform1i(shader->shadow_map, 1);
    }
    if (program)
        for (const auto& u : program->uniforms()) shader->custom.push_back(p.uniform(u.name.c_str()));
    SurfaceShader* raw = shader.get();
    surface_shaders_[key] = std::move(shader);
    return raw;
}

// Picks the cheapest shader that still covers what the call needs, by leaving out features it does
// not use. Full detail bypasses the choice and uses one variant for all calls.
uint32_t GlBackend::variant_for(const ViewDrawList& list, const DrawCall& call, bool transparent) const {
    using V = gl_shaders::SurfaceVariant;
    if (detail_ == RenderDetail::Full) return V::FULL;
    uint32_t v = transparent ? V::TRANSPARENT : 0u;
    if (call.large) v |= V::FRAGMENT_FOG;
    // A custom program may emit light in ways the call does not record, so only plain calls drop
    // the emission.
    if (!call.custom && !call.emits && !(call.kind & Material::KIND_SPECULAR)) v |= V::NO_EMISSION;
    // An unshaded surface takes no light, so none of the specular, point light and shadow flags
    // are set for it.
    if (call.kind & 1u) v |= V::UNSHADED;
    else {
        if (call.kind & Material::KIND_SPECULAR) v |= V::SPECULAR;
        v |= V::point_lights(call.max_lights);
        if (list.sun.enabled && list.sun.shadows && !call.no_shadow_lookups) {
            v |= V::SHADOWS | (settings_.shadow_lookups == 1 ? V::ONE_LOOKUP : 0u);
            if (call.kind & Material::KIND_DOUBLE_SIDED) v |= V::DOUBLE_SIDED;
        }
    }
    // Comes last because lights_per_vertex reads the flags gathered above.
    if (lights_per_vertex(call, v)) v |= V::VERTEX_LIGHT;
    return v;
}

// Decides whether lighting may be worked out per vertex instead of per fragment. Custom programs,
// fragment fog and specular surfaces rule it out. A shaded surface also needs a faceted, one-sided
// mesh without point lights.
bool GlBackend::lights_per_vertex(const DrawCall& call, uint32_t variant) const {
    using V = gl_shaders::SurfaceVariant;
    if (!settings_.light_facets_per_vertex || call.custom) return false;
    if (variant & (V::FULL | V::FRAGMENT_FOG | V::SPECULAR)) return false;
    if (variant & V::UNSHADED) return true;
    // Drawn from behind, a fragment turns its normal round: only its own facing knows.
    return call.max_lights == 0 && !(call.kind & Material::KIND_DOUBLE_SIDED) && call.mesh->faceted();
}

// Returns the GPU copy of a mesh, uploading it the first time its id is seen. The pointer belongs
// to the cache and may go at the next collect_garbage, so it is not to be kept across frames.
GlBackend::GpuMesh* GlBackend::mesh_for(const MeshPtr& mesh) {
    auto it = meshes_.find(mesh->id());
    if (it != meshes_.end()) return it->second.get();
    auto g = std::make_unique<GpuMesh>();
    g->source = mesh;
    g->index_count = static_cast<GLsizei>(mesh->indices().size());
    glGenVertexArrays(1, &g->vao);
    glGenBuffers(1, &g->vbo);
    glGenBuffers(1, &g->ibo);
    // Bound before the buffers, because the attribute pointers and the index buffer are recorded
    // in the bound vertex array.
    glBindVertexArray(g->vao);
    glBindBuffer(GL_ARRAY_BUFFER, g->vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices().size() * sizeof(Vertex)),
                 mesh->vertices().data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g->ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices().size() * sizeof(uint32_t)),
                 mesh->indices().data(), GL_STATIC_DRAW);
    // A divisor of 1 steps these attributes once per instance rather than per vertex. Their
    // pointers are still unset here; bind_instances has to supply them before each draw.
    for (GLuint k = 0; k < INSTANCE_ATTRIBUTES; ++k) {
        glEnableVertexAttribArray(3 + k);
        glVertexAttribDivisor(3 + k, 1);
    }
    glBindVertexArray(0);
    GpuMesh* raw = g.get();
    meshes_[mesh->id()] = std::move(g);
    return raw;
}

void GlBackend::bind_instances(GLuint buffer, size_t byte_offset) {
    // GL 3.3 has no base instance: point the per-instance attributes at the run.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // The mesh's vertex array must be bound already, since the pointers go into it. For a run
    // starting at instance 10 the offset is 960, and its third attribute (k = 2) starts at byte
    // 992.
    for (GLuint k = 0; k < INSTANCE_ATTRIBUTES; ++k)
        glVertexAttribPointer(3 + k, 4, GL_FLOAT, GL_FALSE, INSTANCE_STRIDE,
                              reinterpret_cast<void*>(byte_offset + 16 * k));
}

// Returns the GL name to sample, uploading changed pixels first. Zero means there is nothing to
// draw with: no texture, or a render target no view has been drawn into yet. For an ordinary
// texture it also leaves it bound on the active unit.
GLuint GlBackend::texture_for(const TexturePtr& texture) {
    if (!texture) return 0;
    if (texture->is_render_target()) {
        auto it = targets_.find(texture->id());
        return it != targets_.end() ? it->second->color : 0;
    }
    auto& slot = textures_[texture->id()];
    if (!slot) {
        slot = std::make_unique<GpuTexture>();
        slot->source = texture;
        glGenTextures(1, &slot->id);
    }
    glBindTexture(GL_TEXTURE_2D, slot->id);
    if (slot->revision != texture->revision()) {
        const bool r8 = texture->format() == Texture::Format::R8;
        const glm::ivec2 size(texture->width(), texture->height());
        // One-channel rows are packed tightly. With the default alignment of 4, a row 5 pixels
        // wide would be read as 8 bytes and the image would shear.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // With the size unchanged the existing storage is written over; a first upload or a new
        // size allocates it.
        if (slot->size == size) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size.x, size.y, r8 ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE,
                            texture->pixels().data());
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, r8 ? GL_R8 : GL_RGBA8, size.x, size.y, 0, r8 ? GL_RED : GL_RGBA,
                         GL_UNSIGNED_BYTE, texture->pixels().data());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
        GLint filter = texture->smooth() ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        // Back to GL's default, so other uploads are not affected.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        slot->size = size;
        slot->revision = texture->revision();
    }
    return slot->id;
}

// Gives a target storage of the wanted size and sample count, and does nothing when it already has
// it. Rebuilding discards the old contents and changes the GL names.
void GlBackend::resize_target(Target& t, glm::ivec2 size, int samples) {
    // A minimised window may ask for 0 by 0; a framebuffer needs at least one pixel each way.
    size = glm::max(size, glm::ivec2(1));
    GLint max_samples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &max_samples);
    // Limited before the comparison below: a request for 8 samples on a driver with 4 must match
    // the stored 4, or the target would be rebuilt every frame.
    samples = std::min(samples, static_cast<int>(max_samples));
    if (t.fbo && t.size == size && t.samples == samples) return;
    t.release();
    t.size = size;
    t.samples = samples;
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    // Without multisampling the view is drawn straight into the texture's framebuffer, which then
    // needs depth. With it, depth goes to the multisampled framebuffer, and the single-sampled one
    // only receives the resolved colour.
    if (samples == 0) {
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    } else {
        glGenFramebuffers(1, &t.msaa_fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, t.msaa_fbo);
        glGenRenderbuffers(1, &t.msaa_color);
        glBindRenderbuffer(GL_RENDERBUFFER, t.msaa_color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.msaa_color);
        glGenRenderbuffers(1, &t.msaa_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.msaa_depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.msaa_depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        std::fprintf(stderr, "render: a %dx%d frame (%d samples) is incomplete\n", size.x, size.y, samples);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Needs a target with a texture; draw_view uses the screen's target when there is none. The
// storage is checked on every call, so a changed size or sample count takes effect at the next
// view.
GlBackend::Target& GlBackend::target_for(const RenderTarget& target) {
    auto& slot = targets_[target.texture->id()];
    if (!slot) {
        slot = std::make_unique<Target>();
        slot->source = target.texture;
    }
    resize_target(*slot, target.size, target.msaa_samples);
    return *slot;
}

// Must come before any drawing of the frame: it resets the counters and gives the screen's target
// its size.
void GlBackend::begin_frame(glm::ivec2 screen_size) {
    counters_ = {};
    ++frame_;
    triangles_since_flush_ = 0;
    screen_size_ = glm::max(screen_size, glm::ivec2(1));
    resize_target(*screen_, screen_size_, settings_.screen_msaa);
}

// Packs the view's matrices, sun, sky, fog and lights into the uniform block. Spare fourth
// components carry extra values, such as the time beside the camera position and the sun's on/off
// flags beside its direction and colour.
void GlBackend::upload_frame_block(const ViewDrawList& list) {
    FrameBlock b{};
    const Environment& env = list.environment;
    b.view = list.view;
    b.projection = list.projection;
    b.shadow_vp = list.sun.shadow_view_projection;
    b.view_projection = list.projection * list.view;
    b.inv_view_projection = glm::inverse(b.view_projection);
    b.camera = glm::vec4(list.camera_position, static_cast<float>(list.time));
    b.sun_dir = glm::vec4(list.sun.direction, list.sun.enabled ? 1.0f : 0.0f);
    b.sun_color = glm::vec4(list.sun.color, list.sun.shadows ? 1.0f : 0.0f);
    b.ambient = glm::vec4(env.ambient_color * env.ambient_energy, 0.0f);
    // Fog that is off is sent as density 0, and a negative density counts as 0.
    b.fog = glm::vec4(env.fog_color, env.fog_enabled ? std::max(env.fog_density, 0.0f) : 0.0f);
    const float side = 2.0f / std::max(std::abs(list.sun.shadow_view_projection[0][0]), 1e-6f);
    // One texel in texture coordinates: 1/2048 for a map of 2048.
    const float texel_uv = 1.0f / static_cast<float>(settings_.shadow_map_size);
    b.shadow = glm::vec4(side * texel_uv, list.sun.shadow_softness, 0.0004f, texel_uv);
    // The fourth component falls as the curve grows: 1 at a curve of 0, 0.5 at 0.1. The lower
    // limit of 0 keeps the divisor from reaching zero.
    b.sky_top = glm::vec4(env.sky_top, 1.0f / (1.0f + 10.0f * std::max(env.sky_curve, 0.0f)));
    b.sky_horizon = glm::vec4(env.sky_horizon, 0.0f);
    b.ground_horizon = glm::vec4(env.ground_horizon, 0.0f);
    b.ground_bottom = glm::vec4(env.ground_bottom, 0.0f);
    // The arrays in the block have a fixed length, so lights past the maximum are dropped. Entries
    // beyond the count stay zero from the initialisation.
    const size_t n = std::min<size_t>(list.point_lights.size(), PointLight3D::MAX_POINT_LIGHTS);
    b.counts = glm::ivec4(static_cast<int>(n), 0, 0, 0);
    for (size_t i = 0; i < n; ++i) {
        b.light_pos[i] = glm::vec4(list.point_lights[i].position, list.point_lights[i].range);
        b.light_color[i] = glm::vec4(list.point_lights[i].color, 0.0f);
    }
    glBindBuffer(GL_UNIFORM_BUFFER, frame_ubo_);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(FrameBlock), &b);
}

// Puts the view's instances and then the moving shadow casters into one buffer. shadow_offset_
// remembers the byte where the casters begin, which draw_shadow_pass needs: after 10 view
// instances it is 960.
void GlBackend::upload_instances(const std::vector<InstanceData>& a, const std::vector<InstanceData>& b) {
    const size_t bytes_a = a.size() * sizeof(InstanceData), bytes_b = b.size() * sizeof(InstanceData);
    const size_t need = bytes_a + bytes_b;
    glBindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
    // Grows with half as much to spare, so a slowly growing scene does not need a larger store
    // each frame; 100000 bytes needed give 150000. It never shrinks.
    if (need > instance_capacity_) instance_capacity_ = std::max(need + need / 2, size_t(64 * 1024));
    // Orphan the old storage so the driver need not wait for the last frame.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instance_capacity_), nullptr, GL_STREAM_DRAW);
    if (bytes_a) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes_a), a.data());
    if (bytes_b) glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(bytes_a), static_cast<GLsizeiptr>(bytes_b), b.data());
    shadow_offset_ = bytes_a;
}

// Draws casters into the bound depth framebuffer. The depth program, its light matrix and the
// viewport must be set by the caller. It serves three buffers: the moving casters, the static
// world and the strips, and the byte offset says where a list's first instance lies in its buffer.
void GlBackend::draw_depth_calls(const std::vector<DrawCall>& calls, GLuint buffer, size_t byte_offset) {
    for (const DrawCall& c : calls) {
        if (c.kind & 4u) glDisable(GL_CULL_FACE);
        else glEnable(GL_CULL_FACE);
        // Mirroring reverses the winding, so the front face is switched to keep culling the same
        // side.
        glFrontFace(c.mirrored ? GL_CW : GL_CCW);
        GpuMesh* m = mesh_for(c.mesh);
        glBindVertexArray(m->vao);
        bind_instances(buffer, byte_offset + static_cast<size_t>(c.first_instance) * INSTANCE_STRIDE);
        glDrawElementsInstanced(GL_TRIANGLES, m->index_count, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(c.instance_count));
        hand_over_after(c);
    }
}

// Hands the queued work to the driver once enough triangles have gathered, so it can start while
// further calls are being recorded.
void GlBackend::hand_over_after(const DrawCall& call) {
    if (detail_ == RenderDetail::Full || settings_.flush_every_triangles <= 0) return;
    triangles_since_flush_ += call.triangles();
    // With a limit of 20000, two calls of 15000 flush after the second. The count then starts from
    // 0 and the 10000 over are not carried on.
    if (triangles_since_flush_ < static_cast<uint64_t>(settings_.flush_every_triangles)) return;
    // glFlush only submits the work; unlike glFinish in read_frame it does not wait for it.
    glFlush();
    ++counters_.hand_overs;
    triangles_since_flush_ = 0;
}

// Fills the next shadow map in turn: a copy of the static world's depth, with the moving casters
// drawn over it. Returns true only when the static world was drawn in full, not when its map was
// kept or shifted. upload_instances must have run for this list, as the moving casters are read
// from its buffer.
bool GlBackend::draw_shadow_pass(const ViewDrawList& list) {
    if (!depth_.ok()) return false;
    const int side = settings_.shadow_map_size;
    // draw_view samples the map at this index afterwards, so the turn must not advance again
    // before that view is drawn.
    shadow_turn_ = (shadow_turn_ + 1) % shadow_maps_.size();
    ShadowMap& map = shadow_maps_[shadow_turn_];
    glViewport(0, 0, side, side);
    // The scissor would cut both the clears and the copies below to a part of the map.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glCullFace(GL_BACK);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths a little away from the light, so that lit surfaces do not shadow
    // themselves through rounding.
    glPolygonOffset(1.5f, 2.0f);
    glUseProgram(depth_.id());
    glUniformMatrix4fv(depth_light_vp_, 1, GL_FALSE, glm::value_ptr(list.sun.shadow_view_projection));
    bool static_drawn = false;
    // A key of 0 means the list has no static part to keep, and the map is then cleared and drawn
    // from nothing.
    if (list.static_shadow_key != 0) {
        // The static world is drawn only when it or the sun's box changed;
        // every frame starts from a copy of it.
        if (list.static_shadow_key != static_key_) {
            // Tries the cheap way first: move the kept map and draw only the uncovered edges. Only
            // when that is refused is the whole static world uploaded and drawn.
            if (!shift_static_map(list)) {
                const size_t bytes = list.static_shadow_instances.size() * sizeof(InstanceData);
                glBindBuffer(GL_ARRAY_BUFFER, static_vbo_);
                if (bytes > static_capacity_) static_capacity_ = bytes + bytes / 2;
                glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(static_capacity_), nullptr, GL_STATIC_DRAW);
                glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), list.static_shadow_instances.data());
                static_turn_ = 1 - static_turn_;
                glBindFramebuffer(GL_FRAMEBUFFER, static_maps_[static_turn_].fbo);
                glClear(GL_DEPTH_BUFFER_BIT);
                draw_depth_calls(list.static_shadow, static_vbo_, 0);
                static_drawn = true;
            }
            // Remember what the static map was drawn from. This has to follow shift_static_map,
            // which compares the new list with these older values.
            static_key_ = list.static_shadow_key;
            static_vp_ = list.sun.shadow_view_projection;
            static_calls_ = list.static_shadow;
            static_instances_ = list.static_shadow_instances;
        }
        // Back to the static world: wholly after a new static map, else only
        // where the moving casters of this map's last use were drawn over it.
        const glm::ivec4 r = map.holds == static_key_ ? map.moving_texels : glm::ivec4(0, 0, side, side);
        // The rectangle is empty when the map already holds this static world and nothing moving
        // was drawn over it, so no copy is needed.
        if (r.x < r.z && r.y < r.w) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, static_maps_[static_turn_].fbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, map.fbo);
            glBlitFramebuffer(r.x, r.y, r.z, r.w, r.x, r.y, r.z, r.w, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, map.fbo);
        // Records which static world lies under the moving casters; the next use of this map
        // compares it to choose between a full and a partial copy.
        map.holds = static_key_;
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, map.fbo);
        glClear(GL_DEPTH_BUFFER_BIT);
        // No static world is in this map now, so its next use with one copies the whole of it.
        map.holds = 0;
    }
    // What moves, over the static world.
    draw_depth_calls(list.shadow, instance_vbo_, shadow_offset_);
    // Kept until this map comes round again, when just these texels are restored from the static
    // map.
    map.moving_texels = moving_casters_texels(list);
    // The offset and winding are shared GL state and would otherwise carry over into drawing the
    // view.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glFrontFace(GL_CCW);
    return static_drawn;
}

// Gives the half-open texel rectangle around all moving casters. It must cover every texel they
// touch, or traces of them would stay in the map after they moved on.
glm::ivec4 GlBackend::moving_casters_texels(const ViewDrawList& list) const {
    const float side = static_cast<float>(settings_.shadow_map_size);
    // Starts inside out, so a list without casters yields an empty rectangle: for a map of 2048 it
    // runs from 2047 to 1, which the copy in draw_shadow_pass skips.
    glm::vec2 lo(side), hi(0.0f);
    for (const DrawCall& c : list.shadow)
        for (uint32_t i = c.first_instance; i < c.first_instance + c.instance_count; ++i) {
            const glm::vec4 t = texel_rect(c.mesh->bounds(), list.shadow_instances[i], list.sun.shadow_view_projection, side);
            lo = glm::min(lo, glm::vec2(t.x, t.y));
            hi = glm::max(hi, glm::vec2(t.z, t.w));
        }
    // Within the map before any conversion (a caster may be far outside it),
    // and a texel more on each side for the rasterizer's rounding.
    const int s = settings_.shadow_map_size;
    auto texel = [side](float v) { return static_cast<int>(std::clamp(v, 0.0f, side)); };
    // Bounds of 100.4 to 120.2 along x give 99 to 122.
    return {std::max(texel(std::floor(lo.x)) - 1, 0), std::max(texel(std::floor(lo.y)) - 1, 0),
            std::min(texel(std::ceil(hi.x)) + 1, s), std::min(texel(std::ceil(hi.y)) + 1, s)};
}

// Tries to reuse the kept static map after the sun's box has slid sideways: copies the shared part
// into the other static map and draws only the strips that came into view. Returning false leaves
// the kept map and its index untouched, and the caller then draws everything.
bool GlBackend::shift_static_map(const ViewDrawList& list) {
    // There must be a kept map with something in it to shift.
    if (static_key_ == 0 || static_calls_.empty()) return false;
    // The new box against the kept one: a shift across the map and nothing
    // else (the same light, size and depth), by whole texels.
    const int s = settings_.shadow_map_size;
    // Takes clip coordinates of the kept map to those of the new one. For a pure slide it is the
    // identity apart from the translation in its last column.
    const glm::mat4 m = list.sun.shadow_view_projection * glm::inverse(static_vp_);
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 4; ++r)
            if (std::abs(m[c][r] - (c == r ? 1.0f : 0.0f)) > 1e-4f) return false;
    // Copied depths keep their values, so a shift along the light's direction would make them
    // wrong.
    if (std::abs(m[3][2]) > 1e-5f || std::abs(m[3][3] - 1.0f) > 1e-5f) return false;
    // Clip space spans 2 units over s texels, hence the half: with 2048 texels, 0.0078125 is 8
    // texels.
    const glm::vec2 texels = glm::vec2(m[3]) * (0.5f * static_cast<float>(s));
    const glm::ivec2 shift(glm::round(texels));
    // A fraction of a texel cannot be copied exactly, and a shift as large as the map leaves no
    // overlap. No shift at all means the key changed for another reason, such as different
    // casters, so the map needs a full draw.
    if (glm::any(glm::greaterThan(glm::abs(texels - glm::vec2(shift)), glm::vec2(0.01f))) || shift == glm::ivec2(0) ||
        std::abs(shift.x) >= s || std::abs(shift.y) >= s)
        return false;
    // A world point at texel t of the kept map lies at t + shift in the new one.
    const glm::ivec4 overlap(std::max(0, shift.x), std::max(0, shift.y), std::min(s, s + shift.x),
                             std::min(s, s + shift.y));
    // Where the two boxes overlap, the kept map holds the new one's texels only
    // if the same casters reach there, in the same places. A caster covers
    // texel centres within its box's outline only, so one whose outline stays
    // off the overlap (even by a hair: it lies beyond one box's edge, and one
    // list may not have it) draws none of its texels.
    const float side = static_cast<float>(s);
    // Collects the hashes of the casters that touch the overlap. The offset brings the kept map's
    // texels into the new map's coordinates, so both lists are tested against the same rectangle.
    auto casters_in_overlap = [&](const std::vector<DrawCall>& calls, const std::vector<InstanceData>& instances,
                                  const glm::mat4& vp, glm::vec2 offset, std::vector<uint64_t>& out) {
        out.clear();
        for (const DrawCall& c : calls)
            for (uint32_t i = c.first_instance; i < c.first_instance + c.instance_count; ++i) {
                const glm::vec4 t = texel_rect(c.mesh->bounds(), instances[i], vp, side) + glm::vec4(offset, offset);
                if (t.x < float(overlap.z) && t.z > float(overlap.x) && t.y < float(overlap.w) && t.w > float(overlap.y))
                    out.push_back(caster_hash(c, instances[i]));
            }
        // Sorted because the two lists may batch the same casters in another order. Duplicates
        // stay in, so two equal casters do not match one.
        std::sort(out.begin(), out.end());
    };
    casters_in_overlap(static_calls_, static_instances_, static_vp_, glm::vec2(shift), kept_casters_);
    casters_in_overlap(list.static_shadow, list.static_shadow_instances, list.sun.shadow_view_projection, glm::vec2(0.0f),
                       new_casters_);
    // Nothing has been changed in GL up to here, so giving up costs only the comparison.
    if (kept_casters_ != new_casters_) return false;

    // Taken before the turn is switched. The copy goes to the other map because source and
    // destination overlap, and GL leaves an overlapping copy within one image undefined.
    const StaticMap& from = static_maps_[static_turn_];
    static_turn_ = 1 - static_turn_;
    const StaticMap& to = static_maps_[static_turn_];
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to.fbo);
    // With 1024 texels and a shift of (8, -4), the overlap is (8, 0) to (1024, 1020), and it is
    // read from (0, 4) to (1016, 1024).
    glBlitFramebuffer(overlap.x - shift.x, overlap.y - shift.y, overlap.z - shift.x, overlap.w - shift.y, overlap.x,
                      overlap.y, overlap.z, overlap.w, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, to.fbo);
    // What the box stepped onto: a strip across its whole height for the step
    // along x, and beside it the rest of the strip for the step along y.
    const glm::ivec4 across = shift.x > 0 ? glm::ivec4(0, 0, shift.x, s) : glm::ivec4(s + shift.x, 0, s, s);
    // For that shift, `across` is (0, 0) to (8, 1024) and `along` is (8, 1020) to (1024, 1024).
    // Together they cover what the copy did not, without drawing the corner twice.
    const glm::ivec4 along = shift.y > 0 ? glm::ivec4(overlap.x, 0, overlap.z, shift.y)
                                         : glm::ivec4(overlap.x, s + shift.y, overlap.z, s);
    // Limits both the clear and the drawing to each strip, which protects the depths just copied
    // beside it.
    glEnable(GL_SCISSOR_TEST);
    // A step of 0 along an axis gives a strip with no width or height, which is skipped.
    for (const glm::ivec4& strip : {across, along})
        if (strip.x < strip.z && strip.y < strip.w) draw_static_strip(list, strip);
    glDisable(GL_SCISSOR_TEST);
    ++counters_.static_shadow_shifts;
    return true;
}

// Clears one strip of the bound static map and draws the static casters that reach it. The caller
// must have the scissor test on and the depth program set up with the new light matrix.
void GlBackend::draw_static_strip(const ViewDrawList& list, const glm::ivec4& rect) {
    glScissor(rect.x, rect.y, rect.z - rect.x, rect.w - rect.y);
    glClear(GL_DEPTH_BUFFER_BIT);
    const float side = static_cast<float>(settings_.shadow_map_size);
    strip_calls_.clear();
    strip_instances_.clear();
    for (const DrawCall& c : list.static_shadow) {
        DrawCall part = c;
        // The chosen instances are packed into a buffer of their own, so the copied call has to
        // point at its new place. If 5 are stored already and 3 of this call reach the strip, it
        // gets first 5 and count 3.
        part.first_instance = static_cast<uint32_t>(strip_instances_.size());
        for (uint32_t i = c.first_instance; i < c.first_instance + c.instance_count; ++i)
            if (reaches(texel_rect(c.mesh->bounds(), list.static_shadow_instances[i], list.sun.shadow_view_projection, side),
                        rect))
                strip_instances_.push_back(list.static_shadow_instances[i]);
        part.instance_count = static_cast<uint32_t>(strip_instances_.size()) - part.first_instance;
        if (part.instance_count > 0) strip_calls_.push_back(part);
    }
    // No caster reaches the strip; the clear above has already left it at the far depth.
    if (strip_calls_.empty()) return;
    const size_t bytes = strip_instances_.size() * sizeof(InstanceData);
    glBindBuffer(GL_ARRAY_BUFFER, strip_vbo_);
    if (bytes > strip_capacity_) strip_capacity_ = bytes + bytes / 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(strip_capacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), strip_instances_.data());
    draw_depth_calls(strip_calls_, strip_vbo_, 0);
    // draw_shadow_pass does not report a shift as a full static draw, so the strip's calls are
    // added here.
    counters_.shadow_draw_calls += strip_calls_.size();
}

// Small meshes repeated often enough are worth writing out as plain triangles. The limit is tested
// for being positive before the cast to size_t, where a negative one would turn huge. At least one
// instance is always required, whatever the setting.
bool GlBackend::unrolls(const DrawCall& call) const {
    return detail_ != RenderDetail::Full && !call.custom && settings_.unroll_up_to_vertices > 0 &&
           call.instance_count >= static_cast<uint32_t>(std::max(settings_.unroll_from_instances, 1)) &&
           call.mesh->vertices().size() <= static_cast<size_t>(settings_.unroll_up_to_vertices);
}

// Writes the instances of suitable opaque calls as world-space triangles into one shared buffer.
// The results are two lists parallel to list.opaque, which draw_calls reads: where a call's
// indices start, and how many there are. A start of -1 means the call is drawn instanced.
void GlBackend::unroll_calls(const ViewDrawList& list) {
    unrolled_from_.assign(list.opaque.size(), -1);
    unrolled_count_.assign(list.opaque.size(), 0);
    size_t vertices = 0, indices = 0;
    for (const DrawCall& c : list.opaque)
        if (unrolls(c)) {
            vertices += c.mesh->vertices().size() * c.instance_count;
            indices += c.mesh->indices().size() * c.instance_count;
        }
    // Indices are 32 bits wide and count through the whole buffer, so a larger total cannot be
    // addressed. Every call then keeps its -1.
    if (vertices == 0 || vertices > UINT32_MAX) return;
    // The buffers are written over in place: a fresh store every frame would
    // cost the driver an allocation and its pages a zeroing each time.
    glBindVertexArray(unrolled_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, unrolled_vbo_);
    const size_t vertex_bytes = vertices * sizeof(UnrolledVertex), index_bytes = indices * sizeof(uint32_t);
    // The new store is half larger than needed and the old contents are dropped, which is fine as
    // everything is written again below.
    if (vertex_bytes > unrolled_vertex_capacity_) {
        unrolled_vertex_capacity_ = vertex_bytes + vertex_bytes / 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(unrolled_vertex_capacity_), nullptr, GL_STREAM_DRAW);
    }
    if (index_bytes > unrolled_index_capacity_) {
        unrolled_index_capacity_ = index_bytes + index_bytes / 2;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(unrolled_index_capacity_), nullptr, GL_STREAM_DRAW);
    }
    // Mapped without the unsynchronized flag, so GL makes sure that draws still reading the
    // buffer, say from an earlier view, do not see the new data.
    auto* vertex_out = static_cast<UnrolledVertex*>(
        glMapBufferRange(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertex_bytes), GL_MAP_WRITE_BIT));
    auto* index_out = static_cast<uint32_t*>(
        glMapBufferRange(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(index_bytes), GL_MAP_WRITE_BIT));
    bool written = vertex_out && index_out;
    if (written) {
        uint32_t first_vertex = 0;
        size_t first_index = 0;
        for (size_t k = 0; k < list.opaque.size(); ++k) {
            const DrawCall& c = list.opaque[k];
            if (!unrolls(c)) continue;
            // Counted in indices, not bytes; draw_calls multiplies by the index size.
            unrolled_from_[k] = static_cast<int64_t>(first_index);
            // What the call culls (all but double-sided surfaces) is left out already.
            const glm::vec3* viewer = (c.kind & 4u) ? nullptr : &list.camera_position;
            // Returns the number of indices written, which may be below the mesh's total when
            // triangles facing away from the viewer are left out.
            unrolled_count_[k] = unroll_instances(*c.mesh, &list.instances[c.first_instance], c.instance_count,
                                                  first_vertex, vertex_out + first_vertex, index_out + first_index, viewer);
            // Vertices advance by the full count, but indices only by what was written, so the
            // index ranges of the calls follow one another without gaps.
            first_vertex += static_cast<uint32_t>(c.mesh->vertices().size() * c.instance_count);
            first_index += unrolled_count_[k];
        }
    }
    // A buffer that would not map, or lost its contents, leaves every call instanced.
    if (index_out && !glUnmapBuffer(GL_ELEMENT_ARRAY_BUFFER)) written = false;
    // glUnmapBuffer returns false when the contents were lost while mapped, and they must not be
    // drawn then.
    if (vertex_out && !glUnmapBuffer(GL_ARRAY_BUFFER)) written = false;
    if (!written) std::fill(unrolled_from_.begin(), unrolled_from_.end(), -1);
    glBindVertexArray(0);
}

// Draws one list of a view, setting the shader, uniforms, culling and depth writing per call.
// Opaque calls that unroll_calls wrote out use the shared buffer, the others are instanced. The
// caller sets blending and the depth test.
void GlBackend::draw_calls(const ViewDrawList& list, const std::vector<DrawCall>& calls, bool transparent) {
    GLuint current = 0;
    for (size_t k = 0; k < calls.size(); ++k) {
        const DrawCall& c = calls[k];
        if (c.instance_count == 0) continue;
        const SurfaceProgram* program = c.custom ? c.custom->program().get() : nullptr;
        const uint32_t variant = variant_for(list, c, transparent);
        SurfaceShader* shader = surface_shader(program, variant);
        // A shader that failed to build skips its calls; the rest of the view is still drawn.
        if (!shader->program.ok()) continue;
        if (variant & gl_shaders::SurfaceVariant::VERTEX_LIGHT) ++counters_.vertex_lit_calls;
        // Changing programs is costly, so neighbouring calls with the same one do not set it
        // again.
        if (shader->program.id() != current) {
            current = shader->program.id();
            glUseProgram(current);
        }
        // Set for each call, since calls that share a shader may differ here.
        glUniform1i(shader->unshaded, (c.kind & 1u) ? 1 : 0);
        glUniform1i(shader->opaque, transparent ? 0 : 1);
        if (program) {
            const auto& params = c.custom->params();
            // Bounded by both lists, so a material with fewer values than the program has uniforms
            // is not read past its end.
            for (size_t i = 0; i < shader->custom.size() && i < params.size(); ++i) {
                const GLint loc = shader->custom[i];
                const glm::vec4& v = params[i];
                // Parameters are all stored as four floats; the declared type decides how many of
                // them are sent.
                switch (program->uniforms()[i].type) {
                    case SurfaceProgram::UniformType::Float: glUniform1f(loc, v.x); break;
                    case SurfaceProgram::UniformType::Vec2: glUniform2f(loc, v.x, v.y); break;
                    case SurfaceProgram::UniformType::Vec3: glUniform3f(loc, v.x, v.y, v.z); break;
                    case SurfaceProgram::UniformType::Vec4: glUniform4f(loc, v.x, v.y, v.z, v.w); break;
                }
            }
        }
        if (c.kind & 4u) glDisable(GL_CULL_FACE);
        else glEnable(GL_CULL_FACE);
        // A mirrored instance's triangles turn the other way on screen: its
        // front, and what the shaders take for its front face, winds clockwise.
        glFrontFace(c.mirrored ? GL_CW : GL_CCW);
        glDepthMask((c.kind & 8u) ? GL_TRUE : GL_FALSE);
        // The unrolled lists run parallel to the opaque calls only, so an index from the
        // transparent list must not look into them.
        const int64_t unrolled_from = !transparent && k < unrolled_from_.size() ? unrolled_from_[k] : -1;
        if (unrolled_from >= 0) {
            // Already in world space: the instance's rows are the identity.
            glBindVertexArray(unrolled_vao_);
            // The unrolled vertex array has no arrays at locations 2 to 5, so the shader reads
            // these constants. They are context state and not part of the vertex array, which is
            // why they are set at each draw.
            glVertexAttrib4f(2, 0.0f, 0.0f, 0.0f, 0.0f);
            glVertexAttrib4f(3, 1.0f, 0.0f, 0.0f, 0.0f);
            glVertexAttrib4f(4, 0.0f, 1.0f, 0.0f, 0.0f);
            glVertexAttrib4f(5, 0.0f, 0.0f, 1.0f, 0.0f);
            // Every triangle may have been left out as facing away; the call then counts as
            // unrolled but draws nothing.
            if (unrolled_count_[k] > 0)
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(unrolled_count_[k]), GL_UNSIGNED_INT,
                               reinterpret_cast<void*>(static_cast<size_t>(unrolled_from) * sizeof(uint32_t)));
            ++counters_.unrolled_calls;
        } else {
            GpuMesh* m = mesh_for(c.mesh);
            glBindVertexArray(m->vao);
            // View instances lie at the start of the buffer, so no further offset is added, unlike
            // for the shadow casters.
            bind_instances(instance_vbo_, static_cast<size_t>(c.first_instance) * INSTANCE_STRIDE);
            glDrawElementsInstanced(GL_TRIANGLES, m->index_count, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(c.instance_count));
        }
        hand_over_after(c);
    }
}

// Draws one view into its texture, or into the screen's target if it has none. Without a camera
// the target is only cleared and resolved. Uploads, shadows and unrolling come first, because the
// shadow pass binds its own framebuffer and viewport, which are set for the view afterwards.
void GlBackend::draw_view(const ViewDrawList& list, const RenderTarget& target) {
    Target& t = target.texture ? target_for(target) : *screen_;
    const Environment& env = list.environment;
    bool static_shadow_drawn = false;
    if (list.has_camera) {
        upload_frame_block(list);
        upload_instances(list.instances, list.shadow_instances);
        if (list.sun.shadows) static_shadow_drawn = draw_shadow_pass(list);
        unroll_calls(list);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, t.draw_fbo());
    glViewport(0, 0, t.size.x, t.size.y);
    glDisable(GL_SCISSOR_TEST);
    glm::vec4 clear(0.0f);
    // A transparent target wins over the environment's background. For a sky background the
    // horizon colour is the clear colour, so it shows if the sky cannot be drawn.
    if (target.transparent || env.background == Environment::Background::Transparent) clear = glm::vec4(0.0f);
    else if (env.background == Environment::Background::Color) clear = env.clear_color;
    else clear = glm::vec4(env.sky_horizon, 1.0f);
    glClearColor(clear.x, clear.y, clear.z, clear.w);
    // glClear obeys the write masks: with depth writing left off, the old depths would survive.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (list.has_camera) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadow_maps_[shadow_turn_].map);
        // Unit 0 is made active again because later texture binds and uploads expect it.
        glActiveTexture(GL_TEXTURE0);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glCullFace(GL_BACK);
        glFrontFace(GL_CCW);
        glDisable(GL_BLEND);
        draw_calls(list, list.opaque, false);
        // The sky fills what the geometry left, at the far plane.
        if (env.background == Environment::Background::Sky && !target.transparent && sky_.ok()) {
            // The sky lies at the far plane, at the same depth the buffer was cleared to, so
            // GL_LESS would reject all of it.
            glDepthFunc(GL_LEQUAL);
            glDepthMask(GL_FALSE);
            glDisable(GL_CULL_FACE);
            glUseProgram(sky_.id());
            glBindVertexArray(empty_vao_);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            glDepthFunc(GL_LESS);
        }
        glEnable(GL_BLEND);
        // Colour blended by alpha; alpha kept as coverage, so a transparent
        // target ends up premultiplied.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // After the opaque surfaces and the sky, because blending needs the colours behind to be
        // there already.
        draw_calls(list, list.transparent, true);
        glDisable(GL_BLEND);
        glFrontFace(GL_CCW);
        // The last calls may have turned depth writing off, and the next clear needs it on.
        glDepthMask(GL_TRUE);
        glBindVertexArray(0);
    }
    if (t.samples > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, t.msaa_fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t.fbo);
        // Resolves the samples into the texture that is shown or sampled later. Depth is not
        // copied, so it is not available afterwards. A multisampled copy needs source and
        // destination of the same size.
        glBlitFramebuffer(0, 0, t.size.x, t.size.y, 0, 0, t.size.x, t.size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    counters_.count_view(list, static_shadow_drawn);
}

// Draws 2D batches over the finished screen image. It goes straight to the resolved framebuffer,
// so views for the screen must be drawn before it: a later one would cover the canvas.
void GlBackend::draw_canvas(const Canvas& canvas) {
    counters_.count_canvas(canvas);
    if (canvas.indices().empty() || !canvas_.ok()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, screen_->fbo);
    glViewport(0, 0, screen_->size.x, screen_->size.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // For colours already multiplied by their alpha, which are added as they are while the
    // background is dimmed.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(canvas_.id());
    glUniform2f(canvas_screen_, static_cast<float>(screen_->size.x), static_cast<float>(screen_->size.y));
    glBindVertexArray(canvas_vao_);
    const size_t vbytes = canvas.vertices().size() * sizeof(Canvas::Vertex);
    const size_t ibytes = canvas.indices().size() * sizeof(uint32_t);
    glBindBuffer(GL_ARRAY_BUFFER, canvas_vbo_);
    if (vbytes > canvas_vbo_capacity_) canvas_vbo_capacity_ = vbytes + vbytes / 2;
    // New storage on each call lets the driver keep the old one for draws still in progress, as in
    // upload_instances.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(canvas_vbo_capacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), canvas.vertices().data());
    if (ibytes > canvas_ibo_capacity_) canvas_ibo_capacity_ = ibytes + ibytes / 2;
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(canvas_ibo_capacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), canvas.indices().data());
    glActiveTexture(GL_TEXTURE0);
    for (const Canvas::Batch& b : canvas.batches()) {
        if (b.index_count == 0) continue;
        const GLuint tex = texture_for(b.texture);
        // Batches without a usable texture are skipped here, which also keeps the format test
        // below from reading a null texture.
        if (!tex) continue;
        // Needed for render targets, which texture_for returns without binding.
        glBindTexture(GL_TEXTURE_2D, tex);
        // Tells the shader how to read the texture: 0 for one channel, 2 for premultiplied colour,
        // 1 for other colour textures.
        const int mode = b.texture->format() == Texture::Format::R8 ? 0 : b.texture->premultiplied() ? 2 : 1;
        glUniform1i(canvas_mode_, mode);
        // A negative width means no clipping; a width of 0 clips everything away.
        if (b.clip.z >= 0) {
            glEnable(GL_SCISSOR_TEST);
            // Clip rectangles count y from the top, GL from the bottom. On a screen 600 high, y =
            // 10 with height 100 starts at 490.
            glScissor(b.clip.x, screen_->size.y - (b.clip.y + b.clip.w), b.clip.z, b.clip.w);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.index_count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<size_t>(b.first_index) * sizeof(uint32_t)));
    }
    // Left on, the last batch's scissor would also cut the copy in present().
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Marks the frame as ready for present(), if presenting is on, and sweeps the caches every 300
// frames.
void GlBackend::end_frame() {
    frame_to_present_ = present_;
    if (frame_ % 300 == 0) collect_garbage();
}

// Copies the finished frame to the window's framebuffer, at most once per end_frame, and returns
// whether it did. Swapping the window's buffers is left to the caller.
bool GlBackend::present() {
    if (!frame_to_present_) return false;
    frame_to_present_ = false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, screen_->fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, screen_->size.x, screen_->size.y, 0, 0, screen_->size.x, screen_->size.y,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

// Drops GPU copies whose mesh or texture no longer exists. The weak references make this a plain
// check, and erasing an entry deletes its GL objects. The screen's target is held outside these
// maps and is not touched.
void GlBackend::collect_garbage() {
    std::erase_if(meshes_, [](const auto& e) { return e.second->source.expired(); });
    std::erase_if(textures_, [](const auto& e) { return e.second->source.expired(); });
    std::erase_if(targets_, [](const auto& e) { return e.second->source.expired(); });
}

// Reads the screen's target back into an image, top row first. Returns false before the first
// begin_frame, when there is no framebuffer yet. It stalls until the GPU is done, so it is costly
// to call every frame.
bool GlBackend::read_frame(Image& out) {
    if (!screen_ || !screen_->fbo) return false;
    // Wait for the frame to be wholly rasterized before reading it. Mesa's
    // software rasterizer does not always see that the frame is still being
    // filled in: once the window has been swapped, reading with the window
    // bound for drawing hands the frame to its threads and copies the pixels
    // at once, catching 64-pixel tiles half done.
    glFinish();
    const glm::ivec2 s = screen_->size;
    out = Image(s.x, s.y);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, screen_->fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, s.x, s.y, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels().data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL reads bottom row first; images are top row first.
    auto& px = out.pixels();
    const size_t row = static_cast<size_t>(s.x) * 4;
    std::vector<uint8_t> tmp(row);
    // Swaps rows from both ends towards the middle: of 5 rows, 0 changes with 4 and 1 with 3, and
    // row 2 stays.
    for (int y = 0; y < s.y / 2; ++y) {
        uint8_t* a = &px[y * row];
        uint8_t* b = &px[(s.y - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    return true;
}

} // namespace engine
