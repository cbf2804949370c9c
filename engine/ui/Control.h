#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/platform/Platform.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasItem.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Font;
class Gui;
struct InputEvent;

// What a control does with a mouse event over it: Stop keeps the event
// (whether or not the control used it), Pass offers it to the parent control
// when unused, and from there on to the game; Ignore is not hit at all (the
// controls beneath it may be).
enum class MouseFilter : uint8_t { Stop, Pass, Ignore };
// Whether a control takes the keyboard and gamepad focus (by click, by
// navigation or by code).
enum class FocusMode : uint8_t { None, All };
// Which way a control grows when its anchored rectangle is smaller than its
// least size: towards its top/left edge, its bottom/right edge, or both.
enum class Grow : uint8_t { Begin, End, Both };
// How a child sits across a box (or in a centring container): filling its
// slot, or at its least size at the start, the middle or the end.
enum class SizeFlag : uint8_t { Fill, Begin, Center, End };
// Where content sits inside a larger space: text in a label or an entry,
// children along a box.
enum class Align : uint8_t { Begin, Center, End };

// The base of the interface toolkit: a rectangle of the screen that draws
// itself on the 2D canvas and may take the mouse, the focus, or both.
//
// Sizes and positions are in interface units: pixels of a 1280 × 720 screen,
// scaled to the real window by the rule in Gui (see Gui::scale_for). A
// control's place comes from its layout alone (CanvasItem::position stays
// at the origin): anchors on its parent control's rectangle (or on the
// screen, for a control with no control above it), or its slot in a
// container. A control is never smaller than its least size: the larger of
// what it is given with set_min_size and what its content needs.
//
// Layout is worked out lazily, for the whole tree of controls at once, after
// something changed (a text, a least size, a child added, removed, shown or
// hidden, the window's size); reading rect() or drawing brings it up to date.
//
// Input reaches controls through the Gui service (install it once per tree).
// Handlers of a control's events may free it, queued or at once: an event
// stops once its owner is gone, and controls raise events as the last thing they do.
class Control : public CanvasItem {
public:
    explicit Control(std::string name = "");
    ~Control() override;

    // ---- where it lies ----
    // Edges at fractions of the parent's rectangle (0 = left/top, 1 =
    // right/bottom), each moved by an offset in interface units.
    void set_anchors(glm::vec2 anchor_begin, glm::vec2 anchor_end, glm::vec2 offset_begin = glm::vec2(0.0f),
                     glm::vec2 offset_end = glm::vec2(0.0f));
    // Covers the parent's whole rectangle (the whole screen at the top).
    void set_full_rect();
    // At a position from the parent's top left, with a size (grown to the least size).
    void place(glm::vec2 position, glm::vec2 size = glm::vec2(0.0f));
    void set_grow(Grow horizontal, Grow vertical);
    void set_min_size(glm::vec2 size);
    glm::vec2 min_size() const { return min_size_; }
    // The larger of min_size() and what the content needs.
    glm::vec2 minimum_size() const;

    // Inside a box or a centring container (anchors are then not used).
    void set_size_flags(SizeFlag horizontal, SizeFlag vertical);
    SizeFlag h_size_flag() const { return h_flag_; }
    SizeFlag v_size_flag() const { return v_flag_; }
    // Takes a share of the box's spare room along the box.
    void set_expand(bool horizontal, bool vertical);
    bool expands_h() const { return expand_h_; }
    bool expands_v() const { return expand_v_; }

    // The rectangle in the parent control's space, and on the screen (interface units).
    Rect2 rect();
    glm::vec2 size() { return rect().size; }
    Rect2 global_rect();
    bool has_point(glm::vec2 interface_point) { return global_rect().contains(interface_point); }
    // Asks for a new layout before the next use (call after changing what
    // content_minimum_size reads).
    void queue_layout();

    // ---- mouse ----
    MouseFilter mouse_filter() const { return mouse_filter_; }
    void set_mouse_filter(MouseFilter filter) { mouse_filter_ = filter; }
    // The pointer's shape while it is over the control.
    virtual Cursor cursor_shape() const { return cursor_; }
    void set_cursor_shape(Cursor cursor) { cursor_ = cursor; }
    bool is_hovered() const;

    // ---- focus ----
    FocusMode focus_mode() const { return focus_mode_; }
    void set_focus_mode(FocusMode mode) { focus_mode_ = mode; }
    // A control takes the focus when its mode allows, it is shown and (for
    // buttons) enabled.
    virtual bool can_take_focus() const;
    // Takes the focus now; does nothing when it cannot take it.
    void grab_focus();
    void release_focus();
    bool has_focus() const;

    // The nearest control above this one (plain nodes between are looked through).
    Control* parent_control() const;
    Gui* gui() const { return gui_.get(); }
    // Window pixels per interface unit (1 outside a tree).
    float interface_scale() const;

    Event<> mouse_entered, mouse_exited;
    Event<> focus_entered, focus_exited;

protected:
    // What the content needs, at least (text, children).
    virtual glm::vec2 content_minimum_size() const { return glm::vec2(0.0f); }
    // Draws in the control's own space: origin at its top left, interface units.
    virtual void draw_control(Canvas& /*canvas*/) {}
    // A mouse event (position in the control's own space) or, while the
    // control has the focus, a key, text, pad or action event. True when used.
    virtual bool gui_input(const InputEvent& /*event*/) { return false; }
    virtual void hover_changed(bool /*hovered*/) {}
    virtual void focus_changed(bool /*focused*/) {}
    // A mouse press it had taken will get no release (focus lost, hidden).
    virtual void mouse_capture_lost() {}

    // Lays the children out in the control's rectangle; the base places each
    // by its anchors. Containers place them in slots with fit_child.
    virtual void arrange_children();
    // Gives a child its slot, taking the child's size flags into account.
    void fit_child(Control& child, const Rect2& slot);

    // Text drawn sharp at the window's scale: the baseline's left end and the
    // size in interface units. A null font is the default face.
    void draw_text(Canvas& canvas, glm::vec2 baseline_start, std::string_view text, float size,
                   const glm::vec4& color, Font* font = nullptr) const;
    // Centred on x by its measured width, on the baseline y.
    void draw_text_centered(Canvas& canvas, glm::vec2 baseline_center, std::string_view text, float size,
                            const glm::vec4& color, Font* font = nullptr) const;
    // The text's width in interface units.
    static float measure_text(std::string_view text, float size, Font* font = nullptr);
    static Font* font_or_default(Font* font);

    // Controls that override these must call the base.
    void enter_tree() override;
    void exit_tree() override;
    void visibility_changed() override;

    // Each child control in tree order, looking through plain nodes.
    template <class Fn>
    void for_each_child_control(Fn&& fn) const {
        visit_child_controls(*this, fn);
    }

private:
    friend class Gui;
    void draw(Canvas& canvas) final;
    Control* top_control();
    void ensure_layout();
    void set_rect(const Rect2& rect);
    Rect2 anchored_rect(glm::vec2 parent_size) const;
    template <class Fn>
    static void visit_child_controls(const Node& node, Fn& fn);

    glm::vec2 anchor_begin_{0.0f}, anchor_end_{0.0f};
    glm::vec2 offset_begin_{0.0f}, offset_end_{0.0f};
    Grow grow_h_ = Grow::End, grow_v_ = Grow::End;
    glm::vec2 min_size_{0.0f};
    SizeFlag h_flag_ = SizeFlag::Fill, v_flag_ = SizeFlag::Fill;
    bool expand_h_ = false, expand_v_ = false;
    MouseFilter mouse_filter_ = MouseFilter::Stop;
    FocusMode focus_mode_ = FocusMode::None;
    Cursor cursor_ = Cursor::Arrow;

    Rect2 rect_;
    bool layout_dirty_ = true;      // read on the top control only
    glm::vec2 laid_out_for_{-1.0f};  // the screen size of the last layout (top control)
    Ref<Gui> gui_;
};

template <class Fn>
void Control::visit_child_controls(const Node& node, Fn& fn) {
    for (const auto& child : node.children()) {
        if (auto* control = dynamic_cast<Control*>(child.get())) fn(*control);
        else visit_child_controls(*child, fn);
    }
}

} // namespace engine
