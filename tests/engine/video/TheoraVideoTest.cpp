/*
 * Checks the conversion from YCbCr to RGBA on single pixels, then plays small Theora clips that
 * the tests write themselves. Every clip frame has known colours, so a pixel read back tells which
 * frame is really shown, apart from the index the video reports. Time moves only through
 * advance(), which makes each step exact and needs no real clock. The later tests cover stopping,
 * the end signal and files that are missing, broken or cut.
 */
#include "engine/video/TheoraVideo.h"
#include "engine/video/YCbCr.h"
#include "tests/support/TempFile.h"
#include "tests/support/TheoraClip.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

using namespace engine;
using testsig::Rgb;

namespace {

// Frame k: the top half a colour of its own, the bottom half blue.
const Rgb TOPS[] = {{220, 40, 40}, {40, 200, 60}, {230, 220, 50}, {200, 60, 200}, {60, 200, 210}, {240, 240, 240}};
const Rgb BOTTOM = {30, 50, 210};

// The top colour repeats every six frames, and the split at row 12 is the middle of the 24 rows,
// so an upside-down picture would show.
Rgb clip_colour(int frame, int, int y) { return y < 12 ? TOPS[frame % 6] : BOTTOM; }

// Four bytes a pixel, rows from the top without padding: in a picture 40 wide, (5, 3) starts at
// byte (3 × 40 + 5) × 4 = 500.
Rgb pixel(const TheoraVideo& v, int x, int y) {
    const uint8_t* p = v.rgba().data() + (size_t(y) * size_t(v.width()) + size_t(x)) * 4;
    EXPECT_EQ(p[3], 255);
    return {p[0], p[1], p[2]};
}

// Theora is lossy, so colours come back close but not equal; the clip's colours lie much further
// apart than 14.
void expect_colour(const Rgb& got, const Rgb& want, const char* where) {
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[size_t(c)], want[size_t(c)], 14) << where << " channel " << c;
}

struct Clip {
    testsig::TempFile file;
    explicit Clip(const char* name, testsig::ClipSettings s = {},
                  const std::function<Rgb(int, int, int)>& colour = clip_colour)
        : file(name) {
        EXPECT_TRUE(testsig::write_theora_clip(file.path(), s, colour));
    }
};

} // namespace

TEST(YCbCr, StudioRangeGreyAndPrimaries) {
    struct Case {
        uint8_t y, cb, cr;
        Rgb rgb;
    };
    // Luma runs from 16 to 235, so 126 gives (126 - 16) × 255 / 219, about 128. In the all-zero
    // row red and blue fall below 0 and are held there, while green stays near 135.
    const Case cases[] = {
        {16, 128, 128, {0, 0, 0}},     {235, 128, 128, {255, 255, 255}}, {126, 128, 128, {128, 128, 128}},
        {81, 90, 240, {255, 0, 0}},    {145, 54, 34, {0, 255, 0}},       {41, 240, 110, {0, 0, 255}},
        {0, 0, 0, {0, 135, 0}},        {255, 255, 255, {255, 125, 255}},  // out of range: clamped
    };
    for (const Case& c : cases) {
        uint8_t out[4];
        ycbcr_to_rgba({&c.y, 1}, {&c.cb, 1}, {&c.cr, 1}, 0, 0, 1, 1, 1, 1, out);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(out[k], c.rgb[size_t(k)], 2) << int(c.y) << " " << int(c.cb) << " " << int(c.cr);
        EXPECT_EQ(out[3], 255);
    }
}

TEST(TheoraVideo, GivesEachFrameAtItsTimeAndReportsTheEnd) {
    Clip clip("clip.ogv");
    auto v = TheoraVideo::open(clip.file.path());
    ASSERT_TRUE(v);
    EXPECT_EQ(v->width(), 40) << "the picture, not the padded frame";
    EXPECT_EQ(v->height(), 24);
    EXPECT_DOUBLE_EQ(v->frame_rate(), 10);
    int finished = 0;
    v->finished.connect([&] { ++finished; });

    EXPECT_EQ(v->frame_index(), 0) << "the first frame is due at once";
    expect_colour(pixel(*v, 5, 3), TOPS[0], "frame 0 top");
    expect_colour(pixel(*v, 30, 20), BOTTOM, "frame 0 bottom: top row first");

    // At 10 frames a second each frame lasts 0.1 s, so this step lands exactly on the start of
    // frame 1.
    EXPECT_TRUE(v->advance(0.1));
    EXPECT_EQ(v->frame_index(), 1);
    expect_colour(pixel(*v, 39, 0), TOPS[1], "frame 1 top right");
    // The serial stands for the picture, so it must not change when advance() brings no new one.
    uint64_t serial = v->picture_serial();
    EXPECT_FALSE(v->advance(0.05)) << "frame 1 lasts until 0.2 s";
    EXPECT_EQ(v->picture_serial(), serial);

    EXPECT_TRUE(v->advance(0.25));  // 0.4 s: frames 2 and 3 are passed over
    EXPECT_EQ(v->frame_index(), 4);
    expect_colour(pixel(*v, 20, 11), TOPS[4], "frame 4 top");
    expect_colour(pixel(*v, 0, 23), BOTTOM, "frame 4 bottom left");
    EXPECT_TRUE(v->playing());

    v->advance(0.09);
    EXPECT_FALSE(v->ended()) << "frame 4 shows until 0.5 s";
    EXPECT_EQ(finished, 0);
    // The clock reaches 0.5 s, the end of the fifth and last frame.
    v->advance(0.01);
    EXPECT_TRUE(v->ended());
    EXPECT_FALSE(v->playing());
    EXPECT_EQ(finished, 1);
    v->advance(1.0);
    EXPECT_EQ(finished, 1) << "told once";
    expect_colour(pixel(*v, 5, 3), TOPS[4], "the last picture stays");
}

TEST(TheoraVideo, FramesOfASixtiethShowEveryFrameOnce) {
    testsig::ClipSettings s;
    s.frames = 6;
    s.fps = 12;
    s.with_other_stream = true;  // a soundtrack-like stream to skip
    Clip clip("sixty.ogv", s);
    auto v = TheoraVideo::open(clip.file.path());
    ASSERT_TRUE(v);
    std::vector<int64_t> seen = {v->frame_index()};
    int frames = 0;
    // Each frame lasts 60 / 12 = 5 steps, so six take 30. The limit of 600 only keeps a video that
    // never ends from hanging the test.
    while (!v->ended() && frames < 600) {
        if (v->advance(1.0 / 60)) seen.push_back(v->frame_index());
        for (int k = 0; k < 6; ++k)
            if (v->frame_index() == k) expect_colour(pixel(*v, 10, 2), TOPS[k], "frame colour");
        ++frames;
    }
    EXPECT_EQ(seen, (std::vector<int64_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(frames, 30) << "6 frames at 12 per second last 0.5 s";
}

TEST(TheoraVideo, CanBeStoppedAtAnyTime) {
    Clip clip("stop.ogv");
    auto v = TheoraVideo::open(clip.file.path());
    ASSERT_TRUE(v);
    int finished = 0;
    v->finished.connect([&] { ++finished; });
    v->advance(0.2);
    v->stop();
    EXPECT_FALSE(v->playing());
    EXPECT_FALSE(v->ended());
    // Stopping is not ending: time no longer moves the picture, and neither ended() nor the
    // finished signal reports an end.
    EXPECT_FALSE(v->advance(1.0));
    EXPECT_EQ(v->frame_index(), 2);
    EXPECT_EQ(finished, 0);
    expect_colour(pixel(*v, 5, 3), TOPS[2], "the picture at the stop");
}

TEST(TheoraVideo, MissingBrokenOrCutFilesDoNotCrash) {
    EXPECT_EQ(TheoraVideo::open("/nonexistent/portada.ogv"), nullptr);
    testsig::TempFile junk("junk.ogv");
    std::ofstream(junk.path()) << "not a video";
    EXPECT_EQ(TheoraVideo::open(junk.path()), nullptr);

    // A file cut short plays what it has and then reports its end. Busy
    // pictures, so that half the file holds more than the headers.
    testsig::ClipSettings s;
    s.frames = 40;
    Clip clip("whole.ogv", s, [](int k, int x, int y) {
        return Rgb{(x * 37 + k * 11) % 256, (y * 53 + x * 7) % 256, (k * 29 + y * 3) % 256};
    });
    std::ifstream in(clip.file.path(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    testsig::TempFile cut("cut.ogv");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is opened as a video.
    std::ofstream(cut.path(), std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    auto v = TheoraVideo::open(cut.path());
    ASSERT_TRUE(v);
    int steps = 0;
    // The whole clip would take 4 s, or 80 steps, so 1000 leaves ample room.
    while (!v->ended() && steps < 1000) {
        v->advance(0.05);
        ++steps;
    }
    EXPECT_TRUE(v->ended());
    // Below 39, the last of the 40 frames, shows that the cut took effect; above 0 shows that more
    // than the first picture was decoded.
    EXPECT_LT(v->frame_index(), 39);
    EXPECT_GT(v->frame_index(), 0);
}
