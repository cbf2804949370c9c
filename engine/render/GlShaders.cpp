/*
 * Holds the GLSL sources for surfaces, the depth pass, the sky and the 2D canvas. Surface shaders
 * are put together as text: version line, defines, frame block, the surface program's uniforms,
 * then fixed code with the program's own code spliced into vertex() and fragment(). The small
 * predicates turn the variant bits into defines, and both stages ask the same ones. A pair must
 * therefore be built from the same program and variant, or the outputs of one stage will not match
 * the inputs of the other.
 */
#include "engine/render/GlShaders.h"

namespace engine::gl_shaders {

// Has no version line, so it has to follow one. With only mat4, vec4 and ivec4 members, std140
// adds no padding: five matrices take 320 bytes, so u_camera starts at 320, u_counts at 480,
// u_light_pos at 496 and u_light_color at 752, 1008 bytes in all. Reordering a member moves all
// those after it, and the data uploaded must follow.
const char* const FRAME_BLOCK = R"(
layout(std140) uniform Frame {
    mat4 u_view;
    mat4 u_projection;
    mat4 u_shadow_vp;
    mat4 u_inv_view_projection;
    mat4 u_view_projection;
    vec4 u_camera;        // xyz position, w time
    vec4 u_sun_dir;       // xyz travel direction, w 1 when there is a sun
    vec4 u_sun_color;     // rgb, w 1 when it casts shadows
    vec4 u_ambient;       // rgb times the energy
    vec4 u_fog;           // rgb, w density (0: no fog)
    vec4 u_shadow;        // x texel in world units, y filter radius in texels, z depth bias, w texel in uv
    vec4 u_sky_top;       // w: sky exponent
    vec4 u_sky_horizon;
    vec4 u_ground_horizon;
    vec4 u_ground_bottom;
    ivec4 u_counts;       // x point lights
    vec4 u_light_pos[16]; // xyz position, w range
    vec4 u_light_color[16];
};
)";

// The type's enum value indexes the table, so the enum must keep the order float, vec2, vec3,
// vec4. Both stages declare the same list, which GL links into one uniform per name.
static std::string uniforms_of(const SurfaceProgram* p) {
    std::string s;
    if (!p) return s;
    static const char* const types[] = {"float", "vec2", "vec3", "vec4"};
    for (const auto& u : p->uniforms()) s += "uniform " + std::string(types[static_cast<int>(u.type)]) + " " + u.name + ";\n";
    return s;
}

// Without a surface program the uv and local position are not passed on:
// fewer varyings make each triangle cheaper to set up on a software rasterizer.
static const char* const CUSTOM_DEFINE = "#define CUSTOM_PROGRAM 1\n";

// Where a shadow's lookup place can be worked out per vertex: plain surfaces
// of the fast path (a surface program may bend its normals per fragment).
static bool shadow_from_vertex(const SurfaceProgram* p, uint32_t v) {
    // For example, SHADOWS alone (16) passes, while SHADOWS with UNSHADED (18) does not, and FULL
    // rules it out whatever else is set.
    return !p && !(v & SurfaceVariant::FULL) && (v & SurfaceVariant::SHADOWS) && !(v & SurfaceVariant::UNSHADED);
}
static const char* const SHADOW_FROM_VERTEX_DEFINE = "#define SHADOW_FROM_VERTEX 1\n";
// The fast path fogs per vertex, but for calls with pieces too long for it: a
// fragment then needs its world position only for point lights and highlights.
static const char* const FOG_FROM_VERTEX_DEFINE = "#define FOG_FROM_VERTEX 1\n";
static bool fog_from_vertex(const SurfaceProgram* p, uint32_t v) {
    return !p && !(v & (SurfaceVariant::FULL | SurfaceVariant::FRAGMENT_FOG));
}

// Lit at the corners: only where the fog is worked out there too, and never
// on the reference path or with a surface program.
static bool light_from_vertex(const SurfaceProgram* p, uint32_t v) {
    // Building on fog_from_vertex guarantees that v_fog exists when the vertex stage mixes the fog
    // into v_base. VERTEX_LIGHT with FRAGMENT_FOG (4096 + 1024) thus falls back to lighting per
    // fragment. The highlight and point light bits are not checked here, and the corner-lit main()
    // does not read them, so the caller must set VERTEX_LIGHT only for draws without either.
    return fog_from_vertex(p, v) && (v & SurfaceVariant::VERTEX_LIGHT);
}
// What the corners need to know of the variant to light them.
static std::string vertex_light_defines(uint32_t v) {
    std::string s = "#define VERTEX_LIGHT 1\n";
    if (v & SurfaceVariant::UNSHADED) s += "#define VARIANT_UNSHADED 1\n";
    // Decides whether v_sun is written; variant_defines gives the fragment stage the same name, so
    // the two agree on it.
    if (v & SurfaceVariant::SHADOWS) s += "#define VARIANT_SHADOWS 1\n";
    if (v & SurfaceVariant::NO_EMISSION) s += "#define VARIANT_NO_EMISSION 1\n";
    return s;
}

// The version line has to come first, and the defines before the code that tests them. The surface
// program's uniforms are declared ahead of its code, which becomes the body of vertex() and works
// by changing the globals VERTEX, NORMAL and UV; without a program the body is empty.
std::string surface_vertex(const SurfaceProgram* p, uint32_t variant) {
    std::string s = "#version 330 core\n";
    if (p) s += CUSTOM_DEFINE;
    if (fog_from_vertex(p, variant)) s += FOG_FROM_VERTEX_DEFINE;
    if (shadow_from_vertex(p, variant)) {
        s += SHADOW_FROM_VERTEX_DEFINE;
        // A vertex cannot tell which face will be seen, as gl_FrontFacing does for a fragment, so
        // the shadow lift has to be told that both may be.
        if (variant & SurfaceVariant::DOUBLE_SIDED) s += "#define DOUBLE_SIDED 1\n";
    }
    if (light_from_vertex(p, variant)) s += vertex_light_defines(variant);
    s += FRAME_BLOCK;
    s += uniforms_of(p);
    // Locations 0 to 2 are the mesh's and 3 to 8 the instance's; DEPTH_VERTEX reads the position
    // and the rows from the same numbers, so renumber them together. The instance's values are
    // passed on flat, without interpolation.
    s += R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 i_row0;
layout(location = 4) in vec4 i_row1;
layout(location = 5) in vec4 i_row2;
layout(location = 6) in vec4 i_color;
layout(location = 7) in vec4 i_emission;
layout(location = 8) in vec4 i_lights;
#ifdef VERTEX_LIGHT
out vec3 v_base;  // the colour in the sun's shadow (fog, ambient light, glow)
#ifdef VARIANT_SHADOWS
out vec3 v_sun;   // what the sun adds where nothing shades it
#endif
#else
out vec3 v_world;
out vec3 v_normal;
#endif
#ifdef CUSTOM_PROGRAM
out vec2 v_uv;
out vec3 v_local;
#endif
#ifdef SHADOW_FROM_VERTEX
out vec3 v_shadow;
#endif
#ifdef FOG_FROM_VERTEX
out float v_fog;  // how much of the surface's own colour the fog leaves
#endif
flat out vec4 v_color;
flat out vec4 v_emission;
flat out vec4 v_lights;
vec3 VERTEX;
vec3 NORMAL;
vec2 UV;
float TIME;
#ifdef CUSTOM_PROGRAM
mat4 MODEL;
#endif
void vertex() {
)";
    if (p) s += p->vertex_code();
    // vertex() runs after MODEL is set and before the transform, so it edits in local space. The
    // cofactor keeps normals square to the surface: scaling x by 2 turns normal (1,1,0) into
    // (1,2,0), still at right angles to the stretched tangent (2,-1,0). A mirroring basis flips
    // the sign, hence the negation. The result is not unit length, so its users normalize it. The
    // shadow lift runs from 1.5 texels facing the sun to 4 at grazing light. v_shadow is not
    // divided by w, so u_shadow_vp must be an affine (orthographic) matrix.
    s += R"(
}
void main() {
    VERTEX = a_position;
    NORMAL = a_normal;
    UV = a_uv;
    TIME = u_camera.w;
#ifdef CUSTOM_PROGRAM
    // The instance's rows are the top of its local-to-world matrix.
    MODEL = transpose(mat4(i_row0, i_row1, i_row2, vec4(0.0, 0.0, 0.0, 1.0)));
#endif
    vertex();
    vec4 local = vec4(VERTEX, 1.0);
    vec3 world = vec3(dot(i_row0, local), dot(i_row1, local), dot(i_row2, local));
    // Normals through the cofactor of the basis: right under non-uniform scale.
    vec3 c0 = vec3(i_row0.x, i_row1.x, i_row2.x);
    vec3 c1 = vec3(i_row0.y, i_row1.y, i_row2.y);
    vec3 c2 = vec3(i_row0.z, i_row1.z, i_row2.z);
    vec3 n = cross(c1, c2) * NORMAL.x + cross(c2, c0) * NORMAL.y + cross(c0, c1) * NORMAL.z;
    if (dot(c0, cross(c1, c2)) < 0.0) n = -n;
#ifndef VERTEX_LIGHT
    v_world = world;
    v_normal = n;
#endif
#ifdef FOG_FROM_VERTEX
    v_fog = u_fog.w > 0.0 ? exp(-u_fog.w * length(world - u_camera.xyz)) : 1.0;
#endif
#ifdef VERTEX_LIGHT
    // A facet's normal is the same at its corners as everywhere on it, so is
    // its light; and the fog is linear across it: every fragment's colour is
    // the one its corners' colours interpolate to, but for the sun's shadow.
#ifdef VARIANT_NO_EMISSION
    vec3 glow = vec3(0.0);
#else
    vec3 glow = i_emission.rgb;
#endif
#ifdef VARIANT_UNSHADED
    v_base = mix(u_fog.rgb, i_color.rgb + glow, v_fog);
#else
    float sun_ndl = u_sun_dir.w > 0.5 ? max(dot(normalize(n), -u_sun_dir.xyz), 0.0) : 0.0;
    vec3 sun = i_color.rgb * u_sun_color.rgb * (sun_ndl * v_fog);
    v_base = mix(u_fog.rgb, i_color.rgb * u_ambient.rgb + glow, v_fog);
#ifdef VARIANT_SHADOWS
    v_sun = sun;
#else
    v_base += sun;
#endif
#endif
#endif
#ifdef SHADOW_FROM_VERTEX
    // The place in the sun's map, lifted off the surface as the fragment path
    // lifts it: the same on flat faces, and three values to interpolate
    // instead of a matrix for every fragment.
    vec3 unit_n = normalize(n);
    float to_sun = dot(unit_n, -u_sun_dir.xyz);
#ifdef DOUBLE_SIDED
    // Either face may be the one lit: lift toward the sun.
    if (to_sun < 0.0) {
        unit_n = -unit_n;
        to_sun = -to_sun;
    }
#endif
    vec3 lifted = world + unit_n * u_shadow.x * (1.5 + 2.5 * (1.0 - max(to_sun, 0.0)));
    v_shadow = (u_shadow_vp * vec4(lifted, 1.0)).xyz * 0.5 + 0.5;
#endif
#ifdef CUSTOM_PROGRAM
    v_uv = UV;
    v_local = VERTEX;
#endif
    v_color = i_color;
    v_emission = i_emission;
    v_lights = i_lights;
    gl_Position = u_view_projection * vec4(world, 1.0);
}
)";
    return s;
}

static std::string variant_defines(uint32_t v) {
    std::string s;
    // Returns before the other bits are read: the reference path decides at run time and defines
    // its own POINT_LIGHT_COUNT of 4.
    if (v & SurfaceVariant::FULL) return "#define FULL_DETAIL 1\n";
    if (v & SurfaceVariant::UNSHADED) s += "#define VARIANT_UNSHADED 1\n";
    if (v & SurfaceVariant::TRANSPARENT) s += "#define VARIANT_TRANSPARENT 1\n";
    if (v & SurfaceVariant::SPECULAR) s += "#define VARIANT_SPECULAR 1\n";
    if (v & SurfaceVariant::SHADOWS) s += "#define VARIANT_SHADOWS 1\n";
    if (v & SurfaceVariant::ONE_LOOKUP) s += "#define VARIANT_ONE_LOOKUP 1\n";
    if (v & SurfaceVariant::NO_EMISSION) s += "#define VARIANT_NO_EMISSION 1\n";
    // The mask drops the flags above the count: SPECULAR, SHADOWS, two lights and DOUBLE_SIDED
    // make 8 + 16 + 128 + 512 = 664; shifted by 6 that is 10, and masked it is 2. The loop indexes
    // v_lights, a vec4, so the count must not exceed 4.
    s += "#define POINT_LIGHT_COUNT " + std::to_string((v >> SurfaceVariant::POINT_LIGHT_SHIFT) & 7u) + "\n";
    return s;
}

// The per-fragment main() fills the globals with the instance's values, lets fragment() change
// them, then lights, adds emission and fogs. SPECULAR starts at -1, meaning "derive it from
// roughness": roughness 0.5 gives strength 0.25 and exponent 2^6 = 64, while roughness 1 gives
// strength 0 and skips the highlights. A point light fades with the square of the remaining range,
// to a quarter at half range, and the first negative index in v_lights ends the list.
std::string surface_fragment(const SurfaceProgram* p, uint32_t variant) {
    std::string s = "#version 330 core\n";
    if (p) s += CUSTOM_DEFINE;
    if (fog_from_vertex(p, variant)) s += FOG_FROM_VERTEX_DEFINE;
    if (shadow_from_vertex(p, variant)) s += SHADOW_FROM_VERTEX_DEFINE;
    // Only the switch itself; the other names the corner-lit code tests come from variant_defines
    // below.
    if (light_from_vertex(p, variant)) s += "#define VERTEX_LIGHT 1\n";
    s += variant_defines(variant);
    s += FRAME_BLOCK;
    s += uniforms_of(p);
    // u_unshaded and u_opaque are read only under FULL_DETAIL. In other variants their location is
    // -1, and GL ignores values set there.
    s += R"(
#ifdef VERTEX_LIGHT
in vec3 v_base;
#ifdef VARIANT_SHADOWS
in vec3 v_sun;
#endif
#else
in vec3 v_world;
in vec3 v_normal;
#endif
#ifdef CUSTOM_PROGRAM
in vec2 v_uv;
in vec3 v_local;
#endif
#ifdef SHADOW_FROM_VERTEX
in vec3 v_shadow;
#endif
#ifdef FOG_FROM_VERTEX
in float v_fog;
#endif
flat in vec4 v_color;
flat in vec4 v_emission;
flat in vec4 v_lights;
uniform int u_unshaded;
uniform int u_opaque;
uniform sampler2DShadow u_shadow_map;
out vec4 frag_color;

vec3 ALBEDO;
float ALPHA;
float ROUGHNESS;
float SPECULAR;
vec3 EMISSION;
vec2 UV;
vec3 VERTEX_LOCAL;
vec3 WORLD_POS;
vec3 CAMERA_POS;
vec3 NORMAL;
vec4 COLOR;
float TIME;
void fragment() {
)";
    if (p) s += p->fragment_code();
    // sun_visibility returns 1 for lit and 0 for shaded. The shadow fades out over the outer
    // twelfth of the map: a fully shaded point 0.04 from the border gets fade 0.48 and so
    // visibility 0.52. The depth bias is taken off before comparing, to keep a surface from
    // shading itself. In the corner-lit main() the arguments are zeros because the place comes
    // from v_shadow.
    s += R"(
}

// The choices of the fragment path: made at run time on the reference path,
// fixed by the variant otherwise (so the compiler drops what is not used).
#ifdef FULL_DETAIL
#define LIT (u_unshaded == 0)
#define MAY_SHINE true
#define KEEPS_ALPHA (u_opaque != 1)
#define POINT_LIGHT_COUNT 4
#else
#ifdef VARIANT_UNSHADED
#define LIT false
#else
#define LIT true
#endif
#ifdef VARIANT_SPECULAR
#define MAY_SHINE true
#else
#define MAY_SHINE false
#endif
#ifdef VARIANT_TRANSPARENT
#define KEEPS_ALPHA true
#else
#define KEEPS_ALPHA false
#endif
#endif

float sun_visibility(vec3 world, vec3 n, float ndl) {
#ifdef SHADOW_FROM_VERTEX
    vec3 p = v_shadow;
#else
    // Pushed off the surface along its normal, more where the light grazes it.
    vec3 lifted = world + n * u_shadow.x * (1.5 + 2.5 * (1.0 - ndl));
    vec4 sp = u_shadow_vp * vec4(lifted, 1.0);
    vec3 p = sp.xyz * 0.5 + 0.5;
#endif
    vec2 edge = min(p.xy, 1.0 - p.xy);
    float ref = p.z - u_shadow.z;
#ifdef FULL_DETAIL
    if (edge.x <= 0.0 || edge.y <= 0.0 || p.z >= 1.0) return 1.0;
#endif
#ifdef VARIANT_ONE_LOOKUP
    // One bilinear comparison (four texels, compared by the sampler): sharper edges.
    float lit = texture(u_shadow_map, vec3(p.xy, ref));
#else
    float r = u_shadow.y * u_shadow.w;
    // Four bilinear comparisons: sixteen texels, soft edges.
    float lit = texture(u_shadow_map, vec3(p.xy + vec2(-r, -0.4 * r), ref))
              + texture(u_shadow_map, vec3(p.xy + vec2(0.4 * r, -r), ref))
              + texture(u_shadow_map, vec3(p.xy + vec2(r, 0.4 * r), ref))
              + texture(u_shadow_map, vec3(p.xy + vec2(-0.4 * r, r), ref));
    lit *= 0.25;
#endif
    // Fade out toward the border of the covered square (and, with no branch,
    // to nothing outside it and beyond its depth).
    float fade = clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0);
#ifndef FULL_DETAIL
    fade *= step(p.z, 1.0);
#endif
    return mix(1.0, lit, fade);
}

#ifdef VERTEX_LIGHT
void main() {
    vec3 color = v_base;
#ifdef VARIANT_SHADOWS
    color += v_sun * sun_visibility(vec3(0.0), vec3(0.0), 0.0);
#endif
    frag_color = vec4(color, KEEPS_ALPHA ? clamp(v_color.a, 0.0, 1.0) : 1.0);
}
#else
void main() {
    COLOR = v_color;
    ALBEDO = v_color.rgb;
    ALPHA = v_color.a;
    // Left unread, an input costs the rasterizer nothing per triangle.
#ifdef VARIANT_NO_EMISSION
    ROUGHNESS = 1.0;
    EMISSION = vec3(0.0);
#else
    ROUGHNESS = v_emission.w;
    EMISSION = v_emission.rgb;
#endif
    SPECULAR = -1.0;
#ifdef CUSTOM_PROGRAM
    UV = v_uv;
    VERTEX_LOCAL = v_local;
#else
    UV = vec2(0.0);
    VERTEX_LOCAL = vec3(0.0);
#endif
    WORLD_POS = v_world;
    CAMERA_POS = u_camera.xyz;
    TIME = u_camera.w;
    vec3 n = normalize(v_normal);
    NORMAL = gl_FrontFacing ? n : -n;
    fragment();
#ifdef CUSTOM_PROGRAM
    NORMAL = normalize(NORMAL);
#endif

    vec3 color = ALBEDO;
    if (LIT) {
        vec3 N = NORMAL;
        float rough = clamp(ROUGHNESS, 0.0, 1.0);
        float specular_strength = SPECULAR < 0.0 ? 0.5 * (1.0 - rough) : SPECULAR;
        // Highlights only where the surface has any: flat rough materials skip
        // the view vector and the powers altogether.
        bool shiny = MAY_SHINE && specular_strength > 0.0;
        vec3 V = vec3(0.0);
        float shininess = 1.0;
        if (shiny) {
            V = normalize(CAMERA_POS - WORLD_POS);
            shininess = exp2(10.0 * (1.0 - rough) + 1.0);
        }
        vec3 diffuse = u_ambient.rgb;
        vec3 highlight = vec3(0.0);
        if (u_sun_dir.w > 0.5) {
            vec3 L = -u_sun_dir.xyz;
            float ndl = max(dot(N, L), 0.0);
#ifdef FULL_DETAIL
            float vis = (u_sun_color.w > 0.5 && ndl > 0.0) ? sun_visibility(WORLD_POS, N, ndl) : 1.0;
#elif defined(VARIANT_SHADOWS)
            float vis = sun_visibility(WORLD_POS, N, ndl);
#else
            float vis = 1.0;
#endif
            diffuse += u_sun_color.rgb * ndl * vis;
            if (shiny && ndl > 0.0)
                highlight += u_sun_color.rgb * pow(max(dot(N, normalize(L + V)), 0.0), shininess) * specular_strength * vis;
        }
        // Only the lights that reach this instance (the same for all its fragments).
        // A software rasterizer runs the loop's body for every fragment whether
        // it breaks or not, so the fast path loops only as often as the draw's
        // most lit instance needs.
#if POINT_LIGHT_COUNT > 0
        for (int k = 0; k < POINT_LIGHT_COUNT; ++k) {
            int i = int(v_lights[k]);
            if (i < 0) break;
            vec3 to = u_light_pos[i].xyz - WORLD_POS;
            float range = u_light_pos[i].w;
            float d2 = dot(to, to);
            if (d2 >= range * range) continue;
            float d = sqrt(d2);
            vec3 L = to / max(d, 1e-4);
            float fall = 1.0 - d / range;
            float att = fall * fall;
            float ndl = max(dot(N, L), 0.0);
            diffuse += u_light_color[i].rgb * ndl * att;
            if (shiny && ndl > 0.0)
                highlight += u_light_color[i].rgb * pow(max(dot(N, normalize(L + V)), 0.0), shininess) * specular_strength * att;
        }
#endif
        color = ALBEDO * diffuse + highlight;
    }
    color += EMISSION;
#ifdef FOG_FROM_VERTEX
    color = mix(u_fog.rgb, color, v_fog);
#else
    if (u_fog.w > 0.0) {
        float visibility = exp(-u_fog.w * length(WORLD_POS - CAMERA_POS));
        color = mix(u_fog.rgb, color, visibility);
    }
#endif
    frag_color = vec4(color, KEEPS_ALPHA ? clamp(ALPHA, 0.0, 1.0) : 1.0);
}
#endif
)";
    return s;
}

// Uses the same instance rows as the surface shader, so a caster stands in the light's view where
// its instance stands in the world.
const char* const DEPTH_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 3) in vec4 i_row0;
layout(location = 4) in vec4 i_row1;
layout(location = 5) in vec4 i_row2;
uniform mat4 u_light_vp;
void main() {
    vec4 local = vec4(a_position, 1.0);
    vec3 world = vec3(dot(i_row0, local), dot(i_row1, local), dot(i_row2, local));
    gl_Position = u_light_vp * vec4(world, 1.0);
}
)";

// Nothing to output: the depth is written from gl_Position without help from the shader.
const char* const DEPTH_FRAGMENT = R"(#version 330 core
void main() {}
)";

// Needs no vertex attributes, just a draw of three vertices: IDs 0, 1 and 2 give (-1,-1), (3,-1)
// and (-1,3), which cover the screen. With z equal to w the depth is exactly 1, so over a buffer
// cleared to 1 the depth test must accept equal values.
const char* const SKY_VERTEX = R"(#version 330 core
out vec2 v_ndc;
void main() {
    // One triangle over the whole screen, at the far plane.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    v_ndc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";


// Follows "#version 330 core" and the frame block.
const char* const SKY_FRAGMENT = R"(
in vec2 v_ndc;
out vec4 frag_color;
void main() {
    vec4 far_point = u_inv_view_projection * vec4(v_ndc, 1.0, 1.0);
    vec3 dir = normalize(far_point.xyz / far_point.w - u_camera.xyz);
    // Kept in step with engine::sky_color.
    float t = pow(min(abs(dir.y), 1.0), u_sky_top.w);
    t = t * t * (3.0 - 2.0 * t);
    vec3 c = dir.y >= 0.0 ? mix(u_sky_horizon.rgb, u_sky_top.rgb, t) : mix(u_ground_horizon.rgb, u_ground_bottom.rgb, t);
    frag_color = vec4(c, 1.0);
}
)";

// Positions are in the units of u_screen, from the top left with y down: on an 800 by 600 screen,
// (0,0) becomes (-1,1) and (400,150) becomes (0,0.5).
const char* const CANVAS_VERTEX = R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position.x / u_screen.x * 2.0 - 1.0, 1.0 - a_position.y / u_screen.y * 2.0, 0.0, 1.0);
}
)";

// All three modes put out premultiplied colour, so one blend setting (one, one minus source alpha)
// serves them all. Red at alpha 0.5 with coverage 0.5 gives (0.25,0,0,0.25).
const char* const CANVAS_FRAGMENT = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform int u_mode;  // 0 coverage (glyph atlas), 1 straight-alpha picture, 2 premultiplied picture
out vec4 frag_color;
void main() {
    vec4 t = texture(u_texture, v_uv);
    vec4 c = vec4(v_color.rgb * v_color.a, v_color.a);
    if (u_mode == 0) frag_color = c * t.r;
    else if (u_mode == 1) frag_color = vec4(t.rgb * t.a, t.a) * c;
    else frag_color = t * c;
}
)";

} // namespace engine::gl_shaders
