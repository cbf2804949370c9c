#pragma once
#include "comun/Tomable.h"

#include <string>

namespace rivera {

class Contexto;

// The avatí pickup of a riverbank tile marked "o" (comun::Tomable): a sphere
// of radius 0.45 round the cob, which glows at 0.5; its clock starts at
// x × 0.7, so neighbours bob out of step. Taking it marks its tile's key.
//
// The world creates it with its context, its tile's key and its kind at the
// tile's centre and adds it; it is given no player.
class Tomable : public comun::Tomable {
public:
    static constexpr float RADIO = 0.45f;  // the trigger sphere
    static constexpr float BRILLO = 0.5f;
    static constexpr double DESFASE = 0.7;  // the clock starts at x × this

    Tomable(Contexto& mundo, std::string celda, std::string tipo = "avati");

    Contexto& mundo;
    const std::string celda;  // the tile's key, "column,row"

    // The cob's material, the same object for every riverbank pickup.
    static const engine::MaterialPtr& material();

protected:
    double _fase(const glm::vec3& posicion) const override;
    void _marcar_tomado() override;
};

} // namespace rivera
