#pragma once
#include "engine/audio/Mixer.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/App.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioDevice;
class SceneTree;

struct AudioSettings {
    // Try the sound card. Without one the mixer runs on the game clock.
    bool use_device = true;
    // Write everything mixed to this WAV file. Implies mixing on the game
    // clock, so the file holds exactly the sound of the frames that ran.
    std::string capture_path;
    // The output rate when mixing on the game clock.
    int clock_rate = 48000;
};

// The game's sound output: a mixer pulled either by the sound card's thread
// or, with no device, by the game clock (each frame mixes that frame's time).
// As an application's frame listener it follows the tree it was told to.
class Audio : public FrameListener {
public:
    explicit Audio(const AudioSettings& settings = {});
    ~Audio() override;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    Mixer& mixer() { return *mixer_; }
    bool has_device() const { return device_ != nullptr; }
    bool capturing() const { return wav_.is_open(); }

    // Once per frame, after the scene tree's frame: follows the game's pause
    // and, on the game clock, mixes dt seconds (the fractions of a frame carry).
    void frame(double dt, bool game_paused);
    // Ends the capture file (also done on destruction).
    void finish_capture() { wav_.close(); }

    // Follows this tree's pause after every frame of the application.
    void follow(const SceneTree& tree) { tree_ = &tree; }
    void after_frame(double dt) override;
    void before_exit() override { finish_capture(); }

private:
    const SceneTree* tree_ = nullptr;
    std::unique_ptr<AudioDevice> device_;
    std::unique_ptr<Mixer> mixer_;
    WavWriter wav_;
    double carry_ = 0;
    std::vector<float> chunk_;
};

} // namespace engine
