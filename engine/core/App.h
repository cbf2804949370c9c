#pragma once
#include "engine/core/SceneTree.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/platform/AppIdentity.h"
#include "engine/platform/Paths.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class CommandLine;
class Platform;
class SdlPlatform;

// Told after every frame (the renderer draws there; a headless mixer advances)
// and once before the application exits.
class FrameListener {
public:
    virtual ~FrameListener() = default;
    virtual void after_frame(double dt) = 0;
    virtual void before_exit() {}
};

struct AppConfig {
    bool headless = false;       // no window, GL or audio device
    long long frames = -1;       // quit after this many frames (-1: run until asked)
    double fixed_dt = 0;         // > 0: every frame lasts exactly this long
    std::string input_script;    // input fed at given frames
    std::string record;          // writes the run down as an input script that replays it
    std::optional<uint64_t> seed;  // fixes the unseeded generator
    std::string data_dir;        // overrides the data root
    std::string user_dir;        // overrides the user's folder
    int width = 1280, height = 720;
    AppIdentity identity;        // names, the user's folder, how to know the data
    std::string screen;          // the first screen's path (empty: the game's own choice)
    bool vsync = true;
};

// The application: the platform (a window, or none when headless), the scene
// tree, and the loop that joins them.
//
// Each pass of the loop: the platform's events and the script's events for the
// frame are queued (F11 toggles fullscreen; closing the window quits after the
// frame), the tree runs one frame, then every frame listener is told.
class App {
public:
    App();
    ~App();

    // The window sides --window-size accepts, in pixels.
    static constexpr int MIN_WINDOW_SIDE = 64;
    static constexpr int MAX_WINDOW_SIDE = 16384;

    // The options the engine understands, and reading them into a config.
    // Every number must be whole (no trailing text) and in its option's range.
    static void add_options(CommandLine& cli);
    static bool read_options(const CommandLine& cli, AppConfig& config, std::string& error);

    // Opens the platform, finds the paths, loads the input script.
    bool start(const AppConfig& config, std::string& error);

    SceneTree& tree() { return *tree_; }
    Platform& platform();
    // The window's platform, or null when headless.
    SdlPlatform* window() { return sdl_.get(); }
    const Paths& paths() const { return paths_; }
    const AppConfig& config() const { return config_; }

    void add_listener(FrameListener* listener) { listeners_.push_back(listener); }
    void remove_listener(FrameListener* listener);

    // Runs until the tree quits or the frame limit is reached; returns the exit code.
    // A script that presses an action the tree's input does not have stops it
    // before the first frame, with an error naming its line (exit code 1).
    int run();
    // Runs one pass of the loop with the given frame time.
    void step(double dt);

    // Wall-clock time the last tree frame took, in milliseconds (update cost).
    double last_update_ms() const { return last_update_ms_; }
    uint64_t frames_run() const { return frames_run_; }

private:
    AppConfig config_;
    Paths paths_;
    std::unique_ptr<SdlPlatform> sdl_;
    std::unique_ptr<SceneTree> tree_;
    InputScript script_;
    InputRecorder recorder_;
    std::vector<FrameListener*> listeners_;
    std::vector<InputEvent> events_;
    double last_update_ms_ = 0;
    uint64_t frames_run_ = 0;
};

} // namespace engine
