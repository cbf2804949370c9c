/*
 * Builds critter and boss bodies by class name into an empty node, then checks both the
 * measurements handed back and the parts hung on that node. Tables pin the expected numbers first;
 * a later test measures the built shapes against the returned sizes, so a body and its numbers
 * cannot drift far apart unnoticed. The remaining tests pick out eyes, heads, crown spikes and
 * rope pieces by mesh, colour, scale or name. Glints go on in a separate step after building,
 * through the critter kit or the boss kit.
 */
#include "senderos/guiones/CuerposSendero.h"

#include "comun/Colores.h"
#include "comun/CuerposDeBichos.h"
#include "comun/CuerposDeJefes.h"
#include "comun/Soga.h"
#include "engine/render/Primitives.h"
#include "tests/support/Partes.h"

#include <gtest/gtest.h>

#include <string>

using comun::KitDeCuerpos;
using comun::MedidasBicho;
using glm::vec3;
using senderos::CuerposSendero;
using testing_support::brillos_de;
using testing_support::partes;
using Eje = MedidasBicho::Eje;

namespace {

// Joins the bounds of each mesh part after moving them through the part's global transform, so
// scales and offsets of the pivots above it count. A body with no parts gives back a default box.
engine::Aabb caja_de(const engine::Node3D& cuerpo) {
    engine::Aabb caja;
    bool primera = true;
    for (auto* p : partes(cuerpo)) {
        const engine::Aabb b = p->mesh()->bounds().transformed(p->global_transform());
        // The first part replaces the box instead of widening it, so whatever a default box holds
        // never leaks into the result.
        if (primera) caja = b;
        else caja = {glm::min(caja.min, b.min), glm::max(caja.max, b.max)};
        primera = false;
    }
    return caja;
}

} // namespace

TEST(CuerposSendero, CrittersSetTheSizesFacingAndSpeedOfTheirKind) {
    const struct {
        const char* clase;
        float alto, ancho;
        Eje frente;
        float vel;
    } casos[] = {
        {"mboimi", 0.42f, 1.1f, Eje::X, 2.4f},   {"kai", 0.92f, 0.74f, Eje::Z, 4.6f},
        {"pombero", 1.05f, 0.8f, Eje::Z, 4.2f},  {"guyra", 0.55f, 0.85f, Eje::X, 3.4f},
        {"pora", 0.85f, 0.68f, Eje::Z, 2.6f},    {"malavision", 1.45f, 0.62f, Eje::Z, 2.1f},
        {"tatu", 0.62f, 0.95f, Eje::X, 2.0f},    {"jaguarete", 1.4f, 1.7f, Eje::X, 5.6f},
        {"nandu", 0.66f, 0.95f, Eje::X, 3.0f},   {"jakare", 0.6f, 1.35f, Eje::X, 0.0f},
        {"ratón", 0.7f, 0.9f, Eje::X, 2.0f},
    };
    for (const auto& c : casos) {
        // A fresh node for each class keeps the parts of one body from making the next one look
        // non-empty.
        engine::Node3D malla;
        const MedidasBicho m = CuerposSendero::bicho(c.clase, malla);
        EXPECT_FLOAT_EQ(m.alto, c.alto) << c.clase;
        EXPECT_FLOAT_EQ(m.ancho, c.ancho) << c.clase;
        EXPECT_EQ(m.frente, c.frente) << c.clase;
        EXPECT_FLOAT_EQ(m.vel, c.vel) << c.clase;
        EXPECT_FALSE(partes(malla).empty()) << c.clase;
    }
}

// The "dragón" row repeats the "teju" numbers and texts, which pins the fallback for unknown
// bosses. Empty strings in the table are expected results too: those bosses must return no name or
// subtitle from here.
TEST(CuerposSendero, BossesSetTheirSizesAndScaleTheirPivot) {
    const struct {
        const char* clase;
        float ancho, alto, escala;
        const char* nombre;
        const char* bajada;
    } casos[] = {
        {"teju", 3.2f, 2.4f, 1.25f, "TEJU JAGUA", "siete cabezas, una sola furia"},
        {"mboi", 2.2f, 3.4f, 1.15f, "MBÓI TU'Ĩ", "la serpiente que grita"},
        {"monai", 2.4f, 2.0f, 1.2f, "", ""},
        {"jasy", 1.4f, 1.7f, 1.45f, "", ""},
        {"kurupi", 2.6f, 2.4f, 1.25f, "", ""},
        {"aoao", 2.0f, 1.6f, 1.2f, "", ""},
        {"luiso", 2.2f, 1.5f, 1.2f, "", ""},
        {"tau", 2.2f, 2.8f, 1.3f, "", ""},
        {"dragón", 3.2f, 2.4f, 1.25f, "TEJU JAGUA", "siete cabezas, una sola furia"},
    };
    for (const auto& c : casos) {
        engine::Node3D malla;
        const comun::MedidasJefe m = CuerposSendero::jefe(c.clase, malla);
        EXPECT_FLOAT_EQ(m.ancho, c.ancho) << c.clase;
        EXPECT_FLOAT_EQ(m.alto, c.alto) << c.clase;
        EXPECT_FLOAT_EQ(m.escala, c.escala) << c.clase;
        EXPECT_EQ(m.nombre, c.nombre) << c.clase;
        EXPECT_EQ(m.bajada, c.bajada) << c.clase;
        // The scale has to be set on the node passed in, not just reported in the returned
        // measurements.
        EXPECT_NEAR(malla.scale().x, c.escala, 1e-5f) << c.clase;
        EXPECT_NEAR(malla.scale().y, c.escala, 1e-5f) << c.clase;
    }
}

TEST(CuerposSendero, AnUnknownBossLooksLikeTheTejuJagua) {
    engine::Node3D teju, otro;
    CuerposSendero::jefe("teju", teju);
    CuerposSendero::jefe("dragón", otro);
    const auto a = partes(teju), b = partes(otro);
    ASSERT_EQ(a.size(), b.size());
    // Parts are compared pairwise by mesh, so the build order matters as well as the count.
    // Colours and positions are not compared.
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i]->mesh(), b[i]->mesh());
}

TEST(CuerposSendero, BodiesStandAboutAsBigAsTheirSizes) {
    // Heights from the base to the top of the tallest part, against the
    // critter's collision height; the profile animals' length against its width.
    for (std::string_view clase : comun::CuerposDeBichos::CLASES) {
        engine::Node3D malla;
        const MedidasBicho m = CuerposSendero::bicho(clase, malla);
        const engine::Aabb caja = caja_de(malla);
        // The caiman lies low in the water; its collision height is its leap's.
        if (clase != "jakare") {
            // The top is measured from y = 0 and not from the bottom of the box, so a body lifted
            // well off its base fails too. With 30 % slack, a height of 0.85 accepts tops from
            // 0.595 to 1.105.
            EXPECT_NEAR(caja.max.y, m.alto, 0.3f * m.alto) << clase;
        }
        // The x extent is a body's length just for those facing along X; for the ones facing Z it
        // would be their breadth.
        if (m.frente == Eje::X && clase != "nandu") {
            EXPECT_NEAR(caja.max.x - caja.min.x, m.ancho, 0.3f * m.ancho) << clase;
        }
    }
    for (std::string_view clase : comun::CuerposDeJefes::CLASES) {
        engine::Node3D raiz;
        auto* malla = raiz.add<engine::Node3D>("Malla");
        const comun::MedidasJefe m = CuerposSendero::jefe(clase, *malla);
        // The boss height is compared with its pivot scale applied, because the box is taken in
        // global space. For "teju" that means a top between 1.68 and 3.12 after scaling by 1.25.
        EXPECT_NEAR(caja_de(raiz).max.y, m.alto, 0.3f * m.alto) << clase;
    }
}

TEST(CuerposSendero, EveryEyeOfEveryBodyGetsOneGlint) {
    auto revisar = [](const KitDeCuerpos& kit, engine::Node3D& malla, std::string_view clase) {
        // Taken before the glints go on, so the last loop walks the body's own parts and each can
        // be asked how many glints it received.
        const auto antes = partes(malla);
        int ojos = 0;
        for (auto* p : antes) ojos += kit.es_ojo(*p) ? 1 : 0;
        // Without this floor a body with no recognised eyes would pass, since zero glints would
        // equal zero eyes.
        EXPECT_GE(ojos, 1) << clase;
        EXPECT_EQ(kit.poner_brillos(malla), ojos) << clase;
        for (auto* p : antes) EXPECT_EQ(brillos_de(*p), kit.es_ojo(*p) ? 1 : 0) << clase;
    };
    for (std::string_view clase : comun::CuerposDeBichos::CLASES) {
        engine::Node3D malla;
        CuerposSendero::bicho(clase, malla);
        revisar(CuerposSendero::kit_bicho(), malla, clase);
    }
    for (std::string_view clase : comun::CuerposDeJefes::CLASES) {
        engine::Node3D malla;
        CuerposSendero::jefe(clase, malla);
        revisar(CuerposSendero::kit_jefe(), malla, clase);
    }
}

TEST(CuerposSendero, TheTejuJaguasSevenHeadsArePivotsTurnedOutward) {
    engine::Node3D malla;
    CuerposSendero::jefe("teju", malla);
    std::vector<engine::Node3D*> cabezas;
    for (const auto& hijo : malla.children())
        if (hijo->name() == "Cabeza") cabezas.push_back(static_cast<engine::Node3D*>(hijo.get()));
    ASSERT_EQ(cabezas.size(), 7u);
    int fuego = 0;
    for (auto* c : cabezas) {
        // The yaw grows with the sideways offset at 0.3 rad per unit: a head at x = 1 turns 0.3,
        // one at x = -1 turns -0.3, and one in the middle looks straight ahead.
        EXPECT_NEAR(c->rotation().y, 0.3f * c->position().x, 1e-4f);
        for (auto* p : partes(*c)) fuego += CuerposSendero::kit_jefe().es_ojo(*p) ? 1 : 0;
    }
    EXPECT_EQ(fuego, 14);
    // The heads hold 14 eyes between them, and the whole body also gets 14 glints, so no eye sits
    // outside a head.
    EXPECT_EQ(CuerposSendero::kit_jefe().poner_brillos(malla), 14);
}

TEST(CuerposSendero, TheTausEmberHeartGetsNoGlint) {
    engine::Node3D malla;
    CuerposSendero::jefe("tau", malla);
    CuerposSendero::kit_jefe().poner_brillos(malla);
    const vec3 brasa = comun::Colores::saturar({0.96f, 0.34f, 0.14f}, 1.38f);
    int corazones = 0, ojos = 0;
    for (auto* p : partes(malla)) {
        // Heart and eyes share this saturated ember colour, so colour alone narrows the parts down
        // to both; the size test below separates them.
        if (glm::length(vec3(p->material()->color) - brasa) > 1e-4f) continue;
        const vec3 s = p->scale();
        // The largest axis decides, so a flattened heart scaled 0.1, 0.1, 0.35 would still count
        // as the heart.
        if (std::max({s.x, s.y, s.z}) >= 0.3f) {
            ++corazones;
            EXPECT_EQ(brillos_de(*p), 0);
            EXPECT_GT(p->material()->emission_energy, 0.0f);
        } else {
            ++ojos;
            EXPECT_EQ(brillos_de(*p), 1);
        }
    }
    EXPECT_EQ(corazones, 1);
    EXPECT_EQ(ojos, 2);
}

TEST(CuerposSendero, TheGoblinWearsTwoCrownSpikesOnTheTrailOnly) {
    // Counts the parts that are neither the kit's sphere nor its cylinder. Other shapes may occur
    // in both modes, so the test compares the difference: 3 such parts in one mode would call for
    // 5 in the other.
    auto conos = [](comun::Modo modo, const KitDeCuerpos& kit) {
        engine::Node3D malla;
        comun::CuerposDeBichos::construir("pombero", modo, kit, malla);
        int n = 0;
        for (auto* p : partes(malla)) n += p->mesh() != kit.esfera() && p->mesh() != kit.cil() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(conos(comun::Modo::SENDERO, CuerposSendero::kit_bicho()),
              conos(comun::Modo::RIVERA, CuerposSendero::kit_bicho()) + 2);
}

TEST(CuerposSendero, TheKurupisRopeIsAHiddenThinRopeOfTheKitsCylindersBesideTheBody) {
    engine::Node3D jefe;
    auto* malla = jefe.add<engine::Node3D>("Malla");
    CuerposSendero::jefe("kurupi", *malla);
    comun::Soga* soga = CuerposSendero::soga(jefe);
    // Hanging from the boss and not from its "Malla" pivot keeps the rope out of the pivot's 1.25
    // scale.
    EXPECT_EQ(soga->parent(), &jefe);
    EXPECT_FALSE(soga->visible());
    EXPECT_FLOAT_EQ(soga->radio(), CuerposSendero::RADIO_SOGA);
    const auto piezas = testing_support::partes(*soga);
    ASSERT_EQ(piezas.size(), size_t(comun::Soga::TRAMOS + comun::Soga::LAZADA));
    for (const engine::MeshInstance3D* p : piezas) {
        EXPECT_EQ(p->mesh(), CuerposSendero::kit_jefe().cil());
        const vec3 color(p->material()->color);
        EXPECT_LT(glm::length(color - comun::Colores::saturar({0.62f, 0.48f, 0.26f}, 1.38f)), 1e-4f);
    }
}
