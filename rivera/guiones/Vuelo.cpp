#include "rivera/guiones/Vuelo.h"

#include "engine/physics/CharacterBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SlidePlanes.h"
#include "rivera/guiones/Casillas.h"
#include "rivera/guiones/Movimiento.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace rivera {

namespace {

using glm::dvec2;

// The engine's kinematic body: the skin its sweeps keep, how far it snaps
// down onto a floor, its slide passes, and its own tolerances.
constexpr double PIEL = engine::PhysicsWorld::SKIN;
constexpr double PISO_CERCA = engine::CharacterBody::DEFAULT_SNAP_LENGTH;
constexpr int DESLICES = engine::CharacterBody::MAX_SLIDES;
constexpr int ROCES_MAX = 8;               // boxes passed over in one move
constexpr double TOLERANCIA_CARA = 1e-4;   // outside a face's plane by at least minus this
constexpr double MOVIMIENTO_MIN = 1e-6;
// A floor: a face whose normal is within the steepest floor of up.
const double COS_PISO = std::cos(double(engine::CharacterBody::DEFAULT_MAX_FLOOR_ANGLE)) - 1e-5;

glm::vec3 v3(dvec2 v) { return {float(v.x), float(v.y), 0.0f}; }
dvec2 v2(glm::vec3 v) { return {v.x, v.y}; }

} // namespace

double Vuelo::medio_ancho() const { return Movimiento::ANCHO_CUERPO / 2; }
double Vuelo::alto() const { return Movimiento::ALTO_CUERPO; }
double Vuelo::piel() { return PIEL; }

bool Vuelo::choca(double x, double y) const {
    const double w = medio_ancho(), h = alto();
    const int c0 = int(std::floor(x - w)), c1 = int(std::ceil(x + w)) - 1;
    // Row r spans heights alto-1-r to alto-r.
    const int a = nivel_.alto();
    const int r0 = int(std::floor(a - (y + h))), r1 = int(std::ceil(a - y)) - 1;
    for (int r = std::max(r0, 0); r <= std::min(r1, a - 1); ++r)
        for (int c = std::max(c0, 0); c <= c1; ++c)
            if (nivel_.solido(c, r)) return true;
    return false;
}

// The body's box moving through the level as the engine moves a kinematic
// body through the world's colliders: the solid tiles of a row make one box
// per run, so a run's faces are only at its ends and the row's two heights.
struct Vuelo::Cuerpo {
    const Nivel& nivel;
    double w, h;
    dvec2 p;    // the feet
    dvec2 v;    // the velocity
    bool piso = false, techo = false;

    struct Toque {
        double t;   // the fraction of the motion it may go
        int c, r;   // the tile met
    };
    struct Roce {  // a run passed over while the motion keeps out of its face
        int r, c0, c1;
        dvec2 cara;
    };
    std::array<Roce, ROCES_MAX> roces{};
    int n_roces = 0;

    double base(int r) const { return nivel.base_de_fila(r); }
    bool solido(int c, int r) const { return nivel.solido(c, r); }

    bool pasado(int c, int r) const {
        for (int i = 0; i < n_roces; ++i)
            if (roces[size_t(i)].r == r && c >= roces[size_t(i)].c0 && c <= roces[size_t(i)].c1) return true;
        return false;
    }

    // The first tile the box at `desde` meets along `m`, stopping a skin short.
    std::optional<Toque> barrer(dvec2 desde, dvec2 m) {
        const double quieto = -1e-6 * glm::length(m);
        int k = 0;
        for (int i = 0; i < n_roces; ++i)
            if (glm::dot(m, roces[size_t(i)].cara) >= quieto) roces[size_t(k++)] = roces[size_t(i)];
        n_roces = k;

        const double x0 = std::min(desde.x, desde.x + m.x) - w - PIEL, x1 = std::max(desde.x, desde.x + m.x) + w + PIEL;
        const double y0 = std::min(desde.y, desde.y + m.y) - PIEL, y1 = std::max(desde.y, desde.y + m.y) + h + PIEL;
        const int a = nivel.alto();
        const int r0 = std::max(int(std::floor(a - y1)), 0), r1 = std::min(int(std::floor(a - y0)), a - 1);
        const int c0 = int(std::floor(x0)), c1 = int(std::floor(x1));
        std::optional<Toque> mejor;
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                if (!solido(c, r) || pasado(c, r)) continue;
                const double t = entrada(desde, m, c, base(r));
                if (t < 0) continue;
                if (!mejor || t < mejor->t) mejor = Toque{t, c, r};
            }
        return mejor;
    }

    // When the box meets the tile's skin along the motion, or -1: it never
    // does within this motion, or it is already within the skin and not
    // moving toward the tile (what it is leaving or running along).
    double entrada(dvec2 desde, dvec2 m, int c, double b) const {
        const double lo[2] = {desde.x - w, desde.y}, hi[2] = {desde.x + w, desde.y + h};
        const double tlo[2] = {c - PIEL, b - PIEL}, thi[2] = {c + 1 + PIEL, b + 1 + PIEL};
        const double mm[2] = {m.x, m.y};
        double te = -std::numeric_limits<double>::infinity(), ts = std::numeric_limits<double>::infinity();
        for (int e = 0; e < 2; ++e) {
            if (mm[e] == 0) {
                if (!(hi[e] > tlo[e] && lo[e] < thi[e])) return -1;
                continue;
            }
            double t0 = mm[e] > 0 ? (tlo[e] - hi[e]) / mm[e] : (thi[e] - lo[e]) / mm[e];
            double t1 = mm[e] > 0 ? (thi[e] - lo[e]) / mm[e] : (tlo[e] - hi[e]) / mm[e];
            te = std::max(te, t0);
            ts = std::min(ts, t1);
        }
        if (!(te < ts) || te >= 1 || ts <= 0) return -1;
        if (te >= 0) return te;
        // Already within the skin: a hit at once if it moves toward the tile
        // along an axis on which it stands clear of it.
        const double tile_lo[2] = {double(c), b}, tile_hi[2] = {c + 1.0, b + 1};
        for (int e = 0; e < 2; ++e) {
            if (hi[e] <= tile_lo[e] && mm[e] > 0) return 0;
            if (lo[e] >= tile_hi[e] && mm[e] < 0) return 0;
        }
        return -1;
    }

    struct Juicio {
        bool roza;     // outside a face it does not move into: pass over the run
        dvec2 normal;  // the face met, or the one grazed
    };
    // Which face of the tile's run the box at `en` met, moving along `m`.
    Juicio juzgar(const Toque& k, dvec2 en, dvec2 m) const {
        const double b = base(k.r);
        struct Cara {
            bool hay;
            double fuera;  // how far the box stands outside the face's plane
            dvec2 u;
        };
        // In the engine's order: +x, -x, +y, -y.
        const Cara caras[4] = {
            {!solido(k.c + 1, k.r), (en.x - w) - (k.c + 1), {1, 0}},
            {!solido(k.c - 1, k.r), k.c - (en.x + w), {-1, 0}},
            {true, en.y - (b + 1), {0, 1}},
            {true, b - (en.y + h), {0, -1}},
        };
        const double quieto = -1e-6 * glm::length(m);
        bool hallada = false;
        dvec2 mejor{0, 0};
        for (const Cara& cara : caras) {
            if (!cara.hay || cara.fuera < -TOLERANCIA_CARA) continue;
            if (glm::dot(m, cara.u) >= quieto) return {true, cara.u};
            // Of two faces (a corner met square on), the more floor-like.
            if (!hallada || cara.u.y > mejor.y) mejor = cara.u;
            hallada = true;
        }
        if (hallada) return {false, mejor};
        // Inside the tile already: out against the motion's larger part.
        if (std::abs(m.x) > std::abs(m.y)) return {false, {m.x > 0 ? -1.0 : 1.0, 0}};
        return {false, {0, m.y > 0 ? -1.0 : 1.0}};
    }

    bool pasar_por_encima(const Toque& k, dvec2 cara, int& roces_hechos) {
        if (roces_hechos == ROCES_MAX || n_roces == ROCES_MAX) return false;
        int c0 = k.c, c1 = k.c;
        while (solido(c0 - 1, k.r) && c0 > -1) --c0;
        while (solido(c1 + 1, k.r) && c1 < nivel.ancho) ++c1;
        roces[size_t(n_roces++)] = {k.r, c0, c1, cara};
        ++roces_hechos;
        return true;
    }

    static bool es_piso(dvec2 n) { return n.y >= COS_PISO; }
    void anotar(dvec2 n) {
        if (es_piso(n))
            piso = true;
        else if (-n.y >= COS_PISO)
            techo = true;
    }

    // One move of `dt`: as engine::CharacterBody::move_and_slide.
    void mover(double dt) {
        const bool estaba_en_el_piso = piso;
        piso = techo = false;
        const bool sube = v.y > 0;
        deslizar(v * dt);
        if (estaba_en_el_piso && !piso && !sube) al_piso();
    }

    void deslizar(dvec2 m) {
        const dvec2 querido0 = m;
        dvec2 querido = querido0;
        double resto = 1;
        engine::SlidePlanes planos, paredes;
        bool piso_hallado = false;
        n_roces = 0;
        int roces_hechos = 0;
        for (int pasada = 0; pasada < DESLICES;) {
            if (glm::length(m) < MOVIMIENTO_MIN) break;
            const std::optional<Toque> k = barrer(p, m);
            if (!k) {
                p += m;
                break;
            }
            Juicio j = juzgar(*k, p + m * k->t, m);
            if (j.roza && pasar_por_encima(*k, j.normal, roces_hechos)) continue;
            ++pasada;
            p += m * k->t;
            resto *= 1 - k->t;
            anotar(j.normal);
            if (es_piso(j.normal)) {
                piso_hallado = true;
                // Standing: gravity does not drag him down the floor.
                querido.y = std::max(querido.y, 0.0);
            } else {
                paredes.add(v3(j.normal));
            }
            planos.add(v3(j.normal));
            m = v2(planos.clip(v3(querido))) * resto;
        }
        v = v2(paredes.clip(v3(v)));
        if (piso_hallado) v.y = std::max(v.y, 0.0);
    }

    // Onto a floor within the snap's reach below, after walking off a step.
    void al_piso() {
        const dvec2 querido{0, -PISO_CERCA};
        dvec2 q = p, m = querido;
        double resto = 1;
        engine::SlidePlanes planos;
        n_roces = 0;
        int roces_hechos = 0;
        for (int pasada = 0; pasada < DESLICES;) {
            if (!(m.y < 0) || glm::length(m) < MOVIMIENTO_MIN) return;
            const std::optional<Toque> k = barrer(q, m);
            if (!k) return;
            const Juicio j = juzgar(*k, q + m * k->t, m);
            if (j.roza) {
                if (pasar_por_encima(*k, j.normal, roces_hechos)) continue;
                return;
            }
            ++pasada;
            q += m * k->t;
            if (es_piso(j.normal)) {
                p = q;
                piso = true;
                v.y = std::max(v.y, 0.0);
                return;
            }
            resto *= 1 - k->t;
            planos.add(v3(j.normal));
            m = v2(planos.clip(v3(querido))) * resto;
        }
    }
};

int Vuelo::frenar(double vx) {
    if (std::abs(vx) <= Movimiento::ACELERACION * Movimiento::PASO) return 0;
    return vx > 0 ? -1 : 1;
}

Vuelo::Resultado Vuelo::volar(double x, double y, const Plan& plan, Testigo* testigo) const {
    const double dt = Movimiento::PASO;
    Cuerpo cuerpo{nivel_, medio_ancho(), alto(), {x, y}, {plan.vx0, 0}};
    cuerpo.piso = true;  // he takes off standing
    bool en_el_aire = false;
    int toque = 0;  // the step it touched down, once it has
    Resultado r;
    r.x_min = x;
    for (int paso = 0; paso < PASOS_MAX; ++paso) {
        dvec2& v = cuerpo.v;
        const int eje = toque ? frenar(v.x) : paso < plan.cambio ? plan.eje0 : plan.eje1;
        v.x = Movimiento::acelerar(v.x, double(eje), dt);
        if (paso == 0 && plan.salta) v.y = Movimiento::VEL_SALTO;
        v.y = Movimiento::caer(v.y, plan.salta && !toque && paso < plan.sostener, dt);
        cuerpo.mover(dt);

        const dvec2 p = cuerpo.p;
        if (testigo && cuerpo.techo) testigo->techo(p.x, p.y);
        r.x_min = std::min(r.x_min, p.x);
        if (testigo) testigo->paso(p.x, p.y);

        const int fila = nivel_.fila_de(p.y + Movimiento::ALTURA_PELIGRO);
        if (p.y < ALTURA_AHOGO || nivel_.casilla(int(std::floor(p.x)), fila) == Casillas::PINCHE) {
            r.fin = Fin::Muerto;
            r.x = p.x;
            r.y = p.y;
            r.pasos = paso + 1;
            return r;
        }
        if (!cuerpo.piso) en_el_aire = true;
        // A plan that only walks along its floor leads nowhere new.
        if (!en_el_aire && paso >= PASOS_EN_EL_SUELO) {
            r.pasos = paso + 1;
            break;
        }
        if (cuerpo.piso && en_el_aire && !toque) toque = paso + 1;
        // At rest on a floor.
        if (toque && cuerpo.piso && std::abs(v.x) < VEL_QUIETO) {
            r.fin = Fin::Parado;
            r.x = p.x;
            r.y = p.y;
            r.pasos = toque;
            return r;
        }
    }
    r.x = cuerpo.p.x;
    r.y = cuerpo.p.y;
    if (!r.pasos) r.pasos = toque ? toque : PASOS_MAX;
    return r;
}

} // namespace rivera
