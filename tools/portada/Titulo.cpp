/*
 * Draws a word of block letters straight into an image, pixel by pixel. Celdas turns the word into
 * one grid of filled cells; for a point measured in cells, its color gives the face, depth or dark
 * edge, and its distancia tells how far away the letters are. estampar converts each pixel near
 * the word to cells through Lugar, darkens the picture for the shadow, then blends the averaged
 * letter colour over it.
 */
#include "tools/portada/Titulo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace portada {

namespace {

using menu::BotonBloque;

const BotonBloque::Letra ELE{U'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}};

constexpr int MUESTRAS = 4;  // per side of a pixel
constexpr float ALFA_SOMBRA = 0.45f;
constexpr float DIFUSA = 1.0f;  // the shadow's soft edge, in cells
constexpr float OSCURECE_HONDO = 0.3f;  // the depth darkens this much toward its foot
const glm::vec3 OSCURO = BotonBloque::PLACA;

// The thickened cells of the whole word, row by row.
class Celdas {
public:
    Celdas() {
        const std::vector<char32_t> letras = BotonBloque::letras(Titulo::PALABRA);
        for (size_t i = 0; i < letras.size(); ++i) {
            const BotonBloque::Letra* letra = Titulo::glifo(letras[i]);
            if (!letra) continue;
            const BotonBloque::Gruesa g = BotonBloque::_gruesa(*letra);
            // Letter i fills columns 12i to 12i + 10 and leaves the next one empty as the gap; the
            // eighth ends at 84 + 10 = 94, the grid's last column.
            for (int f = 0; f < Titulo::FILAS; ++f)
                for (int c = 0; c < 11; ++c) _lleno[size_t(f)][size_t(12 * int(i) + c)] = g[size_t(f)][size_t(c)];
        }
    }

    // Cells outside the grid read as empty, so callers can ask about neighbours beyond the word
    // without checking bounds.
    bool hay(int fila, int columna) const {
        return fila >= 0 && columna >= 0 && fila < Titulo::FILAS && columna < Titulo::COLUMNAS &&
               _lleno[size_t(fila)][size_t(columna)];
    }

    // How far u (in cells) lies from the letters with their depth: each cell
    // swept HONDO down. 0 inside.
    float distancia(glm::vec2 u) const {
        const int c0 = int(std::floor(u.x)), f0 = int(std::floor(u.y));
        // ceil(0.6 + 1.0) + 1 = 3 cells each way covers every distance at which the edge or shadow
        // still shows; farther off, the result may be too large, or 1e9 when no cell is found.
        // Rows start HONDO higher because a cell reaches below its own foot.
        const int alcance = int(std::ceil(Titulo::BORDE_OSCURO + DIFUSA)) + 1;
        float d = 1e9f;
        for (int c = c0 - alcance; c <= c0 + alcance; ++c)
            for (int f = f0 - alcance - int(std::ceil(Titulo::HONDO)); f <= f0 + alcance; ++f) {
                if (!hay(f, c)) continue;
                const glm::vec2 desde{float(c), float(f)};
                const glm::vec2 hasta{float(c + 1), float(f + 1) + Titulo::HONDO};
                // Per axis, how far u lies outside the box, or 0 within: 0.3 to the right and 0.4
                // below a corner gives 0.5.
                const glm::vec2 fuera = glm::max(glm::max(desde - u, u - hasta), glm::vec2(0.0f));
                d = std::min(d, glm::length(fuera));
            }
        return d;
    }

    // The colour at u, or alpha 0 where nothing of the word is.
    glm::vec4 color(glm::vec2 u) const {
        const int c = int(std::floor(u.x)), f = int(std::floor(u.y));
        if (hay(f, c)) {
            // The white face, inset by the rim wherever the neighbour is empty.
            const float borde = BotonBloque::BORDE / BotonBloque::T;
            const float x = u.x - float(c), y = u.y - float(f);
            // A filled neighbour makes the inset 0, so the white runs on across the shared side
            // and the rim appears only on sides facing empty cells.
            const bool blanco = x >= (hay(f, c - 1) ? 0.0f : borde) && x <= 1.0f - (hay(f, c + 1) ? 0.0f : borde) &&
                                y >= (hay(f - 1, c) ? 0.0f : borde) && y <= 1.0f - (hay(f + 1, c) ? 0.0f : borde);
            return glm::vec4(blanco ? BotonBloque::BLANCO : BotonBloque::AMARILLO, 1.0f);
        }
        // The nearest filled cell above gives the depth. This must precede the dark edge test,
        // since distancia is 0 here and would paint it dark. At bajada 0.5, 1 - 0.3 * 0.5 = 0.85
        // of the orange remains.
        for (int r = f; r >= f - int(std::ceil(Titulo::HONDO)); --r)
            if (hay(r, c)) {
                const float bajada = (u.y - float(r + 1)) / Titulo::HONDO;
                if (bajada <= 1.0f) return glm::vec4(BotonBloque::NARANJA * (1.0f - OSCURECE_HONDO * bajada), 1.0f);
                break;
            }
        if (distancia(u) <= Titulo::BORDE_OSCURO) return glm::vec4(OSCURO, 1.0f);
        return glm::vec4(0.0f);
    }

private:
    std::array<std::array<bool, Titulo::COLUMNAS>, Titulo::FILAS> _lleno{};
};

} // namespace

Titulo::Lugar Titulo::lugar(glm::ivec2 tamano) {
    Lugar l;
    // At 1920x1080 a cell is 10 pixels, the 95 columns take 950, and the word starts at x = 485, y
    // = 172.8.
    l.celda = float(tamano.x) / 192.0f;
    l.arriba_izquierda = {0.5f * (float(tamano.x) - float(COLUMNAS) * l.celda), 0.16f * float(tamano.y)};
    return l;
}

const BotonBloque::Letra* Titulo::glifo(char32_t letra) {
    if (const BotonBloque::Letra* l = BotonBloque::glifo(letra)) return l;
    return letra == ELE.letra ? &ELE : nullptr;
}

void Titulo::estampar(engine::Image& imagen, const Lugar& lugar) {
    if (imagen.empty() || lugar.celda <= 0.0f) return;
    static const Celdas celdas;
    // Everything it draws lies within this box, shadow included.
    const float margen = BORDE_OSCURO + DIFUSA + 1.0f;
    const glm::vec2 desde = lugar.arriba_izquierda - glm::vec2(margen) * lugar.celda;
    const glm::vec2 hasta = lugar.arriba_izquierda +
                            (glm::vec2(COLUMNAS, float(FILAS) + HONDO) + SOMBRA + glm::vec2(margen)) * lugar.celda;
    const int x0 = std::max(0, int(std::floor(desde.x))), y0 = std::max(0, int(std::floor(desde.y)));
    const int x1 = std::min(imagen.width(), int(std::ceil(hasta.x))), y1 = std::min(imagen.height(), int(std::ceil(hasta.y)));
    const auto en_celdas = [&](glm::vec2 p) { return (p - lugar.arriba_izquierda) / lugar.celda; };

    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            uint8_t* px = &imagen.pixels()[(size_t(y) * size_t(imagen.width()) + size_t(x)) * 4];
            glm::vec3 fondo = glm::vec3(px[0], px[1], px[2]) / 255.0f;
            // The shadow darkens what is under the word, softly at its edge.
            const float lejos = celdas.distancia(en_celdas(glm::vec2(x, y) + 0.5f) - SOMBRA) - BORDE_OSCURO;
            fondo *= 1.0f - ALFA_SOMBRA * std::clamp(1.0f - lejos / DIFUSA, 0.0f, 1.0f);
            glm::vec4 suma(0.0f);
            for (int sy = 0; sy < MUESTRAS; ++sy)
                for (int sx = 0; sx < MUESTRAS; ++sx) {
                    const glm::vec2 p = glm::vec2(x, y) + (glm::vec2(sx, sy) + 0.5f) / float(MUESTRAS);
                    const glm::vec4 c = celdas.color(en_celdas(p));
                    // Weighting by alpha keeps empty samples from adding black; dividing by suma.w
                    // below restores the letters' own colour. With 4 of 16 samples on white, letra
                    // is white and cubre 0.25.
                    suma += glm::vec4(glm::vec3(c) * c.w, c.w);
                }
            suma /= float(MUESTRAS * MUESTRAS);
            const float cubre = suma.w;
            const glm::vec3 letra = suma.w > 0.0f ? glm::vec3(suma) / suma.w : glm::vec3(0.0f);
            const glm::vec3 final = glm::mix(fondo, letra, cubre);
            for (int k = 0; k < 3; ++k) px[k] = uint8_t(std::lround(std::clamp(final[k], 0.0f, 1.0f) * 255.0f));
        }
}

} // namespace portada
