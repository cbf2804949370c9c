#pragma once
#include <string>
#include <vector>

namespace rivera {

// One level of the riverbank level file, as read: its tile rows (top row
// first), declared width and texts. Row r spans heights `alto() - 1 - r` to
// `alto() - r`; column c spans x from c to c + 1. Rows may be shorter than
// the width: past its end a row holds nothing.
class Nivel {
public:
    std::vector<std::string> filas;
    int ancho = 0;
    // The whole name; the part after its last "·" is the title on screen.
    std::string nombre;
    std::string subtitulo;
    // The boss's name as it presents itself.
    std::string jefe;

    int alto() const { return int(filas.size()); }
    // The part of `nombre` after its last "·", white space trimmed; the whole
    // name, trimmed, when it has no "·".
    std::string titulo() const;

    // The tile at a column and row; empty air ('.') outside the grid or past
    // the end of the row.
    char casilla(int columna, int fila) const;
    bool solido(int columna, int fila) const;

    // Heights and rows: the row holding height y, and a row's lower edge.
    int fila_de(double y) const;
    double base_de_fila(int fila) const { return alto() - 1 - fila; }
    // Where the player appears: x = 4, two units above row 8's lower edge.
    double entrada_y() const;
};

} // namespace rivera
