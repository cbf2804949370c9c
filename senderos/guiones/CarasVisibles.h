#pragma once
#include "engine/core/Transform3D.h"
#include "senderos/guiones/Celda.h"

#include <vector>

namespace senderos {

// The faces of the world's boxes that anyone can see, for drawing walls and
// floor with a quad per face instead of a whole box per cell: no bottoms, no
// top under a box stacked on it, and of each side only the stretches that no
// neighbouring box covers (so between two walls only what the taller one shows
// above the other). Faces at the grid's edge stay, as they cast the sun's shadow.
// Each block stands on one cell, spans the cell, and belongs to a batch.
class CarasVisibles {
public:
    // A block that hides its neighbours' faces but shows none of its own:
    // the ground under the walls, where no one ever looks.
    static constexpr int SIN_DIBUJO = -1;

    CarasVisibles(int ancho, int alto, float celda);

    // A box over the whole of cell `c` from height `abajo` to `arriba`, in
    // batch `lote` (0 or more) or SIN_DIBUJO.
    void poner(Celda c, float abajo, float arriba, int lote);

    // The transforms, batch by batch, that turn the unit square of the xz plane
    // (facing +y, centred) into each face that can be seen; `lotes` batches.
    std::vector<std::vector<engine::Transform3D>> caras(int lotes) const;

private:
    struct Bloque {
        float abajo;
        float arriba;
        int lote;
    };
    const std::vector<Bloque>* bloques(Celda c) const;
    void lados(Celda c, const Bloque& b, std::vector<std::vector<engine::Transform3D>>& out) const;

    int _ancho;
    int _alto;
    float _celda;
    std::vector<std::vector<Bloque>> _celdas;
};

} // namespace senderos
