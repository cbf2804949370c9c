#pragma once
#include "comun/Portal.h"
#include "engine/core/Ref.h"

namespace rivera {

class Contexto;
class Velandro;

// The riverbank's portal (comun::Portal), facing the viewer: a living player
// crosses it with his x within ALCANCE_X of its x and his middle (half a
// unit over his feet) within ALCANCE_MEDIO of its middle (1.4 over its
// base). The world opens it on the ground and gives it `jugador` after it
// entered.
class Portal : public comun::Portal {
public:
    static constexpr float ALCANCE_X = 0.9f;
    static constexpr float ALCANCE_MEDIO = 1.6f;
    static constexpr float MEDIO_JUGADOR = 0.5f;
    static constexpr float MEDIO_PORTAL = 1.4f;

    explicit Portal(Contexto& mundo);

    engine::Ref<Velandro> jugador;  // given after it entered

protected:
    bool _lo_cruza() const override;
};

} // namespace rivera
