#pragma once
#include "engine/audio/VoiceOutput.h"

#include <vector>

namespace engine {

// A fixed set of voices that share a volume and a pause rule. The owner picks
// which voice to use for each play (usually in turn); playing on a voice cuts
// off what it was sounding.
class VoicePool {
public:
    VoicePool(VoiceOutput& output, int count, double volume_db, bool pauses_with_game);

    int size() const { return int(voices_.size()); }
    VoiceId voice(int i) const { return voices_[size_t(i)]; }
    void play(int i, PcmRef buffer);
    void stop_all();

private:
    VoiceOutput& output_;
    std::vector<VoiceId> voices_;
};

} // namespace engine
