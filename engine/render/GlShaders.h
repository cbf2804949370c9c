#pragma once
#include "engine/render/SurfaceProgram.h"

#include <cstdint>
#include <string>

namespace engine::gl_shaders {

// The frame's shared uniform block, in std140 layout (see GlBackend's FrameBlock).
extern const char* const FRAME_BLOCK;

// Which fragment path a surface shader is compiled for, chosen from the
// material's kind when it is drawn: what a material has not (lighting,
// highlights, shadows) costs nothing, not even a branch.
struct SurfaceVariant {
    enum : uint32_t {
        FULL = 1,         // the reference path: every choice made at run time, a four-lookup shadow filter
        UNSHADED = 2,     // colour and emission only
        TRANSPARENT = 4,  // keeps its alpha
        SPECULAR = 8,     // has highlights
        SHADOWS = 16,     // receives the sun's shadow
        ONE_LOOKUP = 32,  // with a single shadow lookup (sharper edges) instead of four
        DOUBLE_SIDED = 512,  // drawn from both faces (after the point lights' bits)
        FRAGMENT_FOG = 1024,  // fogged per fragment: some of its pieces are too long to fog per vertex
        NO_EMISSION = 2048,   // glows nowhere and has no highlights: its emission and roughness go unread
        // Lit at its corners: a plain faceted piece without highlights or point
        // lights (or an unshaded one), whose light and fog are the same worked
        // out per vertex; fragments only add the sun times its shadow.
        VERTEX_LIGHT = 4096,
    };
    // The most point lights one instance of the draw takes (0 to 4), in bits 6 to 8:
    // the loop over them runs that many times, however few a fragment needs.
    static constexpr uint32_t POINT_LIGHT_SHIFT = 6;
    static constexpr uint32_t point_lights(uint32_t count) { return count << POINT_LIGHT_SHIFT; }
};

// The lit/unshaded surface shader, with a surface program's parts (or none) spliced in.
std::string surface_vertex(const SurfaceProgram* program, uint32_t variant = SurfaceVariant::FULL);
std::string surface_fragment(const SurfaceProgram* program, uint32_t variant = SurfaceVariant::FULL);

extern const char* const DEPTH_VERTEX;
extern const char* const DEPTH_FRAGMENT;
extern const char* const SKY_VERTEX;
extern const char* const SKY_FRAGMENT;
extern const char* const CANVAS_VERTEX;
extern const char* const CANVAS_FRAGMENT;

} // namespace engine::gl_shaders
