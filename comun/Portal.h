#pragma once
#include "engine/core/Node3D.h"

#include <glm/glm.hpp>

namespace engine {
class MeshInstance3D;
class PointLight3D;
}

namespace comun {

class Contexto;

// The portal that rises where a world's last boss fell, the same in both
// modes: an upright ring of stones round a glowing opening, standing in the
// plane of x and height with its light in front (+z). It grows from a
// twentieth of its size in CRECE seconds with an overshoot, opens ABRE
// seconds later, and from then on pulses and sways; the first time the
// player crosses it once open it plays the victory sound and the world moves
// on (`cruzar_portal`). What counts as crossing it is each mode's
// (`_lo_cruza`). All its work is its frame update.
class Portal : public engine::Node3D {
public:
    static constexpr double CRECE = 0.55;  // seconds to grow to full size
    static constexpr double ABRE = 0.8;    // seconds from full size to open
    static constexpr float INICIAL = 0.05f;
    static constexpr float ALTO_CENTRO = 1.55f;
    static constexpr float ANCHO_BOCA = 1.55f;
    static constexpr float ALTO_BOCA = 2.55f;
    static constexpr float HONDO_BOCA = 0.22f;
    static constexpr glm::vec3 PIEDRA{0.56f, 0.53f, 0.6f};
    static constexpr glm::vec3 LUZ{0.49f, 0.93f, 0.88f};

    explicit Portal(Contexto& mundo);

    Contexto& mundo;
    bool abierto = false;

    bool usado() const { return _usado; }
    double reloj() const { return _reloj; }
    // Everything visible (ring, opening, light), grown and swayed as one.
    engine::Node3D* cuerpo() const { return _cuerpo; }
    engine::MeshInstance3D* boca() const { return _boca; }
    engine::PointLight3D* luz() const { return _luz; }
    // The size the portal has grown to (INICIAL up to 1, past it on the overshoot).
    float tamano() const { return _tamano; }

protected:
    void ready() override;
    void update(double dt) override;
    // Whether a living player stands where he crosses it.
    virtual bool _lo_cruza() const = 0;

private:
    void _colocar_cuerpo();

    double _reloj = 0;
    bool _usado = false;
    float _tamano = INICIAL;
    float _vaiven = 0;
    engine::Node3D* _cuerpo = nullptr;
    engine::MeshInstance3D* _boca = nullptr;
    engine::PointLight3D* _luz = nullptr;
};

} // namespace comun
