/*
 * Checks a level's own reading of its data, with no world or engine: the title cut from its name,
 * and the conversions between tiles, rows and heights. Each Nivel is filled in by hand, so short
 * rows and odd names can be tried directly.
 */
#include "rivera/guiones/Nivel.h"

#include <gtest/gtest.h>

using rivera::Nivel;

TEST(Nivel, ElTituloEsLoQueSigueAlUltimoPunto) {
    struct Caso { const char* nombre; const char* titulo; };
    // The last dot counts, with or without spaces around it; spaces and tabs are trimmed, and a
    // name ending in the dot gives an empty title.
    const Caso casos[] = {
        {"ORILLA", "ORILLA"},
        {"  ORILLA  ", "ORILLA"},
        {"Rivera 1 \u00b7 KA'AGUY", "KA'AGUY"},
        {"Rivera 1 \u00b7 El monte \u00b7  YSYRY PYTÃ\t", "YSYRY PYTÃ"},
        {"a\u00b7b", "b"},
        {"sin titulo \u00b7", ""},
    };
    for (const Caso& c : casos) {
        Nivel n;
        n.nombre = c.nombre;
        EXPECT_EQ(n.titulo(), c.titulo) << c.nombre;
    }
}

TEST(Nivel, CasillasFilasYAlturas) {
    Nivel n;
    n.ancho = 6;
    n.filas = {"......", "..=", "#?^###"};
    EXPECT_EQ(n.alto(), 3);
    EXPECT_EQ(n.casilla(2, 1), '=');
    EXPECT_EQ(n.casilla(3, 1), '.');   // past the row's end: nothing
    EXPECT_EQ(n.casilla(-1, 2), '.');
    EXPECT_EQ(n.casilla(0, 3), '.');
    EXPECT_TRUE(n.solido(1, 2));
    EXPECT_FALSE(n.solido(2, 2));      // thorns are not ground
    EXPECT_FALSE(n.solido(4, 1));
    // Row r spans heights alto - 1 - r to alto - r.
    EXPECT_EQ(n.base_de_fila(2), 0.0);
    // A height on the border between two rows belongs to the lower one: 0.0 is already below row
    // 2, and 3.0 is still row 0.
    EXPECT_EQ(n.fila_de(0.0), 3);
    EXPECT_EQ(n.fila_de(0.01), 2);
    EXPECT_EQ(n.fila_de(2.99), 0);
    EXPECT_EQ(n.fila_de(3.0), 0);
    EXPECT_EQ(n.fila_de(3.01), -1);
    // Far heights stop at -1 above and alto() below, so huge values do not overflow the row
    // number.
    EXPECT_EQ(n.fila_de(1e30), -1);
    EXPECT_EQ(n.fila_de(-1e30), 3);
    // The entry is alto - 7, here 3 - 7; a low level gives a negative height, with no clamping.
    EXPECT_EQ(n.entrada_y(), -4.0);
}
