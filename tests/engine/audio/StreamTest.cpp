/*
 * Streams short Ogg Vorbis clips, written on the spot, through the mixer and checks tone, level
 * and the reported playing state. Left and right carry different tones, so swapped or merged
 * channels would show. Output is pulled on the test's own thread throughout; only the last test
 * turns real-time mode on, where decoding runs beside it. Windows for measuring a steady tone stay
 * clear of the start and end of the clip.
 */
#include "engine/audio/Mixer.h"
#include "tests/support/OggVorbisFile.h"
#include "tests/support/Signal.h"
#include "tests/support/TempFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>

using namespace engine;

namespace {

constexpr int OUT = 48000;
size_t at(double seconds) { return size_t(std::lround(seconds * OUT)); }

// One second of 440 Hz on the left and 660 Hz on the right, at 44.1 kHz.
void write_clip(const std::string& path, double seconds = 1.0) {
    const int rate = 44100;
    // A failed ASSERT leaves only this helper, not the test that called it. The clip's 44.1 kHz
    // differs from OUT, so playback has to resample.
    ASSERT_TRUE(testsig::write_ogg_vorbis(path, rate, 2, long(seconds * rate), [](int c, long i) {
        double hz = c == 0 ? 440 : 660;
        return float(0.5 * std::sin(2 * std::numbers::pi * hz * double(i) / rate));
    }));
}

struct Heard {
    std::vector<float> left, right;
};
Heard mix(Mixer& m, double seconds) {
    Heard h;
    int frames = int(std::lround(seconds * OUT));
    std::vector<float> stereo(static_cast<size_t>(frames) * 2);
    // In small pieces, as a device or the game clock would pull.
    for (int done = 0; done < frames; done += 480) {
        // The last piece is shorter when the length is no multiple of 480, which keeps render
        // inside the buffer.
        int n = std::min(480, frames - done);
        m.render(stereo.data() + size_t(done) * 2, n);
    }
    for (int i = 0; i < frames; ++i) {
        h.left.push_back(stereo[size_t(i) * 2]);
        h.right.push_back(stereo[size_t(i) * 2 + 1]);
    }
    return h;
}

} // namespace

TEST(VorbisPlayback, StreamsAFileResampledAndReportsItsEnd) {
    testsig::TempFile file("clip.ogg");
    write_clip(file.path());
    Mixer m(OUT);
    StreamId s = m.play_stream(file.path());
    ASSERT_NE(s, NO_STREAM);
    EXPECT_TRUE(m.stream_playing(s));
    // Pulls 0.2 s more than the clip holds, so its end is reached and followed by silence.
    Heard h = mix(m, 1.2);

    EXPECT_EQ(testsig::strongest(h.left, OUT, 200, 1000, 5, at(0.1), at(0.9)), 440);
    EXPECT_EQ(testsig::strongest(h.right, OUT, 200, 1000, 5, at(0.1), at(0.9)), 660);
    // The tolerance is wider than for plain buffers because Vorbis is a lossy format.
    EXPECT_NEAR(testsig::rms(h.left, at(0.1), at(0.9)), 0.5 / std::sqrt(2.0), 0.02);
    EXPECT_LT(testsig::rms(h.left, at(1.01), at(1.2)), 1e-4);
    EXPECT_FALSE(m.stream_playing(s)) << "the end of the file is reported";
    m.reclaim();
    EXPECT_FALSE(m.stream_playing(s));
}

TEST(VorbisPlayback, FadeToMinus40DecibelsIn025SecondsThenStop) {
    testsig::TempFile file("fade.ogg");
    write_clip(file.path(), 2.0);
    Mixer m(OUT);
    StreamId s = m.play_stream(file.path());
    ASSERT_NE(s, NO_STREAM);
    Heard before = mix(m, 0.5);
    double level = testsig::rms(before.left, at(0.1), at(0.5));
    // The clip lasts 2 s and only 0.5 s has played, so the silence after the fade comes from the
    // stop and not from the end of the file.
    m.fade_stream(s, -40, 0.25, true);
    Heard fade = mix(m, 0.5);

    // Even in decibels: -20 dB (a tenth) halfway, not half the amplitude.
    EXPECT_NEAR(testsig::rms(fade.left, at(0.115), at(0.135)) / level, 0.1, 0.02);
    // Around 0.2375 s the fade stands at -38 dB, a factor of about 0.0126.
    EXPECT_NEAR(testsig::rms(fade.left, at(0.23), at(0.245)) / level, 0.012, 0.004);
    EXPECT_LT(testsig::rms(fade.left, at(0.26), at(0.5)), 1e-6);
    EXPECT_FALSE(m.stream_playing(s));
}

TEST(VorbisPlayback, PausesWithTheGameWhenAsked) {
    testsig::TempFile file("pause.ogg");
    write_clip(file.path());
    Mixer m(OUT);
    StreamSettings pausing;
    pausing.pauses_with_game = true;
    StreamId held = m.play_stream(file.path(), pausing);
    m.set_game_paused(true);
    // The pause outlasts the one-second clip: a stream that ran on unheard would have ended by now
    // and fail the check below.
    Heard h = mix(m, 1.5);
    EXPECT_LT(testsig::rms(h.left, at(0.01), at(1.5)), 1e-6);
    EXPECT_TRUE(m.stream_playing(held));
    m.set_game_paused(false);
    // The whole clip is still to come, so 1.2 s covers it and its end.
    h = mix(m, 1.2);
    EXPECT_NEAR(testsig::rms(h.left, at(0.1), at(0.9)), 0.5 / std::sqrt(2.0), 0.02);
    EXPECT_FALSE(m.stream_playing(held));
}

TEST(VorbisPlayback, StopAndVolume) {
    testsig::TempFile file("stop.ogg");
    write_clip(file.path());
    Mixer m(OUT);
    StreamId s = m.play_stream(file.path());
    // -6.0206 dB is a factor of one half, so the amplitude drops from 0.5 to 0.25.
    m.set_stream_volume_db(s, -6.0206);
    Heard h = mix(m, 0.3);
    EXPECT_NEAR(testsig::rms(h.left, at(0.1), at(0.3)), 0.25 / std::sqrt(2.0), 0.01);
    m.stop_stream(s);
    h = mix(m, 0.1);
    EXPECT_LT(testsig::rms(h.left, at(0.01), at(0.1)), 1e-6);
    EXPECT_FALSE(m.stream_playing(s));
    // The slot is free again.
    m.reclaim();
    // MAX_STREAMS new streams fit only if the stopped one has given up its slot.
    for (int i = 0; i < Mixer::MAX_STREAMS; ++i) EXPECT_NE(m.play_stream(file.path()), NO_STREAM);
    EXPECT_EQ(m.play_stream(file.path()), NO_STREAM) << "all slots busy";
}

TEST(VorbisPlayback, MissingOrBrokenFilesGiveNoStream) {
    Mixer m(OUT);
    EXPECT_EQ(m.play_stream("/nonexistent/portada-sonido.ogg"), NO_STREAM);
    testsig::TempFile junk("junk.ogg");
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // mixer opens the file.
    std::ofstream(junk.path()) << "not an ogg file at all";
    EXPECT_EQ(m.play_stream(junk.path()), NO_STREAM);
    EXPECT_FALSE(m.stream_playing(NO_STREAM));
    m.fade_stream(NO_STREAM, -40, 0.25, true);  // ignored
    EXPECT_LT(testsig::rms(mix(m, 0.05).left), 1e-9);
}

TEST(VorbisPlayback, DecodesOnItsOwnThreadInRealTime) {
    testsig::TempFile file("thread.ogg");
    write_clip(file.path(), 0.3);
    Mixer m(OUT);
    // The mode is set before the stream starts, as it decides how that stream is decoded.
    m.set_realtime(true);
    StreamId s = m.play_stream(file.path());
    ASSERT_NE(s, NO_STREAM);
    // Pull until the end is reported; the decoder thread feeds the ring meanwhile.
    std::vector<float> out(480 * 2);
    uint64_t pulls = 0;
    // The clip needs only 30 pulls of 480 frames, but rendering may outrun the decoder, and those
    // early pulls must not count as the end. The bound keeps a lost end from looping forever.
    while (m.stream_playing(s) && pulls < 1000000) {
        m.render(out.data(), 480);
        ++pulls;
    }
    EXPECT_FALSE(m.stream_playing(s));
    m.reclaim();  // joins the decoder thread
}
