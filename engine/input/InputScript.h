#pragma once
#include "engine/input/InputEvent.h"
#include "engine/input/Input.h"

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Input fed at given frames, for replays and scripted tests. One event per
// line, "FRAME COMMAND ARGS..."; '#' starts a comment. Frames count from 1 and
// an event is handled at the start of its frame. Commands:
//
//   press ACTION [STRENGTH]        release ACTION
//   key NAME down|up [repeat]      text CHARACTERS
//   mouse_button left|middle|right|back|forward down|up X Y
//   mouse_motion X Y [RELX RELY]   wheel DX DY
//   touch_down FINGER X Y          touch_move FINGER X Y RELX RELY
//   touch_up FINGER X Y
//   pad_added DEVICE               pad_removed DEVICE
//   pad_button NAME down|up        pad_axis NAME VALUE
//   notice back|paused|resumed|focus_lost|focus_gained|quit
//   quit
//
// Recordings add the frame's length, "FRAME dt SECONDS", and "0 seed N", the
// seed of the generator of effects of play. Mouse events may end in "touch"
// (made up from a touch); pad buttons and axes may end in the pad's DEVICE.
//
// Key names are letters, digits, or escape, return, space, tab, backspace,
// left, right, up, down, f1..f12 and the like. Pad buttons: a b x y back guide
// start leftstick rightstick leftshoulder rightshoulder dpad_up dpad_down
// dpad_left dpad_right; pad axes: leftx lefty rightx righty triggerleft triggerright.
//
// Every number is checked: frames from 1 to LAST_FRAME, fingers and devices
// from 0 to the largest int, strengths in [0, 1], axis values in [-1, 1],
// positions and movements finite.
class InputScript {
public:
    // The last frame a run can reach (the largest --frames).
    static constexpr long long LAST_FRAME = std::numeric_limits<long long>::max();

    struct Entry {
        uint64_t frame;
        InputEvent event;
        bool quit = false;  // the "quit" command
        int line = 0;       // where it was written
    };

    // False with "FILE:LINE: message" for the first bad line ("FILE: ..." when
    // the file cannot be read or is not a regular file).
    bool load_file(const std::string& path, std::string& error);
    bool parse(const std::string& text, const std::string& source_name, std::string& error);

    // The action names are known only once the game installed its input map:
    // false with "FILE:LINE: unknown action 'NAME'" for the first press or
    // release of an action `input` does not have.
    bool check_actions(const Input& input, std::string& error) const;

    // Appends the events of this frame to out; true if the script asks to quit now.
    bool events_for_frame(uint64_t frame, std::vector<InputEvent>& out);

    const std::vector<Entry>& entries() const { return entries_; }

    // A recording's clock and seed: "FRAME dt SECONDS" gives that frame's
    // length, "0 seed N" the seed of the generator of effects of play.
    std::optional<double> frame_time(uint64_t frame) const;
    std::optional<uint64_t> seed() const { return seed_; }

    // The command that feeds this event back ("key a down", "press saltar 1"),
    // without the frame; empty for an event no line can express.
    static std::string format_event(const InputEvent& e);

private:
    bool parse_clock_line(const std::vector<std::string>& words, std::string& msg);

    std::string source_;
    std::vector<Entry> entries_;
    size_t next_ = 0;
    std::map<uint64_t, double> frame_times_;
    std::optional<uint64_t> seed_;
};

} // namespace engine
