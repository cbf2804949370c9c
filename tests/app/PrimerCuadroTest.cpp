// The first frame of a world screen, in the real binary drawn by the GL
// renderer: the world stands in it, not the HUD over the bare clear colour.
#include "engine/render/Environment.h"
#include "engine/render/Image.h"
#include "tests/support/RunGame.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// The share of pixels that are the colour a view with nothing to show clears to.
double share_of_bare_clear(const engine::Image& img) {
    const glm::ivec3 clear = glm::ivec3(glm::round(engine::Environment{}.sky_horizon * 255.0f));
    long bare = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const uint8_t* p = img.pixel(x, y);
            bare += std::abs(p[0] - clear.x) <= 1 && std::abs(p[1] - clear.y) <= 1 && std::abs(p[2] - clear.z) <= 1;
        }
    return double(bare) / (double(img.width()) * img.height());
}

class PrimerCuadro : public testing::TestWithParam<const char*> {};

TEST_P(PrimerCuadro, TheFirstFrameOfAWorldScreenShowsTheWorld) {
    testing_support::TempDir dir;
    const std::string png = (dir / "primero.png").string();
    const auto r = testing_support::run_game(std::string("--mode ") + GetParam() +
                                                 " --frames 1 --window-size 640x360 --user-dir " + dir.path().string() +
                                                 " --screenshot " + png,
                                             testing_support::WINDOWED);
    if (r.output.find("OpenGL") != std::string::npos && r.code != 0) GTEST_SKIP() << "no GL context: " << r.output;
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("Mundo 1 · "), std::string::npos) << "loaded in the first frame: " << r.output;
    std::string error;
    const engine::Image img = engine::Image::load(png, &error);
    ASSERT_FALSE(img.empty()) << error;
    EXPECT_LT(share_of_bare_clear(img), 0.05);
}

INSTANTIATE_TEST_SUITE_P(Modos, PrimerCuadro, testing::Values("sendero", "rivera"));

} // namespace
