// A rope laid between two points: its pieces join end to end along a sagging
// line, its noose hangs from its far end, and it draws in the call the
// body's cylinders already take.
#include "comun/Soga.h"

#include "comun/KitDeCuerpos.h"
#include "engine/core/SceneTree.h"
#include "engine/render/Camera3D.h"
#include "engine/render/MeshInstance3D.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Renderer.h"
#include "tests/support/Partes.h"

#include <gtest/gtest.h>

#include <algorithm>

using comun::Soga;
using glm::vec3;

namespace {

const comun::KitDeCuerpos& kit() { return comun::KitDeCuerpos::jefe_sendero(); }
constexpr vec3 COLOR{0.62f, 0.48f, 0.26f};
constexpr float RADIO = 0.06f, LAZO = 0.3f;
const vec3 DESDE{0.4f, 1.0f, 0.7f}, HASTA{2.9f, 1.2f, 4.6f};

// Where a piece's axis begins and ends (its far end along its own y).
struct Extremos {
    vec3 a, b;
};
Extremos extremos(const engine::MeshInstance3D& p) {
    const engine::Transform3D t = p.transform();
    return {t.origin - t.basis[1] * 0.5f, t.origin + t.basis[1] * 0.5f};
}

} // namespace

TEST(Soga, ItsPiecesJoinFromEndToEndAlongALineThatSagsToItsMiddle) {
    engine::Node3D padre;
    auto* soga = padre.add<Soga>(kit(), COLOR, RADIO, LAZO);
    for (float comba : {0.0f, 0.5f}) {
        SCOPED_TRACE(comba);
        soga->tender(DESDE, HASTA, comba);
        // Each piece overlaps its neighbours by no more than the rope's thickness.
        EXPECT_LT(glm::distance(extremos(*soga->tramo(0)).a, DESDE), 2.0f * RADIO);
        EXPECT_LT(glm::distance(extremos(*soga->tramo(Soga::TRAMOS - 1)).b, HASTA), 2.0f * RADIO);
        for (int i = 0; i + 1 < Soga::TRAMOS; ++i) {
            EXPECT_LT(glm::distance(extremos(*soga->tramo(i)).b, extremos(*soga->tramo(i + 1)).a), 4.0f * RADIO) << i;
            EXPECT_NEAR(glm::length(soga->tramo(i)->transform().basis[0]), 2.0f * RADIO, 1e-4f);
        }
        // Its middle hangs `comba` under the straight line, its ends on it.
        const vec3 medio = (extremos(*soga->tramo(Soga::TRAMOS / 2 - 1)).b + extremos(*soga->tramo(Soga::TRAMOS / 2)).a) / 2.0f;
        EXPECT_LT(glm::distance(medio, (DESDE + HASTA) / 2.0f - vec3(0.0f, comba, 0.0f)), 2.0f * RADIO);
        EXPECT_LT(glm::distance(soga->punto(0.5f), (DESDE + HASTA) / 2.0f - vec3(0.0f, comba, 0.0f)), 1e-5f);
    }
}

TEST(Soga, ItsNooseHangsInARingFromItsFarEnd) {
    engine::Node3D padre;
    auto* soga = padre.add<Soga>(kit(), COLOR, RADIO, LAZO);
    soga->tender(DESDE, HASTA, 0.3f);
    float arriba = -1e9f, abajo = 1e9f, cerca = 1e9f;
    for (int i = 0; i < Soga::LAZADA; ++i) {
        const Extremos e = extremos(*soga->nudo(i));
        // The ring closes: each piece ends where the next one starts.
        EXPECT_LT(glm::distance(e.b, extremos(*soga->nudo((i + 1) % Soga::LAZADA)).a), 4.0f * RADIO) << i;
        arriba = std::max(arriba, e.a.y);
        abajo = std::min(abajo, e.a.y);
        cerca = std::min(cerca, glm::distance(e.a, HASTA));
    }
    // (Each piece runs on past its joints by the rope's thickness.)
    EXPECT_LT(cerca, RADIO + 1e-4f) << "it hangs from the rope's end";
    EXPECT_NEAR(arriba - abajo, 2.0f * LAZO, 2.0f * RADIO);
    EXPECT_NEAR(arriba, HASTA.y, RADIO);

    // Without a noose, its pieces never show.
    auto* sin_lazo = padre.add<Soga>(kit(), COLOR, RADIO, 0.0f);
    sin_lazo->tender(DESDE, HASTA, 0.3f);
    for (int i = 0; i < Soga::LAZADA; ++i) EXPECT_FALSE(sin_lazo->nudo(i)->visible());
}

TEST(Soga, LaidOutItDrawsInTheCallOfTheBodysCylinders) {
    engine::SceneTree arbol;
    auto* mundo = arbol.root()->add<engine::Node3D>("Mundo");
    auto* camara = mundo->add<engine::Camera3D>("Camara");
    camara->set_position({1.5f, 2.0f, 12.0f});
    camara->look_at({1.5f, 1.0f, 2.0f});
    engine::Renderer pintor(arbol, std::make_unique<engine::NullBackend>());
    auto* jefe = mundo->add<engine::Node3D>("Jefe");
    kit().cil(*jefe, {0.42f, 0.26f, 0.16f}, {0.0f, 1.0f, 0.0f}, {0.4f, 1.2f, 0.4f});  // an arm
    kit().esf(*jefe, {0.42f, 0.26f, 0.16f}, {0.0f, 2.0f, 0.0f}, vec3(1.0f));          // a torso
    auto* soga = jefe->add<Soga>(kit(), COLOR, RADIO, LAZO);
    auto dibujar = [&] {
        pintor.draw_frame();
        return static_cast<engine::NullBackend&>(pintor.backend()).screen_view();
    };
    soga->hide();
    const engine::ViewDrawList sin_soga = dibujar();
    soga->show();
    soga->tender(DESDE, HASTA, 0.4f);
    const engine::ViewDrawList con_soga = dibujar();
    EXPECT_EQ(con_soga.opaque.size(), sin_soga.opaque.size());
    size_t antes = 0, ahora = 0;
    for (const auto& c : sin_soga.opaque) antes += c.instance_count;
    for (const auto& c : con_soga.opaque) ahora += c.instance_count;
    EXPECT_EQ(ahora, antes + size_t(Soga::TRAMOS + Soga::LAZADA));
    EXPECT_EQ(testing_support::partes(*soga).size(), size_t(Soga::TRAMOS + Soga::LAZADA));
}
