#pragma once
#include "engine/audio/PcmBuffer.h"
#include "engine/audio/VoicePool.h"
#include "engine/core/Node.h"

#include <map>
#include <string>
#include <string_view>

namespace portada {

// The intro clip's music, sequenced the way the game's music is (an eighth
// note a step, six steps a chord: bass, arpeggio, sparkle and tick) with the
// game's own notes (comun::Musica), over three chords that build up, then
// the strike: the game's thunder and Velandro's voice from the synthesizer
// service, and a last chord that rings out. It runs on the tree's clock.
class Obertura : public engine::Node {
public:
    static constexpr int RAIZ = 57;    // A
    static constexpr int BPM = 114;
    static constexpr double PASO = 60.0 / BPM / 2;
    static constexpr int PASOS_POR_ACORDE = 6;
    static constexpr int ACORDES = 3;
    // The lightning: when the build-up ends, on the fourth chord's first step.
    static constexpr double GOLPE = PASO * PASOS_POR_ACORDE * ACORDES;
    static constexpr int VOCES = 16;
    // Level with the synthesizer's effects: alone, the music has the file to itself.
    static constexpr double VOLUMEN_DB = 0.0;

    explicit Obertura(engine::VoiceOutput& salida);

protected:
    void update(double dt) override;

private:
    void _paso(int n);
    void _golpe();
    void _nota(double nota, double d, std::string_view tipo, double vol);
    void _tono(double hz, double d, std::string_view tipo, double vol);

    engine::VoicePool _pool;
    int _turno = 0;
    double _reloj = 0;
    int _pasos = 0;
    std::map<std::string, engine::PcmRef, std::less<>> _hechos;
};

} // namespace portada
