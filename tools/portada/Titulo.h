#pragma once
#include "engine/render/Image.h"
#include "menu/BotonBloque.h"

#include <glm/glm.hpp>

#include <string_view>

namespace portada {

// The game's name, VELANDRO, laid over the menu's background in the block
// letters of the menu's mode buttons: the same thickened glyphs and colours
// (white cells on a yellow rim, an orange depth under them), with a dark edge
// and a soft shadow that hold it against any picture. Drawn from cells alone
// (no font), so every machine draws the same pixels.
class Titulo {
public:
    static constexpr std::string_view PALABRA = "VELANDRO";
    // The word in letter cells: 11 columns a letter and one between letters.
    static constexpr int COLUMNAS = 12 * int(PALABRA.size()) - 1;
    static constexpr int FILAS = 15;
    // The depth under the face, the dark edge around both and the shadow's
    // offset, in cells.
    static constexpr float HONDO = 1.0f;
    static constexpr float BORDE_OSCURO = 0.6f;
    static constexpr glm::vec2 SOMBRA{0.4f, 0.9f};

    // Where it stands in a picture of that size: a cell of a 192nd of the
    // width, centred, its top at 16% of the height (inside what a 21:9 screen
    // still shows of a 16:9 picture, and clear of the player plate above and
    // of the layers' titles below).
    struct Lugar {
        glm::vec2 arriba_izquierda{0.0f};
        float celda = 1.0f;
    };
    static Lugar lugar(glm::ivec2 tamano);

    // The glyph of a letter of the word: the mode buttons' own, and an L drawn
    // in the same hand for the one letter they lack.
    static const menu::BotonBloque::Letra* glifo(char32_t letra);

    // Lays the word over the picture.
    static void estampar(engine::Image& imagen, const Lugar& lugar);
};

} // namespace portada
