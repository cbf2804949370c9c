#pragma once
#include "engine/core/SafeFile.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// One typed value of a configuration file: a boolean, a whole number, a real
// number, a text or a list of values.
class ConfigValue {
public:
    enum class Kind { Boolean, Integer, Real, Text, List };
    using List = std::vector<ConfigValue>;

    ConfigValue() : value_(int64_t{0}) {}
    ConfigValue(bool b) : value_(b) {}
    ConfigValue(int i) : value_(int64_t{i}) {}
    ConfigValue(int64_t i) : value_(i) {}
    ConfigValue(double d) : value_(d) {}
    ConfigValue(std::string s) : value_(std::move(s)) {}
    ConfigValue(const char* s) : value_(std::string(s)) {}
    ConfigValue(List items) : value_(std::move(items)) {}

    Kind kind() const { return static_cast<Kind>(value_.index()); }

    // The value as a whole number: integers as they are, reals cut toward zero
    // (and held to the range), booleans as 0 or 1, a text that holds a number
    // read as one; anything else (a list, other text, not-a-number) gives the fallback.
    int64_t to_integer(int64_t fallback) const;
    // The text, or null when the value is not a text.
    const std::string* text() const { return std::get_if<std::string>(&value_); }
    // The items, or null when the value is not a list.
    const List* list() const { return std::get_if<List>(&value_); }

    // The value as the file writes it ("12", "\"Ana\"", "[1, 2]").
    std::string to_text() const;
    // A value written as the file writes it (spaces around it allowed); none
    // when the text is not one.
    static std::optional<ConfigValue> parse(std::string_view text);

    bool operator==(const ConfigValue& other) const;

private:
    std::variant<bool, int64_t, double, std::string, List> value_;
};

// A sectioned key-value configuration file, read whole and written whole.
//
// The text it writes:
//
//     [section]
//
//     number=12
//     name="Ana \"la\" Gómez"
//     names=["Ana", "Beto"]
//
//     [next section]
//
//     empty=[]
//
// A header is the section name between square brackets, followed by one empty
// line; each value is one line "key=value"; every section after the first is
// preceded by one more empty line. Texts are quoted, with a backslash before a
// quote or a backslash; control characters are written as \n, \t, \r or
// \u00XX so that every value stays on its line. Section names escape
// backslashes and control characters the same way. A key made of anything but
// letters, digits and _ - . / : is written quoted like a text.
//
// Sections and keys keep the order in which they were first set or read.
//
// The reader is tolerant: it takes sections and keys in any order, spaces
// around the "=", CR-LF line ends, a UTF-8 byte-order mark at the start and
// comment lines starting with ';' or '#'.
// A line it cannot make sense of is skipped and reported (file and line) as a
// failure, and the lines it could read are kept; the caller decides whether
// to use them.
class ConfigFile {
public:
    using Entry = std::pair<std::string, ConfigValue>;
    struct Section {
        std::string name;
        std::vector<Entry> values;
    };

    const std::vector<Section>& sections() const { return sections_; }
    bool has_section(std::string_view section) const;
    // The value, or null when the section or the key is absent.
    const ConfigValue* get(std::string_view section, std::string_view key) const;
    // Sets a value; a new section or key goes last, an existing key keeps its place.
    void set(std::string_view section, std::string_view key, ConfigValue value);
    bool erase_key(std::string_view section, std::string_view key);
    bool erase_section(std::string_view section);
    void clear();

    // The whole content in the file's text layout.
    std::string to_text() const;
    // Replaces the content with what the text holds. `source` names it in errors.
    FileResult parse(std::string_view text, std::string_view source);

    // Most bytes `load` reads unless told otherwise.
    static constexpr size_t MAX_FILE_BYTES = size_t{1} << 20;

    // Replaces the content with the file's. A file that does not exist gives
    // Missing and leaves the content empty. Only a regular file (or a link to
    // one) of at most `max_bytes` is read: anything else (a folder, a named
    // pipe, a device, a larger file) fails at once, naming the file, with the
    // content left empty.
    FileResult load(const std::filesystem::path& path, size_t max_bytes = MAX_FILE_BYTES);
    // Writes the whole content at once (SafeFile::replace), so a crash, a kill,
    // a full disk or another process saving to the same path leaves either
    // the old file or one whole new one, never half of one, and no temporary.
    // Creates the folder when it is missing. On failure the old file is left as it was.
    FileResult save(const std::filesystem::path& path) const;

private:
    // Lookups by name take constant time, so reading a file is linear in its size.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Index = std::unordered_map<std::string, size_t, NameHash, std::equal_to<>>;

    size_t find_section(std::string_view name) const;
    void reindex_sections();
    void reindex_keys(size_t section);

    std::vector<Section> sections_;
    Index section_index_;               // section name -> its place in sections_
    std::vector<Index> key_index_;      // per section: key -> its place in values
};

} // namespace engine
