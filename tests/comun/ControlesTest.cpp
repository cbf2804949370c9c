// The keys and pad buttons of every action: the factory's, a change with its
// conflicts, the save file's form of them, and the input map they go onto.
#include "comun/Acciones.h"
#include "comun/Controles.h"
#include "comun/MapaEntrada.h"
#include "engine/core/ConfigFile.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using comun::Acciones;
using comun::Controles;
using engine::Key;
using engine::PadButton;
using R = Controles::Resultado;

namespace {

// An action has a fixed number of slots and an empty one holds Key::Unknown. Dropping those gives
// a list that compares directly with keys_of(), but it no longer tells which slot a key sits in.
std::vector<Key> teclas(const Controles& c, const char* accion) {
    std::vector<Key> out;
    for (Key k : c.de(accion).teclas)
        if (k != Key::Unknown) out.push_back(k);
    return out;
}

// Does the same for the pad slots, where PadButton::Invalid marks an empty one.
std::vector<PadButton> botones(const Controles& c, const char* accion) {
    std::vector<PadButton> out;
    for (PadButton b : c.de(accion).botones)
        if (b != PadButton::Invalid) out.push_back(b);
    return out;
}

} // namespace

TEST(Controles, TheFactorysAreTheInputMapsForEveryActionAndNoKeyDrivesTwoOfAMode) {
    engine::Input mapa;
    comun::MapaEntrada::instalar(mapa);
    const Controles& fabrica = Controles::de_fabrica();
    // The loops below check nothing for an action that is missing from the list, so the count is
    // pinned first.
    ASSERT_EQ(Controles::acciones().size(), 14u);
    for (const Controles::Accion& a : Controles::acciones()) {
        EXPECT_TRUE(mapa.has_action(a.nombre)) << a.nombre;
        EXPECT_EQ(teclas(fabrica, a.nombre), mapa.keys_of(a.nombre)) << a.nombre;
        EXPECT_EQ(botones(fabrica, a.nombre), mapa.pad_buttons_of(a.nombre)) << a.nombre;
        EXPECT_FALSE(teclas(fabrica, a.nombre).empty()) << a.nombre;
    }
    for (comun::Modo modo : {comun::Modo::SENDERO, comun::Modo::RIVERA}) {
        // Each mode starts with an empty set, since the two modes may share a key: lightning is on
        // F in both.
        std::set<int> vistas;
        for (const Controles::Accion& a : Controles::acciones()) {
            if (a.modo != modo) continue;
            for (Key k : teclas(fabrica, a.nombre)) EXPECT_TRUE(vistas.insert(int(k)).second) << a.nombre;
            // Keys and buttons go into one set of ints. Adding 1000 keeps a button from being
            // taken for the key that has the same number.
            for (PadButton b : botones(fabrica, a.nombre)) EXPECT_TRUE(vistas.insert(1000 + int(b)).second) << a.nombre;
        }
    }
    EXPECT_EQ(Controles(), fabrica);
    EXPECT_EQ(teclas(fabrica, Acciones::RIVERA_SALTAR), (std::vector<Key>{Key::Space, Key::W, Key::Up}));
}

TEST(Controles, AKeyAnotherActionOfTheModeHasIsSwappedForTheSlotsOldOneOrRefusedForAnEmptySlot) {
    // One object is carried through the whole test, so each step starts from the bindings that the
    // earlier ones left.
    Controles c;
    // Trail jump takes F, lightning's key: lightning gets Space back.
    Controles::Cambio cambio = c.poner_tecla(Acciones::SALTAR, 0, Key::F);
    EXPECT_EQ(cambio.resultado, R::Intercambiada);
    // Stops the test on null, since the next line reads through the pointer.
    ASSERT_NE(cambio.otra, nullptr);
    EXPECT_STREQ(cambio.otra->nombre, Acciones::RAYO);
    // tecla_dada is the key the other action received in exchange, here the Space that jump's slot
    // held before.
    EXPECT_EQ(cambio.tecla_dada, Key::Space);
    EXPECT_EQ(teclas(c, Acciones::SALTAR), std::vector<Key>{Key::F});
    EXPECT_EQ(teclas(c, Acciones::RAYO), std::vector<Key>{Key::Space});
    // The riverbank's are another mode's: untouched.
    EXPECT_EQ(teclas(c, Acciones::RIVERA_RAYO), std::vector<Key>{Key::F});

    // Into jump's empty second slot, lightning's Space has nothing to go back: refused.
    const Controles antes = c;
    cambio = c.poner_tecla(Acciones::SALTAR, 1, Key::Space);
    EXPECT_EQ(cambio.resultado, R::Ocupada);
    EXPECT_STREQ(cambio.otra->nombre, Acciones::RAYO);
    // A refusal must not leave half a swap behind, so the copy taken before the call has to
    // compare equal as a whole.
    EXPECT_EQ(c, antes);

    // A key no action of the mode has goes in; one only the other mode has, too.
    EXPECT_EQ(c.poner_tecla(Acciones::SALTAR, 1, Key::G).resultado, R::Puesta);
    EXPECT_EQ(teclas(c, Acciones::SALTAR), (std::vector<Key>{Key::F, Key::G}));
    // Q is one of the trail's look keys, but the search for a clash stays within the riverbank's
    // own actions, so both keep it.
    EXPECT_EQ(c.poner_tecla(Acciones::RIVERA_RAYO, 1, Key::Q).resultado, R::Puesta);
    EXPECT_EQ(teclas(c, Acciones::MIRAR_IZQ), (std::vector<Key>{Key::Q, Key::J}));

    // The action's own key from another slot: the two slots trade.
    EXPECT_EQ(c.poner_tecla(Acciones::RIVERA_SALTAR, 0, Key::Up).resultado, R::Puesta);
    EXPECT_EQ(teclas(c, Acciones::RIVERA_SALTAR), (std::vector<Key>{Key::Up, Key::W, Key::Space}));

    // Pad buttons the same way: trail jump takes X, lightning gets A.
    cambio = c.poner_boton(Acciones::SALTAR, 0, PadButton::X);
    EXPECT_EQ(cambio.resultado, R::Intercambiada);
    EXPECT_EQ(cambio.boton_dado, PadButton::A);
    EXPECT_EQ(botones(c, Acciones::SALTAR), std::vector<PadButton>{PadButton::X});
    // X was in lightning's first pad slot, so A lands there and RightShoulder stays second.
    EXPECT_EQ(botones(c, Acciones::RAYO), (std::vector<PadButton>{PadButton::A, PadButton::RightShoulder}));
    // Jump's second pad slot is empty, so there is nothing to hand to lightning for its
    // RightShoulder, and the change is refused as with keys.
    EXPECT_EQ(c.poner_boton(Acciones::SALTAR, 1, PadButton::RightShoulder).resultado, R::Ocupada);
    EXPECT_EQ(c.poner_boton(Acciones::SALTAR, 1, PadButton::Y).resultado, R::Puesta);
}

TEST(Controles, SwappingWithAnActionThatHasTheOldKeyAlreadyOnlyTakesTheNewOneFromIt) {
    // A hand-made save with F on both jump and lightning.
    engine::ConfigFile datos;
    // Only saltar is written, so rayo falls back to the factory's F and both actions end up with
    // that key.
    ASSERT_TRUE(datos.parse("[s]\n\nsaltar=[\"space\", \"f\"]\n", "prueba").ok());
    std::vector<std::string> avisos;
    Controles c = Controles::leer(datos, "s", avisos);
    ASSERT_EQ(teclas(c, Acciones::RAYO), std::vector<Key>{Key::F});
    // Lightning takes Space and would hand its F to jump, but jump has F already. Handing it over
    // would put one key in two slots, so jump goes from {Space, F} to {F}.
    const Controles::Cambio cambio = c.poner_tecla(Acciones::RAYO, 0, Key::Space);
    EXPECT_EQ(cambio.resultado, R::Intercambiada);
    // Key::Unknown tells the caller that nothing was given back, although the result is still
    // Intercambiada.
    EXPECT_EQ(cambio.tecla_dada, Key::Unknown);
    EXPECT_EQ(teclas(c, Acciones::SALTAR), std::vector<Key>{Key::F});
    EXPECT_EQ(teclas(c, Acciones::RAYO), std::vector<Key>{Key::Space});
}

TEST(Controles, TheGamesOwnKeysAndKeysWithNoNameAreRefused) {
    struct Caso {
        Key tecla;
        R resultado;
    };
    // Neighbours mark the borders: Num1 and Num8 are reserved while Num9 and Num0 are free, and
    // F11 is reserved while F6 is free. The comma is a real key code, yet it is refused just like
    // Unknown because it has no name.
    const Caso casos[] = {
        {Key::Escape, R::Reservada}, {Key::P, R::Reservada},  {Key::Num1, R::Reservada}, {Key::Num8, R::Reservada},
        {Key::R, R::Reservada},      {Key::C, R::Reservada},  {Key::M, R::Reservada},    {Key::F11, R::Reservada},
        {Key(int32_t(',')), R::SinNombre}, {Key::Unknown, R::SinNombre},
        {Key::Num9, R::Puesta},      {Key::Num0, R::Puesta},  {Key::F6, R::Puesta},      {Key::RShift, R::Puesta},
    };
    for (const Caso& caso : casos) {
        // A fresh object for each key keeps one accepted key from affecting the next case.
        Controles c;
        EXPECT_EQ(c.poner_tecla(Acciones::RIVERA_RAYO, 0, caso.tecla).resultado, caso.resultado) << int(caso.tecla);
        // Works in both directions: a refused key must leave the factory's bindings, and an
        // accepted one must really change them.
        EXPECT_EQ(c == Controles::de_fabrica(), caso.resultado != R::Puesta) << int(caso.tecla);
    }
    Controles c;
    for (PadButton b : {PadButton::Start, PadButton::Back, PadButton::Guide})
        EXPECT_EQ(c.poner_boton(Acciones::RAYO, 0, b).resultado, R::Reservada);
    EXPECT_EQ(c.poner_boton(Acciones::RAYO, 0, PadButton::Invalid).resultado, R::SinNombre);
    EXPECT_EQ(c.poner_tecla("volar", 0, Key::G).resultado, R::SinNombre);
    // Slots count from 0, so TECLAS itself is the first index past the end. An unknown action and
    // a bad slot both give SinNombre, so the result alone does not tell them apart.
    EXPECT_EQ(c.poner_tecla(Acciones::RAYO, Controles::TECLAS, Key::G).resultado, R::SinNombre);
    EXPECT_EQ(c, Controles::de_fabrica());
}

TEST(Controles, WrittenUnderTheActionsNamesOnlyWhereTheyDifferAndReadBack) {
    Controles c;
    c.poner_tecla(Acciones::SALTAR, 0, Key::F);
    c.poner_boton(Acciones::RIVERA_SALTAR, 1, PadButton::LeftShoulder);
    engine::ConfigFile datos;
    datos.set("jugador:Ana", Acciones::MIRAR_ABAJO, engine::ConfigValue::List{});  // stale: the factory's now
    c.escribir(datos, "jugador:Ana");
    // One list holds both kinds, keys by their bare name and pad buttons behind the prefix mando:.
    // Only the key was changed, but the entry stands for the action's whole binding, so the
    // untouched A button is written too.
    EXPECT_EQ(datos.get("jugador:Ana", Acciones::SALTAR)->to_text(), "[\"f\", \"mando:a\"]");
    // Lightning was never edited by name. It lost F to jump and got Space back, so it differs from
    // the factory's and has to be written as well; otherwise reading back would leave F on both.
    EXPECT_EQ(datos.get("jugador:Ana", Acciones::RAYO)->to_text(), "[\"space\", \"mando:x\", \"mando:rightshoulder\"]");
    EXPECT_EQ(datos.get("jugador:Ana", Acciones::RIVERA_SALTAR)->to_text(),
              "[\"space\", \"w\", \"up\", \"mando:a\", \"mando:leftshoulder\"]");
    // This action was not changed in c, so escribir() has to erase the entry already there and not
    // merely skip it.
    EXPECT_EQ(datos.get("jugador:Ana", Acciones::MIRAR_ABAJO), nullptr);
    EXPECT_EQ(datos.get("jugador:Ana", Acciones::RIVERA_RAYO), nullptr);
    std::vector<std::string> avisos;
    EXPECT_EQ(Controles::leer(datos, "jugador:Ana", avisos), c);
    EXPECT_TRUE(avisos.empty());
    // No section exists for this profile, and reading it gives the factory's bindings.
    EXPECT_EQ(Controles::leer(datos, "jugador:Beto", avisos), Controles::de_fabrica());
    // Back to the factory's: nothing left written.
    Controles::de_fabrica().escribir(datos, "jugador:Ana");
    for (const Controles::Accion& a : Controles::acciones()) EXPECT_EQ(datos.get("jugador:Ana", a.nombre), nullptr);
}

TEST(Controles, ADamagedBindingFallsBackToTheFactorysForThatActionAlone) {
    // Each value breaks a rule: not a list, an empty list, a member that is not text, an unknown
    // key or button name, a reserved key or button, four keys for three slots, three buttons for
    // two. In the last one the valid g is dropped too, because a damaged list is refused as a
    // whole.
    const char* const damaged[] = {
        "5", "\"space\"", "[]", "[\"space\", 3]", "[\"nokey\"]", "[\"mando:zz\"]", "[\"p\"]", "[\"mando:start\"]",
        "[\"a\", \"b\", \"g\", \"h\"]", "[\"g\", \"mando:a\", \"mando:b\", \"mando:y\"]",
    };
    for (const char* valor : damaged) {
        engine::ConfigFile datos;
        ASSERT_TRUE(datos.parse(std::string("[s]\n\nsaltar=") + valor + "\nrayo=[\"g\", \"mando:y\"]\n", "prueba").ok())
            << valor;
        std::vector<std::string> avisos;
        const Controles c = Controles::leer(datos, "s", avisos);
        EXPECT_EQ(c.de(Acciones::SALTAR), Controles::de_fabrica().de(Acciones::SALTAR)) << valor;
        EXPECT_EQ(teclas(c, Acciones::RAYO), std::vector<Key>{Key::G}) << valor;
        EXPECT_EQ(botones(c, Acciones::RAYO), std::vector<PadButton>{PadButton::Y}) << valor;
        ASSERT_EQ(avisos.size(), 1u) << valor;
        // With a start position of 0, rfind() can match only at the very beginning, so this
        // requires the warning to open with the action's name.
        EXPECT_EQ(avisos[0].rfind("saltar: ", 0), 0u) << avisos[0];
    }
    // As many as there are slots reads; a name twice counts once; capitals read as the key.
    engine::ConfigFile datos;
    ASSERT_TRUE(datos.parse("[s]\n\nsaltar=[\"G\", \"h\", \"g\", \"j\", \"mando:b\", \"mando:y\"]\n", "prueba").ok());
    std::vector<std::string> avisos;
    const Controles c = Controles::leer(datos, "s", avisos);
    EXPECT_TRUE(avisos.empty());
    // The list names four keys for three slots, but g repeats G and counts once, which leaves G,
    // H, J. The damaged a, b, g, h above has four different keys and is refused.
    EXPECT_EQ(teclas(c, Acciones::SALTAR), (std::vector<Key>{Key::G, Key::H, Key::J}));
    EXPECT_EQ(botones(c, Acciones::SALTAR), (std::vector<PadButton>{PadButton::B, PadButton::Y}));
}

TEST(Controles, AppliedTheyReplaceTheMapsKeysAndButtonsAndLeaveItsSticks) {
    engine::Input mapa;
    comun::MapaEntrada::instalar(mapa);
    Controles c;
    c.poner_tecla(Acciones::SALTAR, 0, Key::G);
    c.poner_boton(Acciones::SALTAR, 0, PadButton::Y);
    c.aplicar(mapa);
    EXPECT_EQ(mapa.keys_of(Acciones::SALTAR), std::vector<Key>{Key::G});
    EXPECT_EQ(mapa.pad_buttons_of(Acciones::SALTAR), std::vector<PadButton>{PadButton::Y});
    // The stick's binding comes from instalar(), and aplicar() must not wipe it along with the
    // keys and buttons. Pushing the stick forward reads as a negative LeftY.
    mapa.handle(engine::InputEvent::pad_axis_event(0, engine::PadAxis::LeftY, -1.0f));
    EXPECT_TRUE(mapa.is_pressed(Acciones::ADELANTE));
    // Again, the factory's: as installed.
    Controles::de_fabrica().aplicar(mapa);
    // G has to be gone again: aplicar() replaces what the action had, so it can be called
    // repeatedly without piling up keys.
    EXPECT_EQ(mapa.keys_of(Acciones::SALTAR), std::vector<Key>{Key::Space});
    EXPECT_EQ(mapa.pad_buttons_of(Acciones::SALTAR), std::vector<PadButton>{PadButton::A});
}

TEST(Controles, ThePlayerReadsKeysAndButtonsInSpanish) {
    EXPECT_EQ(Controles::texto_tecla(Key::Space), "ESPACIO");
    EXPECT_EQ(Controles::texto_tecla(Key::A), "A");
    EXPECT_EQ(Controles::texto_tecla(Key::F6), "F6");
    EXPECT_EQ(Controles::texto_tecla(Key::Left), "←");
    // An empty slot reads as a dash, for keys and for pad buttons alike.
    EXPECT_EQ(Controles::texto_tecla(Key::Unknown), "—");
    EXPECT_EQ(Controles::texto_boton(PadButton::RightShoulder), "RB");
    EXPECT_EQ(Controles::texto_boton(PadButton::DpadUp), "CRUZ ↑");
    EXPECT_EQ(Controles::texto_boton(PadButton::Invalid), "—");
}
