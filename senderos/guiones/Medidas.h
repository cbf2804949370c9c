#pragma once

namespace senderos {

// Las medidas del mundo del sendero, en metros. La celda mide CELDA de lado; el
// piso tiene su cara de arriba a la altura 0.
struct Medidas {
    static constexpr float CELDA = 3.6f;         // lado de una celda
    static constexpr float ALTO_PARED = 3.6f;    // alto nominal de una pared
    static constexpr float ALTO_BARRANCA = 1.1f;  // la base de tierra bajo una pared
    static constexpr float ALTO_ORILLA = 1.0f;   // una barranca junto al agua
    static constexpr float NIVEL_AGUA = -0.35f;  // la superficie del agua
    static constexpr float HONDO_AGUA = -1.6f;   // cuánto baja el piso bajo el agua
};

} // namespace senderos
