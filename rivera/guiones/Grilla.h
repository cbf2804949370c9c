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
    // Whether the `filas` rows over a surface at height y in column c leave
    // room: the first holds air or an avatí, none holds a solid tile. Rows
    // above the top count only when at least one row was seen.
    bool libre_encima(int c, float y, int filas) const;
    // The nearest place to x, not left of `desde`, with firm ground and three
    // rows of room: x, then x + 1, x − 1, x + 2… within [2, ancho − 2], up
    // to 39 away; without one, max(x, desde) within the level on whatever
    // ground it has (firm, else the column's top). At z −0.4.
    glm::vec3 suelo_libre(float x, float desde) const;

    // A tile's key, "column,row", as the taken tiles are remembered.
    static std::string clave(int c, int r);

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
