/*
 * Turns a level's grid into placements for moss tufts and stones on solid tiles that have air
 * beneath them. Both placement passes walk the grid row by row, filter it through es_voladizo and
 * take their variation from azar, a hash of tile and draw number. No random state is carried
 * along, so a tile's result does not depend on the tiles visited before it. The two shared meshes
 * are built at first use, and the transforms are made to fit their origins.
 */
#include "rivera/guiones/Voladizos.h"

#include "engine/render/Primitives.h"
#include "rivera/guiones/Casillas.h"

#include <cstdint>

namespace rivera {

namespace {

// A number in [0, 1) that depends on the tile and the draw alone.
float azar(int columna, int fila, int cual) {
    // Unsigned arithmetic lets the products wrap without undefined behaviour, negative coordinates
    // included. Only 24 bits are kept at the end because a float holds that many exactly; more
    // could round up to 1 and break the half-open range.
    uint32_t h = uint32_t(columna) * 73856093u ^ uint32_t(fila) * 19349663u ^ uint32_t(cual) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return float(h & 0xffffffu) / float(0x1000000u);
}

// The front face of a tile's box: ground boxes reach 0.5 toward the viewer, logs 0.4.
float frente(char t) { return t == Casillas::SOPORTE ? 0.4f : 0.5f; }

} // namespace

bool Voladizos::es_voladizo(const Nivel& nivel, int columna, int fila) {
    const char t = nivel.casilla(columna, fila);
    if (t != Casillas::SUELO && t != Casillas::SOPORTE) return false;
    // The bottom row never counts, since there is no row under it to look at.
    return fila + 1 < nivel.alto() && !nivel.solido(columna, fila + 1);
}

std::vector<engine::Transform3D> Voladizos::matas(const Nivel& nivel) {
    std::vector<engine::Transform3D> todas;
    for (int r = 0; r < nivel.alto(); ++r)
        for (int c = 0; c < int(nivel.filas[size_t(r)].size()); ++c) {
            if (!es_voladizo(nivel, c, r)) continue;
            const float abajo = float(nivel.base_de_fila(r));
            // With two tufts, the first lands 0.075 to 0.425 into the tile and the second 0.575 to
            // 0.925. Tufts use draws 0 to 5 and stones 7 to 11, so a third tuft would share draws
            // with the stones.
            for (int k = 0; k < MATAS_POR_CASILLA; ++k) {
                // One in each part of the tile, so that they never bunch.
                const float x = float(c) + (float(k) + 0.15f + 0.7f * azar(c, r, 3 * k)) / MATAS_POR_CASILLA;
                const float largo = LARGO_MIN + (LARGO_MAX - LARGO_MIN) * azar(c, r, 3 * k + 1);
                const float z = Z_MATAS + 0.2f * (azar(c, r, 3 * k + 2) - 0.5f);
                // Shares its draw with z, so the wider tufts are also the ones nearer the viewer.
                const float ancho = 0.8f + 0.5f * azar(c, r, 3 * k + 2);
                // The top is sunk 0.05 into the tile, so no gap shows at the underside.
                todas.push_back(engine::Transform3D::scaled_then_rotated({x, abajo + 0.05f, z}, {ancho, largo, ancho},
                                                                         glm::vec3(0.0f)));
            }
        }
    return todas;
}

std::vector<engine::Transform3D> Voladizos::piedras(const Nivel& nivel) {
    std::vector<engine::Transform3D> todas;
    for (int r = 0; r < nivel.alto(); ++r)
        for (int c = 0; c < int(nivel.filas[size_t(r)].size()); ++c) {
            // About 55 of every 100 overhanging tiles get a stone.
            if (!es_voladizo(nivel, c, r) || azar(c, r, 7) < 0.45f) continue;
            const float x = float(c) + 0.2f + 0.6f * azar(c, r, 8);
            const float y = float(nivel.base_de_fila(r)) + 0.25f + 0.5f * azar(c, r, 9);
            const float tam = 0.7f + 0.6f * azar(c, r, 10);
            todas.push_back(engine::Transform3D::scaled_then_rotated(
                {x, y, frente(nivel.casilla(c, r))}, glm::vec3(tam), {0.0f, 0.0f, 3.0f * azar(c, r, 11)}));
        }
    return todas;
}

const engine::MeshPtr& Voladizos::mata() {
    static const engine::MeshPtr malla = [] {
        // Moved down half its height so that scaling y by a tuft's length stretches it downward
        // from a fixed top.
        const engine::primitives::MeshPart partes[] = {
            {engine::primitives::sphere(0.11f, 1.0f, 7, 5), engine::Transform3D::translation({0.0f, -0.5f, 0.0f})}};
        return engine::primitives::merge(partes);
    }();
    return malla;
}

const engine::MeshPtr& Voladizos::piedra() {
    static const engine::MeshPtr malla = engine::primitives::sphere(0.16f, 0.2f, 7, 4);
    return malla;
}

} // namespace rivera
