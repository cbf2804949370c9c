#include "engine/audio/VoicePool.h"

namespace engine {

VoicePool::VoicePool(VoiceOutput& output, int count, double volume_db, bool pauses_with_game) : output_(output) {
    for (int i = 0; i < count; ++i) {
        VoiceId v = output_.add_voice(pauses_with_game);
        output_.set_volume_db(v, volume_db);
        voices_.push_back(v);
    }
}

void VoicePool::play(int i, PcmRef buffer) {
    if (i < 0 || i >= size()) return;
    output_.play(voices_[size_t(i)], std::move(buffer));
}

void VoicePool::stop_all() {
    for (VoiceId v : voices_) output_.stop(v);
}

} // namespace engine
