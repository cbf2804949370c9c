#pragma once
#include "comun/Tomable.h"
#include "senderos/guiones/Celda.h"

#include <string>

namespace senderos {

class Contexto;

// The avatí pickup of a trail cell marked "o" (comun::Tomable): a sphere of
// radius 0.85 round the cob, which glows at 0.6; its clock starts at
// (x + z) × 0.35. Taking it marks its cell.
//
// The world creates it with its context, its cell and its kind, places it
// (0.7 above the cell's floor) and adds it; it is given no player.
class Tomable : public comun::Tomable {
public:
    static constexpr float RADIO = 0.85f;  // the trigger sphere
    static constexpr float BRILLO = 0.6f;
    static constexpr double DESFASE = 0.35;  // the clock starts at (x + z) × this

    Tomable(Contexto& mundo, Celda celda, std::string tipo = "avati");

    Contexto& mundo;
    Celda celda;  // (−1, −1) when none

    // The cob's material, the same object for every trail pickup.
    static const engine::MaterialPtr& material();

protected:
    double _fase(const glm::vec3& posicion) const override;
    void _marcar_tomado() override;
};

} // namespace senderos
