#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Small helpers for UTF-8 text: counting and cutting by characters, lower
// and upper case. A byte that is not part of a well-formed sequence counts as one
// character and is kept as it is, so no text is ever lost or altered by them.
namespace engine::utf8 {

// The character that starts at byte `at`: its code point (the byte itself when
// malformed) and how many bytes it takes (at least 1).
struct Character {
    char32_t code = 0;
    size_t bytes = 1;
    bool valid = false;
};
Character decode(std::string_view text, size_t at);

// Appends the UTF-8 encoding of a code point (U+FFFD for one that is not encodable).
void append(std::string& out, char32_t code);

// Number of characters in the text.
size_t length(std::string_view text);

// The first `count` characters of the text.
std::string_view prefix(std::string_view text, size_t count);

// A character that shows nothing: Unicode's white space (spaces of every
// width, tabs, line and paragraph breaks, the no-break spaces) and the
// characters drawn as nothing at all (zero-width spaces and joiners, the
// byte-order mark, the soft hyphen, the Hangul and Braille blanks).
bool is_blank(char32_t code);

// The text without the blank characters at either end; malformed bytes are
// characters, not blanks.
std::string_view trim_blanks(std::string_view text);

// Lower case of one code point: Latin (with the Latin-1, Extended-A and
// Extended Additional letters), Greek and Cyrillic capitals; anything else as is.
char32_t to_lower(char32_t code);

// The text with every capital letter turned to lower case; everything else
// (including malformed bytes) unchanged.
std::string to_lower(std::string_view text);

// Upper case, the inverse of to_lower over the same letters (ß, which has no
// one-letter capital, stays as it is).
char32_t to_upper(char32_t code);
std::string to_upper(std::string_view text);

} // namespace engine::utf8
