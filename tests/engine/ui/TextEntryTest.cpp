// The one-line text entry: typed text with accents, whole-character
// deletion, the length limit, Enter, and which keys it keeps.
#include "engine/core/Utf8.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/TextEntry.h"
#include "engine/ui/TextLayout.h"
#include "tests/support/UiScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using testing_support::UiScene;

namespace {

struct EntryScene : UiScene {
    TextEntry* entry;
    std::vector<std::string> changes, submits;
    EntryScene() {
        entry = add<TextEntry>();
        entry->place({100, 100}, {420, 70});
        entry->text_changed.connect([this](const std::string& t) { changes.push_back(t); });
        entry->submitted.connect([this](const std::string& t) { submits.push_back(t); });
        entry->grab_focus();
    }
};

} // namespace

TEST(UiTextEntry, TypedTextKeepsItsAccentsAndBackspaceTakesWholeCharacters) {
    EntryScene s;
    s.type("Ñandú");
    s.type(" pytã");
    EXPECT_EQ(s.entry->text(), "Ñandú pytã");
    EXPECT_EQ(s.entry->caret(), s.entry->text().size());

    struct Step {
        Key key;
        const char* text;
    };
    const Step steps[] = {
        {Key::Backspace, "Ñandú pyt"},  // ã is two bytes, gone at once
        {Key::Home, "Ñandú pyt"},
        {Key::Delete, "andú pyt"},      // Ñ too
        {Key::Right, "andú pyt"},
        {Key::Right, "andú pyt"},
        {Key::Right, "andú pyt"},
        {Key::Right, "andú pyt"},       // after ú
        {Key::Backspace, "and pyt"},
        {Key::End, "and pyt"},
        {Key::Left, "and pyt"},
        {Key::Backspace, "and pt"},
    };
    for (const Step& st : steps) {
        s.key(st.key);
        EXPECT_EQ(s.entry->text(), st.text);
        EXPECT_EQ(utf8::length(s.entry->text()), utf8::length(st.text));  // never a broken letter
    }
    s.type("é");
    EXPECT_EQ(s.entry->text(), "and pét");
    EXPECT_EQ(s.changes.size(), 2u + 4u + 1u);  // one per edit, none for moves
}

TEST(UiTextEntry, MaximumLengthCountsCharactersNotBytes) {
    EntryScene s;
    s.entry->set_max_length(12);
    s.type("ñañañañañaña");  // 12 characters, 18 bytes
    EXPECT_EQ(s.entry->text(), "ñañañañañaña");
    s.type("x");
    s.type("áéí");
    EXPECT_EQ(s.entry->text(), "ñañañañañaña");
    s.key(Key::Backspace);
    s.type("úú");  // room for one
    EXPECT_EQ(s.entry->text(), "ñañañañañañú");

    s.entry->set_text("demasiado largo para doce");
    EXPECT_EQ(s.entry->text(), "demasiado la");
}

TEST(UiTextEntry, ControlCharactersAndBrokenBytesNeverGetIn) {
    EntryScene s;
    s.type(std::string("a\x01" "b\t\xff" "c\n\xc3") + "d");
    EXPECT_EQ(s.entry->text(), "abcd");
    s.key(Key::Backspace);
    s.key(Key::Backspace);
    s.key(Key::Backspace);
    s.key(Key::Backspace);
    s.key(Key::Backspace);  // one more than there is
    EXPECT_EQ(s.entry->text(), "");
    EXPECT_EQ(s.changes.size(), 5u);
}

TEST(UiTextEntry, EnterConfirmsWithTheText) {
    EntryScene s;
    s.type("Kerana");
    s.key(Key::Return);
    s.send(InputEvent::key_event(Key::KpEnter, true));
    s.send(InputEvent::key_event(Key::KpEnter, true, true));  // held: once
    EXPECT_EQ(s.submits, (std::vector<std::string>{"Kerana", "Kerana"}));
    // Space types a space (as text) and is not taken for accept.
    s.key(Key::Space);
    s.type(" ");
    EXPECT_EQ(s.entry->text(), "Kerana ");
    EXPECT_EQ(s.submits.size(), 2u);
}

TEST(UiTextEntry, KeepsTypingKeysFromTheGameButLetsNavigationThrough) {
    EntryScene s;
    auto* below = s.add<Button>("LISTO");
    below->place({100, 200}, {220, 60});
    s.key(Key::R);  // a world shortcut elsewhere; here a letter being typed
    s.key(Key::M);
    s.key(Key::Escape);
    EXPECT_EQ(s.game->count(InputEvent::Type::Key), 2);  // only Escape, down and up
    EXPECT_TRUE(s.platform.is_text_input_active());
    s.key(Key::Down);
    EXPECT_TRUE(below->has_focus());
    EXPECT_FALSE(s.platform.is_text_input_active());
    s.type("x");  // no entry focused: typed text is nobody's here
    EXPECT_EQ(s.entry->text(), "");
    EXPECT_EQ(s.game->count(InputEvent::Type::Text), 1);
    s.key(Key::Up);
    EXPECT_TRUE(s.entry->has_focus());
    EXPECT_TRUE(s.platform.is_text_input_active());
}

TEST(UiTextEntry, AClickFocusesAndPutsTheCaretAtTheNearestLetter) {
    if (!FontLibrary::shared().regular()) GTEST_SKIP() << "no font on this machine";
    EntryScene s;
    s.entry->set_text_size(32);
    s.entry->set_text("abcdef");
    s.entry->release_focus();
    s.click({101, 135});  // the left edge
    EXPECT_TRUE(s.entry->has_focus());
    EXPECT_EQ(s.entry->caret(), 0u);
    s.click({515, 135});  // far right of the text
    EXPECT_EQ(s.entry->caret(), 6u);
    EXPECT_EQ(s.platform.cursor(), Cursor::IBeam);
}

// A centred entry: empty, the caret stands where the placeholder starts, as
// before a first letter (not through the placeholder's middle); with text,
// after the caret's letter. Left aligned, the same place as before a first letter.
TEST(UiTextEntry, TheCaretOfAnEmptyEntryStandsAtTheStartNotThroughThePlaceholder) {
    Font* font = FontLibrary::shared().regular();
    if (!font) GTEST_SKIP() << "no font on this machine";
    EntryScene s;
    s.entry->set_text_size(32);
    s.entry->set_placeholder("tu nombre");
    const float medio = s.entry->size().x / 2.0f;  // the content box is centred in the entry
    const float ancho = text_layout::width(font, "tu nombre", 32);
    const struct {
        Align align;
        const char* texto;
        float x;  // where the caret must stand
    } casos[] = {
        {Align::Center, "", medio - ancho / 2.0f},
        {Align::Center, "Ana", medio + text_layout::width(font, "Ana", 32) / 2.0f},
    };
    for (const auto& c : casos) {
        s.entry->set_align(c.align);
        s.entry->set_text(c.texto);
        const Rect2 caret = s.entry->caret_rect();
        EXPECT_NEAR(caret.position.x, c.x, 0.5f) << "'" << c.texto << "'";
        EXPECT_GT(caret.size.y, 20.0f);
    }
    s.entry->set_align(Align::Begin);
    s.entry->set_text("");
    const float vacio = s.entry->caret_rect().position.x;
    s.entry->set_text("x");
    s.key(Key::Home);
    EXPECT_NEAR(s.entry->caret_rect().position.x, vacio, 0.01f);
    EXPECT_LT(vacio, medio / 4.0f);
}
