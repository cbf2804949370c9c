/*
 * Reserves its voices from one output at construction and passes plays, stops and volumes on to
 * them by index. The output is held by reference, so it must outlive the pool.
 */
#include "engine/audio/VoicePool.h"

#include "engine/audio/Decibels.h"

#include <algorithm>
#include <cmath>

namespace engine {

VoicePool::VoicePool(VoiceOutput& output, int count, double volume_db, bool pauses_with_game) : output_(output), volume_db_(volume_db) {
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

void VoicePool::set_level(double share) {
    // NaN or infinity counts as full level; clamp alone would let NaN through.
    level_ = std::isfinite(share) ? std::clamp(share, 0.0, 1.0) : 1.0;
    for (VoiceId v : voices_) output_.set_volume(v, db_to_linear(volume_db_) * level_);
}

void VoicePool::stop_all() {
    for (VoiceId v : voices_) output_.stop(v);
}

} // namespace engine
