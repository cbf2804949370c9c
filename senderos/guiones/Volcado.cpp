#include "senderos/guiones/Volcado.h"

#include "senderos/guiones/Mundos.h"
#include "senderos/guiones/Sendero.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace senderos {

std::string volcar_sendero(int mundo, int semilla) {
    const int n = std::clamp(mundo, 1, Mundos::CANTIDAD);
    const Mundos::Registro& registro = Mundos::registro(n);
    // The world's trail seed; wide enough that no screen seed overflows it.
    const int64_t semilla_sendero = int64_t{semilla} + 101 * int64_t{n};
    return Sendero::generar(registro.ancho, registro.alto, semilla_sendero, Sendero::opciones_de(registro))
        .a_json()
        .dump();
}

} // namespace senderos
