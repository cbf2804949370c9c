/*
 * Lets interface tests drive a real scene tree with no visible window. UiScene builds the tree,
 * the interface and a game node that records each event reaching its unhandled_input, and its
 * helpers turn clicks, keys and text into events. These go straight to dispatch_event, so a test
 * can check the outcome right after the call; the helpers advance time only through frame(). The
 * free functions then search the tree by node type or by text.
 */
#pragma once
#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Control.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Label.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace testing_support {

// Stands for the game under the interface: counts the events nobody used.
struct GameBeneath : engine::Node {
    int mouse_presses = 0;
    std::vector<engine::InputEvent> events;
    GameBeneath() : engine::Node("GameBeneath") {}
    void unhandled_input(const engine::InputEvent& e) override {
        events.push_back(e);
        // Only the press counts: a click whose two halves both fall through adds one here but two
        // MouseButton entries to `events`.
        if (e.type == engine::InputEvent::Type::MouseButton && e.pressed) ++mouse_presses;
    }
    int count(engine::InputEvent::Type type) const {
        int n = 0;
        for (auto& e : events) n += e.type == type;
        return n;
    }
};

// A tree with the interface installed, the navigation actions bound, a
// headless 1280 × 720 window and the game beneath; events are handled at once.
struct UiScene {
    // Declared before `tree`, so it is built first and destroyed last; the tree is given its
    // address.
    engine::HeadlessPlatform platform{{1280, 720}};
    engine::SceneTree tree;
    engine::Gui* gui = nullptr;
    GameBeneath* game = nullptr;

    UiScene() {
        tree.set_platform(&platform);
        engine::add_ui_navigation_actions(tree.input());
        gui = engine::Gui::install(tree);
        game = tree.root()->add<GameBeneath>();
    }
    // Runs before the members are destroyed, so the tree is torn down with no platform set.
    ~UiScene() { tree.set_platform(nullptr); }

    template <class T, class... A>
    T* add(A&&... args) {
        return tree.root()->add<T>(std::forward<A>(args)...);
    }
    void frame() { tree.frame(1.0 / 60.0); }
    void send(const engine::InputEvent& e) { tree.dispatch_event(e); }

    // Window pixels.
    void move(glm::vec2 p) { send(engine::InputEvent::mouse_motion_event(p, {0, 0})); }
    void press(glm::vec2 p, bool touch = false) { send(mouse(true, p, touch)); }
    void release(glm::vec2 p, bool touch = false) { send(mouse(false, p, touch)); }
    void click(glm::vec2 p, bool touch = false) {
        // A mouse has to arrive before it can press, so a motion goes first; a finger lands with
        // no hover.
        if (!touch) move(p);
        press(p, touch);
        release(p, touch);
    }
    void key(engine::Key k) {
        send(engine::InputEvent::key_event(k, true));
        send(engine::InputEvent::key_event(k, false));
    }
    void type(std::string text) { send(engine::InputEvent::text_event(std::move(text))); }

    static engine::InputEvent mouse(bool down, glm::vec2 p, bool touch) {
        auto e = engine::InputEvent::mouse_button_event(engine::MouseButton::Left, down, p);
        // A touch is the same left-button event with this flag set.
        e.from_touch = touch;
        return e;
    }
};

inline glm::vec2 center_of(engine::Control& c) {
    // A control at (100, 40) sized 200 × 60 gives (200, 70).
    const engine::Rect2 r = c.global_rect();
    return r.position + r.size * 0.5f;
}

// Every node of a kind under `node`, in tree order.
template <class T>
void collect(engine::Node& node, std::vector<T*>& out) {
    // The node itself is tested before its children, and the cast also accepts classes derived
    // from T.
    if (auto* t = dynamic_cast<T*>(&node)) out.push_back(t);
    for (auto& child : node.children()) collect(*child, out);
}
template <class T>
std::vector<T*> all_of(engine::Node& node) {
    std::vector<T*> out;
    collect(node, out);
    return out;
}

inline std::vector<std::string> button_texts(engine::Node& node) {
    std::vector<std::string> out;
    for (auto* b : all_of<engine::Button>(node)) out.push_back(b->text());
    return out;
}

inline std::vector<std::string> label_texts(engine::Node& node) {
    std::vector<std::string> out;
    for (auto* l : all_of<engine::Label>(node)) out.push_back(l->text());
    return out;
}

inline engine::Button* button_with_text(engine::Node& node, const std::string& text) {
    // With duplicate texts the first in tree order wins; no match gives null, so check before use.
    for (auto* b : all_of<engine::Button>(node))
        if (b->text() == text) return b;
    return nullptr;
}

inline engine::Label* label_with_text(engine::Node& node, const std::string& text) {
    for (auto* l : all_of<engine::Label>(node))
        if (l->text() == text) return l;
    return nullptr;
}

} // namespace testing_support
