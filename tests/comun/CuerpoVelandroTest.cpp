/*
 * Checks a character's body made of many mesh parts: what it costs to draw, its size, colours and
 * face, and its blinking. The first test puts the body before a camera, draws one frame and reads
 * the draw list from the NullBackend. The second needs no tree and measures the parts that
 * partes() finds. The last passes the remaining invulnerable time straight to parpadear(), so no
 * frames have to run.
 */
#include "comun/CuerpoVelandro.h"

#include "engine/core/SceneTree.h"
#include "engine/render/Camera3D.h"
#include "engine/render/MeshInstance3D.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Renderer.h"

#include "tests/support/Partes.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <set>
#include <vector>

using comun::CuerpoVelandro;

namespace {

using testing_support::partes;

// A mesh's bounds are in its own space. The global transform brings them into a common one, so
// that the boxes of different parts can be merged and compared.
engine::Aabb caja(const engine::MeshInstance3D* p) { return p->mesh()->bounds().transformed(p->global_transform()); }

} // namespace

TEST(CuerpoVelandro, TheWholeBodyIsTwoInstancedDraws) {
    engine::SceneTree tree;
    auto* mundo = tree.root()->add<engine::Node3D>("Mundo");
    auto* camara = mundo->add<engine::Camera3D>("Camara");
    // The camera stands on +Z, the side the face looks to, and aims at about half the body's
    // height. The count below needs every part to be drawn, so the whole body has to be in view.
    camara->set_position({0, 1, 5});
    camara->look_at({0, 0.8f, 0});
    auto* cuerpo = mundo->add<CuerpoVelandro>();
    engine::Renderer renderer(tree, std::make_unique<engine::NullBackend>());
    renderer.draw_frame();
    const auto& lista = static_cast<engine::NullBackend&>(renderer.backend()).screen_view();
    ASSERT_EQ(lista.opaque.size(), 2u);
    EXPECT_TRUE(lista.transparent.empty());
    size_t instancias = 0;
    for (const auto& c : lista.opaque) {
        // All parts share two meshes, a sphere and a capsule, which is what allows one draw for
        // each. A part with a mesh of its own would add a third draw.
        EXPECT_TRUE(c.mesh == CuerpoVelandro::esfera() || c.mesh == CuerpoVelandro::capsula());
        instancias += c.instance_count;
    }
    // The instances of both draws add up to the number of parts, so a part that fell out of the
    // batches would show here.
    EXPECT_EQ(instancias, partes(*cuerpo).size());
}

TEST(CuerpoVelandro, StandsAboutOneAndAHalfTallInHisColoursAndLooksAlongPlusZ) {
    CuerpoVelandro cuerpo;
    engine::Aabb todo;
    // Colours are kept as plain arrays because std::set needs an ordering, which glm vectors do
    // not have.
    std::set<std::array<float, 3>> colores;
    std::vector<const engine::MeshInstance3D*> ojos, brillos;
    for (const auto* p : partes(cuerpo)) {
        todo.add(caja(p));
        const engine::Material& m = *p->material();
        EXPECT_FLOAT_EQ(m.roughness, CuerpoVelandro::RUGOSIDAD);
        EXPECT_FALSE(m.is_transparent());
        EXPECT_FALSE(m.unshaded);
        colores.insert({m.color.x, m.color.y, m.color.z});
        // Eyes are picked by their exact colour and glints by glowing at all. The counts of two
        // asserted below show that no other part shares either trait.
        if (glm::vec3(m.color) == CuerpoVelandro::OJO) ojos.push_back(p);
        if (m.emission_energy > 0) brillos.push_back(p);
    }
    EXPECT_NEAR(todo.min.y, 0.0f, 0.01f);  // the feet at the origin
    EXPECT_GT(todo.max.y, 1.45f);          // to the feather tips
    EXPECT_LT(todo.max.y, 1.6f);
    for (const glm::vec3& c : {CuerpoVelandro::PIEL, CuerpoVelandro::PELO, CuerpoVelandro::ROJO, CuerpoVelandro::HUESO,
                               CuerpoVelandro::ORO, CuerpoVelandro::TEAL, CuerpoVelandro::NARANJA, CuerpoVelandro::OJO})
        EXPECT_EQ(colores.count({c.x, c.y, c.z}), 1u) << c.x << " " << c.y << " " << c.z;

    // Two eyes at x ±0.082 and height 1.05 on the front of the face, each with
    // a glowing glint in front of it, on the outer side.
    ASSERT_EQ(ojos.size(), 2u);
    ASSERT_EQ(brillos.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const glm::vec3 ojo = ojos[i]->global_transform().origin;
        EXPECT_NEAR(std::abs(ojo.x), 0.082f, 1e-5f);
        EXPECT_NEAR(ojo.y, 1.05f, 1e-5f);
        EXPECT_NEAR(caja(ojos[i]).max.z, todo.max.z, 0.03f);  // nothing stands much further forward
        const glm::vec3 brillo = brillos[i]->global_transform().origin;
        EXPECT_GT(brillo.z, ojo.z);
        EXPECT_GT(brillo.y, ojo.y);
        // abs() makes "further out" the same test for the eye on the left and the one on the
        // right.
        EXPECT_GT(std::abs(brillo.x), std::abs(ojo.x));
        const engine::Material& m = *brillos[i]->material();
        EXPECT_EQ(glm::vec3(m.color), CuerpoVelandro::BRILLO);
        EXPECT_EQ(m.emission, CuerpoVelandro::BRILLO_EMISION);
        EXPECT_FLOAT_EQ(m.emission_energy, 0.9f);
    }
}

TEST(CuerpoVelandro, BlinksWhileInvulnerableAndShowsWhenItIsOver) {
    comun::CuerpoVelandro cuerpo;
    const struct {
        double invulnerable;
        bool visible;
    } casos[] = {
        {0.0, true},            // not invulnerable
        {1.0, true},            // 8 periods of 0.12 and 0.04 more: the shown half
        {0.05, true},           // the first half of a period is shown
        {0.07, false},          // the second half is hidden
        {0.12 + 0.05, true},    // and again, period after period
        {0.12 + 0.07, false},
    };
    for (const auto& c : casos) {
        // What is left after whole periods of 0.12 decides: below 0.06 the body shows, above it
        // hides. So 0.17 leaves 0.05 and is visible, while 0.19 leaves 0.07 and is hidden. One
        // body runs through all cases, so the call has to set the visibility both ways.
        cuerpo.parpadear(c.invulnerable);
        EXPECT_EQ(cuerpo.visible(), c.visible) << c.invulnerable;
    }
}
