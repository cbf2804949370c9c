#include "rivera/guiones/Camara.h"

#include "comun/Acciones.h"
#include "comun/CuerpoVelandro.h"
#include "engine/input/InputEvent.h"
#include "engine/render/MeshInstance3D.h"
#include "tests/rivera/guiones/RiveraFixture.h"

#include <algorithm>
#include <cmath>

namespace {

using pruebas_rivera::Cambio;
using pruebas_rivera::nivel;
using pruebas_rivera::RiveraFixture;
using rivera::Camara;

struct CamaraRivera : RiveraFixture {
    Camara& camara() { return *mundo().camara(); }
    // Where the side view's line of sight meets the level's plane.
    float mira_a() { return camara().global_position().x - 13.0f * std::sin(glm::radians(9.0f)); }
};

TEST_F(CamaraRivera, TheSideViewStaysBetweenTheLevelsEndsAsHeRunsAcross) {
    abrir(nivel(40, 12));
    asentar();
    EXPECT_NEAR(camara().media_anchura(), 8.41f, 0.01f);
    EXPECT_NEAR(camara().global_position().y, 4.0f, 1e-4f);
    EXPECT_NEAR(camara().global_position().z, 12.84f, 0.01f);
    float menor = 1e9f, mayor = -1e9f;
    for (float x = 0.5f; x <= 39.5f; x += 0.25f) {
        jugador().set_global_position({x, 2.0f, 0.0f});
        arbol->frame(PASO);
        menor = std::min(menor, mira_a());
        mayor = std::max(mayor, mira_a());
    }
    correr(2.0);  // the smoothing catches up at the right end
    mayor = std::max(mayor, mira_a());
    EXPECT_NEAR(menor, 8.41f, 0.02f);
    EXPECT_NEAR(mayor, 31.59f, 0.02f);
    EXPECT_NEAR(camara().global_position().y, 4.0f, 1e-4f) << "the side view never moves up or down";
}

// Standing on a ledge of that height, seen from the side.
struct CasoAltura {
    float pies;
    bool a_la_vista;  // head and feet in the picture
};
void PrintTo(const CasoAltura& c, std::ostream* os) { *os << "feet at " << c.pies; }

struct AlturaDeLaCamara : RiveraFixture, ::testing::WithParamInterface<CasoAltura> {};

TEST_P(AlturaDeLaCamara, TheSideViewNeverMovesUpOrDown) {
    // Over the ground, columns 20 to 29 rise to 6 and columns 40 to 49 to 8.
    std::vector<Cambio> repisas;
    for (int r = 10; r < 14; ++r) repisas.push_back({20, r, "##########"});
    for (int r = 8; r < 14; ++r) repisas.push_back({40, r, "##########"});
    abrir(nivel(60, 16, repisas));
    asentar();
    const float pies = GetParam().pies;
    jugador().set_global_position({pies > 7.0f ? 45.0f : pies > 3.0f ? 25.0f : 10.0f, pies, 0.0f});
    correr(2.0);
    Camara& c = *mundo().camara();
    EXPECT_NEAR(c.global_position().y, 4.0f, 1e-4f);
    // The highest a level lets him stand (feet at 6) keeps his feathers in
    // the picture; higher than that he would leave it.
    const glm::ivec2 vista{1280, 720};
    bool dentro = true;
    for (float alto : {0.0f, 1.5f}) {
        bool detras = false;
        const glm::vec2 p = c.project_to_screen(jugador().global_position() + glm::vec3(0, alto, 0), vista, &detras);
        dentro = dentro && !detras && p.y > 0.0f && p.y < 720.0f;
    }
    EXPECT_EQ(dentro, GetParam().a_la_vista);
}

INSTANTIATE_TEST_SUITE_P(Rivera, AlturaDeLaCamara,
                         ::testing::Values(CasoAltura{2.0f, true}, CasoAltura{6.0f, true}, CasoAltura{8.0f, false}));

TEST_F(CamaraRivera, AJumpFromTheGroundLeavesTheSideViewWhereItIs) {
    abrir(nivel(60, 12));
    asentar();
    correr(1.0);
    entrada().press_action(comun::Acciones::RIVERA_SALTAR);
    float mas_alto = 0.0f, mas_alta = 0.0f;
    for (int i = 0; i < 60; ++i) {
        arbol->frame(PASO);
        mas_alto = std::max(mas_alto, jugador().global_position().y);
        mas_alta = std::max(mas_alta, camara().global_position().y);
    }
    EXPECT_GT(mas_alto, 6.2f) << "a full jump";
    EXPECT_NEAR(mas_alta, 4.0f, 0.02f);
}

// What the level checker asks of the side view, in the real world: running
// right at top speed and jumping held to the top from the bank (feet at 2),
// the top of his body, feathers and all, stays in the picture at every step.
TEST_F(CamaraRivera, AFullJumpFromTheBankKeepsAllOfHimInThePicture) {
    abrir(nivel(80, 12));
    asentar();
    entrada().press_action(comun::Acciones::RIVERA_DERECHA);
    correr(1.5);
    entrada().press_action(comun::Acciones::RIVERA_SALTAR);
    float mas_alto = 0.0f, borde = 1e9f;
    for (int i = 0; i < 50; ++i) {
        arbol->frame(PASO);
        engine::Aabb caja;
        const auto juntar = [&](const auto& self, const engine::Node& n) -> void {
            if (const auto* m = dynamic_cast<const engine::MeshInstance3D*>(&n); m && m->mesh() && m->is_visible_in_tree())
                caja.add(m->mesh()->bounds().transformed(m->global_transform()));
            for (const auto& hijo : n.children()) self(self, *hijo);
        };
        juntar(juntar, *jugador().malla());
        mas_alto = std::max(mas_alto, caja.max.y);
        const glm::vec3 cima{jugador().global_position().x, caja.max.y, 0.0f};
        borde = std::min(borde, camara().project_to_screen(cima, {1280, 720}).y);
    }
    EXPECT_GT(mas_alto, 7.7f) << "a full jump, feathers and all";
    EXPECT_GE(borde, 0.0f) << "his top left the picture";
}

// The checker places the side view by x alone, as it stands for a target there.
TEST_F(CamaraRivera, PlacedByXItStandsAsForATargetThere) {
    abrir(nivel(80, 12));
    jugador().set_global_position({37.0f, 2.0f, 0.0f});
    camara().colocar();
    const glm::vec3 con_objetivo = camara().global_position();
    Camara suelta;
    suelta.limite_x = camara().limite_x;
    suelta.colocar_en(37.0f);
    EXPECT_NEAR(glm::distance(suelta.global_position(), con_objetivo), 0.0f, 1e-4f);
    EXPECT_NEAR(suelta.rotation().y, camara().rotation().y, 1e-6f);
}

TEST_F(CamaraRivera, ALevelNarrowerThanTheViewIsShownFromItsLeftEnd) {
    abrir(nivel(10, 12));
    asentar();
    for (float x : {1.0f, 5.0f, 9.0f}) {
        jugador().set_global_position({x, 2.0f, 0.0f});
        correr(1.0);
        EXPECT_NEAR(mira_a(), camara().media_anchura(), 0.01f) << x;
    }
}

TEST_F(CamaraRivera, BackToTheSideViewItStandsAtOnceWithoutSliding) {
    abrir(nivel(80, 12));
    asentar();
    jugador().set_global_position({40.0f, 2.0f, 0.0f});
    correr(2.0);
    EXPECT_EQ(mundo().siguiente_camara(), "detrás de Velandro");
    EXPECT_EQ(camara().modo(), Camara::Modo::DETRAS);
    correr(1.5);
    // Behind his back (he faces right), above him and toward the viewer.
    const glm::vec3 p = camara().global_position();
    EXPECT_NEAR(p.x, 40.0f - 4.6f, 0.1f);
    EXPECT_NEAR(p.y, 2.0f + 2.3f, 0.1f);
    jugador().set_global_position({60.0f, 2.0f, 0.0f});
    EXPECT_EQ(mundo().siguiente_camara(), "de costado");
    EXPECT_NEAR(mira_a(), 60.0f, 1e-3f);
    EXPECT_NEAR(camara().global_position().y, 4.0f, 1e-4f);
}

TEST_F(CamaraRivera, FromBehindItSwingsToTheOtherSideWhenHeTurns) {
    abrir(nivel(80, 12));
    asentar();
    jugador().set_global_position({40.0f, 2.0f, 0.0f});
    mundo().siguiente_camara();
    correr(1.5);
    jugador().mirando = -1;
    correr(1.0);
    EXPECT_NEAR(camara().global_position().x, 40.0f + 4.6f, 0.2f);
}

TEST_F(CamaraRivera, AStrongerShakeWinsAndDiesDownAtTwoAndAHalfPerSecond) {
    abrir(nivel(40, 12));
    asentar();
    camara().sacudir(0.16f);
    camara().sacudir(0.45f);
    camara().sacudir(0.16f);
    EXPECT_FLOAT_EQ(camara().sacudida(), 0.45f);
    correr(0.1);
    EXPECT_NEAR(camara().sacudida(), 0.45f - 0.25f, 0.01f);
    correr(0.2);
    EXPECT_FLOAT_EQ(camara().sacudida(), 0.0f);
}

TEST_F(CamaraRivera, KeyCSwitchesTheViewAndTellsIt) {
    abrir(nivel(40, 12));
    asentar();
    for (const char* texto : {"detrás de Velandro", "de costado"}) {
        arbol->push_event(engine::InputEvent::key_event(engine::Key::C, true, false));
        arbol->frame(PASO);
        EXPECT_EQ(visita->hud()->mensaje(), "Cámara");
        EXPECT_EQ(visita->hud()->bajada(), texto);
    }
    EXPECT_EQ(camara().modo(), Camara::Modo::LATERAL);
}

TEST_F(CamaraRivera, EveryLoadMakesANewCameraInTheSideView) {
    abrir(nivel(40, 12));
    // A mark on the old camera (its memory may well be reused by the new one).
    mundo().camara()->distancia = 99.0f;
    mundo().siguiente_camara();
    cargar(1);
    ASSERT_NE(mundo().camara(), nullptr);
    EXPECT_FLOAT_EQ(mundo().camara()->distancia, 13.0f);
    EXPECT_EQ(mundo().camara()->modo(), Camara::Modo::LATERAL);
    EXPECT_FLOAT_EQ(mundo().camara()->fov_degrees(), 40.0f);
}

} // namespace
