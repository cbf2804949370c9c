#include "senderos/guiones/Piloto.h"

#include "comun/Acciones.h"
#include "senderos/guiones/Grilla.h"
#include "senderos/guiones/Mundo.h"

#include <glm/glm.hpp>

#include <cmath>
#include <cstdio>

namespace senderos {

using comun::Acciones;
using comun::Instantanea;

namespace {
constexpr int LEJOS = 1 << 20;
} // namespace

int Piloto::_distancia(const Instantanea& foto) const {
    if (!foto.jugador || !_meta) return LEJOS;
    return _campo.pasos(Mundo::celda_de(foto.jugador->posicion)).value_or(LEJOS);
}

double Piloto::avance(const Instantanea& foto) const {
    // Nearer the goal, and every blow a boss takes counts as a long stride.
    double a = -double(_distancia(foto));
    for (const Instantanea::Criatura& j : foto.jefes) a -= 50.0 * (j.vida + 1);
    if (foto.portal_abierto || foto.meta == Instantanea::Meta::Final) a += 50.0;
    return a;
}

void Piloto::_campo_hacia(const Instantanea& foto, Celda meta) {
    if (_meta && *_meta == meta && _filas == foto.filas) return;
    _meta = meta;
    _filas = foto.filas;
    Grilla::distancias(_filas, meta, true, _campo);
}

glm::vec3 Piloto::_rumbo(Celda desde, const glm::vec3& meta) const {
    Celda c = desde;
    for (int paso = 0; paso < 2; ++paso) {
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
    const std::optional<int> final = _campo.pasos(c);
    return final && *final == 0 ? meta : Mundo::centro_de(c);
}

void Piloto::_decidir(const Instantanea& foto, double dt) {
    if (!foto.jugador || foto.jugador->muerto || foto.filas.empty() || !foto.lugar_de_la_meta) {
        _intento = "espera a volver a jugar";
        _trabado = 0;
        return;
    }
    const Instantanea::Jugador& yo = foto.jugador.value();
    const glm::vec3 p = yo.posicion;
    const Celda aqui = Mundo::celda_de(p);
    glm::vec3 meta = *foto.lugar_de_la_meta;
    char linea[160];

    // A boss near and awake: hold off at striking distance and strike.
    const Instantanea::Criatura* jefe = nullptr;
    for (const Instantanea::Criatura& j : foto.jefes)
        if (!jefe || glm::distance(j.posicion, p) < glm::distance(jefe->posicion, p)) jefe = &j;
    bool apartarse = false;
    if (jefe && jefe->despierto) {
        const float d = glm::distance(glm::vec2(jefe->posicion.x, jefe->posicion.z), glm::vec2(p.x, p.z));
        if (d < RAYO_A_JEFES) _tocar(Acciones::RAYO);
        apartarse = d < DISTANCIA_AL_JEFE - 0.8f;
        std::snprintf(linea, sizeof linea, "pelea con el jefe en (%.1f, %.1f) desde (%.1f, %.1f)", jefe->posicion.x,
                      jefe->posicion.z, p.x, p.z);
        _intento = linea;
    } else {
        std::snprintf(linea, sizeof linea, "camina hacia la meta en (%.1f, %.1f) desde (%.1f, %.1f), a %d celdas",
                      meta.x, meta.z, p.x, p.z, _distancia(foto));
        _intento = linea;
    }
    for (const Instantanea::Criatura& b : foto.bichos)
        if (b.despierto && glm::distance(b.posicion, p) < RAYO_A_BICHOS) _tocar(Acciones::RAYO);

    _campo_hacia(foto, Mundo::celda_de(meta));
    glm::vec3 rumbo = _rumbo(aqui, meta) - p;
    if (apartarse) rumbo = p - jefe->posicion;
    rumbo.y = 0.0f;
    const float largo = glm::length(rumbo);
    const bool en_la_meta = !jefe && largo < 0.35f;
    if (en_la_meta || largo < 1e-4f) {
        _trabado = 0;
        return;
    }
    rumbo /= largo;
    // The stick: how much of the way lies along his right and his forward.
    const float derecha = glm::dot(rumbo, yo.derecha), adelante = glm::dot(rumbo, yo.adelante);
    _mantener(Acciones::DERECHA, std::max(derecha, 0.0f));
    _mantener(Acciones::IZQUIERDA, std::max(-derecha, 0.0f));
    _mantener(Acciones::ADELANTE, std::max(adelante, 0.0f));
    _mantener(Acciones::ATRAS, std::max(-adelante, 0.0f));

    const float rapidez = glm::length(glm::vec2(yo.velocidad.x, yo.velocidad.z));
    _trabado = yo.en_el_suelo && rapidez < LENTO ? _trabado + dt : 0.0;
    if (_trabado >= TRABADO) {
        _tocar(Acciones::SALTAR);
        _trabado = 0;
    }
}

} // namespace senderos
