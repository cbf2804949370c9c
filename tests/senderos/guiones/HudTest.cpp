// The trail HUD in a loaded world: messages, flashes, pausing by key, button,
// overlay and save store, the touch controls (which press the trail's input
// actions), and its place in the visit.
#include "tests/senderos/guiones/CriaturasDePrueba.h"
#include "tests/senderos/guiones/MundoFixture.h"

#include "comun/Acciones.h"
#include "comun/CapaDeAjustes.h"
#include "comun/CapaDeControles.h"
#include "comun/Controles.h"
#include "comun/ControlesTactiles.h"
#include "comun/FinDelJuego.h"
#include "comun/Paleta.h"
#include "comun/Pausa.h"
#include "comun/Pausador.h"
#include "comun/Reglas.h"
#include "engine/input/Input.h"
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
using comun::Acciones;
using comun::ControlesTactiles;
using engine::InputEvent;
using engine::Key;
using senderos::Hud;
using senderos::Mundo;
using Tipo = engine::InputEvent::Type;

namespace {

constexpr glm::vec2 PANTALLA{1280.0f, 720.0f};  // the headless window, at scale 1
// The tests look for this exact colour, alpha included, to tell whether the touch controls are
// drawn, so it has to follow the one the HUD uses. If the two drift apart, the checks that the
// controls are hidden still pass without testing anything.
constexpr glm::vec4 BORDE_TACTIL{0.95f, 0.94f, 0.9f, 0.75f};

// Starts each test with world 1 loaded and its HUD found. The two pointers are borrowed from the
// tree and are not freed here.
struct HudFixture : MundoFixture {
    Mundo* m = nullptr;
    Hud* hud = nullptr;

    engine::HeadlessPlatform& plataforma() { return static_cast<engine::HeadlessPlatform&>(arbol->platform()); }

    // The touch screen is reported before the world opens, so the HUD already finds it when it is
    // made. A failed ASSERT returns from this helper alone, but GoogleTest then skips the test
    // body, so the tests can use m and hud unchecked.
    void abrir_con_hud(bool pantalla_tactil = false) {
        plataforma().set_touchscreen(pantalla_tactil);
        engine::Gui::install(*arbol);
        m = abrir(1);
        ASSERT_NE(m, nullptr);
        // The qualified name is needed because the member pointer hud hides the base fixture's
        // function of the same name.
        hud = dynamic_cast<Hud*>(MundoFixture::hud());
        ASSERT_NE(hud, nullptr);
    }
    void SetUp() override { abrir_con_hud(); }

    // Runs whole frames of 1/60 s, so 0.25 s is 15 frames. Rounding, rather than cutting off,
    // keeps a product that lands just under a whole number from losing a frame.
    void esperar(double segundos) {
        for (int i = 0; i < int(std::lround(segundos * 60)); ++i) arbol->frame(1.0 / 60);
    }
    // Dispatches at once and runs no frame. What a test checks straight after it must therefore
    // change inside the event, while deferred work such as a reload needs arbol->frame() first.
    void enviar(const InputEvent& e) { arbol->dispatch_event(e); }
    void tecla(Key k) {
        enviar(InputEvent::key_event(k, true));
        enviar(InputEvent::key_event(k, false));
    }
    // The motion comes first, as from a real mouse, so the pointer is already over the spot when
    // the button goes down.
    void clic(glm::vec2 p) {
        enviar(InputEvent::mouse_motion_event(p, {0, 0}));
        enviar(InputEvent::mouse_button_event(engine::MouseButton::Left, true, p));
        enviar(InputEvent::mouse_button_event(engine::MouseButton::Left, false, p));
    }
    void tocar(int dedo, glm::vec2 p) { enviar(InputEvent::touch_event(Tipo::TouchDown, dedo, p)); }
    void soltar(int dedo, glm::vec2 p) { enviar(InputEvent::touch_event(Tipo::TouchUp, dedo, p)); }
    // Position and motion travel separately in the event, and nothing here ties them together. The
    // stick test passes a zero motion and still expects a deflection, so the stick has to work
    // from the position.
    void arrastrar(int dedo, glm::vec2 p, glm::vec2 movido) {
        enviar(InputEvent::touch_event(Tipo::TouchMove, dedo, p, movido));
    }
    // Finds a button of the pause overlay by its visible text. The result is null both without an
    // overlay and without such a button, so callers assert on it before using it.
    engine::Button* boton(const std::string& texto) {
        comun::Pausa* p = hud->pausa();
        return p ? testing_support::button_with_text(*p, texto) : nullptr;
    }
    senderos::Velandro& jugador() { return *m->jugador.get(); }
    senderos::Camara& camara() { return *m->camara(); }
    engine::Input& entrada() { return arbol->input(); }
    bool saltar() const { return arbol->input().is_pressed(Acciones::SALTAR); }
    // What the move actions read back as one stick: x right, y forward.
    glm::vec2 eje() const {
        // The order is negative x, positive x, negative y, positive y. Putting ATRAS before
        // ADELANTE is what makes forward positive.
        return arbol->input().get_vector(Acciones::IZQUIERDA, Acciones::DERECHA, Acciones::ATRAS, Acciones::ADELANTE);
    }
    // The look motion gathered for this frame: x right, y up.
    glm::vec2 mirada() const {
        return arbol->input().get_motion_vector(Acciones::MIRAR_IZQ, Acciones::MIRAR_DER, Acciones::MIRAR_ABAJO,
                                                Acciones::MIRAR_ARRIBA);
    }

    // Whether this frame's drawing of the HUD uses the colour anywhere.
    bool dibuja(const glm::vec4& color) {
        // Draws into a fresh canvas and runs no frame, so asking does not move any fade along. All
        // four channels must match within 0.001, so a fading colour is found only at the alpha it
        // has right now.
        engine::Canvas lienzo;
        lienzo.begin(glm::ivec2(PANTALLA));
        static_cast<engine::CanvasItem&>(*hud).draw(lienzo);
        for (const auto& v : lienzo.vertices())
            if (glm::all(glm::lessThan(glm::abs(v.color - color), glm::vec4(1e-3f)))) return true;
        return false;
    }
};

// The same world with a touch screen reported from the start, so the controls are up before any
// finger lands.
struct HudTactil : HudFixture {
    void SetUp() override { abrir_con_hud(true); }
};

} // namespace

// ---------------------------------------------------------------- messages and flashes

TEST_F(HudFixture, ANewMessageReplacesTheOldOneAndGoesAfterItsSeconds) {
    hud->avisar("Banderín", "desde acá volvés si caés", 2.2);
    esperar(1.0);
    // The first message still has 1.2 s left here. The new one must bring its own 0.5 s and not
    // inherit that remainder.
    hud->avisar("Cámara", "DETRÁS", 0.5);
    EXPECT_EQ(hud->mensaje(), "Cámara");
    EXPECT_EQ(hud->bajada(), "DETRÁS");
    EXPECT_DOUBLE_EQ(hud->mensaje_t(), 0.5);
    const glm::vec4 titulo(comun::Paleta::ORO, 0.5f);  // a message shorter than a second starts half faded
    EXPECT_TRUE(dibuja(titulo));
    // 0.4 s leaves a tenth of a second and the next 0.2 s goes a tenth past the end, so neither
    // check depends on the frame that falls exactly on the limit.
    esperar(0.4);
    EXPECT_GT(hud->mensaje_t(), 0.0);
    esperar(0.2);
    EXPECT_LE(hud->mensaje_t(), 0.0);
    EXPECT_FALSE(dibuja(titulo));
}

TEST_F(HudFixture, AMessageRunsOnWhilePaused) {
    hud->avisar("Cámara", "", 1.0);
    tecla(Key::P);
    ASSERT_TRUE(hud->pausado());
    // The tree is paused during these 66 frames, so the message clock must run independently of
    // the pause. The tenth of a second over the message's length absorbs rounding.
    esperar(1.1);
    EXPECT_LE(hud->mensaje_t(), 0.0);
}

TEST_F(HudFixture, AFlashFadesLinearlyOverItsLength) {
    hud->tintar({1.0f, 0.96f, 0.72f, 0.4f}, 1.0);
    EXPECT_NEAR(hud->alfa_tinte(), 0.4f, 1e-4f);
    // A quarter of the length takes a quarter of the starting alpha: 0.4 × 0.75 = 0.3. After 0.75
    // s it is 0.4 × 0.25 = 0.1, and past the end it must be exactly zero, not negative.
    esperar(0.25);
    EXPECT_NEAR(hud->alfa_tinte(), 0.3f, 1e-3f);
    esperar(0.5);
    EXPECT_NEAR(hud->alfa_tinte(), 0.1f, 1e-3f);
    EXPECT_TRUE(dibuja({1.0f, 0.96f, 0.72f, hud->alfa_tinte()}));
    esperar(0.3);
    EXPECT_EQ(hud->alfa_tinte(), 0.0f);
}

TEST_F(HudFixture, AFlashShorterThanAHundredthLastsAHundredth) {
    // Zero, too short, negative and not-a-number all have to end up as 0.01 s. The last is the
    // awkward one: comparisons with it are false, so a clamp keeps or drops it depending on how it
    // is written.
    for (double largo : {0.0, 0.004, -3.0, std::nan("")}) {
        hud->tintar({0.94f, 0.36f, 0.72f, 0.3f}, largo);
        EXPECT_NEAR(hud->alfa_tinte(), 0.3f, 1e-4f) << largo;
        // A normal frame of 1/60 s would already outlast the flash. Half of 0.01 s leaves half the
        // alpha, 0.15, and the next 0.006 s takes it past the end.
        arbol->frame(0.005);
        EXPECT_NEAR(hud->alfa_tinte(), 0.15f, 1e-3f) << largo;
        arbol->frame(0.006);
        EXPECT_EQ(hud->alfa_tinte(), 0.0f) << largo;
    }
}

// ---------------------------------------------------------------- pausing

TEST_F(HudFixture, PPausesAndResumes) {
    tecla(Key::P);
    EXPECT_TRUE(hud->pausado());
    // The HUD, the visit's pausador and the tree have to agree on the pause. The reason Jugador
    // sets it apart from the pause that game over holds.
    EXPECT_EQ(visita->pausador().motivo(), comun::MotivoDePausa::Jugador);
    EXPECT_TRUE(arbol->is_paused());
    ASSERT_NE(hud->pausa(), nullptr);
    EXPECT_FALSE(hud->pausa()->con_titulo);
    EXPECT_TRUE(dibuja({0.05f, 0.04f, 0.09f, 0.62f}));  // the veil
    tecla(Key::P);
    EXPECT_FALSE(hud->pausado());
    EXPECT_FALSE(arbol->is_paused());
    EXPECT_EQ(hud->pausa(), nullptr);
}

TEST_F(HudFixture, EscapePausesOnlyWhileThePointerIsFree) {
    // The world root stands under the mode's world, before the HUD, so the
    // camera hears keys first; a reload must keep it so.
    for (int carga = 0; carga < 2; ++carga) {
        SCOPED_TRACE(carga);
        if (carga == 1) {
            tecla(Key::R);
            arbol->frame(1.0 / 60);  // the reload happens at the end of the frame
        }
        // Each pass ends with the pointer free and the game running, so the pointer is captured
        // anew. The three presses then free the pointer, pause and resume, in that order.
        plataforma().set_mouse_captured(true);
        tecla(Key::Escape);  // the camera frees the pointer
        EXPECT_FALSE(hud->pausado());
        EXPECT_FALSE(plataforma().is_mouse_captured());
        tecla(Key::Escape);
        EXPECT_TRUE(hud->pausado());
        tecla(Key::Escape);
        EXPECT_FALSE(hud->pausado());
    }
}

TEST_F(HudFixture, PausingFreesTheCapturedPointerSoTheOverlayCanBeClicked) {
    plataforma().set_mouse_captured(true);
    tecla(Key::P);
    ASSERT_TRUE(hud->pausado());
    EXPECT_FALSE(plataforma().is_mouse_captured());
    EXPECT_TRUE(plataforma().is_mouse_visible());
    ASSERT_NE(boton("SEGUIR"), nullptr);
    // No frame runs between the key and this click, so the overlay must take input as soon as it
    // opens.
    clic(testing_support::center_of(*boton("SEGUIR")));
    EXPECT_FALSE(hud->pausado());
}

TEST_F(HudFixture, ThePauseButtonTakesAClickWithinThirtyUnits) {
    // The offsets of 31 and 29 units lie on either side of the limit of 30. The last click, on the
    // centre, shows that the button also resumes.
    const glm::vec2 c = Hud::boton_pausa(PANTALLA);
    clic(c + glm::vec2(31.0f, 0.0f));
    EXPECT_FALSE(hud->pausado());
    EXPECT_TRUE(plataforma().is_mouse_captured());  // the click went on to the camera
    // The click that missed has captured the pointer. It is freed again so that the next click
    // starts from the same state as the first.
    plataforma().set_mouse_captured(false);
    clic(c + glm::vec2(0.0f, 29.0f));
    EXPECT_TRUE(hud->pausado());
    clic(c);
    EXPECT_FALSE(hud->pausado());
}

TEST_F(HudFixture, TheOverlaysMenuButtonLeavesForTheMenu) {
    bool menu_abierto = false;
    // A bare node takes the place of the menu screen, and the flag shows that its factory ran.
    arbol->register_screen("menu/principal", [&] {
        menu_abierto = true;
        return std::make_unique<engine::Node>("menu");
    });
    tecla(Key::P);
    ASSERT_NE(boton("MENÚ"), nullptr);
    clic(testing_support::center_of(*boton("MENÚ")));
    EXPECT_FALSE(arbol->is_paused());
    // The pause is lifted within the click, while the change of screen gets six frames to happen.
    // After it, m, hud and visita belong to the screen that was left and should not be used.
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
    // Searching again by the new text shows that the label was rewritten along with the view, and
    // that the overlay stayed open.
    EXPECT_NE(boton("CÁMARA: " + despues), nullptr);
    EXPECT_TRUE(hud->pausado());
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
    // The second point lies on the HUD's own camera button, which steps the view when the game
    // runs. While paused it must do nothing, and no click may fall through to the camera and
    // capture the pointer.
    for (glm::vec2 p : {glm::vec2(100, 600), Hud::boton_camara(PANTALLA), glm::vec2(1100, 80)}) {
        clic(p);
        EXPECT_TRUE(hud->pausado());
        EXPECT_EQ(camara().texto(), vista);
        EXPECT_FALSE(plataforma().is_mouse_captured());
    }
}

TEST_F(HudFixture, NothingPausesWhileTheGameOverOverlayIsUp) {
    visita->vidas = 1;
    m->perder_vida();  // the world's context hands the lost life to its visit
    // The game-over overlay comes up after a wait that follows the death, and 1.4 s outlasts it.
    esperar(1.4);
    ASSERT_NE(visita->fin(), nullptr);
    // The key, the HUD's method and the visit's method are three ways into the same pause. Each
    // has to be refused, or the pause overlay would stand on top of the game-over one.
    tecla(Key::P);
    hud->alternar_pausa();
    visita->alternar_pausa();
    EXPECT_FALSE(hud->pausado());
    EXPECT_EQ(hud->pausa(), nullptr);
    EXPECT_EQ(visita->pausador().motivo(), comun::MotivoDePausa::FinDelJuego);
    EXPECT_NE(visita->fin(), nullptr);
}

TEST_F(HudFixture, TheSaveStoresBackRequestTogglesThePauseAndItsOverlay) {
    // This arrives as a notice and not as a key. The HUD must still bring its overlay up and take
    // it down along with the pause.
    enviar(InputEvent::notice_event(engine::Notice::BackRequest));
    EXPECT_TRUE(hud->pausado());
    EXPECT_NE(hud->pausa(), nullptr);
    EXPECT_TRUE(arbol->is_paused());
    enviar(InputEvent::notice_event(engine::Notice::BackRequest));
    EXPECT_FALSE(hud->pausado());
    EXPECT_EQ(hud->pausa(), nullptr);
    EXPECT_FALSE(arbol->is_paused());
}

// ---------------------------------------------------------------- touch

TEST_F(HudFixture, NoTouchControlsWithoutATouchScreenUntilTheFirstTouch) {
    EXPECT_FALSE(hud->tactil());
    EXPECT_FALSE(dibuja(BORDE_TACTIL));
    // A mouse click where the jump button would be must not press it, since a hidden control may
    // not react.
    clic(Hud::boton_salto(PANTALLA));
    EXPECT_FALSE(saltar());
    tocar(0, {300, 500});
    EXPECT_TRUE(hud->tactil());
    EXPECT_TRUE(dibuja(BORDE_TACTIL));
}

TEST_F(HudTactil, TheStickPressesTheMoveActionsUpToLengthOne) {
    EXPECT_TRUE(hud->tactil());
    EXPECT_TRUE(dibuja(BORDE_TACTIL));
    tocar(0, {300, 500});
    EXPECT_EQ(hud->controles().dedo_palanca(), 0);
    EXPECT_EQ(eje(), glm::vec2(0.0f));  // the stick starts centred
    struct Caso {
        glm::vec2 punta;
        glm::vec2 eje;
    };
    // The stick starts at (300, 500) and screen y grows downward. Going to (348, 452) is 48 right
    // and 48 up, which reads 0.5 on each axis, so 96 units are full deflection. The last two cases
    // go beyond that and are cut to length one: 300 units right reads 1, and the diagonal reads
    // 0.7071 on each axis.
    for (const Caso& c : {Caso{{348, 452}, {0.5f, 0.5f}}, Caso{{300, 596}, {0.0f, -1.0f}},
                          Caso{{600, 500}, {1.0f, 0.0f}}, Caso{{0, 800}, {-0.7071f, -0.7071f}}}) {
        arrastrar(0, c.punta, {});
        // The actions read back exactly the stick's deflection, x right and y forward.
        EXPECT_NEAR(eje().x, c.eje.x, 1e-3f) << c.punta.x << "," << c.punta.y;
        EXPECT_NEAR(eje().y, c.eje.y, 1e-3f) << c.punta.x << "," << c.punta.y;
        EXPECT_LE(glm::length(eje()), 1.0f + 1e-5f);
        EXPECT_NEAR(glm::length(hud->controles().desvio() - c.eje), 0.0f, 1e-3f);
    }
    // A second finger on the left half leaves the stick alone.
    tocar(1, {100, 300});
    // The last case left the stick at (-0.7071, -0.7071), and the second finger's 50 units must
    // not change that.
    arrastrar(1, {150, 300}, {50, 0});
    EXPECT_NEAR(eje().x, -0.7071f, 1e-3f);
    EXPECT_NEAR(eje().y, -0.7071f, 1e-3f);
    EXPECT_EQ(hud->controles().dedo_palanca(), 0);
    soltar(0, {0, 800});
    EXPECT_EQ(eje(), glm::vec2(0.0f));
    EXPECT_EQ(hud->controles().dedo_palanca(), ControlesTactiles::NINGUNO);
    // A zero vector could also come from opposite actions cancelling out, so each of the four is
    // checked by itself.
    for (const char* accion : {Acciones::IZQUIERDA, Acciones::DERECHA, Acciones::ATRAS, Acciones::ADELANTE})
        EXPECT_FALSE(entrada().is_pressed(accion)) << accion;
}

TEST_F(HudTactil, TheJumpButtonHoldsSaltarWhileItsFingerStaysDown) {
    const glm::vec2 salto = Hud::boton_salto(PANTALLA);
    tocar(3, salto + glm::vec2(0, 60));  // 66 counts
    EXPECT_TRUE(saltar());
    EXPECT_EQ(hud->controles().dedo_de(Acciones::SALTAR), 3);
    // A second finger on the held button is ignored: it does not turn the camera either.
    const float yaw = camara().yaw(), pitch = camara().pitch();
    // The button lies in the half where a free finger turns the camera. Ignoring this finger
    // therefore has to mean that it gets no other role either.
    tocar(4, salto);
    arrastrar(4, salto + glm::vec2(20, 0), {20, 0});
    EXPECT_EQ(hud->controles().dedo_de(Acciones::SALTAR), 3);
    EXPECT_EQ(hud->controles().dedo_mirada(), ControlesTactiles::NINGUNO);
    EXPECT_EQ(mirada(), glm::vec2(0.0f));
    arbol->frame(1.0 / 60);
    EXPECT_EQ(camara().yaw(), yaw);
    EXPECT_EQ(camara().pitch(), pitch);
    // Letting go goes by finger and not by place: finger 4 lifts off the button and the jump stays
    // held, then finger 3 ends it although it lifts at a different point from where it landed.
    soltar(4, salto);
    EXPECT_TRUE(saltar());
    soltar(3, salto);
    EXPECT_FALSE(saltar());
    EXPECT_EQ(hud->controles().dedo_de(Acciones::SALTAR), ControlesTactiles::NINGUNO);
}

TEST_F(HudTactil, PausingLetsGoOfEveryFinger) {
    tocar(0, Hud::boton_salto(PANTALLA));
    tocar(1, {300, 500});
    arrastrar(1, {350, 500}, {50, 0});
    tocar(3, Hud::boton_rayo(PANTALLA));
    ASSERT_TRUE(saltar());
    ASSERT_TRUE(entrada().is_pressed(Acciones::RAYO));
    ASSERT_NE(eje(), glm::vec2(0.0f));
    // Three fingers are still down when the fourth pauses. Their actions must be released here,
    // since otherwise the player would go on walking or jumping after a finger that lifts during
    // the pause.
    tocar(2, Hud::boton_pausa(PANTALLA));
    EXPECT_TRUE(hud->pausado());
    EXPECT_FALSE(saltar());
    EXPECT_FALSE(entrada().is_pressed(Acciones::RAYO));
    EXPECT_EQ(eje(), glm::vec2(0.0f));
    EXPECT_EQ(hud->controles().dedo_palanca(), ControlesTactiles::NINGUNO);
    EXPECT_EQ(hud->controles().dedo_de(Acciones::SALTAR), ControlesTactiles::NINGUNO);
    EXPECT_EQ(hud->controles().dedo_de(Acciones::RAYO), ControlesTactiles::NINGUNO);
}

TEST_F(HudTactil, TheLightningButtonAsksForOneThrow) {
    const glm::vec2 rayo = Hud::boton_rayo(PANTALLA);
    tocar(0, rayo + glm::vec2(-57, 0));
    // One press of "rayo" (the player throws on its going down), held while the finger stays.
    EXPECT_TRUE(entrada().is_pressed(Acciones::RAYO));
    EXPECT_TRUE(entrada().is_just_pressed(Acciones::RAYO));
    EXPECT_EQ(hud->controles().dedo_de(Acciones::RAYO), 0);
    EXPECT_FALSE(saltar());
    // A second finger on it presses nothing more.
    tocar(1, rayo);
    EXPECT_EQ(hud->controles().dedo_de(Acciones::RAYO), 0);
    // The second finger never owned the button, so lifting it must leave the action pressed.
    soltar(1, rayo);
    EXPECT_TRUE(entrada().is_pressed(Acciones::RAYO));
    soltar(0, rayo);
    EXPECT_FALSE(entrada().is_pressed(Acciones::RAYO));
}

TEST_F(HudTactil, TheRightHalfTurnsTheCamera) {
    arbol->frame(1.0 / 60);  // the camera has had its first frame
    const float yaw = camara().yaw(), pitch = camara().pitch();
    tocar(0, {900, 300});
    EXPECT_EQ(hud->controles().dedo_mirada(), 0);
    // Screen y grows downward, so a motion of -5 is a drag upward and has to arrive on
    // MIRAR_ARRIBA.
    arrastrar(0, {910, 295}, {10, -5});
    // Right by 10 and up by 5 is motion on the look actions for this frame.
    EXPECT_NEAR(entrada().motion(Acciones::MIRAR_DER), 10 * Hud::SENS_TACTIL, 1e-6f);
    EXPECT_NEAR(entrada().motion(Acciones::MIRAR_ARRIBA), 5 * Hud::SENS_TACTIL, 1e-6f);
    EXPECT_EQ(entrada().motion(Acciones::MIRAR_IZQ), 0.0f);
    EXPECT_EQ(entrada().motion(Acciones::MIRAR_ABAJO), 0.0f);
    EXPECT_EQ(eje(), glm::vec2(0.0f));
    arbol->frame(1.0 / 60);
    // Right turns right (the yaw falls); up tilts up.
    EXPECT_NEAR(camara().yaw(), yaw - 10 * Hud::SENS_TACTIL, 1e-6f);
    EXPECT_NEAR(camara().pitch(), pitch + 5 * Hud::SENS_TACTIL, 1e-6f);
    // Used up with its frame.
    EXPECT_EQ(mirada(), glm::vec2(0.0f));
    // A second frame without a drag must leave the yaw where it was, or one swipe would go on
    // turning the camera.
    arbol->frame(1.0 / 60);
    EXPECT_NEAR(camara().yaw(), yaw - 10 * Hud::SENS_TACTIL, 1e-6f);
}

TEST_F(HudTactil, WhilePausedATouchResumesUnlessItLandsOnTheOverlaysButtons) {
    tocar(0, Hud::boton_pausa(PANTALLA));
    ASSERT_TRUE(hud->pausado());
    ASSERT_NE(boton("SEGUIR"), nullptr);
    tocar(1, testing_support::center_of(*boton("SEGUIR")));
    EXPECT_TRUE(hud->pausado());  // the overlay's button takes it
    const std::string vista = camara().texto();
    // This touch lands on the HUD's camera button, but while paused it just resumes and the view
    // stays. A mouse click on the same spot does not even resume.
    tocar(2, Hud::boton_camara(PANTALLA));
    EXPECT_FALSE(hud->pausado());
    EXPECT_EQ(camara().texto(), vista);
}

// ---------------------------------------------------------------- in the visit

TEST_F(HudFixture, TheVisitMakesItsHudOnceAndKeepsItOverEveryLoad) {
    EXPECT_EQ(hud->parent(), visita);  // the screen itself, not the world root
    EXPECT_EQ(hud->visita(), visita);
    EXPECT_EQ(hud->mensaje(), std::string(m->datos->nombre));
    EXPECT_EQ(hud->bajada(), std::string(m->datos->subtitulo));
    tecla(Key::Num2);
    arbol->frame(1.0 / 60);
    EXPECT_EQ(visita->mundo, 2);
    EXPECT_EQ(m->mundo, 2);
    // The visit keeps the same world object and loads new data into it, so m stays valid while
    // m->datos now describes world 2. The HUD's message has to be set again from that data.
    EXPECT_EQ(&visita->constructor(), m);
    EXPECT_EQ(visita->hud(), hud);
    EXPECT_EQ(hud->visita(), visita);
    EXPECT_EQ(hud->mensaje(), std::string(m->datos->nombre));
    // A HUD added on each load would leave two here.
    EXPECT_EQ(testing_support::all_of<Hud>(*visita).size(), 1u);
}

TEST_F(HudFixture, AGameOverDuringItsPauseLeavesNoPauseBehindWhenTheGameGoesOn) {
    visita->vidas = 1;
    // Exactly the price of one life, so that the trade emitted further down can be paid.
    visita->avati = comun::Reglas::AVATI_POR_VIDA;
    visita->perder_vida();
    tecla(Key::P);  // paused while the wait after the death runs on
    ASSERT_TRUE(hud->pausado());
    esperar(1.4);
    ASSERT_NE(visita->fin(), nullptr);
    // Game over takes over the player's pause: the two overlays never stand together.
    EXPECT_FALSE(hud->pausado());
    EXPECT_EQ(hud->pausa(), nullptr);
    // Emits the overlay's signal directly, as if the trade had been chosen. If game over had been
    // stacked on the player's pause, lifting one would leave the other, and the tree would stay
    // paused.
    visita->fin()->canjear.emit();
    arbol->frame(1.0 / 60);
    EXPECT_FALSE(arbol->is_paused());
    EXPECT_FALSE(hud->pausado());
    EXPECT_EQ(hud->pausa(), nullptr);
    EXPECT_EQ(visita->fin(), nullptr);
}

namespace {

// The red of the boss bar's fill: how far across the screen it reaches, or -1 without one.
float barra_llena_hasta(Hud& hud) {
    engine::Canvas lienzo;
    lienzo.begin(glm::ivec2(PANTALLA));
    static_cast<engine::CanvasItem&>(hud).draw(lienzo);
    float hasta = -1.0f;
    // Red counts only in the bottom 50 units of the screen, so that the same colour elsewhere on
    // the HUD is not taken for the bar.
    const glm::vec4 rojo(comun::Paleta::ROJO_HUD, 1.0f);
    for (const auto& v : lienzo.vertices())
        if (v.position.y > PANTALLA.y - 50.0f && glm::all(glm::lessThan(glm::abs(v.color - rojo), glm::vec4(1e-3f))))
            hasta = std::max(hasta, v.position.x);
    return hasta;
}

} // namespace

TEST_F(HudFixture, TheBossBarAddsUpTheAwakeBossesOnly) {
    ASSERT_LT(barra_llena_hasta(*hud), 0.0f);  // no boss, no bar
    // Adds a boss double under the world's root and registers it as the view the HUD reads, with
    // its current points, its full points and whether it is awake.
    auto jefe = [&](int vida, int llena, bool despierto) {
        auto* j = m->raiz->add<JefeDoble>(m, m->jugador);
        j->vida = vida;
        j->llena = llena;
        j->esta_despierto = despierto;
        m->agregar_jefe(engine::ref_as<comun::VistaDeJefe>(*j));
        return j;
    };
    JefeDoble* dormido = jefe(4, 4, false);
    EXPECT_LT(barra_llena_hasta(*hud), 0.0f);
    jefe(2, 5, true);
    jefe(3, 3, true);
    // The bar is 0.46 × 1280 = 588.8 wide and starts at 345.6. The awake bosses hold 2 of 5 and 3
    // of 3, so 5/8 is filled, up to 713.6. Waking the third adds 4 of 4, which makes 9/12 and
    // reaches 787.2. A sleeping boss must stay out of both sums.
    const float ancho = 0.46f * PANTALLA.x, x0 = (PANTALLA.x - ancho) / 2.0f;
    EXPECT_NEAR(barra_llena_hasta(*hud), x0 + ancho * 5.0f / 8.0f, 0.5f);
    dormido->esta_despierto = true;
    EXPECT_NEAR(barra_llena_hasta(*hud), x0 + ancho * 9.0f / 12.0f, 0.5f);
}

TEST_F(HudFixture, InThePausesControlsAWaitingSlotTakesEscapeAndPAndEachEscapeThenGoesOneStepBack) {
    tecla(Key::P);
    ASSERT_TRUE(hud->pausado());
    comun::Pausa* pausa = hud->pausa();
    ASSERT_NE(pausa, nullptr);
    pausa->abrir_ajustes();
    arbol->frame(1.0 / 60);
    ASSERT_NE(pausa->ajustes(), nullptr);
    engine::Button* controles = pausa->ajustes()->boton(comun::CapaDeAjustes::CONTROLES);
    ASSERT_NE(controles, nullptr);
    controles->press();
    arbol->frame(1.0 / 60);
    comun::CapaDeControles* pagina = pausa->ajustes()->controles();
    ASSERT_NE(pagina, nullptr);
    EXPECT_EQ(pagina->modo(), comun::Modo::SENDERO);  // the world's own

    engine::Button* saltar = pagina->casilla(Acciones::SALTAR, 0);
    ASSERT_NE(saltar, nullptr);
    clic(saltar->global_rect().position + saltar->global_rect().size * 0.5f);
    ASSERT_TRUE(pagina->esperando());
    tecla(Key::P);  // the pause's key: refused, and the game stays paused
    EXPECT_TRUE(hud->pausado());
    EXPECT_EQ(pagina->aviso(), "P la usa el juego: elegí otra");
    clic(saltar->global_rect().position + saltar->global_rect().size * 0.5f);
    ASSERT_TRUE(pagina->esperando());
    // Four things are open at this point: the waiting slot, the controls page, the settings and
    // the pause. Each Escape may undo just the innermost one, so the page must still be the same
    // object afterwards.
    tecla(Key::Escape);
    EXPECT_FALSE(pagina->esperando());
    EXPECT_TRUE(hud->pausado());
    EXPECT_EQ(pausa->ajustes()->controles(), pagina);
    // Neither P nor Escape may have been bound while the slot was waiting.
    EXPECT_EQ(arbol->input().keys_of(Acciones::SALTAR), std::vector<Key>{Key::Space});

    tecla(Key::Escape);  // the page, back to the settings
    arbol->frame(1.0 / 60);
    ASSERT_NE(pausa->ajustes(), nullptr);
    EXPECT_EQ(pausa->ajustes()->controles(), nullptr);
    tecla(Key::Escape);  // the settings, back to the pause
    EXPECT_EQ(pausa->ajustes(), nullptr);
    EXPECT_TRUE(hud->pausado());
    tecla(Key::Escape);
    EXPECT_FALSE(hud->pausado());
}

TEST_F(HudTactil, TouchKeepsItsButtonsWhateverTheKeysAreReboundTo) {
    // Jump and lightning's keys and pad buttons swapped, put on the map as the settings service does.
    comun::Controles c;
    ASSERT_EQ(c.poner_tecla(Acciones::SALTAR, 0, Key::F).resultado, comun::Controles::Resultado::Intercambiada);
    ASSERT_EQ(c.poner_boton(Acciones::SALTAR, 0, engine::PadButton::X).resultado,
              comun::Controles::Resultado::Intercambiada);
    c.aplicar(entrada());
    // Makes sure the swap has reached the input map, as the touch checks would prove nothing on
    // the default keys.
    ASSERT_EQ(entrada().keys_of(Acciones::SALTAR), std::vector<Key>{Key::F});
    const glm::vec2 salto = Hud::boton_salto(PANTALLA);
    tocar(3, salto);
    // The button must press the action itself. If it imitated the old jump key, it would now set
    // off the lightning.
    EXPECT_TRUE(saltar());
    soltar(3, salto);
    EXPECT_FALSE(saltar());
}
