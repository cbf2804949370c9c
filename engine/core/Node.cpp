/*
 * Keeps the ownership tree of nodes and spreads entering, readiness, leaving, updates and input
 * through it by recursion. Adding a child links it first and then runs the enter and ready passes
 * if this node is in a tree; removing one runs the exit pass before unlinking. Queuing a node for
 * deletion only marks it and registers it with the SceneTree, and the mark cuts its subtree out of
 * the update and input walks. Those walks pass the pause state down, while the single-node queries
 * climb the parents for it.
 */
#include "engine/core/Node.h"

#include "engine/core/Log.h"
#include "engine/core/SceneTree.h"

#include <algorithm>
#include <cassert>

namespace engine {

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
    // Children go first, deepest first, while this node still exists.
    while (!children_.empty()) children_.pop_back();
}

Node* Node::add_child(std::unique_ptr<Node> child) { return add_child_at(children_.size(), std::move(child)); }

Node* Node::add_child_at(size_t index, std::unique_ptr<Node> child) {
    if (!child) return nullptr;
    Node* raw = child.get();
    if (raw->parent_) {
        Log::errorf("add_child: \"%s\" still has the parent \"%s\"; not added under \"%s\" (remove_child it first)",
                    raw->name_.c_str(), raw->parent_->name_.c_str(), name_.c_str());
        assert(!"add_child of a node that still has a parent");
        // Its parent owns it; this pointer must not free it.
        (void)child.release();
        return nullptr;
    }
    // Set before the enter pass, so that enter_tree can already climb to the parent.
    raw->parent_ = this;
    children_.insert(children_.begin() + std::ptrdiff_t(std::min(index, children_.size())), std::move(child));
    // The whole subtree enters before any ready runs. Under a node outside a tree neither pass
    // runs until that node enters one itself.
    if (tree_) {
        raw->propagate_enter(tree_);
        raw->propagate_ready();
    }
    return raw;
}

std::unique_ptr<Node> Node::remove_child(Node* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    // Runs while the child is still linked, so its exit hooks can still reach both parent and
    // tree.
    if (tree_) child->propagate_exit();
    std::unique_ptr<Node> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    return owned;
}

void Node::queue_free() {
    // A repeated call must not register the node twice. Outside a tree only the mark is set, and
    // propagate_enter registers the node later.
    if (queued_free_) return;
    queued_free_ = true;
    if (tree_) tree_->queue_free(this);
}

void Node::queue_free_children() {
    for (auto& c : children_) c->queue_free();
}

// Looks at direct children only; among equal names the first wins.
Node* Node::find_child(std::string_view name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

// Walks one part at a time: "../A//B" goes to the parent, to its child A, skips the empty part and
// ends at B. An empty path gives this node, and a missing name or a step above the root gives
// null. A leading '/' is just an empty part, not the root.
Node* Node::find_path(std::string_view path) const {
    const Node* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        if (part == "..") at = at->parent_;
        else if (!part.empty() && part != ".") at = at->find_child(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Node*>(at);
}

void Node::set_visible(bool v) {
    if (visible_ == v) return;
    visible_ = v;
    visibility_changed();
}

bool Node::is_visible_in_tree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

ProcessMode Node::effective_process_mode() const {
    for (const Node* n = this; n; n = n->parent_)
        if (n->process_mode_ != ProcessMode::Inherit) return n->process_mode_;
    return ProcessMode::Pausable;
}

bool Node::can_process() const {
    if (!tree_) return false;
    return !(tree_->is_paused() && effective_process_mode() == ProcessMode::Pausable);
}

// Changes the pointer through the subtree without running any enter or exit hook.
void Node::set_tree_recursive(SceneTree* tree) {
    tree_ = tree;
    for (auto& c : children_) c->set_tree_recursive(tree);
}

void Node::propagate_enter(SceneTree* tree) {
    tree_ = tree;
    // Catches up on a queue_free made while the node was outside a tree.
    if (queued_free_) tree->queue_free(this);
    enter_tree();
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->propagate_enter(tree);
}

// Children come first, so ready can count on theirs being done. The flag outlives leaving the
// tree, so entering again brings no second ready.
void Node::propagate_ready() {
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->propagate_ready();
    if (!ready_done_) {
        ready_done_ = true;
        ready();
    }
}

// The mirror of entering: last child first, and tree_ is cleared only after exit_tree has used it.
void Node::propagate_exit() {
    for (size_t i = children_.size(); i-- > 0;) children_[i]->propagate_exit();
    exit_tree();
    tree_ = nullptr;
}

namespace {

// Children may be added or removed while we walk them; after each child we
// find our place again so that no sibling runs twice or is skipped. The visit
// returns false to stop the walk.
template <class Visit>
void for_each_child_safely(std::vector<std::unique_ptr<Node>>& children, Visit visit) {
    for (size_t i = 0; i < children.size(); ++i) {
        Node* c = children[i].get();
        if (!visit(c)) return;
        // The visit may have freed c, so from here it is only compared as an address. With A, B,
        // C: if B removes A, B is found at 0 and C is next; if B removes itself, C slides into
        // slot 1, and i steps back to 0 and on to 1.
        if (i < children.size() && children[i].get() == c) continue;
        auto it = std::find_if(children.begin(), children.end(), [c](auto& p) { return p.get() == c; });
        if (it != children.end()) {
            i = size_t(it - children.begin());
        } else {
            // c left: whatever moved into its slot is next.
            --i;  // wraps at 0, and ++i brings it back
        }
    }
}

} // namespace

void Node::propagate_process(Pass pass, double dt, bool parent_pausable, bool paused) {
    if (queued_free_) return;  // on its way out, with its subtree
    // Inherit takes the answer handed down, which saves climbing the parents for every node.
    bool pausable = process_mode_ == ProcessMode::Inherit ? parent_pausable : process_mode_ == ProcessMode::Pausable;
    // Pausing skips only this node's own hook. The walk still goes on to the children, so an
    // Always node below a paused one keeps running.
    if (!(paused && pausable)) {
        if (pass == Pass::Physics) {
            if (physics_enabled_) physics_update(dt);
        } else if (process_enabled_) {
            update(dt);
        }
        if (queued_free_) return;  // it queued itself just now
    }
    for_each_child_safely(children_, [&](Node* c) {
        c->propagate_process(pass, dt, pausable, paused);
        return true;
    });
}

void Node::propagate_input(const InputEvent& e, bool unhandled, bool parent_pausable, bool paused) {
    if (!tree_ || tree_->is_input_handled() || queued_free_) return;
    bool pausable = process_mode_ == ProcessMode::Inherit ? parent_pausable : process_mode_ == ProcessMode::Pausable;
    if (!(paused && pausable)) {
        if (unhandled) unhandled_input(e);
        else input(e);
        if (queued_free_) return;
    }
    for_each_child_safely(children_, [&](Node* c) {
        c->propagate_input(e, unhandled, pausable, paused);
        // tree_ is read again because a handler may have taken this node out of the tree. Once the
        // event is handled, the remaining siblings don't get it.
        return tree_ && !tree_->is_input_handled();
    });
}

} // namespace engine
