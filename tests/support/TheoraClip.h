#pragma once
// Writes a tiny Ogg Theora clip with libtheora's encoder, for tests of the decoder.
#include <array>
#include <functional>
#include <string>

namespace testsig {

struct ClipSettings {
    int frame_width = 48, frame_height = 32;  // multiples of 16
    int pic_x = 4, pic_y = 4, pic_width = 40, pic_height = 24;
    int fps = 10;
    int frames = 5;
    // Another logical stream interleaved with the video, as a soundtrack would be.
    bool with_other_stream = false;
};

using Rgb = std::array<int, 3>;

// colour(frame, x, y) for x, y inside the picture. False if the file cannot be written.
bool write_theora_clip(const std::string& path, const ClipSettings& s, const std::function<Rgb(int, int, int)>& colour);

} // namespace testsig
