/*
 * Opens SDL's default sound output and lets its audio thread pull frames from a mixer. The device
 * opens paused, so its real rate can be read and a mixer made at that rate before start() attaches
 * it and lets the callback run. The destructor closes the device before it gives SDL's audio back.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/Mixer.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

namespace engine {

std::unique_ptr<AudioDevice> AudioDevice::open(int wanted_rate) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::printf("Audio: no sound (%s)\n", SDL_GetError());
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = wanted_rate;
    want.format = AUDIO_F32SYS;
    want.channels = Mixer::CHANNELS;
    want.samples = 512;  // about 11 ms at 48 kHz
    want.callback = &AudioDevice::callback;
    std::unique_ptr<AudioDevice> device(new AudioDevice());
    want.userdata = device.get();
    SDL_AudioSpec have{};
    // SDL converts format and channels for us; only the rate may differ.
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (id == 0) {
        std::printf("Audio: no sound device (%s)\n", SDL_GetError());
        // The destructor skips its own quit while device_ is 0, so this path must balance the init
        // itself.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    device->device_ = id;
    device->rate_ = have.freq;
    return device;
}

AudioDevice::~AudioDevice() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);  // waits for the callback to return
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void AudioDevice::start(Mixer& mixer) {
    // The lock keeps the callback out while the pointer and the realtime flag change together.
    SDL_LockAudioDevice(device_);
    mixer_ = &mixer;
    mixer.set_realtime(true);
    SDL_UnlockAudioDevice(device_);
    SDL_PauseAudioDevice(device_, 0);
}

void AudioDevice::callback(void* self, uint8_t* stream, int len) {
    auto* device = static_cast<AudioDevice*>(self);
    // SDL counts bytes: 4096 bytes are 512 stereo float frames.
    int frames = len / int(sizeof(float) * Mixer::CHANNELS);
    if (!device->mixer_) {
        std::memset(stream, 0, size_t(len));
        return;
    }
    device->mixer_->render(reinterpret_cast<float*>(stream), frames);
}

} // namespace engine
