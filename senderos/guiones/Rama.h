#pragma once
#include "engine/physics/StaticBody.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace senderos {

// The fallen branch (cell code "r"): a log lying across a narrow straight
// stretch of trail. It blocks walking, so the player has to jump over it.
//
// A static collider on the default physics layer with no behaviour. The world
// gives it its place and its layout fields before it enters; as it enters it
// stands its box and builds its look from its own generator seeded by its
// position, so a branch at a given place always looks the same.
class Rama : public engine::StaticBody {
public:
    static constexpr float ALTO = 0.9f;     // nominal height
    static constexpr float GRUESO = 0.62f;  // thickness
    static constexpr float SATURACION = 1.38f;
    static constexpr glm::vec3 TONO{0.4f, 0.29f, 0.2f};
    static constexpr glm::vec3 CORTE{0.72f, 0.6f, 0.44f};
    static constexpr glm::vec3 MUSGO{0.32f, 0.52f, 0.26f};

    Rama();

    // ---- set by the world before it enters ----
    bool a_lo_largo_de_x = true;  // false: the log lies along z
    float largo = 3.6f;
    glm::vec3 tono = TONO;   // bark
    glm::vec3 corte = CORTE; // the cut ends
    bool musgo = true;       // a strip of moss along the top

    // The seed of the look of a branch standing at `posicion`: the whole part
    // of |x| × 131 + |z| × 17.
    static uint64_t semilla_de(const glm::vec3& posicion);

    // The holder of its visible pieces (turned a quarter turn about the
    // vertical when the log lies along z), or null before it entered.
    engine::Node3D* aspecto() const { return _aspecto; }

protected:
    void ready() override;

private:
    void _armar_aspecto();

    engine::Node3D* _aspecto = nullptr;
};

} // namespace senderos
