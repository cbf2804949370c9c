/*
 * Plays a looping tune by synthesizing its notes and sending them to a pool of voices. Elapsed
 * time passes through update, which cuts it into eighth-note steps; _tocar_paso picks each step's
 * notes from the current chord, _tono finds or makes their samples, and _sonar starts them on the
 * next voice. poner and callar steer this through the shared playing flag, tune pointer, step and
 * clock. Samples are kept under a text key, so a repeated note is not synthesized again.
 */
#include "comun/Musica.h"

#include "comun/Onda.h"
#include "comun/Oscilador.h"

#include <algorithm>
#include <cmath>

namespace comun {

const std::array<Cancion, 8> Musica::CANCIONES = {{
    {57, 128, {{{0, "m"}, {7, "M"}, {5, "M"}, {0, "m"}}}},
    {59, 120, {{{0, "m"}, {3, "M"}, {7, "m"}, {5, "M"}}}},
    {62, 140, {{{0, "M"}, {9, "m"}, {5, "M"}, {7, "M"}}}},
    {60, 104, {{{0, "M"}, {5, "M"}, {2, "m"}, {7, "s"}}}},
    {55, 132, {{{0, "m"}, {5, "m"}, {10, "M"}, {3, "M"}}}},
    {58, 124, {{{0, "m"}, {6, "d"}, {5, "m"}, {1, "M"}}}},
    {52, 112, {{{0, "m"}, {8, "M"}, {3, "m"}, {7, "d"}}}},
    {50, 150, {{{0, "m"}, {1, "M"}, {6, "d"}, {0, "m"}}}},
}};

const Cancion Musica::CANCION_JEFE = {48, 176, {{{0, "m"}, {1, "M"}, {0, "m"}, {6, "d"}}}};

std::array<int, 3> Musica::CH(std::string_view clase) {
    if (clase == "M") return {0, 4, 7};
    if (clase == "d") return {0, 3, 6};
    if (clase == "s") return {0, 5, 10};
    return {0, 3, 7};  // "m"
}

// The tune pointer starts on the first tune, so cancion() can be read before poner has been
// called.
Musica::Musica(engine::VoiceOutput& salida)
    : engine::Node("Musica"), _cancion(&CANCIONES[0]), _pool(salida, VOCES, VOLUMEN_DB, true) {
    set_process_mode(engine::ProcessMode::Pausable);
}

double Musica::_hz(double nota) { return 440.0 * std::pow(2.0, (nota - 69) / 12.0); }

// ---------------------------------------------------------------- starting and stopping

void Musica::poner(int indice) {
    // Starting after callar goes back to the first step, even when the tune is the same as before.
    if (!_sonando) {
        _sonando = true;
        _paso = 0;
        _reloj = 0;
    }
    // Tunes are compared by address, so asking again for the one already playing does not restart
    // it. Index 9 is clamped to 7, and -1 gives the boss tune.
    const Cancion* querida = indice < 0 ? &CANCION_JEFE : &CANCIONES[size_t(std::clamp(indice, 0, 7))];
    if (querida != _cancion) {
        _cancion = querida;
        _paso = 0;
        _reloj = 0;
    }
}

void Musica::callar() {
    _sonando = false;
    _pool.stop_all();
}

// ---------------------------------------------------------------- the clock

void Musica::update(double dt) {
    // The clock stands still while switched off, so the tune later goes on from the step it had
    // reached.
    if (!encendida || !_sonando) return;
    // At 120 bpm this is 60 / 120 / 2 = 0.25 s, so a frame of 0.6 s plays two steps and leaves 0.1
    // s on the clock.
    const double paso = 60.0 / _cancion->bpm / 2;  // an eighth note
    _reloj += dt;
    // A long frame plays several steps; the remainder carries over. The small
    // margin keeps sums like 0.1 + 0.1 from falling a hair short of a step.
    while (_reloj + 1e-9 >= paso) {
        _reloj -= paso;
        _tocar_paso();
        ++_paso;
    }
}

void Musica::_tocar_paso() {
    // Six steps to a chord and four chords make a loop of 24 steps: step 13 gives 13 / 6 = 2, the
    // third chord.
    const Acorde& acorde = _cancion->prog[size_t((_paso / 6) % 4)];  // three beats a chord
    const int i = _paso % 6;
    const int raiz = _cancion->raiz + acorde.desplazamiento;
    const std::array<int, 3> t = CH(acorde.clase);

    // The bass sits two octaves below the chord's root and returns halfway through the chord on
    // its third tone. With root 57 and no offset, the first note is 33, which is 55 Hz.
    if (i == 0) _sonar(_tono(_hz(raiz - 24), 0.36, "triangle", 0.42));
    if (i == 3) _sonar(_tono(_hz(raiz - 24 + t[2]), 0.3, "triangle", 0.34));

    // The chord's three tones plus the octave, walked up and back down: an "m" chord gives 0, 3,
    // 7, 12, 7, 3 over its six steps.
    const int grados[4] = {t[0], t[1], t[2], t[0] + 12};
    const int arriba_y_abajo[6] = {0, 1, 2, 3, 2, 1};
    const int grado = grados[arriba_y_abajo[i]];
    _sonar(_tono(_hz(raiz + grado + 12), 0.5, "triangle", 0.28));
    // Odd steps double the arpeggio note an octave higher, shorter and quieter.
    if (i % 2 == 1) _sonar(_tono(_hz(raiz + grado + 24), 0.2, "triangle", 0.11));

    if (i == 0 || i == 3) _sonar(_tono(1900, 0.025, "square", 0.09));
}

// Voices are used in rotation, so the eleventh note goes to the first voice again.
void Musica::_sonar(const engine::PcmRef& buffer) {
    _pool.play(_turno, buffer);
    _turno = (_turno + 1) % VOCES;
}

// ---------------------------------------------------------------- notes

std::vector<int16_t> Musica::muestras_tono(double f, double d, std::string_view tipo, double vol) {
    double cuantas = d * TASA;
    // A 0.025 s tick gives 551.25, cut to 551 samples. Testing first keeps a negative length away
    // from the unsigned conversion; it yields an empty note instead.
    const size_t n = cuantas >= 1 ? size_t(cuantas) : 0;
    Onda::Forma forma = Onda::forma(tipo);
    // Sawtooth and noise are not played here; like unknown names, they become a sine.
    if (forma != Onda::Forma::Cuadrada && forma != Onda::Forma::Triangulo) forma = Onda::Forma::Seno;
    Oscilador onda(forma, TASA);
    Caida caida(n);  // to -80 dB at the end of the note
    std::vector<int16_t> s(n);
    const double ataque_por_muestra = 1.0 / (TASA * 0.012);  // 12 ms to full volume
    for (size_t i = 0; i < n; ++i) {
        double ataque = std::min(1.0, double(i) * ataque_por_muestra);
        s[i] = Onda::muestra(onda.siguiente(f) * vol * ataque * caida.siguiente());
    }
    return s;
}

namespace {
// The frequency is rounded to whole hertz, so two that round alike share the first one's samples.
// Even the low boss bass notes stay apart: 32.70 and 34.65 Hz become 33 and 35. The type is
// printed with an explicit length because a string_view need not end in a null.
ClaveCache::Clave clave_de_tono(double f, double d, std::string_view tipo, double vol) {
    return ClaveCache::clave("%.0f|%.3f|%.*s|%.3f", f, d, int(tipo.size()), tipo.data(), vol);
}
} // namespace

std::string Musica::clave_tono(double f, double d, std::string_view tipo, double vol) {
    return std::string(clave_de_tono(f, d, tipo, vol).vista());
}

const engine::PcmRef& Musica::_tono(double f, double d, std::string_view tipo, double vol) {
    auto clave = clave_de_tono(f, d, tipo, vol);
    if (auto* hecho = _cache.buscar(clave.vista())) return *hecho;
    auto b = std::make_shared<engine::PcmBuffer>();
    b->samples = muestras_tono(f, d, tipo, vol);
    b->rate = TASA;
    return _cache.guardar(clave.vista(), std::move(b));
}

} // namespace comun
