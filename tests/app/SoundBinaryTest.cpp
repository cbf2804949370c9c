// The sound the real game binary makes, mixed on the game clock into a WAV.
#include "engine/audio/WavReader.h"
#include "tests/support/Signal.h"

#include "tests/support/RunGame.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace {

struct Outcome {
    int code = -1;
    std::string out;
    std::optional<engine::WavData> wav;
};

// Runs `velandro --headless ARGS --audio-out FILE` and reads the file back.
Outcome run_headless(const std::string& args, const char* name) {
    auto dir = std::filesystem::temp_directory_path() / ("velandro-sound-" + std::string(name) + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto wav = dir / "out.wav";
    Outcome r;
    const testing_support::GameRun run = testing_support::run_game("--headless --user-dir " + dir.string() +
                                                                    " --audio-out " + wav.string() + " " + args);
    r.code = run.code;
    r.out = run.output;
    r.wav = engine::read_wav(wav.string());
    std::filesystem::remove_all(dir);
    return r;
}

size_t at(const engine::WavData& w, double seconds) { return size_t(seconds * w.rate); }

} // namespace

TEST(SoundBinary, PlaySoundWritesTheJumpSweepingFrom320To580Hz) {
    Outcome r = run_headless("--play-sound salto --frames 30", "salto");
    ASSERT_EQ(r.code, 0) << r.out;
    ASSERT_TRUE(r.wav) << r.out;
    const engine::WavData& w = *r.wav;
    EXPECT_EQ(w.frames(), size_t(w.rate / 2)) << "30 frames of 1/60 s";
    auto left = w.channel(0);
    // Its pitch rises over the 0.16 s it lasts.
    double early = testsig::strongest(left, w.rate, 250, 700, 5, at(w, 0.0), at(w, 0.04));
    double late = testsig::strongest(left, w.rate, 250, 700, 5, at(w, 0.10), at(w, 0.14));
    EXPECT_NEAR(early, 320 + 260 * 0.125, 40);
    EXPECT_NEAR(late, 320 + 260 * 0.75, 40);
    EXPECT_GT(testsig::rms(left, at(w, 0), at(w, 0.02)), 0.2);
    EXPECT_LT(testsig::rms(left, at(w, 0.17), at(w, 0.5)), 1e-4);
}

TEST(SoundBinary, PlayTuneOneStartsWithItsBassAndArpeggio) {
    Outcome r = run_headless("--play-tune 1 --frames 30", "tune1");
    ASSERT_EQ(r.code, 0) << r.out;
    ASSERT_TRUE(r.wav) << r.out;
    const engine::WavData& w = *r.wav;
    auto left = w.channel(0);
    // The first step is due one eighth note (0.234 s) in, so it plays in the
    // frame that ends at 0.25 s and sounds from that frame's start; the
    // second step sounds from 0.467 s.
    const size_t from = at(w, 0.24), to = at(w, 0.46);
    double a440 = testsig::tone_power(left, w.rate, 440, from, to);
    EXPECT_GT(a440, 1e-4);
    EXPECT_GT(testsig::tone_power(left, w.rate, 55, from, to), 1e-4);
    EXPECT_LT(testsig::rms(left, 0, at(w, 0.233)), 1e-6) << "silence before the first step";
    EXPECT_LT(testsig::tone_power(left, w.rate, 523.25, from, to), 0.01 * a440) << "the C comes a step later";
}

TEST(SoundBinary, PlayTuneZeroIsTheBossTune) {
    Outcome r = run_headless("--play-tune 0 --frames 30", "boss");
    ASSERT_EQ(r.code, 0) << r.out;
    ASSERT_TRUE(r.wav);
    auto left = r.wav->channel(0);
    // 176 bpm: the first step at 0.17 s, its bass near 32.7 Hz and the arpeggio on C.
    EXPECT_GT(testsig::tone_power(left, r.wav->rate, 261.63, at(*r.wav, 0.18), at(*r.wav, 0.2)), 1e-4);
    EXPECT_LT(testsig::rms(left, 0, at(*r.wav, 0.16)), 1e-6);
}

TEST(SoundBinary, UnknownSoundsAndTunesAreRefused) {
    Outcome bad_sound = run_headless("--play-sound maullido --frames 3", "badsound");
    EXPECT_EQ(bad_sound.code, 1);
    EXPECT_NE(bad_sound.out.find("maullido"), std::string::npos) << bad_sound.out;
    for (const char* n : {"9", "-1", "uno"}) {
        Outcome bad_tune = run_headless(std::string("--play-tune ") + n + " --frames 3", "badtune");
        EXPECT_NE(bad_tune.code, 0) << n;
        EXPECT_NE(bad_tune.out.find("play-tune"), std::string::npos) << bad_tune.out;
    }
}
