#include "PhysicsFixture.h"

#include "engine/physics/CameraBoom.h"

using namespace physics_test;

namespace {

// The trail camera's arm: 6.4 long, probe radius 0.45, margin 0.35.
class CameraBoomTest : public PhysicsFixture {
protected:
    Node3D* pivot = world->add<Node3D>();
    CameraBoom* boom = pivot->add<CameraBoom>();
    Node3D* camera = boom->add<Node3D>();

    void SetUp() override {
        boom->set_length(6.4f);
        boom->set_probe_radius(0.45f);
        boom->set_margin(0.35f);
        pivot->set_position({0, 1.5f, 0});
    }
};

} // namespace

TEST_F(CameraBoomTest, HoldsTheCameraAtFullLengthInTheOpen) {
    tree.frame(1.0 / 60);
    EXPECT_FLOAT_EQ(boom->current_length(), 6.4f);
    EXPECT_NEAR(camera->global_position().z, 6.4f, 1e-5f);
}

TEST_F(CameraBoomTest, ShortensWithTheMarginBeforeAWallAndComesBackWhenItGoes) {
    // A wall across the arm 4 behind the pivot.
    StaticBody* wall = box({-3, 0, 4}, {3, 4, 5});
    tree.frame(1.0 / 60);
    // The probe stops a skin short of 4 - 0.45; the camera is 0.35 nearer still.
    EXPECT_NEAR(boom->current_length(), 4.0f - 0.45f - 0.35f, 0.01f);
    EXPECT_LE(boom->current_length(), 4.0f - 0.45f - 0.35f);
    EXPECT_NEAR(camera->position().z, boom->current_length(), 1e-6f);

    wall->queue_free();
    tree.frame(1.0 / 60);  // freed at the end of this frame
    tree.frame(1.0 / 60);
    EXPECT_FLOAT_EQ(boom->current_length(), 6.4f);
}

TEST_F(CameraBoomTest, FollowsItsOwnTurnAndIgnoresTheExcludedPlayer) {
    box({4, 0, -3}, {5, 4, 3});  // a wall to the +x side
    CharacterBody* player = capsule({0, 0.9f, 1.5f});  // standing on the arm's line behind the pivot
    tree.frame(1.0 / 60);
    EXPECT_LT(boom->current_length(), 1.5f);  // the player blocks the arm
    boom->add_excluded_body(player);
    boom->update_arm();
    EXPECT_FLOAT_EQ(boom->current_length(), 6.4f);

    // Turned a quarter about y, the arm's +z points along +x, into the wall.
    pivot->set_rotation({0, 1.5707963f, 0});
    boom->update_arm();
    EXPECT_NEAR(boom->current_length(), 4.0f - 0.45f - 0.35f, 0.01f);
    EXPECT_NEAR(camera->global_position().x, boom->current_length(), 1e-4f);
}

TEST_F(CameraBoomTest, ReachesNoFurtherBackThanThePivotWhenPressedAgainstAWall) {
    box({-3, 0, 0.2f}, {3, 4, 1});  // closer than radius and margin
    boom->update_arm();
    EXPECT_EQ(boom->current_length(), 0.0f);
    boom->set_length(0);  // the eye view: no arm at all
    boom->update_arm();
    EXPECT_EQ(camera->position(), glm::vec3(0.0f));
}
