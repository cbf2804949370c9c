#pragma once
#include <string>
#include <vector>

namespace portada {

// Writes interleaved stereo samples (−1 to 1) as an Ogg Vorbis file of the
// given quality (−0.1 to 1). Same samples, same file: the stream's serial
// number is fixed. False, with the reason, when it cannot.
bool escribir_vorbis(const std::string& ruta, const std::vector<float>& muestras, int tasa, float calidad,
                     std::string& error);

} // namespace portada
