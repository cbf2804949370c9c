// The trail world's rules of play: lightning, the honeycomb life, the fall of
// the last boss with its portal or finale, the boss tune, the spacing of
// awake critters, the pursuit field and the HUD's boss bar. Critters and
// bosses are stand-ins that show what the world asks of them.
#include "tests/senderos/guiones/MundoConDobles.h"

#include "comun/Paleta.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Canvas.h"
#include "engine/render/MeshInstance3D.h"
#include "senderos/guiones/Camara.h"
#include "senderos/guiones/Grilla.h"
#include "senderos/guiones/Hud.h"
#include "senderos/guiones/Portal.h"
#include "senderos/guiones/Rayo.h"
#include "senderos/guiones/Velandro.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace pruebas_sendero;
using senderos::Mundo;

namespace {

// Sixty frames a second, the same rate that esperar uses to turn seconds into frames.
constexpr double DT = 1.0 / 60.0;

struct MundoReglas : MundoConDobles {
    void SetUp() override { abrir_mundo(1); }
    // The 0.5 rounds to the nearest frame, so that a product falling just under a whole number
    // does not lose one: 0.35 s gives 21 frames and 0.25 s gives 15.
    void esperar(double segundos) {
        for (int i = 0; i < int(segundos * 60 + 0.5); ++i) arbol->frame(DT);
    }
    // Looks at the direct children of the world's root and not deeper. Classes derived from T
    // count as well, because of the dynamic_cast.
    template <class T>
    int cuantos() const {
        int n = 0;
        for (const auto& hijo : m->raiz->children())
            if (dynamic_cast<T*>(hijo.get())) ++n;
        return n;
    }
};

} // namespace

// The distances lie on either side of two limits: a critter is struck at 3.3 and spared at 3.5, a
// boss is hit at 4.9 and spared at 5.1. One live critter in reach pays 2 avati; the dead one at
// 0.5 and the boss add nothing to the sum.
TEST_F(MundoReglas, LightningStrikesCrittersWithinReachAndPaysTwoAvatiEach) {
    const glm::vec3 c = junto_al_jugador(0.0f);
    auto* cerca = bicho(c + glm::vec3(3.3f, 0, 0));
    auto* lejos = bicho(c + glm::vec3(3.5f, 0, 0));
    auto* muerto = bicho(c + glm::vec3(0.5f, 0, 0));
    muerto->esta_muerto = true;
    auto* jefe_cerca = jefe(c + glm::vec3(0, 0, 4.9f));
    auto* jefe_lejos = jefe(c + glm::vec3(0, 0, 5.1f));
    visita->avati = 0;
    // Keeps what is logged from here on, to show that a strike logs nothing.
    engine::LogCapture captura;
    m->caer_rayo(c);
    EXPECT_EQ(cerca->fulminado, 1);
    EXPECT_EQ(lejos->fulminado, 0);
    EXPECT_EQ(muerto->fulminado, 0);
    EXPECT_EQ(visita->avati, 2);
    EXPECT_EQ(jefe_cerca->golpes, 1);
    EXPECT_EQ(jefe_lejos->golpes, 0);
    EXPECT_FLOAT_EQ(m->camara()->sacudida(), 0.3f);
    EXPECT_NEAR(visita->hud()->alfa_tinte(), 0.34f, 1e-6f);
    EXPECT_TRUE(captura.lines().empty());
}

TEST_F(MundoReglas, TheStrikeShowsItsBeamAndLightThenItsFadingRingThenGoes) {
    m->caer_rayo(junto_al_jugador(0.0f));
    ASSERT_EQ(cuantos<senderos::Rayo>(), 1);
    // A new child goes to the end of the list, so the last one is the strike just made.
    auto* rayo = dynamic_cast<senderos::Rayo*>(m->raiz->children().back().get());
    ASSERT_NE(rayo, nullptr);
    EXPECT_NEAR(rayo->haz()->position().y, 5.5f, 1e-5f);
    esperar(0.25);
    EXPECT_EQ(rayo->child_count(), 3u);  // beam, ring and light
    esperar(0.1);
    EXPECT_EQ(rayo->child_count(), 1u);  // the ring alone
    esperar(0.3);
    EXPECT_GT(rayo->aro()->scale().x, 1.0f);
    EXPECT_FLOAT_EQ(rayo->aro()->scale().y, 1.0f);  // it widens, not grows
    EXPECT_LT(rayo->aro()->material()->color.w, 0.9f);
    esperar(0.35);
    EXPECT_EQ(cuantos<senderos::Rayo>(), 0);
}

// The world counts the honeycombs eaten and compares them with those in its grid. With 2 lives the
// last one gives a third; with 3 lives it gives nothing.
TEST_F(MundoReglas, TheHoneycombLifeComesWithTheLastOneBelowThreeLives) {
    int panales = 0;
    for (const std::string& fila : m->filas) panales += int(std::count(fila.begin(), fila.end(), '?'));
    // With no '?' in the grid there would be no last honeycomb, and the calls below would prove
    // nothing.
    ASSERT_GT(panales, 0);
    const struct {
        int vidas, despues;
    } casos[] = {{2, 3}, {3, 3}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.vidas);
        // Both the count and the mark that the life was given belong to one load. Without this,
        // the second case would begin with the honeycombs of the first.
        cargar(1);  // a fresh load: nothing eaten
        visita->vidas = c.vidas;
        for (int i = 0; i < panales - 1; ++i) m->panal_comido();
        EXPECT_EQ(visita->vidas, c.vidas);
        m->panal_comido();
        EXPECT_EQ(visita->vidas, c.despues);
        if (c.despues == c.vidas) continue;
        EXPECT_EQ(visita->hud()->mensaje(), "¡Una vida más!");
        EXPECT_EQ(visita->hud()->bajada(), "Juntaste los dos panales de eira");
        // Back to 2 lives, so that a second gift would show as 3.
        visita->vidas = 2;
        m->panal_comido();  // given once in a world
        EXPECT_EQ(visita->vidas, 2);
    }
}

TEST_F(MundoReglas, TheLastBossFallingOpensOnePortalWhereItFell) {
    auto* uno = jefe(junto_al_jugador(10.0f));
    auto* otro = jefe(junto_al_jugador(-10.0f));
    m->jefe_cayo(*uno);
    esperar(0.5);
    EXPECT_EQ(cuantos<senderos::Portal>(), 0);  // another boss still stands
    EXPECT_FALSE(m->desenlace.vencido);
    // Copied now, because the boss is destroyed before the portal opens.
    const glm::vec3 donde = otro->global_position();
    m->jefe_cayo(*otro);
    // remove_child hands over the ownership and reset ends the boss. The pending portal may
    // therefore not refer to the boss after jefe_cayo has returned.
    m->raiz->remove_child(otro).reset();  // gone right after: its place was read already
    arbol->set_paused(true);              // the wait counts through a pause
    // 21 frames are too early and 21 + 6 = 27 are enough, so the portal opens between 0.35 and
    // 0.45 s after the fall.
    esperar(0.35);
    EXPECT_EQ(cuantos<senderos::Portal>(), 0);
    esperar(0.1);
    arbol->set_paused(false);
    ASSERT_EQ(cuantos<senderos::Portal>(), 1);
    EXPECT_TRUE(m->desenlace.vencido);
    EXPECT_EQ(m->jefes_vivos(), 0);
    EXPECT_EQ(visita->hud()->mensaje(), "¡Se abre el portal!");
    for (const auto& hijo : m->raiz->children())
        if (auto* p = dynamic_cast<senderos::Portal*>(hijo.get())) {
            EXPECT_NEAR(p->position().x, donde.x, 1e-4f);
            EXPECT_FLOAT_EQ(p->position().y, 0.0f);
        }
    // The world is already marked as won, and that mark is what keeps the number of portals at
    // one.
    m->jefe_cayo(*uno);  // a second fall after the world is won opens nothing
    esperar(0.5);
    EXPECT_EQ(cuantos<senderos::Portal>(), 1);
}

// World 8 replaces the one opened in SetUp. Its boss leaves no portal; the world sets a place for
// the finale instead.
TEST_F(MundoReglas, InTheLastWorldTheFallBringsTheFinaleAndSilencesTheMusic) {
    abrir_mundo(8);
    auto* j = jefe(Mundo::centro_de(m->info.jefe));
    m->jefe_cayo(*j);
    esperar(0.5);
    EXPECT_EQ(cuantos<senderos::Portal>(), 0);
    ASSERT_TRUE(m->lugar_del_final.has_value());
    const glm::vec3 q = Mundo::centro_de(m->info.jefe);
    const glm::vec3 f = *m->lugar_del_final;
    // Measured along the ground from the centre of the boss's cell. The tolerance is a whole cell,
    // so the place may be off 8 m by that much, but it must lie inside the arena.
    EXPECT_NEAR(glm::length(glm::vec2(f.x - q.x, f.z - q.z)), 8.0f, Mundo::CELDA);
    EXPECT_TRUE(m->info.arena.contiene(Mundo::celda_de(f)));
    EXPECT_FALSE(musica->encendida);
}

// The same boss is moved across the limit, so the tune is chosen again from the distance as frames
// go by. Songs are compared by address: it must be that very entry and not one with equal notes.
TEST_F(MundoReglas, TheBossTuneStartsWithin26MetresAndStopsFartherOut) {
    auto* j = jefe(junto_al_jugador(25.9f));
    arbol->frame(DT);
    EXPECT_EQ(&musica->cancion(), &comun::Musica::CANCION_JEFE);
    j->set_position(junto_al_jugador(26.1f));
    arbol->frame(DT);
    EXPECT_EQ(&musica->cancion(), &comun::Musica::CANCIONES[0]);
}

// The two start 0.5 apart, closer than the 0.8 they need, and are pushed along x until they reach
// it. The sleeper lies between them and would be moved if sleep were not looked at.
TEST_F(MundoReglas, AwakeOverlappingCrittersDriftApartAlongTheGround) {
    auto* a = bicho(junto_al_jugador(5.0f));
    auto* b = bicho(junto_al_jugador(5.5f));
    auto* dormido = bicho(junto_al_jugador(5.2f, 0.1f));
    dormido->esta_despierto = false;
    auto* alto = bicho(junto_al_jugador(5.3f) + glm::vec3(0, 1.3f, 0));
    const glm::vec3 dormido_antes = dormido->position(), alto_antes = alto->position();
    // The push is spread over many frames; 180 of them let the distance settle within the 0.01
    // allowed below.
    esperar(3.0);
    EXPECT_NEAR(glm::distance(a->position(), b->position()), 0.8f, 0.01f);  // widths 0.6 + 0.2
    EXPECT_FLOAT_EQ(a->position().y, b->position().y);
    EXPECT_EQ(dormido->position(), dormido_antes);
    EXPECT_NEAR(alto->position().x, alto_antes.x, 0.05f);  // 1.3 higher than the others: left alone
}

// The field holds a number of steps per cell, and a critter goes to the neighbour nearer the
// player. 9999 is the answer for a cell without a value. The field is filled some frames after the
// load, hence the wait.
TEST_F(MundoReglas, ThePursuitFieldPointsCrittersTowardThePlayer) {
    const senderos::Celda aqui = Mundo::celda_de(m->jugador->global_position());
    EXPECT_EQ(m->pasos_hasta_jugador(aqui), 9999);  // right after a load the field is empty
    esperar(0.35);
    EXPECT_EQ(m->pasos_hasta_jugador(aqui), 0);
    EXPECT_EQ(m->paso_hacia_jugador(aqui), senderos::Celda(0, 0));
    // From two cells along the way he ran in, the step leads back to him.
    const std::vector<senderos::Celda> ruta = senderos::Grilla::camino(m->filas, aqui, m->info.jefe);
    // The test reads ruta[2]; a shorter route would be read past its end.
    ASSERT_GE(ruta.size(), 3u);
    EXPECT_EQ(m->pasos_hasta_jugador(ruta[2]), 2);
    // A step is a difference between cells, not a destination: the critter adds it to the cell it
    // is in. Where no step can be taken the answer is (0, 0), the same as in the player's own
    // cell.
    EXPECT_EQ(m->paso_hacia_jugador(ruta[2]), ruta[1] - ruta[2]);
    EXPECT_EQ(m->paso_hacia_jugador({0, 0}), senderos::Celda(0, 0));  // a wall corner
}

// The two awake bosses have 2 + 3 = 5 points left of 5 + 3 = 8, so the bar is filled to 5/8. They
// stand 40 m away and still count, while the sleeper at the same distance adds to neither sum.
TEST_F(MundoReglas, TheBossBarCountsTheAwakeBossesTogether) {
    auto* a = jefe(junto_al_jugador(40.0f));
    a->llena = 5;
    a->vida = 2;
    auto* b = jefe(junto_al_jugador(-40.0f));
    b->llena = 3;
    b->vida = 3;
    auto* dormido = jefe(junto_al_jugador(0.0f, 40.0f));
    dormido->esta_despierto = false;
    const glm::vec2 pantalla(1280.0f, 720.0f);
    engine::Canvas lienzo;
    lienzo.begin(glm::ivec2(pantalla));
    static_cast<engine::CanvasItem&>(*visita->hud()).draw(lienzo);
    // The rightmost vertex in the HUD's red within the bottom 50 pixels is taken as the end of the
    // fill. If none matches, x_max stays 0 and the check fails.
    float x_max = 0.0f;
    for (const auto& v : lienzo.vertices())
        if (v.position.y > pantalla.y - 50.0f &&
            glm::all(glm::lessThan(glm::abs(v.color - glm::vec4(comun::Paleta::ROJO_HUD, 1.0f)), glm::vec4(1e-3f))))
            x_max = std::max(x_max, v.position.x);
    // On 1280 pixels the bar is 588.8 wide and starts at 345.6, so 5/8 of it ends at 713.6.
    const float ancho = 0.46f * pantalla.x, x0 = (pantalla.x - ancho) / 2.0f;
    EXPECT_NEAR(x_max, x0 + ancho * 5.0f / 8.0f, 0.5f);
}
