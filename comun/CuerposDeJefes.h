#pragma once
#include "comun/KitDeCuerpos.h"
#include "comun/Modo.h"

#include <array>
#include <string_view>

namespace engine {
class Node3D;
}

namespace comun {

// The bosses' bodies, described facing +z. The trail builds them so, each of
// the Teju Jagua's heads a pivot of its own turned a little outward; the
// riverbank lays the same parts side-on through a profile kit (but for those
// facing the viewer), all flat under one pivot, with a longer rising tail on
// the Teju Jagua, its heads fanned out to be seen from the side, and the
// Tau's ring of lumps as a row. Sizes, scale and glints are the caller's.
class CuerposDeJefes {
public:
    static constexpr std::array<std::string_view, 8> CLASES{
        "teju", "mboi", "monai", "jasy", "kurupi", "aoao", "luiso", "tau",
    };

    // Whether the riverbank lays this kind side-on (all but the three that
    // face the viewer).
    static bool de_perfil(std::string_view clase);

    // Builds the body of kind `clase` under `pivote`; false (and nothing
    // built) for a kind that is not a boss.
    static bool construir(std::string_view clase, Modo modo, const KitDeCuerpos& kit, engine::Node3D& pivote);

    // One of the Teju Jagua's heads around `centro`, facing +z.
    static void cabeza_teju(const KitDeCuerpos& kit, engine::Node3D& padre, const glm::vec3& centro);
};

} // namespace comun
