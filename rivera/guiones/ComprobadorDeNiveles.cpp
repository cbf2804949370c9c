#include "rivera/guiones/ComprobadorDeNiveles.h"

#include "rivera/guiones/Casillas.h"
#include "rivera/guiones/GrafoDeSaltos.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>
#include <string_view>

namespace rivera {

namespace {

// The boss's ground: this many tiles long, and clear of anything solid for
// this many rows above within this many columns of the boss.
constexpr int ARENA_MIN = 14;
constexpr int ARENA_CIELO = 4;
constexpr int ARENA_LADO = 6;
// Where a checkpoint reload puts the player: above the column's highest floor.
constexpr double REAPARICION_SOBRE_PISO = 0.6;

struct Casilla {
    int columna = -1, fila = -1;
};

std::string nombre_de(char tipo) {
    switch (tipo) {
    case Casillas::AVATI: return "the avat\u00ed";
    case Casillas::BANDERIN: return "the pennant";
    case Casillas::PANAL: return "the honeycomb";
    case Casillas::KAA: return "the leaf bush";
    default: return std::string("the tile '") + tipo + "'";
    }
}

// Ledges reached from any of `inicios`, through exits that pass no further left than `tope`.
std::vector<uint8_t> alcanzar(GrafoDeSaltos& g, const std::vector<int>& inicios, double tope) {
    std::vector<uint8_t> visto(g.repisas().todas().size(), 0);
    std::deque<int> cola;
    for (int r : inicios)
        if (r >= 0 && !visto[size_t(r)]) {
            visto[size_t(r)] = 1;
            cola.push_back(r);
        }
    while (!cola.empty()) {
        const int r = cola.front();
        cola.pop_front();
        for (const GrafoDeSaltos::Salida& s : g.salidas(r))
            if (s.x_min >= tope && !visto[size_t(s.hacia)]) {
                visto[size_t(s.hacia)] = 1;
                cola.push_back(s.hacia);
            }
    }
    return visto;
}

// Among `revisar`, the ledges from which neither the boss's ledge nor a
// death can be reached: everything they lead to is searched, then the ways
// out are followed backwards from the boss and from every deadly ledge.
std::vector<int> atascos(GrafoDeSaltos& g, const std::vector<int>& revisar, int jefe) {
    const size_t n = g.repisas().todas().size();
    std::vector<uint8_t> visto(n, 0);
    std::deque<int> cola;
    for (int r : revisar)
        if (r >= 0 && !visto[size_t(r)]) {
            visto[size_t(r)] = 1;
            cola.push_back(r);
        }
    std::vector<std::vector<int>> llegan(n);  // who leads to each ledge
    std::vector<int> todos;
    while (!cola.empty()) {
        const int r = cola.front();
        cola.pop_front();
        todos.push_back(r);
        for (const GrafoDeSaltos::Salida& s : g.salidas(r)) {
            llegan[size_t(s.hacia)].push_back(r);
            if (!visto[size_t(s.hacia)]) {
                visto[size_t(s.hacia)] = 1;
                cola.push_back(s.hacia);
            }
        }
    }
    std::vector<uint8_t> sale(n, 0);
    for (int r : todos)
        if (r == jefe || g.se_muere(r)) {
            sale[size_t(r)] = 1;
            cola.push_back(r);
        }
    while (!cola.empty()) {
        const int r = cola.front();
        cola.pop_front();
        for (int antes : llegan[size_t(r)])
            if (!sale[size_t(antes)]) {
                sale[size_t(antes)] = 1;
                cola.push_back(antes);
            }
    }
    std::vector<int> malas;
    std::vector<uint8_t> dicha(n, 0);
    for (int r : revisar)
        if (r >= 0 && !sale[size_t(r)] && !dicha[size_t(r)]) {
            dicha[size_t(r)] = 1;
            malas.push_back(r);
        }
    return malas;
}

class Revision {
public:
    Revision(const Nivel& nivel, int mundo, ComprobadorDeNiveles::Informe& informe)
        : nivel_(nivel), mundo_(Casillas::mundo_valido(mundo)), informe_(informe) {}

    void hacer() {
        const std::optional<Casilla> jefe = jefe_del_mundo();
        banderines_antes_del_jefe(jefe);
        bichos_en_su_lugar();

        GrafoDeSaltos entero(nivel_);
        informe_.repisas = int(entero.repisas().todas().size());
        const Casilla entrada{int(Casillas::ENTRADA_X), nivel_.fila_de(nivel_.entrada_y())};
        const int inicio = entero.caer(Casillas::ENTRADA_X, nivel_.entrada_y());
        if (inicio < 0) {
            problema("the entry (x = 4) falls onto no ground it can stand on", entrada);
            informe_.vuelos = entero.vuelos();
            return;
        }
        const int jefe_entero = jefe ? repisa_de(entero, *jefe) : -1;
        if (jefe && jefe_entero < 0) problema("the boss does not stand on ground", *jefe);
        if (jefe && jefe_entero >= 0) arena(entero, jefe_entero, *jefe);

        const std::vector<uint8_t> visto = alcanzar(entero, {inicio}, -INFINITY);
        informe_.alcanzadas = int(std::count(visto.begin(), visto.end(), 1));
        std::vector<uint8_t> objeto_alcanzado(entero.objetos().size(), 0);
        marcar_objetos(entero, visto, objeto_alcanzado);
        if (jefe && jefe_entero >= 0 && !visto[size_t(jefe_entero)]) jefe_fuera_de_alcance(entero, visto, *jefe);

        std::vector<int> revisar;
        for (size_t r = 0; r < visto.size(); ++r)
            if (visto[r]) revisar.push_back(int(r));
        for (int r : atascos(entero, revisar, jefe_entero)) problema("stuck here: no way on to the boss and no way back", casilla_de(entero, r));

        banderines(entero, jefe_entero);

        // Lightning opens every platform it strikes: the same, with all of them open.
        Nivel abierto = nivel_;
        bool hay_plataformas = false;
        for (std::string& f : abierto.filas)
            for (char& t : f)
                if (t == Casillas::PLATAFORMA) {
                    t = Casillas::VACIO;
                    hay_plataformas = true;
                }
        long vuelos = entero.vuelos();
        if (hay_plataformas) {
            // The player walks anywhere with the platforms whole and then
            // opens them: the search starts from every ledge reached so far.
            GrafoDeSaltos grafo(abierto);
            const int jefe_abierto = jefe ? repisa_de(grafo, *jefe) : -1;
            std::vector<int> desde;
            for (int r : revisar) {
                const Repisas::Repisa& rp = entero.repisas().todas()[size_t(r)];
                for (int c = rp.c0; c <= rp.c1; ++c)
                    if (const int igual = grafo.repisas().en(c + 0.5, rp.y); igual >= 0) desde.push_back(igual);
            }
            const std::vector<uint8_t> visto_abierto = alcanzar(grafo, desde, -INFINITY);
            // The objects are the same, tile for tile, in both grids.
            marcar_objetos(grafo, visto_abierto, objeto_alcanzado);
            std::vector<int> revisar_abierto;
            for (size_t r = 0; r < visto_abierto.size(); ++r)
                if (visto_abierto[r]) revisar_abierto.push_back(int(r));
            for (int r : atascos(grafo, revisar_abierto, jefe_abierto))
                problema("stuck here once lightning opened the platforms: no way on and no way back",
                         casilla_de(grafo, r));
            vuelos += grafo.vuelos();
        }
        for (size_t id = 0; id < objeto_alcanzado.size(); ++id)
            if (!objeto_alcanzado[id]) {
                const GrafoDeSaltos::Objeto& o = entero.objetos()[id];
                problema(nombre_de(o.tipo) + " cannot be reached" +
                             (Casillas::es_bloque(o.tipo) ? " (bumped from below)" : ""),
                         {o.columna, o.fila});
            }
        informe_.vuelos = vuelos;
    }

private:
    void problema(std::string que, Casilla donde) { informe_.problemas.push_back({std::move(que), donde.columna, donde.fila}); }

    Casilla casilla_de(GrafoDeSaltos& g, int repisa) const {
        const Repisas::Repisa& rp = g.repisas().todas()[size_t(repisa)];
        return {rp.c1, rp.fila};
    }

    int repisa_de(GrafoDeSaltos& g, Casilla c) const {
        return g.repisas().en(c.columna + 0.5, nivel_.base_de_fila(c.fila) + 1e-6);
    }

    std::optional<Casilla> jefe_del_mundo() {
        const char esperado = Casillas::JEFES[size_t(mundo_ - 1)].letra;
        std::optional<Casilla> jefe;
        int cuantos = 0;
        for (int r = 0; r < nivel_.alto(); ++r)
            for (int c = 0; c < int(nivel_.filas[size_t(r)].size()); ++c) {
                const char t = nivel_.casilla(c, r);
                if (!Casillas::jefe(t)) continue;
                ++cuantos;
                if (t != esperado)
                    problema(std::string("boss '") + t + "' in world " + std::to_string(mundo_) + ", whose boss is '" +
                                 esperado + "'",
                             {c, r});
                else if (!jefe)
                    jefe = Casilla{c, r};
            }
        if (cuantos == 0) problema(std::string("no boss: world ") + std::to_string(mundo_) + " needs '" + esperado + "'", {});
        if (cuantos > 1) problema(std::to_string(cuantos) + " boss letters; a level has one", jefe.value_or(Casilla{}));
        return jefe;
    }

    // The arena starts at the last pennant read before the boss: every
    // pennant must come before it, in reading order and to its left.
    void banderines_antes_del_jefe(const std::optional<Casilla>& jefe) {
        if (!jefe) return;
        for (int r = 0; r < nivel_.alto(); ++r)
            for (int c = 0; c < int(nivel_.filas[size_t(r)].size()); ++c) {
                if (nivel_.casilla(c, r) != Casillas::BANDERIN) continue;
                const bool leido_antes = r < jefe->fila || (r == jefe->fila && c < jefe->columna);
                if (!leido_antes || c >= jefe->columna)
                    problema("a pennant after the boss (pennants must be left of it and read before it)", {c, r});
            }
    }

    void bichos_en_su_lugar() {
        for (int r = 0; r < nivel_.alto(); ++r)
            for (int c = 0; c < int(nivel_.filas[size_t(r)].size()); ++c) {
                const char t = nivel_.casilla(c, r);
                const Casillas::Bicho* b = Casillas::bicho(t, mundo_);
                if (!b) continue;
                const bool en_tierra = b->modo == "camina" || b->modo == "embiste" || b->modo == "acecha" || b->modo == "salta";
                if (en_tierra && !nivel_.solido(c, r + 1))
                    problema(std::string("the ") + std::string(b->clase) + " stands on no ground", {c, r});
                if (b->modo == "acecha_agua" && nivel_.solido(c, nivel_.alto() - 1))
                    problema("the jakare's column has no water", {c, r});
            }
    }

    void arena(GrafoDeSaltos& g, int repisa, Casilla jefe) {
        const Repisas::Repisa& rp = g.repisas().todas()[size_t(repisa)];
        if (rp.c1 - rp.c0 + 1 < ARENA_MIN)
            problema("the boss's ground is " + std::to_string(rp.c1 - rp.c0 + 1) + " tiles long; an arena needs " +
                         std::to_string(ARENA_MIN),
                     jefe);
        for (int c = std::max(rp.c0, jefe.columna - ARENA_LADO); c <= std::min(rp.c1, jefe.columna + ARENA_LADO); ++c)
            for (int f = rp.fila - ARENA_CIELO; f < rp.fila; ++f)
                if (nivel_.solido(c, f)) {
                    problema("the boss's arena is roofed over", {c, f});
                    return;
                }
    }

    void marcar_objetos(GrafoDeSaltos& g, const std::vector<uint8_t>& visto, std::vector<uint8_t>& alcanzado) {
        for (size_t r = 0; r < visto.size(); ++r)
            if (visto[r])
                for (int id : g.alcanza(int(r))) alcanzado[size_t(id)] = 1;
    }

    void jefe_fuera_de_alcance(GrafoDeSaltos& g, const std::vector<uint8_t>& visto, Casilla jefe) {
        int lejos = -1;
        for (size_t r = 0; r < visto.size(); ++r)
            if (visto[r] && (lejos < 0 || g.repisas().todas()[r].c1 > g.repisas().todas()[size_t(lejos)].c1)) lejos = int(r);
        const Casilla donde = casilla_de(g, lejos);
        problema("the boss (column " + std::to_string(jefe.columna) + ", row " + std::to_string(jefe.fila) +
                     ") cannot be reached: this is as far as the player gets, the next jump cannot be made",
                 donde);
    }

    // A reload at a pennant puts the player above the highest floor of its
    // column, with the way back closed a unit left of it.
    void banderines(GrafoDeSaltos& g, int jefe) {
        if (jefe < 0) return;
        for (const GrafoDeSaltos::Objeto& o : g.objetos()) {
            if (o.tipo != Casillas::BANDERIN) continue;
            const double x = o.columna + 0.5;
            double piso = 1.0;
            for (int f = 0; f < nivel_.alto(); ++f)
                if (nivel_.solido(o.columna, f)) {
                    piso = nivel_.alto() - f;
                    break;
                }
            const int inicio = g.caer(x, piso + REAPARICION_SOBRE_PISO);
            if (inicio < 0) {
                problema("a reload at this pennant lands on no ground", {o.columna, o.fila});
                continue;
            }
            const std::vector<uint8_t> visto = alcanzar(g, {inicio}, x - 1.0);
            if (!visto[size_t(jefe)]) problema("after a reload at this pennant the boss cannot be reached", {o.columna, o.fila});
        }
    }

    const Nivel& nivel_;
    int mundo_;
    ComprobadorDeNiveles::Informe& informe_;
};

} // namespace

std::string ComprobadorDeNiveles::Informe::texto() const {
    std::string t;
    for (const Problema& p : problemas) {
        t += "level " + std::to_string(mundo);
        if (p.columna >= 0) t += ", column " + std::to_string(p.columna) + ", row " + std::to_string(p.fila);
        t += ": " + p.que + "\n";
    }
    return t;
}

ComprobadorDeNiveles::Informe ComprobadorDeNiveles::comprobar(const Nivel& nivel, int mundo) {
    Informe informe;
    informe.mundo = mundo;
    Revision(nivel, mundo, informe).hacer();
    return informe;
}

} // namespace rivera
