/*
 * Gathers stacked blocks per grid cell and turns their exposed faces into transforms for a flat
 * unit square, grouped by lote. Tops are tested against the other blocks of the same cell, sides
 * against the blocks of the four neighbours. Undersides get no square. Since neighbours count,
 * every block has to be put in before the faces are asked for.
 */
#include "senderos/guiones/CarasVisibles.h"

#include "senderos/guiones/Grilla.h"

#include <algorithm>
#include <numbers>
#include <utility>

namespace senderos {

namespace {

constexpr float CUARTO = std::numbers::pi_v<float> / 2.0f;

// The stretches of [abajo, arriba] that no block of the list covers.
std::vector<std::pair<float, float>> descubiertos(float abajo, float arriba, const std::vector<std::pair<float, float>>& tapas) {
    std::vector<std::pair<float, float>> libres{{abajo, arriba}};
    // Each cover cuts what the earlier ones left, so order and overlap do not matter: [0, 3] under
    // [1, 2] leaves [0, 1] and [2, 3], and a further [0.5, 2.5] trims those to [0, 0.5] and [2.5,
    // 3].
    for (const auto& [a, b] : tapas) {
        std::vector<std::pair<float, float>> quedan;
        for (const auto& [lo, hi] : libres) {
            if (b <= lo || a >= hi) {
                quedan.emplace_back(lo, hi);
                continue;
            }
            if (a > lo) quedan.emplace_back(lo, a);
            if (b < hi) quedan.emplace_back(b, hi);
        }
        libres = std::move(quedan);
    }
    // Drops slivers thinner than 0.0001, such as rounding leaves between heights that should meet.
    std::erase_if(libres, [](const auto& t) { return t.second - t.first < 1e-4f; });
    return libres;
}

} // namespace

CarasVisibles::CarasVisibles(int ancho, int alto, float celda)
    : _ancho(std::max(ancho, 0)), _alto(std::max(alto, 0)), _celda(celda),
      _celdas(static_cast<std::size_t>(_ancho) * static_cast<std::size_t>(_alto)) {}

const std::vector<CarasVisibles::Bloque>* CarasVisibles::bloques(Celda c) const {
    if (c.x < 0 || c.y < 0 || c.x >= _ancho || c.y >= _alto) return nullptr;
    return &_celdas[static_cast<std::size_t>(c.y * _ancho + c.x)];
}

void CarasVisibles::poner(Celda c, float abajo, float arriba, int lote) {
    // Written as a negation so that a NaN height is refused along with an empty or inverted block.
    if (c.x < 0 || c.y < 0 || c.x >= _ancho || c.y >= _alto || !(arriba > abajo) || lote < SIN_DIBUJO) return;
    _celdas[static_cast<std::size_t>(c.y * _ancho + c.x)].push_back({abajo, arriba, lote});
}

std::vector<std::vector<engine::Transform3D>> CarasVisibles::caras(int lotes) const {
    std::vector<std::vector<engine::Transform3D>> out(static_cast<std::size_t>(std::max(lotes, 0)));
    for (int y = 0; y < _alto; ++y)
        for (int x = 0; x < _ancho; ++x) {
            const std::vector<Bloque>& propios = *bloques({x, y});
            for (const Bloque& b : propios) {
                // A block without a lote in range draws nothing itself, but still hides the faces
                // of others, because the cover tests ignore lote.
                if (b.lote < 0 || b.lote >= lotes) continue;
                const glm::vec3 centro((float(x) + 0.5f) * _celda, b.arriba, (float(y) + 0.5f) * _celda);
                // The top, unless another block of the cell stands on it.
                const bool tapado = std::any_of(propios.begin(), propios.end(), [&](const Bloque& o) {
                    return &o != &b && o.abajo <= b.arriba + 1e-4f && o.arriba > b.arriba + 1e-4f;
                });
                if (!tapado)
                    out[static_cast<std::size_t>(b.lote)].push_back(
                        engine::Transform3D::scaled_then_rotated(centro, {_celda, 1.0f, _celda}, glm::vec3(0.0f)));
                lados({x, y}, b, out);
            }
        }
    return out;
}

void CarasVisibles::lados(Celda c, const Bloque& b, std::vector<std::vector<engine::Transform3D>>& out) const {
    const glm::vec3 centro((float(c.x) + 0.5f) * _celda, 0.0f, (float(c.y) + 0.5f) * _celda);
    std::vector<std::pair<float, float>> tapas;
    for (const Celda& d : Grilla::DIRS) {
        tapas.clear();
        // Beyond the grid there are no blocks, so border sides stay whole.
        if (const std::vector<Bloque>* vecinos = bloques(c + d))
            for (const Bloque& v : *vecinos) tapas.emplace_back(v.abajo, v.arriba);
        // The square's normal (+y) turned to face the neighbour; its other
        // side spans the height.
        glm::vec3 angulos(0.0f);
        if (d.x > 0) angulos.z = -CUARTO;
        if (d.x < 0) angulos.z = CUARTO;
        if (d.y > 0) angulos.x = CUARTO;
        if (d.y < 0) angulos.x = -CUARTO;
        for (const auto& [lo, hi] : descubiertos(b.abajo, b.arriba, tapas)) {
            const glm::vec3 donde = centro + glm::vec3(float(d.x), 0.0f, float(d.y)) * (_celda / 2) +
                                    glm::vec3(0.0f, (lo + hi) / 2, 0.0f);
            // After the turn about z the square's local x runs vertically, after the turn about x
            // its local z does, so the height goes into that axis of the scale.
            const glm::vec3 escala = d.x != 0 ? glm::vec3(hi - lo, 1.0f, _celda) : glm::vec3(_celda, 1.0f, hi - lo);
            out[static_cast<std::size_t>(b.lote)].push_back(engine::Transform3D::scaled_then_rotated(donde, escala, angulos));
        }
    }
}

} // namespace senderos
