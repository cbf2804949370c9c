#include "senderos/guiones/Jefe.h"

#include "comun/Estados.h"
#include "comun/Servicios.h"
#include "comun/Soga.h"
#include "comun/Sonido.h"
#include "engine/core/Rng.h"
#include "engine/render/MeshInstance3D.h"
#include "senderos/guiones/Angulo.h"
#include "senderos/guiones/Contexto.h"
#include "senderos/guiones/CuerposSendero.h"
#include "senderos/guiones/Proyectil.h"
#include "senderos/guiones/Velandro.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace senderos {

namespace {

using glm::vec3;
using Rutina = Jefe::Rutina;

// Each kind's routine, turn rate (radians a second) and voice.
struct Clase {
    std::string_view clase;
    Rutina rutina;
    float giro;
    void (comun::Sonido::*voz)();
};

constexpr std::array<Clase, 8> CLASES{{
    {"teju", Rutina::Teju, 4.5f, &comun::Sonido::vo_teju},
    {"mboi", Rutina::Mboi, 3.0f, &comun::Sonido::vo_mboi},
    {"monai", Rutina::Monai, 2.4f, &comun::Sonido::vo_monai},
    {"jasy", Rutina::Jasy, 6.0f, &comun::Sonido::vo_jasy},
    {"kurupi", Rutina::Kurupi, 3.2f, &comun::Sonido::vo_kurupi},
    {"aoao", Rutina::Aoao, 5.0f, &comun::Sonido::vo_aoao},
    {"luiso", Rutina::Luiso, 4.2f, &comun::Sonido::vo_luiso},
    {"tau", Rutina::Tau, 2.6f, &comun::Sonido::vo_tau},
}};

const Clase& clase_de(std::string_view clase) {
    for (const Clase& c : CLASES)
        if (c.clase == clase) return c;
    return CLASES[0];
}

// Its timers run in steps of 1/60: a time reached is compared with a hair of slack.
bool queda(double t) { return comun::Estados::queda(t); }

// Birth starts from nothing; a hair above it keeps the transform invertible.
constexpr float ESCALA_MINIMA = 1e-3f;

constexpr double MIRA_CERCA = 0.1;  // nearer than this there is no direction to the player
constexpr float GIRO_SOMBRA = 3.2f;
constexpr vec3 SOGA_ARRIBA{0.0f, 1.0f, 0.0f};  // the rope runs this high over the boss
// How far the lasso's middle sags below its straight line, for its length.
constexpr float COMBA_TIRANDO = 0.1f;
constexpr float COMBA_HALANDO = 0.04f;

} // namespace

Jefe::Jefe(Contexto& contexto, engine::Ref<Velandro> j, std::string c, const Ficha& f)
    : Node3D("Jefe"), mundo(contexto), jugador(std::move(j)), clase(std::move(c)) {
    const Clase& k = clase_de(clase);
    _rutina = k.rutina;
    giro = k.giro;
    _malla = add<engine::Node3D>("Malla");
    const comun::MedidasJefe medidas = CuerposSendero::jefe(clase, *_malla);
    CuerposSendero::kit_jefe().poner_brillos(*_malla);
    _ancho = medidas.ancho;
    alto = medidas.alto;
    preparar(f);
    // The two bodies that name themselves keep their names when the ficha has none.
    if (nombre.empty()) nombre = medidas.nombre;
    if (bajada.empty()) bajada = medidas.bajada;
    // Hidden until the player steps into its arena.
    hide();
}

comun::Sonido* Jefe::_sonido() const { return comun::Servicios::sonido(*this); }

void Jefe::_voz() {
    if (comun::Sonido* s = _sonido()) (s->*clase_de(clase).voz)();
}

// ---------------------------------------------------------------- what the world sets

void Jefe::preparar(const Ficha& f) {
    _hp = f.hp;
    _maximo = f.maximo;
    nombre = f.nombre;
    bajada = f.bajada;
    arena = f.arena;
    menor = f.menor;
}

Jefe::Ficha Jefe::ficha() const { return {_hp, _maximo, nombre, bajada, arena, menor}; }

void Jefe::mostrarse_despierto() {
    _despierto = true;
    show();
}

void Jefe::escalar(float factor) { set_scale(vec3(factor)); }

bool Jefe::en_arena(const vec3& p) const {
    const glm::vec2 o = arena.origen, t = arena.tamano;
    return p.x >= o.x && p.x < o.x + t.x && p.z >= o.y && p.z < o.y + t.y;
}

// ---------------------------------------------------------------- the physics step

void Jefe::physics_update(double paso) {
    const float dt = float(paso);
    Velandro* j = jugador.get();
    if (_muerto || !j || comun::Servicios::congelado(*this)) return;

    if (!_despierto) {
        if (en_arena(j->global_position())) _presentarse();
        return;
    }

    if (_naciendo > 0) {
        _naciendo = std::max(0.0, _naciendo - paso);
        if (queda(_naciendo)) {
            set_scale(vec3(std::max(ESCALA_MINIMA, float(1.0 - _naciendo / NACER))));
            return;
        }
        _naciendo = 0;
        set_scale(vec3(1.0f));
    }

    // Blinking after a hit (the shadow form holds `inv` and does not blink).
    if (!en_sombra()) {
        if (queda(inv)) {
            inv -= paso;
            _malla->set_visible(!queda(inv) || std::fmod(inv, PARPADEO) < PARPADEO / 2);
        } else {
            _malla->show();
        }
    }

    _d = j->global_position() - global_position();
    _d.y = 0.0f;
    _distancia = glm::length(_d);
    _dir = _distancia > MIRA_CERCA ? _d / _distancia : vec3(0.0f, 0.0f, -1.0f);

    _atacar(dt);

    _malla->set_rotation({0.0f, encare, 0.0f});
    _encerrar();
    vec3 p = global_position();
    p.y = _flota;
    set_global_position(p);
    _tocar(*j);
}

void Jefe::_encerrar() {
    // Inside the arena shrunk by half its width (its middle, were it narrower).
    auto dentro = [](float v, float desde, float largo, float margen) {
        const float lo = desde + margen, hi = desde + largo - margen;
        return lo <= hi ? std::clamp(v, lo, hi) : desde + largo / 2;
    };
    vec3 p = global_position();
    p.x = dentro(p.x, arena.origen.x, arena.tamano.x, _ancho / 2);
    p.z = dentro(p.z, arena.origen.y, arena.tamano.y, _ancho / 2);
    set_global_position(p);
}

void Jefe::_presentarse() {
    _despierto = true;
    show();
    _naciendo = NACER;
    set_scale(vec3(ESCALA_MINIMA));
    _voz();
    mundo.sacudir(0.5f);
    mundo.avisar(nombre, bajada, 3.0);
}

void Jefe::_tocar(Velandro& j) {
    if (queda(_naciendo) || queda(ido) || j.muerto || en_sombra() || queda(inv)) return;
    const vec3 aqui = global_position();
    const vec3 dd = j.global_position() - aqui;
    if (std::hypot(dd.x, dd.z) > _ancho / 2 + ALCANCE) return;
    if (PISOTON.es(j.velocity().y, j.pies_antes, aqui.y, alto, dd.y)) {
        j.rebotar();
        if (_rutina == Rutina::Tau) {
            // The Tau cannot be stomped: it only throws him off.
            if (comun::Sonido* s = _sonido()) s->rebote();
            j.invulnerable = std::max(j.invulnerable, REBOTE_TAU);
            j.empujar(aqui, EMPUJE_TAU);
        } else {
            recibir(1);
        }
        return;
    }
    if (std::abs(dd.y) < alto) j.recibir_golpe(aqui);
}

void Jefe::recibir(int golpes) {
    if (golpes <= 0 || _muerto || !_despierto || queda(inv) || queda(_naciendo) || queda(ido) || en_sombra()) return;
    _hp -= golpes;
    inv = INVULNERABLE;
    if (comun::Sonido* s = _sonido()) s->golpe();
    if (Velandro* j = jugador.get(); j && !j->muerto) {
        j->invulnerable = std::max(j->invulnerable, INVULNERABLE_JUGADOR);
        j->empujar(global_position(), EMPUJE_GOLPE);
    }
    mundo.sacudir(0.25f);
    if (_hp <= 0) {
        morir();
        return;
    }
    // An Ao Ao that survives a hit becomes two, while there is room.
    if (_rutina == Rutina::Aoao && mundo.jefes_vivos() < MAX_AOAO) mundo.partir_aoao(*this);
}

void Jefe::morir() {
    if (_muerto) return;
    _muerto = true;
    if (comun::Sonido* s = _sonido()) s->victoria();
    mundo.sumar_avati(AVATI);
    mundo.polvo_en(global_position() + vec3(0.0f, 1.0f, 0.0f));
    mundo.jefe_cayo(*this);
    queue_free();
}

// ---------------------------------------------------------------- shared moves

void Jefe::_girar_hacia(float dt, float rapidez) {
    encare = Angulo::acercar(encare, std::atan2(_dir.x, _dir.z), rapidez * dt);
}

void Jefe::_mover(const vec3& direccion, float velocidad, float dt) {
    set_global_position(global_position() + direccion * (velocidad * dt));
}

void Jefe::_tirar(std::string_view tipo, float grados, float alto_salida, float afuera, float velocidad,
                  float serpentea) {
    // Shots go to the world root, so that they outlive the boss.
    auto* raiz = parent_3d();
    if (!raiz) return;
    const float a = std::atan2(_dir.x, _dir.z) + glm::radians(grados);
    const vec3 u{std::sin(a), 0.0f, std::cos(a)};
    const vec3 salida = global_position() + vec3(0.0f, alto_salida, 0.0f) + u * afuera;
    auto nuevo = std::make_unique<Proyectil>(std::string(tipo));
    nuevo->set_position(raiz->global_transform().affine_inverse().xform(salida));
    auto* tiro = static_cast<Proyectil*>(raiz->add_child(std::move(nuevo)));
    tiro->vel = u * velocidad;
    tiro->serpentea = serpentea;
    tiro->jugador = jugador;
}

void Jefe::_reaparecer(float distancia, float alto_polvo) {
    // A move of play, different on every run.
    const float a = float(engine::unseeded_rng().randf_range(0.0, glm::two_pi<double>()));
    vec3 p = jugador ? jugador->global_position() : global_position();
    p += vec3(std::cos(a), 0.0f, std::sin(a)) * distancia;
    p.y = 0.0f;
    set_global_position(p);
    _encerrar();
    _malla->show();
    mundo.polvo_en(global_position() + vec3(0.0f, alto_polvo, 0.0f));
}

void Jefe::_atacar(float dt) {
    switch (_rutina) {
    case Rutina::Teju: _teju(dt); break;
    case Rutina::Mboi: _mboi(dt); break;
    case Rutina::Monai: _monai(dt); break;
    case Rutina::Jasy: _jasy(dt); break;
    case Rutina::Kurupi: _kurupi(dt); break;
    case Rutina::Aoao: _aoao(dt); break;
    case Rutina::Luiso: _luiso(dt); break;
    case Rutina::Tau: _tau(dt); break;
    }
}

// ---------------------------------------------------------------- the eight routines

void Jefe::_teju(float dt) {
    // Walks at the player; a fan of three fireballs every ESPERA_FUEGO.
    if (_distancia > 0.4f) {
        _mover(_dir, VEL_TEJU, dt);
        _girar_hacia(dt, giro);
    }
    ct -= dt;
    if (queda(ct)) return;
    ct = ESPERA_FUEGO;
    if (_distancia < MIRA_CERCA) return;
    _voz();
    for (float grados : {-22.0f, 0.0f, 22.0f}) _tirar("fuego", grados, 1.6f, 1.6f, 9.0f, 0.0f);
}

void Jefe::_mboi(float dt) {
    // Volleys of three waves; every fourth attack a fast lash instead.
    if (ph == 2) {
        ct -= dt;
        _mover(embiste, VEL_LATIGO, dt);
        if (!queda(ct)) {
            ph = 0;
            ct = 0.9;
        }
        return;
    }
    _girar_hacia(dt, giro);
    if (_distancia > 5.0f) _mover(_dir, VEL_MBOI, dt);
    ct -= dt;
    if (queda(ct)) return;
    ++vueltas;
    _voz();
    if (vueltas % 4 == 0) {
        ph = 2;
        ct = 0.55;
        embiste = _dir;
        mundo.sacudir(0.3f);
        return;
    }
    for (float grados : {-14.0f, 0.0f, 14.0f}) _tirar("onda", grados, 2.0f, 1.2f, 7.0f, 0.9f);
    ct = 1.25;
}

void Jefe::_monai(float dt) {
    // Floats and sways toward the player and away; confuses him, then releases birds.
    _t += dt;
    _girar_hacia(dt, giro);
    _mover(_dir, std::cos(1.32f * float(_t)) * 1.9f, dt);
    _flota = 1.6f + std::sin(1.86f * float(_t));
    ct -= dt;
    if (queda(ct)) return;
    ct = ESPERA_MONAI - (_maximo - _hp) * 14.0 / 60.0;
    ++vueltas;
    _voz();
    if (vueltas % 2 == 1) {
        mundo.confundir(115.0 / 60.0);
        return;
    }
    const vec3 desde = global_position() + vec3(0.0f, 0.6f, 0.0f);
    const vec3 lado{-_dir.z, 0.0f, _dir.x};
    mundo.soltar_guyra(desde, lado);
    mundo.soltar_guyra(desde, -lado);
}

void Jefe::_jasy(float dt) {
    // Puts the player to sleep when near; vanishes and comes back beside him when far.
    if (queda(ido)) {
        ido -= dt;
        _malla->hide();
        if (!queda(ido)) {
            ido = 0;
            _reaparecer(4.2f, 0.6f);
        }
        return;
    }
    _girar_hacia(dt, giro);
    _mover(_dir, 1.5f + 0.35f * float(_maximo - _hp), dt);
    ct -= dt;
    if (queda(ct)) return;
    ct = 135.0 / 60.0;
    if (_distancia < 7.2f) {
        _voz();
        mundo.dormir(52.0 / 60.0);
    } else {
        ido = 34.0 / 60.0;
        _malla->hide();
    }
}

void Jefe::_kurupi(float dt) {
    // Approaches, throws its lasso, hauls what it caught.
    _girar_hacia(dt, giro);
    ct -= dt;
    if (ph == 0) {
        _mover(_dir, 0.55f, dt);
        if (!queda(ct)) {
            ph = 1;
            ct = 52.0 / 60.0;
            largo = 0;
            embiste = _dir;
            _voz();
        }
    } else if (ph == 1) {
        largo = std::min(LARGO_LAZO, largo + 9.0f * dt);
        const vec3 punta = global_position() + embiste * (_ancho / 2 + largo);
        if (Velandro* j = jugador.get()) {
            const vec3 p = j->global_position();
            if (glm::distance(p, punta) <= 2.2f) j->enlazar(global_position() - p, 0.5);
        }
        if (!queda(ct)) {
            ph = 2;
            ct = 44.0 / 60.0;
        }
    } else {
        largo = std::max(0.0f, largo - 14.0f * dt);
        _mover(embiste, 2.9f, dt);
        if (!queda(ct)) {
            ph = 0;
            ct = 70.0 / 60.0;
        }
    }
    _dibujar_soga();
}

void Jefe::_dibujar_soga() {
    if (!_soga) {
        if (largo <= 0.05f) return;
        _soga = CuerposSendero::soga(*this);
    }
    _soga->set_visible(largo > 0.05f);
    if (!_soga->visible()) return;
    // From its edge along the throw to the tip, sagging as it flies out and
    // drawn tighter as it is hauled in.
    const vec3 desde = SOGA_ARRIBA + embiste * (_ancho / 2);
    _soga->tender(desde, desde + embiste * largo, (ph == 2 ? COMBA_HALANDO : COMBA_TIRANDO) * largo);
}

void Jefe::_aoao(float dt) {
    // Walks at the player and charges in hops; a split-off one is faster and silent.
    _girar_hacia(dt, giro);
    const float v = menor ? VEL_AOAO * 1.4f : VEL_AOAO;
    if (ph == 1) {
        ct -= dt;
        _mover(embiste, v * 2.7f, dt);
        _flota = std::sin(std::clamp(float(1.0 - ct / 0.38), 0.0f, 1.0f) * glm::pi<float>()) * 0.85f;
        if (!queda(ct)) {
            ph = 0;
            ct = ESPERA_AOAO;
            _flota = 0;
        }
        return;
    }
    if (_distancia > 0.5f) _mover(_dir, v, dt);
    ct -= dt;
    if (queda(ct)) return;
    ph = 1;
    ct = 0.38;
    embiste = _dir;
    if (!menor) _voz();
}

void Jefe::_luiso(float dt) {
    // Stalks and lunges; every fourth attack it is an untouchable shadow for a while.
    _t += dt;
    if (ph == 1) {
        inv = 0.12;
        _malla->show();
        _girar_hacia(dt, GIRO_SOMBRA);
        _mover(_dir, VEL_LUISO * 1.7f, dt);
        _flota = 0.28f + 0.16f * std::sin(3.4f * float(_t));
        ct -= dt;
        if (!queda(ct)) {
            ph = 0;
            ct = 0.9;
            inv = 0;
            _flota = 0;
            _sombra.sombrear(*_malla, false);
            // Where it comes down on the floor, inside its arena.
            _encerrar();
            vec3 suelo = global_position();
            suelo.y = 0.0f;
            mundo.polvo_en(suelo + vec3(0.0f, 0.6f, 0.0f));
        }
        return;
    }
    _girar_hacia(dt, giro);
    if (ph == 2) {
        ct -= dt;
        _mover(embiste, VEL_TIRON, dt);
        if (!queda(ct)) {
            ph = 0;
            ct = 0.62;
        }
        return;
    }
    _mover(_dir, VEL_LUISO, dt);
    ct -= dt;
    if (queda(ct)) return;
    ++vueltas;
    if (vueltas % 4 == 0) {
        ph = 1;
        ct = DURA_SOMBRA;
        _voz();
        _sombra.sombrear(*_malla, true);
        return;
    }
    ph = 2;
    ct = 0.44;
    embiste = _dir;
}

void Jefe::_tau(float dt) {
    // A ring of termite mounds, a vanish and a fan of dark shots, over and
    // over, faster and fuller as it weakens.
    _t += dt;
    if (queda(ido)) {
        ido -= dt;
        _malla->hide();
        if (!queda(ido)) {
            ido = 0;
            _reaparecer(6.2f, 0.8f);
        }
        return;
    }
    const int fase = _hp > 4 ? 0 : _hp > 2 ? 1 : 2;
    _girar_hacia(dt, giro);
    if (_distancia > 6.0f) _mover(_dir, 1.7f, dt);
    ct -= dt;
    if (queda(ct)) return;
    ct = (118.0 - 22.0 * fase) / 60.0;
    ++vueltas;
    switch (vueltas % 3) {
    case 0: {
        _voz();
        const int n = 3 + fase;
        for (int i = 0; i < n; ++i)
            _tirar("oscuro", -16.0f * float(n - 1) / 2.0f + 16.0f * float(i), 1.6f, 1.4f, 8.0f, 0.5f);
        break;
    }
    case 1: {
        _voz();
        mundo.sacudir(0.42f);
        const vec3 centro = global_position();
        for (int i = 0; i < 5; ++i) {
            const float a = 1.3f * float(_t) + glm::two_pi<float>() * float(i) / 5.0f;
            const float r = i % 2 == 0 ? 3.2f : 5.5f;
            mundo.levantar_takuru(centro + vec3(std::cos(a), 0.0f, std::sin(a)) * r);
        }
        break;
    }
    default:
        ido = 32.0 / 60.0;
        _malla->hide();
        if (fase == 2) {
            const vec3 desde = global_position() + vec3(0.0f, 0.4f, 0.0f);
            const vec3 lado{-_dir.z, 0.0f, _dir.x};
            mundo.soltar_malavision(desde, lado);
            mundo.soltar_malavision(desde, -lado);
        }
        break;
    }
}

} // namespace senderos
