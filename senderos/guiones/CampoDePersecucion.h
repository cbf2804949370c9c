#pragma once
#include "senderos/guiones/Celda.h"
#include "senderos/guiones/MapaDistancias.h"

#include <string>
#include <vector>

namespace senderos {

// The pursuit field: steps from the player's cell to every cell he can be
// reached from without wading, refreshed three times a second and shared by
// every critter, which follows it through the maze of walls.
class CampoDePersecucion {
public:
    static constexpr double CADA = 0.3;  // seconds between refreshes
    static constexpr int LEJOS = 9999;   // the distance of a cell the field does not hold

    // Counts the frame's time; when the refresh falls due, rebuilds the field
    // from the player's cell. True when it rebuilt it.
    bool contar(double dt, const std::vector<std::string>& filas, Celda jugador);
    // Rebuilds it from the player's cell; a wall cell (a bank he stands on)
    // or one outside the grid keeps the field as it was.
    void refrescar(const std::vector<std::string>& filas, Celda jugador);
    // A load empties the field but leaves the countdown running.
    void vaciar() { _mapa.vaciar(); }

    // The step from that cell toward the player, north, east, south or west;
    // (0, 0) when the field does not hold the cell or no neighbour is nearer.
    Celda paso_hacia_jugador(Celda c) const;
    int pasos_hasta_jugador(Celda c) const;
    const MapaDistancias& mapa() const { return _mapa; }

private:
    MapaDistancias _mapa;
    double _t = 0.0;
};

} // namespace senderos
