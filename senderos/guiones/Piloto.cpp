#include "senderos/guiones/Piloto.h"

#include "comun/Acciones.h"
#include "senderos/guiones/Final.h"
#include "senderos/guiones/Grilla.h"
#include "senderos/guiones/Mundo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace senderos {

using comun::Acciones;
using comun::Instantanea;
using glm::vec3;

namespace {

constexpr int LEJOS = 1 << 20;
constexpr double PASO = 1.0 / 60.0;
constexpr double HOLGURA = 1e-9;
constexpr double SALTO_LARGO = 14 * PASO;  // "saltar" held this long: a full jump
constexpr double DESCANSO = 2 * PASO;      // and let up this long before the next
// "rayo" is held two steps (a press made within a physics step is seen by
// the next one), then let up a step before it can go down again.
constexpr double PULSO_RAYO = 3 * PASO;
constexpr float SALTO_RAMA = 2.4f;         // a fallen branch is jumped from this far
constexpr float SONDA = 1.4f;              // how far ahead it looks for a wall while circling
constexpr double CAMBIO = 0.6;             // the least time between two turns round a boss
constexpr float SALTO_LAZO = 3.6f;         // pulled in by a lasso this near: over the boss
constexpr float EN_LA_META = 0.35f;
// The look stick: let be within MIRA_TOLERANCIA radians; pushed at least
// MIRA_MINIMA (past its dead zone), fully from half a radian off.
constexpr float MIRA_TOLERANCIA = 0.06f;
constexpr float MIRA_MINIMA = 0.45f;
// The look stick down this much, while the camera's tilt is above CABECEO.
constexpr float CABECEO_FUERZA = 0.6f;
constexpr float CABECEO_TOLERANCIA = 0.03f;
constexpr int SALTOS_PERDIDOS = 3;  // jumps in a row where he stands that got him nowhere

vec3 plano(vec3 v) {
    v.y = 0.0f;
    return v;
}

bool queda(double t) { return t > HOLGURA; }

bool es_arena(const std::vector<std::string>& filas, Celda c) {
    if (c.y < 0 || c.y >= int(filas.size()) || c.x < 0 || c.x >= int(filas[size_t(c.y)].size())) return false;
    const char ch = filas[size_t(c.y)][size_t(c.x)];
    return ch == Grilla::ARENA || Grilla::jefe(ch) != nullptr;
}

bool es_pared(const std::vector<std::string>& filas, Celda c) {
    if (c.y < 0 || c.y >= int(filas.size()) || c.x < 0 || c.x >= int(filas[size_t(c.y)].size())) return true;
    return !Grilla::caminable(filas[size_t(c.y)][size_t(c.x)]);
}

} // namespace

struct Piloto::Ctx {
    const Instantanea& foto;
    const Instantanea::Jugador& yo;
    vec3 p;
    Celda aqui;
};

int Piloto::_distancia(const Instantanea& foto) const {
    if (!foto.jugador || !_meta) return LEJOS;
    return _campo.pasos(Mundo::celda_de(foto.jugador->posicion)).value_or(LEJOS);
}

double Piloto::avance(const Instantanea& foto) const {
    // Nearer the goal, and every blow a boss takes counts as a long stride.
    double a = -double(_distancia(foto));
    for (const Instantanea::Criatura& j : foto.jefes) a -= 50.0 * (j.vida + 1);
    if (foto.portal_abierto || foto.meta == Instantanea::Meta::Final) a += 50.0;
    if (foto.final_alcanzado) a += 50.0;
    return a;
}

void Piloto::_campo_hacia(const std::vector<std::string>& filas, Celda meta) {
    if (_meta && *_meta == meta && _filas == filas) return;
    _meta = meta;
    _filas = filas;
    Grilla::distancias(_filas, meta, true, _campo);
}

Celda Piloto::_adelante(Celda desde, int pasos) const {
    Celda c = desde;
    for (int paso = 0; paso < pasos; ++paso) {
        const std::optional<int> aqui = _campo.pasos(c);
        if (!aqui || *aqui == 0) break;
        Celda mejor = c;
        int menos = *aqui;
        for (const Celda& d : Grilla::DIRS) {
            const std::optional<int> alli = _campo.pasos(c + d);
            if (alli && *alli < menos) {
                menos = *alli;
                mejor = c + d;
            }
        }
        if (mejor == c) break;
        c = mejor;
    }
    return c;
}

void Piloto::_decidir(const Instantanea& foto, double dt) {
    if (queda(_cambio)) _cambio -= dt;
    if (!foto.jugador || foto.jugador->muerto || foto.filas.empty()) {
        _fase = Fase::Espera;
        _intento = "espera a volver a jugar";
        _trabado = 0;
        _salto = _descanso = _rayo_pulso = 0;
        return;
    }
    // What an earlier frame pressed runs out first.
    _sostener(dt);
    const Instantanea::Jugador& yo = foto.jugador.value();
    const Ctx c{foto, yo, yo.posicion, Mundo::celda_de(yo.posicion)};
    char linea[192];

    // The nearest boss that is awake.
    const Instantanea::Criatura* jefe = nullptr;
    for (const Instantanea::Criatura& j : foto.jefes)
        if (j.despierto && (!jefe || glm::length(plano(j.posicion - c.p)) < glm::length(plano(jefe->posicion - c.p))))
            jefe = &j;
    // A critter close by gets the lightning, whatever else is going on.
    const Instantanea::Criatura* bicho = nullptr;
    for (const Instantanea::Criatura& b : foto.bichos) {
        if (!b.despierto) continue;
        const float d = glm::distance(b.posicion, c.p);
        if (d < CERCA_DE_BICHO) _rayo(c);
        if (!bicho || d < glm::distance(bicho->posicion, c.p)) bicho = &b;
    }

    if (jefe) {
        _fase = Fase::Pelea;
        std::snprintf(linea, sizeof linea, "pelea con el jefe en (%.1f, %.1f) desde (%.1f, %.1f)", jefe->posicion.x,
                      jefe->posicion.z, c.p.x, c.p.z);
        _intento = linea;
        _pelear(c, jefe->posicion, dt);
        _mirar(c, plano(jefe->posicion - c.p), false);
    } else if (foto.meta == Instantanea::Meta::Portal && foto.lugar_de_la_meta) {
        _fase = Fase::Portal;
        const vec3 portal = *foto.lugar_de_la_meta;
        std::snprintf(linea, sizeof linea, "va al portal en (%.1f, %.1f) desde (%.1f, %.1f)", portal.x, portal.z,
                      c.p.x, c.p.z);
        _intento = linea;
        _hacia(c, plano(portal - c.p));
        _mirar(c, plano(portal - c.p), false);
    } else if (foto.meta == Instantanea::Meta::Final && foto.lugar_de_la_meta) {
        _fase = Fase::Kerana;
        const vec3 kerana = *foto.lugar_de_la_meta;
        std::snprintf(linea, sizeof linea, "va hasta Kerana en (%.1f, %.1f) desde (%.1f, %.1f)", kerana.x, kerana.z,
                      c.p.x, c.p.z);
        _intento = linea;
        const vec3 d = plano(kerana + JUNTO_A_KERANA - c.p);
        _hacia(c, glm::length(d) > 0.3f ? d : vec3(0.0f));
        _mirar(c, plano(kerana - vec3(0.0f, 0.0f, Final::LUNA_AL_NORTE) - c.p), foto.final_alcanzado);
    } else if (bicho && glm::distance(bicho->posicion, c.p) < LEJOS_DE_BICHO && queda(yo.espera_rayo)) {
        // Without lightning ready, he keeps away from a critter until it is.
        _fase = Fase::Camino;
        std::snprintf(linea, sizeof linea, "se aparta de un bicho en (%.1f, %.1f) hasta tener el rayo, en (%.1f, %.1f)",
                      bicho->posicion.x, bicho->posicion.z, c.p.x, c.p.z);
        _intento = linea;
        _hacia(c, plano(c.p - bicho->posicion));
        _trabado = 0;
    } else {
        _fase = Fase::Camino;
        _caminar(c, dt);
    }
}

void Piloto::_caminar(const Ctx& c, double dt) {
    const vec3 meta = c.foto.lugar_de_la_meta.value_or(c.p);
    _campo_hacia(c.foto.filas, Mundo::celda_de(meta));
    const bool en_el_campo = _campo.pasos(c.aqui).has_value();
    char linea[192];
    if (en_el_campo)
        std::snprintf(linea, sizeof linea, "camina hacia la meta en (%.1f, %.1f) desde (%.1f, %.1f), a %d celdas",
                      meta.x, meta.z, c.p.x, c.p.z, _distancia(c.foto));
    else
        std::snprintf(linea, sizeof linea, "va derecho hacia la meta en (%.1f, %.1f) desde (%.1f, %.1f)", meta.x,
                      meta.z, c.p.x, c.p.z);
    _intento = linea;
    if (!en_el_campo) {
        // No dry way from here (or he stands in water): straight at it, and say so.
        const Celda donde = Mundo::celda_de(meta);
        std::snprintf(linea, sizeof linea, "no hay camino por tierra de la celda %d,%d a la meta en la celda %d,%d",
                      c.aqui.x, c.aqui.y, donde.x, donde.y);
        _tropiezo = linea;
        _sin_camino = true;
    } else if (_sin_camino) {
        _tropiezo.clear();
        _sin_camino = false;
    }

    // From cell centre to cell centre: the next one down the field, or the goal itself.
    const Celda siguiente = _adelante(c.aqui, 1);
    const vec3 punto = !en_el_campo || siguiente == c.aqui ? meta : Mundo::centro_de(siguiente);
    const vec3 rumbo = plano(punto - c.p);
    if (glm::length(rumbo) < EN_LA_META) {
        _trabado = 0;
        return;
    }
    _hacia(c, rumbo);
    // The camera down the way ahead, as a player keeps it, tilted to look over the walls.
    if (en_el_campo) {
        const vec3 lejos = plano(Mundo::centro_de(_adelante(c.aqui, MIRA_ADELANTE)) - c.p);
        if (glm::length(lejos) > Mundo::CELDA * 0.5f) _mirar(c, lejos, false);
        if (c.yo.cabeceo_camara > CABECEO + CABECEO_TOLERANCIA) _mantener(Acciones::MIRAR_ABAJO, CABECEO_FUERZA);
    }

    // Over fallen branches, and over whatever stops him.
    if (siguiente != c.aqui && siguiente.y >= 0 && siguiente.y < int(c.foto.filas.size()) &&
        c.foto.filas[size_t(siguiente.y)][size_t(siguiente.x)] == Grilla::RAMA && glm::length(rumbo) < SALTO_RAMA)
        _saltar();
    const float rapidez = glm::length(glm::vec2(c.yo.velocidad.x, c.yo.velocidad.z));
    _trabado = c.yo.en_el_suelo && rapidez < LENTO ? _trabado + dt : 0.0;
    if (_trabado >= TRABADO) {
        _trabado = 0;
        _saltos_aqui = c.aqui == _trabado_en ? _saltos_aqui + 1 : 1;
        _trabado_en = c.aqui;
        if (_saltos_aqui >= SALTOS_PERDIDOS && en_el_campo) {
            std::snprintf(linea, sizeof linea, "salta y no pasa lo que lo frena en la celda %d,%d, camino de la %d,%d",
                          c.aqui.x, c.aqui.y, siguiente.x, siguiente.y);
            _tropiezo = linea;
        }
        _saltar();
    }
}

void Piloto::_pelear(const Ctx& c, const vec3& jefe, double) {
    vec3 fuera = plano(c.p - jefe);
    const float r = glm::length(fuera);
    fuera = r > 0.01f ? fuera / r : vec3(1.0f, 0.0f, 0.0f);
    auto rumbo = [&] {
        const vec3 vuelta = vec3(-fuera.z, 0.0f, fuera.x) * _sentido;
        return glm::normalize(vuelta + fuera * std::clamp((RADIO_PELEA - r) * 0.8f, -1.5f, 1.5f));
    };
    vec3 w = rumbo();
    // Round the other way before a wall or the arena's edge.
    const Celda delante = Mundo::celda_de(c.p + w * SONDA);
    if ((es_pared(c.foto.filas, delante) || !es_arena(c.foto.filas, delante)) && !queda(_cambio)) {
        _sentido = -_sentido;
        _cambio = CAMBIO;
        w = rumbo();
    }
    _hacia(c, w);
    _trabado = 0;
    if (r < ALCANCE_RAYO) _rayo(c);
    // Dragged in by a lasso, over it: coming down on a boss is a stomp.
    if (c.yo.enlazado && r < SALTO_LAZO && c.yo.en_el_suelo) _saltar();
}

void Piloto::_hacia(const Ctx& c, vec3 w) {
    const float largo = glm::length(w);
    float x = 0.0f, y = 0.0f;
    if (largo > 1e-3f) {
        w /= largo;
        // The stick: how much of the way lies along his right and his forward.
        x = glm::dot(w, c.yo.derecha);
        y = glm::dot(w, c.yo.adelante);
        // Confused, his controls turn round: so does the pilot.
        if (c.yo.confundido) {
            x = -x;
            y = -y;
        }
    }
    _mantener(Acciones::DERECHA, std::max(0.0f, x));
    _mantener(Acciones::IZQUIERDA, std::max(0.0f, -x));
    _mantener(Acciones::ADELANTE, std::max(0.0f, y));
    _mantener(Acciones::ATRAS, std::max(0.0f, -y));
}

void Piloto::_mirar(const Ctx& c, vec3 hacia, bool arriba) {
    // The look stick turns the camera toward what matters, as a player keeps it in view.
    if (arriba) _mantener(Acciones::MIRAR_ARRIBA);
    if (glm::length(hacia) < 1e-3f) return;
    hacia = glm::normalize(hacia);
    const float angulo = std::atan2(glm::dot(hacia, c.yo.derecha), glm::dot(hacia, c.yo.adelante));
    if (std::abs(angulo) <= MIRA_TOLERANCIA) return;
    const float fuerza = std::clamp(std::abs(angulo) * 2.0f, MIRA_MINIMA, 1.0f);
    _mantener(angulo > 0 ? Acciones::MIRAR_DER : Acciones::MIRAR_IZQ, fuerza);
}

void Piloto::_rayo(const Ctx& c) {
    // Pressed a step ahead, it strikes on the very step the lightning is ready again.
    if (c.yo.espera_rayo > PASO + HOLGURA || queda(_rayo_pulso)) return;
    _mantener(Acciones::RAYO);
    _rayo_pulso = PULSO_RAYO;
}

void Piloto::_saltar() {
    if (queda(_salto) || queda(_descanso)) return;
    _salto = SALTO_LARGO;
    _mantener(Acciones::SALTAR);
}

void Piloto::_sostener(double dt) {
    if (queda(_rayo_pulso)) {
        _rayo_pulso -= dt;
        if (_rayo_pulso > PASO + HOLGURA) _mantener(Acciones::RAYO);
    }
    // A jump is held long, then let up a moment before the next.
    if (queda(_salto)) {
        _salto -= dt;
        if (queda(_salto)) _mantener(Acciones::SALTAR);
        else _descanso = DESCANSO;
    } else if (queda(_descanso)) {
        _descanso -= dt;
    }
}

} // namespace senderos
