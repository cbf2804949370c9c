#pragma once
#include "comun/KitDeCuerpos.h"
#include "comun/Modo.h"

#include <array>
#include <string_view>

namespace engine {
class Node3D;
}

namespace comun {

// The critters' bodies, the same in both modes but for the jaguar (the trail
// one is the larger build, spotted on both flanks), the goblin's crown
// spikes (trail only) and the apparition's arms (brown on the trail, grey on
// the riverbank). Heights are from the critter's base; the profile animals
// face +x, the others +z. Sizes, speeds and glints are the caller's.
class CuerposDeBichos {
public:
    static constexpr std::array<std::string_view, 10> CLASES{
        "mboimi", "kai", "pombero", "guyra", "pora", "malavision", "tatu", "jaguarete", "nandu", "jakare",
    };

    // Builds the body of kind `clase` under `pivote`; any other kind is one
    // plain sphere.
    static void construir(std::string_view clase, Modo modo, const KitDeCuerpos& kit, engine::Node3D& pivote);
};

} // namespace comun
