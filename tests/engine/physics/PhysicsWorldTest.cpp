/*
 * Exercises the physics world from outside: ray and sphere casts, layer masks, switching bodies on
 * and off, and rebuilding static boxes while a character stands on them. Scenes are built in the
 * fixture's world, then checked either by a query or by stepping a character and reading where it
 * ends up. Node positions set after a body was added reach the queries through `sync_bodies` or a
 * physics step of the tree, so tests that move nodes run one of these before casting.
 */
#include "PhysicsFixture.h"

#include "engine/physics/TriggerVolume.h"

using namespace physics_test;

namespace {
class PhysicsWorldTest : public PhysicsFixture {};
} // namespace

TEST_F(PhysicsWorldTest, RayCastFindsTheFirstSolidBody) {
    StaticBody* near = box({2, -1, -1}, {3, 1, 1});
    box({5, -1, -1}, {6, 1, 1});
    auto* t = world->add<TriggerVolume>();  // triggers are never hit
    t->set_sphere(0.5f);
    // The sphere spans x from 0.5 to 1.5, across the ray and ahead of the nearer box, so a cast
    // that counted triggers would report it first.
    t->set_position({1, 0, 0});
    world->sync_bodies();

    auto hit = world->ray_cast({0, 0, 0}, {10, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, near);
    EXPECT_NEAR(hit->point.x, 2.0f, 1e-3f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f);
    // The fraction is the share of the whole ray: 2 of 10 units.
    EXPECT_NEAR(hit->fraction, 0.2f, 1e-3f);

    EXPECT_FALSE(world->ray_cast({0, 0, 0}, {1.9f, 0, 0}));  // stops short
    EXPECT_FALSE(world->ray_cast({0, 3, 0}, {10, 3, 0}));    // passes above
}

TEST_F(PhysicsWorldTest, QueriesSkipOtherLayersAndExcludedBodies) {
    StaticBody* near = box({2, -1, -1}, {3, 1, 1});
    StaticBody* far = box({5, -1, -1}, {6, 1, 1});
    // Bit 3 is outside the default mask, so the ray passes through this box and reaches the one
    // behind it.
    near->set_collision_layer(1u << 3);
    auto hit = world->ray_cast({0, 0, 0}, {10, 0, 0});  // the default mask sees layer 1 only
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, far);
    hit = world->ray_cast({0, 0, 0}, {10, 0, 0}, ALL_COLLISION_LAYERS);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, near);
    // Exclusion works on top of the mask: the full mask still matches this box, yet the cast skips
    // it and goes on to the next.
    const CollisionBody* skip[] = {near};
    hit = world->ray_cast({0, 0, 0}, {10, 0, 0}, ALL_COLLISION_LAYERS, skip);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, far);
    // Layer 0 has no bits to share with a mask, so even the full mask finds nothing.
    near->set_collision_layer(0);
    far->set_collision_layer(0);
    EXPECT_FALSE(world->ray_cast({0, 0, 0}, {10, 0, 0}, ALL_COLLISION_LAYERS));
}

TEST_F(PhysicsWorldTest, SphereCastReturnsTheSafeFraction) {
    StaticBody* wall = box({4, -2, -2}, {5, 2, 2});
    auto hit = world->sphere_cast({0, 0, 0}, {10, 0, 0}, 0.5f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, wall);
    // The sphere's centre stops a skin short of 3.5.
    float centre = hit->fraction * 10;
    EXPECT_LE(centre, 3.5f);
    EXPECT_GT(centre, 3.49f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f);
    EXPECT_NEAR(hit->point.x, 4.0f, 0.01f);
    // A sphere that passes beside the wall meets nothing.
    EXPECT_FALSE(world->sphere_cast({0, 0, 2.6f}, {10, 0, 2.6f}, 0.5f));
    // A negative radius gives no hit, although the same path met the wall above.
    EXPECT_FALSE(world->sphere_cast({0, 0, 0}, {10, 0, 0}, -1.0f));
}

TEST_F(PhysicsWorldTest, CharactersSeeOnlyTheLayersOfTheirMask) {
    floor();
    StaticBody* wall = box({2, 0, -5}, {3, 3, 5});
    wall->set_collision_layer(1u << 2);
    CharacterBody* c = capsule({0, 0, 0});
    for (int i = 0; i < 60; ++i) run_step(c, 7, 0);
    // Sixty steps at 7 units a second cover about 7 units, well past the wall's far side at 3.
    EXPECT_GT(c->position().x, 5.0f);  // through the wall it does not see

    c->set_position({0, 0, 0});
    // Bit 0 stays in the mask because the floor is on it; with bit 2 alone the character would
    // drop through the floor instead of walking up to the wall.
    c->set_collision_mask(1u | (1u << 2));
    for (int i = 0; i < 60; ++i) run_step(c, 7, 0);
    EXPECT_NEAR(c->position().x, 2.0f - 0.34f, 0.01f);
}

TEST_F(PhysicsWorldTest, ASwitchedOffBodyIsOutOfTheWorldUntilSwitchedOn) {
    floor();
    StaticBody* mound = box({2, 0, -1}, {3, 2, 1});
    // Switching takes effect for the very next cast, with no sync or step between.
    mound->set_enabled(false);
    EXPECT_FALSE(world->ray_cast({0, 1, 0}, {5, 1, 0}));
    mound->set_enabled(true);
    EXPECT_TRUE(world->ray_cast({0, 1, 0}, {5, 1, 0}));

    CharacterBody* c = capsule({0, 0, 0});
    c->set_enabled(false);  // switched off, it moves freely through everything
    c->set_velocity({0, -10, 0});
    // One move of a whole second with no gravity added: -10 x 1 puts it at -10, far below the
    // floor's top at 0.
    c->move_and_slide(1.0);
    EXPECT_NEAR(c->position().y, -10.0f, 1e-4f);
    EXPECT_FALSE(c->is_on_floor());
}

TEST_F(PhysicsWorldTest, StaticBoxesComeAndGoWhileRunning) {
    // A platform that lightning breaks: the level's colliders are cleared and rebuilt.
    StaticBody* level = world->add<StaticBody>();
    level->add_box({10, 1, 3}, glm::vec3(0, -0.5f, 0));  // ground, top at 0
    level->add_box({4, 0.5f, 3}, glm::vec3(0, 2.75f, 0));  // a platform, top at 3
    CharacterBody* c = capsule({0, 3.5f, 0});
    settle(c);
    ASSERT_NEAR(c->position().y, 3.0f, 0.01f);
    level->clear_boxes();
    // A body with no boxes left is inactive until a box is added again.
    EXPECT_FALSE(level->is_active());
    level->add_box({10, 1, 3}, glm::vec3(0, -0.5f, 0));
    EXPECT_EQ(level->box_count(), 1u);
    settle(c, 60);
    EXPECT_NEAR(c->position().y, 0.0f, 0.01f);
    EXPECT_TRUE(c->is_on_floor());

    // Removing the body at once, and adding a new one in its place.
    std::unique_ptr<Node> gone = world->remove_child(level);
    // `remove_child` hands over ownership, so the body is destroyed here and `level` must not be
    // used afterwards.
    gone.reset();
    EXPECT_FALSE(world->ray_cast({0, 1, 0}, {0, -1, 0}));
    // Its top is at -0.5, lower than the old ground, so the final height shows which ground the
    // character rests on.
    box({-5, -1, -5}, {5, -0.5f, 5});
    settle(c, 60);
    EXPECT_NEAR(c->position().y, -0.5f, 0.01f);
}

TEST_F(PhysicsWorldTest, BodiesPickUpTheirPlaceAtTheStartOfTheStep) {
    // A static body placed after it entered the tree, and a parent that moves.
    auto* holder = world->add<Node3D>();
    auto* b = holder->add<StaticBody>();
    b->add_box({1, 1, 1});
    b->set_position({3, 0, 0});
    holder->set_position({0, 0, 2});
    // One step picks up both offsets: the box is centred at x 3, z 2, and its near face is at 2.5.
    tree.frame(SceneTree::PHYSICS_STEP);
    auto hit = world->ray_cast({0, 0, 2}, {10, 0, 2});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.x, 2.5f, 1e-3f);
    holder->set_position({0, 0, 0});
    world->sync_bodies();
    EXPECT_FALSE(world->ray_cast({0, 0, 2}, {10, 0, 2}));
}

TEST_F(PhysicsWorldTest, BodiesWithoutAWorldOrASoundShapeDoNoHarm) {
    SceneTree bare;
    auto* c = bare.root()->add<CharacterBody>();  // no world above it
    c->set_capsule(0.34f, 1.3f);
    c->set_velocity({1, 0, 0});
    // With no world there is nothing to collide with, and the move is plain velocity times time.
    c->move_and_slide(1.0);
    EXPECT_NEAR(c->position().x, 1.0f, 1e-5f);
    EXPECT_EQ(c->world(), nullptr);

    auto* s = world->add<StaticBody>();
    EXPECT_EQ(s->add_box({0, 1, 1}), -1);
    EXPECT_EQ(s->add_box({1, NAN, 1}), -1);
    EXPECT_EQ(s->add_box({1, 1, 1}, glm::vec3(INFINITY, 0, 0)), -1);
    // Refused boxes are not kept, so the body still has no shape.
    EXPECT_FALSE(s->is_active());
    CharacterBody* d = capsule({0, 0, 0});
    EXPECT_FALSE(d->set_capsule(-1, 1));
    EXPECT_FALSE(d->set_box({1, 0, 1}));
    d->set_velocity({NAN, 0, 0});
    d->move_and_slide(DT);
    EXPECT_EQ(d->position(), glm::vec3(0.0f));
    // A finite velocity again, so that only the time step is bad in the next move.
    d->set_velocity({1, 0, 0});
    d->move_and_slide(NAN);
    EXPECT_EQ(d->position(), glm::vec3(0.0f));
}
