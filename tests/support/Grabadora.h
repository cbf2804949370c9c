#pragma once
// A stand-in for the mixer that writes down every request, for tests that
// check which buffer went to which voice and in what order.
#include "engine/audio/VoiceOutput.h"

#include <vector>

namespace testsig {

class Grabadora : public engine::VoiceOutput {
public:
    struct Toque {
        engine::VoiceId voz;
        engine::PcmRef buffer;
    };
    std::vector<Toque> toques;
    std::vector<engine::VoiceId> paradas;
    std::vector<bool> pausables;
    std::vector<double> volumenes;

    engine::VoiceId add_voice(bool pauses_with_game) override {
        pausables.push_back(pauses_with_game);
        volumenes.push_back(1.0);
        return engine::VoiceId(pausables.size() - 1);
    }
    void play(engine::VoiceId voz, engine::PcmRef buffer) override { toques.push_back({voz, std::move(buffer)}); }
    void stop(engine::VoiceId voz) override { paradas.push_back(voz); }
    void set_volume(engine::VoiceId voz, double linear) override { volumenes[size_t(voz)] = linear; }
};

} // namespace testsig
