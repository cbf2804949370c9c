#pragma once
#include "engine/physics/TriggerVolume.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "senderos/guiones/Celda.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {
class MeshInstance3D;
}

namespace senderos {

class Contexto;

// The avatí pickup of a trail cell marked "o": a small glowing corn cob that
// bobs and turns over the floor inside a sphere of radius 0.85. When a
// kinematic character (the player: nothing else in a trail world is one)
// comes into the sphere, the pickup sounds, gives one avatí, marks its cell
// taken, raises dust where it stands and removes itself. Anything else that
// touches it leaves it standing.
//
// The world creates it with its context, its cell and its kind, places it
// (0.7 above the cell's floor) and adds it; it is given no player. Its setup
// (the base height and the phase of its bobbing) runs as it enters the world.
// Every cob shares one mesh and one material, so any number of pickups draws
// in a single instanced call.
class Tomable : public engine::TriggerVolume {
public:
    static constexpr float RADIO = 0.85f;  // the trigger sphere
    // The cob: a tapered cylinder standing on its own origin's middle.
    static constexpr float ALTO_MAZORCA = 0.56f;
    static constexpr float RADIO_ABAJO = 0.16f;
    static constexpr float RADIO_ARRIBA = 0.1f;
    static constexpr int LADOS = 8;
    static constexpr glm::vec3 ORO{0.988f, 0.808f, 0.259f};  // corn gold, glowing in itself
    static constexpr float BRILLO = 0.6f;
    static constexpr float RUGOSIDAD = 0.9f;
    // The motion: the cob turns about the vertical; the pickup bobs.
    static constexpr double GIRO = 2.4;      // radians per second
    static constexpr double VAIVEN = 0.12;   // height of the bob
    static constexpr double RITMO = 2.2;     // angular rate of the bob, per second of the clock
    static constexpr double DESFASE = 0.35;  // the clock starts at (x + z) × this
    static constexpr int AVATI = 1;

    Tomable(Contexto& mundo, Celda celda, std::string tipo = "avati");

    Contexto& mundo;
    Celda celda;  // (−1, −1) when none
    std::string tipo;

    // Whether it has been taken (it is then on its way out of the world).
    bool tomado() const { return _tomado; }
    // The height it entered the world at, round which it bobs.
    float altura_base() const { return _base; }
    // The phase clock, in seconds.
    double reloj() const { return _reloj; }
    engine::MeshInstance3D* mazorca() const { return _mazorca; }

    // The cob's mesh and material, the same objects for every pickup.
    static engine::MeshPtr malla();
    static const engine::MaterialPtr& material();

protected:
    void ready() override;
    void update(double dt) override;

private:
    void _entro(engine::CollisionBody* cuerpo);

    engine::MeshInstance3D* _mazorca = nullptr;
    float _base = 0;
    double _reloj = 0;
    double _giro = 0;
    bool _tomado = false;
};

} // namespace senderos
