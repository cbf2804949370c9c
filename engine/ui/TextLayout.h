#pragma once
#include "engine/ui/Control.h"

#include <string_view>

namespace engine {

class Font;

// Measures shared by the controls that show text: all in interface units.
namespace text_layout {

float width(Font* font, std::string_view text, float size);
float line_height(Font* font, float size);
// The baseline of one line set in a box of that height at that alignment.
float baseline_in(Font* font, float size, float box_top, float box_height, Align align);
// Where a line of that width starts in a box at that alignment.
float start_in(float text_width, float box_left, float box_width, Align align);

} // namespace text_layout
} // namespace engine
