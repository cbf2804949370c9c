/*
 * Synthesises the game's effects and creature voices as 16-bit samples, keeps them in a cache and
 * plays them on a rotating pool of voices. The named effects are recipes of calls to `sfx`, `voz`
 * and `ruido`, which turn their parameters into a text key and compute samples only when the cache
 * has none under it. A delayed sound waits on a scene tree timer before it takes its voice. One
 * table of names and methods serves both the lookup by name and the list of names.
 */
#include "comun/Sonido.h"

#include "comun/Onda.h"
#include "comun/Oscilador.h"
#include "engine/core/Rng.h"
#include "engine/core/SceneTree.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace comun {

namespace {

constexpr double DOS_PI = 2 * std::numbers::pi;

// d seconds as a whole number of samples (none for a duration that gives none).
size_t muestras_en(double d) {
    double n = d * Sonido::TASA;
    // Tested before the cast, since turning a negative double into a `size_t` is undefined.
    return n >= 1 ? size_t(n) : 0;
}

engine::PcmRef buffer_de(std::vector<int16_t> muestras) {
    auto b = std::make_shared<engine::PcmBuffer>();
    b->samples = std::move(muestras);
    b->rate = Sonido::TASA;
    return b;
}

ClaveCache::Clave clave_de_onda(double f, double d, std::string_view tipo, double vol, double desliz) {
    // The jump's tone gets the key "320|0.160|square|0.500|260". Values that round to the same
    // text share one buffer, so 320 and 320.3 Hz sound alike. The length goes with the pointer
    // because a `string_view` need not end in a zero.
    return ClaveCache::clave("%.0f|%.3f|%.*s|%.3f|%.0f", f, d, int(tipo.size()), tipo.data(), vol, desliz);
}
ClaveCache::Clave clave_de_voz(double f0, double f1, double d, std::string_view tipo, double vol, double desafine) {
    // The leading V, like the R of the noise keys, keeps the three kinds apart in the one cache;
    // tone keys start with their frequency.
    return ClaveCache::clave("V|%.0f|%.0f|%.3f|%.*s|%.3f|%.1f", f0, f1, d, int(tipo.size()), tipo.data(), vol,
                             desafine);
}
ClaveCache::Clave clave_de_ruido(double d, double vol, double f0, double f1) {
    return ClaveCache::clave("R|%.3f|%.3f|%.0f|%.0f", d, vol, f0, f1);
}

} // namespace

Sonido::Sonido(engine::VoiceOutput& salida) : engine::Node("Sonido"), _pool(salida, VOCES, 0.0, true) {
    set_process_mode(engine::ProcessMode::Pausable);
}

// ---------------------------------------------------------------- buffers

std::vector<int16_t> Sonido::muestras_onda(double f, double d, std::string_view tipo, double vol, double desliz) {
    const size_t n = muestras_en(d);
    const Onda::Forma forma = Onda::forma(tipo);
    Oscilador onda(forma, TASA);
    Caida caida(n);  // -80 dB by the end, no attack
    // The fixed seed gives equal samples for equal parameters, so a buffer from the cache and a
    // newly built one match.
    engine::Rng azar(12345);  // only the noise waveform draws from it
    const double por_muestra = n > 0 ? 1.0 / double(n) : 0.0;
    std::vector<int16_t> s(n);
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) * por_muestra;
        // `desliz` is the whole change in hertz over the sound, not a rate per second: 320 with a
        // slide of 260 ends near 580 whatever the duration. The pitch never goes below 40 Hz.
        double v = onda.siguiente(std::max(40.0, f + desliz * t));
        // In the noise form the oscillator's value is thrown away, so pitch and slide do not shape
        // the samples.
        if (forma == Onda::Forma::Ruido) v = azar.randf_range(-1, 1);
        s[i] = Onda::muestra(v * vol * caida.siguiente());
    }
    return s;
}

std::vector<int16_t> Sonido::muestras_voz(double f0, double f1, double d, std::string_view tipo, double vol,
                                          double desafine) {
    const size_t n = muestras_en(d);
    Onda::Forma forma = Onda::forma(tipo);
    if (forma == Onda::Forma::Ruido) forma = Onda::Forma::Seno;  // voices know no noise
    // The second oscillator is always detuned: 0 counts as 6 Hz.
    const double desvio = desafine == 0 ? 6.0 : desafine;
    // Two oscillators a few hertz apart beat against each other. As `desvio` is added to the
    // gliding base, the beat keeps its rate through the glide while both are above the 40 Hz
    // floor.
    Oscilador primero(forma, TASA), segundo(forma, TASA);
    Caida caida(n);
    const double por_muestra = n > 0 ? 1.0 / double(n) : 0.0;
    const double ataque_por_muestra = 1.0 / (TASA * 0.03);  // 30 ms to full volume
    std::vector<int16_t> s(n);
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) * por_muestra;
        double base = f0 + (f1 - f0) * t;
        double suma = primero.siguiente(std::max(40.0, base)) + 0.5 * segundo.siguiente(std::max(40.0, base + desvio));
        // Counted in samples and not in `t`, so the rise takes 30 ms whatever the length; in a
        // voice of 50 ms that is more than half of it.
        double ataque = std::min(1.0, double(i) * ataque_por_muestra);
        // If each oscillator stays within 1, the sum peaks at 1.5 and the 0.6 brings it to 0.9
        // before the volume.
        s[i] = Onda::muestra(suma * 0.6 * vol * ataque * caida.siguiente());
    }
    return s;
}

std::vector<int16_t> Sonido::muestras_ruido(double d, double vol, double f0, double f1) {
    const size_t n = muestras_en(d);
    engine::Rng azar(777);
    std::vector<int16_t> s(n);
    double bajo = 0, mas_bajo = 0;
    const double por_muestra = n > 0 ? 1.0 / double(n) : 0.0;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) * por_muestra;
        double fc = std::max(60.0, f0 + (f1 - f0) * t);
        double a = std::clamp(DOS_PI * fc / TASA, 0.0, 0.99);  // capped so the filter stays stable
        double x = azar.randf_range(-1, 1);
        bajo += a * (x - bajo);
        // A second low-pass follows the first at 0.35 of its rate; taking it away below removes
        // the slow part of the signal.
        mas_bajo += a * 0.35 * (bajo - mas_bajo);
        double v = bajo - mas_bajo;  // a band around fc
        // A squared fade: halfway through, a quarter of the level is left, and the end comes close
        // to silence.
        double envolvente = (1 - t) * (1 - t);
        s[i] = Onda::muestra(v * vol * envolvente * 2.4);
    }
    return s;
}

std::string Sonido::clave_onda(double f, double d, std::string_view tipo, double vol, double desliz) {
    // The key object lasts only for this statement, so its text is copied out.
    return std::string(clave_de_onda(f, d, tipo, vol, desliz).vista());
}
std::string Sonido::clave_voz(double f0, double f1, double d, std::string_view tipo, double vol, double desafine) {
    return std::string(clave_de_voz(f0, f1, d, tipo, vol, desafine).vista());
}
std::string Sonido::clave_ruido(double d, double vol, double f0, double f1) {
    return std::string(clave_de_ruido(d, vol, f0, f1).vista());
}

engine::PcmRef Sonido::_onda(double f, double d, std::string_view tipo, double vol, double desliz) {
    auto clave = clave_de_onda(f, d, tipo, vol, desliz);
    // A hit skips the synthesis. On a miss the samples are computed during this call, so the first
    // use of a sound costs more than those that find it here.
    if (auto* hecho = _cache.buscar(clave.vista())) return *hecho;
    return _cache.guardar(clave.vista(), buffer_de(muestras_onda(f, d, tipo, vol, desliz)));
}

engine::PcmRef Sonido::_voz_onda(double f0, double f1, double d, std::string_view tipo, double vol,
                                 double desafine) {
    auto clave = clave_de_voz(f0, f1, d, tipo, vol, desafine);
    if (auto* hecho = _cache.buscar(clave.vista())) return *hecho;
    return _cache.guardar(clave.vista(), buffer_de(muestras_voz(f0, f1, d, tipo, vol, desafine)));
}

engine::PcmRef Sonido::_ruido_onda(double d, double vol, double f0, double f1) {
    auto clave = clave_de_ruido(d, vol, f0, f1);
    if (auto* hecho = _cache.buscar(clave.vista())) return *hecho;
    return _cache.guardar(clave.vista(), buffer_de(muestras_ruido(d, vol, f0, f1)));
}

// ---------------------------------------------------------------- playing

void Sonido::_sonar(engine::PcmRef buffer) {
    // Voices are taken strictly in turn, without asking whether the next one has finished.
    _pool.play(_turno, std::move(buffer));
    _turno = (_turno + 1) % VOCES;
}

// Outside a tree there is no timer to wait on, so the action runs at once and the delay is
// dropped.
void Sonido::_despues(double demora, std::function<void()> accion) {
    // The wait runs on while the game is paused; the voice it then starts
    // pauses with the game like any other.
    if (engine::SceneTree* arbol = tree()) arbol->create_timer(this, demora, std::move(accion), true);
    else accion();
}

void Sonido::_tocar(engine::PcmRef buffer, double demora) {
    // `mutable` lets the lambda move its buffer out; a captured value would otherwise be const and
    // be copied.
    if (demora > 0) _despues(demora, [this, buffer = std::move(buffer)]() mutable { _sonar(std::move(buffer)); });
    else _sonar(std::move(buffer));
}

void Sonido::sfx(double f, double d, std::string_view tipo, double vol, double desliz, double demora) {
    // The tone is built only when it is about to play.
    if (demora > 0) {
        // The kind is copied into a string because the caller's view may no longer be valid when
        // the timer fires.
        _despues(demora, [this, f, d, tipo = std::string(tipo), vol, desliz] { _sonar(_onda(f, d, tipo, vol, desliz)); });
        return;
    }
    _sonar(_onda(f, d, tipo, vol, desliz));
}

void Sonido::voz(double f0, double f1, double d, std::string_view tipo, double vol, double desafine, double demora) {
    // Unlike in `sfx`, the buffer is made now even when the sound is delayed, so the timer has
    // only to play it.
    _tocar(_voz_onda(f0, f1, d, tipo, vol, desafine), demora);
}

void Sonido::ruido(double d, double vol, double f0, double f1, double demora) {
    _tocar(_ruido_onda(d, vol, f0, f1), demora);
}

// ---------------------------------------------------------------- effects

void Sonido::salto() { sfx(320, 0.16, "square", 0.5, 260); }

void Sonido::avati() {
    // Successive calls walk through four pairs of pitches and then start over.
    const auto& par = POPS[size_t(_pop % 4)];
    ++_pop;
    sfx(par[0], 0.035, "ruido", 0.55, -1500);
    sfx(par[1], 0.055, "triangle", 0.4, -260, 0.008);
}

void Sonido::eira() {
    // The second note starts at 0.09 s, before this one ends at 0.14 s, so the notes run into each
    // other.
    sfx(520, 0.14, "sine", 0.6, 180);
    sfx(780, 0.18, "sine", 0.5, 240, 0.09);
    sfx(1040, 0.2, "triangle", 0.4, 0, 0.19);
}

void Sonido::pisada() { sfx(180, 0.1, "square", 0.6, -120); }

void Sonido::rebote() {
    sfx(420, 0.07, "square", 0.5, -120);
    sfx(300, 0.09, "square", 0.35, -90, 0.05);
}

void Sonido::trueno() {
    // The slide would end at 30 Hz, but the floor holds the pitch at 40 for about the last sixth.
    sfx(90, 0.35, "sawtooth", 0.7, -60);
    sfx(1200, 0.12, "square", 0.3, -900);
}

void Sonido::golpe() { sfx(260, 0.4, "triangle", 0.7, -200); }

void Sonido::poder() {
    const double notas[] = {520, 660, 780, 980};
    // The first note has no delay and plays at once; the last starts at 0.21 s.
    for (int i = 0; i < 4; ++i) sfx(notas[i], 0.1, "square", 0.5, 0, 0.07 * i);
}

void Sonido::chapoteo() { sfx(700, 0.22, "ruido", 0.35, -500); }

void Sonido::check() {
    const double notas[] = {660, 880};
    for (int i = 0; i < 2; ++i) sfx(notas[i], 0.14, "square", 0.5, 0, 0.09 * i);
}

void Sonido::victoria() {
    const double notas[] = {523, 659, 784, 1047, 1319};
    // A rising C major chord. Each note lasts longer than the 0.13 s between starts, so neighbours
    // overlap, and the last ends at 0.74 s.
    for (int i = 0; i < 5; ++i) sfx(notas[i], 0.22, "triangle", 0.6, 0, 0.13 * i);
}

void Sonido::silbo() {
    sfx(1180, 0.1, "sine", 0.3, 320);
    sfx(1520, 0.15, "sine", 0.26, -280, 0.11);
}

void Sonido::popcorn() {
    ruido(0.05, 0.55, 3200, 900);
    // The 0 does not mean one pure tone: `muestras_voz` takes it as 6 Hz of detuning.
    voz(1180, 1760, 0.05, "square", 0.3, 0);
}

// The same tones as `eira`, and so the same cache keys.
void Sonido::miel() { eira(); }

void Sonido::kaa() { poder(); }

void Sonido::vida() {
    const double notas[] = {523, 784, 1047, 1568};
    for (int i = 0; i < 4; ++i) sfx(notas[i], 0.18, "triangle", 0.6, 0, 0.095 * i);
}

// ---------------------------------------------------------------- voices

void Sonido::vo_mboimi() { ruido(0.3, 0.3, 2600, 900); }

void Sonido::vo_kai() {
    const double demoras[] = {0, 0.09, 0.175};
    // Three chirps, each 130 Hz above the one before: the third glides from 960 to 1160 Hz. Each
    // ends shortly before the next begins.
    for (int i = 0; i < 3; ++i) voz(700 + 130 * i, 900 + 130 * i, 0.07, "square", 0.35, 0, demoras[i]);
}

void Sonido::vo_kai_salto() {
    // The one voice that differs every time.
    double b = 820 + engine::unseeded_rng().randf() * 260;
    voz(b, 1.55 * b, 0.06, "square", 0.45, 0);
    voz(1.5 * b, 1.1 * b, 0.09, "square", 0.35, 0, 0.055);
}

void Sonido::vo_pombero() {
    voz(1100, 1500, 0.12, "sine", 0.35, 0);
    // Takes over at 1500 Hz, where the first glide ends, and starts 10 ms before it does, so the
    // whistle rises and falls in one breath.
    voz(1500, 900, 0.2, "sine", 0.3, 0, 0.11);
}

// The 13 Hz of detuning makes the tone waver about 13 times a second.
void Sonido::vo_pora() { voz(420, 300, 0.4, "sine", 0.28, 13); }

void Sonido::vo_malavision() {
    voz(300, 180, 0.6, "sine", 0.3, 17);
    ruido(0.6, 0.22, 1600, 400);
}

void Sonido::vo_tatu() {
    ruido(0.2, 0.45, 600, 180);
    voz(160, 110, 0.22, "square", 0.4, 4);
}

void Sonido::vo_jaguarete() {
    voz(130, 58, 0.55, "sawtooth", 0.75, 7);
    // This lower layer glides down to 40 Hz, just where the floor would begin to hold it.
    voz(64, 40, 0.6, "square", 0.35, 3);
    ruido(0.5, 0.5, 700, 160);
    ruido(0.2, 0.4, 1400, 400, 0.33);
}

void Sonido::vo_nandu() {
    ruido(0.16, 0.35, 3400, 1600);
    ruido(0.12, 0.3, 2800, 1200, 0.11);
    voz(2100, 1500, 0.09, "square", 0.18, 0);
}

void Sonido::vo_jakare() {
    voz(110, 60, 0.3, "sawtooth", 0.6, 5);
    ruido(0.28, 0.5, 900, 180);
    ruido(0.18, 0.5, 2400, 600, 0.15);
}

void Sonido::vo_guyra() {
    // The start of the second chirp matches the end of the first, 0.08 s in, and it runs 200 Hz
    // lower.
    for (int i = 0; i < 2; ++i) voz(1500 - 200 * i, 1900 - 200 * i, 0.08, "triangle", 0.35, 0, 0.08 * i);
}

void Sonido::vo_velandro() {
    voz(180, 90, 0.4, "sawtooth", 0.5, 7);
    ruido(0.35, 0.4, 2000, 300);
}

void Sonido::vo_teju() {
    voz(150, 70, 0.5, "sawtooth", 0.7, 9);
    ruido(0.4, 0.5, 900, 260);
    voz(120, 60, 0.4, "sawtooth", 0.5, 14, 0.12);
}

void Sonido::vo_mboi() {
    voz(900, 1500, 0.13, "square", 0.5, 3);
    // Starts 10 ms before the rise ends and drops from near its top, joining the two into one cry.
    voz(1400, 600, 0.18, "square", 0.5, 3, 0.12);
    ruido(0.35, 0.35, 3200, 1200);
}

void Sonido::vo_monai() {
    voz(320, 300, 0.7, "sine", 0.55, 11);
    voz(240, 250, 0.7, "triangle", 0.4, 7);
    // Joins at 0.3 s, while the two long tones still sound, and ends with them at about 0.8 s.
    voz(300, 180, 0.5, "sine", 0.45, 13, 0.3);
}

void Sonido::vo_jasy() {
    voz(1250, 1650, 0.16, "sine", 0.5, 0);
    voz(1650, 1150, 0.22, "sine", 0.45, 0, 0.15);
}

void Sonido::vo_kurupi() {
    voz(90, 55, 0.45, "square", 0.7, 5);
    ruido(0.12, 0.5, 1800, 400);
    ruido(0.08, 0.55, 2600, 700, 0.26);
}

void Sonido::vo_aoao() {
    for (int i = 0; i < 3; ++i) {
        // Three cries, each lower than the last: the third falls from 360 to 190 Hz and starts at
        // 0.38 s.
        voz(430 - 35 * i, 250 - 30 * i, 0.2, "sawtooth", 0.6, 8, 0.19 * i);
        ruido(0.16, 0.3, 1300, 500, 0.19 * i);
    }
}

void Sonido::vo_luiso() {
    voz(220, 520, 0.5, "sawtooth", 0.6, 6);
    // Picks the howl up at 520 Hz, where the rise ends, overlapping it by 80 ms so that no gap is
    // heard.
    voz(520, 180, 0.7, "sawtooth", 0.55, 9, 0.42);
    ruido(0.5, 0.3, 700, 200);
}

void Sonido::vo_tau() {
    voz(70, 45, 0.8, "sawtooth", 0.8, 3);
    // Runs about an octave above the first voice all the way, 139 over 70 at the start and 92 over
    // 45 at the end.
    voz(139, 92, 0.8, "square", 0.3, 2);
    ruido(0.7, 0.4, 500, 90);
}

void Sonido::vo_kerana() {
    const double notas[] = {784, 1047, 1319};
    // Each note rises by only 2 % and lasts almost twice the 0.18 s between starts, so they ring
    // over one another.
    for (int i = 0; i < 3; ++i) voz(notas[i], 1.02 * notas[i], 0.35, "sine", 0.45, 0, 0.18 * i);
}

// ---------------------------------------------------------------- by name

namespace {
// Each entry holds a pointer to a method without parameters, so the lookup can call it on
// whichever object it is asked.
struct Nombrado {
    std::string_view nombre;
    void (Sonido::*tocar)();
};
// An effect can be played by name only if it is entered here, and `nombres` gives the names in
// this order.
constexpr Nombrado NOMBRADOS[] = {
    {"salto", &Sonido::salto},           {"avati", &Sonido::avati},
    {"eira", &Sonido::eira},             {"pisada", &Sonido::pisada},
    {"rebote", &Sonido::rebote},         {"trueno", &Sonido::trueno},
    {"golpe", &Sonido::golpe},           {"poder", &Sonido::poder},
    {"chapoteo", &Sonido::chapoteo},     {"check", &Sonido::check},
    {"victoria", &Sonido::victoria},     {"silbo", &Sonido::silbo},
    {"popcorn", &Sonido::popcorn},       {"miel", &Sonido::miel},
    {"kaa", &Sonido::kaa},               {"vida", &Sonido::vida},
    {"vo_mboimi", &Sonido::vo_mboimi},   {"vo_kai", &Sonido::vo_kai},
    {"vo_kai_salto", &Sonido::vo_kai_salto}, {"vo_pombero", &Sonido::vo_pombero},
    {"vo_pora", &Sonido::vo_pora},       {"vo_malavision", &Sonido::vo_malavision},
    {"vo_tatu", &Sonido::vo_tatu},       {"vo_jaguarete", &Sonido::vo_jaguarete},
    {"vo_nandu", &Sonido::vo_nandu},     {"vo_jakare", &Sonido::vo_jakare},
    {"vo_guyra", &Sonido::vo_guyra},     {"vo_velandro", &Sonido::vo_velandro},
    {"vo_teju", &Sonido::vo_teju},       {"vo_mboi", &Sonido::vo_mboi},
    {"vo_monai", &Sonido::vo_monai},     {"vo_jasy", &Sonido::vo_jasy},
    {"vo_kurupi", &Sonido::vo_kurupi},   {"vo_aoao", &Sonido::vo_aoao},
    {"vo_luiso", &Sonido::vo_luiso},     {"vo_tau", &Sonido::vo_tau},
    {"vo_kerana", &Sonido::vo_kerana},
};
} // namespace

// The name must match exactly, capitals included; an unknown one plays nothing and gives false.
bool Sonido::tocar_por_nombre(std::string_view nombre) {
    for (const Nombrado& n : NOMBRADOS) {
        if (n.nombre == nombre) {
            (this->*n.tocar)();
            return true;
        }
    }
    return false;
}

std::vector<std::string_view> Sonido::nombres() {
    std::vector<std::string_view> todos;
    // The views point at the table's string literals, so they stay valid after the vector is gone.
    for (const Nombrado& n : NOMBRADOS) todos.push_back(n.nombre);
    return todos;
}

} // namespace comun
