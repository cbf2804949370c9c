/*
 * Finds where the player can get from a ledge, and what he touches on the way, by flying many
 * input plans and recording how each one ends. The constructor indexes the touchable objects by
 * column and makes one empty node per ledge. The per-ledge queries go through expandir, which
 * fills a node on its first request and returns at once afterwards. There a Testigo follows each
 * flight, marking objects and the highest point, while the flight's end is noted as an exit, a
 * death or nothing. caer and saltar_corriendo fly a single plan and store nothing.
 */
#include "rivera/guiones/GrafoDeSaltos.h"

#include "rivera/guiones/Casillas.h"
#include "rivera/guiones/Movimiento.h"

#include <algorithm>
#include <cmath>

namespace rivera {

namespace {

// Jumps tapped, half held and held to the top.
constexpr int SOSTENER[] = {1, 8, 1000};
// Steps after take-off at which the input may change once.
constexpr int CAMBIOS[] = {6, 14, 24};
constexpr int NUNCA = 1000;
// A ledge's middle is tried for take-offs only where something stands
// this close above it; elsewhere every jump lands back on the same ledge.
constexpr int VECINDAD_X = 7;
constexpr int VECINDAD_ARRIBA = 6;
// The speed he has after a run-up of `d` from standing, step by step as he
// speeds up (no faster than that: a step more would take him past the point).
double carrera(double d) {
    // A step is counted only if it ends within `d`, so a zero or negative `d` gives speed 0.
    double v = 0, s = 0;
    for (int paso = 0; paso < 60; ++paso) {
        const double siguiente = Movimiento::acelerar(v, 1.0, Movimiento::PASO);
        if (s + siguiente * Movimiento::PASO > d) break;
        v = siguiente;
        s += v * Movimiento::PASO;
        if (v >= Movimiento::VEL_MAX_X) break;
    }
    return v;
}

// How far a run-up to the speed `v` takes (the first point it is reached).
double tramo_de_carrera(double v) {
    // Repeats the steps of carrera, so for a speed that carrera returned it stops at the same
    // step, and the distance never exceeds the run-up that was available.
    double w = 0, s = 0;
    for (int paso = 0; paso < 60 && w < v; ++paso) {
        w = Movimiento::acelerar(w, 1.0, Movimiento::PASO);
        s += w * Movimiento::PASO;
    }
    return s;
}

// What the touches test is kept this much short of the player's reach, so
// that what is reached here is reached in play.
constexpr double HOLGURA = 0.03;
constexpr double MEDIO_ANCHO_TOQUE = Movimiento::ANCHO_CUERPO / 2 - HOLGURA;
// The pickup's sphere, less the 0.12 by which it rides up and down.
constexpr double RADIO_AVATI = 0.45 - 0.12;
constexpr double BANDERIN_X = 0.9 - HOLGURA;
constexpr double BANDERIN_Y = 2.2 - HOLGURA;
constexpr double BLOQUE_X = 0.8 - HOLGURA;
constexpr double BLOQUE_Y = 1.6;

struct Mando {
    int eje0, cambio, eje1;
};

// Gives 21 inputs: for each of the three starting directions, one that never changes and six that
// switch to another direction at one of the three steps.
std::vector<Mando> mandos() {
    std::vector<Mando> m;
    for (int e0 : {-1, 0, 1}) {
        m.push_back({e0, NUNCA, e0});
        for (int k : CAMBIOS)
            for (int e1 : {-1, 0, 1})
                if (e1 != e0) m.push_back({e0, k, e1});
    }
    return m;
}

// Takes the point of the body's box nearest to the pickup's centre and compares squared distances.
// The feet may be anywhere from x0 to x1, so a single call covers a whole walk; a flight step
// passes the same x twice.
bool toca_avati(double x0, double x1, double y, double cx, double cy) {
    const double px = std::clamp(cx, x0 - MEDIO_ANCHO_TOQUE, x1 + MEDIO_ANCHO_TOQUE);
    const double py = std::clamp(cy, y + HOLGURA, y + Movimiento::ALTO_CUERPO - HOLGURA);
    return (px - cx) * (px - cx) + (py - cy) * (py - cy) < RADIO_AVATI * RADIO_AVATI;
}

} // namespace

// Holds references to the marks and the peak of the ledge being expanded, so what it sees adds up
// over all the flights that share it.
class GrafoDeSaltos::Testigo final : public Vuelo::Testigo {
public:
    Testigo(const GrafoDeSaltos& g, std::vector<uint8_t>& tocado, Cima& cima) : g_(g), tocado_(tocado), cima_(cima) {}

    void paso(double x, double y) override {
        if (y > cima_.y) cima_ = {x, y};
        mirar(x, [&](const Objeto& o, double cx, double cy) {
            if (o.tipo == Casillas::AVATI) return toca_avati(x, x, y, cx, cy);
            if (o.tipo == Casillas::BANDERIN) return std::fabs(x - cx) <= BANDERIN_X && std::fabs(y - cy) <= BANDERIN_Y;
            return false;
        });
    }
    // A block counts as bumped when its centre is above the feet by less than 1.6 and less than
    // 0.77 to the side.
    void techo(double x, double y) override {
        mirar(x, [&](const Objeto& o, double cx, double cy) {
            return Casillas::es_bloque(o.tipo) && std::fabs(x - cx) < BLOQUE_X && cy - y > 0 && cy - y < BLOQUE_Y;
        });
    }

private:
    // Three columns are enough for pennants and blocks: with x = 5.2 it reads columns 4 to 6, and
    // the nearest centres left out, 3.5 and 7.5, are beyond their reach. Objects already marked
    // are skipped, since one touch settles them.
    template <class Prueba> void mirar(double x, Prueba prueba) {
        const int c = int(std::floor(x));
        for (int k = std::max(c - 1, 0); k <= std::min(c + 1, g_.nivel_.ancho - 1); ++k)
            for (int id : g_.por_columna_[size_t(k)]) {
                if (tocado_[size_t(id)]) continue;
                const Objeto& o = g_.objetos_[size_t(id)];
                if (prueba(o, o.columna + 0.5, g_.nivel_.base_de_fila(o.fila) + 0.5)) tocado_[size_t(id)] = 1;
            }
    }
    const GrafoDeSaltos& g_;
    std::vector<uint8_t>& tocado_;
    Cima& cima_;
};

GrafoDeSaltos::GrafoDeSaltos(const Nivel& nivel) : nivel_(nivel), vuelo_(nivel), repisas_(nivel) {
    por_columna_.resize(size_t(std::max(nivel.ancho, 0)));
    for (int r = 0; r < nivel.alto(); ++r)
        for (int c = 0; c < nivel.ancho; ++c) {
            const char t = nivel.casilla(c, r);
            if (t == Casillas::AVATI || t == Casillas::BANDERIN || Casillas::es_bloque(t)) {
                // The id is the object's index in objetos_, so it has to be read before the push
                // below.
                por_columna_[size_t(c)].push_back(int(objetos_.size()));
                objetos_.push_back({t, c, r});
            }
        }
    // Sized once and never again, so the references returned by salidas and alcanza stay good
    // while the graph lives.
    nodos_.resize(repisas_.todas().size());
}

const std::vector<GrafoDeSaltos::Salida>& GrafoDeSaltos::salidas(int repisa) {
    expandir(repisa);
    return nodos_[size_t(repisa)].salidas;
}

bool GrafoDeSaltos::se_muere(int repisa) {
    expandir(repisa);
    return nodos_[size_t(repisa)].muere;
}

const std::vector<int>& GrafoDeSaltos::alcanza(int repisa) {
    expandir(repisa);
    return nodos_[size_t(repisa)].objetos;
}

GrafoDeSaltos::Cima GrafoDeSaltos::cima(int repisa) {
    expandir(repisa);
    return nodos_[size_t(repisa)].cima;
}

// A speed of 0 gives no direction, so the body goes straight up. An end other than coming to rest
// gives -1.
int GrafoDeSaltos::saltar_corriendo(double x, double y, double vx) const {
    const int hacia = vx > 0 ? 1 : vx < 0 ? -1 : 0;
    const Vuelo::Plan plan{vx, true, NUNCA, hacia, NUNCA, hacia};
    const Vuelo::Resultado r = vuelo_.volar(x, y, plan, nullptr);
    if (r.fin != Vuelo::Fin::Parado) return -1;
    return repisas_.en(r.x, r.y);
}

int GrafoDeSaltos::caer(double x, double y) const {
    Vuelo::Plan plan;
    plan.salta = false;
    const Vuelo::Resultado r = vuelo_.volar(x, y, plan, nullptr);
    if (r.fin == Vuelo::Fin::Muerto) return -1;
    return repisas_.en(r.x, r.y);
}

// Treats the ledge as one wide body standing from end to end. Blocks are left out because they
// need a bump from below.
void GrafoDeSaltos::tocar_caminando(const Repisas::Repisa& rp, std::vector<uint8_t>& tocado) const {
    const int c0 = std::max(int(std::floor(rp.izquierda)) - 1, 0);
    const int c1 = std::min(int(std::floor(rp.derecha)) + 1, nivel_.ancho - 1);
    for (int c = c0; c <= c1; ++c)
        for (int id : por_columna_[size_t(c)]) {
            const Objeto& o = objetos_[size_t(id)];
            const double cx = o.columna + 0.5, cy = nivel_.base_de_fila(o.fila) + 0.5;
            if ((o.tipo == Casillas::AVATI && toca_avati(rp.izquierda, rp.derecha, rp.y, cx, cy)) ||
                (o.tipo == Casillas::BANDERIN && cx >= rp.izquierda - BANDERIN_X && cx <= rp.derecha + BANDERIN_X &&
                 std::fabs(rp.y - cy) <= BANDERIN_Y))
                tocado[size_t(id)] = 1;
        }
}

void GrafoDeSaltos::expandir(int repisa) {
    Nodo& nodo = nodos_[size_t(repisa)];
    if (nodo.hecho) return;
    // Set before the flights are flown, so each ledge is expanded at most once.
    nodo.hecho = true;
    const Repisas::Repisa rp = repisas_.todas()[size_t(repisa)];
    static const std::vector<Mando> MANDOS = mandos();

    std::vector<uint8_t> tocado(objetos_.size(), 0);
    tocar_caminando(rp, tocado);
    nodo.cima = {rp.izquierda, rp.y};
    Testigo testigo(*this, tocado, nodo.cima);

    auto anotar = [&](const Vuelo::Resultado& r, double x_min) {
        ++vuelos_;
        if (r.fin == Vuelo::Fin::Muerto) {
            nodo.muere = true;
            return;
        }
        if (r.fin != Vuelo::Fin::Parado) return;
        const int hacia = repisas_.en(r.x, r.y);
        // Landing back on the same ledge, or on no known ledge, is not an exit.
        if (hacia < 0 || hacia == repisa) return;
        for (Salida& s : nodo.salidas)
            if (s.hacia == hacia) {
                // One exit is kept per destination, with the route that strays least to the left:
                // routes with x_min 3.0 and 5.5 leave 5.5.
                s.x_min = std::max(s.x_min, x_min);
                return;
            }
        nodo.salidas.push_back({hacia, x_min});
    };

    // Take-off points: both ends, and the tiles near the ends or with
    // something within a jump above them.
    std::vector<double> puntos{rp.izquierda, rp.derecha};
    for (int c = rp.c0; c <= rp.c1; ++c) {
        // On a ledge from column 10 to 20, columns 10, 11, 19 and 20 are always tried; column 15
        // only if some tile in columns 8 to 22, up to six rows above, is not empty.
        bool cerca = c - rp.c0 <= 1 || rp.c1 - c <= 1;
        for (int k = c - VECINDAD_X; k <= c + VECINDAD_X && !cerca; ++k)
            for (int f = rp.fila - VECINDAD_ARRIBA; f < rp.fila && !cerca; ++f) {
                const char t = nivel_.casilla(k, f);
                cerca = Casillas::es_solido(t) || t != Casillas::VACIO;
            }
        // The middle of an end tile may lie beyond where the feet can stand, so it is pulled back
        // onto the ledge.
        if (cerca) puntos.push_back(std::clamp(c + 0.5, rp.izquierda, rp.derecha));
    }

    for (double x : puntos) {
        const double v_der = carrera(x - rp.izquierda);
        const double v_izq = carrera(rp.derecha - x);
        struct Arranque {
            double vx, x_min;
        };
        std::vector<Arranque> arranques{{0.0, x}};
        // A run to the right starts to the left of x, so its run-up lowers x_min. A run to the
        // left comes from the right and leaves x_min at x.
        if (v_der > 0.5) arranques.push_back({v_der, x - tramo_de_carrera(v_der)});
        if (v_izq > 0.5) arranques.push_back({-v_izq, x});
        for (const Arranque& a : arranques) {
            for (int sostener : SOSTENER)
                for (const Mando& m : MANDOS) {
                    const Vuelo::Plan plan{a.vx, true, sostener, m.eje0, m.cambio, m.eje1};
                    const Vuelo::Resultado r = vuelo_.volar(x, rp.y, plan, &testigo);
                    anotar(r, std::min(a.x_min, r.x_min));
                }
            // Walking off the end the run goes toward.
            const bool al_borde = (x == rp.izquierda && a.vx <= 0) || (x == rp.derecha && a.vx >= 0);
            if (!al_borde) continue;
            const int hacia = x == rp.derecha ? 1 : -1;
            for (const Mando& m : MANDOS) {
                if (m.eje0 != hacia) continue;
                const Vuelo::Plan plan{a.vx, false, 0, m.eje0, m.cambio, m.eje1};
                const Vuelo::Resultado r = vuelo_.volar(x, rp.y, plan, &testigo);
                anotar(r, std::min(a.x_min, r.x_min));
            }
        }
    }
    // Going through the marks in order gives ascending ids without repeats, however many flights
    // touched the same object.
    for (size_t id = 0; id < tocado.size(); ++id)
        if (tocado[id]) nodo.objetos.push_back(int(id));
}

} // namespace rivera
