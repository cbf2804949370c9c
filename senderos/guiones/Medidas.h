#pragma once

namespace senderos {

// The trail world's measures, in metres. A cell is CELDA on a side; the
// floor's top is at height 0.
struct Medidas {
    static constexpr float CELDA = 3.6f;         // a cell's side
    static constexpr float ALTO_PARED = 3.6f;    // a wall's nominal height
    static constexpr float ALTO_BARRANCA = 1.1f;  // the earth base under a wall
    static constexpr float ALTO_ORILLA = 1.0f;   // a bank beside the water
    static constexpr float NIVEL_AGUA = -0.35f;  // the water's surface
    static constexpr float HONDO_AGUA = -1.6f;   // how far the floor drops under water
};

} // namespace senderos
