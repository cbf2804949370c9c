/*
 * Decodes UTF-8, moving past a whole sequence only once its length, continuation bytes and value
 * have passed; i must be below s.size() on entry.
 */
#include "engine/render/Utf8.h"

namespace engine {

char32_t next_code_point(std::string_view s, size_t& i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        ++i;
        return c;
    }
    const size_t extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 0;
    if (extra == 0 || s.size() - i <= extra) {
        ++i;
        return 0xFFFD;
    }
    // Keeps the lead byte's payload: E2 82 AC has extra = 2, mask 0x0F, and gives U+20AC.
    char32_t cp = c & (0x3F >> extra);
    for (size_t k = 1; k <= extra; ++k) {
        const unsigned char cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Refuses overlong forms: C0 80 decodes to 0, below 0x80.
    static const char32_t least[4] = {0, 0x80, 0x800, 0x10000};
    if (cp < least[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += extra + 1;
    return cp;
}

} // namespace engine
