#pragma once
#include "senderos/guiones/Celda.h"
#include "tools/portada/Rodaje.h"

#include <glm/glm.hpp>

#include <vector>

namespace senderos {
class Mundo;
}

namespace portada {

// The intro clip's camera: it comes down over the trail toward Velandro,
// who waits on the path facing it, and settles in front of him; near the end
// he throws his lightning. Worked out from the world's own route (entrance to
// the boss's arena), so it follows the path wherever the trail turns.
class Vuelo {
public:
    static constexpr double DURA = 6.2;     // seconds of flight
    static constexpr double RAYO = 4.75;    // when he throws the lightning
    static constexpr int PARADA = 10;       // his cell: this many steps down the route
    static constexpr int TRAMO = 10;        // the flight starts this many cells beyond him

    explicit Vuelo(const senderos::Mundo& mundo);

    // Stands Velandro at his place, facing the point (where the camera ends, or the background's camera).
    void preparar(senderos::Mundo& mundo, const glm::vec3& mirando) const;
    glm::vec3 final() const { return _final; }
    // The shot at t seconds (0 to DURA).
    Toma en(double t) const;
    // The menu's background: Velandro small on the path, the dusk sky over
    // most of the picture, calm where the plate and the buttons go.
    Toma fondo() const;

    glm::vec3 velandro() const { return _velandro; }
    // The cells of the route the camera sees, on the ground: from the flight's start to a little past him.
    const std::vector<glm::vec3>& lugares() const { return _lugares; }

private:
    glm::vec3 _sobre_la_ruta(float u) const;  // 0 the flight's start, 1 its end, on the ground
    glm::vec3 _direccion(float u) const;

    std::vector<glm::vec3> _puntos;  // from the start of the flight to its end, on the ground
    std::vector<float> _largos;      // the distance along them to each point
    std::vector<glm::vec3> _lugares;
    glm::vec3 _velandro{0.0f};
    glm::vec3 _final{0.0f};
};

} // namespace portada
