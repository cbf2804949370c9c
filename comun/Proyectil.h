#pragma once
#include "engine/core/Node3D.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>

namespace engine {
class MeshInstance3D;
}

namespace comun {

// The glowing ball the bosses of both modes throw: a sphere `radio` across
// its middle in its kind's colour, glowing in it. Hit or miss, it removes
// itself `vida` seconds after entering the world, on a timer that counts on
// through hit-stops and pauses; during a hit-stop it freezes in the air.
// How it flies and whom it hits is each mode's (`_volar`, one physics step).
// Its kind is set before it enters; it builds its look as it enters.
class Proyectil : public engine::Node3D {
public:
    static constexpr float BRILLO = 2.2f;

    Proyectil(std::string tipo, double vida);

    // The colour of a kind: "onda" and "oscuro" have their own, any other is fire.
    static glm::vec3 color_de(std::string_view tipo);

    const std::string tipo;
    float radio = 0.3f;

    double vida() const { return _vida; }
    engine::MeshInstance3D* bola() const { return _bola; }

protected:
    void ready() override;
    void physics_update(double dt) override;
    // One step of its flight, outside the hit-stop.
    virtual void _volar(double dt) = 0;

private:
    double _vida;
    engine::MeshInstance3D* _bola = nullptr;
};

} // namespace comun
