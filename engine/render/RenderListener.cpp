/*
 * Joins the renderer to the application's frame loop and command line. The constructor picks a
 * backend by whether the app has a window, builds the renderer with the chosen detail and
 * registers for callbacks. From then on after_frame draws, and before_exit saves and prints what
 * the options asked for.
 */
#include "engine/render/RenderListener.h"

#include "engine/platform/CommandLine.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/GlBackend.h"
#include "engine/render/NullBackend.h"

#include <cstdio>

namespace engine {

void RenderListener::add_options(CommandLine& cli) {
    cli.add_option("screenshot", "FILE", "write the last frame drawn before exit to FILE (PNG)");
    cli.add_flag("stats", "print one JSON line of frame statistics on exit");
    cli.add_option("detail", "D", "fast (default): spare what cannot be seen; full: draw everything, for comparisons");
}

bool RenderListener::read_options(const CommandLine& cli, Options& o, std::string& error) {
    o.screenshot = cli.value("screenshot");
    o.stats = cli.has("stats");
    // Without --detail, o.detail keeps the value the caller gave it. The screenshot and stats
    // fields are already filled in, even when the detail is then refused.
    if (!cli.has("detail")) return true;
    const std::optional<RenderDetail> detail = render_detail_from(cli.value("detail"));
    // The comma operator sets the error text first and then returns false.
    if (!detail) return error = "--detail expects fast or full, not '" + cli.value("detail") + "'", false;
    o.detail = *detail;
    return true;
}

RenderListener::RenderListener(App& app, Options options) : app_(app), options_(std::move(options)) {
    std::unique_ptr<RenderBackend> backend;
    if (app_.window()) backend = std::make_unique<GlBackend>();
    else backend = std::make_unique<NullBackend>();
    renderer_ = std::make_unique<Renderer>(app_.tree(), std::move(backend), options_.detail);
    renderer_->set_on_present([this] {
        if (SdlPlatform* window = app_.window()) window->swap_buffers();
    });
    // Registered last, so that no callback can find renderer_ still null.
    app_.add_listener(this);
}

// Runs before the members are destroyed, so app_ must outlive this listener.
RenderListener::~RenderListener() { app_.remove_listener(this); }

void RenderListener::after_frame(double) {
    renderer_->draw_frame(app_.last_update_ms());
}

void RenderListener::before_exit() {
    // screenshot_ok_ stays true when no screenshot was asked for.
    if (!options_.screenshot.empty()) screenshot_ok_ = renderer_->save_screenshot(options_.screenshot);
    if (options_.stats) {
        std::printf("%s\n", renderer_->stats().json().c_str());
        std::fflush(stdout);
    }
}

} // namespace engine
