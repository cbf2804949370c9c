#pragma once
#include "engine/core/Node3D.h"
#include "engine/core/Ref.h"

#include <string>

namespace rivera {

class Contexto;
class Velandro;

// A riverbank block hanging in its solid tile, burst by a bump from below
// (the world's `golpe_arriba` calls `_reventar`): the honeycomb of the eira
// (tile "?", kind "eira"), which pays 3 avatí and counts toward the
// honeycomb life, or the leaf bush (tile "!", kind "kaa"), which gives the
// player the leaf shield. Bursting marks its tile taken, raises dust and
// leaves a bare support log in its place; the tile's collider stays.
//
// While a player stands in the world it bobs, the honeycomb turning slowly,
// the leaf swaying; its clock starts at x × 0.8, so neighbours move out of
// step. The world gives `tipo` and `celda` before it enters (they shape its
// body) and `jugador` after.
class Bloque : public engine::Node3D {
public:
    static constexpr double DESFASE = 0.8;  // the clock starts at x × this
    static constexpr float VAIVEN = 0.06f;
    static constexpr float GIRO_PANAL = 0.5f;      // radians per second
    static constexpr float VAIVEN_HOJA = 0.45f;    // the leaf's sway
    static constexpr float INCLINACION_HOJA = 0.35f;
    static constexpr float ESCALA_HOJA = 1.3f;
    static constexpr int MIEL = 3;

    Bloque(Contexto& mundo, std::string tipo, std::string celda);

    Contexto& mundo;
    const std::string tipo;   // "eira" or "kaa"
    const std::string celda;  // the tile's key
    engine::Ref<Velandro> jugador;
    bool gastado = false;

    bool es_panal() const { return tipo == "eira"; }
    double reloj() const { return _reloj; }
    // The body, bobbed and turned about the block's origin.
    engine::Node3D* cuerpo() const { return _cuerpo; }

    // Bursts it (a bump from below reached it); nothing when already spent.
    void _reventar();

protected:
    void ready() override;
    void physics_update(double dt) override;

private:
    void _panal();
    void _hoja();

    double _reloj = 0;
    float _giro = 0;
    engine::Node3D* _cuerpo = nullptr;
};

} // namespace rivera
