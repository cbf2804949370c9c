#pragma once
#include <nlohmann/json.hpp>

#include <string_view>

namespace engine {

// JSON read from a text without exceptions, with a bound on how deep lists
// and objects nest. Copying or printing a value takes one call per level, so
// a hostile file nested a million levels deep would overflow the stack there
// long after it was read; such a file is refused as it is read.
struct JsonText {
    static constexpr int MAX_DEPTH = 64;

    // Discarded (is_discarded()) when the text is not JSON or nests too deep.
    nlohmann::json value;
    // The text nests more than `max_depth` lists and objects.
    bool too_deep = false;

    static JsonText parse(std::string_view text, int max_depth = MAX_DEPTH);
};

} // namespace engine
