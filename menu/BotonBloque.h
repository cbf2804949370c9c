#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

#include <glm/glm.hpp>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class MultiMeshInstance3D;
class Node3D;
class OffscreenView;
class TextureRect;
class Tween;
}

namespace menu {

// The main menu's mode buttons: a push button with no text of its own that
// shows its word (`palabra`) as chunky 3D block letters, rendered by a small
// private 3D view, over a round-cornered plate it draws itself. Hovering or
// focusing lifts and tilts the letters and brightens the plate; pressing
// sinks them. The pointer entering the button gives it the focus and leaving
// takes it away, so hover and focus look the same and follow the mouse.
//
// It also holds the menu's palette, which the rest of the menu uses.
class BotonBloque : public engine::Button {
public:
    static constexpr float ALTO = 76.0f;
    static constexpr float ANCHO = 330.0f;
    static constexpr glm::vec3 PLACA{0x3e / 255.0f, 0x26 / 255.0f, 0x42 / 255.0f};
    static constexpr glm::vec3 PLACA_ENCIMA{0x55 / 255.0f, 0x34 / 255.0f, 0x5a / 255.0f};
    static constexpr glm::vec3 ORO{0xf2 / 255.0f, 0xc1 / 255.0f, 0x4e / 255.0f};
    static constexpr glm::vec3 BLANCO{0xff / 255.0f, 0xfa / 255.0f, 0xf0 / 255.0f};
    static constexpr glm::vec3 AMARILLO{0xff / 255.0f, 0xce / 255.0f, 0x53 / 255.0f};
    static constexpr glm::vec3 NARANJA{0xf6 / 255.0f, 0x85 / 255.0f, 0x43 / 255.0f};

    // A letter of 7 rows of 5 cells, '#' filled, top row first.
    struct Letra {
        char32_t letra;
        std::array<std::string_view, 7> filas;
    };
    static const std::array<Letra, 9> LETRAS;

    // The letter cell in the 3D world, and the yellow rim left along a letter's outer edges.
    static constexpr float T = 0.5f;
    static constexpr float BORDE = 0.11f;
    // The private view's picture, in pixels.
    static constexpr int VISTA_ANCHO = 660, VISTA_ALTO = 132;

    // A glyph thickened to 15 rows of 11 cells: each filled cell becomes a
    // 3 × 3 block at twice its place, neighbours overlapping by one.
    using Gruesa = std::array<std::array<bool, 11>, 15>;
    // The glyph of a letter, or null for one the table lacks (built as a gap).
    static const Letra* glifo(char32_t letra);
    static Gruesa _gruesa(const Letra& glifo);
    // True for a cell inside the thickened glyph and filled; false outside it.
    static bool _hay(const Gruesa& glifo, int fila, int columna);

    // One block of the letters: a unit cube scaled and placed.
    enum class Cara { Fondo, Frente, Interior };  // NARANJA depth, AMARILLO face, BLANCO inner cell
    struct Bloque {
        Cara cara;
        glm::vec3 centro;
        glm::vec3 medida;
    };
    // The letters of a word (UTF-8): characters, not bytes, so "MENÚ" has four.
    static std::vector<char32_t> letras(std::string_view palabra);
    // Every block of a word, run by run along each row of each letter.
    static std::vector<Bloque> bloques(std::string_view palabra);
    // The camera's distance for a word of that many letters.
    static float distancia_camara(int letras);

    explicit BotonBloque(std::string palabra);

    // Set before the button first enters a tree: the letters are built once.
    std::string palabra;

    // Where the letters stand now: depth along z and tilt about x (degrees).
    float profundidad() const { return _profundidad; }
    float inclinacion() const { return _inclinacion; }
    // Hovered or focused.
    bool encima() const;
    bool hundido() const;
    engine::OffscreenView* vista() const { return _vista.get(); }
    engine::TextureRect* cuadro() const { return _cuadro.get(); }

protected:
    void ready() override;
    void draw_control(engine::Canvas& lienzo) override;
    bool gui_input(const engine::InputEvent& evento) override;
    void hover_changed(bool encima) override;
    void focus_changed(bool con_foco) override;
    void mouse_capture_lost() override;

private:
    void _armar_3d();
    void _cambio();
    void _poner_letras(float profundidad, float inclinacion);
    void _colocar_cuadro();

    engine::Ref<engine::OffscreenView> _vista;
    engine::Ref<engine::Node3D> _letras;
    engine::Ref<engine::TextureRect> _cuadro;
    engine::Ref<engine::Tween> _animacion;
    float _profundidad = 0.0f, _inclinacion = 0.0f;
    bool _hundido_dibujado = false;
};

} // namespace menu
