#pragma once
#include "engine/core/Node3D.h"
#include "engine/render/SurfaceProgram.h"

#include <glm/glm.hpp>

namespace engine {
class MeshInstance3D;
class PointLight3D;
} // namespace engine

namespace comun {

// The moon Arasy over the journey's end, as both modes show her: a bright
// disc, a halo around it that glows from the disc's rim and fades into the
// sky by its own edge, and a light the ending turns up as she comes down.
//
// The disc is round however near she comes (LADOS around). The halo is
// a body behind and around the disc, seen through: how much of its colour
// shows goes by how far the line of sight passes from her centre, full at
// the disc's rim and none at the halo's, so it has no edge of its own.
class Arasy : public engine::Node3D {
public:
    static constexpr glm::vec3 COLOR{1.0f, 0.96f, 0.82f};
    static constexpr glm::vec3 COLOR_HALO{1.0f, 0.9f, 0.62f};
    static constexpr glm::vec3 COLOR_LUZ{1.0f, 0.93f, 0.7f};
    static constexpr int LADOS = 64;
    static constexpr float FUERZA_HALO = 0.9f;         // how much of the halo shows at the disc's rim
    static constexpr float DENTRO_DEL_DISCO = 0.97f;  // where the glow starts, of the disc's radius

    // Each mode's shape: the disc's and the halo's sizes (a sphere of those
    // sizes each), how far behind the disc the halo lies, and the light's reach.
    struct Forma {
        glm::vec3 disco;
        glm::vec3 halo;
        float halo_detras = 0.0f;
        float alcance_luz = 0.0f;
    };

    explicit Arasy(const Forma& forma);

    engine::MeshInstance3D* disco() const { return _disco; }
    engine::MeshInstance3D* halo() const { return _halo; }
    engine::PointLight3D* luz() const { return _luz; }

    // The halo's surface program; its parameters: `centro` (where she is in
    // the world), `radio_disco` and `radio_halo` (where the glow starts and
    // ends, in the world's units) and `fuerza`.
    static engine::SurfaceProgramPtr programa_del_halo();

protected:
    void enter_tree() override;
    void update(double dt) override;

private:
    void _centrar_halo();

    engine::MeshInstance3D* _disco = nullptr;
    engine::MeshInstance3D* _halo = nullptr;
    engine::PointLight3D* _luz = nullptr;
};

} // namespace comun
