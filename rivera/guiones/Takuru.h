#pragma once
#include "engine/core/Node3D.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace rivera {

class Contexto;
class Velandro;

// The termite mound Tau raises on the riverbank (`levantar_takuru`): a
// leaning stack of earth lumps of a height drawn at random. It bursts out
// of the ground in SALIDA seconds, hitting the player who stands on its
// spot (once), then stands as a pillar 1.5 wide that pushes him out
// sideways; after DURA seconds it spreads and sinks in HUNDE seconds,
// raises dust and removes itself. It tests the player itself (it has no
// collider) and skips its physics step during the hit-stop.
//
// The world places it on the ground and gives it `jugador` after it entered.
class Takuru : public engine::Node3D {
public:
    static constexpr double DURA = 7.0;     // seconds until it starts to sink
    static constexpr double SALIDA = 0.45;  // seconds to rise
    static constexpr double HUNDE = 0.7;    // seconds to sink
    static constexpr float ALTO_MIN = 1.35f;
    static constexpr float ALTO_MAX = 2.1f;
    static constexpr float MEDIO_ANCHO = 0.75f;  // it stands 1.5 wide
    static constexpr float BAJO_PIE = 0.6f;      // the player is felt from this far below its foot
    static constexpr float APLASTADA = 0.02f;    // its height scale before it rises
    static constexpr int TERRONES = 7;

    explicit Takuru(Contexto& mundo);

    Contexto& mundo;
    engine::Ref<Velandro> jugador;

    float alto() const { return _alto; }
    float inclinacion() const { return _inclinacion; }
    double reloj() const { return _reloj; }
    bool subiendo() const { return _subiendo; }
    bool golpeo() const { return _golpeo; }
    // The holder of its lumps, scaled as it rises and sinks.
    engine::Node3D* cuerpo() const { return _cuerpo; }

    // The rise's height scale at k (0 to 1) of SALIDA: an eased swell that
    // overshoots a little and ends at 1.
    static float subida(float k);

protected:
    void ready() override;
    void physics_update(double dt) override;

private:
    void _tocar_jugador();

    float _alto = ALTO_MIN;
    float _inclinacion = 0;
    double _reloj = 0;
    bool _subiendo = true;
    bool _golpeo = false;
    engine::Node3D* _cuerpo = nullptr;
};

} // namespace rivera
