#pragma once
#include "engine/input/InputEvent.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

enum class Cursor { Arrow, PointingHand, IBeam };

// What the game may ask of the window and the operating system. The SDL
// platform implements it for real; the headless one records the requests so
// tests can check them.
class Platform {
public:
    virtual ~Platform() = default;

    virtual bool is_headless() const = 0;
    // Size of the drawable area, in pixels.
    virtual glm::ivec2 window_size() const = 0;

    // Pointer capture: hidden, held in the window, reporting relative motion.
    virtual void set_mouse_captured(bool captured) = 0;
    virtual bool is_mouse_captured() const = 0;
    virtual void set_mouse_visible(bool visible) = 0;
    virtual bool is_mouse_visible() const = 0;
    virtual void set_cursor(Cursor cursor) = 0;
    virtual Cursor cursor() const = 0;

    virtual bool has_touchscreen() const = 0;

    virtual void set_fullscreen(bool on) = 0;
    virtual bool is_fullscreen() const = 0;

    // Typed text (with accents) arrives as Text events while text input is on.
    virtual void start_text_input() = 0;
    virtual void stop_text_input() = 0;
    virtual bool is_text_input_active() const = 0;

    // Shakes every connected pad that can rumble: each motor's strength from
    // 0 to 1 (held to it), for `seconds`. Pads without motors ignore it.
    virtual void rumble(float low, float high, double seconds) = 0;

    // Appends the events that arrived since the last call.
    virtual void poll_events(std::vector<InputEvent>& out) = 0;
};

// A platform with no window: fixed size, recorded requests, no events of its own.
class HeadlessPlatform : public Platform {
public:
    explicit HeadlessPlatform(glm::ivec2 size = {1280, 720}) : size_(size) {}

    bool is_headless() const override { return true; }
    glm::ivec2 window_size() const override { return size_; }
    void set_window_size(glm::ivec2 s) { size_ = s; }

    void set_mouse_captured(bool c) override { captured_ = c; }
    bool is_mouse_captured() const override { return captured_; }
    void set_mouse_visible(bool v) override { mouse_visible_ = v; }
    bool is_mouse_visible() const override { return mouse_visible_ && !captured_; }
    void set_cursor(Cursor c) override { cursor_ = c; }
    Cursor cursor() const override { return cursor_; }

    bool has_touchscreen() const override { return touchscreen_; }
    void set_touchscreen(bool t) { touchscreen_ = t; }

    void set_fullscreen(bool on) override { fullscreen_ = on; }
    bool is_fullscreen() const override { return fullscreen_; }

    void start_text_input() override { text_input_ = true; }
    void stop_text_input() override { text_input_ = false; }
    bool is_text_input_active() const override { return text_input_; }

    struct Rumble {
        float low, high;
        double seconds;
    };
    void rumble(float low, float high, double seconds) override { rumbles_.push_back({low, high, seconds}); }
    const std::vector<Rumble>& rumbles() const { return rumbles_; }

    void poll_events(std::vector<InputEvent>&) override {}

private:
    std::vector<Rumble> rumbles_;
    glm::ivec2 size_;
    bool captured_ = false;
    bool mouse_visible_ = true;
    Cursor cursor_ = Cursor::Arrow;
    bool touchscreen_ = false;
    bool fullscreen_ = false;
    bool text_input_ = false;
};

} // namespace engine
