#pragma once
#include "engine/core/Node.h"

#include <memory>

namespace engine {

// The renderer's benchmark screen ("bench/render"): a 70 × 30 grid of floor
// and wall blocks, 6,000 scenery pieces of 3 shapes in 12 colours, 40
// creatures of 30 parts each moving every frame, 6 point lights, a
// transparent rippling water surface of 200 cells, sun shadows, and a camera
// travelling through it all.
std::unique_ptr<Node> make_render_bench();

} // namespace engine
