#pragma once
#include "engine/ui/Button.h"

#include <string>

namespace menu {

// The menu's own buttons (the player plate, the profile and world buttons,
// "NUEVO JUGADOR", "LISTO", "VOLVER"): gold text on a dark plum plate with
// round corners and a gold border, lighting up under the pointer, with the
// focus or pressed. A closed button shows "·", is disabled and takes no focus.
class BotonDeMenu : public engine::Button {
public:
    static constexpr const char* CERRADO = "·";
    static constexpr float RADIO = 16.0f;
    // One character reads larger than a word.
    static constexpr float TEXTO_CORTO = 34.0f, TEXTO = 24.0f;

    explicit BotonDeMenu(const std::string& texto, bool abierto = true);
};

} // namespace menu
