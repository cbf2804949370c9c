#pragma once
// Runs the real game binary, as a player's machine or CI would, and keeps
// what it printed (standard output and error together) and its exit code.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace testing_support {

struct GameRun {
    int code = -1;
    std::string output;
};

// What runs the game with a window on SDL's offscreen driver, with no sound
// device. In the sanitized build its leaks are checked, all but the GL
// driver's own leftovers (tools/lsan-gl-driver.supp).
inline const std::string WINDOWED =
    "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LSAN_OPTIONS=suppressions=" VELANDRO_SOURCE_DIR
    "/tools/lsan-gl-driver.supp";

// `env` goes before the command ("SDL_AUDIODRIVER=dummy", "" for none).
inline GameRun run_game(const std::string& args, const std::string& env = "") {
    const std::string cmd = env + (env.empty() ? "" : " ") + VELANDRO_BINARY + " " + args + " 2>&1";
    GameRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

} // namespace testing_support
