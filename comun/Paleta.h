#pragma once
#include <glm/glm.hpp>

namespace comun {

// The interface colours that the overlays and both HUDs share (RGB, 0 to 1).
struct Paleta {
    static constexpr glm::vec3 BONE{0.949f, 0.918f, 0.839f};
    static constexpr glm::vec3 ORO{0.988f, 0.808f, 0.259f};
    static constexpr glm::vec3 TEAL{0.243f, 0.769f, 0.714f};
    // The HUDs' full hearts and boss bar.
    static constexpr glm::vec3 ROJO_HUD{0.878f, 0.243f, 0.196f};
    // The HUDs' message box and boss bar backing.
    static constexpr glm::vec4 TINTA{0.078f, 0.051f, 0.122f, 0.55f};
};

} // namespace comun
