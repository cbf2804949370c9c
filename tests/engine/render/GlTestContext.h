#pragma once
#include "engine/core/SceneTree.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace testing_support {

// Keeps the loaded GL driver mapped until the process ends, so that what the
// driver itself never frees is reported under its name (and suppressed, see
// GlLeakSuppressions.cpp) rather than as a leak of an unknown module.
inline void pin_gl_driver() { engine::SdlPlatform::keep_gl_driver_loaded(); }

// An OpenGL 3.3 core context on SDL's offscreen video driver (no X server
// needed), and a scene tree drawn by the GL backend at a small size. Tests
// that use it skip only when no GL context can be made at all.
class GlScene : public ::testing::Test {
protected:
    static constexpr int W = 160, H = 120;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no GL context: SDL video: " << SDL_GetError();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        window_ = SDL_CreateWindow("test", 0, 0, W, H, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window_) GTEST_SKIP() << "no GL context: window: " << SDL_GetError();
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) GTEST_SKIP() << "no GL context: " << SDL_GetError();
        if (!engine::GlBackend::context_is_usable()) GTEST_SKIP() << "no GL 3.3 core context here";
        pin_gl_driver();
        platform_.set_window_size({W, H});
        tree_.set_platform(&platform_);
        auto backend = std::make_unique<engine::GlBackend>();
        backend->set_present_to_window(false);
        renderer_ = std::make_unique<engine::Renderer>(tree_, std::move(backend));
    }

    void TearDown() override {
        renderer_.reset();
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        // SDL video stays up for the life of the process: shutting it down unloads
        // the GL driver, whose own leftovers would then show as leaks of nobody.
    }

    // Draws one frame and reads it back.
    engine::Image shoot() {
        renderer_->draw_frame();
        engine::Image img;
        EXPECT_TRUE(renderer_->backend().read_frame(img));
        return img;
    }

    // Puts what was presented on the test's window, as the game's platform does.
    void swap_window() { SDL_GL_SwapWindow(window_); }

    static glm::vec3 rgb(const engine::Image& img, int x, int y) {
        const uint8_t* p = img.pixel(x, y);
        return glm::vec3(p[0], p[1], p[2]) / 255.0f;
    }
    static float alpha(const engine::Image& img, int x, int y) { return img.pixel(x, y)[3] / 255.0f; }

    engine::SceneTree tree_;
    engine::HeadlessPlatform platform_;
    std::unique_ptr<engine::Renderer> renderer_;

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

// Colours equal within about two steps of 8-bit rounding.
inline ::testing::AssertionResult near_color(glm::vec3 got, glm::vec3 want, float tolerance = 0.02f) {
    glm::vec3 d = glm::abs(got - want);
    if (d.x <= tolerance && d.y <= tolerance && d.z <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.x << ", " << got.y << ", " << got.z << "), want (" << want.x
                                         << ", " << want.y << ", " << want.z << ")";
}

} // namespace testing_support
