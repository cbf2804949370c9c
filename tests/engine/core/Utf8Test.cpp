#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace utf8 = engine::utf8;

TEST(Utf8, CountsAndCutsByCharactersNotBytes) {
    struct Case {
        std::string text;
        size_t length;
        size_t keep;
        std::string prefix;
    };
    const Case cases[] = {
        {"abc", 3, 2, "ab"},
        {"Ñandú", 5, 4, "Ñand"},
        {"ỹ😀x", 3, 2, "ỹ😀"},
        {"ab", 2, 12, "ab"},
        {"", 0, 3, ""},
        // Malformed bytes count one each and are kept as they are.
        {"\xff\xfe" "a", 3, 2, "\xff\xfe"},
        {"a\xc3", 2, 2, "a\xc3"},              // a sequence cut short by the end
        {"\xc0\xaf" "b", 3, 1, "\xc0"},        // an overlong slash is two bad bytes
        {"\xed\xa0\x80", 3, 1, "\xed"},        // a surrogate is not a character
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8::length(c.text), c.length) << c.text;
        EXPECT_EQ(utf8::prefix(c.text, c.keep), c.prefix) << c.text;
    }
}

TEST(Utf8, LowerCaseCoversTheLettersPlayersType) {
    struct Case {
        std::string text;
        std::string lower;
    };
    const Case cases[] = {
        {"ANA María", "ana maría"},
        {"ÑANDÚ ÁÉÍÓÚÜ", "ñandú áéíóúü"},
        {"ÃẼĨÕŨỸ", "ãẽĩõũỹ"},         // Guarani nasal vowels
        {"ÀÞ×", "àþ×"},                // the multiplication sign is no letter
        {"ŁĄĆĘŃŚŹŻŸ", "łąćęńśźżÿ"},
        {"İ", "i"},
        {"ΑΘΗΝΑ Ά", "αθηνα ά"},
        {"МОСКВА Ё", "москва ё"},
        {"ẞ", "ß"},
        {"123 _-!😀", "123 _-!😀"},
        {"A\xff" "B", "a\xff" "b"},     // bad bytes stay
    };
    for (const Case& c : cases) EXPECT_EQ(utf8::to_lower(c.text), c.lower) << c.text;
}

TEST(Utf8, UpperCaseIsLowerCaseTurnedBack) {
    struct Case {
        std::string text;
        std::string upper;
    };
    const Case cases[] = {
        {"ana maría", "ANA MARÍA"},
        {"ñandú áéíóúü", "ÑANDÚ ÁÉÍÓÚÜ"},
        {"ãẽĩõũỹ", "ÃẼĨÕŨỸ"},
        {"àþ÷ÿ", "ÀÞ÷Ÿ"},                 // the division sign is no letter; ÿ's capital is Ÿ
        {"łąćęńśźż", "ŁĄĆĘŃŚŹŻ"},
        {"αθηνα ά ς", "ΑΘΗΝΑ Ά Σ"},
        {"москва ё", "МОСКВА Ё"},
        {"ß", "ß"},                       // no one-letter capital
        {"MIXto 123 _-!😀", "MIXTO 123 _-!😀"},
        {"a\xff" "b", "A\xff" "B"},      // bad bytes stay
    };
    for (const Case& c : cases) EXPECT_EQ(utf8::to_upper(c.text), c.upper) << c.text;
    // Every capital to_lower knows comes back from its small letter.
    for (char32_t code = 'A'; code < 0x2000; ++code) {
        const char32_t small = utf8::to_lower(code);
        if (small != code && code != 0x130 && code != 0x1E9E) {
            EXPECT_EQ(utf8::to_upper(small), code) << std::hex << uint32_t(code);
        }
    }
}

TEST(Utf8, EncodesWhatItDecodes) {
    for (char32_t code : {char32_t(0x41), char32_t(0xF1), char32_t(0x1EF9), char32_t(0x1F600)}) {
        std::string s;
        utf8::append(s, code);
        const utf8::Character c = utf8::decode(s, 0);
        EXPECT_TRUE(c.valid);
        EXPECT_EQ(c.code, code);
        EXPECT_EQ(c.bytes, s.size());
    }
    std::string s;
    utf8::append(s, 0xD800);
    EXPECT_EQ(s, "\xEF\xBF\xBD");  // not encodable: the replacement character
}

TEST(Utf8, BlanksOfEveryKindAreTrimmedFromBothEnds) {
    for (char32_t blanco : {U' ', U'\t', U'\n', U'\u00a0', U'\u2003', U'\u2009', U'\u200b', U'\u2028', U'\u202f',
                            U'\u3000', U'\u3164', U'\ufeff', U'\u2800'})
        EXPECT_TRUE(utf8::is_blank(blanco)) << std::hex << uint32_t(blanco);
    for (char32_t letra : {U'a', U'\u00f1', U'\u00b7', U'\u2010', U'\u3001', U'\u30a2', U'\U0001F600', U'\u0000'})
        EXPECT_FALSE(utf8::is_blank(letra)) << std::hex << uint32_t(letra);
    EXPECT_EQ(utf8::trim_blanks("\u00a0 \u3000Ana Luz\u200b\t"), "Ana Luz");
    EXPECT_EQ(utf8::trim_blanks("\u2003\u00a0\u3000"), "");
    EXPECT_EQ(utf8::trim_blanks(""), "");
    EXPECT_EQ(utf8::trim_blanks("\xa0x\xff "), "\xa0x\xff");  // stray bytes are kept as they are
}
