#pragma once
#include "comun/ClaveCache.h"
#include "engine/audio/PcmBuffer.h"
#include "engine/audio/VoicePool.h"
#include "engine/core/Node.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace comun {

// One chord of a tune: semitones above the tune's root, and the chord kind ("m", "M", "d", "s").
struct Acorde {
    int desplazamiento;
    std::string_view clase;
};

// A tune: a root note (69 is A at 440 Hz), a tempo and a loop of four chords.
struct Cancion {
    int raiz;
    int bpm;
    std::array<Acorde, 4> prog;
};

// The music sequencer: turns the current tune into notes, an eighth note per
// step, each chord three beats long, bass, arpeggio, sparkle and tick, played
// on its own pool of 10 players at -7 dB. One service for the whole run; it
// pauses with the game (its clock stands still meanwhile).
class Musica : public engine::Node {
public:
    static constexpr int TASA = 22050;
    static constexpr int VOCES = 10;
    static constexpr double VOLUMEN_DB = -7.0;
    static const std::array<Cancion, 8> CANCIONES;
    static const Cancion CANCION_JEFE;
    // The semitones of a chord kind above its root.
    static std::array<int, 3> CH(std::string_view clase);

    explicit Musica(engine::VoiceOutput& salida);

    // While false the sequencer makes no steps; toggled by the worlds' M key.
    bool encendida = true;

    // Starts the music if stopped and switches to the tune (0..7 worlds 1..8,
    // clamped; negative the boss tune) unless it is the current one.
    void poner(int indice);
    // Stops the music and cuts every sounding note.
    void callar();

    bool sonando() const { return _sonando; }
    const Cancion& cancion() const { return *_cancion; }

    // The samples of one note and its cache key.
    static std::vector<int16_t> muestras_tono(double f, double d, std::string_view tipo, double vol);
    static std::string clave_tono(double f, double d, std::string_view tipo, double vol);

    const engine::VoicePool& reproductores() const { return _pool; }
    // The player's volume setting, 0 (silent) to 100 (as made).
    void poner_volumen(int por_ciento) { _pool.set_level(por_ciento / 100.0); }

protected:
    void update(double dt) override;

private:
    // A note number as a frequency; no floor, the boss bass sits near 33 Hz.
    static double _hz(double nota);
    void _tocar_paso();
    void _sonar(const engine::PcmRef& buffer);
    const engine::PcmRef& _tono(double f, double d, std::string_view tipo, double vol);

    bool _sonando = false;
    const Cancion* _cancion;
    int _paso = 0;
    double _reloj = 0;
    ClaveCache _cache;
    engine::VoicePool _pool;
    int _turno = 0;
};

} // namespace comun
