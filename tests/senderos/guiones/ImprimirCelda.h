#pragma once
#include "senderos/guiones/Celda.h"

#include <ostream>

// Lets GoogleTest print cell coordinates as (x, y) in failure messages.
namespace glm {
inline void PrintTo(const ivec2& c, std::ostream* os) { *os << "(" << c.x << ", " << c.y << ")"; }
} // namespace glm
