// The trail worlds' frame budget and look at the fast detail, with the real
// binary: counted headless for every world and view, and drawn through SDL's
// offscreen driver and Mesa for a few views, against the full detail.
#include "engine/render/Image.h"
#include "tests/support/RunGame.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

using testing_support::TempDir;

namespace {

double figure(const std::string& output, const char* key) {
    const std::string k = std::string("\"") + key + "\":";
    const size_t at = output.find(k);
    return at == std::string::npos ? -1.0 : std::stod(output.substr(at + k.size()));
}

std::string view_args(int world, int view, const TempDir& dir) {
    return "--screen prueba/vista --world " + std::to_string(world) + " --view " + std::to_string(view) +
           " --dt 0.0166667 --stats --user-dir " + dir.path().string();
}

} // namespace

TEST(VistaDeSendero, EveryWorldAndViewStaysWithinTheFrameBudget) {
    TempDir dir;
    for (int world = 1; world <= 8; ++world)
        for (int view = 0; view < 4; ++view) {
            const std::string where = "world " + std::to_string(world) + " view " + std::to_string(view);
            const auto fast = testing_support::run_game("--headless --frames 30 " + view_args(world, view, dir),
                                                        "SDL_AUDIODRIVER=dummy");
            ASSERT_EQ(fast.code, 0) << where << ": " << fast.output;
            EXPECT_LE(figure(fast.output, "triangles"), 100000.0) << where;
            EXPECT_LE(figure(fast.output, "draw_calls"), 40.0) << where;
            EXPECT_LE(figure(fast.output, "shadow_draw_calls"), 40.0) << where;
            if (view != 0) continue;
            // The savings are real: the full detail draws far more of the same view.
            const auto full = testing_support::run_game(
                "--headless --frames 30 --detail full " + view_args(world, view, dir), "SDL_AUDIODRIVER=dummy");
            ASSERT_EQ(full.code, 0) << where << ": " << full.output;
            EXPECT_GT(figure(full.output, "triangles"), 2.5 * figure(fast.output, "triangles")) << where;
        }
}

TEST(VistaDeSendero, TheFastAndTheFullDetailLookTheSame) {
    TempDir dir;
    const std::string env = testing_support::WINDOWED;
    // The views along the trail; a critter awake in front of the player with
    // more down the path; and every trail creature in the gallery, where
    // bodies fill much of the picture.
    const std::string bichos = " --dt 0.0166667 --seed 5 --user-dir " + dir.path().string();
    const struct {
        std::string where, args;
    } views[] = {
        {"world 2 view 0", "--frames 40 " + view_args(2, 0, dir)},
        {"world 3 view 2", "--frames 40 " + view_args(3, 2, dir)},
        {"world 6 view 0", "--frames 40 " + view_args(6, 0, dir)},
        {"world 6 view 3", "--frames 40 " + view_args(6, 3, dir)},
        {"world 2 critters", "--frames 90 --screen prueba/bichos --world 2" + bichos},
        {"trail gallery", "--frames 60 --screen bestiario --mode sendero" + bichos},
    };
    for (const auto& v : views) {
        const std::string& where = v.where;
        engine::Image shots[2];
        for (int full = 0; full < 2; ++full) {
            const std::string png = (dir / ("shot-" + std::to_string(full) + ".png")).string();
            const auto r = testing_support::run_game("--window-size 1280x720 --screenshot " + png +
                                                         (full ? " --detail full " : " ") + v.args,
                                                     env);
            if (r.output.find("OpenGL") != std::string::npos && r.code != 0) GTEST_SKIP() << "no GL context: " << r.output;
            ASSERT_EQ(r.code, 0) << where << ": " << r.output;
            std::string error;
            shots[full] = engine::Image::load(png, &error);
            ASSERT_FALSE(shots[full].empty()) << error;
        }
        const double share = engine::Image::share_differing(shots[0], shots[1], 8);
        EXPECT_GE(share, 0.0) << where;
        EXPECT_LT(share, 0.005) << where;
    }
}

TEST(VistaDeSendero, AnUnknownDetailIsRefusedByName) {
    const auto r = testing_support::run_game("--headless --frames 1 --detail fastest", "SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_NE(r.output.find("--detail expects fast or full, not 'fastest'"), std::string::npos) << r.output;
}
