#include "engine/platform/CommandLine.h"

#include <charconv>
#include <cstdlib>

namespace engine {

void CommandLine::add_flag(std::string name, std::string help) {
    options_.push_back({std::move(name), "", std::move(help), false});
}

void CommandLine::add_option(std::string name, std::string value_name, std::string help) {
    options_.push_back({std::move(name), std::move(value_name), std::move(help), true});
}

const CommandLine::Option* CommandLine::find(std::string_view name) const {
    for (auto& s : options_)
        if (s.name == name) return &s;
    return nullptr;
}

bool CommandLine::parse(int argc, const char* const* argv, std::string& error) {
    values_.clear();
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg.size() < 3 || arg.substr(0, 2) != "--") {
            error = "unexpected argument '" + std::string(arg) + "' (try --help)";
            return false;
        }
        std::string_view name = arg.substr(2);
        std::string inline_value;
        bool has_inline = false;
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
            values_[option->name] = "";
            continue;
        }
        if (has_inline) {
            values_[option->name] = inline_value;
        } else if (i + 1 < argc) {
            values_[option->name] = argv[++i];
        } else {
            error = "option --" + option->name + " needs a value (" + option->value_name + ")";
            return false;
        }
    }
    return true;
}

bool CommandLine::has(std::string_view name) const { return values_.find(name) != values_.end(); }

std::string CommandLine::value(std::string_view name, std::string_view fallback) const {
    auto it = values_.find(name);
    return it == values_.end() ? std::string(fallback) : it->second;
}

std::optional<long long> CommandLine::integer(std::string_view name, std::string& error) const {
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    const std::string& v = it->second;
    long long out = 0;
    auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    if (ec != std::errc() || ptr != v.data() + v.size() || v.empty()) {
        error = "option --" + std::string(name) + " expects a whole number, not '" + v + "'";
        return std::nullopt;
    }
    return out;
}

std::optional<double> CommandLine::real(std::string_view name, std::string& error) const {
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    const std::string& v = it->second;
    char* end = nullptr;
    double out = std::strtod(v.c_str(), &end);
    if (v.empty() || end != v.c_str() + v.size()) {
        error = "option --" + std::string(name) + " expects a number, not '" + v + "'";
        return std::nullopt;
    }
    return out;
}

std::string CommandLine::help_text(std::string_view program, std::string_view summary) const {
    std::string out = std::string(summary) + "\n\nUsage: " + std::string(program) + " [options]\n\nOptions:\n";
    size_t width = 0;
    for (auto& s : options_) width = std::max(width, s.name.size() + (s.takes_value ? s.value_name.size() + 1 : 0));
    for (auto& s : options_) {
        std::string left = "--" + s.name + (s.takes_value ? " " + s.value_name : "");
        out += "  " + left + std::string(width + 4 - left.size() + 2, ' ') + s.help + "\n";
    }
    return out;
}

} // namespace engine
