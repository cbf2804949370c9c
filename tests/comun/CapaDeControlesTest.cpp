// The controls page: the list, a slot changed by keyboard, pad, pointer and
// touch, what a conflict and a refusal say, cancelling, and the factory's.
#include "comun/Acciones.h"
#include "comun/CapaDeAjustes.h"
#include "comun/CapaDeControles.h"
#include "comun/Controles.h"
#include "comun/Guardado.h"
#include "comun/Servicios.h"
#include "engine/ui/Button.h"
#include "tests/support/CapaScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using comun::Acciones;
using comun::CapaDeControles;
using comun::Controles;
using engine::Button;
using engine::Key;
using engine::PadButton;
using testing_support::center_of;
using testing_support::UiScene;

namespace {

// The tests share one pattern: choose a slot, which starts a wait, send the input that answers or
// cancels it, then compare the slot's text, the notice and the stored controls. The helpers send
// the same events a player would, so focus and event handling are exercised as well.
struct ControlesScene : testing_support::CapaScene<CapaDeControles> {
    ControlesScene() : CapaScene({100.0f, 30.0f}) {}
    Button& casilla(const char* accion, size_t ranura) {
        Button* b = capa->casilla(accion, ranura);
        EXPECT_NE(b, nullptr) << accion << " " << ranura;
        return *b;
    }
    // Selects the slot by keyboard (Enter on it), as a player would.
    void elegir(const char* accion, size_t ranura) {
        casilla(accion, ranura).grab_focus();
        key(Key::Return);
        // Without a wait, the key a test sends next would be ordinary navigation and its checks
        // would mean nothing.
        ASSERT_TRUE(capa->esperando());
    }
    // Press and release go together, so no button is left held for the next step.
    void pad(PadButton b) {
        send(engine::InputEvent::pad_button_event(0, b, true));
        send(engine::InputEvent::pad_button_event(0, b, false));
    }
    // Counts the Escape key events that got through to the game under the page. It doesn't look at
    // whether the key went down or up, so a release that slips through counts too.
    int escapes_abajo() const {
        int n = 0;
        for (const auto& e : game->events) n += e.type == engine::InputEvent::Type::Key && e.key == Key::Escape;
        return n;
    }
    const Controles& guardados() const { return guardado->controles(); }
};

// Slots are numbered across the row, keys first and then pad buttons. The slot `PRIMER_BOTON + 1`
// is therefore `botones[1]` in the stored controls.
const size_t PRIMER_BOTON = Controles::TECLAS;

} // namespace

TEST(CapaDeControles, ListsEveryActionOfTheModeWithItsKeysAndButtonsAndTheOtherModeOnAsking) {
    ControlesScene s;
    EXPECT_EQ(s.capa->modo(), comun::Modo::SENDERO);
    EXPECT_EQ(s.capa->aviso(), CapaDeControles::AYUDA);
    for (const Controles::Accion& a : Controles::acciones()) {
        const bool mostrada = a.modo == comun::Modo::SENDERO;
        // An action of the other mode must have no slot at all, not just a hidden one.
        EXPECT_EQ(s.capa->casilla(a.nombre, 0) != nullptr, mostrada) << a.nombre;
        if (mostrada) {
            EXPECT_NE(testing_support::label_with_text(*s.capa, a.texto), nullptr) << a.texto;
        }
    }
    EXPECT_EQ(s.casilla(Acciones::SALTAR, 0).text(), "ESPACIO");
    // A dash stands for an empty slot.
    EXPECT_EQ(s.casilla(Acciones::SALTAR, 1).text(), "—");
    EXPECT_EQ(s.casilla(Acciones::RAYO, PRIMER_BOTON).text(), "X");
    EXPECT_EQ(s.casilla(Acciones::RAYO, PRIMER_BOTON + 1).text(), "RB");
    EXPECT_EQ(s.casilla(Acciones::MIRAR_IZQ, 1).text(), "J");
    EXPECT_EQ(s.gui->focused(), s.capa->casilla(Acciones::ADELANTE, 0));

    s.click(center_of(*s.capa->boton_modo()));
    s.frame();
    EXPECT_EQ(s.capa->modo(), comun::Modo::RIVERA);
    EXPECT_EQ(s.capa->boton_modo()->text(), CapaDeControles::texto_modo(comun::Modo::RIVERA));
    EXPECT_EQ(s.capa->casilla(Acciones::SALTAR, 0), nullptr);
    EXPECT_EQ(s.casilla(Acciones::RIVERA_SALTAR, 2).text(), "↑");
    // The rows have been changed for the other mode's, yet the focus stays on the button that did
    // it.
    EXPECT_EQ(s.gui->focused(), s.capa->boton_modo());
}

TEST(CapaDeControles, AKeySlotTakesTheNextKeyPressedAndTheStoreKeepsIt) {
    ControlesScene s;
    s.elegir(Acciones::SALTAR, 1);
    EXPECT_EQ(s.casilla(Acciones::SALTAR, 1).text(), CapaDeControles::ESPERANDO);
    EXPECT_EQ(s.capa->aviso(), CapaDeControles::texto_esperando(*Controles::accion(Acciones::SALTAR), false));
    // Keys that would move the focus or accept are the slot's too.
    s.key(Key::Tab);
    EXPECT_FALSE(s.capa->esperando());
    EXPECT_EQ(s.casilla(Acciones::SALTAR, 1).text(), "TAB");
    EXPECT_EQ(s.capa->aviso(), "SALTAR va ahora con TAB");
    // Tab was taken by the slot and did not also move the focus.
    EXPECT_EQ(s.gui->focused(), s.capa->casilla(Acciones::SALTAR, 1));
    EXPECT_EQ(s.guardados().de(Acciones::SALTAR).teclas[1], Key::Tab);
    EXPECT_EQ(comun::Guardado(s.usuario.path()).controles(), s.guardados());
}

TEST(CapaDeControles, AConflictIsSwappedWhereTheSlotHadAKeyAndRefusedWhereItHadNoneAndTheScreenSaysWhich) {
    ControlesScene s;
    // F starts as the first key of RAYO and this slot holds ESPACIO, so the two actions can trade
    // keys and neither is left without one.
    s.elegir(Acciones::SALTAR, 0);
    s.key(Key::F);
    EXPECT_EQ(s.capa->aviso(), "F era de RAYO: las cambiamos, RAYO va ahora con ESPACIO");
    EXPECT_EQ(s.casilla(Acciones::SALTAR, 0).text(), "F");
    EXPECT_EQ(s.casilla(Acciones::RAYO, 0).text(), "ESPACIO");
    EXPECT_EQ(s.guardados().de(Acciones::RAYO).teclas[0], Key::Space);

    // A copy, because `guardados()` returns a reference and the refusals below are compared with
    // the state after the swap.
    const Controles antes = s.guardados();
    // The second slot is empty, so it has nothing to give RAYO in exchange for ESPACIO, and the
    // change is refused.
    s.elegir(Acciones::SALTAR, 1);
    s.key(Key::Space);
    EXPECT_EQ(s.capa->aviso(), "ESPACIO ya es de RAYO: no se cambió");
    EXPECT_EQ(s.casilla(Acciones::SALTAR, 1).text(), "—");
    EXPECT_EQ(s.guardados(), antes);

    s.elegir(Acciones::SALTAR, 1);
    // P is held back for the game itself, so it is refused even though the slot is empty.
    s.key(Key::P);
    EXPECT_EQ(s.capa->aviso(), "P la usa el juego: elegí otra");
    EXPECT_EQ(s.guardados(), antes);
    EXPECT_EQ(comun::Guardado(s.usuario.path()).controles(), antes);
}

TEST(CapaDeControles, EscapeCancelsAWaitWithoutSteppingBackAndOtherwiseGoesBack) {
    ControlesScene s;
    s.elegir(Acciones::RAYO, 0);
    s.key(Key::Escape);
    EXPECT_FALSE(s.capa->esperando());
    EXPECT_EQ(s.capa->aviso(), CapaDeControles::SIN_CAMBIOS);
    EXPECT_EQ(s.casilla(Acciones::RAYO, 0).text(), "F");
    EXPECT_EQ(s.guardados(), Controles::de_fabrica());
    EXPECT_EQ(s.volver, 0);
    EXPECT_EQ(s.escapes_abajo(), 0);  // nothing beneath saw it (the pause, the menu's step back)
    // With no wait open the same key now steps back, and the page still keeps it from the game
    // beneath.
    s.key(Key::Escape);
    EXPECT_EQ(s.volver, 1);
    EXPECT_EQ(s.escapes_abajo(), 0);
    s.pad(PadButton::B);
    EXPECT_EQ(s.volver, 2);
}

TEST(CapaDeControles, APadSlotTakesTheNextPadButtonAndStartOrAKeyCancelsIt) {
    ControlesScene s;
    s.casilla(Acciones::SALTAR, PRIMER_BOTON).grab_focus();
    s.pad(PadButton::A);  // pressed by the pad's accept
    // The release of A has been sent by now as well, and it must not be taken as the answer to the
    // wait that its press opened.
    ASSERT_TRUE(s.capa->esperando());
    EXPECT_EQ(s.capa->aviso(), CapaDeControles::texto_esperando(*Controles::accion(Acciones::SALTAR), true));
    s.pad(PadButton::Y);
    EXPECT_EQ(s.guardados().de(Acciones::SALTAR).botones[0], PadButton::Y);
    EXPECT_EQ(s.casilla(Acciones::SALTAR, PRIMER_BOTON).text(), "Y");

    // B is a button like any other while a pad slot waits: lightning's second slot takes it.
    s.casilla(Acciones::RAYO, PRIMER_BOTON + 1).grab_focus();
    s.pad(PadButton::A);
    ASSERT_TRUE(s.capa->esperando());
    s.pad(PadButton::B);
    EXPECT_EQ(s.guardados().de(Acciones::RAYO).botones[1], PadButton::B);
    // Outside a wait B steps back, so a count of 0 shows the slot used it up.
    EXPECT_EQ(s.volver, 0);

    // Three ways to give up a wait follow: Start on a pad slot, a key on a pad slot, and a pad
    // button on a key slot. None may alter what is stored, including the Y and B just assigned.
    const Controles antes = s.guardados();
    s.casilla(Acciones::RAYO, PRIMER_BOTON).grab_focus();
    s.pad(PadButton::A);
    ASSERT_TRUE(s.capa->esperando());
    s.pad(PadButton::Start);
    EXPECT_FALSE(s.capa->esperando());
    s.elegir(Acciones::RAYO, PRIMER_BOTON);
    s.key(Key::G);  // a key on a pad slot
    EXPECT_FALSE(s.capa->esperando());
    s.elegir(Acciones::RAYO, 0);
    s.pad(PadButton::Y);  // a button on a key slot
    EXPECT_FALSE(s.capa->esperando());
    EXPECT_EQ(s.guardados(), antes);
}

TEST(CapaDeControles, PointerAndTouchSelectASlotAndPressingItAgainOrAnotherLetsTheWaitGo) {
    ControlesScene s;
    Button& saltar = s.casilla(Acciones::SALTAR, 0);
    s.click(center_of(saltar));
    EXPECT_TRUE(s.capa->esperando());
    // A second press on the waiting slot cancels, and the slot shows its old key again.
    s.click(center_of(saltar));
    EXPECT_FALSE(s.capa->esperando());
    EXPECT_EQ(saltar.text(), "ESPACIO");

    s.click(center_of(saltar), /*touch=*/true);
    EXPECT_TRUE(s.capa->esperando());
    Button& rayo = s.casilla(Acciones::RAYO, 1);
    // Pressing another slot moves the wait there: the first gets its text back and only the new
    // one takes the next key.
    s.click(center_of(rayo), /*touch=*/true);
    EXPECT_TRUE(s.capa->esperando());
    EXPECT_EQ(saltar.text(), "ESPACIO");
    EXPECT_EQ(rayo.text(), CapaDeControles::ESPERANDO);
    s.key(Key::G);
    EXPECT_EQ(s.guardados().de(Acciones::RAYO).teclas[1], Key::G);
    EXPECT_EQ(s.guardados().de(Acciones::SALTAR), Controles::de_fabrica().de(Acciones::SALTAR));
}

TEST(CapaDeControles, TheFactorysComeBackAndLeaveNothingWrittenForThem) {
    ControlesScene s;
    // One change is made in each mode, a key here and a pad button there, so the reset has to
    // reach the mode that isn't on screen too.
    s.elegir(Acciones::SALTAR, 0);
    s.key(Key::G);
    s.click(center_of(*s.capa->boton_modo()));
    s.elegir(Acciones::RIVERA_RAYO, PRIMER_BOTON);
    s.pad(PadButton::Y);
    // If nothing had changed, the reset below would prove nothing.
    ASSERT_NE(s.guardados(), Controles::de_fabrica());
    s.click(center_of(*s.capa->boton_fabrica()));
    EXPECT_EQ(s.capa->aviso(), CapaDeControles::DE_FABRICA);
    EXPECT_EQ(s.guardados(), Controles::de_fabrica());
    EXPECT_EQ(s.casilla(Acciones::RIVERA_RAYO, PRIMER_BOTON).text(), "X");
    const std::string texto = testing_support::read_file(s.guardado->ruta());
    // The newline before the name ties the match to the start of a line, so a longer name that
    // merely ends in this one doesn't count.
    for (const Controles::Accion& a : Controles::acciones())
        EXPECT_EQ(texto.find(std::string("\n") + a.nombre + "="), std::string::npos) << texto;
}

TEST(CapaDeControles, OpensInTheSettingsPlaceAndItsVolverComesBackToThem) {
    UiScene s;
    testing_support::TempDir usuario;
    s.tree.add_service(comun::Servicios::GUARDADO, std::make_unique<comun::Guardado>(usuario.path()));
    auto* ajustes = s.add<comun::CapaDeAjustes>([](engine::Control& fila, const std::string& texto) {
        auto* b = fila.add<Button>(texto);
        b->set_min_size({200.0f, 30.0f});
        return b;
    });
    ajustes->set_full_rect();
    int volver = 0;
    // Counts only the settings layer's own step out. Leaving the controls page must not raise it.
    ajustes->volver.connect([&] { ++volver; });
    s.frame();
    Button* controles = ajustes->boton(comun::CapaDeAjustes::CONTROLES);
    ASSERT_NE(controles, nullptr);
    s.click(center_of(*controles));
    s.frame();
    CapaDeControles* pagina = ajustes->controles();
    ASSERT_NE(pagina, nullptr);
    EXPECT_FALSE(controles->is_visible_in_tree());
    EXPECT_TRUE(pagina->is_visible_in_tree());
    // Escape goes back to the settings, not out of them.
    s.key(Key::Escape);
    s.frame();
    // The page is gone from here on, so `pagina` is not used again and the next opening asks for
    // the page anew.
    EXPECT_EQ(ajustes->controles(), nullptr);
    EXPECT_TRUE(controles->is_visible_in_tree());
    // The focus returns to the button that opened the page, so keyboard and pad go on from there.
    EXPECT_EQ(s.gui->focused(), controles);
    EXPECT_EQ(volver, 0);
    s.click(center_of(*controles));
    s.frame();
    ASSERT_NE(ajustes->controles(), nullptr);
    // The page's own button is the second way back, and it too ends in the settings with the count
    // still at 0.
    s.click(center_of(*ajustes->controles()->boton_volver()));
    s.frame();
    EXPECT_EQ(ajustes->controles(), nullptr);
    EXPECT_EQ(volver, 0);
    s.click(center_of(*ajustes->boton(comun::CapaDeAjustes::VOLVER)));
    EXPECT_EQ(volver, 1);
}

TEST(CapaDeControles, WithNothingFocusedANavigationPressFocusesTheFirstSlot) {
    ControlesScene s;
    // The page opens with this slot focused, so the focus has to be dropped first.
    s.casilla(Acciones::ADELANTE, 0).release_focus();
    ASSERT_EQ(s.gui->focused(), nullptr);
    // The press only brings the focus back to the first slot. It neither moves on to the one below
    // nor starts a wait.
    s.key(Key::Down);
    EXPECT_EQ(s.gui->focused(), s.capa->casilla(Acciones::ADELANTE, 0));
    EXPECT_FALSE(s.capa->esperando());
}

TEST(CapaDeControles, OnATouchScreenItSaysTouchControlsKeepTheirLayout) {
    for (bool tactil : {false, true}) {
        UiScene s;
        // The flag is set before the page is added, so the page finds it in place from the start.
        s.platform.set_touchscreen(tactil);
        auto* capa = s.add<CapaDeControles>([](engine::Control& fila, const std::string& texto) {
            return fila.add<Button>(texto);
        });
        s.frame();
        // The touch text must be there on a touch screen and absent otherwise, so one comparison
        // with `tactil` covers both turns.
        EXPECT_EQ(capa->aviso().find(CapaDeControles::AYUDA_TACTIL) != std::string::npos, tactil);
        // Searching backwards from position 0 can match only at the very start, so the general
        // help comes first in both cases.
        EXPECT_EQ(capa->aviso().rfind(CapaDeControles::AYUDA, 0), 0u);
    }
}
