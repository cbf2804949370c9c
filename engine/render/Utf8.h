#pragma once
#include <string_view>

namespace engine {

// Decodes the code point at text[i] and moves i past it; malformed bytes
// give U+FFFD and advance by one, so any input decodes to the end.
char32_t next_code_point(std::string_view text, size_t& i);

} // namespace engine
