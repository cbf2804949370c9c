/*
 * Checks one perspective frustum's overlap and containment answers against a table of boxes, each
 * built from a centre and a half size.
 */
#include "engine/render/Frustum.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// Half the edge length: 2 at z = -100 spans -102 to -98.
Aabb box_at(glm::vec3 centre, float half) {
    Aabb b;
    b.add(centre - glm::vec3(half));
    b.add(centre + glm::vec3(half));
    return b;
}

struct BoxCase {
    const char* name;
    Aabb box;
    bool intersects;
    bool contains;
};

} // namespace

TEST(Frustum, TellsBoxesInsideAcrossAndOutside) {
    // From the origin down -z, 90° wide, from 1 to 100.
    const Frustum f(glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 100.0f));
    // At 90° the side planes lie where |x| = |z|, so at z = -20 the left one is x = -20, inside
    // the second box's -22 to -18.
    const BoxCase cases[] = {
        {"well inside", box_at({0, 0, -20}, 1), true, true},
        {"across the left side", box_at({-20, 0, -20}, 2), true, false},
        {"across the far plane", box_at({0, 0, -100}, 2), true, false},
        {"across the near plane", box_at({0, 0, -1}, 0.5f), true, false},
        {"behind", box_at({0, 0, 20}, 1), false, false},
        {"beyond the far plane", box_at({0, 0, -110}, 2), false, false},
        {"empty", Aabb{}, false, false},
    };
    for (const BoxCase& c : cases) {
        // EXPECT lets later rows run after a mismatch, so the name identifies the failing one.
        EXPECT_EQ(f.intersects(c.box), c.intersects) << c.name;
        EXPECT_EQ(f.contains(c.box), c.contains) << c.name;
    }
}
