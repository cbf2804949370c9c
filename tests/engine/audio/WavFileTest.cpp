/*
 * Checks that float frames written to a WAV file come back as the right 16-bit samples, and that
 * empty, damaged and unreachable files are each told apart by the result.
 */
#include "engine/audio/WavReader.h"
#include "engine/audio/WavWriter.h"
#include "tests/support/TempFile.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace engine;

TEST(WavFile, WritesAndReadsBackClampedAndRounded) {
    testsig::TempFile file("round.wav");
    WavWriter w;
    ASSERT_TRUE(w.open(file.path(), 22050, 2));
    const float frames[] = {0.0f, 0.5f, -0.5f, 1.0f, 2.0f, -3.0f, 0.25f, -1.0f};
    w.write(frames, 2);
    // Counts are in frames, so two stereo frames take four floats.
    w.write(frames + 4, 2);
    EXPECT_EQ(w.frames_written(), 4u);
    w.close();
    auto wav = read_wav(file.path());
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->rate, 22050);
    EXPECT_EQ(wav->channels, 2);
    // Writing scales by 32767 and rounds: 0.5 gives 16383.5, stored as 16384. Values beyond 1 are
    // clamped first, so -32768 does not occur.
    EXPECT_EQ(wav->samples, (std::vector<int16_t>{0, 16384, -16384, 32767, 32767, -32767, 8192, -32767}));
    // Reading divides by 32768, so full scale comes back just under 1.
    EXPECT_EQ(wav->channel(1), (std::vector<float>{16384 / 32768.0f, 32767 / 32768.0f, -32767 / 32768.0f, -32767 / 32768.0f}));
}

TEST(WavFile, EmptyCapturesAndJunk) {
    testsig::TempFile empty("empty.wav");
    {
        WavWriter w;
        ASSERT_TRUE(w.open(empty.path(), 48000, 2));
    }  // closed on destruction, header complete
    auto wav = read_wav(empty.path());
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->frames(), 0u);

    testsig::TempFile junk("junk.wav");
    std::ofstream(junk.path()) << "RIFF????WAVEjunk";
    EXPECT_FALSE(read_wav(junk.path()));
    EXPECT_FALSE(read_wav("/nonexistent/x.wav"));
    WavWriter nowhere;
    EXPECT_FALSE(nowhere.open("/nonexistent/dir/x.wav", 48000, 2));
    nowhere.write(nullptr, 10);  // ignored
}
