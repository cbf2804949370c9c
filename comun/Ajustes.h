#pragma once
#include <array>

namespace comun {

// A player's settings and assists, as the save store keeps them per profile:
// the two volumes (0 to 100), the game's speed (a percentage, one of
// VELOCIDADES), no damage, lightning without a cooldown, and the pad's rumble.
struct Ajustes {
    static constexpr int VOLUMEN_MAX = 100;
    static constexpr std::array<int, 6> VELOCIDADES = {100, 90, 80, 70, 60, 50};

    int volumen_musica = VOLUMEN_MAX;
    int volumen_efectos = VOLUMEN_MAX;
    int asistencia_velocidad = VELOCIDADES.front();
    bool asistencia_sin_dano = false;
    bool asistencia_rayo = false;
    bool vibracion = true;

    // Whether any assist makes the game gentler than it is (what the HUD marks).
    bool alguna_asistencia() const {
        return asistencia_velocidad < VELOCIDADES.front() || asistencia_sin_dano || asistencia_rayo;
    }
    // The share of real time the game runs at.
    double velocidad() const { return asistencia_velocidad / 100.0; }
    // The speed that follows `velocidad` in VELOCIDADES (the last wraps to the first).
    static int siguiente_velocidad(int velocidad);
    // The values held to their ranges: volumes to 0..100, the speed to the
    // nearest offered one.
    Ajustes sujetados() const;

    bool operator==(const Ajustes&) const = default;
};

} // namespace comun
