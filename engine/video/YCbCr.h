#pragma once
#include <cstdint>

namespace engine {

// One 8-bit plane of a picture: rows `stride` bytes apart, top row first.
struct ImagePlane {
    const uint8_t* data = nullptr;
    int stride = 0;
};

// Converts the rectangle (x0, y0, width, height) of a Y'CbCr picture to RGBA,
// top row first, 4 bytes a pixel. The chroma planes are decimated by 2 along
// x and/or y when the shifts are 1 (4:2:0 has both). Studio range Rec. 601
// (Y' 16..235, Cb and Cr 16..240 around 128), as Theora and most video use.
void ycbcr_to_rgba(ImagePlane y, ImagePlane cb, ImagePlane cr, int x0, int y0, int width, int height,
                   int chroma_shift_x, int chroma_shift_y, uint8_t* rgba);

} // namespace engine
