/*
 * Routes input to the controls and keeps track of which one is hovered, which has the focus and
 * which holds a mouse press. Events arrive through the handler set in install(); mouse events go
 * to the topmost control under the pointer and up its parents, while key, text, pad and action
 * events go to the focused control and then to navigation. Controls add themselves on entering the
 * tree and are removed on leaving it. Callbacks may free controls or move the focus, so links are
 * changed before a callback and read again after it where the code goes on.
 */
#include "engine/ui/Gui.h"

#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "engine/render/CanvasItem.h"
#include "engine/ui/Control.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The navigation actions, in the order of Gui::axis_held_.
constexpr const char* NAV[] = {UI_UP, UI_DOWN, UI_LEFT, UI_RIGHT, UI_FOCUS_NEXT};
// The index of UI_FOCUS_NEXT in NAV. The four entries before it also index NAV_DIRECTION, so the
// two tables must keep the same order.
constexpr int NAV_NEXT = 4;
const glm::vec2 NAV_DIRECTION[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};

// Counts the steps up to the root, which has depth 0.
int depth_of(const Node* n) {
    int d = 0;
    for (; n->parent(); n = n->parent()) ++d;
    return d;
}

// Whether a comes before b in tree order (an ancestor before its descendants).
bool before_in_tree(const Node* a, const Node* b) {
    if (a == b) return false;
    const int depth_a = depth_of(a), depth_b = depth_of(b);
    const Node* x = a;
    const Node* y = b;
    // Lifts the deeper node to the other's depth; at most one of these two loops runs.
    for (int d = depth_a; d > depth_b; --d) x = x->parent();
    for (int d = depth_b; d > depth_a; --d) y = y->parent();
    // They met, so one node is an ancestor of the other, and the shallower one comes first.
    if (x == y) return depth_a < depth_b;
    // At equal depth both climb in step until they are siblings. Nodes of different trees reach
    // their roots together, where both parents are null.
    while (x->parent() != y->parent()) {
        x = x->parent();
        y = y->parent();
    }
    const Node* common = x->parent();
    if (!common) return false;  // in different trees
    for (const auto& c : common->children()) {
        if (c.get() == x) return true;
        if (c.get() == y) return false;
    }
    return false;
}

// The z the renderer draws the item at: its own, added to its parent items'.
int drawn_z(const Node* node) {
    int z = 0;
    for (const Node* n = node; n; n = n->parent())
        if (auto* item = dynamic_cast<const CanvasItem*>(n)) {
            z += item->z_index();
            // An item whose z is not relative still counts its own, but nothing above it: z 2
            // under a parent of z 5 gives 7 when relative and 2 when not.
            if (!item->z_relative()) break;
        }
    return z;
}

// Whether a is drawn above b.
bool drawn_above(const Node* a, const Node* b) {
    const int za = drawn_z(a), zb = drawn_z(b);
    if (za != zb) return za > zb;
    // At equal z the later one in tree order is on top, so a child wins over its parent.
    return before_in_tree(b, a);
}

bool is_mouse_event(const InputEvent& e) {
    using T = InputEvent::Type;
    return e.type == T::MouseButton || e.type == T::MouseMotion || e.type == T::MouseWheel;
}

bool is_focus_event(const InputEvent& e) {
    using T = InputEvent::Type;
    return e.type == T::Key || e.type == T::Text || e.type == T::PadButton || e.type == T::PadAxis ||
           e.type == T::Action;
}

glm::vec2 center_of(const Rect2& r) { return r.position + r.size * 0.5f; }

} // namespace

// ---------------------------------------------------------------- scale

float Gui::scale_for(glm::ivec2 window_size) {
    // At least one pixel each way, so a window of size zero cannot give a scale of 0, which other
    // code divides by.
    const glm::vec2 w = glm::max(glm::vec2(window_size), glm::vec2(1.0f));
    // The smaller ratio, so the whole reference area fits. Against 1280 × 720, a window of 2560 ×
    // 1080 gives the ratios 2 and 1.5, hence 1.5.
    return std::min(w.x / REFERENCE_SIZE.x, w.y / REFERENCE_SIZE.y);
}

glm::vec2 Gui::interface_size_for(glm::ivec2 window_size) {
    // One axis comes out at the reference length and the other at that or more: 2560 × 1080 at
    // scale 1.5 is about 1707 × 720 units.
    return glm::max(glm::vec2(window_size), glm::vec2(1.0f)) / scale_for(window_size);
}

float Gui::scale() const { return tree() ? scale_for(tree()->platform().window_size()) : 1.0f; }

glm::vec2 Gui::interface_size() const {
    return tree() ? interface_size_for(tree()->platform().window_size()) : REFERENCE_SIZE;
}

glm::vec2 Gui::to_interface(glm::vec2 window_point) const { return window_point / scale(); }
glm::vec2 Gui::to_window(glm::vec2 interface_point) const { return interface_point * scale(); }

// ---------------------------------------------------------------- service

Gui* Gui::install(SceneTree& tree) {
    // A second call returns the same service, so controls already registered stay with it.
    if (Gui* existing = of(tree)) return existing;
    Gui* gui = tree.add_service(SERVICE, std::make_unique<Gui>());
    tree.set_gui_handler([gui](const InputEvent& e) { return gui->handle(e); });
    return gui;
}

Gui* Gui::of(const SceneTree& tree) { return tree.service_as<Gui>(SERVICE); }

// Keeps running while the game is paused; whether a single control may act then is decided by
// can_process() in usable().
Gui::Gui() : Node(SERVICE) { set_process_mode(ProcessMode::Always); }

Gui::~Gui() = default;

void Gui::exit_tree() {
    // The handler holds a plain pointer to this node, so it must not outlive the node's stay in
    // the tree.
    if (SceneTree* t = tree()) t->set_gui_handler(nullptr);
}

void Gui::add(Control* control) { controls_.push_back(control); }

void Gui::remove(Control* control) {
    std::erase(controls_, control);
    if (focused_.get() == control) {
        // Cleared before the callback, so has_focus() is already false inside it. Only the virtual
        // callbacks run here; the exited events are not raised.
        focused_.reset();
        control->focus_changed(false);
    }
    if (hovered_.get() == control) {
        hovered_.reset();
        control->hover_changed(false);
        refresh_cursor();
    }
    if (captured_.get() == control) drop_capture();
}

bool Gui::usable(Control* c) const { return c && c->is_inside_tree() && c->is_visible_in_tree() && c->can_process(); }

Control* Gui::focused() const { return focused_.get(); }
Control* Gui::hovered() const { return hovered_.get(); }

void Gui::update(double) {
    // Hidden or disabled: the focus goes. Paused: it stays for when the game runs again.
    if (Control* f = focused_.get(); f && !f->can_take_focus()) set_focus(nullptr);
    if (Control* c = captured_.get(); c && !usable(c)) drop_capture();
    // Things may have moved, shown up or gone under a pointer that stands still.
    if (mouse_known_ && !mouse_from_touch_ && !captured_.get() && !platform_captured())
        set_hovered(control_at(mouse_));
    // The shape can change while the same control stays hovered, as when a button is disabled
    // under the pointer.
    refresh_cursor();
}

bool Gui::platform_captured() const { return tree() && tree()->platform().is_mouse_captured(); }

// ---------------------------------------------------------------- hit testing

Control* Gui::control_at(glm::vec2 point) {
    Control* best = nullptr;
    for (Control* c : controls_) {
        // has_point() is tested last, since it may have to run a layout.
        if (c->mouse_filter() == MouseFilter::Ignore || !usable(c) || !c->has_point(point)) continue;
        if (!best || drawn_above(c, best)) best = c;
    }
    return best;
}

// ---------------------------------------------------------------- events

bool Gui::handle(const InputEvent& e) {
    if (is_mouse_event(e)) return handle_mouse(e);
    if (is_focus_event(e)) return handle_focused(e);
    if (e.type == InputEvent::Type::Notice &&
        (e.notice == Notice::FocusLost || e.notice == Notice::AppPaused))
        drop_capture();
    return false;
}

bool Gui::handle_mouse(const InputEvent& e) {
    using T = InputEvent::Type;
    // While the platform has the mouse captured, the interface lets go of its press and hover and
    // leaves the event to the game.
    if (platform_captured()) {
        drop_capture();
        set_hovered(nullptr);
        return false;
    }
    glm::vec2 point = mouse_;
    // A wheel event is aimed at the last known pointer position instead of one of its own.
    if (e.type != T::MouseWheel) {
        point = to_interface(e.position);
        mouse_ = point;
        mouse_known_ = true;
        mouse_from_touch_ = e.from_touch;
    }
    const bool press = e.type == T::MouseButton && e.pressed;
    const bool release = e.type == T::MouseButton && !e.pressed;

    // The holder gets every mouse event until its button is let go, wherever the pointer is; this
    // is how a button learns of a release outside it.
    if (Control* held = captured_.get()) {
        if (usable(held)) {
            Ref<Control> keep(held);
            deliver_mouse(*held, e, point);
            // Another button let go in the meantime does not end the hold.
            if (release && e.mouse_button == captured_button_) {
                captured_.reset();
                set_hovered(mouse_from_touch_ ? nullptr : control_at(point));
            } else if (Control* still = keep.get()) {
                // Only the holder can look hovered until the release.
                set_hovered(!mouse_from_touch_ && still->has_point(point) ? still : nullptr);
            }
            return true;
        }
        // The holder was hidden or can no longer act: it is told that no release will come, and
        // the event goes on as if nothing were held.
        drop_capture();
    }

    // Held by a Ref: the hover and focus handlers may free it.
    Ref<Control> at(control_at(point));
    if (e.type != T::MouseWheel) set_hovered(mouse_from_touch_ ? nullptr : at.get());
    // Before delivery, so the control already has the focus when it handles the press.
    if (press) focus_on_click(at.get());

    while (Control* c = at.get()) {
        if (c->mouse_filter() != MouseFilter::Ignore && usable(c)) {
            // Read before delivery, because the control may be gone afterwards.
            const MouseFilter filter = c->mouse_filter();
            if (deliver_mouse(*c, e, point)) {
                // Whoever used the press holds the mouse from now on, unless handling it freed the
                // control.
                if (press && at.get()) {
                    captured_.reset(c);
                    captured_button_ = e.mouse_button;
                }
                return true;
            }
            // An unused event ends here at a Stop control, or when the control is gone and its
            // parent can no longer be found. True keeps it from the game.
            if (!at.get() || filter == MouseFilter::Stop) return true;
        }
        at.reset(c->parent_control());
    }
    return false;
}

bool Gui::deliver_mouse(Control& control, const InputEvent& e, glm::vec2 point) {
    InputEvent local = e;
    // Into the control's own space: a point at (130, 60) over a control at (100, 50) becomes (30,
    // 10).
    local.position = point - control.global_rect().position;
    return control.gui_input(local);
}

void Gui::focus_on_click(Control* target) {
    for (Control* c = target; c; c = c->parent_control()) {
        if (c->mouse_filter() == MouseFilter::Ignore) continue;
        if (c->can_take_focus()) {
            set_focus(c);
            return;
        }
        // Stop shields the controls above from the click as it does from events; the focus then
        // stays where it was.
        if (c->mouse_filter() == MouseFilter::Stop) return;
    }
}

bool Gui::handle_focused(const InputEvent& e) {
    // Called before the checks below, since it also records the stick's position; otherwise a
    // stick moved while nothing has the focus would leave axis_held_ out of date.
    const int nav = navigation_press(e);
    Control* f = focused_.get();
    if (!f || !usable(f)) return false;
    // The focused control comes first, so it can keep a navigation key for itself.
    if (f->gui_input(e)) return true;
    if (nav < 0) return false;
    if (nav == NAV_NEXT) focus_next();
    else focus_toward(NAV_DIRECTION[nav]);
    // Used even when no control lay that way, so the press does not fall through to the game.
    return true;
}

int Gui::navigation_press(const InputEvent& e) {
    if (!tree()) return -1;
    const Input& input = tree()->input();
    int found = -1;
    // Goes through every action even after a match, so that axis_held_ stays right for all; the
    // first match in NAV order wins.
    for (int i = 0; i < int(std::size(NAV)); ++i) {
        bool down = false;
        if (!input.is_action_event(e, NAV[i], &down)) continue;
        if (e.type == InputEvent::Type::PadAxis) {
            // A stick sends a stream of values: only crossing into the action counts.
            const bool was = axis_held_[i];
            axis_held_[i] = down;
            // A stick reported as up, down, down, up moves the focus once, at the first down.
            if (down && !was && found < 0) found = i;
        } else if (down && found < 0) {
            found = i;
        }
    }
    return found;
}

// ---------------------------------------------------------------- focus

void Gui::set_focus(Control* control) {
    if (focused_.get() == control) return;
    Ref<Control> old = focused_;
    // Set before the old control is told, so has_focus() is already right in its callbacks, and a
    // focus change made by a handler is not overwritten afterwards.
    focused_.reset(control);
    if (Control* o = old.get()) {
        o->focus_changed(false);
        o->focus_exited.emit();
    }
    // The handler above may have moved the focus again, or freed this control.
    if (control && focused_.get() == control) {
        control->focus_changed(true);
        control->focus_entered.emit();
    }
}

bool Gui::focus_next() {
    Control* current = focused_.get();
    Control* first = nullptr;  // the first focusable control of all
    Control* next = nullptr;   // the first after the current one
    for (Control* c : controls_) {
        if (c == current || !usable(c) || !c->can_take_focus()) continue;
        if (!first || before_in_tree(c, first)) first = c;
        // controls_ follows the order of entering, not tree order, so one pass keeps the earliest
        // control of all and the earliest after the current one. With A, B and C in the tree, B
        // leads to C, and C finds none after it and wraps to A.
        if (current && before_in_tree(current, c) && (!next || before_in_tree(c, next))) next = c;
    }
    Control* chosen = next ? next : first;
    // The current control was skipped, so with no other to go to the focus stays put.
    if (!chosen) return false;
    set_focus(chosen);
    return true;
}

bool Gui::focus_toward(glm::vec2 direction) {
    Control* current = focused_.get();
    // With nothing focused there is no place to measure from, so it starts at the first control in
    // tree order.
    if (!current) return focus_next();
    const glm::vec2 from = center_of(current->global_rect());
    Control* best = nullptr;
    float best_score = 0.0f;
    for (Control* c : controls_) {
        if (c == current || !usable(c) || !c->can_take_focus()) continue;
        const glm::vec2 d = center_of(c->global_rect()) - from;
        const float along = glm::dot(d, direction);
        if (along <= 0.5f) continue;  // not that way
        // The sideways distance, which is right only for a direction of length 1. It counts
        // double: 100 ahead and 0 aside scores 100 and beats 60 ahead and 30 aside, which scores
        // 120.
        const float across = glm::length(d - along * direction);
        // Straight ahead beats off to the side.
        const float score = along + 2.0f * across;
        // Scores within 0.001 count as equal and go to the earlier control in tree order, so
        // rounding noise does not decide between them.
        if (!best || score < best_score - 1e-3f || (std::abs(score - best_score) <= 1e-3f && before_in_tree(c, best))) {
            best = c;
            best_score = score;
        }
    }
    if (!best) return false;
    set_focus(best);
    return true;
}

// ---------------------------------------------------------------- hover, capture, cursor

void Gui::set_hovered(Control* control) {
    if (hovered_.get() == control) return;
    Ref<Control> old = hovered_;
    // Changed before the callbacks for the same reason as in set_focus().
    hovered_.reset(control);
    if (Control* o = old.get()) {
        o->hover_changed(false);
        o->mouse_exited.emit();
    }
    if (control && hovered_.get() == control) {
        control->hover_changed(true);
        control->mouse_entered.emit();
    }
    // Last, because the handlers may have changed the hover again or disabled the control.
    refresh_cursor();
}

void Gui::drop_capture() {
    Control* held = captured_.get();
    // Cleared first, so the callback finds no press held.
    captured_.reset();
    if (held) held->mouse_capture_lost();
}

void Gui::refresh_cursor() {
    if (!tree()) return;
    Control* h = hovered_.get();
    const Cursor wanted = h && usable(h) ? h->cursor_shape() : Cursor::Arrow;
    // The platform is called only when the shape differs from the last one set, as this runs on
    // every update.
    if (wanted == cursor_) return;
    cursor_ = wanted;
    tree()->platform().set_cursor(wanted);
}

} // namespace engine
