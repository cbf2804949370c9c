/*
 * Works out where controls lie and ties each one to the tree's Gui for hover and focus. Setters
 * only mark the topmost control as dirty; rect(), global_rect() and, through it, drawing call
 * ensure_layout(), which places the top control on the screen and then goes down through
 * set_rect() and arrange_children(). Controls draw in interface units, under a transform that
 * scales them to window pixels.
 */
#include "engine/ui/Control.h"

#include "engine/core/SceneTree.h"
#include "engine/render/Font.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/Gui.h"

#include <cmath>

namespace engine {

Control::Control(std::string name) : CanvasItem(std::move(name)) {}

Control::~Control() = default;

// ---------------------------------------------------------------- place

void Control::set_anchors(glm::vec2 anchor_begin, glm::vec2 anchor_end, glm::vec2 offset_begin,
                          glm::vec2 offset_end) {
    anchor_begin_ = anchor_begin;
    anchor_end_ = anchor_end;
    offset_begin_ = offset_begin;
    offset_end_ = offset_end;
    queue_layout();
}

void Control::set_full_rect() { set_anchors({0, 0}, {1, 1}); }

// Both anchors lie at the parent's top left, so the offsets are the two corners themselves.
void Control::place(glm::vec2 position, glm::vec2 size) { set_anchors({0, 0}, {0, 0}, position, position + size); }

void Control::set_grow(Grow horizontal, Grow vertical) {
    grow_h_ = horizontal;
    grow_v_ = vertical;
    queue_layout();
}

void Control::set_min_size(glm::vec2 size) {
    min_size_ = glm::max(size, glm::vec2(0.0f));
    queue_layout();
}

// Not cached: a container's content size asks its children in turn, so each call can walk the
// controls below.
glm::vec2 Control::minimum_size() const { return glm::max(min_size_, content_minimum_size()); }

void Control::set_size_flags(SizeFlag horizontal, SizeFlag vertical) {
    h_flag_ = horizontal;
    v_flag_ = vertical;
    queue_layout();
}

void Control::set_expand(bool horizontal, bool vertical) {
    expand_h_ = horizontal;
    expand_v_ = vertical;
    queue_layout();
}

// ---------------------------------------------------------------- layout

Control* Control::parent_control() const {
    for (Node* p = parent(); p; p = p->parent())
        if (auto* c = dynamic_cast<Control*>(p)) return c;
    return nullptr;
}

Control* Control::top_control() {
    Control* top = this;
    while (Control* up = top->parent_control()) top = up;
    return top;
}

// A change in one control can alter the least size of those above it, so the whole tree is laid
// out again from the top.
void Control::queue_layout() { top_control()->layout_dirty_ = true; }

void Control::ensure_layout() {
    Control* top = top_control();
    const glm::vec2 screen = tree() ? Gui::interface_size_for(tree()->platform().window_size()) : Gui::REFERENCE_SIZE;
    if (!top->layout_dirty_ && top->laid_out_for_ == screen) return;
    // Both marks are set before set_rect(), because arrange_children() may call rect(), as
    // CenterContainer does, and come back here; it must then return at once instead of starting
    // the layout over.
    top->layout_dirty_ = false;
    top->laid_out_for_ = screen;
    top->set_rect(top->anchored_rect(screen));
}

Rect2 Control::anchored_rect(glm::vec2 parent_size) const {
    glm::vec2 begin = anchor_begin_ * parent_size + offset_begin_;
    glm::vec2 end = anchor_end_ * parent_size + offset_end_;
    const glm::vec2 least = minimum_size();
    const Grow grow[2] = {grow_h_, grow_v_};
    for (int axis = 0; axis < 2; ++axis) {
        // For an edge pair of 20 and 80 and a least size of 100, 40 is missing: Begin gives -20 to
        // 80, End 20 to 120, Both 0 to 100.
        const float missing = least[axis] - (end[axis] - begin[axis]);
        if (missing <= 0.0f) continue;
        switch (grow[axis]) {
        case Grow::Begin: begin[axis] -= missing; break;
        case Grow::End: end[axis] += missing; break;
        case Grow::Both:
            begin[axis] -= missing * 0.5f;
            end[axis] += missing * 0.5f;
            break;
        }
    }
    return {begin, end - begin};
}

void Control::set_rect(const Rect2& rect) {
    // Stored first, since arrange_children() reads it to place the children.
    rect_ = rect;
    arrange_children();
}

void Control::arrange_children() {
    const glm::vec2 own = rect_.size;
    for_each_child_control([&](Control& child) { child.set_rect(child.anchored_rect(own)); });
}

void Control::fit_child(Control& child, const Rect2& slot) {
    const glm::vec2 least = child.minimum_size();
    Rect2 r = slot;
    const SizeFlag flags[2] = {child.h_flag_, child.v_flag_};
    for (int axis = 0; axis < 2; ++axis) {
        // A filling child takes the slot's length as it is, even one below its least size.
        if (flags[axis] == SizeFlag::Fill) continue;
        // Cut to the slot, so the spare room is never negative and the child does not stick out. A
        // child of 40 centred in a slot of 100 that starts at 10 has 60 to spare and lands at 40.
        const float w = std::min(least[axis], slot.size[axis]);
        const float spare = slot.size[axis] - w;
        const float at = flags[axis] == SizeFlag::Begin ? 0.0f : flags[axis] == SizeFlag::Center ? spare * 0.5f : spare;
        r.position[axis] = slot.position[axis] + std::round(at);
        r.size[axis] = w;
    }
    child.set_rect(r);
}

Rect2 Control::rect() {
    ensure_layout();
    return rect_;
}

Rect2 Control::global_rect() {
    ensure_layout();
    glm::vec2 at = rect_.position;
    // Reads rect_ directly: the layout just brought up to date covers every control above as well.
    for (Control* up = parent_control(); up; up = up->parent_control()) at += up->rect_.position;
    return {at, rect_.size};
}

// ---------------------------------------------------------------- tree

void Control::enter_tree() {
    // The link is made only here, so the Gui has to be installed before controls enter the tree;
    // without it a control still has a layout but is never hovered or focused.
    if (Gui* g = Gui::of(*tree())) {
        gui_.reset(g);
        g->add(this);
    }
    queue_layout();
}

void Control::exit_tree() {
    // Removal comes before the link is dropped, so gui() still answers inside the focus and hover
    // callbacks it makes.
    if (Gui* g = gui_.get()) g->remove(this);
    gui_.reset();
    // The room it took is free again, so the controls above need a new layout.
    if (Control* up = parent_control()) up->queue_layout();
}

void Control::visibility_changed() { queue_layout(); }

// ---------------------------------------------------------------- mouse and focus

bool Control::is_hovered() const {
    const Gui* g = gui_.get();
    return g && g->hovered() == this;
}

bool Control::can_take_focus() const { return focus_mode_ == FocusMode::All && is_visible_in_tree(); }

void Control::grab_focus() {
    Gui* g = gui_.get();
    if (g && can_take_focus()) g->set_focus(this);
}

void Control::release_focus() {
    // has_focus() is true only with a live Gui, so the link needs no check of its own.
    if (has_focus()) gui_.get()->set_focus(nullptr);
}

bool Control::has_focus() const {
    const Gui* g = gui_.get();
    return g && g->focused() == this;
}

float Control::interface_scale() const { return tree() ? Gui::scale_for(tree()->platform().window_size()) : 1.0f; }

// ---------------------------------------------------------------- drawing

void Control::draw(Canvas& canvas) {
    const Rect2 r = global_rect();
    const float s = interface_scale();
    // The position is scaled too, as it is in interface units: at scale 2 a control at (10, 20)
    // starts at pixel (20, 40).
    canvas.push_transform(r.position * s, glm::vec2(s));
    draw_control(canvas);
    canvas.pop_transform();
}

void Control::draw_text(Canvas& canvas, glm::vec2 baseline_start, std::string_view text, float size,
                        const glm::vec4& color, Font* font) const {
    const float s = interface_scale();
    if (s == 1.0f) {
        canvas.draw_text(baseline_start, text, size, color, font_or_default(font));
        return;
    }
    // Back to window pixels, so the letters are rasterized at the size they show at.
    canvas.push_transform(glm::vec2(0.0f), glm::vec2(1.0f / s));
    // At scale 1.5 a text of size 16 is drawn at size 24, with its start scaled alike; the
    // transform by 1/s cancels the scale set in draw(), so the place and size on screen stay the
    // same.
    canvas.draw_text(baseline_start * s, text, size * s, color, font_or_default(font));
    canvas.pop_transform();
}

void Control::draw_text_centered(Canvas& canvas, glm::vec2 baseline_center, std::string_view text, float size,
                                 const glm::vec4& color, Font* font) const {
    const float width = measure_text(text, size, font);
    draw_text(canvas, {baseline_center.x - width * 0.5f, baseline_center.y}, text, size, color, font);
}

float Control::measure_text(std::string_view text, float size, Font* font) {
    Font* f = font_or_default(font);
    // With no font or no positive size the width is 0, so callers need not check first.
    return f && size > 0.0f ? f->measure(text, size) : 0.0f;
}

Font* Control::font_or_default(Font* font) { return font ? font : FontLibrary::shared().regular(); }

} // namespace engine
