/*
 * Opens an SDL window with an OpenGL 3.3 core context and translates SDL's events into the
 * engine's own. open() builds everything in a fixed order and reports the first failure; the
 * destructor takes down whatever was built. poll_events() drains SDL's queue through translate(),
 * which also keeps the tables of open pads and touching fingers up to date. Positions and pointer
 * motion leave here in drawable pixels, the unit of window_size().
 */
#include "engine/platform/SdlPlatform.h"

#include "engine/platform/RasterizerThreads.h"

#include <SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>
#include <link.h>

#include <algorithm>
#include <cmath>

namespace engine {

const std::vector<std::string>& SdlPlatform::gl_driver_modules() {
    static const std::vector<std::string> modules = {"_dri.so", "libLLVM", "libEGL_mesa", "libGLX_mesa", "libglapi"};
    return modules;
}

void SdlPlatform::keep_gl_driver_loaded() {
    // Walks the modules loaded in the process and pins those whose path contains one of the listed
    // names. RTLD_NOLOAD keeps dlopen from bringing in anything new, and RTLD_NODELETE keeps the
    // module mapped even if every reference is dropped.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const std::string name = info->dlpi_name ? info->dlpi_name : "";
            for (const std::string& module : gl_driver_modules())
                if (name.find(module) != std::string::npos) {
                    // One more reference, never let go: the module stays for the process.
                    dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
                    break;
                }
            // Zero tells dl_iterate_phdr to go on to the next module.
            return 0;
        },
        nullptr);
}

SdlPlatform::~SdlPlatform() {
    // This must come before the context is deleted, because RTLD_NOLOAD can pin only modules that
    // are still loaded.
    if (context_) keep_gl_driver_loaded();
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    for (void* c : cursors_)
        if (c) SDL_FreeCursor(static_cast<SDL_Cursor*>(c));
    // The context goes before its window, and both before the video subsystem that made them.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

bool SdlPlatform::open(const Settings& s, std::string& error) {
    // Before video starts: a software driver may open its screen with the window.
    RasterizerThreads rasterizer_threads;
    rasterizer_threads.choose();
    // Keeps SDL from making touch events out of the mouse, so a click does not also arrive as a
    // finger.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    // The attributes apply to windows and contexts created after them, so they are set before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    const GLubyte* renderer = glGetString(GL_RENDERER);
    // The renderer's name can be asked only with the context current. A null answer becomes an
    // empty name, which counts as some other driver and withdraws the thread count.
    rasterizer_threads.settle(renderer ? reinterpret_cast<const char*>(renderer) : "");
    // -1 asks for adaptive vsync, which swaps at once when a frame is late; drivers that refuse it
    // get plain vsync.
    if (s.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!s.vsync) SDL_GL_SetSwapInterval(0);
    // epoxy gives the version as major times 10 plus minor, so 33 is 3.3 and 21 is reported as
    // "2.1".
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is needed; this system offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        return false;
    }
    cursors_[int(Cursor::Arrow)] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    cursors_[int(Cursor::PointingHand)] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    cursors_[int(Cursor::IBeam)] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_IBEAM);
    // SDL can switch text input on by itself when video starts; here it stays off until
    // start_text_input().
    SDL_StopTextInput();
    return true;
}

glm::ivec2 SdlPlatform::window_size() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

void SdlPlatform::set_mouse_captured(bool captured) {
    captured_ = captured;
    SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
}

void SdlPlatform::set_mouse_visible(bool visible) {
    mouse_visible_ = visible;
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

// Capture hides the pointer without changing mouse_visible_, so releasing it brings back the
// visibility last asked for.
bool SdlPlatform::is_mouse_visible() const { return mouse_visible_ && !captured_; }

void SdlPlatform::set_cursor(Cursor c) {
    if (c == cursor_) return;
    cursor_ = c;
    // The cursor is null if the system could not create it; the request is still recorded and the
    // pointer keeps its present look.
    if (auto* sc = static_cast<SDL_Cursor*>(cursors_[int(c)])) SDL_SetCursor(sc);
}

bool SdlPlatform::has_touchscreen() const {
    // Only direct devices count, where the finger touches the picture itself; a trackpad is an
    // indirect one.
    for (int i = 0; i < SDL_GetNumTouchDevices(); ++i)
        if (SDL_GetTouchDeviceType(SDL_GetTouchDevice(i)) == SDL_TOUCH_DEVICE_DIRECT) return true;
    return false;
}

void SdlPlatform::rumble(float low, float high, double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0 || pads_.empty()) return;
    const auto motor = [](float f) {
        // A strength that is not finite becomes 0 before the clamp, since NaN would pass through
        // it. 0.5 gives 32767.5, rounded to 32768 out of 65535.
        return Uint16(std::lround(std::clamp(std::isfinite(f) ? f : 0.0f, 0.0f, 1.0f) * 0xFFFF));
    };
    // The cap of 10 seconds comes before the conversion, so a huge duration cannot overflow the
    // 32-bit count: 0.25 gives 250 ms, 60 gives 10000.
    const Uint32 ms = Uint32(std::min(seconds, 10.0) * 1000.0);
    // A pad without motors answers -1; nothing else to do for it.
    for (auto& [id, pad] : pads_) SDL_GameControllerRumble(pad, motor(low), motor(high), ms);
}

void SdlPlatform::set_fullscreen(bool on) {
    if (!window_) return;
    // The flag follows only a change SDL accepted, so after a refusal is_fullscreen() still tells
    // the earlier state.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

void SdlPlatform::start_text_input() { SDL_StartTextInput(); }
void SdlPlatform::stop_text_input() { SDL_StopTextInput(); }
bool SdlPlatform::is_text_input_active() const { return SDL_IsTextInputActive(); }

void SdlPlatform::swap_buffers() {
    if (window_) SDL_GL_SwapWindow(window_);
}

// Maps SDL's finger ids, which can be any large number, to small slots counted from 0, with -1
// marking a free one. Fingers A and B take 0 and 1; when A lifts, the next finger gets 0 while B
// keeps 1. The list never shrinks, so a slot in use never changes its number. An id already known
// gets its present slot, even when allocating.
int SdlPlatform::finger_slot(int64_t id, bool allocate) {
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] == id) return int(i);
    if (!allocate) return -1;
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] == -1) {
            fingers_[i] = id;
            return int(i);
        }
    fingers_.push_back(id);
    return int(fingers_.size() - 1);
}

void SdlPlatform::release_finger(int64_t id) {
    int slot = finger_slot(id, false);
    if (slot >= 0) fingers_[size_t(slot)] = -1;
}

void SdlPlatform::poll_events(std::vector<InputEvent>& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) translate(e, out);
}

// Turns one SDL event into none, one or two engine events appended to out. Events it has no use
// for are dropped.
void SdlPlatform::translate(const SDL_Event& e, std::vector<InputEvent>& out) {
    using T = InputEvent::Type;
    // Window coordinates to drawable pixels (they differ on high-DPI screens).
    auto to_pixels = [this](float x, float y) {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        glm::ivec2 d = window_size();
        // In a window of 800x600 with a drawable of 1600x1200, (100, 50) becomes (200, 100). The
        // max keeps a window of zero size from dividing by zero.
        return glm::vec2(x * float(d.x) / float(std::max(ww, 1)), y * float(d.y) / float(std::max(wh, 1)));
    };
    switch (e.type) {
    case SDL_QUIT:
        out.push_back(InputEvent::notice_event(Notice::QuitRequest));
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        out.push_back(InputEvent::notice_event(Notice::AppPaused));
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        out.push_back(InputEvent::notice_event(Notice::AppResumed));
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: out.push_back(InputEvent::notice_event(Notice::FocusLost)); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: out.push_back(InputEvent::notice_event(Notice::FocusGained)); break;
        // Minimising and restoring a window give the same notices as a mobile app going to the
        // background and coming back, so listeners handle both alike.
        case SDL_WINDOWEVENT_MINIMIZED: out.push_back(InputEvent::notice_event(Notice::AppPaused)); break;
        case SDL_WINDOWEVENT_RESTORED: out.push_back(InputEvent::notice_event(Notice::AppResumed)); break;
        default: break;
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // SDL's keycode is cast unchanged, with no table between, so Key's values have to agree
        // with SDL's.
        Key k = Key(int32_t(e.key.keysym.sym));
        bool down = e.type == SDL_KEYDOWN;
        // A back press gives two events, the notice first and then the key itself; the release
        // gives only the key. The mouse's and the pad's back buttons do the same below.
        if (k == Key::AcBack && down) out.push_back(InputEvent::notice_event(Notice::BackRequest));
        out.push_back(InputEvent::key_event(k, down, e.key.repeat != 0));
        break;
    }
    case SDL_TEXTINPUT:
        out.push_back(InputEvent::text_event(e.text.text));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        MouseButton b = MouseButton::None;
        switch (e.button.button) {
        case SDL_BUTTON_LEFT: b = MouseButton::Left; break;
        case SDL_BUTTON_MIDDLE: b = MouseButton::Middle; break;
        case SDL_BUTTON_RIGHT: b = MouseButton::Right; break;
        case SDL_BUTTON_X1: b = MouseButton::Back; break;
        case SDL_BUTTON_X2: b = MouseButton::Forward; break;
        // A button without an engine name leaves the function, so neither its press nor its
        // release is reported.
        default: return;
        }
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        if (b == MouseButton::Back && down) out.push_back(InputEvent::notice_event(Notice::BackRequest));
        InputEvent ev = InputEvent::mouse_button_event(b, down, to_pixels(float(e.button.x), float(e.button.y)));
        // SDL also makes mouse events out of touches, and the hint in open() does not stop that
        // direction. The mark lets a receiver tell them from a real mouse.
        ev.from_touch = e.button.which == SDL_TOUCH_MOUSEID;
        out.push_back(ev);
        break;
    }
    case SDL_MOUSEMOTION: {
        // Motion goes through the same conversion as position; it is a pure scaling with no
        // offset, so it holds for differences too.
        InputEvent ev = InputEvent::mouse_motion_event(to_pixels(float(e.motion.x), float(e.motion.y)),
                                                       to_pixels(float(e.motion.xrel), float(e.motion.yrel)));
        ev.from_touch = e.motion.which == SDL_TOUCH_MOUSEID;
        out.push_back(ev);
        break;
    }
    case SDL_MOUSEWHEEL: {
        InputEvent ev;
        ev.type = T::MouseWheel;
        ev.relative = {float(e.wheel.x), float(e.wheel.y)};
        out.push_back(ev);
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        glm::vec2 size = window_size();
        // SDL gives finger positions as fractions of the window, so they are multiplied by the
        // drawable size directly: (0.5, 0.25) at 1280x720 is (640, 180).
        glm::vec2 pos(e.tfinger.x * size.x, e.tfinger.y * size.y);
        glm::vec2 rel(e.tfinger.dx * size.x, e.tfinger.dy * size.y);
        int64_t id = int64_t(e.tfinger.fingerId);
        if (e.type == SDL_FINGERDOWN) {
            out.push_back(InputEvent::touch_event(T::TouchDown, finger_slot(id, true), pos));
        } else if (e.type == SDL_FINGERUP) {
            int slot = finger_slot(id, false);
            // A finger whose press was not seen here has no slot, so its release is dropped, as is
            // its motion below.
            if (slot < 0) return;
            out.push_back(InputEvent::touch_event(T::TouchUp, slot, pos));
            // The slot is freed only after the event carrying its number has been queued.
            release_finger(id);
        } else {
            int slot = finger_slot(id, false);
            if (slot < 0) return;
            out.push_back(InputEvent::touch_event(T::TouchMove, slot, pos, rel));
        }
        break;
    }
    case SDL_CONTROLLERDEVICEADDED: {
        // In this event `which` is a device index, while the removal, button and axis events carry
        // the instance id. The pad is therefore stored and announced under its instance id.
        SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
        if (!pad) return;
        int id = int(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)));
        pads_.emplace_back(id, pad);
        InputEvent ev;
        ev.type = T::PadAdded;
        ev.device = id;
        out.push_back(ev);
        break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
        int id = int(e.cdevice.which);
        for (auto it = pads_.begin(); it != pads_.end(); ++it)
            if (it->first == id) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
                break;
            }
        // The removal is announced even if the pad was not in the list, for example because it
        // could not be opened.
        InputEvent ev;
        ev.type = T::PadRemoved;
        ev.device = id;
        out.push_back(ev);
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
        PadButton b = PadButton(int8_t(e.cbutton.button));
        if (b == PadButton::Back && down) out.push_back(InputEvent::notice_event(Notice::BackRequest));
        out.push_back(InputEvent::pad_button_event(int(e.cbutton.which), b, down));
        break;
    }
    case SDL_CONTROLLERAXISMOTION:
        // The axis runs from -32768 to 32767, so the lowest value divides to slightly under -1 and
        // the clamp brings it back to -1.
        out.push_back(InputEvent::pad_axis_event(int(e.caxis.which), PadAxis(int8_t(e.caxis.axis)),
                                                 std::clamp(float(e.caxis.value) / 32767.0f, -1.0f, 1.0f)));
        break;
    default:
        break;
    }
}

} // namespace engine
