// The trail HUD in a loaded world: messages, flashes, pausing by key, button,
// overlay and save store, the touch controls, and its place in the world.
#include "tests/senderos/guiones/MundoFixture.h"

#include "comun/FinDelJuego.h"
#include "comun/Pausa.h"
#include "engine/input/InputEvent.h"
#include "engine/platform/Platform.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Gui.h"
#include "senderos/guiones/Camara.h"
#include "senderos/guiones/Hud.h"
#include "senderos/guiones/Velandro.h"
#include "tests/support/UiScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace pruebas_sendero;
using engine::InputEvent;
using engine::Key;
using senderos::Hud;
using senderos::Mundo;
using Tipo = engine::InputEvent::Type;

namespace {

constexpr glm::vec2 PANTALLA{1280.0f, 720.0f};  // the headless window, at scale 1
constexpr glm::vec4 BORDE_TACTIL{0.95f, 0.94f, 0.9f, 0.75f};

struct HudFixture : MundoFixture {
    Mundo* m = nullptr;
    Hud* hud = nullptr;

    engine::HeadlessPlatform& plataforma() { return static_cast<engine::HeadlessPlatform&>(arbol->platform()); }

    void abrir_con_hud(bool pantalla_tactil = false) {
        plataforma().set_touchscreen(pantalla_tactil);
        engine::Gui::install(*arbol);
        m = abrir(1);
        ASSERT_NE(m, nullptr);
        hud = dynamic_cast<Hud*>(m->hud());
        ASSERT_NE(hud, nullptr);
    }
    void SetUp() override { abrir_con_hud(); }

    void esperar(double segundos) {
        for (int i = 0; i < int(std::lround(segundos * 60)); ++i) arbol->frame(1.0 / 60);
    }
    void enviar(const InputEvent& e) { arbol->dispatch_event(e); }
    void tecla(Key k) {
        enviar(InputEvent::key_event(k, true));
        enviar(InputEvent::key_event(k, false));
    }
    void clic(glm::vec2 p) {
        enviar(InputEvent::mouse_motion_event(p, {0, 0}));
        enviar(InputEvent::mouse_button_event(engine::MouseButton::Left, true, p));
        enviar(InputEvent::mouse_button_event(engine::MouseButton::Left, false, p));
    }
    void tocar(int dedo, glm::vec2 p) { enviar(InputEvent::touch_event(Tipo::TouchDown, dedo, p)); }
    void soltar(int dedo, glm::vec2 p) { enviar(InputEvent::touch_event(Tipo::TouchUp, dedo, p)); }
    void arrastrar(int dedo, glm::vec2 p, glm::vec2 movido) {
        enviar(InputEvent::touch_event(Tipo::TouchMove, dedo, p, movido));
    }
    engine::Button* boton(const std::string& texto) {
        comun::Pausa* p = hud->pausa();
        return p ? testing_support::button_with_text(*p, texto) : nullptr;
    }
    senderos::Velandro& jugador() { return *m->jugador.get(); }
    senderos::Camara& camara() { return *m->camara(); }
    bool saltar() const { return arbol->input().is_pressed("saltar"); }

    // Whether this frame's drawing of the HUD uses the colour anywhere.
    bool dibuja(const glm::vec4& color) {
        engine::Canvas lienzo;
        lienzo.begin(glm::ivec2(PANTALLA));
        static_cast<engine::CanvasItem&>(*hud).draw(lienzo);
        for (const auto& v : lienzo.vertices())
            if (glm::all(glm::lessThan(glm::abs(v.color - color), glm::vec4(1e-3f)))) return true;
        return false;
    }
};

struct HudTactil : HudFixture {
    void SetUp() override { abrir_con_hud(true); }
};

} // namespace

// ---------------------------------------------------------------- messages and flashes

TEST_F(HudFixture, ANewMessageReplacesTheOldOneAndGoesAfterItsSeconds) {
    hud->avisar("Banderín", "desde acá volvés si caés", 2.2);
    esperar(1.0);
    hud->avisar("Cámara", "DETRÁS", 0.5);
    EXPECT_EQ(hud->mensaje(), "Cámara");
    EXPECT_EQ(hud->bajada(), "DETRÁS");
    EXPECT_DOUBLE_EQ(hud->mensaje_t(), 0.5);
    const glm::vec4 titulo(Hud::ORO, 0.5f);  // a message shorter than a second starts half faded
    EXPECT_TRUE(dibuja(titulo));
    esperar(0.4);
    EXPECT_GT(hud->mensaje_t(), 0.0);
    esperar(0.2);
    EXPECT_LE(hud->mensaje_t(), 0.0);
    EXPECT_FALSE(dibuja(titulo));
}

TEST_F(HudFixture, AMessageRunsOnWhilePaused) {
    hud->avisar("Cámara", "", 1.0);
    tecla(Key::P);
    ASSERT_TRUE(hud->pausado);
    esperar(1.1);
    EXPECT_LE(hud->mensaje_t(), 0.0);
}

TEST_F(HudFixture, AFlashFadesLinearlyOverItsLength) {
    hud->tintar({1.0f, 0.96f, 0.72f, 0.4f}, 1.0);
    EXPECT_NEAR(hud->alfa_tinte(), 0.4f, 1e-4f);
    esperar(0.25);
    EXPECT_NEAR(hud->alfa_tinte(), 0.3f, 1e-3f);
    esperar(0.5);
    EXPECT_NEAR(hud->alfa_tinte(), 0.1f, 1e-3f);
    EXPECT_TRUE(dibuja({1.0f, 0.96f, 0.72f, hud->alfa_tinte()}));
    esperar(0.3);
    EXPECT_EQ(hud->alfa_tinte(), 0.0f);
}

TEST_F(HudFixture, AFlashShorterThanAHundredthLastsAHundredth) {
    for (double largo : {0.0, 0.004, -3.0, std::nan("")}) {
        hud->tintar({0.94f, 0.36f, 0.72f, 0.3f}, largo);
        EXPECT_NEAR(hud->alfa_tinte(), 0.3f, 1e-4f) << largo;
        arbol->frame(0.005);
        EXPECT_NEAR(hud->alfa_tinte(), 0.15f, 1e-3f) << largo;
        arbol->frame(0.006);
        EXPECT_EQ(hud->alfa_tinte(), 0.0f) << largo;
    }
}

// ---------------------------------------------------------------- pausing

TEST_F(HudFixture, PPausesAndResumes) {
    tecla(Key::P);
    EXPECT_TRUE(hud->pausado);
    EXPECT_TRUE(arbol->is_paused());
    ASSERT_NE(hud->pausa(), nullptr);
    EXPECT_FALSE(hud->pausa()->con_titulo);
    EXPECT_TRUE(dibuja({0.05f, 0.04f, 0.09f, 0.62f}));  // the veil
    tecla(Key::P);
    EXPECT_FALSE(hud->pausado);
    EXPECT_FALSE(arbol->is_paused());
    EXPECT_EQ(hud->pausa(), nullptr);
}

TEST_F(HudFixture, EscapePausesOnlyWhileThePointerIsFree) {
    // On the first load the camera hears keys before the HUD; after a reload
    // the new world root stands after the HUD, which then hears them first.
    for (int carga = 0; carga < 2; ++carga) {
        SCOPED_TRACE(carga);
        if (carga == 1) {
            tecla(Key::R);
            arbol->frame(1.0 / 60);  // the old root goes at the end of the frame
        }
        plataforma().set_mouse_captured(true);
        tecla(Key::Escape);  // the camera frees the pointer
        EXPECT_FALSE(hud->pausado);
        EXPECT_FALSE(plataforma().is_mouse_captured());
        tecla(Key::Escape);
        EXPECT_TRUE(hud->pausado);
        tecla(Key::Escape);
        EXPECT_FALSE(hud->pausado);
    }
}

TEST_F(HudFixture, PausingFreesTheCapturedPointerSoTheOverlayCanBeClicked) {
    plataforma().set_mouse_captured(true);
    tecla(Key::P);
    ASSERT_TRUE(hud->pausado);
    EXPECT_FALSE(plataforma().is_mouse_captured());
    EXPECT_TRUE(plataforma().is_mouse_visible());
    ASSERT_NE(boton("SEGUIR"), nullptr);
    clic(testing_support::center_of(*boton("SEGUIR")));
    EXPECT_FALSE(hud->pausado);
}

TEST_F(HudFixture, ThePauseButtonTakesAClickWithinThirtyUnits) {
    const glm::vec2 c = Hud::boton_pausa(PANTALLA);
    clic(c + glm::vec2(31.0f, 0.0f));
    EXPECT_FALSE(hud->pausado);
    EXPECT_TRUE(plataforma().is_mouse_captured());  // the click went on to the camera
    plataforma().set_mouse_captured(false);
    clic(c + glm::vec2(0.0f, 29.0f));
    EXPECT_TRUE(hud->pausado);
    clic(c);
    EXPECT_FALSE(hud->pausado);
}

TEST_F(HudFixture, TheOverlaysMenuButtonLeavesForTheMenu) {
    bool menu_abierto = false;
    arbol->register_screen("menu/principal", [&] {
        menu_abierto = true;
        return std::make_unique<engine::Node>("menu");
    });
    tecla(Key::P);
    ASSERT_NE(boton("MENÚ"), nullptr);
    clic(testing_support::center_of(*boton("MENÚ")));
    EXPECT_FALSE(arbol->is_paused());
    esperar(0.1);
    EXPECT_TRUE(menu_abierto);
    EXPECT_EQ(arbol->current_screen()->name(), "menu");
}

TEST_F(HudFixture, TheOverlaysCameraButtonStepsTheView) {
    const std::string antes = camara().texto();
    tecla(Key::P);
    ASSERT_NE(boton("CÁMARA: " + antes), nullptr);
    clic(testing_support::center_of(*boton("CÁMARA: " + antes)));
    const std::string despues = camara().texto();
    EXPECT_NE(despues, antes);
    EXPECT_NE(boton("CÁMARA: " + despues), nullptr);
    EXPECT_TRUE(hud->pausado);
}

TEST_F(HudFixture, TheTopCameraButtonStepsTheViewAndSaysSo) {
    const std::string antes = camara().texto();
    clic(Hud::boton_camara(PANTALLA));
    EXPECT_NE(camara().texto(), antes);
    EXPECT_EQ(hud->mensaje(), "Cámara");
    EXPECT_EQ(hud->bajada(), camara().texto());
    EXPECT_FALSE(plataforma().is_mouse_captured());  // the click stayed with the HUD
}

TEST_F(HudFixture, WhilePausedAClickBesideTheOverlaysButtonsDoesNothing) {
    tecla(Key::P);
    const std::string vista = camara().texto();
    for (glm::vec2 p : {glm::vec2(100, 600), Hud::boton_camara(PANTALLA), glm::vec2(1100, 80)}) {
        clic(p);
        EXPECT_TRUE(hud->pausado);
        EXPECT_EQ(camara().texto(), vista);
        EXPECT_FALSE(plataforma().is_mouse_captured());
    }
}

TEST_F(HudFixture, NothingPausesWhileTheGameOverOverlayIsUp) {
    m->vidas = 1;
    m->perder_vida();
    esperar(1.4);
    ASSERT_TRUE(m->_fin);
    tecla(Key::P);
    hud->alternar_pausa();
    EXPECT_FALSE(hud->pausado);
    EXPECT_EQ(hud->pausa(), nullptr);
}

TEST_F(HudFixture, TheSaveStoresBackRequestTogglesPauseThroughTheHud) {
    enviar(InputEvent::notice_event(engine::Notice::BackRequest));
    EXPECT_TRUE(hud->pausado);
    EXPECT_TRUE(arbol->is_paused());
    enviar(InputEvent::notice_event(engine::Notice::BackRequest));
    EXPECT_FALSE(hud->pausado);
    EXPECT_FALSE(arbol->is_paused());
}

// ---------------------------------------------------------------- touch

TEST_F(HudFixture, NoTouchControlsWithoutATouchScreenUntilTheFirstTouch) {
    EXPECT_FALSE(hud->tactil());
    EXPECT_FALSE(dibuja(BORDE_TACTIL));
    clic(Hud::boton_salto(PANTALLA));
    EXPECT_FALSE(saltar());
    tocar(0, {300, 500});
    EXPECT_TRUE(hud->tactil());
    EXPECT_TRUE(dibuja(BORDE_TACTIL));
}

TEST_F(HudTactil, TheStickWritesTheMovementUpToLengthOne) {
    EXPECT_TRUE(hud->tactil());
    EXPECT_TRUE(dibuja(BORDE_TACTIL));
    tocar(0, {300, 500});
    struct Caso {
        glm::vec2 punta;
        glm::vec2 eje;
    };
    for (const Caso& c : {Caso{{348, 452}, {0.5f, 0.5f}}, Caso{{300, 596}, {0.0f, -1.0f}},
                          Caso{{600, 500}, {1.0f, 0.0f}}, Caso{{0, 800}, {-0.7071f, -0.7071f}}}) {
        arrastrar(0, c.punta, {});
        EXPECT_NEAR(jugador().eje_tactil.x, c.eje.x, 1e-3f) << c.punta.x << "," << c.punta.y;
        EXPECT_NEAR(jugador().eje_tactil.y, c.eje.y, 1e-3f) << c.punta.x << "," << c.punta.y;
        EXPECT_LE(glm::length(jugador().eje_tactil), 1.0f + 1e-5f);
    }
    // A second finger on the left half leaves the stick alone.
    tocar(1, {100, 300});
    arrastrar(1, {150, 300}, {50, 0});
    EXPECT_NEAR(jugador().eje_tactil.x, -0.7071f, 1e-3f);
    soltar(0, {0, 800});
    EXPECT_EQ(jugador().eje_tactil, glm::vec2(0.0f));
}

TEST_F(HudTactil, TheJumpButtonHoldsSaltarWhileItsFingerStaysDown) {
    const glm::vec2 salto = Hud::boton_salto(PANTALLA);
    tocar(3, salto + glm::vec2(0, 60));  // 66 counts
    EXPECT_TRUE(saltar());
    // A second finger on the held button is ignored: it does not turn the camera either.
    tocar(4, salto);
    arrastrar(4, salto + glm::vec2(20, 0), {20, 0});
    EXPECT_EQ(camara().mirada_tactil, glm::vec2(0.0f));
    soltar(4, salto);
    EXPECT_TRUE(saltar());
    soltar(3, salto);
    EXPECT_FALSE(saltar());
}

TEST_F(HudTactil, PausingLetsGoOfEveryFinger) {
    tocar(0, Hud::boton_salto(PANTALLA));
    tocar(1, {300, 500});
    arrastrar(1, {350, 500}, {50, 0});
    ASSERT_TRUE(saltar());
    ASSERT_NE(jugador().eje_tactil, glm::vec2(0.0f));
    tocar(2, Hud::boton_pausa(PANTALLA));
    EXPECT_TRUE(hud->pausado);
    EXPECT_FALSE(saltar());
    EXPECT_EQ(jugador().eje_tactil, glm::vec2(0.0f));
}

TEST_F(HudTactil, TheLightningButtonAsksForOneThrow) {
    tocar(0, Hud::boton_rayo(PANTALLA) + glm::vec2(-57, 0));
    EXPECT_TRUE(jugador().rayo_tactil);
    EXPECT_FALSE(saltar());
}

TEST_F(HudTactil, TheRightHalfTurnsTheCamera) {
    tocar(0, {900, 300});
    arrastrar(0, {910, 295}, {10, -5});
    EXPECT_NEAR(camara().mirada_tactil.x, 10 * Hud::SENS_TACTIL, 1e-6f);
    EXPECT_NEAR(camara().mirada_tactil.y, -5 * Hud::SENS_TACTIL, 1e-6f);
    EXPECT_EQ(jugador().eje_tactil, glm::vec2(0.0f));
}

TEST_F(HudTactil, WhilePausedATouchResumesUnlessItLandsOnTheOverlaysButtons) {
    tocar(0, Hud::boton_pausa(PANTALLA));
    ASSERT_TRUE(hud->pausado);
    ASSERT_NE(boton("SEGUIR"), nullptr);
    tocar(1, testing_support::center_of(*boton("SEGUIR")));
    EXPECT_TRUE(hud->pausado);  // the overlay's button takes it
    const std::string vista = camara().texto();
    tocar(2, Hud::boton_camara(PANTALLA));
    EXPECT_FALSE(hud->pausado);
    EXPECT_EQ(camara().texto(), vista);
}

// ---------------------------------------------------------------- in the world

TEST_F(HudFixture, TheWorldMakesItsHudOnceAndTellsItEveryLoad) {
    EXPECT_EQ(hud->parent(), m);  // the screen itself, not the world root
    EXPECT_EQ(hud->mundo.get(), m);
    EXPECT_EQ(hud->mensaje(), std::string(m->datos->nombre));
    EXPECT_EQ(hud->bajada(), std::string(m->datos->subtitulo));
    tecla(Key::Num2);
    arbol->frame(1.0 / 60);
    EXPECT_EQ(m->mundo, 2);
    EXPECT_EQ(m->hud(), hud);
    EXPECT_EQ(hud->mundo.get(), m);
    EXPECT_EQ(hud->mensaje(), std::string(m->datos->nombre));
    EXPECT_EQ(testing_support::all_of<Hud>(*m).size(), 1u);
}

TEST_F(HudFixture, AGameOverDuringItsPauseLeavesNoPauseBehindWhenTheGameGoesOn) {
    m->vidas = 1;
    m->avati = Mundo::AVATI_POR_VIDA;
    m->perder_vida();
    tecla(Key::P);  // paused while the wait after the death runs on
    ASSERT_TRUE(hud->pausado);
    esperar(1.4);
    ASSERT_TRUE(m->_fin);
    m->_fin->canjear.emit();
    arbol->frame(1.0 / 60);
    EXPECT_FALSE(arbol->is_paused());
    EXPECT_FALSE(hud->pausado);
    EXPECT_EQ(hud->pausa(), nullptr);
}
