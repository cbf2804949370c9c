#include "engine/render/Image.h"
#include "tests/support/TempDir.h"

#include "tests/support/RunGame.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using testing_support::TempDir;

namespace {

using Result = testing_support::GameRun;
Result run_game(const std::string& env, const std::string& args) { return testing_support::run_game(args, env); }

bool has_key(const std::string& json, const char* key) { return json.find(std::string("\"") + key + "\":") != std::string::npos; }

} // namespace

TEST(ScreenshotCommand, WritesTheLastFrameUnderTheOffscreenDriver) {
    TempDir dir;
    const std::string png = (dir / "shot.png").string();
    // In the sanitized build the child's leaks are checked, but for the GL driver's own.
    Result r = run_game(testing_support::WINDOWED,
                "--screen bench/render --frames 4 --window-size 320x180 --stats --screenshot " + png +
                    " --user-dir " + dir.path().string());
    if (r.output.find("OpenGL") != std::string::npos && r.code != 0) GTEST_SKIP() << "no GL context: " << r.output;
    ASSERT_EQ(r.code, 0) << r.output;
    std::string error;
    engine::Image img = engine::Image::load(png, &error);
    ASSERT_FALSE(img.empty()) << error;
    EXPECT_EQ(img.width(), 320);
    EXPECT_EQ(img.height(), 180);
    // Sky above, ground below: the picture is not one flat colour.
    const uint8_t* top = img.pixel(160, 2);
    const uint8_t* bottom = img.pixel(160, 177);
    EXPECT_GT(std::abs(int(top[2]) - int(bottom[2])) + std::abs(int(top[1]) - int(bottom[1])), 20);
    for (const char* key : {"frames", "fps", "frame_ms_mean", "frame_ms_p99", "cpu_ms_mean", "draw_calls", "triangles",
                            "shadow_draw_calls"})
        EXPECT_TRUE(has_key(r.output, key)) << key << " in " << r.output;
    EXPECT_NE(r.output.find("{\"frames\":4,"), std::string::npos) << r.output;
}

TEST(ScreenshotCommand, HeadlessRunsCountDrawsAndRefuseAScreenshot) {
    TempDir dir;
    Result r = run_game("SDL_AUDIODRIVER=dummy", "--headless --screen bench/render --frames 2 --stats --screenshot " +
                                             (dir / "none.png").string() + " --user-dir " + dir.path().string());
    EXPECT_EQ(r.code, 1) << r.output;  // asked for pixels that a headless run has not got
    EXPECT_NE(r.output.find("screenshot"), std::string::npos) << r.output;
    // The null backend still counts what would be drawn: the bench's few batches.
    auto at = r.output.find("\"draw_calls\":");
    ASSERT_NE(at, std::string::npos) << r.output;
    double calls = std::stod(r.output.substr(at + 13));
    EXPECT_GT(calls, 3.0);
    EXPECT_LE(calls, 40.0);
}
