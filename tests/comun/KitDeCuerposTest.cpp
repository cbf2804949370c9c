/*
 * Checks the kits that build creature bodies from spheres, cylinders and cones, with one shared
 * kit each for the critters and bosses of the trail and of the riverbank. Parts are hung on a
 * parent node and then judged by their mesh, material and transform. Glints come as a second step:
 * the eyes must already be in the tree, because poner_brillos looks for parts that es_ojo accepts
 * and hangs a glint under each. Many tests set trail against riverbank, which differ in colour
 * boost, in the walk for eyes and in their meshes for far parts.
 */
#include "comun/KitDeCuerpos.h"

#include "comun/Colores.h"
#include "engine/render/MeshInstance3D.h"
#include "engine/render/Primitives.h"
#include "tests/support/Partes.h"

#include <gtest/gtest.h>

#include <cmath>

using comun::KitDeCuerpos;
using glm::vec3;
using testing_support::brillos_de;

namespace {

// Compares each component on its own, so a failure names the axis that is off.
void cerca(const vec3& a, const vec3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

} // namespace

TEST(KitDeCuerpos, EachClassHasItsOwnTessellation) {
    struct Caso {
        const KitDeCuerpos* kit;
        int lados, anillos, lados_cono;
    } casos[] = {
        {&KitDeCuerpos::bicho_sendero(), 11, 6, 7},
        {&KitDeCuerpos::jefe_sendero(), 12, 6, 7},
        {&KitDeCuerpos::bicho_rivera(), 10, 6, 10},
        {&KitDeCuerpos::jefe_rivera(), 12, 7, 9},
    };
    for (const Caso& c : casos) {
        // Asking for a primitive with the same arguments must give an equal mesh, so sides and
        // rings are checked without counting vertices.
        EXPECT_EQ(c.kit->esfera(), engine::primitives::sphere(0.5f, 1.0f, c.lados, c.anillos));
        EXPECT_EQ(c.kit->cil(), engine::primitives::cylinder(0.5f, 0.5f, 1.0f, 8, 1));
        engine::Node3D padre;
        // The widest radius is already 0.5 here, so the mesh is expected with exactly the radii
        // passed in.
        auto* cono = c.kit->cono(padre, 0.0f, 0.5f, vec3(1.0f), vec3(0.0f), vec3(1.0f));
        EXPECT_EQ(cono->mesh(), engine::primitives::cylinder(0.0f, 0.5f, 1.0f, c.lados_cono, 1));
    }
}

TEST(KitDeCuerpos, MaterialsFollowTheClassRule) {
    const vec3 c{0.6f, 0.4f, 0.3f};
    // The boost depends only on the mode, the glow on the class as well: riverbank critters have
    // no glow even when one is asked for.
    struct Caso {
        const KitDeCuerpos* kit;
        bool satura;
        float energia;
    } casos[] = {
        {&KitDeCuerpos::bicho_sendero(), true, 0.8f},
        {&KitDeCuerpos::jefe_sendero(), true, 1.1f},
        {&KitDeCuerpos::bicho_rivera(), false, 0.0f},
        {&KitDeCuerpos::jefe_rivera(), false, 1.4f},
    };
    for (const Caso& k : casos) {
        const vec3 esperado = k.satura ? comun::Colores::saturar(c, 1.38f) : c;
        auto opaco = k.kit->material(c);
        cerca(vec3(opaco->color), esperado);
        EXPECT_FLOAT_EQ(opaco->color.w, 1.0f);
        EXPECT_FLOAT_EQ(opaco->roughness, 0.95f);
        EXPECT_FLOAT_EQ(opaco->emission_energy, 0.0f);
        // The second argument asks for a glowing part. Without it the energy is 0 in all four
        // kits.
        auto brilla = k.kit->material(c, true);
        EXPECT_FLOAT_EQ(brilla->emission_energy, k.energia);
        // With no energy the emission colour has no effect, so it is left unchecked for that row.
        if (k.energia > 0.0f) cerca(brilla->emission, esperado);
    }
    // The boost really changes a colour (or the rows above would prove nothing).
    EXPECT_GT(glm::length(comun::Colores::saturar(c, 1.38f) - c), 0.05f);
}

TEST(KitDeCuerpos, APartIsPlacedScaledAndTurned) {
    const auto& kit = KitDeCuerpos::bicho_rivera();
    engine::Node3D padre;
    // After the colour come the place, the size and the turn; three different values per vector
    // would show any swapped axis or argument.
    auto* p = kit.esf(padre, vec3(0.5f), {1, 2, 3}, {0.2f, 0.4f, 0.6f}, {0, 0.5f, 0});
    EXPECT_EQ(p->parent(), &padre);
    cerca(p->position(), {1, 2, 3});
    cerca(p->scale(), {0.2f, 0.4f, 0.6f});
    cerca(p->rotation(), {0, 0.5f, 0});
}

// Only the ratio of the radii shapes the mesh: 0.1 to 0.2 and 0.25 to 0.5 are both one to two, so
// they share it, and the part's scale brings back the real size. The reversed pair, 0.2 to 0.1,
// needs a mesh of its own.
TEST(KitDeCuerpos, ConesOfOneShapeShareAMeshAndKeepTheirRadii) {
    const auto& kit = KitDeCuerpos::jefe_sendero();
    engine::Node3D padre;
    auto* a = kit.cono(padre, 0.1f, 0.2f, vec3(1.0f), vec3(0.0f), {1, 2, 1});
    auto* b = kit.cono(padre, 0.25f, 0.5f, vec3(1.0f), vec3(0.0f), {3, 1, 3});
    auto* c = kit.cono(padre, 0.2f, 0.1f, vec3(1.0f), vec3(0.0f), vec3(1.0f));
    EXPECT_EQ(a->mesh(), b->mesh());
    EXPECT_NE(a->mesh(), c->mesh());
    // The first cone: bottom radius 0.2, top 0.1, two tall.
    const engine::Aabb caja = a->mesh()->bounds().transformed(a->transform());
    EXPECT_NEAR(caja.max.y - caja.min.y, 2.0f, 1e-4f);
    // The widest ring of vertices at either end of a part.
    auto radio = [](const engine::MeshInstance3D* p, bool de_arriba) {
        float r = 0.0f;
        // The mesh is one unit tall around its origin, so its ends lie at y = 0.5 and -0.5, and
        // the 0.49 limit picks the vertices of one end.
        for (const auto& v : p->mesh()->vertices())
            if (de_arriba ? v.position.y > 0.49f : v.position.y < -0.49f) {
                // Measured after the transform, since the shared mesh alone does not have the
                // radii asked for. The parts stand at the origin without a turn, so the distance
                // from the y axis is the radius.
                const vec3 w = p->transform().xform(v.position);
                r = std::max(r, std::hypot(w.x, w.z));
            }
        return r;
    };
    EXPECT_NEAR(radio(a, false), 0.2f, 1e-4f);
    EXPECT_NEAR(radio(a, true), 0.1f, 1e-4f);
    // A cone that narrows downward puts its narrow end at the bottom.
    EXPECT_NEAR(radio(c, false), 0.1f, 1e-4f);
    EXPECT_NEAR(radio(c, true), 0.2f, 1e-4f);
}

TEST(KitDeCuerpos, ANeckRunsFromItsBaseToItsHead) {
    const auto& kit = KitDeCuerpos::jefe_sendero();
    // Straight down is the awkward row: the direction is opposite to the cylinder's own axis, so a
    // turn taken from their cross product would have no axis to turn about.
    struct Caso {
        vec3 base, punta;
    } casos[] = {
        {{0, 0, 0}, {0, 2, 0}},
        {{0.2f, 0.9f, 0.5f}, {-0.78f, 1.28f, 1.08f}},
        {{1, 1, 1}, {1, 0, 1}},     // straight down
        {{0, 1, 0}, {1.5f, 1, 0}},  // level
    };
    for (const Caso& c : casos) {
        engine::Node3D padre;
        auto* cuello = kit.cuello(padre, vec3(1.0f), c.base, c.punta, 0.13f);
        const float largo = glm::length(c.punta - c.base);
        cerca(cuello->position(), (c.base + c.punta) * 0.5f);
        // The second basis column is the part's long axis with its scale in it, so it gives both
        // direction and length.
        const vec3 eje = cuello->transform().basis[1];
        // The neck is 0.1 longer than the gap it spans and centred on it, so it sinks 0.05 into
        // the body and the head. From height 0 to 2 it is 2.1 long and runs from -0.05 to 2.05.
        EXPECT_NEAR(glm::length(eje), largo + 0.1f, 1e-4f);
        cerca(glm::normalize(eje), (c.punta - c.base) / largo);
        // Twice the radius of 0.13, because the unit mesh has a radius of 0.5.
        EXPECT_NEAR(glm::length(cuello->transform().basis[0]), 0.26f, 1e-4f);
        EXPECT_NEAR(glm::length(cuello->transform().basis[2]), 0.26f, 1e-4f);
    }
}

TEST(KitDeCuerpos, TheTrailEyeTestFindsTheSaturatedAmber) {
    const auto& kit = KitDeCuerpos::bicho_sendero();
    engine::Node3D padre;
    auto* ojo = kit.esf(padre, KitDeCuerpos::AMBAR, vec3(0.0f), vec3(0.1f));
    // The part shows the boosted amber, not the amber it was given...
    EXPECT_GT(glm::length(vec3(ojo->material()->color) - KitDeCuerpos::AMBAR), 0.05f);
    // ...and is still an eye; a part of plain amber is not one in this mode.
    EXPECT_TRUE(kit.es_ojo(*ojo));
    // Built by hand to get round the kit's material and its boost. It has the kit's own sphere and
    // a small size, so colour is the only reason left to refuse it.
    auto* crudo = padre.add<engine::MeshInstance3D>("Parte", kit.esfera(),
                                                    engine::Material::flat(glm::vec4(KitDeCuerpos::AMBAR, 1.0f)));
    crudo->set_scale(vec3(0.1f));
    EXPECT_FALSE(kit.es_ojo(*crudo));
    // The riverbank takes colours as given: there plain amber is the eye.
    const auto& rivera = KitDeCuerpos::bicho_rivera();
    auto* llano = padre.add<engine::MeshInstance3D>("Parte", rivera.esfera(),
                                                    engine::Material::flat(glm::vec4(KitDeCuerpos::AMBAR, 1.0f)));
    llano->set_scale(vec3(0.1f));
    EXPECT_TRUE(rivera.es_ojo(*llano));
}

TEST(KitDeCuerpos, TheEyeTestWantsASmallSphereOfAnEyeColour) {
    const auto& kit = KitDeCuerpos::bicho_rivera();
    const vec3 ojo = KitDeCuerpos::OJO;
    // Every axis must be below 0.3, with 0.3 itself refused. Colour is compared channel by
    // channel: 0.019 off in all three is accepted, though the distance is about 0.033, while 0.021
    // off in one channel is refused.
    struct Caso {
        const char* que;
        int forma;  // 0 sphere, 1 cylinder, 2 cone
        vec3 escala, color;
        bool es;
    } casos[] = {
        {"small dark sphere", 0, vec3(0.1f), ojo, true},
        {"just below the size limit", 0, {0.1f, 0.299f, 0.1f}, ojo, true},
        {"at the size limit", 0, {0.1f, 0.1f, 0.3f}, ojo, false},
        {"above the size limit", 0, {0.31f, 0.1f, 0.1f}, ojo, false},
        {"colour just inside the tolerance", 0, vec3(0.1f), ojo + vec3(0.019f, -0.019f, 0.019f), true},
        {"colour just outside the tolerance", 0, vec3(0.1f), ojo + vec3(0.0f, 0.021f, 0.0f), false},
        {"a colour of no eye", 0, vec3(0.1f), {0.3f, 0.6f, 0.24f}, false},
        {"the eighth critter colour", 0, vec3(0.1f), {0.11f, 0.14f, 0.26f}, true},
        {"the eighth boss colour, on a critter", 0, vec3(0.1f), {0.68f, 0.76f, 0.81f}, false},
        {"a small dark cylinder", 1, vec3(0.1f), ojo, false},
        {"a small dark cone", 2, vec3(0.1f), ojo, false},
    };
    for (const Caso& c : casos) {
        engine::Node3D padre;
        // Place and material come from the kit in all three branches, so rows that differ only in
        // form test the mesh alone.
        engine::MeshInstance3D* p = c.forma == 0   ? kit.esf(padre, c.color, vec3(0.0f), c.escala)
                                    : c.forma == 1 ? kit.cil(padre, c.color, vec3(0.0f), c.escala)
                                                   : kit.cono(padre, 0.0f, 0.5f, c.color, vec3(0.0f), c.escala);
        EXPECT_EQ(kit.es_ojo(*p), c.es) << c.que;
    }
    engine::Node3D sin_material;
    // A part without a material has no colour to compare and must be refused without reading one.
    // The plain node below, which has no mesh at all, is refused as well.
    auto* p = sin_material.add<engine::MeshInstance3D>("Parte", kit.esfera(), nullptr);
    p->set_scale(vec3(0.1f));
    EXPECT_FALSE(kit.es_ojo(*p));
    EXPECT_FALSE(kit.es_ojo(sin_material));
    // Bosses see their own eighth colour.
    engine::Node3D jefe;
    // This colour was refused on a critter in the table above; the same small sphere is an eye for
    // a boss kit.
    EXPECT_TRUE(KitDeCuerpos::jefe_rivera().es_ojo(*KitDeCuerpos::jefe_rivera().esf(jefe, {0.68f, 0.76f, 0.81f},
                                                                                  vec3(0.0f), vec3(0.1f))));
}

TEST(KitDeCuerpos, TheGlintSitsAtTheUpperLeftOfTheEyesFrontAndFollowsItsScale) {
    // A trail kit: its parts are boosted, its glints must not be.
    const auto& kit = KitDeCuerpos::jefe_sendero();
    engine::Node3D padre;
    // The eye is stretched in y only, so a glint that ignored its scale would end in the wrong
    // place.
    auto* ojo = kit.esf(padre, KitDeCuerpos::FUEGO, {1, 1, 1}, {0.1f, 0.2f, 0.1f});
    ASSERT_EQ(kit.poner_brillos(padre), 1);
    ASSERT_EQ(ojo->child_count(), 1u);
    auto* brillo = dynamic_cast<engine::MeshInstance3D*>(ojo->child(0));
    ASSERT_NE(brillo, nullptr);
    EXPECT_EQ(brillo->mesh(), engine::primitives::sphere(0.5f, 1.0f, 7, 4));
    // Place and size are in the eye's own space, where the sphere has a radius of 0.5; the z of
    // 0.52 puts the glint's centre just outside the surface.
    cerca(brillo->position(), {-0.26f, 0.28f, 0.52f});
    cerca(brillo->scale(), vec3(0.34f));
    // The local offset times the eye's scale: -0.26 * 0.1, 0.28 * 0.2 and 0.52 * 0.1, added to the
    // eye's place at (1, 1, 1).
    cerca(brillo->global_transform().origin, vec3(1.0f) + vec3(-0.026f, 0.056f, 0.052f));
    // Never boosted, glowing at its own energy.
    const engine::Material& m = *brillo->material();
    EXPECT_EQ(vec3(m.color), vec3(1.0f, 1.0f, 0.98f));
    EXPECT_EQ(m.emission, vec3(1.0f, 1.0f, 0.96f));
    EXPECT_FLOAT_EQ(m.emission_energy, 0.9f);
}

TEST(KitDeCuerpos, TheTrailGlintPassWalksIntoGroupingPivotsTheRiverbankOneDoesNot) {
    for (const KitDeCuerpos* kit : {&KitDeCuerpos::jefe_sendero(), &KitDeCuerpos::jefe_rivera()}) {
        engine::Node3D cuerpo;
        // A plain node without a mesh, used only to group parts. Whether the search goes below it
        // is what separates the two modes.
        auto* cabeza = cuerpo.add<engine::Node3D>("Cabeza");
        auto* ojo = kit->esf(*cabeza, KitDeCuerpos::FUEGO, vec3(0.0f), vec3(0.08f));
        // An eye's own children are not walked: a part is not a group.
        auto* grande = kit->esf(cuerpo, {0.3f, 0.6f, 0.24f}, vec3(0.0f), vec3(1.0f));
        // An eye by colour and size, but hung under a mesh part, so neither kit may reach it; if
        // the trail kit did, its count would be 2.
        kit->esf(*grande, KitDeCuerpos::FUEGO, vec3(0.0f), vec3(0.08f));
        const bool entra = kit->estilo().brillos_en_grupos;
        EXPECT_EQ(kit->poner_brillos(cuerpo), entra ? 1 : 0);
        EXPECT_EQ(brillos_de(*ojo), entra ? 1 : 0);
    }
    // The loop takes its expectation from the style itself, so the two values are pinned here;
    // otherwise a changed flag would pass unnoticed.
    EXPECT_TRUE(KitDeCuerpos::jefe_sendero().estilo().brillos_en_grupos);
    EXPECT_FALSE(KitDeCuerpos::jefe_rivera().estilo().brillos_en_grupos);
}

TEST(KitDeCuerpos, SideOnPartsFaceXAndUnturnedOnesStayUnturned) {
    // The second argument asks for side-on parts. They are still described facing +z, and the kit
    // turns each one as it places it.
    const KitDeCuerpos de_lado(KitDeCuerpos::JEFE_RIVERA, true);
    engine::Node3D padre;
    // Described facing +z: an eye ahead at +z, a horn leaning forward.
    auto* ojo = de_lado.esf(padre, KitDeCuerpos::FUEGO, {0.2f, 1.0f, 0.9f}, {0.05f, 0.1f, 0.2f});
    auto* cuerno = de_lado.cono(padre, 0.0f, 0.5f, vec3(1.0f), vec3(0.0f), {0.1f, 0.4f, 0.1f}, {0.5f, 0, 0});
    // A quarter turn about the vertical: the old z becomes x and the old x becomes -z, so (0.2, 1,
    // 0.9) lands at (0.9, 1, -0.2).
    cerca(ojo->position(), {0.9f, 1.0f, -0.2f});
    // A part given no turn gets none: its x and z sizes change places instead, 0.05 and 0.2
    // becoming 0.2 and 0.05, and its axes stay aligned with the parent's.
    cerca(ojo->transform().basis[0], {0.2f, 0, 0});
    cerca(ojo->transform().basis[2], {0, 0, 0.05f});
    // The horn's tip leaned toward +z; now toward +x.
    const vec3 punta = glm::normalize(cuerno->transform().basis[1]);
    // A lean of 0.5 radians moves the tip sideways by sin(0.5), about 0.48 of its length, so 0.4
    // leaves some margin.
    EXPECT_GT(punta.x, 0.4f);
    EXPECT_NEAR(punta.z, 0.0f, 1e-4f);
    // The glint stays on the viewer's side of the eye.
    de_lado.poner_brillos(padre);
    ASSERT_EQ(brillos_de(*ojo), 1);
    auto* brillo = dynamic_cast<engine::Node3D*>(ojo->child(0));
    ASSERT_NE(brillo, nullptr);
    EXPECT_GT(brillo->global_transform().origin.z, ojo->global_transform().origin.z);
}

// Trail creatures are seen from afar: their spheres and glints carry coarser
// levels (shared by every part, so that far parts batch together); the
// riverbank's, always seen from one distance, keep their one mesh.
TEST(KitDeCuerpos, TrailSpheresAndGlintsGrowCoarserFarOffRiverbankOnesDoNot) {
    const auto media = engine::primitives::sphere(0.5f, 1.0f, KitDeCuerpos::MEDIA_LADOS, KitDeCuerpos::MEDIA_ANILLOS);
    const auto baja = engine::primitives::sphere(0.5f, 1.0f, KitDeCuerpos::BAJA_LADOS, KitDeCuerpos::BAJA_ANILLOS);
    for (const KitDeCuerpos* kit : {&KitDeCuerpos::bicho_sendero(), &KitDeCuerpos::jefe_sendero()}) {
        engine::Node3D padre;
        auto* ojo = kit->esf(padre, KitDeCuerpos::AMBAR, vec3(0.0f), vec3(0.1f));
        // A different colour and size on purpose: the levels must be shared by all the kit's
        // spheres, not just by matching ones.
        auto* otro = kit->esf(padre, vec3(0.3f, 0.5f, 0.2f), vec3(1.0f), vec3(0.6f));
        auto* cil = kit->cil(padre, vec3(0.3f, 0.5f, 0.2f), vec3(0.0f), vec3(0.2f));
        // Only the small amber sphere counts as an eye; the other sphere is too big and the
        // cylinder has the wrong mesh.
        ASSERT_EQ(kit->poner_brillos(padre), 1);
        ASSERT_TRUE(ojo->detail_levels());
        EXPECT_EQ(ojo->detail_levels(), otro->detail_levels());
        const engine::MeshPtr& esfera = kit->esfera();
        const auto& niveles = *ojo->detail_levels();
        // The limits belong to the finer side: at exactly MEDIA_BAJO the full mesh is still used,
        // and the medium one starts just below it.
        EXPECT_EQ(niveles.mesh_for(esfera, KitDeCuerpos::MEDIA_BAJO), esfera);
        EXPECT_EQ(niveles.mesh_for(esfera, KitDeCuerpos::MEDIA_BAJO - 0.1f), media);
        EXPECT_EQ(niveles.mesh_for(esfera, KitDeCuerpos::BAJA_BAJO - 0.1f), baja);
        EXPECT_LT(media->triangle_count(), esfera->triangle_count());
        EXPECT_LT(baja->triangle_count(), media->triangle_count());
        const auto partes = testing_support::partes(*ojo);
        ASSERT_EQ(partes.size(), 1u);  // its glint
        ASSERT_TRUE(partes[0]->detail_levels());
        // Glints have no medium level: they keep their own mesh down to BAJA_BAJO and then take
        // the same coarse sphere as the bodies.
        EXPECT_EQ(partes[0]->detail_levels()->mesh_for(kit->brillo(), KitDeCuerpos::BAJA_BAJO - 0.1f), baja);
        EXPECT_EQ(partes[0]->detail_levels()->mesh_for(kit->brillo(), KitDeCuerpos::BAJA_BAJO), kit->brillo());
        EXPECT_FALSE(cil->detail_levels());
    }
    for (const KitDeCuerpos* kit : {&KitDeCuerpos::bicho_rivera(), &KitDeCuerpos::jefe_rivera()}) {
        engine::Node3D padre;
        auto* ojo = kit->esf(padre, KitDeCuerpos::AMBAR, vec3(0.0f), vec3(0.1f));
        ASSERT_EQ(kit->poner_brillos(padre), 1);
        EXPECT_FALSE(ojo->detail_levels());
        const auto partes = testing_support::partes(*ojo);
        ASSERT_EQ(partes.size(), 1u);
        EXPECT_FALSE(partes[0]->detail_levels());
    }
}
