#include "PhysicsFixture.h"

#include "engine/physics/TriggerVolume.h"

#include <memory>
#include <vector>

using namespace physics_test;

namespace {

class TriggerVolumeTest : public PhysicsFixture {
protected:
    std::vector<std::string> log;

    // Bodies leaving the tree are still reported: take the world down while the log lives.
    ~TriggerVolumeTest() override { tree.root()->remove_child(world); }

    TriggerVolume* trigger(const glm::vec3& at, float radius) {
        auto* t = world->add<TriggerVolume>();
        t->set_sphere(radius);
        t->set_position(at);
        t->body_entered.connect([this](CollisionBody* b) { log.push_back("in " + b->name()); });
        t->body_exited.connect([this](CollisionBody* b) { log.push_back("out " + b->name()); });
        return t;
    }
    CharacterBody* named(const char* name, const glm::vec3& at) {
        CharacterBody* c = capsule(at);
        c->set_name(name);
        return c;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) tree.frame(SceneTree::PHYSICS_STEP);
    }
};

using Log = std::vector<std::string>;

} // namespace

TEST_F(TriggerVolumeTest, ReportsOneEntryForABodyThatComesInAndStays) {
    trigger({0, 0.7f, 0}, 0.85f);
    CharacterBody* c = named("player", {-4, 0, 0});
    steps(5);
    EXPECT_EQ(log, Log{});
    c->set_position({-1, 0, 0});  // the capsule's side now overlaps the sphere
    steps(1);
    EXPECT_EQ(log, Log{"in player"});
    c->set_position({0, 0, 0});
    steps(30);
    EXPECT_EQ(log, Log{"in player"});
    c->set_position({4, 0, 0});
    steps(1);
    EXPECT_EQ(log, (Log{"in player", "out player"}));
}

TEST_F(TriggerVolumeTest, DoesNotSeeABodyOnALayerOutsideItsMask) {
    TriggerVolume* t = trigger({0, 0.7f, 0}, 0.85f);
    t->set_collision_mask(1u << 1);
    CharacterBody* c = named("critter", {0, 0, 0});  // on layer 1 only
    steps(10);
    EXPECT_EQ(log, Log{});
    c->set_collision_layer(1u | (1u << 1));
    steps(1);
    EXPECT_EQ(log, Log{"in critter"});
}

TEST_F(TriggerVolumeTest, ABodyThatLeavesEveryLayerLeavesTheTrigger) {
    trigger({0, 0.7f, 0}, 0.85f);
    CharacterBody* c = named("player", {0, 0, 0});
    steps(1);
    c->leave_all_layers();  // the player died: seen by nothing
    steps(1);
    EXPECT_EQ(log, (Log{"in player", "out player"}));
    steps(10);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TriggerVolumeTest, ReportsEveryBodyOnceAndTheOnesThatGo) {
    trigger({0, 0.7f, 0}, 2.0f);
    named("a", {0.5f, 0, 0});
    CharacterBody* b = named("b", {-0.5f, 0, 0});
    steps(3);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(std::count(log.begin(), log.end(), "in a"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "in b"), 1);
    log.clear();
    b->set_enabled(false);
    steps(1);
    EXPECT_EQ(log, Log{"out b"});
    log.clear();
    b->queue_free();  // switched off already: nothing more to tell
    steps(2);
    EXPECT_EQ(log, Log{});
}

TEST_F(TriggerVolumeTest, ABodyFreedInsideIsReportedLeaving) {
    trigger({0, 0.7f, 0}, 0.85f);
    CharacterBody* c = named("player", {0, 0, 0});
    steps(1);
    c->queue_free();
    steps(1);
    EXPECT_EQ(log, (Log{"in player", "out player"}));
}

TEST_F(TriggerVolumeTest, MovesWithItsNode) {
    // A bobbing pickup: its sphere goes up and down with it; a character
    // stands still beside its lowest point.
    auto* pickup = world->add<Node3D>();
    auto* t = pickup->add<TriggerVolume>();
    t->set_sphere(0.45f);
    t->body_entered.connect([this](CollisionBody* b) { log.push_back("in " + b->name()); });
    pickup->set_position({0, 3, 0});
    named("player", {0.7f, 0, 0});
    steps(3);
    EXPECT_EQ(log, Log{});
    pickup->set_position({0, 0.5f, 0});  // moved in a frame update, seen after the next step
    steps(1);
    EXPECT_EQ(log, Log{"in player"});
}

TEST_F(TriggerVolumeTest, ABoxTriggerTurnsWithItsNode) {
    // A long thin box along x; turned a quarter about y it lies along z.
    TriggerVolume* t = world->add<TriggerVolume>();
    t->set_box({10, 1, 0.4f});
    t->body_entered.connect([this](CollisionBody* b) { log.push_back("in " + b->name()); });
    named("player", {0, 0, 3});
    steps(2);
    EXPECT_EQ(log, Log{});
    t->set_rotation({0, 1.5707963f, 0});
    steps(1);
    EXPECT_EQ(log, Log{"in player"});
}

TEST_F(TriggerVolumeTest, HandlersMayRemoveTriggersAndAddNewOnes) {
    // Two pickups on one spot: whichever is told first frees the other at
    // once and puts up a new one, which reports on the next step.
    Ref<TriggerVolume> a = trigger({0, 0.7f, 0}, 0.85f), b = trigger({0, 0.7f, 0}, 0.85f);
    auto take = [&](Ref<TriggerVolume> other) {
        if (TriggerVolume* o = other.get()) {
            world->remove_child(o);  // destroyed here, in the middle of the reports
            trigger({0, 0.7f, 0}, 0.85f);
        }
    };
    a->body_entered.connect([&, b](CollisionBody*) { take(b); });
    b->body_entered.connect([&, a](CollisionBody*) { take(a); });
    named("player", {0, 0, 0});
    steps(1);
    EXPECT_EQ(log, Log{"in player"});
    EXPECT_TRUE(!a.get() != !b.get());
    steps(1);
    EXPECT_EQ(log, (Log{"in player", "in player"}));
    steps(5);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TriggerVolumeTest, TellsNothingWhilePaused) {
    trigger({0, 0.7f, 0}, 0.85f);
    named("player", {0, 0, 0});
    tree.set_paused(true);
    steps(5);
    EXPECT_EQ(log, Log{});
    tree.set_paused(false);
    steps(1);
    EXPECT_EQ(log, Log{"in player"});
}

TEST_F(TriggerVolumeTest, RefusesShapesThatAreNotSound) {
    auto* t = world->add<TriggerVolume>();
    EXPECT_FALSE(t->set_sphere(0));
    EXPECT_FALSE(t->set_sphere(NAN));
    EXPECT_FALSE(t->set_box({1, -1, 1}));
    EXPECT_FALSE(t->is_active());
    EXPECT_TRUE(t->set_box({1, 1, 1}));
    EXPECT_TRUE(t->is_active());
}
