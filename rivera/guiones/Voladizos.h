#pragma once
#include "engine/core/Transform3D.h"
#include "engine/render/Mesh.h"
#include "rivera/guiones/Nivel.h"

#include <glm/glm.hpp>

#include <vector>

namespace rivera {

// What hangs from the ground and the support logs where air lies under them
// (the roofs over the way, the ledges over a lower one), so that a long roof
// reads as the bank's earth overhead and not as a slab: tufts of moss
// hanging from its underside, behind the plane the player moves in (soft and
// rounded, never to be taken for thorns), and stones set in its front face. Each tile's share is drawn from the tile's own place, so a level
// and its reloads look the same; platforms and blocks carry none.
class Voladizos {
public:
    static constexpr int MATAS_POR_CASILLA = 2;
    static constexpr float LARGO_MIN = 0.2f, LARGO_MAX = 0.45f;  // how far a tuft hangs
    static constexpr float Z_MATAS = -0.25f;                      // behind the player's plane
    static constexpr float OSCURO_MUSGO = 0.72f;                  // the level's grass, in the shade
    static constexpr glm::vec3 COLOR_PIEDRA{0.56f, 0.53f, 0.49f};

    // Whether the tile is a solid one of earth with air under it.
    static bool es_voladizo(const Nivel& nivel, int columna, int fila);
    // Where the tufts and the stones of the level's overhangs go.
    static std::vector<engine::Transform3D> matas(const Nivel& nivel);
    static std::vector<engine::Transform3D> piedras(const Nivel& nivel);

    // A tuft: a narrow lump one unit long, its top at the origin.
    static const engine::MeshPtr& mata();
    // A stone: a flattened lump, its middle at the origin.
    static const engine::MeshPtr& piedra();
};

} // namespace rivera
