// The main menu: the clip once per run and its skip and cut, the buttons
// coming out, the plate, the three layers with their texts and refusals, the
// world choice, back on each layer, focus recovery, the riverbank placeholder
// and the missing assets.
#include "menu/Menu.h"

#include "engine/core/Log.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextEntry.h"
#include "engine/ui/TextureRect.h"
#include "engine/video/TheoraVideo.h"
#include "menu/BotonBloque.h"
#include "tests/menu/EscenaDeMenu.h"

#include <gtest/gtest.h>

#include <functional>

#include <ostream>
#include <vector>

using comun::Reglas;
using engine::Key;
using menu::Menu;
using testing_support::button_texts;
using testing_support::center_of;
using testing_support::EscenaDeMenu;

namespace menu {
// The layers by name in a failure's message.
void PrintTo(Menu::Capa capa, std::ostream* os) {
    static const char* const NOMBRES[] = {"Ninguna", "Jugadores", "Nombre", "Mundos", "Salir"};
    *os << "Capa::" << NOMBRES[int(capa)];
}
} // namespace menu

namespace {

// A menu past its clip (the second of the run), with these profiles stored.
struct MenuListo : EscenaDeMenu {
    explicit MenuListo(std::vector<std::string> jugadores = {}, testing_support::DatosDeMenu::Partes partes = {})
        : EscenaDeMenu(partes, false) {
        Menu::clip_visto = true;
        for (const std::string& j : jugadores) EXPECT_TRUE(guardado->crear(j));
        if (!jugadores.empty()) guardado->elegir(jugadores.front());
        abrir(Reglas::PANTALLA_MENU);
        EXPECT_NE(menu(), nullptr);
    }
};

void escribir(EscenaDeMenu& s, const std::string& texto) {
    s.type(texto);
}

engine::Label* aviso(EscenaDeMenu& s) { return s.menu()->aviso(); }

} // namespace

TEST(Menu, TheFirstMenuOfARunPlaysTheClipUnderAClearBackgroundThenBringsTheButtonsOut) {
    EscenaDeMenu s;
    s.musica->poner(0);
    s.tree.set_paused(true);
    s.platform.set_mouse_visible(false);
    s.abrir(Reglas::PANTALLA_MENU);
    Menu* m = s.menu();
    ASSERT_NE(m, nullptr);
    // On entering: the game resumed, the pointer shown, the music stopped.
    EXPECT_FALSE(s.tree.is_paused());
    EXPECT_TRUE(s.platform.is_mouse_visible());
    EXPECT_FALSE(s.musica->sonando());

    EXPECT_TRUE(Menu::clip_visto);
    EXPECT_TRUE(m->clip_en_curso());
    EXPECT_FALSE(m->botones_fuera());
    EXPECT_NE(m->pista(), engine::NO_STREAM);
    EXPECT_TRUE(s.mezclador.stream_playing(m->pista()));
    EXPECT_FLOAT_EQ(m->fondo()->modulate().w, 0.0f);
    EXPECT_FLOAT_EQ(m->columna()->modulate().w, 0.0f);
    EXPECT_EQ(m->cuadro_video()->mouse_filter(), engine::MouseFilter::Ignore);
    EXPECT_EQ(m->placa(), nullptr);
    // The picture follows the clip's clock.
    const uint64_t antes = m->video()->picture_serial();
    s.segundos(0.25);
    EXPECT_GT(m->video()->picture_serial(), antes);

    // The clip (0.5 s) ends by itself: the background fades in over 0.3 s, then the video goes.
    s.segundos(0.3);
    EXPECT_TRUE(m->botones_fuera());
    EXPECT_NE(m->placa(), nullptr);
    s.segundos(0.35);
    EXPECT_FLOAT_EQ(m->fondo()->modulate().w, 1.0f);
    EXPECT_FLOAT_EQ(m->columna()->modulate().w, 1.0f);
    EXPECT_FALSE(m->clip_en_curso());
    EXPECT_EQ(m->cuadro_video(), nullptr);

    // Back from a world later in the run: the buttons at once.
    s.abrir(Reglas::PANTALLA_SENDERO);
    s.abrir(Reglas::PANTALLA_MENU);
    EXPECT_FALSE(s.menu()->clip_en_curso());
    EXPECT_TRUE(s.menu()->botones_fuera());
}

TEST(Menu, APressDuringTheClipSkipsItFadingTheSoundtrackAndTheBackground) {
    testing_support::DatosDeMenu::Partes largo;
    largo.cuadros = 40;  // 4 s
    EscenaDeMenu s(largo);
    s.abrir(Reglas::PANTALLA_MENU);
    Menu* m = s.menu();
    ASSERT_TRUE(m->clip_en_curso());
    s.segundos(0.5);
    // The pointer passing over a mode button still out of sight gives it nothing.
    s.move(testing_support::center_of(*m->boton_modo(1)));
    s.frame();
    EXPECT_EQ(s.gui->focused(), nullptr);
    EXPECT_FALSE(m->botones_fuera());
    const engine::StreamId pista = m->pista();
    s.press({400, 300});  // the press is taken: the button under it is not pressed
    EXPECT_TRUE(m->botones_fuera());
    EXPECT_TRUE(m->clip_en_curso());  // until the background has come in
    s.release({400, 300});
    std::vector<float> buf(2 * 48000 / 10);
    s.mezclador.render(buf.data(), 48000 / 10);  // 0.1 s: fading
    EXPECT_TRUE(s.mezclador.stream_playing(pista));
    s.segundos(0.15);
    EXPECT_LT(m->fondo()->modulate().w, 1.0f);
    s.segundos(0.2);
    EXPECT_FLOAT_EQ(m->fondo()->modulate().w, 1.0f);
    EXPECT_FALSE(m->clip_en_curso());
    s.mezclador.render(buf.data(), 48000 / 10);  // 0.2 s in all: over and stopped
    s.mezclador.render(buf.data(), 48000 / 10);
    EXPECT_FALSE(s.mezclador.stream_playing(pista));
    // Only one screen: no mode was started by that press.
    EXPECT_EQ(s.tree.current_screen_path(), Reglas::PANTALLA_MENU);
}

TEST(Menu, AClipThatDoesNotEndIsCutAfterSixPointEightSeconds) {
    testing_support::DatosDeMenu::Partes largo;
    largo.cuadros = 10;
    largo.fps = 1;  // 10 s
    EscenaDeMenu s(largo);
    s.abrir(Reglas::PANTALLA_MENU);
    Menu* m = s.menu();
    s.segundos(6.75);
    EXPECT_FALSE(m->botones_fuera());
    s.segundos(0.1);
    EXPECT_TRUE(m->botones_fuera());
}

TEST(Menu, OnTheFirstStartTheNameLayerOpensByItselfWithoutVolverAndBackQuits) {
    EscenaDeMenu s;
    Menu::clip_visto = true;
    s.abrir(Reglas::PANTALLA_MENU);
    Menu* m = s.menu();
    ASSERT_EQ(m->capa(), Menu::Capa::Nombre);
    EXPECT_EQ(button_texts(*m->capa_abierta()), (std::vector<std::string>{"LISTO"}));
    EXPECT_NE(testing_support::label_with_text(*m, "¿CÓMO TE LLAMÁS?"), nullptr);
    EXPECT_EQ(m->entrada()->placeholder(), "tu nombre");
    EXPECT_EQ(m->entrada()->max_length(), 12u);
    EXPECT_EQ(s.gui->focused(), m->entrada());
    // The caret waits at the start of the placeholder, left of the entry's middle.
    EXPECT_LT(m->entrada()->caret_rect().end().x, m->entrada()->size().x / 2.0f - 40.0f);
    EXPECT_FALSE(m->columna()->visible());
    EXPECT_FALSE(m->placa()->visible());
    EXPECT_EQ(m->placa()->text(), "  JUGADOR: —  ");
    s.atras();
    EXPECT_TRUE(s.tree.quit_requested());
}

TEST(Menu, TheNameLayerRefusesAnEmptyNameAndOneThatIsTaken) {
    MenuListo s({"Ana"});
    Menu* m = s.menu();
    m->placa()->press();
    s.frame();
    ASSERT_EQ(m->capa(), Menu::Capa::Jugadores);
    testing_support::button_with_text(*m, "NUEVO JUGADOR")->press();
    s.frame();
    ASSERT_EQ(m->capa(), Menu::Capa::Nombre);
    EXPECT_EQ(button_texts(*m->capa_abierta()), (std::vector<std::string>{"LISTO", "VOLVER"}));
    EXPECT_EQ(aviso(s)->text(), "");
    const struct {
        const char* escrito;
        const char* aviso;
    } casos[] = {{"", "Escribí un nombre"}, {"    ", "Escribí un nombre"}, {"ANA", "Ese nombre ya está"},
                 {"  ana ", "Ese nombre ya está"}};
    for (const auto& c : casos) {
        m->entrada()->set_text(c.escrito);
        s.key(Key::Return);
        EXPECT_EQ(m->capa(), Menu::Capa::Nombre) << c.escrito;
        EXPECT_EQ(aviso(s)->text(), c.aviso) << c.escrito;
    }
    EXPECT_EQ(s.guardado->jugadores(), (std::vector<std::string>{"Ana"}));
    // A good name: stored, current, on the plate, the layer closed.
    m->entrada()->set_text("");
    escribir(s, "Lu   Paz");
    testing_support::button_with_text(*m->capa_abierta(), "LISTO")->press();
    EXPECT_EQ(m->capa(), Menu::Capa::Ninguna);
    EXPECT_EQ(s.guardado->jugadores(), (std::vector<std::string>{"Ana", "Lu Paz"}));
    EXPECT_EQ(s.guardado->actual(), "Lu Paz");
    EXPECT_EQ(m->placa()->text(), "  JUGADOR: LU PAZ  ");
    EXPECT_TRUE(m->columna()->visible());
}

// Every kind of blank: the no-break space, the ideographic space, the em and
// thin spaces, and the characters that show nothing (zero width, the byte-order
// mark, the Hangul filler). None of them alone is a name; around one they go.
TEST(Menu, ANameOfOnlyBlanksOfAnyKindIsRefused) {
    MenuListo s({"Ana"});
    Menu* m = s.menu();
    m->placa()->press();
    testing_support::button_with_text(*m, "NUEVO JUGADOR")->press();
    s.frame();
    ASSERT_EQ(m->capa(), Menu::Capa::Nombre);
    for (const char* blanco : {"\u00a0\u00a0\u00a0", "\u3000", "\u2003 \u2009", "\u200b", "\ufeff\u00a0", "\u3164",
                               "\u2028\u205f"}) {
        m->entrada()->set_text(blanco);
        s.key(Key::Return);
        ASSERT_EQ(m->capa(), Menu::Capa::Nombre) << "the name layer took " << blanco;
        EXPECT_EQ(aviso(s)->text(), "Escribí un nombre") << blanco;
    }
    EXPECT_EQ(s.guardado->jugadores(), (std::vector<std::string>{"Ana"}));
    m->entrada()->set_text("\u00a0Lu\u3000");
    s.key(Key::Return);
    EXPECT_EQ(m->capa(), Menu::Capa::Ninguna);
    EXPECT_EQ(s.guardado->actual(), "Lu");
    EXPECT_EQ(m->placa()->text(), "  JUGADOR: LU  ");
}

// A save whose current name is gone (dropped on reading, say) still holds its
// profiles: the menu asks who plays instead of asking for a new name, which
// four profiles would never let in.
TEST(Menu, WithProfilesButNoneCurrentThePlayerChoiceOpensAndLeadsOn) {
    const struct {
        std::vector<std::string> nombres;
        std::vector<std::string> botones;
    } casos[] = {
        {{"Ana", "José", "Mbarete", "Lu"}, {"ANA", "JOSÉ", "MBARETE", "LU"}},
        {{"Ana", "José"}, {"ANA", "JOSÉ", "NUEVO JUGADOR"}},
    };
    for (const auto& c : casos) {
        std::string lista;
        for (const std::string& n : c.nombres) lista += (lista.empty() ? "\"" : ", \"") + n + "\"";
        EscenaDeMenu s({}, false, "[general]\n\njugadores=[" + lista + "]\nactual=\"Zoe\"\n");
        Menu::clip_visto = true;
        s.abrir(Reglas::PANTALLA_MENU);
        Menu* m = s.menu();
        ASSERT_EQ(s.guardado->actual(), "");
        ASSERT_EQ(m->capa(), Menu::Capa::Jugadores) << lista;
        // No VOLVER: there is no menu to go back to without a player.
        EXPECT_EQ(button_texts(*m->capa_abierta()), c.botones) << lista;
        EXPECT_FALSE(m->placa()->visible());
        EXPECT_EQ(s.gui->focused(), testing_support::button_with_text(*m, "ANA"));
        if (c.nombres.size() < 4) {
            // A new name can be asked for, and the way back leads to the choice again.
            testing_support::button_with_text(*m, "NUEVO JUGADOR")->press();
            s.frame();
            ASSERT_EQ(m->capa(), Menu::Capa::Nombre);
            EXPECT_EQ(button_texts(*m->capa_abierta()), (std::vector<std::string>{"LISTO", "VOLVER"}));
            testing_support::button_with_text(*m->capa_abierta(), "VOLVER")->press();
            s.frame();
            EXPECT_EQ(m->capa(), Menu::Capa::Jugadores);
            testing_support::button_with_text(*m, "NUEVO JUGADOR")->press();
            s.atras();
            EXPECT_EQ(m->capa(), Menu::Capa::Jugadores);
            EXPECT_FALSE(s.tree.quit_requested());
            s.key(Key::Down);  // the focus comes back to the first profile
        }
        s.key(Key::Right);
        s.key(Key::Return);
        EXPECT_EQ(m->capa(), Menu::Capa::Ninguna) << lista;
        EXPECT_EQ(s.guardado->actual(), "José");
        EXPECT_EQ(m->placa()->text(), "  JUGADOR: JOSÉ  ");
        EXPECT_TRUE(m->placa()->visible());
        EXPECT_TRUE(m->columna()->visible());
        EXPECT_FALSE(s.tree.quit_requested());
    }
}

// A stored name of no-break spaces (written by an older game) is dropped on
// reading, and with it the current profile: the plate never reads "JUGADOR:".
TEST(Menu, AStoredNameOfOnlyBlanksIsDroppedAndTheOthersAreOffered) {
    EscenaDeMenu s({}, false,
                   "[general]\n\njugadores=[\"\u00a0\u00a0\", \"Ana\"]\nactual=\"\u00a0\u00a0\"\n");
    Menu::clip_visto = true;
    s.abrir(Reglas::PANTALLA_MENU);
    Menu* m = s.menu();
    EXPECT_EQ(s.guardado->jugadores(), (std::vector<std::string>{"Ana"}));
    ASSERT_EQ(m->capa(), Menu::Capa::Jugadores);
    EXPECT_EQ(button_texts(*m->capa_abierta()), (std::vector<std::string>{"ANA", "NUEVO JUGADOR"}));
    s.key(Key::Return);
    EXPECT_EQ(m->placa()->text(), "  JUGADOR: ANA  ");
}

// Escape (or a pad's B) on the bare menu asks first; the question is answered
// in the menu's own look, its VOLVER focused, so neither a stray Escape nor
// one followed by Enter ends the game: only SALIR does.
TEST(Menu, EscapeOnTheBareMenuAsksBeforeQuittingAndOnlySalirQuits) {
    MenuListo s({"Ana"});
    Menu* m = s.menu();
    s.tocar_tecla(Key::Escape);
    ASSERT_EQ(m->capa(), Menu::Capa::Salir);
    EXPECT_NE(testing_support::label_with_text(*m, "¿SALÍS DEL JUEGO?"), nullptr);
    EXPECT_EQ(button_texts(*m->capa_abierta()), (std::vector<std::string>{"SALIR", "VOLVER"}));
    EXPECT_EQ(s.gui->focused(), testing_support::button_with_text(*m, "VOLVER"));
    EXPECT_FALSE(m->columna()->visible());
    EXPECT_FALSE(m->placa()->visible());
    // Escape held down repeats: the question stays.
    s.send(engine::InputEvent::key_event(Key::Escape, true, true));
    EXPECT_EQ(m->capa(), Menu::Capa::Salir);
    s.key(Key::Return);  // VOLVER
    s.frame();
    EXPECT_EQ(m->capa(), Menu::Capa::Ninguna);
    EXPECT_TRUE(m->columna()->visible());
    // The pad's B asks the same; the platform's back takes the question back.
    s.send(engine::InputEvent::pad_button_event(0, engine::PadButton::B, true));
    s.send(engine::InputEvent::pad_button_event(0, engine::PadButton::B, false));
    ASSERT_EQ(m->capa(), Menu::Capa::Salir);
    s.atras();
    EXPECT_EQ(m->capa(), Menu::Capa::Ninguna);
    EXPECT_FALSE(s.tree.quit_requested());
    // Left to SALIR and Enter: the game ends.
    s.tocar_tecla(Key::Escape);
    s.key(Key::Left);
    EXPECT_EQ(s.gui->focused(), testing_support::button_with_text(*m, "SALIR"));
    s.key(Key::Return);
    EXPECT_TRUE(s.tree.quit_requested());
}

TEST(Menu, OnTheFirstStartEscapeAsksTooAndVolverBringsTheNameBack) {
    EscenaDeMenu s;
    Menu::clip_visto = true;
    s.abrir(Reglas::PANTALLA_MENU);
    Menu* m = s.menu();
    ASSERT_EQ(m->capa(), Menu::Capa::Nombre);
    s.tocar_tecla(Key::Escape);
    ASSERT_EQ(m->capa(), Menu::Capa::Salir);
    testing_support::button_with_text(*m->capa_abierta(), "VOLVER")->press();
    s.frame();
    EXPECT_EQ(m->capa(), Menu::Capa::Nombre);
    EXPECT_EQ(s.gui->focused(), m->entrada());
    EXPECT_FALSE(m->placa()->visible());
    s.tocar_tecla(Key::Escape);
    testing_support::button_with_text(*m->capa_abierta(), "SALIR")->press();
    EXPECT_TRUE(s.tree.quit_requested());
}

TEST(Menu, ThePlayerChoiceListsTheProfilesFocusesTheCurrentOneAndChoosesAnother) {
    MenuListo s({"Ana", "josé"});
    Menu* m = s.menu();
    EXPECT_EQ(m->placa()->text(), "  JUGADOR: ANA  ");
    // The plate stands at the top left and shrinks to its text.
    EXPECT_EQ(m->placa()->rect().position, glm::vec2(18, 16));
    EXPECT_GE(m->placa()->rect().size.y, 52.0f);
    const float ancho_ana = m->placa()->rect().size.x;
    s.click(center_of(*m->placa()));
    ASSERT_EQ(m->capa(), Menu::Capa::Jugadores);
    EXPECT_EQ(button_texts(*m->capa_abierta()), (std::vector<std::string>{"ANA", "JOSÉ", "NUEVO JUGADOR", "VOLVER"}));
    EXPECT_EQ(s.gui->focused(), testing_support::button_with_text(*m, "ANA"));
    EXPECT_NE(testing_support::label_with_text(*m, "¿QUIÉN JUEGA?"), nullptr);
    s.key(Key::Right);
    s.key(Key::Return);
    EXPECT_EQ(m->capa(), Menu::Capa::Ninguna);
    EXPECT_EQ(s.guardado->actual(), "josé");  // the store keeps the case
    EXPECT_EQ(m->placa()->text(), "  JUGADOR: JOSÉ  ");
    EXPECT_GT(m->placa()->rect().size.x, ancho_ana);
}

TEST(Menu, WithFourProfilesThereIsNoNewPlayer) {
    MenuListo s({"A", "B", "C", "D"});
    s.menu()->placa()->press();
    EXPECT_EQ(button_texts(*s.menu()->capa_abierta()), (std::vector<std::string>{"A", "B", "C", "D", "VOLVER"}));
    // And the store refuses a fifth anyway.
    EXPECT_FALSE(s.guardado->crear("E"));
}

TEST(Menu, BackClosesEachLayerWhileAProfileExists) {
    MenuListo s({"Ana"});
    s.guardado->llegar(Reglas::MODO_SENDERO, 2);
    Menu* m = s.menu();
    const auto abrir = [&](Menu::Capa cual) {
        if (cual == Menu::Capa::Jugadores) m->placa()->press();
        if (cual == Menu::Capa::Nombre) {
            m->placa()->press();
            testing_support::button_with_text(*m, "NUEVO JUGADOR")->press();
        }
        if (cual == Menu::Capa::Mundos) m->boton_modo(1)->press();
        s.frame();
        EXPECT_EQ(m->capa(), cual);
    };
    for (Menu::Capa cual : {Menu::Capa::Jugadores, Menu::Capa::Nombre, Menu::Capa::Mundos}) {
        abrir(cual);  // by the platform's back
        s.atras();
        EXPECT_EQ(m->capa(), Menu::Capa::Ninguna);
        EXPECT_FALSE(s.tree.quit_requested());
        EXPECT_TRUE(m->columna()->visible());
        abrir(cual);  // by VOLVER
        testing_support::button_with_text(*m->capa_abierta(), "VOLVER")->press();
        s.frame();
        EXPECT_EQ(m->capa(), Menu::Capa::Ninguna);
        abrir(cual);  // by Escape (a pad's B is the same cancel)
        s.tocar_tecla(engine::Key::Escape);
        EXPECT_EQ(m->capa(), Menu::Capa::Ninguna);
        EXPECT_FALSE(s.tree.quit_requested());
    }
    // Escape with no layer open does not end the game (it asks first, and a
    // second Escape takes the question back); the platform's back ends it.
    s.tocar_tecla(engine::Key::Escape);
    EXPECT_FALSE(s.tree.quit_requested());
    EXPECT_EQ(m->capa(), Menu::Capa::Salir);
    s.tocar_tecla(engine::Key::Escape);
    EXPECT_EQ(m->capa(), Menu::Capa::Ninguna);
    s.atras();
    EXPECT_TRUE(s.tree.quit_requested());
}

TEST(Menu, AModeReachedOnlyToWorldOneStartsAtOnce) {
    MenuListo s({"Ana"});
    s.segundos(0.4);  // the column has faded in
    // A tap on SENDERO, as on a touch screen.
    const glm::vec2 sendero = center_of(*s.menu()->boton_modo(1));
    s.send(engine::InputEvent::touch_event(engine::InputEvent::Type::TouchDown, 0, sendero));
    s.press(sendero, true);
    s.send(engine::InputEvent::touch_event(engine::InputEvent::Type::TouchUp, 0, sendero));
    s.release(sendero, true);
    EXPECT_EQ(s.menu()->capa(), Menu::Capa::Ninguna);
    s.frame();
    EXPECT_EQ(s.tree.current_screen_path(), Reglas::PANTALLA_SENDERO);
    EXPECT_EQ(s.guardado->mundo_pedido, 0);
}

TEST(Menu, TheWorldChoiceShowsTheWorldsReachedAndClosedOnesWithTheFocusOnTheHighest) {
    MenuListo s({"Ana"});
    s.guardado->llegar(Reglas::MODO_SENDERO, 3);
    Menu* m = s.menu();
    m->boton_modo(1)->press();
    ASSERT_EQ(m->capa(), Menu::Capa::Mundos);
    EXPECT_NE(testing_support::label_with_text(*m, "SENDERO · ELEGÍ EL MUNDO"), nullptr);
    const auto botones = testing_support::all_of<engine::Button>(*m->mundos());
    ASSERT_EQ(botones.size(), 8u);
    EXPECT_EQ(button_texts(*m->mundos()), (std::vector<std::string>{"1", "2", "3", "·", "·", "·", "·", "·"}));
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(botones[i]->disabled(), i >= 3) << i;
        EXPECT_GE(botones[i]->rect().size.x, 96.0f);
        EXPECT_EQ(botones[i]->text_size(), 34.0f);
    }
    EXPECT_EQ(s.gui->focused(), botones[2]);
    // Left and Return on 2 asks for world 2.
    s.key(Key::Left);
    s.key(Key::Return);
    EXPECT_EQ(s.guardado->mundo_pedido, 2);
    s.frame();
    EXPECT_EQ(s.tree.current_screen_path(), Reglas::PANTALLA_SENDERO);
}

TEST(Menu, RiveraOpensTheRiverbankAtTheChosenWorld) {
    MenuListo s({"Ana"});
    s.guardado->llegar(Reglas::MODO_RIVERA, 2);
    Menu* m = s.menu();
    m->boton_modo(0)->press();
    EXPECT_NE(testing_support::label_with_text(*m, "RIVERA · ELEGÍ EL MUNDO"), nullptr);
    testing_support::button_with_text(*m->mundos(), "2")->press();
    EXPECT_EQ(s.guardado->mundo_pedido, 2);
    s.frame();
    EXPECT_EQ(s.tree.current_screen_path(), Reglas::PANTALLA_RIVERA);
    EXPECT_NE(dynamic_cast<testing_support::RiveraFalsa*>(s.tree.current_screen()), nullptr);
}

TEST(Menu, WithNothingFocusedANavigationPressGivesTheFocusBack) {
    MenuListo s({"Ana"});
    Menu* m = s.menu();
    ASSERT_EQ(s.gui->focused(), nullptr);
    s.key(Key::Down);
    EXPECT_EQ(s.gui->focused(), m->primero());
    EXPECT_EQ(m->primero()->palabra, "RIVERA");
    EXPECT_EQ(s.tree.current_screen_path(), Reglas::PANTALLA_MENU);  // focused, not pressed
    s.key(Key::Down);
    EXPECT_EQ(s.gui->focused(), m->boton_modo(1));
    // The pad works the same; on a layer the focus comes back to the layer's control.
    m->placa()->press();
    s.gui->focused()->release_focus();
    s.send(engine::InputEvent::pad_button_event(0, engine::PadButton::DpadDown, true));
    s.send(engine::InputEvent::pad_button_event(0, engine::PadButton::DpadDown, false));
    EXPECT_EQ(s.gui->focused(), testing_support::button_with_text(*m, "ANA"));
}

TEST(Menu, MissingAssetsAreNamedOnceAndTheMenuGoesOnWithAPlainBackgroundAndNoClip) {
    engine::LogCapture registro;
    testing_support::DatosDeMenu::Partes nada;
    nada.fondo = nada.clip = nada.sonido = false;
    EscenaDeMenu s(nada);
    s.abrir(Reglas::PANTALLA_MENU);
    Menu* m = s.menu();
    EXPECT_FALSE(m->clip_en_curso());
    EXPECT_TRUE(m->botones_fuera());
    EXPECT_EQ(dynamic_cast<engine::TextureRect*>(m->fondo()), nullptr);  // a plain panel
    EXPECT_TRUE(registro.contains("menu/fondo.png", engine::LogLevel::Warning));
    EXPECT_TRUE(registro.contains("menu/portada.ogv", engine::LogLevel::Warning));

    // A clip without its soundtrack plays silent, after naming the file.
    registro.clear();
    testing_support::DatosDeMenu::Partes mudo;
    mudo.sonido = false;
    EscenaDeMenu t(mudo);
    t.abrir(Reglas::PANTALLA_MENU);
    EXPECT_TRUE(t.menu()->clip_en_curso());
    EXPECT_EQ(t.menu()->pista(), engine::NO_STREAM);
    EXPECT_TRUE(registro.contains("menu/portada-sonido.ogg", engine::LogLevel::Warning));
    // A file that is no video is taken as missing.
    registro.clear();
    EscenaDeMenu u;
    testing_support::write_file(u.datos.ruta() / "menu/portada.ogv", "not a video");
    u.abrir(Reglas::PANTALLA_MENU);
    EXPECT_FALSE(u.menu()->clip_en_curso());
    EXPECT_TRUE(registro.contains("menu/portada.ogv", engine::LogLevel::Warning));
}

// AJUSTES at the top right opens the settings layer like any other layer:
// clicked or tapped, its first setting focused; VOLVER, Escape or back close it.
TEST(Menu, AjustesOpensTheSettingsLayerAndEveryWayBackClosesIt) {
    MenuListo s({"Ana"});
    Menu* m = s.menu();
    ASSERT_NE(m->boton_ajustes(), nullptr);
    EXPECT_EQ(m->boton_ajustes()->text(), "AJUSTES");
    // It stands at the top right, clear of the player plate.
    EXPECT_GT(m->boton_ajustes()->global_rect().position.x, 1000.0f);
    EXPECT_LT(m->boton_ajustes()->global_rect().position.y, 40.0f);
    const std::function<void()> cierres[] = {
        [&] {
            s.click(testing_support::center_of(*testing_support::button_with_text(*m->capa_abierta(), "VOLVER")));
        },
        [&] { s.tocar_tecla(Key::Escape); },
        [&] { s.atras(); },
    };
    for (const auto& cerrar : cierres) {
        s.click(testing_support::center_of(*m->boton_ajustes()));
        s.frame();
        ASSERT_EQ(m->capa(), Menu::Capa::Ajustes);
        EXPECT_NE(testing_support::label_with_text(*m, "AJUSTES"), nullptr);
        EXPECT_NE(testing_support::button_with_text(*m->capa_abierta(), "SIN DAÑO: NO"), nullptr);
        EXPECT_EQ(s.gui->focused(), testing_support::button_with_text(*m->capa_abierta(), "MÚSICA: 100%"));
        EXPECT_FALSE(m->boton_ajustes()->visible());
        EXPECT_FALSE(m->columna()->visible());
        cerrar();
        s.frame();
        EXPECT_EQ(m->capa(), Menu::Capa::Ninguna);
        EXPECT_TRUE(m->boton_ajustes()->visible());
        EXPECT_FALSE(s.tree.quit_requested());
    }
    // The settings set there are the profile's.
    s.click(testing_support::center_of(*m->boton_ajustes()));
    s.frame();
    s.click(testing_support::center_of(*testing_support::button_with_text(*m->capa_abierta(), "SIN DAÑO: NO")));
    s.frame();
    EXPECT_TRUE(s.guardado->ajustes().asistencia_sin_dano);
    EXPECT_NE(testing_support::button_with_text(*m->capa_abierta(), "SIN DAÑO: SÍ"), nullptr);
}
