#pragma once
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/input/Keys.h"
#include "engine/platform/Platform.h"

#include <glm/glm.hpp>

#include <array>
#include <vector>

namespace engine {

class Control;
class SceneTree;
struct InputEvent;

// The interface's service: it knows every control in the tree, and gets each
// input event between the nodes' input() and unhandled_input().
//
// Mouse events go to the topmost control under the pointer that does not
// ignore the mouse (highest z, then latest in tree order, as drawn), then up
// its parent controls while they pass the event on; an event nobody stops
// goes on to the game. A press a control uses makes it take the following
// motion and the release (so a button knows whether it was let go over it).
// Mouse events the platform made up from touches work the same but leave no
// hover behind. While the game holds the pointer captured, the interface
// leaves the mouse alone.
//
// Keys, typed text, gamepad and action events go first to the control with
// the focus; what it does not use, the navigation actions move the focus:
// ui_focus_next to the next control in tree order (round to the first),
// ui_up/ui_down/ui_left/ui_right to the nearest control that way. Without a
// focused control nothing is consumed (a screen may then give the focus
// itself). Controls that cannot run now (paused, with a pausable process
// mode) or are hidden take neither mouse nor focus.
//
// Scale: the interface is laid out in units of a 1280 × 720 screen. The
// window shows it at scale = the smaller of width / 1280 and height / 720,
// so the whole reference screen always fits; the extra length of the other
// side widens (or heightens) the interface's screen.
class Gui : public Node {
public:
    static constexpr const char* SERVICE = "Gui";
    static constexpr glm::vec2 REFERENCE_SIZE{1280.0f, 720.0f};

    // Window pixels per interface unit for a window of that size.
    static float scale_for(glm::ivec2 window_size);
    // The screen's size in interface units for a window of that size.
    static glm::vec2 interface_size_for(glm::ivec2 window_size);

    // Adds the service to the tree (once) and hooks it into the tree's input.
    static Gui* install(SceneTree& tree);
    static Gui* of(const SceneTree& tree);

    Gui();
    ~Gui() override;

    float scale() const;
    glm::vec2 interface_size() const;
    // A window point (as input events carry) in interface units, and back.
    glm::vec2 to_interface(glm::vec2 window_point) const;
    glm::vec2 to_window(glm::vec2 interface_point) const;

    // The event's turn in the interface; true when a control used or stopped it.
    bool handle(const InputEvent& event);

    Control* focused() const;
    Control* hovered() const;
    // The control that would take a mouse event at the point, or null.
    Control* control_at(glm::vec2 interface_point);
    // Moves the focus as the navigation actions do; false when it did not move.
    bool focus_next();
    bool focus_toward(glm::vec2 direction);

protected:
    void update(double dt) override;
    void exit_tree() override;

private:
    friend class Control;
    void add(Control* control);
    void remove(Control* control);
    void set_focus(Control* control);
    void set_hovered(Control* control);
    void refresh_cursor();
    bool usable(Control* control) const;
    bool platform_captured() const;

    bool handle_mouse(const InputEvent& event);
    bool handle_focused(const InputEvent& event);
    bool deliver_mouse(Control& control, const InputEvent& event, glm::vec2 point);
    void focus_on_click(Control* target);
    void drop_capture();
    // The navigation action the event newly presses (an index into NAV), or -1.
    int navigation_press(const InputEvent& event);

    std::vector<Control*> controls_;
    Ref<Control> focused_, hovered_, captured_;
    MouseButton captured_button_ = MouseButton::None;
    glm::vec2 mouse_{0.0f};
    bool mouse_known_ = false;
    bool mouse_from_touch_ = false;
    Cursor cursor_ = Cursor::Arrow;
    std::array<bool, 5> axis_held_{};
};

} // namespace engine
