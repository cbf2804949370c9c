/*
 * Reads and writes UTF-8 and does the character work built on it: counting, cutting, trimming and
 * changing case. decode() is the base: the text functions walk a string by adding the bytes it
 * reports, at least 1, so the walks end even on malformed input. The case functions for whole
 * strings decode a character, map its code point and encode it again with append(). Nothing here
 * keeps state between calls.
 */
#include "engine/core/Utf8.h"

#include <algorithm>

namespace engine::utf8 {

// at must be below text.size(), as the first byte is read unchecked. Each early return after the
// ASCII case leaves bytes at 1 and valid false, with the lead byte as the code, so a caller moves
// on by one byte and tries again there. The bytes C3 A9 give 0x03 << 6 | 0x29, which is 0xE9.
Character decode(std::string_view text, size_t at) {
    Character c;
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    c.code = lead;
    if (lead < 0x80) {
        c.valid = true;
        return c;
    }
    size_t extra;
    char32_t code;
    // The lowest code point that needs this many bytes. C0 80 would decode to 0, which is below
    // 0x80, and is refused as overlong.
    char32_t smallest;
    if ((lead & 0xE0) == 0xC0) { extra = 1; code = lead & 0x1F; smallest = 0x80; }
    else if ((lead & 0xF0) == 0xE0) { extra = 2; code = lead & 0x0F; smallest = 0x800; }
    else if ((lead & 0xF8) == 0xF0) { extra = 3; code = lead & 0x07; smallest = 0x10000; }
    else return c;  // a stray continuation byte or an impossible lead byte
    if (at + extra >= text.size()) return c;  // cut short by the end of the text
    for (size_t i = 1; i <= extra; ++i) {
        const unsigned char b = byte(at + i);
        if ((b & 0xC0) != 0x80) return c;
        code = (code << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not characters.
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return c;
    c.code = code;
    c.bytes = extra + 1;
    c.valid = true;
    return c;
}

// Each byte after the first carries six bits, from high to low: 0x20AC becomes E2 82 AC.
void append(std::string& out, char32_t code) {
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

bool is_blank(char32_t c) {
    if (c == 0x20 || (c >= 0x09 && c <= 0x0D)) return true;
    if (c < 0x85) return false;
    switch (c) {
    case 0x85: case 0xA0: case 0xAD: case 0x115F: case 0x1160: case 0x1680: case 0x180E:
    case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x2800: case 0x3000: case 0x3164:
    case 0xFEFF: case 0xFFA0:
        return true;
    default:
        return (c >= 0x2000 && c <= 0x200D) || (c >= 0x2060 && c <= 0x2064);
    }
}

// One forward pass marks the start of the first character that is not blank and the end of the
// last one: " a b " gives 1 and 4. If there is none, first stays at the size and end at 0, and the
// result is an empty view. The result points into text, so it must not outlive those bytes.
std::string_view trim_blanks(std::string_view text) {
    size_t first = text.size(), end = 0;
    for (size_t at = 0; at < text.size();) {
        const Character ch = decode(text, at);
        if (!ch.valid || !is_blank(ch.code)) {
            first = std::min(first, at);
            end = at + ch.bytes;
        }
        at += ch.bytes;
    }
    return first < end ? text.substr(first, end - first) : std::string_view();
}

size_t length(std::string_view text) {
    size_t count = 0;
    for (size_t at = 0; at < text.size(); at += decode(text, at).bytes) ++count;
    return count;
}

// Cuts where decode() ends a character, so a well-formed sequence is not split; a count past the
// end gives the whole text.
std::string_view prefix(std::string_view text, size_t count) {
    size_t at = 0;
    for (size_t n = 0; n < count && at < text.size(); ++n) at += decode(text, at).bytes;
    return text.substr(0, at);
}

char32_t to_lower(char32_t c) {
    // In the paired ranges a capital and its small letter are neighbours, but the parity of the
    // capital changes from range to range: 0x100 goes to 0x101, and 0x139 to 0x13A. Codes between
    // the ranges, such as 0x138 and 0x149, have no partner here and stay as they are.
    const auto even_capital = [c] { return (c & 1) == 0 ? c + 1 : c; };
    const auto odd_capital = [c] { return (c & 1) == 1 ? c + 1 : c; };
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c < 0xC0) return c;
    // Latin-1: À..Þ but the multiplication sign.
    if (c <= 0xDE) return c == 0xD7 ? c : c + 32;
    // Latin Extended-A: mostly capital/small pairs, with a few odd ones out.
    if (c >= 0x100 && c <= 0x12F) return even_capital();
    if (c == 0x130) return 'i';
    if (c >= 0x132 && c <= 0x137) return even_capital();
    if (c >= 0x139 && c <= 0x148) return odd_capital();
    if (c >= 0x14A && c <= 0x177) return even_capital();
    if (c == 0x178) return 0xFF;
    if (c >= 0x179 && c <= 0x17E) return odd_capital();
    // Greek.
    if (c == 0x386) return 0x3AC;
    if (c >= 0x388 && c <= 0x38A) return c + 37;
    if (c == 0x38C) return 0x3CC;
    if (c == 0x38E || c == 0x38F) return c + 63;
    if ((c >= 0x391 && c <= 0x3A1) || (c >= 0x3A3 && c <= 0x3AB)) return c + 32;
    // Cyrillic.
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    // Latin Extended Additional (Vietnamese, Guarani's ỹ): pairs, but for ẖ..ẟ.
    if (c >= 0x1E00 && c <= 0x1E95) return even_capital();
    if (c == 0x1E9E) return 0xDF;
    if (c >= 0x1EA0 && c <= 0x1EFF) return even_capital();
    return c;
}

std::string to_lower(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const Character c = decode(text, at);
        // A malformed byte is copied raw, since append() would encode it: a lone E9 would turn
        // into C3 A9.
        if (c.valid) append(out, to_lower(c.code));
        else out += text[at];
        at += c.bytes;
    }
    return out;
}

char32_t to_upper(char32_t c) {
    const auto odd_small = [c] { return (c & 1) == 1 ? c - 1 : c; };
    const auto even_small = [c] { return (c & 1) == 0 ? c - 1 : c; };
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c < 0xE0) return c;
    // Latin-1: à..þ but the division sign; ÿ's capital lives in Extended-A.
    if (c <= 0xFE) return c == 0xF7 ? c : c - 32;
    if (c == 0xFF) return 0x178;
    if (c >= 0x100 && c <= 0x12F) return odd_small();
    if (c == 0x131) return 'I';
    if (c >= 0x132 && c <= 0x137) return odd_small();
    if (c >= 0x139 && c <= 0x148) return even_small();
    if (c >= 0x14A && c <= 0x177) return odd_small();
    if (c >= 0x179 && c <= 0x17E) return even_small();
    // Greek.
    if (c == 0x3AC) return 0x386;
    if (c >= 0x3AD && c <= 0x3AF) return c - 37;
    if (c == 0x3CC) return 0x38C;
    if (c == 0x3CD || c == 0x3CE) return c - 63;
    // Final sigma shares its capital with 0x3C3, so lowering the result gives 0x3C3, not 0x3C2.
    if (c == 0x3C2) return 0x3A3;
    if ((c >= 0x3B1 && c <= 0x3C1) || (c >= 0x3C3 && c <= 0x3CB)) return c - 32;
    // Cyrillic.
    if (c >= 0x430 && c <= 0x44F) return c - 32;
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    // Latin Extended Additional.
    if (c >= 0x1E00 && c <= 0x1E95) return odd_small();
    if (c >= 0x1EA0 && c <= 0x1EFF) return odd_small();
    return c;
}

std::string to_upper(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const Character c = decode(text, at);
        if (c.valid) append(out, to_upper(c.code));
        else out += text[at];
        at += c.bytes;
    }
    return out;
}

} // namespace engine::utf8
