/*
 * Checks how a node takes in children: where an inserted child lands among its siblings, which
 * tree hooks run for it, and what happens when the node handed over still belongs to another
 * parent. That last case has two forms, chosen by NDEBUG: release builds must refuse and log an
 * error, debug builds must stop at an assertion.
 */
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SceneTree.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Writes its entries to and exits from the tree into a log it doesn't own, so the vector must
// outlive the node.
struct Hooks : Node {
    std::vector<std::string>* log;
    Hooks(std::string name, std::vector<std::string>* l) : Node(std::move(name)), log(l) {}
    void enter_tree() override { log->push_back("enter " + name()); }
    void exit_tree() override { log->push_back("exit " + name()); }
};

// Gives the children's names in child order, so a whole arrangement can be compared at once.
std::vector<std::string> names(const Node& parent) {
    std::vector<std::string> out;
    for (auto& c : parent.children()) out.push_back(c->name());
    return out;
}

} // namespace

TEST(Node, AddChildAtPlacesTheChild) {
    struct Case { size_t index; std::vector<std::string> order; };
    const Case cases[] = {
        {0, {"n", "a", "b", "c"}},
        {1, {"a", "n", "b", "c"}},
        {3, {"a", "b", "c", "n"}},
        {99, {"a", "b", "c", "n"}},  // past the end: last
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.index);
        std::vector<std::string> log;
        SceneTree tree;
        Node* parent = tree.root()->add<Node>("p");
        for (const char* n : {"a", "b", "c"}) parent->add<Hooks>(n, &log);
        // Drops the "enter" lines of a, b and c, leaving only what the insertion causes.
        log.clear();
        Node* added = parent->add_child_at(k.index, std::make_unique<Hooks>("n", &log));
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->parent(), parent);
        EXPECT_EQ(names(*parent), k.order);
        // Only the new child entered; its siblings stayed.
        EXPECT_EQ(log, (std::vector<std::string>{"enter n"}));
    }
}

TEST(Node, AddingANodeThatStillHasAParentIsRefused) {
#ifndef NDEBUG
    GTEST_SKIP() << "debug builds stop at the assertion (see the death test below)";
#endif
    std::vector<std::string> log;  // outlives the tree, whose nodes write to it
    SceneTree tree;
    Node* home = tree.root()->add<Node>("casa");
    Node* other = tree.root()->add<Node>("otro");
    Node* node = home->add<Hooks>("viajero", &log);
    log.clear();

    // Both ways of adding are tried on the same node, which works because a refusal leaves the
    // node, its parent and the log untouched for the next round.
    for (bool at_index : {false, true}) {
        SCOPED_TRACE(at_index ? "add_child_at" : "add_child");
        LogCapture captured;
        // Ownership handed over wrongly: the node's parent still owns it.
        std::unique_ptr<Node> stolen(node);
        // The refused call must give up the pointer without deleting the node, as home still owns
        // it; otherwise the checks below would read freed memory.
        Node* added = at_index ? other->add_child_at(0, std::move(stolen)) : other->add_child(std::move(stolen));
        EXPECT_EQ(added, nullptr);
        // Left where it was, and still alive there.
        EXPECT_EQ(node->parent(), home);
        EXPECT_EQ(home->child_count(), 1u);
        EXPECT_EQ(home->child(0), node);
        EXPECT_EQ(other->child_count(), 0u);
        EXPECT_TRUE(node->is_inside_tree());
        EXPECT_TRUE(log.empty()) << "it neither left nor entered the tree";
        ASSERT_EQ(captured.lines().size(), 1u);
        EXPECT_EQ(captured.lines()[0].level, LogLevel::Error);
        for (const char* name : {"viajero", "casa", "otro"})
            EXPECT_TRUE(captured.contains(name, LogLevel::Error)) << name << " in: " << captured.lines()[0].text;
    }
    // Taken out first, it moves.
    std::unique_ptr<Node> taken = home->remove_child(node);
    EXPECT_EQ(other->add_child(std::move(taken)), node);
    EXPECT_EQ(node->parent(), other);
    // The log was still empty after both refusals, so these two lines come from the move alone.
    EXPECT_EQ(log, (std::vector<std::string>{"exit viajero", "enter viajero"}));
}

#ifndef NDEBUG
TEST(NodeDeathTest, AddingANodeThatStillHasAParentAssertsInDebugBuilds) {
    SceneTree tree;
    Node* home = tree.root()->add<Node>("casa");
    Node* node = home->add<Node>("viajero");
    Node* other = tree.root()->add<Node>("otro");
    // The statement runs in a child process, so the second owner of the node is never made in this
    // one, where the tree frees it as usual.
    EXPECT_DEATH(other->add_child(std::unique_ptr<Node>(node)), "still has a parent");
}
#endif
