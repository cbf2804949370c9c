/*
 * Checks what a level character means: the creature or boss it gives, which can depend on the
 * world, and whether it is solid, along with which worlds are night.
 */
#include "rivera/guiones/Casillas.h"

#include <gtest/gtest.h>

#include <string_view>

using rivera::Casillas;

TEST(Casillas, CodigosYReglasDelMundo) {
    // The pairs straddle the world where a digit changes creature: '1' changes between worlds 3
    // and 4, '2' between 4 and 5.
    EXPECT_EQ(Casillas::bicho('1', 3)->clase, "pora");
    EXPECT_EQ(Casillas::bicho('1', 4)->clase, "malavision");
    EXPECT_EQ(Casillas::bicho('2', 4)->clase, "kai");
    EXPECT_EQ(Casillas::bicho('2', 5)->clase, "pombero");
    EXPECT_EQ(Casillas::bicho('6', 8)->clase, "pora");
    EXPECT_EQ(Casillas::bicho('5', 1)->sobre_pie, 2.2);
    EXPECT_EQ(Casillas::bicho('y', 1)->modo, "acecha_agua");
    EXPECT_EQ(Casillas::bicho('t', 1), nullptr);
    EXPECT_EQ(Casillas::jefe('t'), nullptr);
    EXPECT_EQ(Casillas::jefe('Z')->clase, "tau");
    EXPECT_EQ(Casillas::jefe('A')->hp, 3);
    // Looping over a string_view leaves out the literal's closing null, which would otherwise be
    // tested as one more tile.
    for (char c : std::string_view("#=?!S")) EXPECT_TRUE(Casillas::es_solido(c)) << c;
    for (char c : std::string_view(".^oCF3T ")) EXPECT_FALSE(Casillas::es_solido(c)) << c;
    EXPECT_TRUE(Casillas::es_noche(2));
    EXPECT_FALSE(Casillas::es_noche(3));
    EXPECT_TRUE(Casillas::es_noche(12));  // taken as world 8
    // Below the range the number rises to 1, just as 12 comes down to 8.
    EXPECT_EQ(Casillas::mundo_valido(0), 1);
}
