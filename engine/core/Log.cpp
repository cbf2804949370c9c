/*
 * Drops messages below a minimum level and hands the rest to one process-wide sink, or to stderr
 * while none is set. The printf-style calls build their text first and then take the same path
 * through write as the plain ones. LogCapture borrows the shared level and sink for its lifetime
 * and puts both back, so nested captures must end in the reverse order of their start.
 */
#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>

namespace engine {

namespace {

struct LogState {
    Log::Sink sink;
    LogLevel min_level = LogLevel::Info;
};

LogState& state() {
    static LogState s;
    return s;
}

std::string format_args(const char* format, va_list args) {
    // Measuring uses up the list it reads, so it runs on a copy and leaves args for the second
    // pass.
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n <= 0) return {};
    std::string text(size_t(n), '\0');
    // The size counts the terminator: "hp 7" gives n = 4 and a limit of 5, the zero landing on the
    // string's own.
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}

} // namespace

const char* Log::level_name(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::write(LogLevel level, std::string_view message) {
    LogState& s = state();
    // Relies on the enum's order: with Warning (2) as minimum, Info (1) stops here, before the
    // sink sees it.
    if (int(level) < int(s.min_level)) return;
    if (s.sink) {
        s.sink(level, message);
        return;
    }
    std::fprintf(stderr, "%s: %.*s\n", level_name(level), int(message.size()), message.data());
}

void Log::warningf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = format_args(format, args);
    va_end(args);
    write(LogLevel::Warning, text);
}

void Log::errorf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = format_args(format, args);
    va_end(args);
    write(LogLevel::Error, text);
}

Log::Sink Log::set_sink(Sink sink) {
    Sink previous = std::move(state().sink);
    state().sink = std::move(sink);
    return previous;
}

void Log::set_min_level(LogLevel level) { state().min_level = level; }
LogLevel Log::min_level() { return state().min_level; }

LogCapture::LogCapture() : previous_level_(Log::min_level()) {
    Log::set_min_level(LogLevel::Debug);
    previous_ = Log::set_sink([this](LogLevel level, std::string_view text) { lines_.push_back({level, std::string(text)}); });
}

// The sink holds `this`, so it is replaced before lines_ is destroyed.
LogCapture::~LogCapture() {
    Log::set_sink(std::move(previous_));
    Log::set_min_level(previous_level_);
}

bool LogCapture::contains(std::string_view fragment, LogLevel level) const {
    for (const Line& line : lines_)
        if (int(line.level) >= int(level) && line.text.find(fragment) != std::string::npos) return true;
    return false;
}

} // namespace engine
