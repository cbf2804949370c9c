// The riverbank HUD in a loaded world: its four touch buttons (and the
// finger sliding between the direction buttons), the pause button, flashes
// that fade over their last 0.7 s, and nothing taken while paused.
#include "rivera/guiones/Hud.h"

#include "rivera/guiones/Jefe.h"

#include "comun/Acciones.h"
#include "comun/Paleta.h"
#include "comun/Pausa.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/platform/Platform.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Gui.h"
#include "tests/rivera/guiones/RiveraFixture.h"
#include "tests/support/UiScene.h"

#include <gtest/gtest.h>

namespace {

using comun::Acciones;
using engine::InputEvent;
using pruebas_rivera::nivel;
using pruebas_rivera::RiveraFixture;
using rivera::Hud;
using Tipo = engine::InputEvent::Type;

constexpr glm::vec2 PANTALLA{1280.0f, 720.0f};  // the headless window, at scale 1

// Opens a small level with its HUD for each test and drives it with synthetic events. Touches are
// told apart by finger number, so a test can hold several at once and lift them in whatever order
// it needs.
struct HudRivera : RiveraFixture {
    Hud* hud = nullptr;

    engine::HeadlessPlatform& plataforma() { return static_cast<engine::HeadlessPlatform&>(arbol->platform()); }
    // The touchscreen flag and the Gui are in place before the level opens, so the HUD meets them
    // from its first moment. The HUD pointer is fetched last, once the level has settled; the
    // assertion ends this helper rather than letting a null pointer go on to the checks below it.
    void abrir_con_hud(bool pantalla_tactil) {
        plataforma().set_touchscreen(pantalla_tactil);
        engine::Gui::install(*arbol);
        abrir(nivel(40, 12));
        asentar();
        hud = dynamic_cast<Hud*>(visita->hud());
        ASSERT_NE(hud, nullptr);
    }
    void SetUp() override { abrir_con_hud(true); }

    void enviar(const InputEvent& e) { arbol->dispatch_event(e); }
    void tocar(int dedo, glm::vec2 p) { enviar(InputEvent::touch_event(Tipo::TouchDown, dedo, p)); }
    void soltar(int dedo, glm::vec2 p) { enviar(InputEvent::touch_event(Tipo::TouchUp, dedo, p)); }
    void deslizar(int dedo, glm::vec2 p) { enviar(InputEvent::touch_event(Tipo::TouchMove, dedo, p, {1, 0})); }
    void clic(glm::vec2 p) {
        enviar(InputEvent::mouse_button_event(engine::MouseButton::Left, true, p));
        enviar(InputEvent::mouse_button_event(engine::MouseButton::Left, false, p));
    }
    bool apretado(const char* accion) const { return arbol->input().is_pressed(accion); }
    // Which finger holds an action, not merely whether it is pressed. The tests on shared buttons
    // need this, since a button passing from one finger to another stays pressed throughout.
    int dedo(const char* accion) const { return hud->controles().dedo_de(accion); }
    glm::vec2 centro(int i) const { return Hud::botones(PANTALLA)[size_t(i)].centro; }

    // Draws the HUD into a fresh canvas and looks for a vertex of this colour, each channel within
    // 0.001. Alpha is compared too, so the same hue at another opacity does not count.
    bool dibuja(const glm::vec4& color) {
        engine::Canvas lienzo;
        lienzo.begin(glm::ivec2(PANTALLA));
        static_cast<engine::CanvasItem&>(*hud).draw(lienzo);
        for (const auto& v : lienzo.vertices())
            if (glm::all(glm::lessThan(glm::abs(v.color - color), glm::vec4(1e-3f)))) return true;
        return false;
    }
};

struct HudRiveraSinPantallaTactil : HudRivera {
    void SetUp() override { abrir_con_hud(false); }
};

// Fixes the layout at 1280 by 720. The order of the list matters as well: the other tests take
// their buttons by index, 0 left, 1 right, 2 jump and 3 lightning. Wrapping the action in a string
// compares its text rather than an address.
TEST_F(HudRivera, TheFourButtonsStandWhereThePlayersThumbsAre) {
    const auto b = Hud::botones(PANTALLA);
    EXPECT_EQ(std::string(b[0].accion), Acciones::RIVERA_IZQUIERDA);
    EXPECT_EQ(b[0].centro, glm::vec2(96, 624));
    EXPECT_EQ(std::string(b[1].accion), Acciones::RIVERA_DERECHA);
    EXPECT_EQ(b[1].centro, glm::vec2(222, 624));
    EXPECT_EQ(std::string(b[2].accion), Acciones::RIVERA_SALTAR);
    EXPECT_EQ(b[2].centro, glm::vec2(1184, 624));
    EXPECT_EQ(std::string(b[3].accion), Acciones::RIVERA_RAYO);
    EXPECT_EQ(b[3].centro, glm::vec2(1058, 650));
    EXPECT_FLOAT_EQ(b[3].radio, 52.0f * 0.82f);
    EXPECT_FLOAT_EQ(b[3].toque, 52.0f * 0.82f + 12.0f);
    EXPECT_EQ(Hud::boton_pausa(PANTALLA), glm::vec2(640, 34));
}

TEST_F(HudRivera, AButtonHoldsItsActionWhileItsFingerStaysDown) {
    // A full-size button is drawn with radius 52 and takes touches 12 beyond it, so 63 is just
    // inside its reach of 64. The lightning button is scaled by 0.82: 42.64 drawn, 54.64 to the
    // touch.
    tocar(0, centro(2) + glm::vec2(0, 63));
    EXPECT_TRUE(apretado(Acciones::RIVERA_SALTAR));
    tocar(1, centro(3) + glm::vec2(-54, 0));  // within 54.64
    EXPECT_TRUE(apretado(Acciones::RIVERA_RAYO));
    tocar(2, centro(0) + glm::vec2(-65, 0));  // beyond 64
    EXPECT_FALSE(apretado(Acciones::RIVERA_IZQUIERDA));
    soltar(0, centro(2));
    EXPECT_FALSE(apretado(Acciones::RIVERA_SALTAR));
    EXPECT_TRUE(apretado(Acciones::RIVERA_RAYO));
    soltar(1, centro(3));
    EXPECT_FALSE(apretado(Acciones::RIVERA_RAYO));
}

TEST_F(HudRivera, AFingerSlidingFromOneDirectionButtonOntoTheOtherTurnsTheRunWithoutLifting) {
    // A slide is judged by the drawn circle of 52, not by the touch reach of 64. At 53 short of
    // the right button the finger is at x = 169, already 73 from the left button's centre and
    // outside its reach, yet it keeps running left: a hold ends by lifting or by entering the
    // other button, not by drifting off.
    tocar(0, centro(0));
    ASSERT_TRUE(apretado(Acciones::RIVERA_IZQUIERDA));
    // Still outside the right button's drawn circle: nothing changes.
    deslizar(0, centro(1) - glm::vec2(53, 0));
    EXPECT_TRUE(apretado(Acciones::RIVERA_IZQUIERDA));
    EXPECT_FALSE(apretado(Acciones::RIVERA_DERECHA));
    deslizar(0, centro(1) - glm::vec2(51, 0));
    EXPECT_FALSE(apretado(Acciones::RIVERA_IZQUIERDA));
    EXPECT_TRUE(apretado(Acciones::RIVERA_DERECHA));
    EXPECT_EQ(dedo(Acciones::RIVERA_DERECHA), 0);
    // The press alone does not move the player; a frame has to run before his velocity follows the
    // action.
    arbol->frame(PASO);
    EXPECT_GT(jugador().velocity().x, 0.0f) << "he runs right";
    // And back again.
    deslizar(0, centro(0) + glm::vec2(40, 0));
    EXPECT_TRUE(apretado(Acciones::RIVERA_IZQUIERDA));
    EXPECT_FALSE(apretado(Acciones::RIVERA_DERECHA));
    soltar(0, centro(0));
    EXPECT_FALSE(apretado(Acciones::RIVERA_IZQUIERDA));
}

TEST_F(HudRivera, TheSlideTakesTheOtherButtonEvenFromAnotherFinger) {
    tocar(0, centro(0));
    tocar(1, centro(1));
    deslizar(0, centro(1));
    EXPECT_EQ(dedo(Acciones::RIVERA_DERECHA), 0);
    EXPECT_FALSE(apretado(Acciones::RIVERA_IZQUIERDA));
    // The slide took the button over, so finger 1 no longer owns it and its lifting must not
    // release what finger 0 now holds.
    soltar(1, centro(1));
    EXPECT_TRUE(apretado(Acciones::RIVERA_DERECHA)) << "the other finger no longer holds it";
}

TEST_F(HudRivera, ASecondFingerOnAHeldButtonPassesToTheNextWhoseCircleHoldsIt) {
    // 63 from both direction buttons, where their circles overlap.
    const glm::vec2 entre{159.0f, 624.0f};
    // At 63 from both centres the point is inside both touch circles of 64. The first finger gets
    // the left button, the second finds it held and gets the right, and the third finds both held
    // and gets nothing. A new touch does not take a held button, unlike a slide.
    tocar(0, entre);
    EXPECT_EQ(dedo(Acciones::RIVERA_IZQUIERDA), 0);
    tocar(1, entre);
    EXPECT_EQ(dedo(Acciones::RIVERA_DERECHA), 1);
    tocar(2, entre);
    EXPECT_EQ(dedo(Acciones::RIVERA_IZQUIERDA), 0);
    EXPECT_EQ(dedo(Acciones::RIVERA_DERECHA), 1);
    tocar(3, centro(2));
    tocar(4, centro(2));  // held already, and no other circle holds it
    EXPECT_EQ(dedo(Acciones::RIVERA_SALTAR), 3);
}

TEST_F(HudRivera, PausingLetsGoOfEveryButtonAndAFingerStillDownMustTouchAgain) {
    tocar(0, centro(1));
    tocar(1, centro(3));
    // Fingers 0 and 1 are still down when this third one pauses the game, so the releases checked
    // next come from the pause itself and not from a lifted finger.
    tocar(2, Hud::boton_pausa(PANTALLA) + glm::vec2(0, 33));
    ASSERT_TRUE(hud->pausado());
    EXPECT_FALSE(apretado(Acciones::RIVERA_DERECHA));
    EXPECT_FALSE(apretado(Acciones::RIVERA_RAYO));
    // While paused, touches do nothing: no button, not even the pause button.
    tocar(3, centro(0));
    tocar(4, Hud::boton_pausa(PANTALLA));
    EXPECT_TRUE(hud->pausado());
    EXPECT_FALSE(apretado(Acciones::RIVERA_IZQUIERDA));
    // Only the overlay's SEGUIR (or P, Escape) resumes.
    arbol->frame(PASO);
    engine::Button* seguir = testing_support::button_with_text(*hud->pausa(), "SEGUIR");
    ASSERT_NE(seguir, nullptr);
    clic(testing_support::center_of(*seguir));
    arbol->frame(PASO);
    EXPECT_FALSE(hud->pausado());
    // Finger 0 was never lifted, but the pause ended its hold. A slide only carries an existing
    // hold across, so even a move to the button's very centre presses nothing.
    deslizar(0, centro(1));
    EXPECT_FALSE(apretado(Acciones::RIVERA_DERECHA)) << "the finger left over from before the pause";
    tocar(5, centro(1));
    EXPECT_TRUE(apretado(Acciones::RIVERA_DERECHA));
}

TEST_F(HudRivera, ThePauseButtonTakesATouchWithin34) {
    // The two touches bracket the edge: 35 away is refused and exactly 34 is taken, so the limit
    // itself belongs to the button.
    tocar(0, Hud::boton_pausa(PANTALLA) + glm::vec2(35, 0));
    EXPECT_FALSE(hud->pausado());
    tocar(1, Hud::boton_pausa(PANTALLA) + glm::vec2(-34, 0));
    EXPECT_TRUE(hud->pausado());
}

TEST_F(HudRiveraSinPantallaTactil, ThePauseButtonTakesAClickWithin34AndTheButtonsComeWithTheFirstTouch) {
    // This colour shows whether the touch buttons are drawn: it must be absent before the first
    // touch and present after it.
    const glm::vec4 borde{0.95f, 0.94f, 0.9f, 0.75f};
    EXPECT_FALSE(hud->tactil());
    EXPECT_FALSE(dibuja(borde));
    clic(Hud::boton_pausa(PANTALLA) + glm::vec2(0, 35));
    EXPECT_FALSE(hud->pausado());
    clic(Hud::boton_pausa(PANTALLA) + glm::vec2(0, 33));
    EXPECT_TRUE(hud->pausado());
    arbol->frame(PASO);
    hud->alternar_pausa();
    arbol->frame(PASO);
    ASSERT_FALSE(hud->pausado());

    // A point far from the pause button and the four touch buttons, so the touch does nothing
    // except switch the HUD to touch mode.
    tocar(0, {640, 400});
    EXPECT_TRUE(hud->tactil());
    EXPECT_TRUE(dibuja(borde));
    // From then on the mouse's click is the touch's own.
    clic(Hud::boton_pausa(PANTALLA));
    EXPECT_FALSE(hud->pausado());
}

TEST_F(HudRivera, AFlashHoldsItsColourUntilItsLastPointSevenSeconds) {
    hud->tintar({1.0f, 0.839f, 0.478f, 0.42f}, 3.0);
    // After 2.2 s of the 3 there is 0.8 s left, still more than 0.7, so the colour is whole.
    // Another 0.35 s leaves 0.45 s, and 0.42 × 0.45 / 0.7 is 0.27.
    correr(2.2);
    EXPECT_NEAR(hud->alfa_tinte(), 0.42f, 1e-5f);
    correr(0.35);
    EXPECT_NEAR(hud->alfa_tinte(), 0.42f * 0.45f / 0.7f, 0.01f);
    // A short one starts at a part of its colour.
    hud->tintar({1.0f, 1.0f, 1.0f, 0.7f}, 0.2);
    EXPECT_NEAR(hud->alfa_tinte(), 0.7f * 0.2f / 0.7f, 1e-5f);
}

// How far across the bottom of the screen the boss bar's red reaches (−1:
// no bar), and whether anything is written in BONE right of the bar.
struct Barra {
    float hasta = -1.0f;
    bool cuantos = false;
};
// Reads the bar back from the drawn vertices. Only the lowest 50 pixels count, which leaves out
// what the HUD draws higher up. The bar's right end, x1, is (1280 + 588.8) / 2 = 934.4, and the
// written number is looked for from 6 pixels past it.
Barra barra_de(Hud& hud) {
    engine::Canvas lienzo;
    lienzo.begin(glm::ivec2(PANTALLA));
    static_cast<engine::CanvasItem&>(hud).draw(lienzo);
    Barra b;
    const float x1 = (PANTALLA.x + 0.46f * PANTALLA.x) / 2.0f;
    const glm::vec4 rojo(comun::Paleta::ROJO_HUD, 1.0f), hueso(comun::Paleta::BONE, 1.0f);
    for (const auto& v : lienzo.vertices()) {
        if (v.position.y < PANTALLA.y - 50.0f) continue;
        if (glm::all(glm::lessThan(glm::abs(v.color - rojo), glm::vec4(1e-3f)))) b.hasta = std::max(b.hasta, v.position.x);
        if (v.position.x > x1 + 6.0f && glm::all(glm::lessThan(glm::abs(v.color - hueso), glm::vec4(1e-3f))))
            b.cuantos = true;
    }
    return b;
}

TEST_F(HudRivera, TheBossBarStandsFromTheLoadForEveryBossAwakeOrNotWithTheirNumber) {
    const float ancho = 0.46f * PANTALLA.x, x0 = (PANTALLA.x - ancho) / 2.0f;
    EXPECT_LT(barra_de(*hud).hasta, 0.0f) << "a level without a boss";
    abrir(nivel(40, 12, {{36, 5, "C"}, {38, 9, "A"}}));  // its span far off: it sleeps
    // Opening another level builds another HUD, so the pointer kept by the fixture has to be
    // fetched again before it is used.
    hud = dynamic_cast<Hud*>(visita->hud());
    rivera::Jefe* jefe = mundo().jefes[0].get();
    ASSERT_FALSE(jefe->despierto());
    EXPECT_NEAR(barra_de(*hud).hasta, x0 + ancho, 0.5f) << "full from the start";
    EXPECT_FALSE(barra_de(*hud).cuantos);
    // A hit splits the Ao Ao: two bosses of 2 left of 3 + 2.
    jefe->recibir(1);
    ASSERT_EQ(mundo().jefes.size(), 2u);
    // The bar adds up the bosses: 2 + 2 left out of 3 + 2 is 4/5, so the red ends at 345.6 +
    // 471.04 = 816.64 instead of 934.4.
    EXPECT_NEAR(barra_de(*hud).hasta, x0 + ancho * 4.0f / 5.0f, 0.5f);
    EXPECT_TRUE(barra_de(*hud).cuantos) << "x2";
}

TEST_F(HudRivera, EscapePausesWhateverThePointer) {
    // With the mouse captured there is no free pointer to click the pause button with, so the key
    // has to work on its own.
    plataforma().set_mouse_captured(true);
    enviar(InputEvent::key_event(engine::Key::Escape, true, false));
    EXPECT_TRUE(hud->pausado());
}

} // namespace
