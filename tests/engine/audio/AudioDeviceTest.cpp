#include "engine/audio/Audio.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

using namespace engine;

// SDL's dummy driver stands in for a sound card: no hardware needed.
TEST(AudioDevice, OpensThroughSdlAndStartsInRealTime) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Audio audio;
    ASSERT_TRUE(audio.has_device());
    EXPECT_TRUE(audio.mixer().realtime());
    EXPECT_GT(audio.mixer().rate(), 0);
    EXPECT_FALSE(audio.capturing());
    auto buffer = std::make_shared<PcmBuffer>();
    buffer->samples.assign(2205, 1000);
    VoiceId v = audio.mixer().add_voice(true);
    audio.mixer().play(v, buffer);
    EXPECT_TRUE(audio.mixer().voice_sounding(v));
    audio.frame(1.0 / 60, true);  // with a device the frame only follows the pause
    EXPECT_TRUE(audio.mixer().game_paused());
}  // closing stops the audio thread before the mixer goes

TEST(AudioDevice, CaptureToAFileMixesOnTheGameClockEvenWhenADeviceExists) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioSettings settings;
    settings.capture_path = ::testing::TempDir() + "velandro-capture-unused.wav";
    Audio audio(settings);
    EXPECT_FALSE(audio.has_device());
    EXPECT_TRUE(audio.capturing());
    audio.frame(0.5, false);
    EXPECT_EQ(audio.mixer().frames_rendered(), uint64_t(audio.mixer().rate() / 2));
    audio.finish_capture();
    std::remove(settings.capture_path.c_str());
}
