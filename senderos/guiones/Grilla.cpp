#include "senderos/guiones/Grilla.h"

#include <algorithm>

namespace senderos {

namespace {

// A yes/no table over every byte, built once from a list of codes.
struct TablaDeCodigos {
    std::array<bool, 256> si{};
    constexpr explicit TablaDeCodigos(std::string_view codigos) {
        for (char c : codigos) si[static_cast<unsigned char>(c)] = true;
    }
    constexpr bool operator()(char c) const { return si[static_cast<unsigned char>(c)]; }
};

constexpr TablaDeCodigos ES_CAMINABLE{Grilla::CAMINABLES};
constexpr TablaDeCodigos ES_MOJADA{Grilla::MOJADAS};

int ancho_de(const std::vector<std::string>& filas) {
    return filas.empty() ? 0 : static_cast<int>(filas.front().size());
}

// The code of a cell inside the grid. A row shorter than the first (a broken
// data file) reads as wall past its end rather than past its memory.
char codigo(const std::vector<std::string>& filas, Celda c) {
    const std::string& fila = filas[static_cast<std::size_t>(c.y)];
    if (static_cast<std::size_t>(c.x) >= fila.size()) return Grilla::PARED;
    return fila[static_cast<std::size_t>(c.x)];
}

} // namespace

const Grilla::Jefe* Grilla::jefe(char letra) {
    for (const Jefe& j : JEFES)
        if (j.letra == letra) return &j;
    return nullptr;
}

bool Grilla::caminable(char ch) { return ES_CAMINABLE(ch); }

bool Grilla::mojada(char ch) { return ES_MOJADA(ch); }

char Grilla::en(const std::vector<std::string>& filas, Celda c) {
    if (c.y < 0 || c.y >= int(filas.size()) || c.x < 0 || c.x >= int(filas[size_t(c.y)].size())) return PARED;
    return filas[size_t(c.y)][size_t(c.x)];
}

MapaDistancias Grilla::distancias(const std::vector<std::string>& filas, Celda desde, bool evitar_agua) {
    MapaDistancias mapa;
    distancias(filas, desde, evitar_agua, mapa);
    return mapa;
}

void Grilla::distancias(const std::vector<std::string>& filas, Celda desde, bool evitar_agua,
                        MapaDistancias& destino) {
    destino._empezar(ancho_de(filas), static_cast<int>(filas.size()), desde);
    // The queue is the map's own visit list, read through a moving head.
    for (std::size_t cabeza = 0; cabeza < destino._orden.size(); ++cabeza) {
        const Celda c = destino._orden[cabeza];
        // The head's first cell is the start, which may lie outside the grid.
        const int siguiente = cabeza == 0 ? 1 : destino._en(c) + 1;
        for (const Celda& d : DIRS) {
            const Celda v = c + d;
            if (!destino._dentro(v) || destino._en(v) != MapaDistancias::SIN_LLEGAR) continue;
            const char ch = codigo(filas, v);
            if (!caminable(ch) || (evitar_agua && mojada(ch))) continue;
            destino._en(v) = siguiente;
            destino._orden.push_back(v);
        }
    }
}

std::vector<Celda> Grilla::camino(const std::vector<std::string>& filas, Celda desde, Celda hasta) {
    const MapaDistancias mapa = distancias(filas, desde, true);
    const std::optional<int> final = mapa.pasos(hasta);
    if (!final) return {};

    std::vector<Celda> ruta{hasta};
    ruta.reserve(static_cast<std::size_t>(*final) + 1);
    Celda c = hasta;
    while (c != desde) {
        // Step to the lowest neighbour; among equals the first in DIRS order.
        int menor = *mapa.pasos(c);
        std::optional<Celda> elegida;
        for (const Celda& d : DIRS) {
            const std::optional<int> p = mapa.pasos(c + d);
            if (p && *p < menor) {
                menor = *p;
                elegida = c + d;
            }
        }
        if (!elegida) return {};
        c = *elegida;
        ruta.push_back(c);
    }
    std::reverse(ruta.begin(), ruta.end());
    return ruta;
}

std::vector<std::string> Grilla::a_filas(const std::vector<std::vector<char>>& g) {
    std::vector<std::string> filas;
    filas.reserve(g.size());
    for (const std::vector<char>& fila : g) filas.emplace_back(fila.begin(), fila.end());
    return filas;
}

} // namespace senderos
