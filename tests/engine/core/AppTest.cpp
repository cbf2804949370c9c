/*
 * Checks how App turns command line texts into its configuration, and that a bad input script ends
 * a run before its first frame. The option tests all go through read(): App declares its options,
 * CommandLine splits the arguments, and App converts the values and checks their range. The script
 * test starts headless apps in a temporary folder and fills the action map between start and run.
 */
#include "engine/core/App.h"

#include "engine/core/Log.h"
#include "engine/platform/CommandLine.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using engine::App;
using engine::AppConfig;
using engine::CommandLine;

namespace {

// Reads one engine option as the game's command line would; the error when refused.
bool read(const std::vector<std::string>& args, AppConfig& config, std::string& error) {
    CommandLine cli;
    App::add_options(cli);
    // The pointers borrow the strings in args, which must stay alive and unchanged until parsing
    // is over. The first entry is the program name.
    std::vector<const char*> argv{"velandro"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    // Either step can refuse the arguments, and either one leaves its reason in error.
    if (!cli.parse(int(argv.size()), argv.data(), error)) return false;
    return App::read_options(cli, config, error);
}

} // namespace

TEST(App, NumberOptionsAtTheirEdges) {
    struct Case { const char* option; const char* value; bool ok; };
    // The cases sit on both sides of each limit: frames end at 2^63 - 1, seeds at 2^64 - 1, dt
    // lies above 0 and up to 1, window sides run from 64 to 16384. 4294967360 is 2^32 + 64, which
    // would pass as 64 if it were narrowed to 32 bits before the range check.
    const Case cases[] = {
        {"--frames", "0", true},
        {"--frames", "9223372036854775807", true},
        {"--frames", "9223372036854775808", false},
        {"--frames", "-1", false},
        {"--frames", "10junk", false},
        {"--dt", "1", true},
        {"--dt", "1.0000001", false},
        {"--dt", "0", false},
        {"--dt", "nan", false},
        {"--dt", "0.5s", false},
        {"--seed", "18446744073709551615", true},
        {"--seed", "18446744073709551616", false},
        {"--seed", "-1", false},
        {"--seed", "7x", false},
        {"--window-size", "16384x16384", true},
        {"--window-size", "64x64", true},
        {"--window-size", "16385x720", false},
        {"--window-size", "1280x16385", false},
        {"--window-size", "63x720", false},
        {"--window-size", "4294967360x64", false},
        {"--window-size", "64x4294967360", false},
        {"--window-size", "640x480junk", false},
        {"--window-size", "640x", false},
        {"--window-size", "x480", false},
        {"--window-size", "+640x480", false},
        {"--window-size", "640 x480", false},
        {"--window-size", "640", false},
    };
    for (const Case& c : cases) {
        // A fresh configuration for each case, so no value is carried over from the one before.
        AppConfig config;
        std::string error;
        const bool ok = read({c.option, c.value}, config, error);
        EXPECT_EQ(ok, c.ok) << c.option << " " << c.value << ": " << error;
        if (!c.ok) {
            // The message must begin with the option's name, so the player can tell which one was
            // refused.
            EXPECT_EQ(error.rfind(c.option, 0), 0u) << error;
        }
    }
}

TEST(App, NumberOptionsKeepTheirValues) {
    AppConfig config;
    std::string error;
    ASSERT_TRUE(read({"--frames", "9223372036854775807", "--seed", "18446744073709551615", "--window-size",
                      "16384x64", "--dt", "0.5"},
                     config, error))
        << error;
    // These extremes would not survive a detour through a double, which cannot hold 2^63 - 1 or
    // 2^64 - 1 exactly.
    EXPECT_EQ(config.frames, 9223372036854775807LL);
    ASSERT_TRUE(config.seed);
    EXPECT_EQ(*config.seed, 18446744073709551615ULL);
    EXPECT_EQ(config.width, 16384);
    EXPECT_EQ(config.height, 64);
    EXPECT_EQ(config.fixed_dt, 0.5);
}

TEST(App, AScriptPressingAnUnknownActionStopsTheRunFirst) {
    testing_support::TempDir dir;
    const std::string script = (dir / "s.txt").string();
    std::ofstream(script) << "1 press saltar\n2 press volar\n";
    AppConfig config;
    config.headless = true;
    config.frames = 5;
    config.input_script = script;
    config.data_dir = dir.path().string();
    config.user_dir = dir.path().string();
    config.identity.application = "AppTest";
    App app;
    std::string error;
    // Start succeeds although the script names an unknown action: actions are added after it, so
    // only run can judge the script.
    ASSERT_TRUE(app.start(config, error)) << error;
    app.tree().input().add_action("saltar");
    // The capture has to exist before run, which logs the error.
    engine::LogCapture log;
    EXPECT_EQ(app.run(), 1);
    // The press of 'saltar' on the first line is valid, yet no frame runs: the script is checked
    // as a whole beforehand.
    EXPECT_EQ(app.frames_run(), 0u);
    EXPECT_TRUE(log.contains(script + ":2: unknown action 'volar'", engine::LogLevel::Error));

    // With the action in the map the same script runs its frames.
    App known;
    ASSERT_TRUE(known.start(config, error)) << error;
    known.tree().input().add_action("saltar");
    known.tree().input().add_action("volar");
    EXPECT_EQ(known.run(), 0);
    EXPECT_EQ(known.frames_run(), 5u);
}
