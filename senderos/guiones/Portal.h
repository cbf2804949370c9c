#pragma once
#include "comun/Portal.h"
#include "engine/core/Ref.h"

namespace senderos {

class Contexto;
class Velandro;

// The trail's portal (comun::Portal): the player crosses it within ALCANCE
// of its base across the ground and ALCANCE_VERTICAL up or down. The world
// places it on the floor, and gives it `jugador` after it entered.
class Portal : public comun::Portal {
public:
    static constexpr float ALCANCE = 1.3f;  // horizontal reach of a crossing
    static constexpr float ALCANCE_VERTICAL = 2.6f;

    explicit Portal(Contexto& mundo);

    engine::Ref<Velandro> jugador;  // given after it entered

protected:
    bool _lo_cruza() const override;
};

} // namespace senderos
