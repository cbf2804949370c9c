#pragma once
#include "engine/core/Node3D.h"

#include <glm/glm.hpp>

#include <array>

namespace engine {
class MeshInstance3D;
}

namespace comun {

class KitDeCuerpos;

// A rope, such as the Kurupi's lasso: a chain of TRAMOS straight pieces laid
// along a curve between two points that sags toward its middle, and at its
// far end a noose of LAZADA pieces in a ring. Every piece is the kit's own
// cylinder in one colour, so however the rope lies it draws in the call the
// body's cylinders already take.
class Soga : public engine::Node3D {
public:
    static constexpr int TRAMOS = 10;
    static constexpr int LAZADA = 8;

    // `radio`: the rope's thickness; `lazo`: the noose's radius (none at 0).
    Soga(const KitDeCuerpos& kit, const glm::vec3& color, float radio, float lazo);

    // Lays it from `desde` to `hasta` (in its parent's space), its middle
    // `comba` below the straight line between them; the noose hangs on past
    // `hasta`, upright across the line.
    void tender(const glm::vec3& desde, const glm::vec3& hasta, float comba);

    // The rope's line at u (0 at `desde`, 1 at `hasta`), as last laid.
    glm::vec3 punto(float u) const;
    float radio() const { return _radio; }
    float lazo() const { return _lazo; }
    engine::MeshInstance3D* tramo(int i) const { return _tramos[size_t(i)]; }
    engine::MeshInstance3D* nudo(int i) const { return _nudos[size_t(i)]; }

private:
    // Sets `pieza` as a cylinder of the rope's thickness from `a` to `b`, a
    // little longer at both ends so that the joints close.
    void _entre(engine::MeshInstance3D& pieza, const glm::vec3& a, const glm::vec3& b) const;

    float _radio;
    float _lazo;
    glm::vec3 _desde{0.0f}, _hasta{0.0f};
    float _comba = 0.0f;
    std::array<engine::MeshInstance3D*, TRAMOS> _tramos{};
    std::array<engine::MeshInstance3D*, LAZADA> _nudos{};
};

} // namespace comun
