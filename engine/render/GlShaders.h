#pragma once
#include "engine/render/SurfaceProgram.h"

#include <string>

namespace engine::gl_shaders {

// The frame's shared uniform block, in std140 layout (see GlBackend's FrameBlock).
extern const char* const FRAME_BLOCK;

// The lit/unshaded surface shader, with a surface program's parts (or none) spliced in.
std::string surface_vertex(const SurfaceProgram* program);
std::string surface_fragment(const SurfaceProgram* program);

extern const char* const DEPTH_VERTEX;
extern const char* const DEPTH_FRAGMENT;
extern const char* const SKY_VERTEX;
extern const char* const SKY_FRAGMENT;
extern const char* const CANVAS_VERTEX;
extern const char* const CANVAS_FRAGMENT;

} // namespace engine::gl_shaders
