#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// A small log for warnings and errors meant for developers. Lines go to
// stderr as "level: message" unless a sink is set; tests set one (through
// LogCapture) to read what was said. Lines below the minimum level are dropped.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void write(LogLevel level, std::string_view message);
    static void debug(std::string_view message) { write(LogLevel::Debug, message); }
    static void info(std::string_view message) { write(LogLevel::Info, message); }
    static void warning(std::string_view message) { write(LogLevel::Warning, message); }
    static void error(std::string_view message) { write(LogLevel::Error, message); }
    // printf-style forms.
    static void warningf(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void errorf(const char* format, ...) __attribute__((format(printf, 1, 2)));

    // Replaces where lines go; an empty sink restores stderr. Returns the previous sink.
    static Sink set_sink(Sink sink);
    static void set_min_level(LogLevel level);
    static LogLevel min_level();
    static const char* level_name(LogLevel level);
};

// Collects every line logged while it lives (and keeps them from stderr).
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    // Whether a line at `level` or above contains `fragment`.
    bool contains(std::string_view fragment, LogLevel level = LogLevel::Debug) const;
    void clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    Log::Sink previous_;
    LogLevel previous_level_;
};

} // namespace engine
