/*
 * Prepares a run and drives its main loop. The command line is read into a config, from which
 * start() finds the folders, loads the input script, seeds the generator, opens the recording and
 * chooses between a window and headless running. run() then settles how long each frame lasts and
 * calls step(), which merges window and script events, records them, hands them to the scene tree
 * and advances it one frame. The loop ends when the tree is asked to quit or the frame limit is
 * reached.
 */
#include "engine/core/App.h"

#include "engine/core/Log.h"
#include "engine/core/Rng.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/SdlPlatform.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <limits>
#include <string_view>

namespace engine {

App::App() : tree_(std::make_unique<SceneTree>()) {}

App::~App() {
    // The tree goes before the window: its nodes may hold GL objects.
    tree_.reset();
    sdl_.reset();
}

// The names declared here are the ones read_options() looks up, so the two must change together.
void App::add_options(CommandLine& cli) {
    cli.add_flag("headless", "run without a window, GL or audio device");
    cli.add_option("frames", "N", "quit after N frames");
    cli.add_option("dt", "S", "make every frame last S seconds (deterministic runs)");
    cli.add_option("input-script", "FILE", "feed input events at given frames from FILE (see docs/input-script.md)");
    cli.add_option("seed", "N", "fix the generator of effects of play (camera shakes, voices) for replays");
    cli.add_option("data-dir", "DIR", "read the data from DIR instead of looking for it");
    cli.add_option("user-dir", "DIR", "keep the save file in DIR instead of the per-user data folder");
    cli.add_option("window-size", "WxH", "open the window at this size (default 1280x720)");
    cli.add_option("screen", "PATH", "open the screen at PATH first (a registered screen, e.g. bench/render)");
    cli.add_option("record", "FILE", "write every input event, frame time and the seed to FILE, a script that replays the run");
}

namespace {

// "WxH", each side a whole number in [min, max]; nothing before, between or after.
bool window_size(const std::string& text, int min, int max, int& w, int& h) {
    // The split is at the first x, so a second one lands in the height and fails there.
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    auto side = [min, max](std::string_view part, int& out) {
        // Parsing must use up the whole part: in "1280x720p" the height stops at the p and is
        // refused.
        auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
        return !part.empty() && ec == std::errc() && ptr == part.data() + part.size() && out >= min && out <= max;
    };
    const std::string_view all = text;
    return side(all.substr(0, x), w) && side(all.substr(x + 1), h);
}

// Whether two paths name one file: the same file when both exist (through
// links too), else the same place once made absolute.
bool same_file(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    std::error_code ec;
    // When either file is missing, as a recording not yet made usually is, this gives false with
    // an error code, and the comparison of paths below decides instead.
    if (std::filesystem::equivalent(a, b, ec)) return true;
    const std::filesystem::path pa = std::filesystem::weakly_canonical(a, ec);
    if (ec) return false;
    const std::filesystem::path pb = std::filesystem::weakly_canonical(b, ec);
    return !ec && pa == pb;
}

} // namespace

// Pass error in empty: any text in it after a number is read counts as failure. Numbers that are
// not given leave c as it was, so defaults can be set beforehand, and a failure can leave c partly
// filled.
bool App::read_options(const CommandLine& cli, AppConfig& c, std::string& error) {
    c.headless = cli.has("headless");
    if (auto n = cli.integer("frames", 0, InputScript::LAST_FRAME, error)) c.frames = *n;
    if (!error.empty()) return false;
    if (auto dt = cli.real("dt", error)) {
        // Written as a negated range so that NaN, which fails both comparisons, is refused too.
        if (!(*dt > 0 && *dt <= 1.0)) return error = "--dt must be above 0 and at most 1 second", false;
        c.fixed_dt = *dt;
    }
    if (!error.empty()) return false;
    if (auto s = cli.natural("seed", std::numeric_limits<uint64_t>::max(), error)) c.seed = uint64_t(*s);
    if (!error.empty()) return false;
    c.input_script = cli.value("input-script");
    c.data_dir = cli.value("data-dir");
    c.user_dir = cli.value("user-dir");
    c.screen = cli.value("screen");
    c.record = cli.value("record");
    if (!c.record.empty() && same_file(c.record, c.input_script))
        return error = "--record " + c.record + " names the file --input-script reads; the recording would write over it",
               false;
    if (cli.has("window-size")) {
        const std::string v = cli.value("window-size");
        // Local sizes keep c unchanged unless both sides pass.
        int w = 0, h = 0;
        if (!window_size(v, MIN_WINDOW_SIDE, MAX_WINDOW_SIDE, w, h))
            return error = "--window-size expects WIDTHxHEIGHT, each from " + std::to_string(MIN_WINDOW_SIDE) +
                           " to " + std::to_string(MAX_WINDOW_SIDE) + " (such as 1280x720), not '" + v + "'",
                   false;
        c.width = w;
        c.height = h;
    }
    return true;
}

// The script is loaded before the recording is opened, because its seed may be the one the
// recording has to carry. The first step that fails ends the start.
bool App::start(const AppConfig& config, std::string& error) {
    config_ = config;
    if (config_.seed) seed_unseeded_rng(*config_.seed);
    const AppIdentity& identity = config_.identity;
    if (!Paths::find_data_dir(identity, config_.data_dir, paths_.data_dir, error)) return false;
    if (!Paths::find_user_dir(identity, config_.user_dir, paths_.user_dir, error)) return false;
    if (!config_.input_script.empty() && !script_.load_file(config_.input_script, error)) return false;
    // A recording brings its seed, so its replay meets the same effects of play; --seed still wins.
    if (!config_.seed && script_.seed()) seed_unseeded_rng(*script_.seed());
    if (!config_.record.empty()) {
        // The seed in use goes first in the recording; without one, one is drawn now.
        std::optional<uint64_t> seed = config_.seed ? config_.seed : script_.seed();
        if (!seed) {
            // Two 32-bit draws make the 64-bit seed. The generator is then restarted from it, so
            // this run begins in the same state as its replay.
            seed = (uint64_t(unseeded_rng().next_u32()) << 32) | unseeded_rng().next_u32();
            seed_unseeded_rng(*seed);
        }
        if (!recorder_.open(config_.record, *seed, error)) return false;
    }
    if (config_.headless) {
        // The cast relies on the tree still having the headless platform it was built with; only
        // the other branch replaces it.
        static_cast<HeadlessPlatform&>(tree_->platform()).set_window_size({config_.width, config_.height});
    } else {
        sdl_ = std::make_unique<SdlPlatform>();
        SdlPlatform::Settings s;
        s.title = identity.window_title.empty() ? identity.application : identity.window_title;
        s.width = config_.width;
        s.height = config_.height;
        s.vsync = config_.vsync;
        if (!sdl_->open(s, error)) {
            // step() polls whenever sdl_ is set, so a platform that did not open must not stay
            // there.
            sdl_.reset();
            return false;
        }
        // sdl_ remains the owner and the tree gets a plain pointer, which is why the platform has
        // to outlive the tree.
        tree_->set_platform(sdl_.get());
    }
    return true;
}

Platform& App::platform() { return tree_->platform(); }

// Takes out every entry for this listener; one that was not added changes nothing.
void App::remove_listener(FrameListener* listener) { std::erase(listeners_, listener); }

void App::step(double dt) {
    events_.clear();
    bool quit_after = false;
    // The number of the frame about to run. run() looks up recorded frame times by the same
    // number, which keeps events and times matched.
    const uint64_t frame = tree_->frame_count() + 1;
    if (sdl_) sdl_->poll_events(events_);
    if (script_.events_for_frame(frame, events_)) quit_after = true;
    std::vector<InputEvent> recorded;
    for (const InputEvent& e : events_) {
        // Fullscreen switching is handled here, and the press reaches neither the recording nor
        // the tree. Repeats are excluded so that holding the key does not toggle again and again;
        // they and the release pass on as ordinary events.
        if (e.type == InputEvent::Type::Key && e.pressed && !e.repeat && e.key == Key::F11) {
            platform().set_fullscreen(!platform().is_fullscreen());
            continue;
        }
        // A quit request is still recorded and delivered, and the frame runs in full before
        // quitting.
        if (e.type == InputEvent::Type::Notice && e.notice == Notice::QuitRequest) quit_after = true;
        if (recorder_.is_open()) recorded.push_back(e);
        tree_->push_event(e);
    }
    recorder_.record_frame(frame, dt, recorded);

    // Times the tree's frame alone, without event polling or the listeners.
    auto t0 = std::chrono::steady_clock::now();
    tree_->frame(dt);
    last_update_ms_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    ++frames_run_;
    for (FrameListener* l : listeners_) l->after_frame(dt);
    // An exit code already set by the game is kept: if it quit with 3 during the script's last
    // frame, the result stays 3 instead of becoming 0.
    if (quit_after) tree_->quit(tree_->quit_requested() ? tree_->exit_code() : 0);
}

int App::run() {
    // The script's actions can only be checked against the map the game installed after start.
    if (std::string error; !script_.check_actions(tree_->input(), error)) {
        Log::errorf("%s", error.c_str());
        return 1;
    }
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    while (!tree_->quit_requested()) {
        // A negative limit means none and must be ruled out before the unsigned cast, which would
        // turn it into a huge number. A limit of 0 ends the run before its first frame.
        if (config_.frames >= 0 && frames_run_ >= uint64_t(config_.frames)) break;
        double dt;
        // A fixed step comes first, then the physics step when headless, and only then the real
        // clock. Headless runs therefore do not depend on how fast the machine is.
        if (config_.fixed_dt > 0) {
            dt = config_.fixed_dt;
        } else if (config_.headless) {
            dt = SceneTree::PHYSICS_STEP;
        } else {
            auto now = clock::now();
            dt = std::chrono::duration<double>(now - last).count();
            last = now;
            // A stall (a dragged window, a breakpoint) must not fling the world forward.
            dt = std::min(dt, 0.25);
        }
        // A recording's frame times drive the clock of its replay.
        if (auto recorded = script_.frame_time(tree_->frame_count() + 1)) dt = *recorded;
        step(dt);
    }
    // Both ways out of the loop come through here, so the recording is finished before the
    // listeners get their last call.
    recorder_.finish(tree_->frame_count());
    for (FrameListener* l : listeners_) l->before_exit();
    return tree_->exit_code();
}

} // namespace engine
