/*
 * Converts a window of a planar Y'CbCr picture to RGBA pixel by pixel in integer arithmetic,
 * clamping each colour and setting alpha to 255.
 */
#include "engine/video/YCbCr.h"

#include <cstddef>

namespace engine {

namespace {
inline uint8_t clamp_byte(int v) { return uint8_t(v < 0 ? 0 : (v > 255 ? 255 : v)); }
} // namespace

void ycbcr_to_rgba(ImagePlane y, ImagePlane cb, ImagePlane cr, int x0, int y0, int width, int height,
                   int chroma_shift_x, int chroma_shift_y, uint8_t* rgba) {
    for (int row = 0; row < height; ++row) {
        // Chroma is looked up from the picture's own coordinates, not the window's, so an odd
        // origin keeps its pairing: with x0 = 3 and a shift of 1, columns 0 and 1 read chroma
        // samples 1 and 2.
        const int sy = y0 + row;
        const uint8_t* yrow = y.data + sy * y.stride;
        const uint8_t* cbrow = cb.data + (sy >> chroma_shift_y) * cb.stride;
        const uint8_t* crrow = cr.data + (sy >> chroma_shift_y) * cr.stride;
        uint8_t* out = rgba + std::size_t(row) * std::size_t(width) * 4;
        for (int col = 0; col < width; ++col) {
            const int sx = x0 + col;
            // Fixed point, 8 fractional bits: 1.164 = 298/256 and so on.
            const int c = 298 * (yrow[sx] - 16) + 128;
            const int d = cbrow[sx >> chroma_shift_x] - 128;
            const int e = crrow[sx >> chroma_shift_x] - 128;
            // The 128 in c rounds to nearest. With neutral chroma, Y' 16 gives 128 >> 8 = 0 and Y'
            // 235 gives 65390 >> 8 = 255.
            out[0] = clamp_byte((c + 409 * e) >> 8);
            out[1] = clamp_byte((c - 100 * d - 208 * e) >> 8);
            out[2] = clamp_byte((c + 516 * d) >> 8);
            out[3] = 255;
            out += 4;
        }
    }
}

} // namespace engine
