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
    // A share (0 to 1) of the pool's own volume for every voice: a player's
    // volume setting. 0 silences the pool.
    void set_level(double share);
    double level() const { return level_; }

private:
    VoiceOutput& output_;
    double volume_db_;
    double level_ = 1.0;
    std::vector<VoiceId> voices_;
};

} // namespace engine
