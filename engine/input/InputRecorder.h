#pragma once
#include "engine/input/InputEvent.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace engine {

// Writes a run down as an input script that plays it again: the seed of the
// generator of effects of play ("0 seed N"), then for every frame its length
// ("FRAME dt SECONDS") and the events handled at its start, and at the end
// "FRAME quit" for the last frame run. See InputScript for the lines.
class InputRecorder {
public:
    // False with a message when the file cannot be written.
    bool open(const std::string& path, uint64_t seed, std::string& error);
    bool is_open() const { return out_.is_open(); }

    // One frame: its number, how long it lasts and the events fed at its start.
    void record_frame(uint64_t frame, double dt, const std::vector<InputEvent>& events);
    // The run ended after `last_frame`; closes the file.
    void finish(uint64_t last_frame);

private:
    std::ofstream out_;
    std::string path_;
};

} // namespace engine
