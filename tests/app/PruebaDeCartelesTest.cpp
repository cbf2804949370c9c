// The overlay screens behind tools/capturas-overlays.sh run headless and
// take input without trouble.
#include "tests/support/RunGame.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Starts the game once for each overlay screen, feeding every run the same scripted keys and
// clicks, and expects exit code 0. The helper appends what the game printed to the caller's
// string, so a failure shows the screen's name together with its output. The script and the user
// folder share one temporary directory, which is made before the first run and removed after the
// last.
int run(const std::string& args, std::string& out) {
    testing_support::GameRun r = testing_support::run_game(args);
    out += r.output;
    return r.code;
}

} // namespace

TEST(PruebaDeCarteles, EveryOverlayScreenRunsAndAnswersInput) {
    const auto dir = std::filesystem::temp_directory_path() / ("velandro-test-carteles-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto script = dir / "script.txt";
    // Around the buttons with the keys, then clicks on the middle row and beside it.
    std::ofstream(script) << "3 key tab down\n4 key tab up\n5 key right down\n6 key right up\n"
                             "7 mouse_motion 640 392\n8 mouse_button left down 640 392\n"
                             "9 mouse_button left up 640 392\n10 mouse_button left down 20 20\n"
                             "11 mouse_button left up 20 20\n";
    for (const char* screen : {"prueba/pausa", "prueba/pausa-encima", "prueba/pausa-sendero", "prueba/fin",
                               "prueba/fin-sin-canje", "prueba/fin-apretado"}) {
        std::string out;
        // The script's last event is at frame 11, so 14 frames leave a few to run after it.
        const int code = run(std::string("--headless --frames 14 --screen ") + screen + " --user-dir " + dir.string() +
                                 " --input-script " + script.string(),
                             out);
        // EXPECT rather than ASSERT, so one failing screen neither stops the others nor skips the
        // cleanup.
        EXPECT_EQ(code, 0) << screen << "\n" << out;
    }
    std::filesystem::remove_all(dir);
}
