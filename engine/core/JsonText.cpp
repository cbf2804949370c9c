#include "engine/core/JsonText.h"

namespace engine {

JsonText JsonText::parse(std::string_view text, int max_depth) {
    JsonText read;
    // The parser tells each list and object the depth it opens at (0 for the
    // outermost); one opening past the bound keeps nothing and ends the read.
    const auto watch = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        using E = nlohmann::json::parse_event_t;
        if ((event == E::object_start || event == E::array_start) && depth >= max_depth) read.too_deep = true;
        return !read.too_deep;
    };
    read.value = nlohmann::json::parse(text, watch, false);
    if (read.too_deep) read.value = nlohmann::json(nlohmann::json::value_t::discarded);
    return read;
}

} // namespace engine
