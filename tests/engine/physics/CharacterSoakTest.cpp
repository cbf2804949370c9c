// A long run of random moves among random boxes: the character must never end
// a move inside one. VELANDRO_PHYSICS_SOAK_STEPS sets the number of steps
// (100,000 by default, fewer in the sanitizer build, which runs far slower).
#include "PhysicsFixture.h"

#include "engine/core/Rng.h"

#include <cstdlib>
#include <vector>

using namespace physics_test;

namespace {

long soak_steps() {
    if (const char* text = std::getenv("VELANDRO_PHYSICS_SOAK_STEPS")) {
        long n = std::strtol(text, nullptr, 10);
        if (n > 0) return n;
    }
#if defined(__SANITIZE_ADDRESS__)
    return 30000;
#else
    return 100000;
#endif
}

struct Aabb {
    glm::vec3 lo, hi;
};

enum class Form { Capsule, Box };

void PrintTo(Form f, std::ostream* os) { *os << (f == Form::Capsule ? "capsule" : "box"); }

class CharacterSoakTest : public PhysicsFixture, public ::testing::WithParamInterface<Form> {
protected:
    std::vector<Aabb> boxes;

    void add(StaticBody* body, const Aabb& b) {
        body->add_box(b.hi - b.lo, (b.lo + b.hi) * 0.5f);
        boxes.push_back(b);
    }

    // How deep the character reaches into the deepest box (below 0: clear of all).
    float depth(const CharacterBody* c) const {
        float worst = -INFINITY;
        glm::vec3 p = c->position();
        for (const Aabb& b : boxes) {
            float d = GetParam() == Form::Capsule
                          ? capsule_depth_in_box(p, 0.34f, 1.3f, b.lo, b.hi)
                          : box_depth_in_box(p + glm::vec3(-0.36f, 0, -0.3f), p + glm::vec3(0.36f, 1, 0.3f), b.lo, b.hi);
            worst = std::max(worst, d);
        }
        return worst;
    }
};

} // namespace

TEST_P(CharacterSoakTest, RandomMovesAmongRandomBoxesNeverEndInsideOne) {
    Rng rng(GetParam() == Form::Capsule ? 1970 : 1971);
    // A closed room with boxes strewn about it, some in one body, some alone.
    StaticBody* room = world->add<StaticBody>();
    add(room, {{-13, -1, -13}, {13, 0, 13}});
    add(room, {{-13, 12, -13}, {13, 13, 13}});
    add(room, {{-13, 0, -13}, {-12, 12, 13}});
    add(room, {{12, 0, -13}, {13, 12, 13}});
    add(room, {{-13, 0, -13}, {13, 12, -12}});
    add(room, {{-13, 0, 12}, {13, 12, 13}});
    StaticBody* clutter = world->add<StaticBody>();
    for (int i = 0; i < 70; ++i) {
        glm::vec3 size(rng.randf_range(0.2, 3), rng.randf_range(0.1, 3), rng.randf_range(0.2, 3));
        glm::vec3 centre(rng.randf_range(-11, 11), rng.randf_range(0, 11), rng.randf_range(-11, 11));
        add(i % 2 ? clutter : world->add<StaticBody>(), {centre - size * 0.5f, centre + size * 0.5f});
    }
    CharacterBody* c = world->add<CharacterBody>();
    if (GetParam() == Form::Capsule) {
        c->set_capsule(0.34f, 1.3f);
        c->set_snap_length(0.4f);
    } else {
        c->set_box({0.72f, 1.0f, 0.6f});
    }
    do {
        c->set_position({rng.randf_range(-11, 11), rng.randf_range(0, 10), rng.randf_range(-11, 11)});
    } while (depth(c) > -0.01f);

    const long steps = soak_steps();
    long touching = 0;
    glm::vec3 wanted(0.0f);
    bool gravity = true;
    for (long i = 0; i < steps; ++i) {
        if (i % 20 == 0) {
            // A new wish every third of a second: up to 30 units a second any way.
            wanted = glm::vec3(rng.randf_range(-30, 30), rng.randf_range(-30, 30), rng.randf_range(-30, 30));
            gravity = rng.randf() < 0.5;
            c->set_velocity(wanted);
        }
        if (gravity) {
            c->set_velocity({wanted.x, c->velocity().y, wanted.z});
            fall_step(c);
        } else {
            c->set_velocity(wanted);
            c->move_and_slide(DT);
        }
        if (!c->contacts().empty()) ++touching;
        float d = depth(c);
        ASSERT_LT(d, 1e-3f) << "depth " << d << " step " << i << " at " << c->position().x << ", " << c->position().y << ", "
                            << c->position().z;
    }
    EXPECT_GT(touching, steps / 5);  // it spent much of the run against things
}

INSTANTIATE_TEST_SUITE_P(Forms, CharacterSoakTest, ::testing::Values(Form::Capsule, Form::Box),
                         [](const auto& info) { return info.param == Form::Capsule ? "Capsule" : "Box"; });
