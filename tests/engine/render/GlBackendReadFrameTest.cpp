#include "GlTestContext.h"

#include "engine/render/CanvasItem.h"

#include <functional>

using namespace engine;
using testing_support::GlScene;

namespace {

// Layers of translucent colour over the whole screen, and last an opaque
// one: a frame read back whole is that last colour everywhere; a read that
// does not wait for the rasterizer catches tiles still under earlier layers.
struct Layers : CanvasItem {
    using CanvasItem::CanvasItem;
    static constexpr int COUNT = 48;
    static constexpr glm::vec4 LAST{0.2f, 0.6f, 0.4f, 1.0f};
    glm::vec2 size{0.0f};
    void draw(Canvas& c) override {
        for (int i = 0; i < COUNT; ++i)
            c.draw_rect({{0.0f, 0.0f}, size}, glm::vec4(float(i % 3 == 0), float(i % 3 == 1), float(i % 3 == 2), 0.5f));
        c.draw_rect({{0.0f, 0.0f}, size}, LAST);
    }
};

class FrameRead : public GlScene {
protected:
    static constexpr glm::ivec2 SIZE{960, 540};  // 15 × 9 tiles of the software rasterizer
    void SetUp() override {
        GlScene::SetUp();
        if (IsSkipped()) return;
        platform_.set_window_size(SIZE);
        tree_.root()->add<Layers>("Layers")->size = glm::vec2(SIZE);
        // Presented and swapped as in the game.
        renderer_ = std::make_unique<Renderer>(tree_, std::make_unique<GlBackend>());
        renderer_->set_on_present([this] { swap_window(); });
    }
    // Tiles (64 pixels square, counted from the bottom left as GL counts) that
    // are not the last layer's colour.
    static int unfinished_tiles(const Image& img) {
        const glm::ivec4 want = glm::ivec4(glm::round(Layers::LAST * 255.0f));
        int tiles = 0;
        for (int ty = 0; ty * 64 < img.height(); ++ty)
            for (int tx = 0; tx * 64 < img.width(); ++tx) {
                bool whole = true;
                for (int y = ty * 64; whole && y < std::min(img.height(), ty * 64 + 64); ++y)
                    for (int x = tx * 64; whole && x < std::min(img.width(), tx * 64 + 64); ++x) {
                        const uint8_t* p = img.pixel(x, img.height() - 1 - y);
                        whole = std::abs(p[0] - want.x) <= 1 && std::abs(p[1] - want.y) <= 1 && std::abs(p[2] - want.z) <= 1;
                    }
                tiles += whole ? 0 : 1;
            }
        return tiles;
    }
};

} // namespace

TEST_F(FrameRead, AFrameReadAfterTheWindowWasSwappedIsWhole) {
    // Each frame presents the one before (a swap of the window), then is read
    // back at once, while the rasterizer threads are still on its layers.
    for (int frame = 0; frame < 12; ++frame) {
        renderer_->draw_frame();
        Image img;
        ASSERT_TRUE(renderer_->backend().read_frame(img));
        ASSERT_EQ(img.width(), SIZE.x);
        EXPECT_EQ(unfinished_tiles(img), 0) << "frame " << frame;
    }
}

TEST(GlBackendPresent, OnlyASoftwareRasterizerPresentsLate) {
    const struct {
        const char* renderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Google SwiftShader", true},
        {"GDI Generic", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"", false},
        {nullptr, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GlBackend::is_software_renderer(c.renderer), c.software) << (c.renderer ? c.renderer : "(none)");
}

TEST_F(FrameRead, TheSoftwareRasterizerPresentsLateUnlessToldNot) {
    // This context is Mesa's software rasterizer: late by default, and at
    // once when the settings say so, each frame then going out as it ends.
    EXPECT_TRUE(renderer_->backend().presents_late());
    GlBackend::Settings at_once;
    at_once.present_late = false;
    renderer_ = std::make_unique<Renderer>(tree_, std::make_unique<GlBackend>(at_once));
    int presented = 0;
    renderer_->set_on_present([&] { ++presented; });
    EXPECT_FALSE(renderer_->backend().presents_late());
    for (int frame = 1; frame <= 3; ++frame) {
        renderer_->draw_frame();
        EXPECT_EQ(presented, frame);
    }
}
