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

TEST_F(CameraBoomTest, AWallBesideThePivotDoesNotCollapseTheArmRunningAlongIt) {
    // The player rubs along a wall on his +x side: the pivot over his middle
    // stands 0.34 from it, nearer than the probe's radius.
    box({0.34f, 0, -10}, {1.34f, 4, 10});
    tree.frame(1.0 / 60);
    EXPECT_FLOAT_EQ(boom->current_length(), 6.4f);
    // Narrowed to half the room it has at the pivot.
    EXPECT_NEAR(boom->last_probe_radius(), 0.17f, 0.01f);
    // Nearly along the wall, whichever side it leans to, the arm keeps its
    // length (leaning in by 0.025 its end comes 0.16 nearer the wall, less
    // than the 0.17 the narrowed probe has to spare).
    for (float yaw = -0.025f; yaw <= 0.0251f; yaw += 0.005f) {
        SCOPED_TRACE(yaw);
        pivot->set_rotation({0, yaw, 0});
        boom->update_arm();
        EXPECT_FLOAT_EQ(boom->current_length(), 6.4f);
    }
    // Turned into the wall it stops where it runs into it.
    pivot->set_rotation({0, 0.5f, 0});
    boom->update_arm();
    EXPECT_LT(boom->current_length(), 0.34f / std::sin(0.5f));
    // Away from walls the probe is whole again.
    pivot->set_position({-5, 1.5f, 0});
    pivot->set_rotation({0, 0, 0});
    boom->update_arm();
    EXPECT_FLOAT_EQ(boom->current_length(), 6.4f);
    EXPECT_FLOAT_EQ(boom->last_probe_radius(), 0.45f);
}

TEST_F(CameraBoomTest, ShortensAtOnceAndEasesBackOutAtItsRate) {
    boom->set_extend_rate(5.0f);
    StaticBody* wall = box({-3, 0, 4}, {3, 4, 5});
    tree.frame(1.0 / 60);  // the first measure snaps, however short
    const float short_length = boom->current_length();
    EXPECT_NEAR(short_length, 4.0f - 0.45f - 0.35f, 0.01f);

    wall->queue_free();
    tree.frame(1.0 / 60);  // freed at the end of this frame
    tree.frame(1.0 / 60);
    // Free again, it glides out: the gap shrinks by exp(-5 / 60) each frame.
    EXPECT_FLOAT_EQ(boom->free_length(), 6.4f);
    const float gap = 6.4f - short_length;
    EXPECT_NEAR(boom->current_length(), 6.4f - gap * std::exp(-5.0f / 60), 1e-4f);
    EXPECT_NEAR(camera->position().z, boom->current_length(), 1e-6f);
    float before = boom->current_length();
    int frames = 1;
    while (boom->current_length() < 6.4f && frames < 600) {
        tree.frame(1.0 / 60);
        ASSERT_GT(boom->current_length(), before) << "frame " << frames;
        before = boom->current_length();
        ++frames;
    }
    EXPECT_FLOAT_EQ(boom->current_length(), 6.4f);
    EXPECT_GT(frames, 30);   // over several frames, not in one
    EXPECT_LT(frames, 120);  // and out within two seconds

    // Something across the arm again: shorter on the very next measure.
    box({-3, 0, 2}, {3, 4, 3});
    tree.frame(1.0 / 60);
    EXPECT_NEAR(boom->current_length(), 2.0f - 0.45f - 0.35f, 0.01f);
}

TEST_F(CameraBoomTest, AMeasureWithoutAFrameTimeOrWithoutARateSnapsOut) {
    StaticBody* wall = box({-3, 0, 4}, {3, 4, 5});
    boom->update_arm();
    EXPECT_LT(boom->current_length(), 4.0f);
    wall->queue_free();
    tree.frame(1.0 / 60);
    boom->update_arm();
    EXPECT_FLOAT_EQ(boom->current_length(), 6.4f);  // no rate: snaps (the default)

    boom->set_extend_rate(5.0f);
    box({-3, 0, 4}, {3, 4, 5});
    boom->update_arm(1.0 / 60);
    EXPECT_LT(boom->current_length(), 4.0f);
    boom->set_length(2.0f);  // shorter than the wall: no easing involved
    boom->update_arm(1.0 / 60);
    EXPECT_FLOAT_EQ(boom->current_length(), 2.0f);
    boom->set_length(6.4f);
    boom->update_arm();  // a cut
    EXPECT_LT(boom->current_length(), 4.0f);
    EXPECT_FLOAT_EQ(boom->current_length(), boom->free_length());
}
