#pragma once
#include <optional>
#include <string_view>

namespace engine {

// How much the renderer spares. `Fast` (the default) leaves out what cannot
// be seen: scenery too small on screen, coarser far scenery, a flatter
// shader path and a shadow map of the static world kept between frames.
// `Full` draws everything every frame, as the reference to compare with.
enum class RenderDetail { Fast, Full };

// "fast" or "full"; nothing for any other text.
inline std::optional<RenderDetail> render_detail_from(std::string_view name) {
    if (name == "fast") return RenderDetail::Fast;
    if (name == "full") return RenderDetail::Full;
    return std::nullopt;
}

} // namespace engine
