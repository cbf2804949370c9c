#pragma once
// Private to the engine (and its tests): it includes GL through epoxy, which
// the game cannot see.
#include "engine/render/GlProgram.h"
#include "engine/render/RenderBackend.h"

#include <epoxy/gl.h>

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

// Draws with OpenGL 3.3 core on the context current when it is made (the
// platform's window, or a test's offscreen context). The screen's view is
// drawn into a frame of its own and then copied to the window, so the last
// frame can be read back at any time (screenshots).
class GlBackend : public RenderBackend {
public:
    struct Settings {
        // 1024 texels over the default 60 m square: 6 cm texels, softened by the
        // filter; twice the side costs a sixth of the frame on a software rasterizer.
        int shadow_map_size = 1024;
        int screen_msaa = 0;  // samples for the screen's 3D view
        // Lookups of the shadow filter off the reference path: 4 keeps its soft
        // edges; 1 (one hardware comparison of four texels) is cheaper per
        // fragment but draws edges visibly sharper.
        int shadow_lookups = 4;
        // Off the reference path, the work queued so far is handed to the
        // driver each time this many triangles have been drawn since the
        // last hand-over (0: never). A software rasterizer then rasterizes
        // the first part of a frame on its threads while the rest is still
        // being set up, instead of doing the two one after the other.
        int flush_every_triangles = 10000;
        // Off the reference path, an opaque call of at least
        // `unroll_from_instances` instances of a mesh of at most
        // `unroll_up_to_vertices` vertices is written out in world space and
        // drawn as one plain draw (0: never): a software rasterizer spends
        // far more on each instance it is handed than on a few more vertices.
        int unroll_up_to_vertices = 32;
        int unroll_from_instances = 16;
        // Off the reference path, faceted pieces without highlights or point
        // lights (and unshaded ones) are lit at their corners: the same
        // colours, and fragments left with only the sun's shadow to look up.
        bool light_facets_per_vertex = true;
        // Present each frame late (see RenderBackend::presents_late), on a
        // software rasterizer only: a GPU draws on its own while the next
        // frame is updated anyway, and behind a swap that waits for the
        // display's refresh a late frame would show a whole refresh later.
        bool present_late = true;
    };

    GlBackend();
    explicit GlBackend(Settings settings);
    ~GlBackend() override;

    // True when the context answered with GL 3.3 or later.
    static bool context_is_usable();

    bool is_null() const override { return false; }
    void begin_frame(glm::ivec2 screen_size) override;
    void draw_view(const ViewDrawList& list, const RenderTarget& target) override;
    void draw_canvas(const Canvas& canvas) override;
    void end_frame() override;
    bool present() override;
    bool presents_late() const override { return present_late_; }
    bool read_frame(Image& out) override;
    // Whether GL_RENDERER names a software rasterizer (Mesa's llvmpipe,
    // softpipe or swrast, SwiftShader, ...).
    static bool is_software_renderer(const char* renderer);
    void set_detail(RenderDetail detail) override { detail_ = detail; }

    const Settings& settings() const { return settings_; }
    // Whether `present` copies the last frame to the window's framebuffer
    // (off in tests, which have no window to show).
    void set_present_to_window(bool on) { present_ = on; }

private:
    struct GpuMesh;
    struct GpuTexture;
    struct Target;
    struct SurfaceShader;

    void create_shared_objects();
    GpuMesh* mesh_for(const MeshPtr& mesh);
    GLuint texture_for(const TexturePtr& texture);
    Target& target_for(const RenderTarget& target);
    void resize_target(Target& t, glm::ivec2 size, int samples);
    SurfaceShader* surface_shader(const SurfaceProgram* program, uint32_t variant);
    uint32_t variant_for(const ViewDrawList& list, const DrawCall& call, bool transparent) const;
    // Whether a call of this variant is lit at its corners (VERTEX_LIGHT).
    bool lights_per_vertex(const DrawCall& call, uint32_t variant) const;
    void upload_frame_block(const ViewDrawList& list);
    void upload_instances(const std::vector<InstanceData>& a, const std::vector<InstanceData>& b);
    void bind_instances(GLuint buffer, size_t byte_offset);
    void draw_depth_calls(const std::vector<DrawCall>& calls, GLuint buffer, size_t byte_offset);
    // Hands the queued work to the driver once enough triangles were drawn.
    void hand_over_after(const DrawCall& call);
    GLuint make_depth_map(GLuint& fbo);
    // The texels of the shadow map that the moving casters of `list` cover
    // (x0, y0, x1, y1; empty when x0 >= x1).
    glm::ivec4 moving_casters_texels(const ViewDrawList& list) const;
    // Draws the static world's new map as the kept one shifted, when the sun's
    // box only stepped across (in whole texels, its depth and the light's
    // direction the same) and the casters in both boxes are the same; false
    // when it must be drawn whole.
    bool shift_static_map(const ViewDrawList& list);
    // Draws, into the texels `rect` of the bound map only, the static casters
    // of `list` that reach it.
    void draw_static_strip(const ViewDrawList& list, const glm::ivec4& rect);
    // True when it drew the static world's map anew.
    bool draw_shadow_pass(const ViewDrawList& list);
    void draw_calls(const ViewDrawList& list, const std::vector<DrawCall>& calls, bool transparent);
    bool unrolls(const DrawCall& call) const;
    // Writes out the view's opaque calls that are drawn unrolled, all into one
    // stream, and notes where each begins in `unrolled_from_`.
    void unroll_calls(const ViewDrawList& list);
    void collect_garbage();

    Settings settings_;
    bool present_ = true;
    bool present_late_ = true;
    bool frame_to_present_ = false;  // the screen holds a frame not yet presented
    glm::ivec2 screen_size_{0};
    uint64_t frame_ = 0;
    uint64_t triangles_since_flush_ = 0;

    RenderDetail detail_ = RenderDetail::Fast;
    // By surface program (0 for none) and variant.
    std::unordered_map<uint64_t, std::unique_ptr<SurfaceShader>> surface_shaders_;
    GlProgram depth_;
    GlProgram sky_;
    GlProgram canvas_;
    GLint depth_light_vp_ = -1;
    GLint canvas_screen_ = -1, canvas_mode_ = -1;

    GLuint frame_ubo_ = 0;
    GLuint instance_vbo_ = 0;
    size_t instance_capacity_ = 0;
    size_t shadow_offset_ = 0;
    GLuint empty_vao_ = 0;
    // The unrolled calls of the view being drawn: their vertices and indices,
    // and for each opaque call its first index there (-1: drawn instanced).
    GLuint unrolled_vao_ = 0, unrolled_vbo_ = 0, unrolled_ibo_ = 0;
    size_t unrolled_vertex_capacity_ = 0, unrolled_index_capacity_ = 0;
    std::vector<int64_t> unrolled_from_;
    std::vector<uint32_t> unrolled_count_;  // indices written for each (back faces left out)
    GLuint canvas_vao_ = 0, canvas_vbo_ = 0, canvas_ibo_ = 0;
    size_t canvas_vbo_capacity_ = 0, canvas_ibo_capacity_ = 0;
    // The sun's depth maps, drawn in turn: one may still be read for the
    // frame before while the next is written, and writing into a map being
    // read would wait for that whole frame to be rasterized.
    struct ShadowMap {
        GLuint fbo = 0, map = 0;
        // Holds the static map of this key (0: it does not) with the moving
        // casters of its last use drawn over these texels: its next use need
        // restore only them.
        uint64_t holds = 0;
        glm::ivec4 moving_texels{0};
    };
    std::array<ShadowMap, 2> shadow_maps_;
    size_t shadow_turn_ = 0;  // the map the last shadow pass drew
    // The static world's shadow, kept while the draw list's key stays the same,
    // with its instances in a buffer of their own. Two maps in turn: when the
    // sun's box only steps across, the new one is the old one shifted, with
    // only the strips that came into the box drawn (`shift_static_map`).
    struct StaticMap {
        GLuint fbo = 0, map = 0;
    };
    std::array<StaticMap, 2> static_maps_;
    size_t static_turn_ = 0;  // the map that holds the key below
    GLuint static_vbo_ = 0;
    size_t static_capacity_ = 0;
    uint64_t static_key_ = 0;
    // What the kept map was drawn of, to tell a step of the box from a change
    // of the world, and the casters of the strips being drawn.
    glm::mat4 static_vp_{1.0f};
    std::vector<DrawCall> static_calls_;
    std::vector<InstanceData> static_instances_;
    std::vector<uint64_t> kept_casters_, new_casters_;
    std::vector<DrawCall> strip_calls_;
    std::vector<InstanceData> strip_instances_;
    GLuint strip_vbo_ = 0;
    size_t strip_capacity_ = 0;

    std::unordered_map<uint64_t, std::unique_ptr<GpuMesh>> meshes_;
    std::unordered_map<uint64_t, std::unique_ptr<GpuTexture>> textures_;
    std::unordered_map<uint64_t, std::unique_ptr<Target>> targets_;
    std::unique_ptr<Target> screen_;
};

} // namespace engine
