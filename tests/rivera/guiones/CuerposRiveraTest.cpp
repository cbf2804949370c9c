/*
 * Builds riverbank bodies into bare nodes and reads them back part by part: sizes, eyes and their
 * glints, the way a body faces, colours, and the lasso. No scene or frame is needed, since the
 * builders hang the parts under the node they are given and return the measures at once. `partes`
 * then lists what was built, and the kit tells which parts are eyes. Glints are a separate step
 * after building, so a test that wants them calls `poner_brillos` itself. Two tests also build the
 * same kind in `SENDERO` mode, as a contrast to the riverbank one.
 */
#include "rivera/guiones/CuerposRivera.h"

#include "comun/CuerposDeBichos.h"
#include "comun/CuerposDeJefes.h"
#include "comun/Soga.h"
#include "tests/support/Partes.h"

#include <gtest/gtest.h>

using comun::KitDeCuerpos;
using glm::vec3;
using rivera::CuerposRivera;
using testing_support::brillos_de;
using testing_support::partes;

namespace {

// Joins the bounds of all parts, each taken through its global transform. The box starts inside
// out, so the first part sets both corners; a body without parts gives back that inverted box,
// with min at 1e9 and max at -1e9.
engine::Aabb caja_de(const engine::Node3D& cuerpo) {
    engine::Aabb caja{vec3(1e9f), vec3(-1e9f)};
    for (auto* p : partes(cuerpo)) {
        const engine::Aabb b = p->mesh()->bounds().transformed(p->global_transform());
        caja = {glm::min(caja.min, b.min), glm::max(caja.max, b.max)};
    }
    return caja;
}

} // namespace

// The columns run height, then width, while the boss table below has width first. Both are plain
// floats, so a row copied from one to the other would compile with its sizes swapped.
TEST(CuerposRivera, CrittersSetTheSizesOfTheirKind) {
    const struct {
        const char* clase;
        float alto, ancho;
    } casos[] = {
        {"mboimi", 0.42f, 1.1f}, {"kai", 0.92f, 0.74f},     {"pombero", 1.05f, 0.8f}, {"guyra", 0.55f, 0.85f},
        {"pora", 0.85f, 0.68f},  {"malavision", 1.45f, 0.62f}, {"tatu", 0.62f, 0.95f}, {"jaguarete", 1.05f, 1.7f},
        {"nandu", 0.66f, 0.95f}, {"jakare", 0.6f, 1.35f},   {"ratón", 0.7f, 0.9f},
    };
    for (const auto& c : casos) {
        engine::Node3D cara;
        const comun::MedidasBicho m = CuerposRivera::bicho(c.clase, cara);
        EXPECT_FLOAT_EQ(m.alto, c.alto) << c.clase;
        EXPECT_FLOAT_EQ(m.ancho, c.ancho) << c.clase;
    }
}

TEST(CuerposRivera, BossesSetTheirSizesAndAnUnknownKindHasNoBody) {
    const struct {
        const char* clase;
        float ancho, alto;
    } casos[] = {
        {"teju", 2.44f, 1.67f}, {"mboi", 1.44f, 2.44f},   {"monai", 1.89f, 1.22f}, {"jasy", 0.89f, 1.11f},
        {"kurupi", 1.67f, 1.67f}, {"aoao", 1.67f, 1.33f}, {"luiso", 2.0f, 1.22f},  {"tau", 1.56f, 2.0f},
        {"dragón", 2.4f, 1.7f},
    };
    for (const auto& c : casos) {
        engine::Node3D cara;
        const comun::MedidasJefe m = CuerposRivera::jefe(c.clase, cara);
        EXPECT_FLOAT_EQ(m.ancho, c.ancho) << c.clase;
        EXPECT_FLOAT_EQ(m.alto, c.alto) << c.clase;
        EXPECT_FLOAT_EQ(m.escala, 1.0f) << c.clase;
        // Both sides are booleans: the body must be empty for "dragón" and must have parts for
        // every other row. The unknown kind still gets measures, 2.4 by 1.7. The `string_view`
        // makes this a comparison of text, where two `const char*` would compare addresses.
        EXPECT_EQ(partes(cara).empty(), std::string_view(c.clase) == "dragón") << c.clase;
        EXPECT_EQ(cara.scale(), vec3(1.0f)) << c.clase;
    }
}

TEST(CuerposRivera, EveryEyeOfEveryBodyGetsOneGlintTheEmberHeartNone) {
    auto revisar = [](const KitDeCuerpos& kit, engine::Node3D& cara, std::string_view clase) {
        // The list is taken before the glints are added. Glints hang from their eyes, so a later
        // list would include them and break the parent check below.
        const auto antes = partes(cara);
        int ojos = 0;
        for (auto* p : antes) ojos += kit.es_ojo(*p) ? 1 : 0;
        EXPECT_GE(ojos, 1) << clase;
        // The returned count must match the eyes counted beforehand, and the loop after it checks
        // that they are spread one to an eye, so two glints on one eye and none on another would
        // not pass.
        EXPECT_EQ(kit.poner_brillos(cara), ojos) << clase;
        for (auto* p : antes) {
            EXPECT_EQ(brillos_de(*p), kit.es_ojo(*p) ? 1 : 0) << clase;
            // Nothing is grouped on the riverbank: every part hangs from the face pivot.
            EXPECT_EQ(p->parent(), &cara) << clase;
        }
    };
    for (std::string_view clase : comun::CuerposDeBichos::CLASES) {
        engine::Node3D cara;
        CuerposRivera::bicho(clase, cara);
        revisar(CuerposRivera::kit_bicho(), cara, clase);
        // No part of a riverbank critter glows (its glints do).
        for (auto* p : partes(cara))
            if (p->name() != "Brillo") {
                EXPECT_FLOAT_EQ(p->material()->emission_energy, 0.0f) << clase;
            }
    }
    for (std::string_view clase : comun::CuerposDeJefes::CLASES) {
        engine::Node3D cara;
        CuerposRivera::jefe(clase, cara);
        revisar(CuerposRivera::kit_jefe(), cara, clase);
    }
    engine::Node3D tau;
    CuerposRivera::jefe("tau", tau);
    CuerposRivera::kit_jefe().poner_brillos(tau);
    // The heart has no name to go by here, so it is found by its colour together with an x scale
    // of at least 0.3, which leaves out smaller parts of the same colour.
    int corazones = 0;
    for (auto* p : partes(tau))
        if (vec3(p->material()->color) == vec3(0.96f, 0.34f, 0.14f) && p->scale().x >= 0.3f) {
            ++corazones;
            EXPECT_EQ(brillos_de(*p), 0);
        }
    // Without this count the loop would pass even if no part matched, for instance after a change
    // to the heart's colour.
    EXPECT_EQ(corazones, 1);
}

TEST(CuerposRivera, BossesLieSideOnButThoseFacingTheViewer) {
    for (std::string_view clase : comun::CuerposDeJefes::CLASES) {
        engine::Node3D cara;
        CuerposRivera::jefe(clase, cara);
        CuerposRivera::kit_jefe().poner_brillos(cara);
        // Every glint is on the viewer's side of its eye, whichever way the body lies.
        for (auto* p : partes(cara))
            if (p->name() == "Brillo") {
                // The two heights in z can be compared because the pivot stands untransformed at
                // the origin and the eyes are its direct children, so an eye's local position is
                // also its global one.
                EXPECT_GT(p->global_transform().origin.z, static_cast<engine::Node3D*>(p->parent())->position().z)
                    << clase;
            }
        // The eyes look where the body faces: +x side-on, +z toward the viewer.
        vec3 ojos(0.0f);
        int n = 0;
        for (auto* p : partes(cara))
            if (CuerposRivera::kit_jefe().es_ojo(*p)) {
                ojos += p->position();
                ++n;
            }
        // A body with no eyes would divide zero by zero here; the resulting NaN fails the
        // comparison below, so such a body cannot slip through.
        ojos /= float(n);
        const vec3 centro = (caja_de(cara).min + caja_de(cara).max) * 0.5f;
        // The measure is how far the mean eye position lies ahead of the middle of the whole box,
        // along x for a body in profile and along z for one facing the viewer. An eye mean at x =
        // 0.9 on a box centred at 0.1 would give 0.8.
        const float adelante = comun::CuerposDeJefes::de_perfil(clase) ? ojos.x - centro.x : ojos.z - centro.z;
        EXPECT_GT(adelante, 0.2f) << clase;
    }
    EXPECT_FALSE(comun::CuerposDeJefes::de_perfil("jasy"));
    EXPECT_FALSE(comun::CuerposDeJefes::de_perfil("kurupi"));
    EXPECT_FALSE(comun::CuerposDeJefes::de_perfil("tau"));
}

TEST(CuerposRivera, TheJaguarIsTheLowerBuildSpottedOnOneFlank) {
    engine::Node3D rio, sendero;
    CuerposRivera::bicho("jaguarete", rio);
    comun::CuerposDeBichos::construir("jaguarete", comun::Modo::SENDERO, CuerposRivera::kit_bicho(), sendero);
    EXPECT_NEAR(caja_de(rio).max.y, 1.05f, 0.12f);
    EXPECT_NEAR(caja_de(sendero).max.y, 1.4f, 0.12f);
    // Counts the parts of the spot colour on one flank: `lejos` takes those behind z = -0.1,
    // otherwise those in front of z = 0.1, the viewer's side. Parts nearer the middle than that
    // count for neither.
    auto manchas = [](const engine::Node3D& cuerpo, bool lejos) {
        int n = 0;
        for (auto* p : partes(cuerpo))
            if (vec3(p->material()->color) == vec3(0.24f, 0.14f, 0.09f) && (lejos ? p->position().z < -0.1f
                                                                                   : p->position().z > 0.1f))
                ++n;
        return n;
    };
    EXPECT_GE(manchas(rio, false), 6);
    EXPECT_EQ(manchas(rio, true), 0);
    EXPECT_EQ(manchas(sendero, true), manchas(sendero, false));
}

TEST(CuerposRivera, TheApparitionsArmsAreGreyHere) {
    const vec3 marron{0.44f, 0.31f, 0.19f};
    auto hay_marron = [&](comun::Modo modo) {
        engine::Node3D cuerpo;
        comun::CuerposDeBichos::construir("malavision", modo, CuerposRivera::kit_bicho(), cuerpo);
        for (auto* p : partes(cuerpo))
            if (vec3(p->material()->color) == marron) return true;
        return false;
    };
    EXPECT_FALSE(hay_marron(comun::Modo::RIVERA));
    // This is also the check on the search itself: if the brown were changed in the builder, the
    // expectation above would pass for the wrong reason, but this one would fail.
    EXPECT_TRUE(hay_marron(comun::Modo::SENDERO));
}

TEST(CuerposRivera, TheKurupisLassoIsAHiddenRopeOfTheKitsCylindersAndAKnot) {
    engine::Node3D jefe;
    auto* malla = jefe.add<engine::Node3D>("Malla");
    CuerposRivera::jefe("kurupi", *malla);
    const CuerposRivera::Lazo lazo = CuerposRivera::lazo(jefe);
    ASSERT_NE(lazo.lazo, nullptr);
    ASSERT_NE(lazo.punta, nullptr);
    // The body hangs from `Malla`, but the rope and its knot must be children of the boss node
    // itself, beside the mesh node.
    EXPECT_EQ(lazo.lazo->parent(), &jefe);
    EXPECT_EQ(lazo.punta->parent(), &jefe);
    EXPECT_FALSE(lazo.lazo->visible());
    EXPECT_FALSE(lazo.punta->visible());
    EXPECT_FLOAT_EQ(lazo.lazo->radio(), CuerposRivera::RADIO_LAZO);
    EXPECT_FLOAT_EQ(lazo.lazo->lazo(), 0.0f) << "a knot, no noose";
    for (int i = 0; i < comun::Soga::TRAMOS; ++i) {
        // Meshes are compared by pointer, so each stretch must share the kit's own cylinder; an
        // equal copy would fail.
        EXPECT_EQ(lazo.lazo->tramo(i)->mesh(), CuerposRivera::kit_jefe().cil());
        EXPECT_EQ(vec3(lazo.lazo->tramo(i)->material()->color), vec3(0.44f, 0.28f, 0.17f));
    }
    EXPECT_EQ(vec3(lazo.punta->material()->color), vec3(0.58f, 0.4f, 0.22f));
    EXPECT_NEAR(lazo.punta->scale().x, 0.3f, 1e-5f);
    EXPECT_NEAR(lazo.punta->scale().y, 0.26f, 1e-5f);
    EXPECT_NEAR(lazo.punta->scale().z, 0.28f, 1e-5f);
}
