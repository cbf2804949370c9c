#include "engine/core/SceneTree.h"
#include "engine/platform/Platform.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Writes down what the renderer asks of it, in order. Like the GL backend,
// it has a frame to present once one has ended, and only then.
class LoggingBackend : public NullBackend {
public:
    std::vector<std::string>& log;
    bool late = true;
    explicit LoggingBackend(std::vector<std::string>& l, bool presents_late = true) : log(l), late(presents_late) {}
    bool presents_late() const override { return late; }
    void begin_frame(glm::ivec2 size) override {
        NullBackend::begin_frame(size);
        log.push_back("begin " + std::to_string(size.x) + "x" + std::to_string(size.y));
    }
    void draw_view(const ViewDrawList& list, const RenderTarget& target) override {
        NullBackend::draw_view(list, target);
        log.push_back("view");
    }
    void end_frame() override {
        log.push_back("end");
        ended_ = true;
    }
    bool present() override {
        log.push_back(ended_ ? "present" : "nothing to present");
        const bool had = ended_;
        ended_ = false;
        return had;
    }

private:
    bool ended_ = false;
};

} // namespace

TEST(RendererPresent, AFrameGoesToTheWindowOnceTheNextFramesListsAreBuiltOrBeforeTheScreenResizes) {
    SceneTree tree;
    std::vector<std::string> log;
    Renderer renderer(tree, std::make_unique<LoggingBackend>(log));
    int swaps = 0;
    renderer.set_on_present([&] {
        ++swaps;
        log.push_back("swap");
    });
    renderer.draw_frame();
    renderer.draw_frame();
    static_cast<HeadlessPlatform&>(tree.platform()).set_window_size({640, 360});
    renderer.draw_frame();
    const std::vector<std::string> expected = {
        "begin 1280x720", "nothing to present", "view", "end",                     // the first frame
        "begin 1280x720", "present", "swap", "view", "end",                        // shows the first
        "present", "swap", "begin 640x360", "nothing to present", "view", "end",  // the second, before resizing
    };
    EXPECT_EQ(log, expected);
    EXPECT_EQ(swaps, 2);
}

TEST(RendererPresent, ABackendThatPresentsAtOnceShowsEachFrameAsItEnds) {
    // A GPU draws on its own while the next frame is updated: a frame goes
    // to the window as soon as it ends, resized or not.
    SceneTree tree;
    std::vector<std::string> log;
    Renderer renderer(tree, std::make_unique<LoggingBackend>(log, false));
    renderer.set_on_present([&] { log.push_back("swap"); });
    renderer.draw_frame();
    static_cast<HeadlessPlatform&>(tree.platform()).set_window_size({640, 360});
    renderer.draw_frame();
    const std::vector<std::string> expected = {
        "begin 1280x720", "view", "end", "present", "swap",  // the first frame, shown at once
        "begin 640x360", "view", "end", "present", "swap",   // the second
    };
    EXPECT_EQ(log, expected);
}
