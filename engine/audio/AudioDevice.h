#pragma once
#include <cstdint>
#include <memory>

namespace engine {

class Mixer;

// The sound card, through SDL: a stereo float output whose audio thread pulls
// from a mixer. Open it first to learn its rate, make the mixer at that rate,
// then start.
class AudioDevice {
public:
    // Null when there is no audio device (or SDL's audio cannot start).
    static std::unique_ptr<AudioDevice> open(int wanted_rate = 48000);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    int rate() const { return rate_; }
    // Starts pulling from the mixer (which must outlive the device).
    void start(Mixer& mixer);

private:
    AudioDevice() = default;
    static void callback(void* self, uint8_t* stream, int len);

    uint32_t device_ = 0;
    int rate_ = 0;
    Mixer* mixer_ = nullptr;
};

} // namespace engine
