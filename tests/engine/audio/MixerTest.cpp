/*
 * Plays short synthetic buffers through the mixer and measures what render hands back: the power
 * of one tone, the RMS level, or the value of a ramp, which tells how far a voice has read. The
 * buffers are built at SRC and rendered at OUT, so checks on pitch and position cover the
 * resampling too. Where mix() is used, commands and rendering share one thread, so a command given
 * between two calls acts at that seam of the joined output. The first test goes through Audio into
 * a WAV file instead, and the last one sends commands while a second thread renders.
 */
#include "engine/audio/Audio.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/WavReader.h"
#include "tests/support/Signal.h"
#include "tests/support/TempFile.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <numbers>
#include <thread>

using namespace engine;

namespace {

// The two rates differ, so a source sample spans 48000 / 22050, about 2.18, output frames and the
// buffers built below never pass through one to one.
constexpr int SRC = 22050;
constexpr int OUT = 48000;

// The amplitude is a share of full scale and must stay within 1, or the cast to 16 bits would
// overflow; 0.5 peaks near 16384. A fractional sample count is cut down.
PcmRef sine(double hz, double seconds, double amp) {
    auto b = std::make_shared<PcmBuffer>();
    b->rate = SRC;
    size_t n = size_t(seconds * SRC);
    for (size_t i = 0; i < n; ++i)
        b->samples.push_back(int16_t(std::lround(amp * 32767 * std::sin(2 * std::numbers::pi * hz * double(i) / SRC))));
    return b;
}

// A buffer whose value tells how far into it the voice has read: a ramp from 0 up to `top`.
PcmRef ramp(double seconds, double top) {
    auto b = std::make_shared<PcmBuffer>();
    b->rate = SRC;
    size_t n = size_t(seconds * SRC);
    // The last sample is one step short of the top, as i ends at n - 1. With 0.5 s and a top of
    // 0.5 there are 11025 samples, and the one at 0.2 s holds about 0.2.
    for (size_t i = 0; i < n; ++i) b->samples.push_back(int16_t(std::lround(top * 32767 * double(i) / double(n))));
    return b;
}

PcmRef constant(double seconds, double value) {
    auto b = std::make_shared<PcmBuffer>();
    b->rate = SRC;
    b->samples.assign(size_t(seconds * SRC), int16_t(std::lround(value * 32767)));
    return b;
}

// Mixes `seconds` of output and returns the left channel.
std::vector<float> mix(Mixer& m, double seconds) {
    int frames = int(std::lround(seconds * m.rate()));
    std::vector<float> stereo(static_cast<size_t>(frames) * 2);
    m.render(stereo.data(), frames);
    std::vector<float> left(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        // Render writes left and right in turn, so frame i sits at 2i and 2i + 1.
        left[size_t(i)] = stereo[size_t(i) * 2];
        EXPECT_EQ(stereo[size_t(i) * 2], stereo[size_t(i) * 2 + 1]) << "a mono voice sounds the same on both sides";
    }
    return left;
}

void append(std::vector<float>& to, const std::vector<float>& more) { to.insert(to.end(), more.begin(), more.end()); }

// Index of the output frame at a time counted from the start of the vector: 0.19 s is frame 9120.
// Rounding keeps a product that falls just under a whole number from landing one frame early.
size_t at(double seconds) { return size_t(std::lround(seconds * OUT)); }

} // namespace

TEST(Mixer, ToneThroughTheGameClockIntoTheWavHasItsEnergyAt440Hz) {
    testsig::TempFile wav("tone.wav");
    {
        // Audio lives only in this block: its destruction completes the capture, so the file must
        // not be read before the block ends.
        AudioSettings settings;
        settings.use_device = false;
        settings.capture_path = wav.path();
        settings.clock_rate = OUT;
        Audio audio(settings);
        ASSERT_FALSE(audio.has_device());
        ASSERT_TRUE(audio.capturing());
        VoiceId v = audio.mixer().add_voice(true);
        audio.mixer().play(v, sine(440, 1.0, 0.5));
        // Each step is worth 800 frames, but 1.0 / 60 is not exact in binary. Cutting every step
        // down on its own could lose frames; the 75 steps together must give 60000.
        for (int i = 0; i < 75; ++i) audio.frame(1.0 / 60, false);  // 1.25 s
    }
    auto data = read_wav(wav.path());
    ASSERT_TRUE(data);
    EXPECT_EQ(data->rate, OUT);
    EXPECT_EQ(data->channels, 2);
    EXPECT_EQ(data->frames(), size_t(1.25 * OUT));  // frames of 1/60 s carry their fractions
    std::vector<float> left = data->channel(0);

    double p440 = testsig::tone_power(left, OUT, 440, 0, at(1.0));
    // A pure tone is expected to measure (amplitude / 2) squared, so 0.5 gives 0.0625, here within
    // 5 percent.
    EXPECT_NEAR(p440, 0.25 * 0.25, 0.25 * 0.25 * 0.05) << "amplitude 0.5 kept through resampling";
    // 21610 Hz is the mirror image of 440 Hz around half the source rate, where poor interpolation
    // would leave energy. The others are the octaves and close neighbours.
    for (double other : {220.0, 430.0, 450.0, 880.0, 22050.0 - 440.0})
        EXPECT_LT(testsig::tone_power(left, OUT, other, 0, at(1.0)), p440 * 0.01) << other << " Hz";
    EXPECT_EQ(testsig::strongest(left, OUT, 100, 2000, 5, 0, at(1.0)), 440);
    EXPECT_NEAR(testsig::rms(left, 0, at(1.0)), 0.5 / std::sqrt(2.0), 0.01);
    EXPECT_LT(testsig::rms(left, at(1.01), at(1.25)), 1e-4) << "played once, then silence";
}

TEST(Mixer, TwoVoicesSum) {
    auto a = sine(440, 0.5, 0.3);
    auto b = sine(660, 0.5, 0.2);
    // Each voice is first rendered in a mixer of its own, which gives the reference for the sum.
    auto alone = [&](PcmRef x) {
        Mixer m(OUT);
        m.play(m.add_voice(false), x);
        return mix(m, 0.5);
    };
    std::vector<float> only_a = alone(a), only_b = alone(b);

    Mixer m(OUT);
    VoiceId va = m.add_voice(false), vb = m.add_voice(false);
    m.play(va, a);
    m.play(vb, b);
    std::vector<float> both = mix(m, 0.5);
    ASSERT_EQ(both.size(), only_a.size());
    // Plain addition can hold only while the mix is not bent as in
    // ManyLoudVoicesBendInsteadOfClipping; here the two amplitudes reach 0.5 at most.
    for (size_t i = 0; i < both.size(); ++i) ASSERT_NEAR(both[i], only_a[i] + only_b[i], 1e-6) << "frame " << i;
    EXPECT_GT(testsig::tone_power(both, OUT, 440), 0.99 * testsig::tone_power(only_a, OUT, 440));
    EXPECT_GT(testsig::tone_power(both, OUT, 660), 0.99 * testsig::tone_power(only_b, OUT, 660));
}

// Power goes with the square of amplitude: volume 0.5 leaves a quarter, and -20 dB is a tenth of
// the amplitude, so a hundredth of the power. In 0.3 s the three tones run 90, 150 and 210 whole
// cycles, so none leaks into another's reading.
TEST(Mixer, VolumeScalesAVoiceLinearlyAndInDecibels) {
    Mixer m(OUT);
    VoiceId full = m.add_voice(false), half = m.add_voice(false), db = m.add_voice(false);
    m.set_volume(half, 0.5);
    m.set_volume_db(db, -20);
    m.play(full, sine(300, 0.3, 0.6));
    m.play(half, sine(500, 0.3, 0.6));
    m.play(db, sine(700, 0.3, 0.6));
    std::vector<float> out = mix(m, 0.3);
    double p_full = testsig::tone_power(out, OUT, 300);
    EXPECT_NEAR(testsig::tone_power(out, OUT, 500) / p_full, 0.25, 0.01);
    EXPECT_NEAR(testsig::tone_power(out, OUT, 700) / p_full, 0.01, 0.001);
}

TEST(Mixer, PausedVoiceStaysSilentAndResumesWhereItStopped) {
    Mixer m(OUT);
    VoiceId pausing = m.add_voice(true);
    const double len = 0.5, top = 0.5;
    m.play(pausing, ramp(len, top));
    // The joined output plays from 0 to 0.2 s, is held to 0.5 s and then resumes. The remaining
    // 0.3 s of the ramp therefore ends at 0.8 s.
    std::vector<float> out = mix(m, 0.2);
    m.set_game_paused(true);
    append(out, mix(m, 0.3));
    EXPECT_TRUE(m.voice_sounding(pausing)) << "held, not finished";
    m.set_game_paused(false);
    append(out, mix(m, 0.4));

    // As top equals len, the value read is simply the play time in seconds: 0.19 at 0.19 s.
    auto value_at_play_time = [&](double t) { return top * t / len; };
    EXPECT_NEAR(out[at(0.19)], value_at_play_time(0.19), 0.002);
    // The window opens 10 ms after the pause to leave out the fade.
    EXPECT_LT(testsig::rms(out, at(0.21), at(0.5)), 1e-6) << "silent while the game is paused";
    // 0.01 s after resuming it has read 0.01 s more than where it was held
    // (give or take the few milliseconds of its fade out and in).
    EXPECT_NEAR(out[at(0.51)], value_at_play_time(0.2 + 0.01), value_at_play_time(0.004));
    // It ends 0.3 s late, as long as the pause.
    EXPECT_GT(std::fabs(out[at(0.79)]), 0.4);
    EXPECT_LT(testsig::rms(out, at(0.81), at(0.9)), 1e-6);
    EXPECT_FALSE(m.voice_sounding(pausing));

    // A voice started during the pause waits for the game, from its first sample.
    Mixer m3(OUT);
    VoiceId late = m3.add_voice(true);
    // One render unpaused and one paused come first, so the pause has already taken effect when
    // the voice is started.
    std::vector<float> idle = mix(m3, 0.05);
    m3.set_game_paused(true);
    idle = mix(m3, 0.05);
    m3.play(late, ramp(len, top));
    // Nothing was sounding before, so there is no fade to allow for and the limit is far tighter
    // than above.
    EXPECT_LT(testsig::rms(mix(m3, 0.2)), 1e-9);
    m3.set_game_paused(false);
    std::vector<float> resumed = mix(m3, 0.1);
    EXPECT_NEAR(resumed[at(0.05)], value_at_play_time(0.05), value_at_play_time(0.004));

    // A voice that does not pause with the game plays through the pause.
    Mixer m2(OUT);
    VoiceId v2 = m2.add_voice(false);
    m2.play(v2, sine(440, 0.5, 0.5));
    m2.set_game_paused(true);
    std::vector<float> through = mix(m2, 0.5);
    EXPECT_NEAR(testsig::rms(through, at(0.01), at(0.49)), 0.5 / std::sqrt(2.0), 0.01);
}

TEST(Mixer, ANewPlayCutsOffTheVoiceAndStartsFromTheBeginningWithoutAClick) {
    Mixer m(OUT);
    VoiceId v = m.add_voice(false);
    m.play(v, constant(0.5, 0.6));
    std::vector<float> out = mix(m, 0.1);
    PcmRef second = ramp(0.2, 0.4);
    m.play(v, second);
    // The getter answers for the command just given, before any render has run.
    EXPECT_EQ(m.voice_buffer(v), second.get());
    append(out, mix(m, 0.3));

    EXPECT_NEAR(out[at(0.09)], 0.6, 0.001);
    // 5 ms after the cut only the new buffer sounds, from its start.
    EXPECT_NEAR(out[at(0.105)], 0.4 * 0.005 / 0.2, 0.002);
    // A sudden cut would jump by 0.6. With less than 0.01 allowed per frame, the fall has to
    // spread over some 60 frames, 1.25 ms.
    float biggest_jump = 0;
    for (size_t i = at(0.09); i < at(0.11); ++i) biggest_jump = std::max(biggest_jump, std::fabs(out[i] - out[i - 1]));
    EXPECT_LT(biggest_jump, 0.01f) << "the cut-off fades over a few milliseconds instead of dropping at once";

    m.stop(v);
    EXPECT_EQ(m.voice_buffer(v), nullptr);
    std::vector<float> after = mix(m, 0.05);
    EXPECT_LT(std::fabs(after[0] - out.back()), 0.01f);
    EXPECT_LT(testsig::rms(after, at(0.01), at(0.05)), 1e-6);
}

TEST(Mixer, ManyLoudVoicesBendInsteadOfClipping) {
    Mixer m(OUT);
    // The plain sum would be 4.0. The mixed level has to end up between 0.95 and 1.0, and the
    // buffers last longer than the render, so no voice ends within it.
    for (int i = 0; i < 8; ++i) m.play(m.add_voice(false), constant(0.1, 0.5));
    std::vector<float> out = mix(m, 0.05);
    float peak = 0;
    for (float x : out) peak = std::max(peak, std::fabs(x));
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(peak, 0.95f);
}

TEST(Mixer, VoicesBeyondTheLimitAreRefusedAndBadIdsIgnored) {
    Mixer m(OUT);
    // Ids are handed out in order from 0, so MAX_VOICES itself, used below, is the first id out of
    // range.
    for (int i = 0; i < Mixer::MAX_VOICES; ++i) ASSERT_EQ(m.add_voice(false), i);
    EXPECT_EQ(m.add_voice(false), NO_VOICE);
    m.play(NO_VOICE, sine(440, 0.1, 0.5));
    m.play(Mixer::MAX_VOICES, sine(440, 0.1, 0.5));
    m.play(0, nullptr);
    m.play(1, std::make_shared<PcmBuffer>());  // empty: silence
    EXPECT_FALSE(m.voice_sounding(1));
    // Silence over the whole mix shows that no refused play reached some other voice.
    EXPECT_LT(testsig::rms(mix(m, 0.05)), 1e-9);
}

TEST(Mixer, CommandsFromTheGameThreadMeetARealTimeRenderThread) {
    Mixer m(OUT);
    // Set before the render thread starts, so both threads see the same mode from the first
    // command on.
    m.set_realtime(true);
    std::vector<VoiceId> voices;
    for (int i = 0; i < 8; ++i) voices.push_back(m.add_voice(i % 2 == 0));
    std::vector<PcmRef> buffers = {sine(440, 0.05, 0.2), sine(660, 0.2, 0.2), ramp(0.1, 0.3)};

    std::atomic<bool> done{false};
    std::thread audio([&] {
        std::vector<float> out(256 * 2);
        while (!done.load()) m.render(out.data(), 256);
    });
    for (int i = 0; i < 20000; ++i) {
        VoiceId v = voices[size_t(i) % voices.size()];
        // Every seventh step stops a voice instead of playing it, so stops and plays reach each
        // voice mixed together.
        if (i % 7 == 3) m.stop(v);
        else m.play(v, buffers[size_t(i) % buffers.size()]);
        if (i % 1000 == 0) m.set_game_paused((i / 1000) % 2 == 1);
        m.reclaim();
        if (i % 500 == 499) {
            // Let the audio thread catch up so the queue never fills: two renders
            // started since now means one applied everything sent so far.
            uint64_t seen = m.frames_rendered();
            while (m.frames_rendered() < seen + 2 * 256) std::this_thread::yield();
        }
    }
    done = true;
    // The join comes before the checks, so nothing renders while they run.
    audio.join();

    EXPECT_GT(m.frames_rendered(), 0u);
    // The last command for each voice is the one that holds.
    for (size_t k = 0; k < voices.size(); ++k) {
        // Finds the last step below 20000 that dealt with voice k. For k = 0 that is 19992, a play
        // of buffer 0; for k = 3 it is 19995, and 19995 % 7 is 3, so that voice was stopped and
        // has no buffer.
        int last = 19999 - int((19999 - int(k)) % int(voices.size()));
        const PcmBuffer* want = last % 7 == 3 ? nullptr : buffers[size_t(last) % buffers.size()].get();
        EXPECT_EQ(m.voice_buffer(voices[k]), want) << "voice " << k;
    }
}
