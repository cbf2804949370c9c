#pragma once

namespace comun {

// The two ways of playing: the side-on riverbank and the third-person trail.
enum class Modo { SENDERO, RIVERA };

} // namespace comun
