/*
 * Checks the switch of a body of mesh parts to a translucent, glowing shadow look and back. The
 * first sombrear() takes a record of the parts, and later calls work from that record: on changes
 * the recorded parts, off gives them back the look they had. The tests copy the looks before and
 * compare them after, on bodies made by the builders of both modes.
 */
#include "comun/FormaSombra.h"

#include "rivera/guiones/CuerposRivera.h"
#include "senderos/guiones/CuerposSendero.h"
#include "tests/support/Partes.h"

#include <gtest/gtest.h>

#include <vector>

using comun::FormaSombra;
using glm::vec3;
using testing_support::partes;

namespace {

// Holds copies of the material's values. Keeping pointers to the materials instead would compare a
// changed look with itself. The defaulted == is exact, so a restored colour may not be off by a
// rounding.
struct Aspecto {
    glm::vec4 color;
    engine::BlendMode mezcla;
    vec3 emision;
    float energia;
    bool operator==(const Aspecto&) const = default;
};

// Keeps the order of partes(), which lets entry i be matched with part i later on.
std::vector<Aspecto> aspectos(const engine::Node& n) {
    std::vector<Aspecto> out;
    for (auto* p : partes(n)) {
        const engine::Material& m = *p->material();
        out.push_back({m.color, m.blend, m.emission, m.emission_energy});
    }
    return out;
}

// A Luisõ of either mode, body and glints built as it enters its world.
struct Luiso {
    engine::Node3D jefe;
    explicit Luiso(bool sendero) {
        // On the trail the parts hang under Malla; on the riverbank there is one more node, Cara,
        // in between. Shadowing therefore has to reach parts at different depths.
        auto* malla = jefe.add<engine::Node3D>("Malla");
        if (sendero) {
            senderos::CuerposSendero::jefe("luiso", *malla);
            senderos::CuerposSendero::kit_jefe().poner_brillos(*malla);
        } else {
            auto* cara = malla->add<engine::Node3D>("Cara");
            rivera::CuerposRivera::jefe("luiso", *cara);
            rivera::CuerposRivera::kit_jefe().poner_brillos(*cara);
        }
    }
};

} // namespace

TEST(FormaSombra, TheLuisoTurnsToShadowAndBackWithItsColoursGlowsAndGlints) {
    for (bool sendero : {true, false}) {
        Luiso luiso(sendero);
        const auto antes = aspectos(luiso.jefe);
        int brillos = 0, brillan = 0;
        for (auto* p : partes(luiso.jefe)) {
            brillos += p->name() == "Brillo" ? 1 : 0;
            brillan += p->material()->emission_energy > 0.0f ? 1 : 0;
        }
        ASSERT_EQ(brillos, 2);
        ASSERT_GT(brillan, brillos);  // its red eyes glow too

        FormaSombra sombra;
        sombra.sombrear(luiso.jefe, true);
        EXPECT_EQ(sombra.cantidad(), antes.size());
        const auto en_sombra = partes(luiso.jefe);
        for (size_t i = 0; i < en_sombra.size(); ++i) {
            const engine::Material& m = *en_sombra[i]->material();
            // Only the rgb part of the colour is kept. Alpha becomes 0.3, and every part gets the
            // same glow, even one that had none.
            EXPECT_EQ(vec3(m.color), vec3(antes[i].color));
            EXPECT_FLOAT_EQ(m.color.w, 0.3f);
            EXPECT_TRUE(m.is_transparent());
            EXPECT_EQ(m.emission, vec3(0.44f, 0.24f, 0.62f));
            EXPECT_FLOAT_EQ(m.emission_energy, 0.9f);
        }
        // Twice on changes nothing; off brings back the very look it had.
        sombra.sombrear(luiso.jefe, true);
        sombra.sombrear(luiso.jefe, false);
        EXPECT_EQ(aspectos(luiso.jefe), antes) << (sendero ? "sendero" : "rivera");
    }
}

TEST(FormaSombra, PartsGoneAreSkippedAndPartsMadeLaterLeftAlone) {
    Luiso luiso(true);
    FormaSombra sombra;
    // Nothing turns to shadow with false, but the call still takes the record. Parts added from
    // here on are not in it.
    sombra.sombrear(luiso.jefe, false);
    auto* malla = static_cast<engine::Node3D*>(luiso.jefe.child(0));
    // A part leaves, another comes after the record was taken.
    malla->remove_child(malla->child(0));
    auto* nueva = senderos::CuerposSendero::kit_jefe().esf(*malla, vec3(0.5f), vec3(0.0f), vec3(1.0f));
    const glm::vec4 color_nueva = nueva->material()->color;
    sombra.sombrear(luiso.jefe, true);
    EXPECT_EQ(nueva->material()->color, color_nueva);
    EXPECT_FALSE(nueva->material()->is_transparent());
    for (auto* p : partes(*malla))
        if (p != nueva) {
            EXPECT_TRUE(p->material()->is_transparent());
        }
    sombra.sombrear(luiso.jefe, false);
    // This covers the new part too, which stayed opaque all along.
    for (auto* p : partes(*malla)) EXPECT_FALSE(p->material()->is_transparent());
}
