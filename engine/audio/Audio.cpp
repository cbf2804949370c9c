/*
 * Chooses once, in the constructor, who pulls the mixer: the sound card's thread, or frame() on
 * the game clock. A capture path rules the device out, and what frame() mixes then also goes to
 * the WAV file. after_frame() passes the followed tree's pause to frame(), which tells the mixer
 * before mixing.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/SceneTree.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {
constexpr int CHUNK_FRAMES = 1024;
}

Audio::Audio(const AudioSettings& settings) : chunk_(size_t(CHUNK_FRAMES) * Mixer::CHANNELS) {
    if (settings.use_device && settings.capture_path.empty()) device_ = AudioDevice::open();
    mixer_ = std::make_unique<Mixer>(device_ ? device_->rate() : settings.clock_rate);
    if (device_) {
        device_->start(*mixer_);
        return;
    }
    if (!settings.capture_path.empty() && !wav_.open(settings.capture_path, mixer_->rate(), Mixer::CHANNELS))
        std::printf("Audio: cannot write %s\n", settings.capture_path.c_str());
}

Audio::~Audio() {
    device_.reset();  // the device thread stops before the mixer goes
    wav_.close();
}

void Audio::frame(double dt, bool game_paused) {
    mixer_->set_game_paused(game_paused);
    mixer_->reclaim();
    if (device_ || !(dt > 0)) return;
    // At 48000 Hz a dt of 0.01671 s is 802.08 frames: 802 are mixed now and 0.08 waits in carry_,
    // so rounding does not add up.
    double exact = dt * mixer_->rate() + carry_;
    long frames = long(std::floor(exact));
    carry_ = exact - double(frames);
    while (frames > 0) {
        int n = int(std::min<long>(frames, CHUNK_FRAMES));
        mixer_->render(chunk_.data(), n);
        wav_.write(chunk_.data(), n);
        frames -= n;
    }
    mixer_->reclaim();
}

} // namespace engine

namespace engine {

void Audio::after_frame(double dt) { frame(dt, tree_ && tree_->is_paused()); }

} // namespace engine
