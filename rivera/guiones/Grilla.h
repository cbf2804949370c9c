#pragma once
#include "rivera/guiones/Nivel.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace rivera {

// The loaded level's tile grid as the world plays it (lightning opens its
// platforms), and the questions the world and its actors ask of it. Tiles,
// rows and heights are the level's (Nivel): row 0 is the top row, past a
// row's end there is no tile.
class Grilla {
public:
    Grilla() = default;
    explicit Grilla(Nivel nivel);

    const Nivel& nivel() const { return _nivel; }
    const std::vector<std::string>& filas() const { return _nivel.filas; }
    int alto() const { return _nivel.alto(); }
    int ancho() const { return _nivel.ancho; }

    char tile(int c, int r) const { return _nivel.casilla(c, r); }
    bool solido(int c, int r) const { return _nivel.solido(c, r); }
    // Writes a tile that stands in the grid; a place outside it is left alone.
    void poner(int c, int r, char t);

    int fila_de(float y) const { return _nivel.fila_de(y); }
    static int columna_de(float x);
    float base_de_fila(int r) const { return float(_nivel.base_de_fila(r)); }
    // The tile's centre and foot (the middle of its lower edge), at z −0.5.
    glm::vec3 centro(int c, int r) const;
    glm::vec3 pie(int c, int r) const;

    // ---- queries ----
    bool hay_solido(float x, float y) const;
    // A thorn bush in the tile holding that point.
    bool peligro_en(float x, float y) const;
    // The top of the stack of solid tiles standing on the bottom row in x's column, or −1.
    float suelo_firme(float x) const;
    // The top of the highest solid tile of x's column; 1.0 without one, 2.0 outside the level.
    float piso_bajo(float x) const;

    // One box per row for every maximal run of solid tiles, columns x0 to x1 − 1.
    struct Tramo {
        int fila;
        int x0;
        int x1;
    };
    std::vector<Tramo> tramos() const;

private:
    Nivel _nivel;
};

} // namespace rivera
