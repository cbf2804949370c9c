#include "rivera/guiones/Piloto.h"

#include "comun/Acciones.h"
#include "rivera/guiones/Casillas.h"
#include "rivera/guiones/Movimiento.h"
#include "rivera/guiones/Velandro.h"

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
    const bool apretado_antes = _salto_apretado;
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

    if (_salto) {
        _seguir_salto(yo, pasos);
        _rayo_a_los_bichos(foto);
        if (_salto) return;
    }

    // Where to go: the nearest boss (to strike it from outside its reach), then the portal or Kerana.
    float meta_x = float(_nivel.ancho);
    const Instantanea::Criatura* jefe = nullptr;
    bool quieto_ante_el_jefe = false;
    for (const Instantanea::Criatura& j : foto.jefes)
        if (!jefe || std::abs(j.posicion.x - x) < std::abs(jefe->posicion.x - x)) jefe = &j;
    if (jefe && (jefe->despierto || std::abs(jefe->posicion.x - x) < CERCA_DEL_JEFE)) {
        // Inside the lightning's seek and outside its reach, facing it: there
        // he stands and strikes; nearer he backs off, farther he closes in.
        const float hacia = jefe->posicion.x - x, lejos = std::abs(hacia);
        const float lado = hacia >= 0.0f ? 1.0f : -1.0f;
        const float contacto = 0.5f * jefe->ancho + 0.6f;
        if (lejos > Velandro::BUSCA_JEFE - 0.3f) meta_x = jefe->posicion.x - lado * (Velandro::BUSCA_JEFE - 0.6f);
        else if (lejos < contacto + 0.6f) meta_x = x - lado * 2.0f;
        else {
            meta_x = x;
            quieto_ante_el_jefe = true;
        }
        if (lejos <= Velandro::BUSCA_JEFE - 0.1f && yo.mirando.x * hacia > 0.0f) _rayo(jefe->posicion.x);
        _intento = texto("pelea con el jefe en x=%.1f desde x=%.1f", jefe->posicion.x, x);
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
        // Falling without a plan (walked off, knocked off): keep steering.
        _mantener(dir > 0 ? Acciones::RIVERA_DERECHA : Acciones::RIVERA_IZQUIERDA, dir != 0 ? 1.0f : 0.0f);
        return;
    }
    // A shot flying at the height of his body: up and over it where he
    // stands (one flying higher he lets pass over his head).
    for (const glm::vec3& p : foto.peligros)
        if (std::abs(p.x - x) < 2.4f && p.y > yo.posicion.y - 0.4f && p.y < yo.posicion.y + 1.3f && !apretado_antes) {
            // Straight up: jumping toward a boss that shoots is jumping into it.
            Vuelo::Plan arriba;
            arriba.vx0 = yo.velocidad.x;
            arriba.eje0 = 0;
            _saltar(arriba);
            return;
        }
    if (dir == 0) return;
    if (apretado_antes) {
        // The jump key must come up before it can be pressed again.
        _mantener(dir > 0 ? Acciones::RIVERA_DERECHA : Acciones::RIVERA_IZQUIERDA);
        return;
    }
    _correr(foto, dir, meta_x);
}

void Piloto::_rayo_a_los_bichos(const Instantanea& foto) {
    const Instantanea::Jugador& yo = foto.jugador.value();
    // Lightning falls just ahead of him and takes what stands within a stride of it.
    for (const Instantanea::Criatura& b : foto.bichos) {
        const float delante = (b.posicion.x - yo.posicion.x) * yo.mirando.x;
        if (b.despierto && delante > -0.3f && delante < Velandro::ALCANCE_RAYO + 1.0f &&
            std::abs(b.posicion.y - yo.posicion.y) < 1.6f)
            _rayo(yo.posicion.x + yo.mirando.x * Velandro::ALCANCE_RAYO);
    }
}

void Piloto::_rayo(float donde) {
    // Lightning opens the platforms of the column it falls on: never one he may need.
    const int columna = int(std::floor(donde));
    for (int fila = 0; fila < _nivel.alto(); ++fila)
        if (_nivel.casilla(columna, fila) == Casillas::PLATAFORMA) return;
    _tocar(comun::Acciones::RIVERA_RAYO);
}

std::optional<Vuelo::Resultado> Piloto::_mejor_salto(const Instantanea::Jugador& yo, int dir, Vuelo::Plan& elegido) const {
    const Vuelo vuelo(_nivel);
    std::optional<Vuelo::Resultado> mejor;
    for (int sostener : {1000, 16, 10, 5, 1})
        for (int cambio : {1000, 18, 10}) {
            Vuelo::Plan plan;
            plan.vx0 = yo.velocidad.x;
            plan.sostener = sostener;
            plan.eje0 = dir;
            plan.cambio = cambio;
            plan.eje1 = 0;
            const Vuelo::Resultado r = vuelo.volar(yo.posicion.x, yo.posicion.y, plan, nullptr);
            // Landed with his middle over the ground, not on its lip: the body
            // slides along what it meets, so a lip a box's edge just catches
            // in the flight may be a wall it meets side-on.
            if (r.fin != Vuelo::Fin::Parado || !_nivel.solido(int(std::floor(r.x)), _nivel.fila_de(r.y - 0.5))) continue;
            if (!mejor || dir * (r.x - mejor->x) > 0.05) {
                mejor = r;
                elegido = plan;
            }
        }
    return mejor;
}

void Piloto::_correr(const Instantanea& foto, int dir, float meta_x) {
    const Instantanea::Jugador& yo = foto.jugador.value();
    const float x = yo.posicion.x;
    const char* hacia = dir > 0 ? Acciones::RIVERA_DERECHA : Acciones::RIVERA_IZQUIERDA;
    const Vuelo vuelo(_nivel);
    Vuelo::Plan corriendo;
    corriendo.vx0 = yo.velocidad.x;
    corriendo.salta = false;
    corriendo.eje0 = dir;
    Borde borde(yo.posicion.y);
    const Vuelo::Resultado sigue = vuelo.volar(x, yo.posicion.y, corriendo, &borde);
    Vuelo::Plan plan;
    const std::optional<Vuelo::Resultado> salto = _mejor_salto(yo, dir, plan);
    const bool adelanta = salto && dir * (salto->x - x) > 0.4;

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
        if (adelanta && dir * (salto->x - sigue.x) > 0.0) {
            _intento = texto("salta de x=%.1f a x=%.1f", x, salto->x);
            _saltar(plan);
            return;
        }
        // Run on while a take-off further along, as late as the ledge allows, still clears it.
        bool luego_pasa = false;
        for (int k = 1; k < borde.pasos_hasta_caer() && !luego_pasa; ++k) {
            Instantanea::Jugador despues = yo;
            despues.posicion.x += float(k * Movimiento::PASO) * yo.velocidad.x;
            Vuelo::Plan tarde;
            const std::optional<Vuelo::Resultado> r = _mejor_salto(despues, dir, tarde);
            luego_pasa = r && dir * (r->x - sigue.x) > 0.0;
        }
        if (luego_pasa || borde.pasos_hasta_caer() > ULTIMO_MOMENTO) {
            _intento = texto("corre hacia el borde en x=%.1f desde x=%.1f", borde.x(sigue.x), x);
            _mantener(hacia);
            return;
        }
        if (adelanta) {
            _intento = texto("salta como puede de x=%.1f a x=%.1f", x, salto->x);
            _saltar(plan);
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
        _mantener(dir > 0 ? Acciones::RIVERA_IZQUIERDA : Acciones::RIVERA_DERECHA);
        _volver(x, yo.posicion.y, dir);
        return;
    }
    const bool trabado = sigue.fin == Vuelo::Fin::SinTiempo && dir * (sigue.x - x) < 1.0;
    if (trabado) {
        if (adelanta) {
            _intento = texto("salta la pared de x=%.1f a x=%.1f", x, salto->x);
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

void Piloto::_saltar(const Vuelo::Plan& plan) {
    _salto = Salto{plan, 0};
    _salto_apretado = true;
    _mantener(Acciones::RIVERA_SALTAR);
    const int eje = plan.eje0;
    if (eje != 0) _mantener(eje > 0 ? Acciones::RIVERA_DERECHA : Acciones::RIVERA_IZQUIERDA);
}

void Piloto::_seguir_salto(const Instantanea::Jugador& yo, int pasos) {
    Salto& s = *_salto;
    s.paso += pasos;
    if (s.paso > 1 && yo.en_el_suelo) {
        _salto.reset();
        return;
    }
    if (s.paso > Vuelo::PASOS_MAX) {
        _salto.reset();
        return;
    }
    if (s.paso < s.plan.sostener) {
        _mantener(Acciones::RIVERA_SALTAR);
        _salto_apretado = true;
    }
    const int eje = s.paso < s.plan.cambio ? s.plan.eje0 : s.plan.eje1;
    if (eje != 0) _mantener(eje > 0 ? Acciones::RIVERA_DERECHA : Acciones::RIVERA_IZQUIERDA);
}

} // namespace rivera
