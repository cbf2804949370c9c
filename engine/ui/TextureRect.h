#pragma once
#include "engine/render/Canvas.h"
#include "engine/render/Texture.h"
#include "engine/ui/Control.h"

namespace engine {

// A picture in a control's rectangle: an image, a video's frames or an
// offscreen view's texture, fitted by a TextureFit and multiplied by a tint.
// Without a texture it draws nothing. It ignores the mouse unless told
// otherwise, and needs no room of its own (its size comes from its layout).
class TextureRect : public Control {
public:
    explicit TextureRect(TexturePtr texture = nullptr, TextureFit fit = TextureFit::Stretch);

    const TexturePtr& texture() const { return texture_; }
    void set_texture(TexturePtr texture) { texture_ = std::move(texture); }
    TextureFit fit() const { return fit_; }
    void set_fit(TextureFit fit) { fit_ = fit; }
    const glm::vec4& tint() const { return tint_; }
    void set_tint(const glm::vec4& tint) { tint_ = tint; }

protected:
    void draw_control(Canvas& canvas) override;

private:
    TexturePtr texture_;
    TextureFit fit_;
    glm::vec4 tint_{1.0f};
};

} // namespace engine
