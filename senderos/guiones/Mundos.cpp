#include "senderos/guiones/Mundos.h"

#include <algorithm>

namespace senderos {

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

// Columns: cielo_alto, cielo_bajo, pasto, tierra, copa, tronco, pared, agua,
// turbidez, luz, ambiente, fondo, saturacion.
const std::array<Mundos::Perfil, Mundos::CANTIDAD> Mundos::PERFILES{{
    {{0.369f, 0.706f, 0.878f}, {0.651f, 0.863f, 0.933f}, {0.431f, 0.769f, 0.345f}, {0.69f, 0.455f, 0.259f},
     {0.392f, 0.745f, 0.345f}, {0.408f, 0.29f, 0.196f}, std::nullopt, {0.22f, 0.64f, 0.56f},
     0.25f, {1.0f, 0.98f, 0.94f}, 0.8f, 0.92f, 1.38f},
    {{0.404f, 0.616f, 0.729f}, {0.788f, 0.792f, 0.741f}, {0.475f, 0.702f, 0.353f}, {0.616f, 0.435f, 0.29f},
     {0.4f, 0.639f, 0.353f}, {0.4f, 0.31f, 0.235f}, std::nullopt, {0.596f, 0.278f, 0.196f},
     0.9f, {0.98f, 0.96f, 0.92f}, 0.8f, 0.92f, 1.3f},
    {{0.4f, 0.729f, 0.878f}, {0.741f, 0.898f, 0.91f}, {0.545f, 0.78f, 0.365f}, {0.671f, 0.51f, 0.31f},
     {0.502f, 0.769f, 0.408f}, {0.451f, 0.353f, 0.235f}, std::nullopt, {0.31f, 0.69f, 0.729f},
     0.15f, {1.0f, 1.0f, 0.96f}, 0.84f, 0.94f, 1.34f},
    {{0.663f, 0.643f, 0.463f}, {0.898f, 0.812f, 0.616f}, {0.678f, 0.647f, 0.353f}, {0.749f, 0.541f, 0.31f},
     {0.518f, 0.541f, 0.31f}, {0.443f, 0.353f, 0.243f}, std::nullopt, {0.545f, 0.435f, 0.243f},
     0.95f, {1.0f, 0.95f, 0.85f}, 0.86f, 0.94f, 1.24f},
    {{0.208f, 0.361f, 0.353f}, {0.4f, 0.573f, 0.494f}, {0.325f, 0.612f, 0.302f}, {0.475f, 0.353f, 0.243f},
     {0.263f, 0.541f, 0.294f}, {0.31f, 0.243f, 0.18f}, std::nullopt, {0.165f, 0.361f, 0.318f},
     0.7f, {0.9f, 0.96f, 0.9f}, 0.76f, 0.88f, 1.3f},
    {{0.451f, 0.702f, 0.855f}, {0.808f, 0.878f, 0.855f}, {0.545f, 0.769f, 0.404f}, {0.639f, 0.502f, 0.322f},
     {0.451f, 0.702f, 0.365f}, {0.478f, 0.396f, 0.263f}, std::nullopt, {0.365f, 0.678f, 0.667f},
     0.35f, {1.0f, 0.99f, 0.95f}, 0.84f, 0.94f, 1.32f},
    {{0.412f, 0.549f, 0.749f}, {0.808f, 0.769f, 0.729f}, {0.494f, 0.667f, 0.353f}, {0.729f, 0.541f, 0.4f},
     {0.4f, 0.616f, 0.361f}, {0.431f, 0.337f, 0.259f}, glm::vec3{0.667f, 0.522f, 0.435f}, {0.29f, 0.573f, 0.729f},
     0.2f, {0.99f, 0.97f, 0.94f}, 0.8f, 0.92f, 1.3f},
    {{0.29f, 0.239f, 0.267f}, {0.573f, 0.451f, 0.4f}, {0.4f, 0.353f, 0.29f}, {0.361f, 0.29f, 0.259f},
     {0.322f, 0.29f, 0.267f}, {0.196f, 0.161f, 0.157f}, std::nullopt, {0.145f, 0.129f, 0.145f},
     1.0f, {0.92f, 0.86f, 0.84f}, 0.72f, 1.0f, 1.1f},
}};

namespace {
std::size_t indice(int mundo) { return static_cast<std::size_t>(std::clamp(mundo, 1, Mundos::CANTIDAD) - 1); }
} // namespace

const Mundos::Registro& Mundos::registro(int mundo) { return MUNDOS[indice(mundo)]; }

const Mundos::Perfil& Mundos::perfil(int mundo) { return PERFILES[indice(mundo)]; }

} // namespace senderos
