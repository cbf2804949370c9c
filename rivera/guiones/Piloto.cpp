#include "rivera/guiones/Piloto.h"

#include "comun/Acciones.h"
#include "comun/Pisoton.h"
#include "rivera/guiones/Bicho.h"
#include "rivera/guiones/Casillas.h"
#include "rivera/guiones/Jefe.h"
#include "rivera/guiones/Movimiento.h"
#include "rivera/guiones/Mundo.h"
#include "rivera/guiones/Proyectil.h"
#include "rivera/guiones/Takuru.h"
#include "rivera/guiones/Velandro.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace rivera {

using comun::Acciones;
using comun::Instantanea;

namespace {
// Notes the step a flight first drops below its start: where a run walks off its ledge.
class Borde : public Vuelo::Testigo {
public:
    explicit Borde(double y0) : _y0(y0) {}
    void paso(double x, double y) override {
        ++_pasos;
        if (_caida < 0 && y < _y0 - 0.05) {
            _caida = _pasos;
            _x = x;
        }
    }
    void techo(double, double) override {}
    // Steps before it left the ledge (all of them when it never did).
    int pasos_hasta_caer() const { return _caida < 0 ? _pasos : _caida; }
    // Where it left the ledge, or `si_no` (where it died) when it never did.
    double x(double si_no) const { return _caida < 0 ? si_no : _x; }

private:
    double _y0;
    int _pasos = 0;
    int _caida = -1;
    double _x = 0;
};

// Keeps the last two places of a flight: where it was the step before it came to rest.
class Estela : public Vuelo::Testigo {
public:
    void paso(double x, double y) override {
        _antes = _ahora;
        _ahora = {x, y};
    }
    void techo(double, double) override {}
    double x_antes() const { return _antes[0]; }

private:
    std::array<double, 2> _antes{}, _ahora{};
};

std::string texto(const char* formato, double a, double b = 0) {
    char linea[160];
    std::snprintf(linea, sizeof linea, formato, a, b);
    return linea;
}
} // namespace

double Piloto::avance(const Instantanea& foto) const {
    // Along the level, and every blow a boss takes counts as a long stride.
    double a = foto.jugador ? foto.jugador->posicion.x : 0.0;
    for (const Instantanea::Criatura& j : foto.jefes) a -= 50.0 * (j.vida + 1);
    if (foto.portal_abierto || foto.meta == Instantanea::Meta::Final) a += 50.0;
    return a;
}

void Piloto::_decidir(const Instantanea& foto, double dt) {
    _resto += dt / Movimiento::PASO;
    const int pasos = int(_resto + 1e-6);
    _resto -= pasos;
    bool apretado_antes = _salto_apretado;
    _salto_apretado = false;
    if (!foto.jugador || foto.jugador->muerto || foto.filas.empty()) {
        _salto.reset();
        _intento = "espera a volver a jugar";
        return;
    }
    if (_nivel.filas != foto.filas) {
        _nivel.filas = foto.filas;
        _nivel.ancho = int(foto.filas[0].size());
    }
    const Instantanea::Jugador& yo = foto.jugador.value();
    const float x = yo.posicion.x;
    _al_reves = yo.confundido;
    _dt = dt;
    _seguir_disparos(foto.peligros, dt);
    _seguir_bichos(foto.bichos, dt);

    // Thrown up from under him (a stomp's bounce): the jump he planned is over.
    if (_salto && _salto->despego && yo.velocidad.y > _vy_antes + REBOTE) _salto.reset();
    _vy_antes = yo.velocidad.y;
    if (_salto) {
        // A press the game did not take (made while the action was frozen
        // by a hit-stop, say): the key comes up before it goes down again.
        if (!_seguir_salto(yo, pasos)) apretado_antes = true;
        _rayo_a_los_bichos(foto);
        if (_salto) return;
    }

    // Where to go: the nearest boss (to strike it from outside its reach), then the portal or Kerana.
    float meta_x = float(_nivel.ancho);
    const Instantanea::Criatura* jefe = nullptr;
    bool quieto_ante_el_jefe = false;
    for (const Instantanea::Criatura& j : foto.jefes)
        if (!jefe || std::abs(j.posicion.x - x) < std::abs(jefe->posicion.x - x)) jefe = &j;
    // How fast the boss is coming: from where it stood the frame before.
    if (jefe && _jefe_antes && glm::length(jefe->posicion - *_jefe_antes) < 1.5f && dt > 0.0)
        _vel_jefe = (jefe->posicion - *_jefe_antes) / float(dt);
    else
        _vel_jefe = glm::vec3(0.0f);
    _jefe_antes = jefe ? std::optional<glm::vec3>(jefe->posicion) : std::nullopt;
    std::optional<Vuelo::Plan> plan_pisoton;
    if (jefe && (jefe->despierto || std::abs(jefe->posicion.x - x) < CERCA_DEL_JEFE)) {
        // Inside the lightning's seek, facing it, he strikes as soon as the
        // lightning is ready; meanwhile he keeps outside its reach (backing
        // off, or onto it when it is on him), farther he closes in.
        const float hacia = jefe->posicion.x - x, lejos = std::abs(hacia);
        const float lado = hacia >= 0.0f ? 1.0f : -1.0f;
        const float contacto = 0.5f * jefe->ancho + 0.6f;
        const bool a_tiro = lejos <= Velandro::BUSCA_JEFE - 0.1f, de_frente = yo.mirando.x * hacia > 0.0f;
        // Close on him, the strike that falls just ahead reaches it behind him too.
        const float cae = x + (yo.mirando.x >= 0.0f ? Velandro::ALCANCE_RAYO : -Velandro::ALCANCE_RAYO);
        const bool lo_alcanza = de_frente || std::abs(jefe->posicion.x - cae) < 0.5f * jefe->ancho + Mundo::RAYO_JEFE - MARGEN_RAYO_JEFE;
        // Thrown off it after a blow, he goes where the push takes him.
        const bool empujado = yo.velocidad.x * lado < -0.95f * float(Movimiento::VEL_MAX_X);
        // Pressed one step before it is back, the strike falls on the very
        // step his safety from the last blow runs out, before the boss's touch.
        const bool listo_ya = yo.espera_rayo <= float(Movimiento::PASO) + PASO_HOLGURA;
        if (a_tiro && listo_ya) {
            // Lightning first, wherever he stands: every blow keeps him
            // safe (and pushes him off) until the next is ready.
            meta_x = x;
            quieto_ante_el_jefe = true;
            if (lo_alcanza) _rayo(jefe->posicion.x);
        } else if (lejos > Velandro::BUSCA_JEFE - 0.3f) {
            meta_x = jefe->posicion.x - lado * (Velandro::BUSCA_JEFE - 0.6f);
        } else if (lejos < contacto + 0.6f && yo.en_el_suelo && !apretado_antes && !empujado &&
                   (plan_pisoton = _pisoton(yo, *jefe))) {
            // Too near to wait for the lightning: onto it.
            _intento = texto("salta sobre el jefe en x=%.1f desde x=%.1f", jefe->posicion.x, x);
            _saltar(*plan_pisoton);
            return;
        } else if (lejos < contacto + 0.6f && yo.espera_rayo > CASI_LISTO) {
            // Backing off turns him away: not when the lightning is all but
            // ready. (Being safe for now is no reason to stay: it runs out.)
            meta_x = x - lado * 2.0f;
        } else {
            meta_x = x;
            quieto_ante_el_jefe = true;
        }
        _intento = texto("pelea con el jefe en x=%.1f desde x=%.1f", jefe->posicion.x, x);
        // A boss that puts him to sleep or pulls him stops a jump in the air:
        // across a gap or thorns he waits on his side for it to come over,
        // for a while. (Against one that shoots, waiting is only more shots.)
        const bool para_en_el_aire = jefe->clase == "jasy" || jefe->clase == "kurupi";
        if (para_en_el_aire && jefe->despierto && yo.en_el_suelo && !quieto_ante_el_jefe && _muere_yendo(yo, meta_x)) {
            _esperando_al_jefe += dt;
            if (_esperando_al_jefe < ESPERA_AL_JEFE) {
                meta_x = x;
                quieto_ante_el_jefe = lejos <= Velandro::BUSCA_JEFE;
                _intento = texto("espera al jefe en x=%.1f de este lado, en x=%.1f", jefe->posicion.x, x);
            }
        } else if (yo.en_el_suelo) {
            _esperando_al_jefe = 0;
        }
    } else if (jefe) {
        meta_x = jefe->posicion.x;
        _intento = texto("corre hacia el jefe en x=%.1f desde x=%.1f", jefe->posicion.x, x);
    } else if (!foto.lugar_de_la_meta) {
        _intento = texto("corre hacia el final del nivel desde x=%.1f", x);
    } else {
        meta_x = foto.lugar_de_la_meta->x;
        _intento = texto(foto.meta == Instantanea::Meta::Final ? "va hacia Kerana en x=%.1f desde x=%.1f"
                                                                : "va hacia el portal en x=%.1f desde x=%.1f",
                         meta_x, x);
    }
    _rayo_a_los_bichos(foto);

    if (yo.en_el_suelo && x > _mas_lejos + 1.0f) {
        _mas_lejos = x;
        _retrocesos = 0;
    }
    if (_retroceso) {
        if (std::abs(*_retroceso - x) < 0.4f) _retroceso.reset();
        else {
            meta_x = *_retroceso;
            _intento = texto("vuelve a x=%.1f para tomar carrera desde x=%.1f", meta_x, x);
        }
    }
    const float falta = meta_x - x;
    int dir = std::abs(falta) < 0.3f ? 0 : (falta > 0 ? 1 : -1);
    // Facing away from a boss in reach: a touch toward it turns him round.
    if (quieto_ante_el_jefe) dir = yo.mirando.x * (jefe->posicion.x - x) < 0.0f ? (jefe->posicion.x > x ? 1 : -1) : 0;

    if (!yo.en_el_suelo) {
        // In the air without a plan (bounced, walked or knocked off): rising,
        // he lets the keys go; from the top of the rise on he steers to where
        // the fall lands him alive farthest along.
        if (yo.velocidad.y > CIMA) return;
        if (std::optional<Vuelo::Plan> caida = _mejor_caida(yo, dir == 0 ? (yo.mirando.x > 0 ? 1 : -1) : dir)) {
            _intento = texto("cae hacia donde pisa firme, desde x=%.1f y=%.1f", x, yo.posicion.y);
            _salto = Salto{*caida, 0, true};
            _seguir_salto(yo, 0);
            return;
        }
        _mantener(_tecla(dir), dir != 0 ? 1.0f : 0.0f);
        return;
    }
    // A shot that would hit him where he stands: up and over it, or out of
    // its way, by the first move that comes through clear.
    if (!apretado_antes && _amenazado(yo)) {
        for (const Vuelo::Plan& esquive : _esquives(yo, dir))
            if (_a_salvo(yo, esquive)) {
                _intento = texto("esquiva un disparo en x=%.1f", x, 0);
                _saltar(esquive);
                return;
            }
    }
    if (dir == 0) return;
    if (apretado_antes) {
        // The jump key must come up before it can be pressed again; he runs
        // on meanwhile unless running on kills him within a few steps.
        Vuelo::Plan corriendo;
        corriendo.vx0 = yo.velocidad.x;
        corriendo.salta = false;
        corriendo.eje0 = dir;
        const Vuelo::Resultado sigue = Vuelo(_nivel).volar(x, yo.posicion.y, corriendo, nullptr);
        if (sigue.fin != Vuelo::Fin::Muerto || sigue.pasos > ULTIMO_MOMENTO) _mantener(_tecla(dir));
        return;
    }
    _correr(foto, dir, meta_x);
}

void Piloto::_seguir_disparos(const std::vector<glm::vec3>& ahora, double dt) {
    // Each shot is the one of the frame before that stood nearest it; its
    // speed is how far it went. Mounds stand still.
    std::vector<Disparo>& nuevos = _disparos_antes;  // reused, frame after frame
    nuevos.clear();
    for (const glm::vec3& p : ahora) {
        Disparo d{p, glm::vec3(0.0f), p.y, p.y, false};
        const Disparo* antes = nullptr;
        for (const Disparo& a : _disparos)
            if (glm::length(a.p - p) < 1.0f && (!antes || glm::length(a.p - p) < glm::length(antes->p - p))) antes = &a;
        if (antes) {
            const glm::vec3 paso = p - antes->p;
            // Frozen by a hit-stop, a shot keeps the speed it had.
            d.v = dt > 0.0 && glm::length(paso) > 1e-4f ? paso / float(dt) : antes->v;
            d.y_min = std::min(antes->y_min, p.y);
            d.y_max = std::max(antes->y_max, p.y);
            // One whose climb changes from frame to frame weaves up and down.
            d.ondea = antes->ondea || (dt > 0.0 && std::abs(d.v.y - antes->v.y) > ACELERACION_ONDA * float(dt));
        }
        nuevos.push_back(d);
    }
    std::swap(_disparos, nuevos);
}

bool Piloto::_toca_disparo(double x, double y, double t) const {
    constexpr double MARGEN = 0.15;
    for (const Disparo& d : _disparos) {
        const bool quieto = glm::length(d.v) < 0.05f;
        const double sx = d.p.x + d.v.x * t, sy = d.p.y + d.v.y * t;
        const double dx = std::abs(x - sx), dy = y - sy;
        if (quieto) {
            // A termite mound: a pillar from its foot up.
            if (dx < Takuru::MEDIO_ANCHO + MARGEN && dy > -Takuru::BAJO_PIE - MARGEN && dy < Takuru::ALTO_MAX + MARGEN) return true;
        } else if (d.ondea) {
            // Anywhere in its swing: around the middle of what it has been
            // seen to span, or either way of where it is while that is not known.
            const bool visto = d.y_max - d.y_min > 1.5f * VAIVEN;
            const double medio = visto ? 0.5 * (d.y_min + d.y_max) : sy;
            const double vaiven = visto ? VAIVEN : 2.0 * VAIVEN;
            const double centro = y + Proyectil::MEDIO;  // his middle
            if (dx < Proyectil::ALCANCE_X + MARGEN && centro > medio - vaiven - Proyectil::ALCANCE_Y - MARGEN &&
                centro < medio + vaiven + Proyectil::ALCANCE_Y + MARGEN)
                return true;
        } else if (dx < Proyectil::ALCANCE_X + MARGEN && std::abs(dy - Proyectil::MEDIO) < Proyectil::ALCANCE_Y + MARGEN) {
            return true;
        }
    }
    return false;
}

bool Piloto::_amenazado(const Instantanea::Jugador& yo) const {
    // Standing where he is for the next half second.
    for (int k = 1; k <= 30; ++k)
        if (_toca_disparo(yo.posicion.x, yo.posicion.y, k * Movimiento::PASO)) return true;
    return false;
}

bool Piloto::_a_salvo(const Instantanea::Jugador& yo, const Vuelo::Plan& plan) const {
    if (_disparos.empty() && _bichos.empty()) return true;
    class Recorrido : public Vuelo::Testigo {
    public:
        Recorrido(const Piloto& p, double y0) : _p(p), _y_antes(y0), _pisados(p._bichos.size(), false) {}
        void paso(double x, double y) override {
            ++_k;
            const double t = _k * Movimiento::PASO;
            if (_p._toca_disparo(x, y, t)) choca = true;
            for (size_t i = 0; i < _p._bichos.size() && !choca; ++i) {
                if (_pisados[i]) continue;
                switch (_p._toca_bicho(_p._bichos[i], x, y, _y_antes, t)) {
                case Toque::Nada: break;
                case Toque::Pisa: _pisados[i] = true; break;
                case Toque::Golpe: choca = true; break;
                }
            }
            _y_antes = y;
        }
        void techo(double, double) override {}
        bool choca = false;

    private:
        const Piloto& _p;
        double _y_antes;
        std::vector<bool> _pisados;
        int _k = 0;
    } recorrido(*this, yo.posicion.y);
    const Vuelo::Resultado r = Vuelo(_nivel).volar(yo.posicion.x, yo.posicion.y, plan, &recorrido);
    // Where it comes down he stands a little while.
    for (int k = 1; k <= 12 && !recorrido.choca; ++k)
        if (_toca_disparo(r.x, r.y, (r.pasos + k) * Movimiento::PASO)) recorrido.choca = true;
    return !recorrido.choca && r.fin != Vuelo::Fin::Muerto;
}

void Piloto::_seguir_bichos(const std::vector<Instantanea::Criatura>& ahora, double dt) {
    std::vector<BichoVisto>& nuevos = _bichos_antes;  // reused, frame after frame
    nuevos.clear();
    for (const Instantanea::Criatura& b : ahora) {
        // Those that fly across his jumps.
        if (!b.despierto || !(b.clase == "guyra" || b.clase == "pora" || b.clase == "malavision"))
            continue;
        BichoVisto d{b.posicion, glm::vec3(0.0f), b.ancho, b.alto, b.clase};
        const BichoVisto* antes = nullptr;
        for (const BichoVisto& a : _bichos)
            if (a.clase == b.clase && glm::length(a.p - b.posicion) < 1.0f &&
                (!antes || glm::length(a.p - b.posicion) < glm::length(antes->p - b.posicion)))
                antes = &a;
        if (antes) {
            const glm::vec3 paso = b.posicion - antes->p;
            d.v = dt > 0.0 && glm::length(paso) > 1e-4f ? paso / float(dt) : antes->v;
        }
        nuevos.push_back(d);
    }
    std::swap(_bichos, nuevos);
}

Piloto::Toque Piloto::_toca_bicho(const BichoVisto& b, double x, double y, double y_antes, double t) const {
    // Where its body may be `t` seconds from now, low and high: the caiman
    // leaps from the water, the spider drops on a string, the rest go on as
    // they go now (a little either way for their bobbing).
    double bx = b.p.x, abajo = b.p.y, arriba = b.p.y;
    if (b.clase == "nandu") {
        abajo -= CAIDA_NANDU;
    } else {
        bx += b.v.x * t;
        abajo += std::min(0.0, b.v.y * t) - 0.3;
        arriba += std::max(0.0, b.v.y * t) + 0.3;
    }
    constexpr double MARGEN = 0.1;
    if (std::abs(x - bx) > 0.5 * b.ancho + Bicho::TOQUE_X + MARGEN) return Toque::Nada;
    if (y < abajo - Bicho::TOQUE_Y - MARGEN || y > arriba + b.alto + Bicho::TOQUE_Y + MARGEN) return Toque::Nada;
    // Coming down on it from above its top: a stomp.
    if (y < y_antes && y_antes >= arriba + b.alto - comun::Pisoton::MARGEN_PIES + 0.15) return Toque::Pisa;
    return Toque::Golpe;
}

std::vector<Vuelo::Plan> Piloto::_esquives(const Instantanea::Jugador& yo, int dir) const {
    std::vector<Vuelo::Plan> planes;
    // Straight up first (toward a boss that shoots is into it), then back, then on.
    for (int eje : {0, -dir, dir})
        for (int sostener : {1000, 8, 1}) {
            Vuelo::Plan p;
            p.vx0 = yo.velocidad.x;
            p.sostener = sostener;
            p.eje0 = eje;
            planes.push_back(p);
        }
    // Or running out of its way.
    for (int eje : {-dir, dir}) {
        Vuelo::Plan p;
        p.vx0 = yo.velocidad.x;
        p.salta = false;
        p.eje0 = eje;
        planes.push_back(p);
    }
    return planes;
}

std::optional<Vuelo::Plan> Piloto::_pisoton(const Instantanea::Jugador& yo, const Instantanea::Criatura& jefe) const {
    // Flies each jump toward it against where the boss will be (going on as
    // it goes now): the first that meets it falling onto its top, before any
    // part of him runs into it, is a stomp.
    class Encuentro : public Vuelo::Testigo {
    public:
        Encuentro(const Instantanea::Criatura& j, glm::vec3 v, double y0) : _j(j), _v(v), _y_antes(y0) {}
        void paso(double x, double y) override {
            ++_k;
            if (_fin) {
                _y_antes = y;
                return;
            }
            const double t = _k * Movimiento::PASO;
            const double bx = _j.posicion.x + _v.x * t, by = _j.posicion.y;
            const double dx = std::abs(x - bx), dy = y - by;
            if (dx <= 0.5 * _j.ancho + Jefe::TOQUE_X + 0.1 && std::abs(dy - 0.5 * _j.alto) <= 0.5 * _j.alto + Jefe::TOQUE_Y) {
                _fin = true;
                // Falling, his feet over its top by a margin.
                pisa = y < _y_antes && _y_antes >= by + _j.alto - comun::Pisoton::MARGEN_PIES + 0.15;
            }
            _y_antes = y;
        }
        void techo(double, double) override {}
        bool pisa = false;

    private:
        const Instantanea::Criatura& _j;
        glm::vec3 _v;
        double _y_antes;
        int _k = 0;
        bool _fin = false;
    };
    if (jefe.alto <= 0.0f || jefe.clase == "tau") return std::nullopt;  // the Tau only throws him off
    const int lado = jefe.posicion.x > yo.posicion.x ? 1 : -1;
    const Vuelo vuelo(_nivel);
    for (int sostener : {1000, 14, 8})
        for (int cambio : {1000, 20, 12}) {
            Vuelo::Plan plan;
            plan.vx0 = yo.velocidad.x;
            plan.sostener = sostener;
            plan.eje0 = lado;
            plan.cambio = cambio;
            plan.eje1 = 0;
            Encuentro encuentro(jefe, _vel_jefe, yo.posicion.y);
            const Vuelo::Resultado r = vuelo.volar(yo.posicion.x, yo.posicion.y, plan, &encuentro);
            if (encuentro.pisa && r.fin != Vuelo::Fin::Muerto) return plan;
        }
    return std::nullopt;
}

bool Piloto::_muere_yendo(const Instantanea::Jugador& yo, float meta_x) const {
    const int dir = meta_x > yo.posicion.x ? 1 : -1;
    if (std::abs(meta_x - yo.posicion.x) < 0.3f) return false;
    Vuelo::Plan corriendo;
    corriendo.vx0 = yo.velocidad.x;
    corriendo.salta = false;
    corriendo.eje0 = dir;
    const Vuelo::Resultado r = Vuelo(_nivel).volar(yo.posicion.x, yo.posicion.y, corriendo, nullptr);
    return r.fin == Vuelo::Fin::Muerto && dir * (r.x - meta_x) <= 0.5f;
}

const char* Piloto::_tecla(int dir) const {
    // Confused, his left is his right: a player presses the other way.
    const bool derecha = (dir > 0) != _al_reves;
    return derecha ? Acciones::RIVERA_DERECHA : Acciones::RIVERA_IZQUIERDA;
}

void Piloto::_rayo_a_los_bichos(const Instantanea& foto) {
    const Instantanea::Jugador& yo = foto.jugador.value();
    // Lightning falls just ahead of him and takes what stands within a stride of it.
    for (const Instantanea::Criatura& b : foto.bichos) {
        const float delante = (b.posicion.x - yo.posicion.x) * yo.mirando.x;
        const float donde = yo.posicion.x + yo.mirando.x * Velandro::ALCANCE_RAYO;
        if (b.despierto && delante > -0.3f && delante < Velandro::ALCANCE_RAYO + 1.0f &&
            std::abs(b.posicion.y - yo.posicion.y) < 2.5f && _se_puede_rayar(donde, yo))
            _tocar(comun::Acciones::RIVERA_RAYO);
    }
}

std::optional<float> Piloto::_sitio_para_rayar(const Instantanea::Jugador& yo, const Instantanea::Criatura& b, int dir) {
    // From nearest him on toward the critter: where his lightning falls
    // within reach of it, on ground under his feet, with no thorns there.
    const int fila = _nivel.fila_de(yo.posicion.y - 0.5);
    // (The first found is the farthest from it: some drop on him from closer.)
    for (float p = yo.posicion.x; (b.posicion.x - p) * float(dir) > 0.3f; p += 0.05f * float(dir)) {
        const float donde = p + float(dir) * Velandro::ALCANCE_RAYO;
        if (std::abs(b.posicion.x - donde) > ALCANCE_DEL_RAYO) continue;
        if (!_nivel.solido(int(std::floor(p)), fila) ||
            _nivel.casilla(int(std::floor(p)), _nivel.fila_de(yo.posicion.y + Movimiento::ALTURA_PELIGRO)) == Casillas::PINCHE)
            continue;
        Instantanea::Jugador alli = yo;
        alli.posicion.x = p;
        alli.velocidad.x = 0.0f;
        alli.en_el_suelo = true;
        if (_se_puede_rayar(donde, alli)) return p;
    }
    return std::nullopt;
}

bool Piloto::_se_puede_rayar(float donde, const Instantanea::Jugador& yo) {
    if (!_hay_plataforma(donde)) return true;
    // The strike opens the platforms of that column: only where he stands
    // clear of it, on the ground, and a jump from here still lands beyond the hole.
    const int columna = int(std::floor(donde));
    const double w = Vuelo(_nivel).medio_ancho();
    if (!yo.en_el_suelo || (columna >= int(std::floor(yo.posicion.x - w)) && columna <= int(std::floor(yo.posicion.x + w))))
        return false;
    std::vector<int> rotas;
    for (int fila = 0; fila < _nivel.alto(); ++fila)
        if (_nivel.casilla(columna, fila) == Casillas::PLATAFORMA) {
            _nivel.filas[size_t(fila)][size_t(columna)] = '.';
            rotas.push_back(fila);
        }
    const int dir = donde > yo.posicion.x ? 1 : -1;
    // With a run-up: he can go back for one, as he does before any jump.
    Instantanea::Jugador lanzado = yo;
    lanzado.velocidad.x = float(dir * Movimiento::VEL_MAX_X);
    Vuelo::Plan plan;
    const std::optional<Aterrizaje> salto = _mejor_salto(lanzado, dir, plan);
    const double mas_alla = dir > 0 ? columna + 1.0 : double(columna);
    const bool pasa = salto && dir * (salto->llegada.x - mas_alla) > 0.05;
    for (int fila : rotas) _nivel.filas[size_t(fila)][size_t(columna)] = Casillas::PLATAFORMA;
    return pasa;
}

bool Piloto::_hay_plataforma(float x) const {
    const int columna = int(std::floor(x));
    for (int fila = 0; fila < _nivel.alto(); ++fila)
        if (_nivel.casilla(columna, fila) == Casillas::PLATAFORMA) return true;
    return false;
}

void Piloto::_rayo(float donde) {
    // Lightning opens the platforms of the column it falls on: never one he may need.
    if (_hay_plataforma(donde)) return;
    _tocar(comun::Acciones::RIVERA_RAYO);
}

std::optional<Piloto::Aterrizaje> Piloto::_mejor_salto(const Instantanea::Jugador& yo, int dir,
                                                       Vuelo::Plan& elegido) const {
    const Vuelo vuelo(_nivel);
    std::optional<Aterrizaje> mejor;
    // Toward `dir` all the way or letting go on the way down; or straight up
    // first and across at the top (up through an opening, onto a ledge above).
    struct Eje {
        int eje0, cambio, eje1;
    };
    static constexpr Eje EJES[] = {{1, 1000, 0}, {1, 18, 0}, {1, 10, 0}, {0, 6, 1}, {0, 9, 1}, {0, 12, 1}, {0, 15, 1}};
    for (int sostener : {1000, 16, 10, 5, 1})
        for (const Eje& e : EJES) {
            if (e.eje0 == 0 && sostener < 10) continue;  // a short hop has no top to steer from
            Vuelo::Plan plan;
            plan.vx0 = yo.velocidad.x;
            plan.sostener = sostener;
            plan.eje0 = e.eje0 * dir;
            plan.cambio = e.cambio;
            plan.eje1 = e.eje1 * dir;
            Estela estela;
            const Vuelo::Resultado r = vuelo.volar(yo.posicion.x, yo.posicion.y, plan, &estela);
            if (r.fin != Vuelo::Fin::Parado || !_aterriza_encima(r, estela.x_antes())) continue;
            if (!_a_salvo(yo, plan)) continue;
            // A landing short of the danger may still be the way on: a
            // platform over thorns, a ledge that leads on past them.
            Vuelo::Plan sigue;
            sigue.salta = false;
            sigue.eje0 = dir;
            const Vuelo::Resultado despues = vuelo.volar(r.x, r.y, sigue, nullptr);
            // (Running on into what kills him leads no farther than the landing.)
            const double lejos = despues.fin == Vuelo::Fin::Muerto ? r.x : despues.x;
            const double alcance = dir > 0 ? std::max(r.x, lejos) : std::min(r.x, lejos);
            const bool mas_lejos = !mejor || dir * (alcance - mejor->alcance) > 0.05 ||
                                   (std::abs(alcance - mejor->alcance) <= 0.05 && dir * (r.x - mejor->llegada.x) > 0.05);
            if (mas_lejos) {
                mejor = Aterrizaje{r, alcance};
                elegido = plan;
            }
        }
    return mejor;
}

std::optional<Vuelo::Plan> Piloto::_mejor_caida(const Instantanea::Jugador& yo, int dir) const {
    const Vuelo vuelo(_nivel);
    std::optional<Vuelo::Plan> mejor;
    double mejor_x = 0;
    for (int eje : {dir, 0, -dir})
        for (int cambio : {1000, 20, 12, 6}) {
            if (eje == 0 && cambio != 1000) continue;
            Vuelo::Plan plan;
            plan.vx0 = yo.velocidad.x;
            plan.salta = false;
            plan.sostener = 0;
            plan.eje0 = eje;
            plan.cambio = cambio;
            plan.eje1 = 0;
            Estela estela;
            const Vuelo::Resultado r = vuelo.volar(yo.posicion.x, yo.posicion.y, plan, &estela);
            if (r.fin != Vuelo::Fin::Parado || !_aterriza_encima(r, estela.x_antes()) || !_a_salvo(yo, plan)) continue;
            if (!mejor || dir * (r.x - mejor_x) > 0.05) {
                mejor = plan;
                mejor_x = r.x;
            }
        }
    return mejor;
}

bool Piloto::_aterriza_encima(const Vuelo::Resultado& r, double x_antes) const {
    // His middle over the ground, not on its lip.
    const int fila = _nivel.fila_de(r.y - 0.5);
    if (!_nivel.solido(int(std::floor(r.x)), fila)) return false;
    // And over it already the step before he came down on it: the body
    // sweeps straight from place to place, so a box that reaches the ledge's
    // side and its top within one step may meet the side first and slide
    // down the wall.
    const double w = Vuelo(_nivel).medio_ancho();
    for (int c = int(std::floor(x_antes - w)); c <= int(std::floor(x_antes + w)); ++c)
        if (_nivel.solido(c, fila)) return true;
    return false;
}

void Piloto::_correr(const Instantanea& foto, int dir, float meta_x) {
    const Instantanea::Jugador& yo = foto.jugador.value();
    const float x = yo.posicion.x;
    const char* hacia = _tecla(dir);
    const bool listo = yo.espera_rayo <= 0.0f;
    const Vuelo vuelo(_nivel);
    Vuelo::Plan corriendo;
    corriendo.vx0 = yo.velocidad.x;
    corriendo.salta = false;
    corriendo.eje0 = dir;
    Borde borde(yo.posicion.y);
    const Vuelo::Resultado sigue = vuelo.volar(x, yo.posicion.y, corriendo, &borde);
    Vuelo::Plan plan;
    const std::optional<Aterrizaje> salto = _mejor_salto(yo, dir, plan);
    const bool adelanta = salto && dir * (salto->llegada.x - x) > 0.4;

    // A critter awake on his path with the lightning not ready: he waits
    // for it a moment, short of it, to strike it as it comes (a patient
    // player does; lightning that would open a platform he stands on is no
    // answer, and he does not wait for ever).
    // A critter ahead that lightning cannot take from here (the strike would
    // open the platform under him): he goes to the place from which it can,
    // and stops there to strike.
    if (listo)
        for (const Instantanea::Criatura& b : foto.bichos) {
            const float delante = (b.posicion.x - x) * float(dir);
            if (!b.despierto || delante <= 0.0f || delante > 4.0f || std::abs(b.posicion.y - yo.posicion.y) > 2.5f ||
                !_hay_plataforma(b.posicion.x))
                continue;
            if (const std::optional<float> desde = _sitio_para_rayar(yo, b, dir)) {
                if (std::abs(*desde - x) < 0.06f && std::abs(yo.velocidad.x) < 1.0f) {
                    _intento = texto("rayo al bicho en x=%.1f desde x=%.1f", b.posicion.x, x);
                    if (yo.mirando.x * float(dir) < 0.0f) _mantener(hacia, 0.3f);  // turn to face it
                    return;
                }
                _intento = texto("va a x=%.1f para darle el rayo al bicho en x=%.1f", *desde, b.posicion.x);
                // Coasting brings him about two thirds of a tile further.
                const float falta = (*desde - x) * float(dir);
                if (falta > 0.7f || (falta > 0.0f && std::abs(yo.velocidad.x) < 2.0f)) _mantener(_tecla(falta > 0 ? dir : -dir));
                else if (falta < -0.06f) _mantener(_tecla(-dir));
                return;
            }
        }
    const Instantanea::Criatura* espera = nullptr;
    for (const Instantanea::Criatura& b : foto.bichos) {
        const float delante = (b.posicion.x - x) * float(dir);
        const float columna = x + float(dir) * Velandro::ALCANCE_RAYO;
        if (b.despierto && !listo && delante > -0.2f && delante < ESPERA_BICHO_LEJOS &&
            std::abs(b.posicion.y - yo.posicion.y) < 2.5f && _se_puede_rayar(columna, yo) &&
            (!espera || std::abs(b.posicion.x - x) < std::abs(espera->posicion.x - x)))
            espera = &b;
    }
    if (espera && _esperando_rayo < ESPERA_RAYO_MAX) {
        _esperando_rayo += _dt;
        const float delante = (espera->posicion.x - x) * float(dir);
        if (delante > 0.5f * espera->ancho + Bicho::TOQUE_X + 1.5f) {
            _intento = texto("espera el rayo para el bicho de adelante, en x=%.1f", x, 0);
            return;
        }
        // It comes on: he steps back while the lightning comes ready, where stepping back is safe.
        if (!_muere_yendo(yo, x - float(dir) * 2.0f)) {
            _intento = texto("se aparta del bicho en x=%.1f mientras carga el rayo, en x=%.1f", espera->posicion.x, x);
            _mantener(_tecla(-dir));
            return;
        }
    }
    if (!espera) _esperando_rayo = 0;
    // A critter awake on his path, too near for lightning to matter now: over or onto it.
    for (const Instantanea::Criatura& b : foto.bichos) {
        const float delante = (b.posicion.x - x) * float(dir);
        if (b.despierto && delante > 0.0f && delante < 1.3f + 0.5f * b.ancho &&
            std::abs(b.posicion.y - yo.posicion.y) < 1.2f && adelanta) {
            _intento = texto("salta un bicho en x=%.1f desde x=%.1f", b.posicion.x, x);
            _saltar(plan);
            return;
        }
    }
    // What lies past where he is going is no matter yet.
    if (sigue.fin == Vuelo::Fin::Muerto && dir * (sigue.x - meta_x) <= 0.5f) {
        // Jump now if it clears what running on would die in; else run on while there is time.
        if (adelanta && dir * (salto->alcance - sigue.x) > 0.0) {
            _intento = texto("salta de x=%.1f a x=%.1f", x, salto->llegada.x);
            _saltar(plan);
            return;
        }
        // Run on while a take-off further along, as late as the ledge allows, still clears it.
        bool luego_pasa = false;
        for (int k = 1; k < borde.pasos_hasta_caer() && !luego_pasa; ++k) {
            Instantanea::Jugador despues = yo;
            despues.posicion.x += float(k * Movimiento::PASO) * yo.velocidad.x;
            Vuelo::Plan tarde;
            const std::optional<Aterrizaje> r = _mejor_salto(despues, dir, tarde);
            luego_pasa = r && dir * (r->alcance - sigue.x) > 0.0;
        }
        if (luego_pasa || borde.pasos_hasta_caer() > ULTIMO_MOMENTO) {
            _intento = texto("corre hacia el borde en x=%.1f desde x=%.1f", borde.x(sigue.x), x);
            _mantener(hacia);
            return;
        }
        if (adelanta) {
            _intento = texto("salta como puede de x=%.1f a x=%.1f", x, salto->llegada.x);
            _saltar(plan);
            return;
        }
        // Down into the pit first, at a walk, for a jump from a standstill.
        if (std::optional<Vuelo::Plan> bajada = _bajada(yo, dir, sigue.x)) {
            _intento = texto("baja caminando al pozo desde x=%.1f para saltar lo que hay en x=%.1f", x, sigue.x);
            _bajar(*bajada);
            return;
        }
        // Nothing clears it: hold back at the brink rather than die, and go
        // back for a run-up; when going back has not helped, he gives the
        // life up to start again from the pennant, as a player would.
        _intento = texto("no encuentra cómo pasar lo que hay en x=%.1f (parado en x=%.1f)", borde.x(sigue.x), x);
        _tropiezo = _intento;
        if (_retrocesos >= RETROCESOS_MAX) {
            _intento += ", se entrega para volver al banderín";
            _retrocesos = 0;
            _mas_lejos = -1e9f;
            _mantener(hacia);
            return;
        }
        _mantener(_tecla(-dir));
        _volver(x, yo.posicion.y, dir);
        return;
    }
    const bool trabado = sigue.fin == Vuelo::Fin::SinTiempo && dir * (sigue.x - x) < 1.0;
    if (trabado) {
        if (adelanta) {
            _intento = texto("salta la pared de x=%.1f a x=%.1f", x, salto->llegada.x);
            _saltar(plan);
            return;
        }
        _intento = texto("no encuentra cómo subir la pared en x=%.1f (parado en x=%.1f)", sigue.x, x);
        _tropiezo = _intento;
        _volver(x, yo.posicion.y, dir);
    }
    _mantener(hacia);
}

void Piloto::_volver(float x, float y, int dir) {
    if (_retroceso || _retrocesos >= RETROCESOS_MAX) return;
    ++_retrocesos;
    // Back to ground as high as where he stands, with room for his feet: never into a gap.
    const int fila = _nivel.fila_de(y - 0.5);
    const auto firme = [&](float en) {
        return _nivel.solido(int(std::floor(en - 0.4f)), fila) && _nivel.solido(int(std::floor(en + 0.4f)), fila);
    };
    // Along the ledge he stands on, at most to its end.
    const float lejos = RETROCESO * float(_retrocesos);
    float hasta = x;
    while (std::abs(hasta - x) < lejos && firme(hasta - float(dir) * 0.25f)) hasta -= float(dir) * 0.25f;
    _retroceso = hasta;
}

std::optional<Vuelo::Plan> Piloto::_bajada(const Instantanea::Jugador& yo, int dir, double muere_en) const {
    const Vuelo vuelo(_nivel);
    // Toward the pit for a while, then letting go or braking; or braking
    // first and walking on from (nearly) a standstill.
    struct Eje {
        int eje0, eje1;
    };
    const Eje EJES[] = {{dir, 0}, {dir, -dir}, {0, dir}, {-dir, dir}};
    std::optional<Vuelo::Plan> mejor;
    double mejor_alcance = 0;
    for (const Eje& e : EJES)
        for (int cambio = 1; cambio <= Vuelo::PASOS_EN_EL_SUELO; ++cambio) {
            Vuelo::Plan plan;
            plan.vx0 = yo.velocidad.x;
            plan.salta = false;
            plan.eje0 = e.eje0;
            plan.cambio = cambio;
            plan.eje1 = e.eje1;
            Estela estela;
            const Vuelo::Resultado r = vuelo.volar(yo.posicion.x, yo.posicion.y, plan, &estela);
            if (r.fin != Vuelo::Fin::Parado || r.y > yo.posicion.y - 0.5 || dir * (r.x - yo.posicion.x) <= 0.0 ||
                !_aterriza_encima(r, estela.x_antes()) || !_a_salvo(yo, plan))
                continue;
            Instantanea::Jugador abajo = yo;
            abajo.posicion.x = float(r.x);
            abajo.posicion.y = float(r.y);
            abajo.velocidad = glm::vec3(0.0f);
            Vuelo::Plan salto;
            const std::optional<Aterrizaje> luego = _mejor_salto(abajo, dir, salto);
            if (!luego || dir * (luego->alcance - muere_en) <= 0.0) continue;
            if (!mejor || dir * (luego->alcance - mejor_alcance) > 0.05) {
                mejor = plan;
                mejor_alcance = luego->alcance;
            }
        }
    return mejor;
}

void Piloto::_bajar(const Vuelo::Plan& plan) {
    _salto = Salto{plan, 0, false, true};
    if (plan.eje0 != 0) _mantener(_tecla(plan.eje0));
}

void Piloto::_saltar(const Vuelo::Plan& plan) {
    _salto = Salto{plan, 0};
    _salto_apretado = true;
    _mantener(Acciones::RIVERA_SALTAR);
    const int eje = plan.eje0;
    if (eje != 0) _mantener(_tecla(eje));
}

bool Piloto::_seguir_salto(const Instantanea::Jugador& yo, int pasos) {
    Salto& s = *_salto;
    s.paso += pasos;
    if (s.a_pie) {
        // Walking off: on the floor until he drops, then braking where he
        // comes down until he stands still, as the flight planned it.
        if (!yo.en_el_suelo) s.despego = true;
        const bool quieto = std::abs(yo.velocidad.x) < float(Vuelo::VEL_QUIETO);
        if (s.paso > Vuelo::PASOS_MAX || (s.despego && yo.en_el_suelo && quieto) ||
            (!s.despego && s.paso > Vuelo::PASOS_EN_EL_SUELO)) {
            _salto.reset();
            return true;
        }
        const int eje = s.despego && yo.en_el_suelo ? Vuelo::frenar(yo.velocidad.x)
                        : s.paso < s.plan.cambio   ? s.plan.eje0
                                                   : s.plan.eje1;
        if (eje != 0) _mantener(_tecla(eje));
        return true;
    }
    if (!yo.en_el_suelo || yo.velocidad.y > 0.01f) s.despego = true;
    if (s.paso >= 1 && yo.en_el_suelo && !s.despego) {
        _salto.reset();
        return false;
    }
    if (s.paso > 1 && yo.en_el_suelo) {
        _salto.reset();
        return true;
    }
    if (s.paso > Vuelo::PASOS_MAX) {
        _salto.reset();
        return true;
    }
    if (s.paso < s.plan.sostener) {
        _mantener(Acciones::RIVERA_SALTAR);
        _salto_apretado = true;
    }
    const int eje = s.paso < s.plan.cambio ? s.plan.eje0 : s.plan.eje1;
    if (eje != 0) _mantener(_tecla(eje));
    return true;
}

} // namespace rivera
