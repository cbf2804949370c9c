#pragma once
#include "engine/physics/TriggerVolume.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {
class MeshInstance3D;
}

namespace comun {

class Contexto;

// The avatí pickup of both modes: a small glowing corn cob that bobs and
// turns inside a trigger sphere. When a kinematic character (the player:
// nothing else in a world is one) comes into the sphere, the pickup sounds,
// gives one avatí, marks its place taken (`_marcar_tomado`, each mode's way
// of naming a place), raises dust where it stands and removes itself.
// Anything else that touches it leaves it standing. Each mode gives its
// sphere, the cob's glow and where the bobbing's clock starts (`_fase`).
//
// Its setup (the base height and the phase of its bobbing) runs as it enters
// the world. Every cob of a mode shares one mesh and one material, so any
// number of pickups draws in a single instanced call.
class Tomable : public engine::TriggerVolume {
public:
    // The cob: a tapered cylinder standing on its own origin's middle.
    static constexpr float ALTO_MAZORCA = 0.56f;
    static constexpr float RADIO_ABAJO = 0.16f;
    static constexpr float RADIO_ARRIBA = 0.1f;
    static constexpr int LADOS = 8;
    static constexpr glm::vec3 ORO{0.988f, 0.808f, 0.259f};  // corn gold, glowing in itself
    static constexpr float RUGOSIDAD = 0.9f;
    // The motion: the cob turns about the vertical; the pickup bobs.
    static constexpr double GIRO = 2.4;     // radians per second
    static constexpr double VAIVEN = 0.12;  // height of the bob
    static constexpr double RITMO = 2.2;    // angular rate of the bob, per second of the clock
    static constexpr int AVATI = 1;

    // `material`: the mode's cob material (material_de), shared by all its pickups.
    Tomable(Contexto& mundo, std::string tipo, float radio, const engine::MaterialPtr& material);

    Contexto& mundo;
    std::string tipo;

    // Whether it has been taken (it is then on its way out of the world).
    bool tomado() const { return _tomado; }
    // The height it entered the world at, round which it bobs.
    float altura_base() const { return _base; }
    // The phase clock, in seconds.
    double reloj() const { return _reloj; }
    engine::MeshInstance3D* mazorca() const { return _mazorca; }

    // The cob's mesh, the same object for every pickup.
    static engine::MeshPtr malla();
    // A cob's material glowing at that strength.
    static engine::MaterialPtr material_de(float brillo);

protected:
    void ready() override;
    void update(double dt) override;
    // Where the bobbing's clock starts for a pickup entering there.
    virtual double _fase(const glm::vec3& posicion) const = 0;
    // Tells the world its place is taken.
    virtual void _marcar_tomado() = 0;

private:
    void _entro(engine::CollisionBody* cuerpo);

    engine::MeshInstance3D* _mazorca = nullptr;
    float _base = 0;
    double _reloj = 0;
    double _giro = 0;
    bool _tomado = false;
};

} // namespace comun
