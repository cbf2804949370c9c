/*
 * Holds the constant tables of the trail worlds and looks them up by world number, both lookups
 * sharing one index helper so that a world's record and palette always come from the same
 * position.
 */
#include "senderos/guiones/Mundos.h"

#include <algorithm>
#include <numbers>

namespace senderos {

// Rows are found by position, not by the eco column, so reordering them renumbers the worlds.
// Values fill the fields in declaration order; swapping two neighbouring ints still compiles.
const std::array<Mundos::Registro, Mundos::CANTIDAD> Mundos::MUNDOS{{
    {"KA'AGUY RAPE", "el camino del monte", 1, 'T', true, false, 66, 26, "serpiente", 1, {5, 10}, 4, "3214"},
    {"YSYRY PYTÃ", "el río que no devuelve", 2, 'M', true, true, 70, 28, "serpiente", 1, {7, 12}, 4, "3251y"},
    {"YVOTY ÑU", "el campo de las flores", 3, 'N', true, false, 68, 27, "serpiente", 1, {9, 14}, 5, "3542y"},
    {"ASAJE PYTU", "el vapor de la siesta", 4, 'J', false, false, 54, 26, "serpiente", 1, {3, 6}, 6, "423g"},
    {"YVYRA PY'A", "el corazón del árbol", 5, 'U', false, true, 38, 30, "caracol", 1, {5, 10}, 4, "123n"},
    {"TAPE MOKÕI", "el camino que se duplica", 6, 'A', true, false, 70, 28, "serpiente", 1, {8, 13}, 4, "3542y"},
    {"TYVY RAPE", "el camino de las tumbas", 7, 'L', false, true, 52, 28, "serpiente", 1, {4, 7}, 7, "124g"},
    {"TAU RÓGA", "la casa de Tau", 8, 'Z', false, true, 44, 27, "caracol", -1, {5, 10}, 4, "123n"},
}};

const std::array<Mundos::Perfil, Mundos::CANTIDAD>& Mundos::PERFILES = comun::Perfil::TODOS;

namespace {
constexpr float GRADO = std::numbers::pi_v<float> / 180.0f;
}

// Angles are written in degrees and stored in radians: -52 becomes about -0.91.
const comun::LuzDelMundo Mundos::LUZ{.giro_del_sol = {-52.0f * GRADO, -38.0f * GRADO, 0.0f},
                                     .energia_del_sol = 0.85f,
                                     .ambiente = 1.05f,
                                     .niebla = 0.012f};

namespace {
// Clamping comes before the subtraction, so 0 gives entry 0 and 12 gives entry 7, never a negative
// turned into a huge index.
std::size_t indice(int mundo) { return static_cast<std::size_t>(std::clamp(mundo, 1, Mundos::CANTIDAD) - 1); }
} // namespace

const Mundos::Registro& Mundos::registro(int mundo) { return MUNDOS[indice(mundo)]; }

const Mundos::Perfil& Mundos::perfil(int mundo) { return PERFILES[indice(mundo)]; }

} // namespace senderos
