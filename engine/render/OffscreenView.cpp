/*
 * Holds an offscreen view's size between 1 and 8192 on each axis and keeps its texture at that
 * same size.
 */
#include "engine/render/OffscreenView.h"

#include <algorithm>

namespace engine {

OffscreenView::OffscreenView(std::string name, glm::ivec2 size)
    : Node(std::move(name)), size_(glm::clamp(size, glm::ivec2(1), glm::ivec2(8192))),
      texture_(Texture::render_target(size_.x, size_.y)) {}

void OffscreenView::set_size(glm::ivec2 size) {
    size_ = glm::clamp(size, glm::ivec2(1), glm::ivec2(8192));
    texture_->resize_target(size_.x, size_.y);
}

void OffscreenView::set_msaa_samples(int samples) {
    // Rounds down to a supported count: 6 gives 4, and 1 or less gives 0.
    msaa_ = samples >= 8 ? 8 : samples >= 4 ? 4 : samples >= 2 ? 2 : 0;
}

void OffscreenView::rendered() {
    if (update_mode_ == UpdateMode::Once) update_mode_ = UpdateMode::Disabled;
}

} // namespace engine
