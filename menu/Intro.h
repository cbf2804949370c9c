#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Control.h"

#include <glm/glm.hpp>

#include <filesystem>

namespace engine {
class TextureRect;
}

namespace menu {

// The first screen of a run: the maker's logo ("menu/logo-quimbrel.png" in
// the data folder), tinted gold on the intro's dark, fading in, holding and
// fading out, then the main menu. Any press at any moment (touch, mouse
// button, key, gamepad button) is taken and goes to the menu at once; the
// change is asked for only once. Without the logo file the screen keeps its
// time with nothing on it, after one log line naming the file.
class Intro : public engine::Control {
public:
    static constexpr glm::vec3 NEGRO{0x0d / 255.0f, 0x08 / 255.0f, 0x12 / 255.0f};
    static constexpr glm::vec3 ORO{0xf2 / 255.0f, 0xc4 / 255.0f, 0x3d / 255.0f};
    static constexpr double LOGO_ENTRA = 0.5, LOGO_QUEDA = 1.6, LOGO_SALE = 0.5;
    static constexpr float CAJA_LOGO = 340.0f;
    static constexpr const char* LOGO = "menu/logo-quimbrel.png";

    // `datos`: the data folder the logo is read from.
    explicit Intro(std::filesystem::path datos);

    // The logo's picture, null when the file could not be read.
    engine::TextureRect* logo() const { return _logo.get(); }
    // The change to the menu has been asked for.
    bool listo() const { return _listo; }

protected:
    void ready() override;
    void input(const engine::InputEvent& evento) override;
    void draw_control(engine::Canvas& lienzo) override;

private:
    void _ir_al_menu();

    std::filesystem::path _datos;
    engine::Ref<engine::TextureRect> _logo;
    bool _listo = false;
};

} // namespace menu
