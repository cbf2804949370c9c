#include "PhysicsFixture.h"

#include <numbers>
#include <vector>

using namespace physics_test;

namespace {

constexpr float R = 0.34f;  // the trail player's capsule radius
constexpr float TRAIL_FLOOR_ANGLE = 50.0f * std::numbers::pi_v<float> / 180.0f;

class CharacterBodyTest : public PhysicsFixture {};

} // namespace

TEST_F(CharacterBodyTest, StandsOnTheFloorAndStaysThere) {
    floor();
    CharacterBody* c = capsule({0, 0.5f, 0});
    settle(c);
    EXPECT_TRUE(c->is_on_floor());
    EXPECT_FALSE(c->is_on_wall());
    EXPECT_NEAR(c->position().y, 0.0f, 0.01f);
    EXPECT_GE(c->position().y, 0.0f);
    EXPECT_NEAR(c->floor_normal().y, 1.0f, 1e-4f);
    EXPECT_EQ(c->velocity().y, 0.0f);  // landing ends the fall: gravity does not pile up
}

TEST_F(CharacterBodyTest, WalkingIntoAWallSlidesAlongIt) {
    floor();
    box({2, 0, -20}, {3, 3, 20});
    CharacterBody* c = capsule({0, 0, 0});
    settle(c, 5);
    for (int i = 0; i < 60; ++i) run_step(c, 7.0f, 3.0f);
    EXPECT_TRUE(c->is_on_wall());
    EXPECT_NEAR(c->wall_normal().x, -1.0f, 1e-3f);
    EXPECT_LE(c->position().x, 2.0f - R);
    EXPECT_GT(c->position().x, 2.0f - R - 0.01f);
    // The part along the wall is kept whole: a second at 3 along z.
    EXPECT_NEAR(c->position().z, 3.0f, 1e-3f);
    EXPECT_NEAR(c->velocity().z, 3.0f, 1e-5f);
    EXPECT_NEAR(c->velocity().x, 0.0f, 1e-5f);
    EXPECT_TRUE(c->is_on_floor());
}

TEST_F(CharacterBodyTest, WalkingDiagonallyIntoACornerStopsWithoutJitter) {
    struct Case {
        const char* name;
        float second_wall_turn;  // radians about y of the second wall
    };
    for (const Case& k : {Case{"square corner", 0.0f}, Case{"sharp corner", 0.5f}}) {
        SCOPED_TRACE(k.name);
        SceneTree t;
        auto* w = t.root()->add<PhysicsWorld>();
        auto* s = w->add<StaticBody>();
        s->add_box({100, 1, 100}, glm::vec3(0, -0.5f, 0));
        s->add_box({1, 3, 10}, glm::vec3(2.5f, 1.5f, -3));  // wall facing -x, up to z = 2
        s->add_box({10, 3, 1}, Transform3D::scaled_then_rotated({-2, 1.5f, 2.5f}, {1, 1, 1}, {0, k.second_wall_turn, 0}));
        auto* c = w->add<CharacterBody>();
        c->set_capsule(R, 1.3f);
        std::vector<glm::vec3> last;
        for (int i = 0; i < 150; ++i) {
            run_step(c, 7.0f, 7.0f);
            if (i >= 120) last.push_back(c->position());
        }
        for (const glm::vec3& p : last) {
            EXPECT_NEAR(p.x, last.front().x, 1e-5f);
            EXPECT_NEAR(p.z, last.front().z, 1e-5f);
        }
        EXPECT_LE(last.back().x, 2.0f - R);
        EXPECT_TRUE(c->is_on_wall());
    }
}

TEST_F(CharacterBodyTest, JumpLandsOnTopOfABoxOneHigh) {
    struct Case {
        const char* name;
        float start_x;
    };
    // From a run-up, and from standing pressed against the box's side.
    for (const Case& k : {Case{"run-up", 0.0f}, Case{"pressed against it", 1.5f - R}}) {
        SCOPED_TRACE(k.name);
        SceneTree t;
        auto* w = t.root()->add<PhysicsWorld>();
        auto* s = w->add<StaticBody>();
        s->add_box({100, 1, 100}, glm::vec3(0, -0.5f, 0));
        s->add_box({4, 1, 4}, glm::vec3(3.5f, 0.5f, 0));  // x from 1.5 to 5.5, top at 1
        auto* c = w->add<CharacterBody>();
        c->set_capsule(R, 1.3f);
        c->set_max_floor_angle(TRAIL_FLOOR_ANGLE);
        c->set_position({k.start_x, 0, 0});
        settle(c, 5);
        c->set_velocity({7, 17, 0});
        for (int i = 0; i < 40; ++i) run_step(c, 7.0f, 0.0f);
        EXPECT_TRUE(c->is_on_floor());
        EXPECT_NEAR(c->position().y, 1.0f, 0.01f);
        EXPECT_GT(c->position().x, 1.5f);
    }
}

TEST_F(CharacterBodyTest, NoJumpClearsAWallOfEightPointSix) {
    floor();
    box({2, 0, -20}, {3, 8.6f, 20});
    CharacterBody* c = capsule({0, 0, 0});
    float highest = 0;
    for (int i = 0; i < 600; ++i) {
        glm::vec3 v = c->velocity();
        if (c->is_on_floor()) v.y = 17.0f;  // jumps again as soon as it lands
        c->set_velocity({7.0f, v.y, 0});
        fall_step(c, v.y > 0 ? 66.0f : GRAVITY);  // the held jump's lower gravity
        highest = std::max(highest, c->position().y);
        ASSERT_LE(c->position().x, 2.0f - R) << "step " << i;
    }
    EXPECT_GT(highest, 2.0f);  // it did jump, about 17^2 / (2 x 66) high
    EXPECT_LT(highest, 8.6f);
}

TEST_F(CharacterBodyTest, SnapKeepsTheFloorDownALowStepButNotOffALedge) {
    struct Case {
        float drop;
        bool keeps_floor;
    };
    for (const Case& k : {Case{0.3f, true}, Case{1.0f, false}}) {
        SCOPED_TRACE(k.drop);
        SceneTree t;
        auto* w = t.root()->add<PhysicsWorld>();
        auto* s = w->add<StaticBody>();
        s->add_box({12, 1, 10}, glm::vec3(-4, k.drop - 0.5f, 0));  // upper floor up to x = 2
        s->add_box({20, 1, 10}, glm::vec3(12, -0.5f, 0));          // lower floor, top at 0
        auto* c = w->add<CharacterBody>();
        c->set_capsule(R, 1.3f);
        c->set_max_floor_angle(TRAIL_FLOOR_ANGLE);
        c->set_snap_length(0.4f);
        c->set_position({0, k.drop, 0});
        settle(c, 5);
        bool always_on_floor = true;
        for (int i = 0; i < 60; ++i) {
            run_step(c, 7.0f, 0.0f);
            always_on_floor = always_on_floor && c->is_on_floor();
        }
        EXPECT_EQ(always_on_floor, k.keeps_floor);
        EXPECT_GT(c->position().x, 6.0f);
        EXPECT_NEAR(c->position().y, 0.0f, 0.01f);
        EXPECT_TRUE(c->is_on_floor());
    }
}

TEST_F(CharacterBodyTest, NoSnapWhileMovingUp) {
    floor();
    CharacterBody* c = capsule({0, 0, 0});
    c->set_snap_length(0.4f);
    settle(c, 5);
    c->set_velocity({0, 17, 0});
    c->move_and_slide(DT);
    EXPECT_FALSE(c->is_on_floor());
    EXPECT_GT(c->position().y, 0.2f);
}

TEST_F(CharacterBodyTest, JumpingIntoACeilingReportsItAndEndsTheRise) {
    floor();
    box({-5, 2.5f, -5}, {5, 3.5f, 5});  // underside at 2.5
    CharacterBody* c = capsule({0, 0, 0});
    settle(c, 5);
    c->set_velocity({0, 17, 0});
    int hit_step = -1;
    for (int i = 0; i < 30 && hit_step < 0; ++i) {
        fall_step(c);
        if (c->is_on_ceiling()) hit_step = i;
        EXPECT_LE(c->position().y + 1.3f, 2.5f) << "step " << i;
    }
    ASSERT_GE(hit_step, 0);
    EXPECT_LE(c->velocity().y, 0.0f);
    EXPECT_NEAR(c->position().y + 1.3f, 2.5f, 0.01f);
    fall_step(c);
    EXPECT_LT(c->position().y + 1.3f, 2.49f);  // on its way down at once
    settle(c);
    EXPECT_TRUE(c->is_on_floor());
}

TEST_F(CharacterBodyTest, CapsuleOnABoxEdgeStandsOrSlidesOffByTheFloorAngle) {
    // The capsule's axis stands `beyond` past the edge of a box whose top is
    // at 0. Its round bottom meets the edge at asin(beyond / radius) from the
    // vertical (a hair less: Bullet rounds the box's edge by 0.001).
    struct Case {
        float degrees;
        float beyond;
        bool stands;
    };
    const Case cases[] = {
        {50, 0.10f, true}, {50, 0.24f, true}, {50, 0.28f, false}, {50, 0.33f, false},
        {45, 0.22f, true}, {45, 0.25f, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.degrees << " degrees, " << k.beyond << " beyond the edge");
        SceneTree t;
        auto* w = t.root()->add<PhysicsWorld>();
        auto* s = w->add<StaticBody>();
        s->add_box({4, 4, 4}, glm::vec3(-2, -2, 0));  // edge along z at x = 0, top at 0
        auto* c = w->add<CharacterBody>();
        c->set_capsule(R, 1.3f);
        c->set_max_floor_angle(k.degrees * std::numbers::pi_v<float> / 180);
        c->set_position({k.beyond, 0.05f, 0});
        for (int i = 0; i < 60; ++i) fall_step(c);
        if (k.stands) {
            EXPECT_TRUE(c->is_on_floor());
            EXPECT_NEAR(c->position().x, k.beyond, 1e-3f);
            EXPECT_GT(c->position().y, -0.2f);  // resting on the edge, a little below the top
        } else {
            EXPECT_FALSE(c->is_on_floor());
            EXPECT_LT(c->position().y, -1.0f);  // slid off and fell
            EXPECT_GE(c->position().x, R - 0.01f);
        }
    }
}

TEST_F(CharacterBodyTest, FastMovesNeverTunnelThroughThinBoxes) {
    // A fall at the terminal speed onto a board 2 cm thick.
    box({-2, -0.02f, -2}, {2, 0, 2});
    CharacterBody* c = capsule({0, 20, 0});
    c->set_velocity({0, -TERMINAL, 0});
    for (int i = 0; i < 120; ++i) fall_step(c);
    EXPECT_TRUE(c->is_on_floor());
    EXPECT_NEAR(c->position().y, 0.0f, 0.01f);

    // Sideways at 60 units a step (3600 per second) into a thin wall.
    box({5, -1, -2}, {5.02f, 3, 2});
    c->set_velocity({3600, 0, 0});
    c->move_and_slide(DT);
    EXPECT_LE(c->position().x, 5.0f - R);
    EXPECT_TRUE(c->is_on_wall());
}

TEST_F(CharacterBodyTest, PushesItselfOutOfABoxItStartsIn) {
    box({-1, 0, -1}, {1, 2, 1});
    CharacterBody* c = capsule({0.8f, 0.3f, 0});  // mostly outside the +x face
    c->move_and_slide(DT);
    EXPECT_LE(capsule_depth_in_box(c->position(), R, 1.3f, {-1, 0, -1}, {1, 2, 1}), 1e-4f);
    EXPECT_NEAR(c->position().x, 1.0f + R, 0.01f);
    EXPECT_NEAR(c->position().z, 0.0f, 1e-4f);
}

TEST_F(CharacterBodyTest, AHeldCharacterLeavesAnOverlapWithinItsPlane) {
    // The nearest way out is along z (0.7), which the character may not take;
    // the nearest within its plane is +x (0.86).
    box({-3, 0, -0.4f}, {3, 4, 3});
    CharacterBody* c = box_character({2.5f, 1.5f, 0});
    c->move_and_slide(DT);
    EXPECT_EQ(c->position().z, 0.0f);
    EXPECT_GE(c->position().x, 3.0f + 0.36f);
    EXPECT_LT(c->position().x, 3.0f + 0.36f + 0.01f);
}

TEST_F(CharacterBodyTest, AHeldCharacterNeverLeavesItsPlane) {
    floor();
    // A wall turned 45 degrees about y: sliding along it would need depth.
    auto* s = world->add<StaticBody>();
    s->add_box({1, 3, 6}, Transform3D::scaled_then_rotated({3, 1.5f, 0}, {1, 1, 1}, {0, 0.785f, 0}));
    CharacterBody* c = box_character({0, 0, 0});
    for (int i = 0; i < 60; ++i) {
        run_step(c, 8.1f, 0.0f);
        ASSERT_EQ(c->position().z, 0.0f);
    }
    EXPECT_TRUE(c->is_on_wall());
    EXPECT_LT(c->position().x, 2.0f);
}
