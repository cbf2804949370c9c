#pragma once
#include "rivera/guiones/Nivel.h"
#include "rivera/guiones/Repisas.h"
#include "rivera/guiones/Vuelo.h"

#include <cstdint>
#include <vector>

namespace rivera {

// Which ledge leads to which: from every ledge asked about, the player's
// body is flown (`Vuelo`) through a fixed set of plans (standing or running
// take-offs along the ledge, jumps tapped, half held or held, input kept or
// changed once in the air, walking off the ends) and every place it comes
// to rest is an exit. Along the way it notes the pickups, pennants and
// blocks the body reaches: avatí and pennants by touch, blocks by a bump
// from below.
//
// Ledges are worked out when first asked for, so a search pays only for the
// ledges it reaches.
class GrafoDeSaltos {
public:
    struct Salida {
        int hacia;     // the ledge it comes to rest on
        double x_min;  // the leftmost x the way there passes (run-up included)
    };
    struct Objeto {
        char tipo;  // 'o', 'C', '?' or '!'
        int columna, fila;
    };
    // Where the feet come highest on the flights from a ledge (its own floor when none rises).
    struct Cima {
        double x = 0, y = 0;
    };

    explicit GrafoDeSaltos(const Nivel& nivel);

    const Repisas& repisas() const { return repisas_; }
    const std::vector<Objeto>& objetos() const { return objetos_; }

    const std::vector<Salida>& salidas(int repisa);
    // Some plan from the ledge ends in death (thorns, the river).
    bool se_muere(int repisa);
    // The objects reached from the ledge (ids into `objetos`).
    const std::vector<int>& alcanza(int repisa);
    // The highest the feet get on the flights from the ledge.
    Cima cima(int repisa);
    // Where a body let go at (x, y) comes to rest, or -1.
    int caer(double x, double y) const;
    // Where a jump from feet at (x, y) with the given take-off speed, held to
    // the top with the input held toward that speed, comes to rest, or -1.
    int saltar_corriendo(double x, double y, double vx) const;
    // Flights tried so far.
    long vuelos() const { return vuelos_; }

private:
    class Testigo;
    struct Nodo {
        bool hecho = false;
        bool muere = false;
        std::vector<Salida> salidas;
        std::vector<int> objetos;
        Cima cima;
    };
    void expandir(int repisa);
    void tocar_caminando(const Repisas::Repisa& rp, std::vector<uint8_t>& tocado) const;

    const Nivel& nivel_;
    Vuelo vuelo_;
    Repisas repisas_;
    std::vector<Objeto> objetos_;
    std::vector<std::vector<int>> por_columna_;  // objects of each column
    std::vector<Nodo> nodos_;
    long vuelos_ = 0;
};

} // namespace rivera
