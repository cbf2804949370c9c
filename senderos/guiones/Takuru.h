#pragma once
#include "engine/core/Ref.h"
#include "engine/physics/StaticBody.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace senderos {

class Contexto;
class Velandro;

// The termite mound that Tau raises through the world (`levantar_takuru`).
// It bursts out of the ground in SALIDA seconds, hitting the player who
// stands on its spot (once), stands as a solid block until DURA seconds, then
// sinks for half a second, raises dust and removes itself: 7.5 s in all.
//
// A static collider on the default physics layer (a box 1.5 × 2.2 × 1.5 on
// its base), switched on only from the end of the rise until it starts to
// sink. Its look comes from its own generator seeded by its position. The
// world places it before it enters and gives it `jugador` after. It skips
// its physics step while the hit-stop is active: it neither grows nor counts
// down then.
class Takuru : public engine::StaticBody {
public:
    static constexpr double DURA = 7.0;     // seconds until it starts to sink
    static constexpr double SALIDA = 0.45;  // seconds to rise
    static constexpr double HUNDIDA = 0.5;  // seconds to sink
    static constexpr float ALTURA = 2.2f;
    static constexpr float ANCHO = 1.5f;    // the box's width and depth
    static constexpr float SATURACION = 1.38f;
    static constexpr float MINIMA = 0.02f;  // the smallest height scale of its pieces
    static constexpr glm::vec3 TIERRA{0.52f, 0.36f, 0.24f};

    explicit Takuru(Contexto& mundo);

    Contexto& mundo;
    engine::Ref<Velandro> jugador;  // given after it entered

    // The seed of the look of a mound standing at `posicion`: the whole part
    // of |x| × 97 + |z| × 31.
    static uint64_t semilla_de(const glm::vec3& posicion);

    double reloj() const { return _reloj; }
    bool subiendo() const { return _subiendo; }
    bool golpeo() const { return _golpeo; }
    // The holder of its visible pieces, scaled as it rises and sinks.
    engine::Node3D* piezas() const { return _piezas; }
    // The random lean its look drew.
    float inclinacion() const { return _inclinacion; }

protected:
    void ready() override;
    void physics_update(double dt) override;

private:
    void _armar_aspecto();

    double _reloj = 0;
    bool _subiendo = true;
    bool _golpeo = false;
    bool _hundida = false;
    float _inclinacion = 0;
    engine::Node3D* _piezas = nullptr;
};

} // namespace senderos
