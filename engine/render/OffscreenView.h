#pragma once
#include "engine/core/Node.h"
#include "engine/render/Texture.h"

#include <glm/glm.hpp>

namespace engine {

// A 3D view with a world of its own: everything under this node is drawn by
// the view's camera (a Camera3D among its descendants) into its texture, and
// nothing of it shows in the world around. The canvas shows the texture like
// any image (Canvas::draw_texture_rect).
class OffscreenView : public Node {
public:
    enum class UpdateMode { Always, Once, Disabled };

    explicit OffscreenView(std::string name = "", glm::ivec2 size = {256, 256});

    glm::ivec2 size() const { return size_; }
    void set_size(glm::ivec2 size);
    bool transparent_background() const { return transparent_; }
    void set_transparent_background(bool on) { transparent_ = on; }
    int msaa_samples() const { return msaa_; }
    void set_msaa_samples(int samples);  // 0, 2, 4 or 8

    UpdateMode update_mode() const { return update_mode_; }
    void set_update_mode(UpdateMode m) { update_mode_ = m; }
    // The renderer asks before drawing; Once turns into Disabled after one frame.
    bool wants_render() const { return update_mode_ != UpdateMode::Disabled; }
    void rendered();

    const TexturePtr& texture() const { return texture_; }

private:
    glm::ivec2 size_;
    bool transparent_ = true;
    int msaa_ = 4;
    UpdateMode update_mode_ = UpdateMode::Always;
    TexturePtr texture_;
};

} // namespace engine
