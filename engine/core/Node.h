#pragma once
#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneTree;
struct InputEvent;

// Whether a node runs while the game is paused.
enum class ProcessMode {
    Inherit,   // as its parent (the root counts as Pausable)
    Pausable,  // stops while the game is paused
    Always,    // runs on while paused (services, HUDs, overlays)
};

// An object of the scene tree. A node owns its children; it is told when it
// enters and leaves the tree, and the tree calls its frame update, its
// fixed-rate physics update and its input handlers, parents before children.
class Node : public Referable {
public:
    explicit Node(std::string name = "");
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }

    // ---- the tree ----
    Node* parent() const { return parent_; }
    SceneTree* tree() const { return tree_; }
    bool is_inside_tree() const { return tree_ != nullptr; }

    // Adds a child (owned from now on) and returns it; enters the tree with its parent.
    // A node that still has a parent is refused (null, an error logged): take it
    // out with remove_child first.
    Node* add_child(std::unique_ptr<Node> child);
    // The same, placed at `index` among the children (past the end: last).
    Node* add_child_at(size_t index, std::unique_ptr<Node> child);
    template <class T, class... A>
    T* add(A&&... args) {
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = owned.get();
        add_child(std::move(owned));
        return raw;
    }
    // Detaches a child at once and hands back its ownership (it leaves the tree).
    std::unique_ptr<Node> remove_child(Node* child);
    // Removes and frees this node at the end of the current frame. From now on
    // neither it nor its subtree runs updates, physics updates or input
    // handlers; it stays in the tree until then, so pointers to it hold.
    void queue_free();
    bool is_queued_for_deletion() const { return queued_free_; }
    // Frees every child at the end of the frame.
    void queue_free_children();

    size_t child_count() const { return children_.size(); }
    Node* child(size_t i) const { return children_[i].get(); }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    Node* find_child(std::string_view name) const;
    // A descendant by a path of names separated by '/', relative to this node.
    Node* find_path(std::string_view path) const;
    template <class T>
    T* find_child_of_type() const {
        for (auto& c : children_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

    // ---- visibility: a hidden node hides its children ----
    void set_visible(bool v);
    bool visible() const { return visible_; }
    bool is_visible_in_tree() const;
    void show() { set_visible(true); }
    void hide() { set_visible(false); }

    // ---- processing ----
    void set_process_mode(ProcessMode m) { process_mode_ = m; }
    ProcessMode process_mode() const { return process_mode_; }
    // Resolved mode: Inherit climbs to the first ancestor that says.
    ProcessMode effective_process_mode() const;
    // Whether the node runs now, given the tree's pause state.
    bool can_process() const;
    // Switches the node's own frame/physics updates off and on (children unaffected).
    void set_process(bool on) { process_enabled_ = on; }
    void set_physics_process(bool on) { physics_enabled_ = on; }
    bool is_processing() const { return process_enabled_; }
    bool is_physics_processing() const { return physics_enabled_; }

    // Render/visibility layers: engine layers read it (bit i = layer i + 1).
    uint32_t layers() const { return layers_; }
    void set_layers(uint32_t mask) { layers_ = mask; }

protected:
    // Called after the node (and its parent chain) entered a tree, before its children.
    virtual void enter_tree() {}
    // Called once, after enter_tree of the node and all its children, the first time.
    virtual void ready() {}
    // Called before the node leaves the tree, after its children.
    virtual void exit_tree() {}
    // Once per displayed frame, with the frame's duration in seconds.
    virtual void update(double /*dt*/) {}
    // Once per fixed physics step (1/60 s).
    virtual void physics_update(double /*dt*/) {}
    // Every input event, in tree order. Call tree()->set_input_handled() to stop it.
    virtual void input(const InputEvent& /*event*/) {}
    // Events nothing handled (the UI gets its turn before this).
    virtual void unhandled_input(const InputEvent& /*event*/) {}
    // Told when the node is made visible or hidden (its own flag).
    virtual void visibility_changed() {}

private:
    friend class SceneTree;
    void propagate_enter(SceneTree* tree);
    void propagate_ready();
    void propagate_exit();
    void set_tree_recursive(SceneTree* tree);
    enum class Pass { Physics, Frame };
    void propagate_process(Pass pass, double dt, bool parent_pausable, bool paused);
    void propagate_input(const InputEvent& e, bool unhandled, bool parent_pausable, bool paused);

    std::string name_;
    Node* parent_ = nullptr;
    SceneTree* tree_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    ProcessMode process_mode_ = ProcessMode::Inherit;
    uint32_t layers_ = 1;
    bool visible_ = true;
    bool queued_free_ = false;
    bool ready_done_ = false;
    bool process_enabled_ = true;
    bool physics_enabled_ = true;
};

} // namespace engine
