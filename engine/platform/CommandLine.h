#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Long options ("--name" or "--name VALUE"), each registered with one line of help.
class CommandLine {
public:
    void add_flag(std::string name, std::string help);
    void add_option(std::string name, std::string value_name, std::string help);

    // False with a message for an unknown option, a missing or empty value or a stray argument.
    bool parse(int argc, const char* const* argv, std::string& error);

    bool has(std::string_view name) const;
    std::string value(std::string_view name, std::string_view fallback = "") const;
    // The option's value as a whole number; nullopt when absent; error set when malformed.
    std::optional<long long> integer(std::string_view name, std::string& error) const;
    // The same, refused (error set, naming the option) unless it lies in [min, max].
    std::optional<long long> integer(std::string_view name, long long min, long long max, std::string& error) const;
    // A whole number of 0 or more, up to max (for values kept unsigned, such as seeds).
    std::optional<unsigned long long> natural(std::string_view name, unsigned long long max, std::string& error) const;
    // The option's value as a finite number; nullopt when absent; error set when malformed.
    std::optional<double> real(std::string_view name, std::string& error) const;

    std::string help_text(std::string_view program, std::string_view summary) const;

private:
    struct Option {
        std::string name, value_name, help;
        bool takes_value;
    };
    const Option* find(std::string_view name) const;
    std::vector<Option> options_;
    std::map<std::string, std::string, std::less<>> values_;
};

} // namespace engine
