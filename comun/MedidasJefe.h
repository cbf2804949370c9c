#pragma once
#include <string_view>

namespace comun {

// What a boss's body sets on the boss: its collision width and height, the
// scale of its body pivot (trail mode; 1 on the riverbank) and, for the two
// bosses whose bodies name themselves, the title and subtitle it presents
// with (empty for the others; the world's values replace them).
struct MedidasJefe {
    float ancho = 3.2f;
    float alto = 2.4f;
    float escala = 1.0f;
    std::string_view nombre;
    std::string_view bajada;
};

} // namespace comun
