#pragma once
#include <glm/vec2.hpp>

namespace senderos {

// A cell coordinate of a trail grid: x is the column (east), y the row (south).
using Celda = glm::ivec2;

} // namespace senderos
