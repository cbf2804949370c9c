// The settings layer's column: what each button shows and what a press keeps.
#include "comun/CapaDeAjustes.h"
#include "comun/Guardado.h"
#include "comun/Servicios.h"
#include "engine/ui/Button.h"
#include "tests/support/CapaScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using comun::Ajustes;
using comun::CapaDeAjustes;
using engine::Button;
using testing_support::center_of;

namespace {

// Every test below builds its own scene around one settings layer, finds buttons by the text they
// show, and drives them through real clicks, keys or pad events. Results are then read twice where
// it matters: from the live store in `guardado`, and from a second store opened on the same user
// folder, which shows the change reached the file.
struct AjustesScene : testing_support::CapaScene<CapaDeAjustes> {
    AjustesScene() : CapaScene({300.0f, 50.0f}) {}
    // The text must be the one shown at this moment, since a press changes it: after "PANTALLA
    // COMPLETA: NO" the next press has to ask for "PANTALLA COMPLETA: SÍ". A missing button ends
    // this helper only, and the calling test goes on to its own checks.
    void apretar(const std::string& texto) {
        Button* b = capa->boton(texto);
        ASSERT_NE(b, nullptr) << texto;
        click(center_of(*b));
        frame();
    }
};

} // namespace

TEST(CapaDeAjustes, ShowsEverySettingAsStoredAndFocusesTheFirst) {
    AjustesScene s;
    // The whole list is compared, so a button added, renamed or moved in the column has to be
    // changed here too.
    EXPECT_EQ(s.capa->textos(), (std::vector<std::string>{"MÚSICA: 100%", "EFECTOS: 100%", "PANTALLA COMPLETA: NO",
                                                          "VIBRACIÓN: SÍ", "VELOCIDAD: 100%", "SIN DAÑO: NO",
                                                          "RAYO SIN ESPERA: NO", "CONTROLES", "VOLVER"}));
    EXPECT_EQ(s.gui->focused(), s.capa->primero());
}

TEST(CapaDeAjustes, EachPressMovesItsSettingOnAndTheStoreKeepsIt) {
    // The text before the press, the text after it, and a check that reads the one setting
    // concerned.
    struct Caso {
        const char* boton;
        const char* luego;
        std::function<bool(const Ajustes&)> guardado;
    };
    const Caso casos[] = {
        {"MÚSICA: 100%", "MÚSICA: 80%", [](const Ajustes& a) { return a.volumen_musica == 80; }},
        {"EFECTOS: 100%", "EFECTOS: 80%", [](const Ajustes& a) { return a.volumen_efectos == 80; }},
        {"VIBRACIÓN: SÍ", "VIBRACIÓN: NO", [](const Ajustes& a) { return !a.vibracion; }},
        {"VELOCIDAD: 100%", "VELOCIDAD: 90%", [](const Ajustes& a) { return a.asistencia_velocidad == 90; }},
        {"SIN DAÑO: NO", "SIN DAÑO: SÍ", [](const Ajustes& a) { return a.asistencia_sin_dano; }},
        {"RAYO SIN ESPERA: NO", "RAYO SIN ESPERA: SÍ", [](const Ajustes& a) { return a.asistencia_rayo; }},
    };
    for (const Caso& caso : casos) {
        // A new scene for each case, so each press starts from the starting text named in the
        // table.
        AjustesScene s;
        s.apretar(caso.boton);
        EXPECT_NE(s.capa->boton(caso.luego), nullptr) << caso.boton;
        EXPECT_TRUE(caso.guardado(s.guardado->ajustes())) << caso.boton;
        // Kept in the file: a store read afresh has it.
        EXPECT_TRUE(caso.guardado(comun::Guardado(s.usuario.path()).ajustes())) << caso.boton;
    }
}

TEST(CapaDeAjustes, AVolumeGoesDownByStepsToSilenceAndThenBackToFull) {
    const int esperados[] = {80, 60, 40, 20, 0, 100, 80};
    int v = 100;
    // The result is stored back in `v`, so each step starts from the last one: 100 gives 80, and
    // so on to 0, which wraps round to 100 and then 80 again.
    for (int e : esperados) EXPECT_EQ(v = CapaDeAjustes::siguiente_volumen(v), e);
    // A value off the steps drops to the next multiple of 20 below it, so 73 gives 60 and not 53.
    EXPECT_EQ(CapaDeAjustes::siguiente_volumen(73), 60);
    EXPECT_EQ(CapaDeAjustes::siguiente_volumen(1), 0);
}

TEST(CapaDeAjustes, FullScreenGoesToTheWindowAndBackRaisesItsEvents) {
    AjustesScene s;
    s.apretar("PANTALLA COMPLETA: NO");
    EXPECT_TRUE(s.platform.is_fullscreen());
    s.apretar("PANTALLA COMPLETA: SÍ");
    EXPECT_FALSE(s.platform.is_fullscreen());
    s.apretar("VOLVER");
    EXPECT_EQ(s.volver, 1);
}

TEST(CapaDeAjustes, AVolumeMovesOneStepEitherWayHeldToItsRange) {
    struct Caso {
        int volumen, sentido, luego;
    };
    const int paso = CapaDeAjustes::PASO_AJUSTE;
    // Unlike a press, which wraps from 0 to 100, this movement stops at both ends. A value between
    // steps goes to the neighbouring step on the side it moves to: `paso + 3` becomes `2 * paso`
    // going up and `paso` going down. A direction of 0 leaves 50 alone.
    const Caso casos[] = {
        {100, +1, 100}, {100, -1, 100 - paso}, {0, -1, 0}, {0, +1, paso},
        {paso + 3, +1, 2 * paso}, {paso + 3, -1, paso}, {3, -1, 0}, {50, 0, 50},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CapaDeAjustes::volumen_movido(c.volumen, c.sentido), c.luego) << c.volumen << " " << c.sentido;
}

TEST(CapaDeAjustes, LeftAndRightOnAVolumeMoveItAndKeepTheFocusThere) {
    AjustesScene s;
    Button* musica = s.capa->boton("MÚSICA: 100%");
    ASSERT_NE(musica, nullptr);
    musica->grab_focus();
    const int paso = CapaDeAjustes::PASO_AJUSTE;
    s.key(engine::Key::Left);
    s.key(engine::Key::Left);
    EXPECT_EQ(s.guardado->ajustes().volumen_musica, 100 - 2 * paso);
    // The same button is still there with its text rewritten, which is why the pointer taken at
    // 100% can go on being used and keeps the focus.
    EXPECT_EQ(musica->text(), "MÚSICA: " + std::to_string(100 - 2 * paso) + "%");
    EXPECT_EQ(s.gui->focused(), musica);
    s.key(engine::Key::Right);
    EXPECT_EQ(s.guardado->ajustes().volumen_musica, 100 - paso);
    // The pad's d-pad, and the stick once per push past its dead zone.
    s.send(engine::InputEvent::pad_button_event(0, engine::PadButton::DpadLeft, true));
    s.send(engine::InputEvent::pad_button_event(0, engine::PadButton::DpadLeft, false));
    EXPECT_EQ(s.guardado->ajustes().volumen_musica, 100 - 2 * paso);
    // Three readings past the dead zone are one push, so the volume drops by a single step.
    for (float v : {-0.9f, -1.0f, -0.9f}) s.send(engine::InputEvent::pad_axis_event(0, engine::PadAxis::LeftX, v));
    EXPECT_EQ(s.guardado->ajustes().volumen_musica, 100 - 3 * paso);
    // Back at the centre the stick is ready again, and the push to the right that follows counts
    // as a new one, a step up.
    s.send(engine::InputEvent::pad_axis_event(0, engine::PadAxis::LeftX, 0.0f));
    s.send(engine::InputEvent::pad_axis_event(0, engine::PadAxis::LeftX, 0.95f));
    EXPECT_EQ(s.guardado->ajustes().volumen_musica, 100 - 2 * paso);
    EXPECT_EQ(s.guardado->ajustes().volumen_efectos, 100);  // the other one stays
    EXPECT_EQ(comun::Guardado(s.usuario.path()).ajustes().volumen_musica, 100 - 2 * paso);
    // Elsewhere left and right still move the focus.
    Button* efectos = s.capa->boton("EFECTOS: 100%");
    ASSERT_NE(efectos, nullptr);
    efectos->grab_focus();
    s.key(engine::Key::Down);
    const engine::Control* abajo = s.gui->focused();
    s.key(engine::Key::Left);
    EXPECT_NE(s.gui->focused(), abajo);
}

TEST(CapaDeAjustes, MinusAndPlusTakeAVolumeAllTheWayDownAndUpByPointerOrTouch) {
    AjustesScene s;
    using V = CapaDeAjustes::Volumen;
    Button* menos = s.capa->menos(V::EFECTOS);
    Button* mas = s.capa->mas(V::EFECTOS);
    ASSERT_TRUE(menos && mas);
    EXPECT_EQ(menos->text(), CapaDeAjustes::MENOS);
    // The number of presses from full to silence. The loops below press more often than that, to
    // show that the volume holds at each end instead of wrapping.
    const int pasos = comun::Ajustes::VOLUMEN_MAX / CapaDeAjustes::PASO_AJUSTE;
    // Odd turns are touches and even ones pointer clicks, so both kinds work the same button.
    for (int i = 0; i < pasos + 2; ++i) s.click(center_of(*menos), /*touch=*/i % 2 == 1);
    EXPECT_EQ(s.guardado->ajustes().volumen_efectos, 0);
    EXPECT_NE(s.capa->boton("EFECTOS: 0%"), nullptr);
    s.click(center_of(*mas));
    EXPECT_EQ(s.guardado->ajustes().volumen_efectos, CapaDeAjustes::PASO_AJUSTE);
    for (int i = 0; i < pasos + 2; ++i) s.click(center_of(*mas));
    EXPECT_EQ(s.guardado->ajustes().volumen_efectos, comun::Ajustes::VOLUMEN_MAX);
    EXPECT_EQ(s.guardado->ajustes().volumen_musica, comun::Ajustes::VOLUMEN_MAX);
    // They take no focus: the keys go on from where they were.
    EXPECT_EQ(s.gui->focused(), s.capa->primero());
    s.click(center_of(*s.capa->menos(V::MUSICA)));
    EXPECT_EQ(s.guardado->ajustes().volumen_musica, comun::Ajustes::VOLUMEN_MAX - CapaDeAjustes::PASO_AJUSTE);
}
