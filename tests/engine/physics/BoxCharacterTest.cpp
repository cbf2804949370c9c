// The riverbank character: a box held to z = 0 on levels built of unit tiles.
#include "PhysicsFixture.h"

#include <vector>

using namespace physics_test;

namespace {

constexpr float RUN = 8.1f;
constexpr float HALF_WIDTH = 0.36f;

// Tiles one unit square in x and y, 3 deep behind the plane, as the level's
// colliders stand. Either every tile a box of one body, or a body per tile:
// seams between boxes of one body and between bodies must both be smooth.
struct Tiles {
    PhysicsWorld* world;
    bool body_per_tile;
    StaticBody* shared = nullptr;
    void add(int column, int row) {
        StaticBody* b = body_per_tile || !shared ? world->add<StaticBody>() : shared;
        if (!body_per_tile) shared = b;
        b->add_box({1, 1, 3}, glm::vec3(column + 0.5f, row + 0.5f, -1.0f));
    }
};

class BoxCharacterTest : public PhysicsFixture, public ::testing::WithParamInterface<bool> {
protected:
    Tiles tiles{world, GetParam()};
};

} // namespace

TEST_P(BoxCharacterTest, RunsAlongTilesAndJumpsOntoAStepWithoutSnagging) {
    for (int c = 0; c < 30; ++c) tiles.add(c, 0);   // the ground, top at 1
    for (int c = 12; c < 30; ++c) tiles.add(c, 1);  // a step one tile up from x = 12
    CharacterBody* c = box_character({2, 1.2f, 0});
    settle(c, 10);
    ASSERT_TRUE(c->is_on_floor());

    bool jumped = false, landed = false;
    for (int i = 0; i < 200 && c->position().x < 25; ++i) {
        glm::vec3 v = c->velocity();
        if (!jumped && c->position().x >= 12 - 1.2f) {
            v.y = 17;
            jumped = true;
        }
        c->set_velocity({RUN, v.y, 0});
        fall_step(c);
        SCOPED_TRACE(testing::Message() << "step " << i << " at x " << c->position().x);
        ASSERT_EQ(c->velocity().x, RUN);  // never caught on a seam or an edge
        ASSERT_EQ(c->position().z, 0.0f);
        if (!jumped) {
            ASSERT_TRUE(c->is_on_floor());
            ASSERT_NEAR(c->position().y, 1.0f, 0.01f);
        }
        if (landed) {
            ASSERT_TRUE(c->is_on_floor());
            ASSERT_NEAR(c->position().y, 2.0f, 0.01f);
        }
        landed = landed || (jumped && c->is_on_floor());
    }
    EXPECT_TRUE(landed);
    EXPECT_GE(c->position().x, 25.0f);
}

TEST_P(BoxCharacterTest, JumpingFromAgainstAStepGetsOntoItsTop) {
    for (int c = 0; c < 30; ++c) tiles.add(c, 0);
    for (int c = 12; c < 30; ++c) tiles.add(c, 1);
    CharacterBody* c = box_character({10, 1.2f, 0});
    for (int i = 0; i < 30; ++i) run_step(c, RUN, 0);  // pressed against the step
    ASSERT_TRUE(c->is_on_wall());
    ASSERT_NEAR(c->position().x, 12 - HALF_WIDTH, 0.01f);
    c->set_velocity({RUN, 17, 0});
    for (int i = 0; i < 40; ++i) run_step(c, RUN, 0);
    EXPECT_TRUE(c->is_on_floor());
    EXPECT_NEAR(c->position().y, 2.0f, 0.01f);
    EXPECT_GT(c->position().x, 13.0f);
}

TEST_P(BoxCharacterTest, RisingAndFallingAlongAWallOfStackedTilesIsNotCaught) {
    for (int c = 0; c < 12; ++c) tiles.add(c, 0);
    for (int r = 1; r < 9; ++r) tiles.add(6, r);  // a wall of eight tiles, one above another
    CharacterBody* c = box_character({6 - HALF_WIDTH - 0.5f, 1.2f, 0});
    settle(c, 10);
    // Jump pressed into the wall, then fall back along it: the vertical speed
    // must follow gravity exactly past every seam.
    c->set_velocity({RUN, 17, 0});
    float vy = 17;
    for (int i = 0; i < 60; ++i) {
        run_step(c, RUN, 0);
        vy = std::max(vy - GRAVITY * DT, -TERMINAL);
        if (c->is_on_floor()) break;
        SCOPED_TRACE(testing::Message() << "step " << i << " at y " << c->position().y);
        ASSERT_NEAR(c->velocity().y, vy, 1e-4f);
        if (i > 5) {
            ASSERT_TRUE(c->is_on_wall());
        }
    }
    EXPECT_TRUE(c->is_on_floor());
    EXPECT_NEAR(c->position().y, 1.0f, 0.01f);
    EXPECT_NEAR(c->position().x, 6 - HALF_WIDTH, 0.01f);
}

TEST_P(BoxCharacterTest, FallsThroughAGapOnlyItFits) {
    // A gap of one tile between runs of ground: the 0.72 wide box drops into it.
    for (int c = 0; c < 30; ++c)
        if (c != 10) tiles.add(c, 1);
    for (int c = 0; c < 30; ++c) tiles.add(c, 0);
    CharacterBody* c = box_character({10.5f, 3, 0});
    settle(c, 40);
    EXPECT_TRUE(c->is_on_floor());
    EXPECT_NEAR(c->position().y, 1.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Tiles, BoxCharacterTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "BodyPerTile" : "OneBody"; });
