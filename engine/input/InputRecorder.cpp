/*
 * Writes a run's events out as script lines through one stream, which open starts and finish
 * closes. Frames recorded while no stream is open are dropped silently, so open must come first.
 */
#include "engine/input/InputRecorder.h"

#include "engine/core/Log.h"
#include "engine/input/InputScript.h"

#include <charconv>

namespace engine {

bool InputRecorder::open(const std::string& path, uint64_t seed, std::string& error) {
    out_.open(path, std::ios::binary | std::ios::trunc);
    if (!out_) {
        error = path + ": cannot write the recording";
        return false;
    }
    path_ = path;
    out_ << "# A recorded run: play it again with --input-script " << path << "\n";
    out_ << "0 seed " << seed << "\n";
    return true;
}

void InputRecorder::record_frame(uint64_t frame, double dt, const std::vector<InputEvent>& events) {
    if (!out_.is_open()) return;
    // The shortest text that reads back as the very same double.
    char buf[40];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, dt);
    out_ << frame << " dt " << (ec == std::errc() ? std::string(buf, end) : std::string("0.0166666666666667")) << "\n";
    for (const InputEvent& e : events) {
        const std::string line = InputScript::format_event(e);
        if (line.empty()) continue;
        out_ << frame << " " << line << "\n";
    }
}

void InputRecorder::finish(uint64_t last_frame) {
    if (!out_.is_open()) return;
    // The script parser refuses frame 0, so a run that ended before frame 1 gets no quit line.
    if (last_frame > 0) out_ << last_frame << " quit\n";
    out_.close();
    // Closing flushes the buffer and stream errors stick, so this test also catches a write that
    // failed frames earlier.
    if (!out_) Log::warningf("%s: the recording could not be written out in full", path_.c_str());
}

} // namespace engine
