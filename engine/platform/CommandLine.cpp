/*
 * Turns the program's arguments into a map from option name to text, checked against the options
 * registered beforehand. Registration has to come before parse(), which refuses names it does not
 * know; the typed getters then convert the stored text when asked. A getter that returns nothing
 * leaves the error untouched if the option was absent and sets it if the text was bad, so callers
 * tell the two apart by the error.
 */
#include "engine/platform/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace engine {

void CommandLine::add_flag(std::string name, std::string help) {
    options_.push_back({std::move(name), "", std::move(help), false});
}

void CommandLine::add_option(std::string name, std::string value_name, std::string help) {
    options_.push_back({std::move(name), std::move(value_name), std::move(help), true});
}

// The pointer aims into options_, so it holds only until another option is registered.
const CommandLine::Option* CommandLine::find(std::string_view name) const {
    for (auto& s : options_)
        if (s.name == name) return &s;
    return nullptr;
}

bool CommandLine::parse(int argc, const char* const* argv, std::string& error) {
    // A second parse starts from nothing. After a failure the options read before the bad one stay
    // in the map.
    values_.clear();
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Three characters is the shortest option, such as "--a"; a bare "--" is refused like any
        // stray word.
        if (arg.size() < 3 || arg.substr(0, 2) != "--") {
            error = "unexpected argument '" + std::string(arg) + "' (try --help)";
            return false;
        }
        std::string_view name = arg.substr(2);
        std::string inline_value;
        bool has_inline = false;
        // Only the first '=' splits, so "--name=a=b" gives the name "name" and the value "a=b".
        if (auto eq = name.find('='); eq != std::string_view::npos) {
            inline_value = std::string(name.substr(eq + 1));
            name = name.substr(0, eq);
            has_inline = true;
        }
        const Option* option = find(name);
        if (!option) {
            error = "unknown option --" + std::string(name) + " (try --help)";
            return false;
        }
        if (!option->takes_value) {
            if (has_inline) {
                error = "option --" + option->name + " takes no value";
                return false;
            }
            // A flag is stored with empty text, so its presence in the map is what has() reports.
            values_[option->name] = "";
            continue;
        }
        std::string value;
        if (has_inline) {
            value = inline_value;
        } else if (i + 1 < argc) {
            // The next argument is taken whatever it looks like, so "--name --other" gives name
            // the value "--other". Stepping i keeps it from being read again as an option.
            value = argv[++i];
        } else {
            error = "option --" + option->name + " needs a value (" + option->value_name + ")";
            return false;
        }
        // No option means anything by an empty value: "--user-dir ''" must not quietly
        // stand for no option at all (the real per-user folder).
        if (value.empty()) {
            error = "option --" + option->name + " needs a value (" + option->value_name + "), not an empty one";
            return false;
        }
        // An option given twice keeps its last value.
        values_[option->name] = std::move(value);
    }
    return true;
}

bool CommandLine::has(std::string_view name) const { return values_.find(name) != values_.end(); }

std::string CommandLine::value(std::string_view name, std::string_view fallback) const {
    auto it = values_.find(name);
    return it == values_.end() ? std::string(fallback) : it->second;
}

namespace {

// The whole text must be the number: no sign the type cannot hold, no spaces, no trailing junk.
template <class T>
bool whole(const std::string& text, T& out) {
    // from_chars stops at the first character that does not fit: "12x" parses as 12 but leaves ptr
    // at the 'x', so the comparison with the end refuses it. A number too large for T comes back
    // as an error in ec.
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}

} // namespace

std::optional<long long> CommandLine::integer(std::string_view name, std::string& error) const {
    return integer(name, std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max(), error);
}

std::optional<long long> CommandLine::integer(std::string_view name, long long min, long long max,
                                              std::string& error) const {
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    const std::string& v = it->second;
    long long out = 0;
    if (!whole(v, out) || out < min || out > max) {
        error = "--" + std::string(name) + " expects a whole number";
        // The range is named only when the caller narrowed it; the overload without limits passes
        // the type's own extremes.
        if (min != std::numeric_limits<long long>::min() || max != std::numeric_limits<long long>::max())
            error += " from " + std::to_string(min) + " to " + std::to_string(max);
        error += ", not '" + v + "'";
        return std::nullopt;
    }
    return out;
}

std::optional<unsigned long long> CommandLine::natural(std::string_view name, unsigned long long max,
                                                       std::string& error) const {
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    const std::string& v = it->second;
    unsigned long long out = 0;
    if (!whole(v, out) || out > max) {
        error = "--" + std::string(name) + " expects a whole number from 0 to " + std::to_string(max) + ", not '" +
                v + "'";
        return std::nullopt;
    }
    return out;
}

std::optional<double> CommandLine::real(std::string_view name, std::string& error) const {
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    const std::string& v = it->second;
    double out = 0;
    // from_chars accepts "inf" and "nan" for a double, hence the separate finite test.
    if (!whole(v, out) || !std::isfinite(out)) {
        error = "--" + std::string(name) + " expects a number, not '" + v + "'";
        return std::nullopt;
    }
    return out;
}

std::string CommandLine::help_text(std::string_view program, std::string_view summary) const {
    std::string out = std::string(summary) + "\n\nUsage: " + std::string(program) + " [options]\n\nOptions:\n";
    size_t width = 0;
    // The width counts the name plus, for an option with a value, a space and the value's name:
    // "memory-every N" makes 14.
    for (auto& s : options_) width = std::max(width, s.name.size() + (s.takes_value ? s.value_name.size() + 1 : 0));
    for (auto& s : options_) {
        std::string left = "--" + s.name + (s.takes_value ? " " + s.value_name : "");
        // The longest entry is width + 2 characters with its dashes, so the padding is at least 4
        // and the subtraction cannot wrap. With width 14, "--memory-every N" takes 16 and gets 4
        // spaces, and "--help" takes 6 and gets 14, so both help texts start in the same column.
        out += "  " + left + std::string(width + 4 - left.size() + 2, ' ') + s.help + "\n";
    }
    return out;
}

} // namespace engine
