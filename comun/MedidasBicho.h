#pragma once

namespace comun {

// What a critter's body sets on the critter: its collision height and width
// (the diameter in the ground plane), the axis its body faces at yaw 0 and,
// in the trail mode, its speed (the riverbank world gives the speed itself).
struct MedidasBicho {
    enum class Eje { X, Z };
    float alto = 0.7f;
    float ancho = 0.9f;
    Eje frente = Eje::X;
    float vel = 2.0f;
};

} // namespace comun
