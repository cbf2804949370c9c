// Runs the real game binary headless, as a player's machine or CI would.
#include "tests/support/RunGame.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Result = testing_support::GameRun;
// Shorthand for runs that need no extra environment; the result carries the exit code and the
// output that the tests search.
Result run(const std::string& args) { return testing_support::run_game(args); }

// The process id keeps test processes running side by side out of each other's folders. Within one
// process the name alone tells folders apart, so each test passes its own and removes the folder
// when done.
std::filesystem::path temp_dir(const char* name) {
    auto d = std::filesystem::temp_directory_path() / ("velandro-test-" + std::string(name) + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
}

} // namespace

TEST(VelandroBinary, HeadlessRunExitsCleanly) {
    auto user = temp_dir("user");
    // 600 frames of 1/60 s make about ten seconds of game time.
    Result r = run("--headless --frames 600 --dt 0.0166667 --user-dir " + user.string());
    EXPECT_EQ(r.code, 0) << r.output;
    std::filesystem::remove_all(user);
}

TEST(VelandroBinary, HelpListsOptionsAndBadOptionsFail) {
    Result help = run("--help");
    EXPECT_EQ(help.code, 0);
    for (const char* opt : {"--headless", "--frames", "--dt", "--input-script", "--seed", "--data-dir", "--user-dir"})
        EXPECT_NE(help.output.find(opt), std::string::npos) << opt;
    Result bad = run("--no-such-option");
    // A bad command line gives 2, while a bad script or data folder, tested below, gives 1.
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.output.find("--no-such-option"), std::string::npos);
}

TEST(VelandroBinary, ScriptErrorsNameTheFile) {
    auto dir = temp_dir("script");
    auto script = dir / "bad.txt";
    std::ofstream(script) << "1 press saltar\n2 explode\n";
    Result r = run("--headless --frames 5 --user-dir " + dir.string() + " --input-script " + script.string());
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.output.find(script.string() + ":2"), std::string::npos) << r.output;
    std::filesystem::remove_all(dir);
}

TEST(VelandroBinary, ScriptQuitEndsTheRun) {
    auto dir = temp_dir("quit");
    auto script = dir / "quit.txt";
    std::ofstream(script) << "3 quit\n";
    // Without the script's quit this would run for a very long time.
    Result r = run("--headless --frames 100000000 --user-dir " + dir.string() + " --input-script " + script.string());
    // Reaching this at all shows that the quit was obeyed; the code shows that it counts as a
    // normal end.
    EXPECT_EQ(r.code, 0) << r.output;
    std::filesystem::remove_all(dir);
}

TEST(VelandroBinary, DataDirMustHoldTheData) {
    auto dir = temp_dir("nodata");
    // The folder exists but is empty, so the run must fail over its contents and name it in the
    // message.
    Result r = run("--headless --frames 1 --data-dir " + dir.string() + " --user-dir " + dir.string());
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.output.find(dir.string()), std::string::npos) << r.output;
    std::filesystem::remove_all(dir);
}

TEST(VelandroBinary, MemoryEveryPrintsALineEveryNFramesAndOneAtExit) {
    auto user = temp_dir("memory");
    Result r = run("--headless --frames 70 --memory-every 30 --user-dir " + user.string());
    ASSERT_EQ(r.code, 0) << r.output;
    std::vector<long long> frames;
    long long last_peak = 0;
    // Each search starts one character past the last match, so no line is read twice, and npos
    // ends the loop.
    for (size_t at = r.output.find("memory frame="); at != std::string::npos; at = r.output.find("memory frame=", at + 1)) {
        long long frame = 0, rss = 0, peak = 0;
        // sscanf returns how many numbers it read; fewer than 3 would leave zeros in the checks
        // below.
        ASSERT_EQ(std::sscanf(r.output.c_str() + at, "memory frame=%lld rss_kib=%lld peak_kib=%lld", &frame, &rss, &peak), 3)
            << r.output;
        EXPECT_GT(rss, 0);
        EXPECT_GE(peak, rss);
        EXPECT_GE(peak, last_peak);  // a high-water mark never falls
        last_peak = peak;
        frames.push_back(frame);
    }
    // With 70 frames and a step of 30, lines fall at 30 and 60, and the exit adds 70. The
    // parentheses keep the macro from splitting the list at its commas.
    EXPECT_EQ(frames, (std::vector<long long>{30, 60, 70})) << r.output;
    std::filesystem::remove_all(user);
}
