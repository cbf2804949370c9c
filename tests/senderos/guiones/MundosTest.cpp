/*
 * Checks the fixed table of worlds and that of their visual profiles, both looked up by a world
 * number that starts at 1. Lookups are compared by address, so they must return the table's own
 * entry. The remaining tests hold the data to what its readers expect: known letters and codes,
 * valid ranges and one boss per world.
 */
#include "senderos/guiones/Mundos.h"

#include "senderos/guiones/Grilla.h"

#include <gtest/gtest.h>

using senderos::Grilla;
using senderos::Mundos;

TEST(Mundos, ElMundoNLeeLaEntradaNMenosUno) {
    EXPECT_EQ(Mundos::registro(1).nombre, "KA'AGUY RAPE");
    EXPECT_EQ(&Mundos::registro(1), &Mundos::MUNDOS.front());
    EXPECT_EQ(&Mundos::perfil(1), &Mundos::PERFILES.front());
    EXPECT_EQ(Mundos::registro(8).nombre, "TAU RÓGA");
    EXPECT_EQ(&Mundos::perfil(8), &Mundos::PERFILES.back());
    EXPECT_EQ(Mundos::registro(5).ancho, 38);
    EXPECT_EQ(Mundos::perfil(5).saturacion, 1.3f);
}

// Numbers below 1 give world 1 and numbers above 8 give world 8, so a lookup has no failure for
// callers to handle.
TEST(Mundos, NumerosFueraDeRangoSeAcotan) {
    EXPECT_EQ(&Mundos::registro(0), &Mundos::registro(1));
    EXPECT_EQ(&Mundos::registro(-40), &Mundos::registro(1));
    EXPECT_EQ(&Mundos::registro(9), &Mundos::registro(8));
    EXPECT_EQ(&Mundos::perfil(0), &Mundos::perfil(1));
    EXPECT_EQ(&Mundos::perfil(1000), &Mundos::perfil(8));
}

TEST(Mundos, SoloElMundoSieteTieneParedDeTierra) {
    for (int n = 1; n <= Mundos::CANTIDAD; ++n)
        EXPECT_EQ(Mundos::perfil(n).pared.has_value(), n == 7) << "world " << n;
}

TEST(Mundos, LosCaracolesSonLosMundosCincoYOcho) {
    // World 5 is a spiral that turns like the rest; world 8 is the one with the direction
    // reversed.
    for (int n = 1; n <= Mundos::CANTIDAD; ++n) {
        const bool caracol = n == 5 || n == 8;
        EXPECT_EQ(Mundos::registro(n).trazado, caracol ? "caracol" : "serpiente") << "world " << n;
        EXPECT_EQ(Mundos::registro(n).sentido, n == 8 ? -1 : 1) << "world " << n;
    }
}

// The generator and the population only understand boss letters and critter
// codes of the cell vocabulary.
TEST(Mundos, CadaRegistroUsaCodigosDeLaGrilla) {
    for (int n = 1; n <= Mundos::CANTIDAD; ++n) {
        const Mundos::Registro& r = Mundos::registro(n);
        EXPECT_NE(Grilla::jefe(r.jefe), nullptr) << "world " << n;
        EXPECT_EQ(r.eco, n);
        EXPECT_FALSE(r.bichos.empty()) << "world " << n;
        for (char b : r.bichos) EXPECT_NE(Grilla::BICHOS.find(b), std::string_view::npos) << "world " << n << " " << b;
        // A range with its ends swapped or starting at 0 would leave no valid length to pick.
        EXPECT_LE(r.tramo.minimo, r.tramo.maximo) << "world " << n;
        EXPECT_GE(r.tramo.minimo, 1) << "world " << n;
    }
}

TEST(Mundos, CadaJefeApareceUnaVez) {
    std::string letras;
    for (const Mundos::Registro& r : Mundos::MUNDOS) letras.push_back(r.jefe);
    // One string fixes both the set and the order: eight different letters, the first for world 1.
    EXPECT_EQ(letras, "TMNJUALZ");
}
