#include "tools/portada/Obertura.h"

#include "comun/Musica.h"
#include "comun/Servicios.h"
#include "comun/Sonido.h"
#include "engine/core/SceneTree.h"

#include <array>
#include <cmath>

namespace portada {

namespace {

struct Acorde {
    int desplazamiento;
    const char* clase;
};
// A minor, F, G: then A major at the strike.
constexpr std::array<Acorde, 4> PROGRESION = {{{0, "m"}, {8, "M"}, {10, "M"}, {0, "M"}}};

double hz(double nota) { return 440.0 * std::pow(2.0, (nota - 69) / 12.0); }

} // namespace

Obertura::Obertura(engine::VoiceOutput& salida) : engine::Node("Obertura"), _pool(salida, VOCES, VOLUMEN_DB, true) {}

void Obertura::update(double dt) {
    _reloj += dt;
    while (_reloj + 1e-9 >= double(_pasos) * PASO) {
        _paso(_pasos);
        ++_pasos;
    }
}

void Obertura::_paso(int n) {
    const int c = n / PASOS_POR_ACORDE, i = n % PASOS_POR_ACORDE;
    if (c > ACORDES) return;
    if (c == ACORDES) {
        if (i == 0) _golpe();
        return;
    }
    const int raiz = RAIZ + PROGRESION[size_t(c)].desplazamiento;
    const std::array<int, 3> t = comun::Musica::CH(PROGRESION[size_t(c)].clase);
    // The first chord is bare: a long bass and the arpeggio; each one after adds a voice.
    if (i == 0) _nota(raiz - 24, c == 0 ? 1.2 : 0.7, "triangle", 0.42);
    if (i == 3 && c >= 1) _nota(raiz - 24 + t[2], 0.3, "triangle", 0.34);
    const int grados[4] = {t[0], t[1], t[2], t[0] + 12};
    const int arriba_y_abajo[6] = {0, 1, 2, 3, 2, 1};
    const int grado = grados[arriba_y_abajo[i]];
    _nota(raiz + grado + 12, 0.5, "triangle", 0.2 + 0.05 * c);
    if (c >= 1 && i % 2 == 1) _nota(raiz + grado + 24, 0.2, "triangle", 0.11);
    if (c >= 2 && (i == 0 || i == 3)) _tono(1900, 0.025, "square", 0.09);
    // The last two steps before the strike climb to it.
    if (c == ACORDES - 1 && i >= 4) _nota(raiz + grado + 24 + (i - 3) * 2, 0.16, "square", 0.06);
}

void Obertura::_golpe() {
    if (comun::Sonido* sonido = comun::Servicios::sonido(*this)) {
        sonido->trueno();
        sonido->vo_velandro();
        sonido->ruido(1.3, 0.35, 640, 70);  // the thunder's roll
    }
    const int raiz = RAIZ + PROGRESION.back().desplazamiento;
    const std::array<int, 3> t = comun::Musica::CH(PROGRESION.back().clase);
    // Long notes fall slowly: the chord still sounds as the clip ends.
    _nota(raiz - 24, 5.0, "triangle", 0.36);
    _nota(raiz - 12, 4.6, "triangle", 0.22);
    for (int g : t) _nota(raiz + 12 + g, 4.4, "triangle", 0.13);
    // A run up the chord, as sparks settle.
    const int subida[8] = {0, 4, 7, 12, 16, 19, 24, 28};
    for (int k = 0; k < 8; ++k) {
        const double nota = raiz + 24 + subida[k];
        engine::SceneTree* arbol = tree();
        if (!arbol) break;
        arbol->create_timer(this, 0.12 + k * PASO / 2, [this, nota] { _nota(nota, 0.35, "triangle", 0.12); });
    }
}

void Obertura::_nota(double nota, double d, std::string_view tipo, double vol) { _tono(hz(nota), d, tipo, vol); }

void Obertura::_tono(double f, double d, std::string_view tipo, double vol) {
    const std::string clave = comun::Musica::clave_tono(f, d, tipo, vol);
    auto hecho = _hechos.find(clave);
    if (hecho == _hechos.end()) {
        auto b = std::make_shared<engine::PcmBuffer>();
        b->samples = comun::Musica::muestras_tono(f, d, tipo, vol);
        b->rate = comun::Musica::TASA;
        hecho = _hechos.emplace(clave, std::move(b)).first;
    }
    _pool.play(_turno, hecho->second);
    _turno = (_turno + 1) % VOCES;
}

} // namespace portada
