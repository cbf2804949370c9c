// The same scripted run, started many times at once on a busy machine, must
// give the same picture to the byte: the menu's player choice (its underlay,
// veil and buttons drawn over one another on the canvas) and a trail world
// with the player walking. A screenshot read before the software rasterizer
// had finished the frame showed 64-pixel tiles of it half drawn, about one run
// in twenty under load.
#include "tests/support/RunGame.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

using testing_support::TempDir;

namespace {

constexpr int RUNS = 16;
constexpr int AT_ONCE = 8;

// Three profiles, the first current and at trail world 3.
void write_save(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "velandro-g1.cfg") << "[general]\n\njugadores=[\"Ana\", \"Bruno\", \"Abcdefghijkl\"]\n"
                                                 "actual=\"Ana\"\n\n[jugador:Ana]\n\nsendero_mundo_max=3\n";
}

struct Shots {
    std::map<std::string, int> pictures;  // bytes of each picture, and how many runs gave it
    std::string failure;                  // the output of a run that failed, if one did
};

// Runs the game RUNS times, AT_ONCE at a time, each with a save of its own.
Shots shoot_many(const TempDir& dir, const std::string& script, const std::string& args) {
    const std::filesystem::path script_file = dir / "script.txt";
    std::ofstream(script_file) << script;
    std::vector<std::string> pngs(RUNS), outputs(RUNS);
    std::vector<int> codes(RUNS, -1);
    for (int first = 0; first < RUNS; first += AT_ONCE) {
        std::vector<std::thread> runs;
        for (int i = first; i < std::min(RUNS, first + AT_ONCE); ++i)
            runs.emplace_back([&, i] {
                const std::filesystem::path user = dir / ("user" + std::to_string(i));
                write_save(user);
                pngs[i] = (dir / ("shot" + std::to_string(i) + ".png")).string();
                const auto r = testing_support::run_game(
                    "--window-size 1280x720 --dt 0.0166667 --seed 7 --input-script " + script_file.string() +
                        " --user-dir " + user.string() + " --screenshot " + pngs[i] + " " + args,
                    testing_support::WINDOWED);
                codes[i] = r.code;
                outputs[i] = r.output;
            });
        for (std::thread& t : runs) t.join();
    }
    Shots shots;
    for (int i = 0; i < RUNS; ++i) {
        if (codes[i] != 0) shots.failure = outputs[i];
        else ++shots.pictures[testing_support::read_file(pngs[i])];
    }
    return shots;
}

bool no_gl(const Shots& shots) { return shots.failure.find("OpenGL") != std::string::npos; }

} // namespace

TEST(CapturasIguales, ThePlayerChoiceRunManyTimesAtOnceGivesOnePicture) {
    TempDir dir;
    // Past the logo and the clip, then the plate opens the player choice.
    const Shots shots = shoot_many(dir,
                                   "2 key space down\n2 key space up\n6 key space down\n6 key space up\n"
                                   "30 mouse_motion 80 42\n31 mouse_button left down 80 42\n32 mouse_button left up 80 42\n",
                                   "--frames 60");
    if (no_gl(shots)) GTEST_SKIP() << "no GL context: " << shots.failure;
    ASSERT_TRUE(shots.failure.empty()) << shots.failure;
    EXPECT_EQ(shots.pictures.size(), 1u) << "runs gave " << shots.pictures.size() << " different pictures";
}

TEST(CapturasIguales, ATrailWorldWalkedManyTimesAtOnceGivesOnePicture) {
    TempDir dir;
    const Shots shots = shoot_many(dir, "5 press adelante\n20 press mirar_der\n50 release mirar_der\n",
                                   "--mode sendero --world 2 --frames 70");
    if (no_gl(shots)) GTEST_SKIP() << "no GL context: " << shots.failure;
    ASSERT_TRUE(shots.failure.empty()) << shots.failure;
    EXPECT_EQ(shots.pictures.size(), 1u) << "runs gave " << shots.pictures.size() << " different pictures";
}
