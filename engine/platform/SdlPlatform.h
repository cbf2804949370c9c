#pragma once
#include "engine/platform/Platform.h"

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;
typedef void* SDL_GLContext;
typedef union SDL_Event SDL_Event;
struct _SDL_GameController;

namespace engine {

// The real platform: an SDL2 window with an OpenGL 3.3 core context (vsync
// on), its events translated into InputEvents, gamepads opened as they are
// plugged in, and touch fingers numbered from 0 in the order they went down.
class SdlPlatform : public Platform {
public:
    struct Settings {
        std::string title;
        int width = 1280;
        int height = 720;
        bool vsync = true;
    };

    SdlPlatform() = default;
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // Opens the window and the GL context; false with a message on failure.
    bool open(const Settings& settings, std::string& error);

    // What names the GL driver's modules (Mesa's, and the LLVM its software
    // rasterizer compiles with): tools/lsan-gl-driver.supp passes over their
    // leaks, and no other.
    static const std::vector<std::string>& gl_driver_modules();
    // Keeps the GL driver's modules loaded until the process ends. The
    // driver keeps a few allocations of its own to its end; once SDL had
    // unloaded it, a leak checker could name neither them nor their module.
    static void keep_gl_driver_loaded();

    bool is_headless() const override { return false; }
    glm::ivec2 window_size() const override;

    void set_mouse_captured(bool captured) override;
    bool is_mouse_captured() const override { return captured_; }
    void set_mouse_visible(bool visible) override;
    bool is_mouse_visible() const override;
    void set_cursor(Cursor cursor) override;
    Cursor cursor() const override { return cursor_; }

    bool has_touchscreen() const override;

    void set_fullscreen(bool on) override;
    bool is_fullscreen() const override { return fullscreen_; }
    void rumble(float low, float high, double seconds) override;

    void start_text_input() override;
    void stop_text_input() override;
    bool is_text_input_active() const override;

    void poll_events(std::vector<InputEvent>& out) override;

    // Shows the frame just drawn.
    void swap_buffers();
    SDL_Window* window() const { return window_; }

private:
    void translate(const SDL_Event& e, std::vector<InputEvent>& out);
    int finger_slot(int64_t finger_id, bool allocate);
    void release_finger(int64_t finger_id);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool captured_ = false;
    bool mouse_visible_ = true;
    bool fullscreen_ = false;
    Cursor cursor_ = Cursor::Arrow;
    void* cursors_[3] = {nullptr, nullptr, nullptr};
    std::vector<int64_t> fingers_;  // slot index -> SDL finger id (-1: free)
    std::vector<std::pair<int, _SDL_GameController*>> pads_;
};

} // namespace engine
