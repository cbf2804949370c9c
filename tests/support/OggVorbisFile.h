#pragma once
// Writes a short Ogg Vorbis file with libvorbisenc, for tests of streamed playback.
#include <functional>
#include <string>

namespace testsig {

// sample(channel, index) gives each value in [-1, 1]. False if the file cannot be written.
bool write_ogg_vorbis(const std::string& path, int rate, int channels, long frames,
                      const std::function<float(int, long)>& sample);

} // namespace testsig
