#include "rivera/guiones/ComprobadorDeNiveles.h"

#include "comun/CuerpoVelandro.h"
#include "engine/render/Aabb.h"
#include "engine/render/MeshInstance3D.h"
#include "rivera/guiones/Camara.h"
#include "rivera/guiones/Casillas.h"
#include "rivera/guiones/GrafoDeSaltos.h"
#include "rivera/guiones/Movimiento.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <optional>
#include <set>
#include <string_view>

namespace rivera {

namespace {

// The boss's ground: this many tiles long, and clear of anything solid for
// this many rows above within this many columns of the boss.
constexpr int ARENA_MIN = 14;
constexpr int ARENA_CIELO = 4;
constexpr int ARENA_LADO = 6;
// Two ledges that lie one over the other for this many columns are the two
// ways of a fork.
constexpr int HORQUILLA_MIN = 4;
// Take-off windows are counted up to this many frames.
constexpr int VENTANA_TOPE = 60;
// Where a checkpoint reload puts the player: above the column's highest floor.
constexpr double REAPARICION_SOBRE_PISO = 0.6;

struct Casilla {
    int columna = -1, fila = -1;
};

// The top of Velandro's body above his feet, feathers and all, measured on
// the body itself.
double alto_del_cuerpo() {
    static const double alto = [] {
        comun::CuerpoVelandro cuerpo;
        engine::Aabb caja;
        const auto juntar = [&](const auto& self, const engine::Node& n) -> void {
            if (const auto* m = dynamic_cast<const engine::MeshInstance3D*>(&n); m && m->mesh())
                caja.add(m->mesh()->bounds().transformed(m->global_transform()));
            for (const auto& hijo : n.children()) self(self, *hijo);
        };
        juntar(juntar, cuerpo);
        return caja.empty() ? Movimiento::ALTO_CUERPO : double(caja.max.y);
    }();
    return alto;
}

// The side view as the game's camera shows it at 1280 x 720: it trails a
// player running right at top speed by that speed over its smoothing (on the
// right of the picture its top is lower: the view is turned a little), and
// it shows a point that projects below the picture's top edge.
class Vista {
public:
    explicit Vista(int ancho) {
        camara_.limite_x = {0.0f, float(std::max(ancho, 0))};
        retraso_ = double(Movimiento::VEL_MAX_X) / double(camara_.suavizado);
    }
    bool muestra(double x_jugador, double x, double y, double z) {
        camara_.colocar_en(float(x_jugador - retraso_));
        bool detras = false;
        const glm::vec2 p = camara_.project_to_screen({float(x), float(y), float(z)}, PANTALLA, &detras);
        return !detras && p.y >= 0.0f;
    }
    // The highest height shown over x (to a hundredth), for the messages.
    double tope(double x_jugador, double x, double z) {
        double bajo = -10, alto = 40;
        while (alto - bajo > 0.005) {
            const double medio = (bajo + alto) / 2;
            (muestra(x_jugador, x, medio, z) ? bajo : alto) = medio;
        }
        return bajo;
    }

private:
    static constexpr glm::ivec2 PANTALLA{1280, 720};
    Camara camara_;
    double retraso_ = 0;
};

std::string dos_decimales(double v) {
    char t[32];
    std::snprintf(t, sizeof t, "%.2f", v);
    return t;
}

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
    Revision(const Nivel& nivel, int mundo, ComprobadorDeNiveles::Dibujo dibujo, ComprobadorDeNiveles::Informe& informe)
        : nivel_(nivel), mundo_(Casillas::mundo_valido(mundo)), dibujo_(dibujo), informe_(informe), vista_(nivel.ancho) {}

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
        cimas_a_la_vista(entero, revisar, "");
        a_la_vista();
        huecos_que_enganan();
        horquillas(entero, revisar, jefe_entero);
        for (int r : atascos(entero, revisar, jefe_entero)) problema("stuck here: no way on to the boss and no way back", casilla_de(entero, r));

        banderines(entero, jefe_entero);

        const long vuelos = entero.vuelos() + abiertas(entero, revisar, jefe, objeto_alcanzado);
        for (size_t id = 0; id < objeto_alcanzado.size(); ++id)
            if (!objeto_alcanzado[id]) {
                const GrafoDeSaltos::Objeto& o = entero.objetos()[id];
                problema(nombre_de(o.tipo) + " cannot be reached" +
                             (Casillas::es_bloque(o.tipo) ? " (bumped from below)" : ""),
                         {o.columna, o.fila});
            }
        informe_.vuelos = vuelos;
        if (jefe && jefe_entero >= 0 && visto[size_t(jefe_entero)]) dificultad(entero, visto, *jefe);
    }

private:
    // Lightning opens every platform it strikes: the same search with all of
    // them open, from every ledge reached with them whole (the player walks
    // there first). Marks the objects it reaches; returns the flights tried.
    long abiertas(GrafoDeSaltos& entero, const std::vector<int>& revisar, const std::optional<Casilla>& jefe,
                  std::vector<uint8_t>& objeto_alcanzado) {
        Nivel abierto = nivel_;
        bool hay_plataformas = false;
        for (std::string& f : abierto.filas)
            for (char& t : f)
                if (t == Casillas::PLATAFORMA) {
                    t = Casillas::VACIO;
                    hay_plataformas = true;
                }
        if (!hay_plataformas) return 0;
        GrafoDeSaltos grafo(abierto);
        const int jefe_abierto = jefe ? repisa_de(grafo, *jefe) : -1;
        std::vector<int> desde;
        for (int r : revisar) {
            const Repisas::Repisa& rp = entero.repisas().todas()[size_t(r)];
            for (int c = rp.c0; c <= rp.c1; ++c)
                if (const int igual = grafo.repisas().en(c + 0.5, rp.y); igual >= 0) desde.push_back(igual);
        }
        const std::vector<uint8_t> visto = alcanzar(grafo, desde, -INFINITY);
        // The objects are the same, tile for tile, in both grids.
        marcar_objetos(grafo, visto, objeto_alcanzado);
        std::vector<int> revisar_abierto;
        for (size_t r = 0; r < visto.size(); ++r)
            if (visto[r]) revisar_abierto.push_back(int(r));
        for (int r : atascos(grafo, revisar_abierto, jefe_abierto))
            problema("stuck here once lightning opened the platforms: no way on and no way back", casilla_de(grafo, r));
        cimas_a_la_vista(grafo, revisar_abierto, " once lightning opened the platforms");
        return grafo.vuelos();
    }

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

    // Pickups, blocks, pennants, critters and the boss within the side view,
    // with the player standing under them.
    void a_la_vista() {
        for (int r = 0; r < nivel_.alto(); ++r)
            for (int c = 0; c < int(nivel_.filas[size_t(r)].size()); ++c) {
                const char t = nivel_.casilla(c, r);
                const Casillas::Bicho* b = Casillas::bicho(t, mundo_);
                double alto = -1;
                if (t == Casillas::AVATI || t == Casillas::BANDERIN || Casillas::es_bloque(t) || Casillas::jefe(t))
                    alto = nivel_.base_de_fila(r) + 1.0;
                else if (b && b->modo != "acecha_agua")
                    alto = nivel_.base_de_fila(r) + b->sobre_pie + 1.0;
                if (alto >= 0 && !vista_.muestra(c + 0.5, c + 0.5, alto, Z_OBJETOS))
                    problema(std::string("'") + t + "' stands out of the side view (its top at " + dos_decimales(alto) +
                                 ", the view shows " + dos_decimales(vista_.tope(c + 0.5, c + 0.5, Z_OBJETOS)) + ")",
                             {c, r});
            }
    }

    // The highest the player gets from each ledge, his head included, within
    // the side view: standing, and at the top of every jump.
    void cimas_a_la_vista(GrafoDeSaltos& g, const std::vector<int>& repisas, const std::string& cuando) {
        const double cuerpo = alto_del_cuerpo();
        for (int r : repisas) {
            const GrafoDeSaltos::Cima cima = g.cima(r);
            const double cabeza = cima.y + cuerpo;
            if (vista_.muestra(cima.x, cima.x, cabeza, 0.0)) continue;
            const Repisas::Repisa& rp = g.repisas().todas()[size_t(r)];
            const int columna = std::clamp(int(std::floor(cima.x)), rp.c0, rp.c1);
            if (!cimas_dichas_.insert({columna, rp.fila}).second) continue;  // told once, however reached
            problema("at the top of a jump from here his head leaves the side view" + cuando + " (it reaches " +
                         dos_decimales(cabeza) + ", the view shows " + dos_decimales(vista_.tope(cima.x, cima.x, 0.0)) +
                         ")",
                     {columna, rp.fila});
        }
    }

    // Every solid tile collides as its whole tile: a gap drawn tall enough
    // for the body that the colliders leave too low for it looks open and is not.
    void huecos_que_enganan() {
        // The body fits where it keeps its skin clear of both.
        const double cuerpo = Vuelo(nivel_).alto() + 2 * Vuelo::piel();
        for (int c = 0; c < nivel_.ancho; ++c)
            for (int r = 1; r < nivel_.alto(); ++r) {
                const char piso = nivel_.casilla(c, r);
                if (!Casillas::es_solido(piso) || nivel_.solido(c, r - 1)) continue;
                int techo = r - 1;
                while (techo >= 0 && !nivel_.solido(c, techo)) --techo;
                if (techo < 0) continue;  // open to the sky
                const double entre = r - 1 - techo;
                const double dibujado =
                    entre + (1.0 - dibujo_(piso).arriba) + dibujo_(nivel_.casilla(c, techo)).abajo;
                if (entre < cuerpo && dibujado >= cuerpo)
                    problema("this gap looks open but the body does not fit: drawn " + dos_decimales(dibujado) +
                                 " tall, " + dos_decimales(entre) + " between the colliders",
                             {c, r - 1});
            }
    }

    // Two ledges lie one over the other for a fork's length, or all along the
    // narrower of them (a post under a bridge).
    static bool se_cubren(const Repisas::Repisa& a, const Repisas::Repisa& b) {
        const int juntas = std::min(a.c1, b.c1) - std::max(a.c0, b.c0) + 1;
        return juntas >= std::min(HORQUILLA_MIN, std::min(a.c1 - a.c0, b.c1 - b.c0) + 1);
    }

    // Where two ledges the player gets to lie one over the other, the level
    // forks: each way must lead on to the boss, neither may be a trap that
    // only sends him back or into the river.
    void horquillas(GrafoDeSaltos& g, const std::vector<int>& revisar, int jefe) {
        if (jefe < 0) return;
        const auto& todas = g.repisas().todas();
        std::vector<uint8_t> en_horquilla(todas.size(), 0);
        for (int a : revisar)
            for (int b : revisar) {
                const Repisas::Repisa &arriba = todas[size_t(a)], &abajo = todas[size_t(b)];
                if (arriba.fila < abajo.fila && se_cubren(arriba, abajo)) en_horquilla[size_t(a)] = en_horquilla[size_t(b)] = 1;
            }
        for (int r : revisar) {
            if (!en_horquilla[size_t(r)] || r == jefe) continue;
            const Repisas::Repisa& rp = todas[size_t(r)];
            if (alcanzar(g, {r}, rp.izquierda - 0.5)[size_t(jefe)]) continue;
            bool de_arriba = false;
            for (int o : revisar)
                if (en_horquilla[size_t(o)] && todas[size_t(o)].fila > rp.fila && se_cubren(rp, todas[size_t(o)]))
                    de_arriba = true;
            problema(std::string("the ") + (de_arriba ? "upper" : "lower") + " way of the fork at columns " +
                         std::to_string(rp.c0) + "-" + std::to_string(rp.c1) +
                         " does not lead on: from here the boss is not reached without going back",
                     {rp.c0, rp.fila});
        }
    }

    // What makes the level hard, for the table of the eight.
    void dificultad(GrafoDeSaltos& g, const std::vector<uint8_t>& visto, Casilla jefe) {
        ComprobadorDeNiveles::Dificultad& d = informe_.dificultad;
        const double x_jefe = jefe.columna + 0.5;
        d.carrera = (x_jefe - Casillas::ENTRADA_X) / Movimiento::VEL_MAX_X;
        const auto& todas = g.repisas().todas();
        const int c_inicio = int(Casillas::ENTRADA_X), c_fin = jefe.columna;
        std::vector<uint8_t> pisable(size_t(std::max(nivel_.ancho, 0)), 0);
        for (size_t r = 0; r < todas.size(); ++r)
            if (visto[r])
                for (int c = todas[r].c0; c <= todas[r].c1; ++c) pisable[size_t(c)] = 1;
        const double paso = Movimiento::VEL_MAX_X * Movimiento::PASO;
        for (int c = c_inicio; c < c_fin;) {
            if (pisable[size_t(c)]) {
                ++c;
                continue;
            }
            const int g0 = c;
            while (c < c_fin && !pisable[size_t(c)]) ++c;
            const int g1 = c - 1;
            d.hueco_max = std::max(d.hueco_max, g1 - g0 + 1);
            bool agua = false;
            for (int k = g0; k <= g1; ++k) agua = agua || !nivel_.solido(k, nivel_.alto() - 1);
            d.huecos_de_agua += agua ? 1 : 0;
            // Frames of a run at top speed from which a held jump clears it.
            int ventana = 0;
            for (size_t r = 0; r < todas.size(); ++r) {
                if (!visto[r] || todas[r].c1 != g0 - 1) continue;
                int cuantos = 0;
                for (int k = 0; k < VENTANA_TOPE; ++k) {
                    const double x = todas[r].derecha - k * paso;
                    if (x < todas[r].izquierda) break;
                    const int hacia = g.saltar_corriendo(x, todas[r].y, Movimiento::VEL_MAX_X);
                    if (hacia >= 0 && todas[size_t(hacia)].c0 > g1) ++cuantos;
                }
                ventana = std::max(ventana, cuantos);
            }
            if (ventana > 0 && (d.ventana_min < 0 || ventana < d.ventana_min)) {
                d.ventana_min = ventana;
                d.ventana_en = g0;
            }
        }
        for (int r = 0; r < nivel_.alto(); ++r)
            for (int c = 0; c < int(nivel_.filas[size_t(r)].size()); ++c) {
                const char t = nivel_.casilla(c, r);
                d.pinches += t == Casillas::PINCHE ? 1 : 0;
                if (const Casillas::Bicho* b = Casillas::bicho(t, mundo_)) {
                    ++d.bichos;
                    d.jakares += b->modo == "acecha_agua" ? 1 : 0;
                }
            }
        d.bichos_cada_100 = c_fin > c_inicio ? 100.0 * d.bichos / (c_fin - c_inicio) : 0.0;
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
            std::vector<int> desde_aqui;
            for (size_t r = 0; r < visto.size(); ++r)
                if (visto[r]) desde_aqui.push_back(int(r));
            cimas_a_la_vista(g, desde_aqui, " after a reload at a pennant");
        }
    }

    // Pickups, critters and the boss stand this far behind the player's plane.
    static constexpr double Z_OBJETOS = -0.5;

    const Nivel& nivel_;
    int mundo_;
    ComprobadorDeNiveles::Dibujo dibujo_;
    ComprobadorDeNiveles::Informe& informe_;
    Vista vista_;
    std::set<std::pair<int, int>> cimas_dichas_;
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

ComprobadorDeNiveles::Informe ComprobadorDeNiveles::comprobar(const Nivel& nivel, int mundo, Dibujo dibujo) {
    Informe informe;
    informe.mundo = mundo;
    Revision(nivel, mundo, dibujo, informe).hacer();
    return informe;
}

} // namespace rivera
