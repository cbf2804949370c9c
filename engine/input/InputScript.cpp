/*
 * Turns lines of text into input events keyed by frame, and events back into such lines. A parse
 * clears the old state, cuts each line into words and passes them to parse_clock_line, which fills
 * the seed and frame lengths, or to parse_command, which fills an Entry. The entries are then
 * sorted by frame, and events_for_frame hands them out through a cursor that moves only forward,
 * so frames must be asked for in rising order. format_event goes the other way and has to keep to
 * the grammar parse_command accepts.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace engine {

namespace {

// This table and the next two are read both ways: lookup turns a word into a value and name_of a
// value into its word. Changing a word here therefore changes what is written as well as what is
// read, and older scripts with the former word are refused.
constexpr std::array<std::pair<std::string_view, PadAxis>, 6> PAD_AXES = {{
    {"leftx", PadAxis::LeftX}, {"lefty", PadAxis::LeftY}, {"rightx", PadAxis::RightX},
    {"righty", PadAxis::RightY}, {"triggerleft", PadAxis::TriggerLeft}, {"triggerright", PadAxis::TriggerRight},
}};
constexpr std::array<std::pair<std::string_view, MouseButton>, 5> MOUSE_BUTTONS = {{
    {"left", MouseButton::Left}, {"middle", MouseButton::Middle}, {"right", MouseButton::Right},
    {"back", MouseButton::Back}, {"forward", MouseButton::Forward},
}};
constexpr std::array<std::pair<std::string_view, Notice>, 6> NOTICES = {{
    {"back", Notice::BackRequest}, {"paused", Notice::AppPaused}, {"resumed", Notice::AppResumed},
    {"focus_lost", Notice::FocusLost}, {"focus_gained", Notice::FocusGained}, {"quit", Notice::QuitRequest},
}};

// On a miss `out` is left untouched, so callers must return before they use it.
template <class T, size_t N>
bool lookup(const std::array<std::pair<std::string_view, T>, N>& table, std::string_view name, T& out) {
    for (auto& [n, v] : table)
        if (n == name) {
            out = v;
            return true;
        }
    return false;
}

enum class Reading { Ok, NotANumber, OutOfRange };

// A finite float written whole. A number too large (or too small) for a float
// is told apart from a word that is no number at all.
Reading to_float(const std::string& s, float& out) {
    // from_chars takes no leading '+', and it moves p past the whole number even when the value
    // does not fit. That is why the length test comes first: "1e99" is out of range, but "1e99x"
    // is not a number. It also reads "inf" and "nan", which the isfinite test turns away.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    if (s.empty() || p != s.data() + s.size()) return Reading::NotANumber;
    if (ec == std::errc::result_out_of_range) return Reading::OutOfRange;
    return ec == std::errc() && std::isfinite(out) ? Reading::Ok : Reading::NotANumber;
}

bool to_int(const std::string& s, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}

// A finger or a device: an index from 0 to the largest int.
bool to_index(const std::string& s, int& out) {
    // Read as long long first, so that 2147483648 is seen as too large and refused instead of
    // being narrowed to a wrong int.
    long long n;
    if (!to_int(s, n) || n < 0 || n > std::numeric_limits<int>::max()) return false;
    out = int(n);
    return true;
}

bool down_up(const std::string& s, bool& down) {
    if (s == "down") down = true;
    else if (s == "up") down = false;
    else return false;
    return true;
}

// Parses one command (after the frame number) into an entry; message on failure.
bool parse_command(const std::vector<std::string>& w, InputScript::Entry& e, std::string& msg) {
    using T = InputEvent::Type;
    const std::string& cmd = w[0];
    // w[0] is the command itself, so n arguments mean n + 1 words. Each branch calls this before
    // it touches w[1] and up, since nothing below checks the index again.
    auto need = [&](size_t n) {
        if (w.size() < n + 1) {
            msg = "'" + cmd + "' needs " + std::to_string(n) + " argument(s)";
            return false;
        }
        return true;
    };
    // Every command has a most number of arguments; words after them are refused, not dropped.
    auto at_most = [&](size_t n) {
        if (w.size() <= n + 1) return true;
        msg = "'" + cmd + "' takes at most " + std::to_string(n) + " argument(s); '" + w[n + 1] + "' is one too many";
        return false;
    };
    auto floats = [&](size_t from, size_t count, float* out) {
        for (size_t i = 0; i < count; ++i) {
            // from_chars reports too large and too small alike, so the message reads the word
            // again as a long double and compares it with 1. A value no float can hold is either
            // huge or tiny: 1e39 lands above 1, 1e-60 below it, and so do the infinity or 0 that
            // strtold gives beyond its own range.
            const Reading r = to_float(w[from + i], out[i]);
            if (r == Reading::Ok) continue;
            if (r == Reading::NotANumber) msg = "'" + w[from + i] + "' is not a number";
            else if (std::fabs(std::strtold(w[from + i].c_str(), nullptr)) > 1) msg = "'" + w[from + i] + "' is out of range (at most 3.4e38 either way)";
            else msg = "'" + w[from + i] + "' is out of range (too close to 0; write 0)";
            return false;
        }
        return true;
    };
    // Strengths lie in [0, 1], axis values in [-1, 1].
    auto within = [&](size_t at, float value, float low, const char* what) {
        if (value >= low && value <= 1.0f) return true;
        msg = std::string(what) + " '" + w[at] + "' is outside [" + (low < 0 ? "-1" : "0") + ", 1]";
        return false;
    };
    if (cmd == "press" || cmd == "release") {
        if (!need(1) || !at_most(cmd == "press" ? 2 : 1)) return false;
        float strength = 1.0f;
        // The order matters: floats must have filled strength before within looks at it. "press
        // jump 0.5" passes with 0.5, "press jump 1.5" is refused, and without a number the
        // strength stays 1.
        if (cmd == "press" && w.size() > 2 && (!floats(2, 1, &strength) || !within(2, strength, 0.0f, "strength")))
            return false;
        // For a release action_event sets the value to 0, whatever strength is passed.
        e.event = InputEvent::action_event(w[1], cmd == "press", strength);
        return true;
    }
    if (cmd == "key") {
        if (!need(2) || !at_most(3)) return false;
        Key k = key_from_name(w[1]);
        bool down;
        // The comma form used from here on stores the message and then returns false, the value
        // after the comma.
        if (k == Key::Unknown) return msg = "unknown key '" + w[1] + "'", false;
        if (!down_up(w[2], down)) return msg = "expected down or up, not '" + w[2] + "'", false;
        if (w.size() > 3 && w[3] != "repeat") return msg = "expected repeat or nothing, not '" + w[3] + "'", false;
        e.event = InputEvent::key_event(k, down, w.size() > 3);
        return true;
    }
    if (cmd == "text") {
        if (!need(1)) return false;
        std::string t = w[1];
        // The words were split at whitespace, so they are joined again with one space each: "text
        // a   b" types "a b".
        for (size_t i = 2; i < w.size(); ++i) t += " " + w[i];
        e.event = InputEvent::text_event(t);
        return true;
    }
    if ((cmd == "mouse_button" || cmd == "mouse_motion") && w.back() == "touch" && w.size() > 1) {
        // A mouse event the platform made up from a touch. The marks at the
        // end come off in one go: one call per mark on a copy of the line
        // made a long run of them cost memory by the gigabyte and the stack.
        size_t end = w.size();
        while (end > 1 && w[end - 1] == "touch") --end;
        // The last word is now no longer "touch", or only the command is left, so this call cannot
        // come back into this branch and the recursion is one level deep. "mouse_motion 10 20
        // touch" is parsed as "mouse_motion 10 20".
        if (!parse_command(std::vector<std::string>(w.begin(), w.begin() + std::ptrdiff_t(end)), e, msg)) return false;
        // Set after the call, because the call replaces the whole event and would wipe the mark.
        e.event.from_touch = true;
        return true;
    }
    if (cmd == "mouse_button") {
        if (!need(4) || !at_most(4)) return false;
        MouseButton b;
        bool down;
        float xy[2];
        if (!lookup(MOUSE_BUTTONS, w[1], b)) return msg = "unknown mouse button '" + w[1] + "'", false;
        if (!down_up(w[2], down)) return msg = "expected down or up, not '" + w[2] + "'", false;
        if (!floats(3, 2, xy)) return false;
        e.event = InputEvent::mouse_button_event(b, down, {xy[0], xy[1]});
        return true;
    }
    if (cmd == "mouse_motion") {
        if (!need(2) || !at_most(4)) return false;
        // Two or four numbers are allowed, so four words (the command and three numbers) would
        // leave RELY open. With two numbers the movement keeps the zeros v starts with.
        if (w.size() == 4) return msg = "'mouse_motion' takes X Y or X Y RELX RELY, not 3 numbers", false;
        float v[4] = {0, 0, 0, 0};
        if (!floats(1, w.size() == 5 ? 4 : 2, v)) return false;
        e.event = InputEvent::mouse_motion_event({v[0], v[1]}, {v[2], v[3]});
        return true;
    }
    if (cmd == "wheel") {
        if (!need(2) || !at_most(2)) return false;
        float v[2];
        if (!floats(1, 2, v)) return false;
        // The entry comes in with a default event, so only the fields this command uses need to be
        // set.
        e.event.type = T::MouseWheel;
        e.event.relative = {v[0], v[1]};
        return true;
    }
    if (cmd == "touch_down" || cmd == "touch_up" || cmd == "touch_move") {
        bool move = cmd == "touch_move";
        if (!need(move ? 5 : 3) || !at_most(move ? 5 : 3)) return false;
        int finger;
        // Only touch_move reads four numbers; for touch_down and touch_up the last two stay 0 and
        // become the movement.
        float v[4] = {0, 0, 0, 0};
        if (!to_index(w[1], finger)) return msg = "bad finger index '" + w[1] + "'", false;
        if (!floats(2, move ? 4 : 2, v)) return false;
        T type = cmd == "touch_down" ? T::TouchDown : cmd == "touch_up" ? T::TouchUp : T::TouchMove;
        e.event = InputEvent::touch_event(type, finger, {v[0], v[1]}, {v[2], v[3]});
        return true;
    }
    if (cmd == "pad_added" || cmd == "pad_removed") {
        if (!need(1) || !at_most(1)) return false;
        int dev;
        if (!to_index(w[1], dev)) return msg = "bad device '" + w[1] + "'", false;
        e.event.type = cmd == "pad_added" ? T::PadAdded : T::PadRemoved;
        e.event.device = dev;
        return true;
    }
    if (cmd == "pad_button") {
        if (!need(2) || !at_most(3)) return false;
        const PadButton b = pad_button_from_name(w[1]);
        bool down;
        if (b == PadButton::Invalid) return msg = "unknown pad button '" + w[1] + "'", false;
        if (!down_up(w[2], down)) return msg = "expected down or up, not '" + w[2] + "'", false;
        // Without a DEVICE word the event belongs to device 0.
        int dev = 0;
        if (w.size() > 3 && !to_index(w[3], dev)) return msg = "bad device '" + w[3] + "'", false;
        e.event = InputEvent::pad_button_event(dev, b, down);
        return true;
    }
    if (cmd == "pad_axis") {
        if (!need(2) || !at_most(3)) return false;
        PadAxis a;
        float v;
        if (!lookup(PAD_AXES, w[1], a)) return msg = "unknown pad axis '" + w[1] + "'", false;
        if (!floats(2, 1, &v) || !within(2, v, -1.0f, "axis value")) return false;
        int dev = 0;
        if (w.size() > 3 && !to_index(w[3], dev)) return msg = "bad device '" + w[3] + "'", false;
        e.event = InputEvent::pad_axis_event(dev, a, v);
        return true;
    }
    if (cmd == "notice") {
        if (!need(1) || !at_most(1)) return false;
        Notice n;
        if (!lookup(NOTICES, w[1], n)) return msg = "unknown notice '" + w[1] + "'", false;
        e.event = InputEvent::notice_event(n);
        return true;
    }
    if (cmd == "quit") {
        if (!at_most(0)) return false;
        // The event keeps its default type, Key, so whoever reads entries must look at quit before
        // the event. This command differs from "notice quit", which feeds a QuitRequest event and
        // leaves the flag alone.
        e.quit = true;
        return true;
    }
    msg = "unknown command '" + cmd + "'";
    return false;
}

} // namespace

bool InputScript::load_file(const std::string& path, std::string& error) {
    std::error_code ec;
    // A path that does not exist passes this test and gets the message of the failed open below.
    // The error_code overloads report trouble through ec instead of throwing.
    if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec)) {
        error = path + ": not a regular file (expected an input script)";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the input script";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return parse(ss.str(), path, error);
}

bool InputScript::parse(const std::string& text, const std::string& source, std::string& error) {
    // Everything from an earlier parse goes first, so one object can load several scripts. If a
    // bad line ends this parse, the entries before it stay, still in file order, so the result is
    // of use only after true.
    entries_.clear();
    next_ = 0;
    source_ = source;
    frame_times_.clear();
    seed_.reset();
    // Editors that save UTF-8 may put a byte-order mark first; it is no part of line 1.
    constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
    std::istringstream lines(text.rfind(BYTE_ORDER_MARK, 0) == 0 ? text.substr(BYTE_ORDER_MARK.size()) : text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // The cut is made at the first '#', even inside a word, before the words are split. The
        // split also swallows the '\r' of files with Windows line ends.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        long long frame;
        // Clock lines are taken out before the frame check below, because "0 seed N" stands at
        // frame 0, which that check refuses. They make no entry.
        if (w.size() > 1 && (w[1] == "seed" || w[1] == "dt")) {
            std::string msg;
            if (!parse_clock_line(w, msg)) {
                error = source + ":" + std::to_string(number) + ": " + msg;
                return false;
            }
            continue;
        }
        if (!to_int(w[0], frame) || frame < 1 || frame > LAST_FRAME) {
            error = source + ":" + std::to_string(number) + ": expected a frame number from 1 to " +
                    std::to_string(LAST_FRAME) + ", not '" + w[0] + "'";
            return false;
        }
        if (w.size() < 2) {
            error = source + ":" + std::to_string(number) + ": a command must follow the frame number";
            return false;
        }
        // The line number is kept because sorting loses the order of the file, and check_actions
        // needs it for its message.
        Entry e{uint64_t(frame), {}, false, number};
        std::string msg;
        if (!parse_command(std::vector<std::string>(w.begin() + 1, w.end()), e, msg)) {
            error = source + ":" + std::to_string(number) + ": " + msg;
            return false;
        }
        entries_.push_back(std::move(e));
    }
    // The sort must be stable: events of one frame are fed in the order they were written, so a
    // "down" before an "up" on the same frame stays before it. Lines may name frames in any order.
    std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.frame < b.frame; });
    return true;
}

bool InputScript::check_actions(const Input& input, std::string& error) const {
    // In the order written, so the first bad line is the one named.
    const Entry* first = nullptr;
    for (const Entry& e : entries_)
        if (!e.quit && e.event.type == InputEvent::Type::Action && !input.has_action(e.event.text) &&
            (!first || e.line < first->line))
            first = &e;
    if (!first) return true;
    error = source_ + ":" + std::to_string(first->line) + ": unknown action '" + first->event.text + "'";
    return false;
}

bool InputScript::events_for_frame(uint64_t frame, std::vector<InputEvent>& out) {
    bool quit = false;
    // With <= rather than ==, entries of frames that were skipped are handed out late instead of
    // blocking the cursor. A quit does not stop the loop, so the other events due by this frame
    // are still delivered.
    while (next_ < entries_.size() && entries_[next_].frame <= frame) {
        const Entry& e = entries_[next_++];
        if (e.quit) quit = true;
        else out.push_back(e.event);
    }
    return quit;
}

// ---- recordings: the clock and the seed, and events written back as lines ----

bool InputScript::parse_clock_line(const std::vector<std::string>& w, std::string& msg) {
    if (w[1] == "seed") {
        uint64_t seed = 0;
        if (w[0] != "0") return msg = "'seed' stands at frame 0", false;
        if (w.size() != 3) return msg = "'seed' needs 1 argument", false;
        // Read straight into 64 unsigned bits, since to_int would refuse seeds above the largest
        // long long. A minus sign fails here.
        auto [p, ec] = std::from_chars(w[2].data(), w[2].data() + w[2].size(), seed);
        if (ec != std::errc() || p != w[2].data() + w[2].size()) return msg = "bad seed '" + w[2] + "'", false;
        seed_ = seed;
        return true;
    }
    long long frame;
    if (!to_int(w[0], frame) || frame < 1) return msg = "expected a frame number (1 or more), not '" + w[0] + "'", false;
    if (w.size() != 3) return msg = "'dt' needs 1 argument", false;
    char* end = nullptr;
    // strtod also accepts "nan" and "inf". The range test is written as a negated "inside", so a
    // NaN, for which every comparison is false, is refused too. A later line for the same frame
    // replaces the earlier length.
    const double dt = std::strtod(w[2].c_str(), &end);
    // A window's frame may be too short for the clock to see: 0 is a length too.
    if (end != w[2].c_str() + w[2].size() || !(dt >= 0 && dt <= 1.0))
        return msg = "'dt' expects seconds from 0 to 1, not '" + w[2] + "'", false;
    frame_times_[uint64_t(frame)] = dt;
    return true;
}

// An empty result means the script gives no length for this frame, which is not the same as a
// length of 0.
std::optional<double> InputScript::frame_time(uint64_t frame) const {
    if (auto it = frame_times_.find(frame); it != frame_times_.end()) return it->second;
    return std::nullopt;
}

namespace {

// The reverse of lookup. An empty view means the value has no word; otherwise the view points into
// a string literal and stays valid.
template <class T, size_t N>
std::string_view name_of(const std::array<std::pair<std::string_view, T>, N>& table, T value) {
    for (auto& [n, v] : table)
        if (v == value) return n;
    return {};
}

// Floats as the shortest text that reads back to the same value.
std::string num(float v) {
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, p) : "0";
}

} // namespace

std::string InputScript::format_event(const InputEvent& e) {
    using T = InputEvent::Type;
    // Each case must write words parse_command takes back, in its order. An empty result tells
    // record_frame to leave the event out.
    const char* down = e.pressed ? "down" : "up";
    const std::string touch = e.from_touch ? " touch" : "";
    switch (e.type) {
    case T::Key: {
        // A key without a name comes out as "unknown", which reads back as Key::Unknown and not as
        // this key, so the event is dropped rather than written as a line the parser would refuse.
        if (e.key == Key::Unknown || key_from_name(key_name(e.key)) != e.key) return {};
        return "key " + key_name(e.key) + " " + down + (e.repeat ? " repeat" : "");
    }
    case T::Text: {
        // Words are split at spaces and a '#' starts a comment, so only text without those survives.
        if (e.text.empty() || e.text.find_first_of(" \t\r\n#") != std::string::npos) return {};
        return "text " + e.text;
    }
    case T::MouseButton: {
        std::string_view b = name_of(MOUSE_BUTTONS, e.mouse_button);
        if (b.empty()) return {};
        return "mouse_button " + std::string(b) + " " + down + " " + num(e.position.x) + " " + num(e.position.y) + touch;
    }
    case T::MouseMotion:
        // The movement is written even when it is 0, so the line has four numbers, one of the two
        // counts the parser allows.
        return "mouse_motion " + num(e.position.x) + " " + num(e.position.y) + " " + num(e.relative.x) + " " +
               num(e.relative.y) + touch;
    case T::MouseWheel: return "wheel " + num(e.relative.x) + " " + num(e.relative.y);
    case T::TouchDown:
    case T::TouchUp:
        return std::string(e.type == T::TouchDown ? "touch_down " : "touch_up ") + std::to_string(e.finger) + " " +
               num(e.position.x) + " " + num(e.position.y);
    case T::TouchMove:
        return "touch_move " + std::to_string(e.finger) + " " + num(e.position.x) + " " + num(e.position.y) + " " +
               num(e.relative.x) + " " + num(e.relative.y);
    case T::PadAdded: return "pad_added " + std::to_string(e.device);
    case T::PadRemoved: return "pad_removed " + std::to_string(e.device);
    case T::PadButton: {
        const std::string b = pad_button_name(e.pad_button);
        if (b == "unknown") return {};
        return "pad_button " + b + " " + down + " " + std::to_string(e.device);
    }
    case T::PadAxis: {
        std::string_view a = name_of(PAD_AXES, e.pad_axis);
        if (a.empty()) return {};
        return "pad_axis " + std::string(a) + " " + num(e.value) + " " + std::to_string(e.device);
    }
    case T::Action:
        if (e.text.empty() || e.text.find_first_of(" \t\r\n#") != std::string::npos) return {};
        // The strength goes only with a press, because the parser refuses a second argument after
        // release.
        return e.pressed ? "press " + e.text + " " + num(e.value) : "release " + e.text;
    // NOTICES has a word for each value of Notice; a value added there needs a row in the table,
    // or the line would lack its argument.
    case T::Notice: return "notice " + std::string(name_of(NOTICES, e.notice));
    }
    return {};
}

} // namespace engine
