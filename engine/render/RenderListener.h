#pragma once
#include "engine/core/App.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <string>

namespace engine {

class CommandLine;

// Plugs the renderer into the application's loop: after every frame it
// draws the tree (with GL when there is a window, with the null backend when
// headless) and shows the frame; before exit it writes the screenshot and
// prints the frame statistics when asked to.
class RenderListener : public FrameListener {
public:
    struct Options {
        std::string screenshot;  // --screenshot FILE.png: the last frame drawn
        bool stats = false;      // --stats: one JSON line of frame statistics on exit
        RenderDetail detail = RenderDetail::Fast;  // --detail fast|full
    };
    static void add_options(CommandLine& cli);
    // False (with the reason in `error`) for a --detail other than fast or full.
    static bool read_options(const CommandLine& cli, Options& out, std::string& error);

    RenderListener(App& app, Options options);
    ~RenderListener() override;

    void after_frame(double dt) override;
    void before_exit() override;

    Renderer& renderer() { return *renderer_; }
    // False after before_exit when the screenshot could not be written.
    bool screenshot_ok() const { return screenshot_ok_; }

private:
    App& app_;
    Options options_;
    std::unique_ptr<Renderer> renderer_;
    bool screenshot_ok_ = true;
};

} // namespace engine
