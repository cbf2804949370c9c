/*
 * Turns text in a sectioned key=value layout into typed values and writes them back in the same
 * layout. Parsing walks the text line by line, hands each value to a ValueReader that moves a
 * cursor from left to right, and stores the result through set(). Sections sit in a vector that
 * keeps their order, while section_index_ maps names to places and key_index_ holds one map per
 * section, at the same place as its section. These three have to change together: erasing shifts
 * the places behind the gap, so the affected map is rebuilt. Disk access goes through SafeFile,
 * and the text passes through memory whole in both directions.
 */
#include "engine/core/ConfigFile.h"

#include "engine/core/Utf8.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>


namespace engine {

namespace fs = std::filesystem;

namespace {

// Lists inside lists are allowed, but not so deep that reading one could
// exhaust the stack.
constexpr int MAX_LIST_DEPTH = 32;

// The carriage return counts as blank so that trimming a line also removes the first half of a
// CR-LF line end.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The result is a view into the caller's characters, so it lives only as long as they do.
std::string_view trim(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

// None of the accepted characters can open a header, a comment or a quoted key, or be taken for
// the "=", so a plain key can stand bare. An empty key has to be quoted, since the reader takes a
// bare one only when something precedes the "=".
bool is_plain_key(std::string_view key) {
    if (key.empty()) return false;
    for (char c : key) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '-' || c == '.' || c == '/' || c == ':';
        if (!plain) return false;
    }
    return true;
}

// Backslashes and control characters are escaped so that nothing can break
// the line; quotes too inside quoted texts.
void write_escaped(std::string& out, std::string_view s, bool escape_quotes) {
    for (char ch : s) {
        // Where char is signed, the bytes of a multi-byte UTF-8 character are negative and would
        // pass the c < 0x20 test below; as unsigned they are copied through unchanged.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        case '"':
            if (escape_quotes) out += '\\';
            out += '"';
            break;
        default:
            if (c < 0x20 || c == 0x7F) {
                char code[8];
                std::snprintf(code, sizeof code, "\\u%04X", unsigned(c));
                out += code;
            } else {
                out += ch;
            }
        }
    }
}

void write_quoted(std::string& out, std::string_view s) {
    out += '"';
    write_escaped(out, s, true);
    out += '"';
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads the escape that starts at the backslash s[at]; false when it is not one.
bool read_escape(std::string_view s, size_t& at, std::string& out) {
    // A backslash that ends the text has nothing to escape.
    if (at + 1 >= s.size()) return false;
    const char kind = s[at + 1];
    // The cursor moves past the backslash and its letter even if the escape then turns out bad, so
    // callers give up on failure instead of reading on.
    at += 2;
    switch (kind) {
    case '\\': out += '\\'; return true;
    case '"': out += '"'; return true;
    case 'n': out += '\n'; return true;
    case 't': out += '\t'; return true;
    case 'r': out += '\r'; return true;
    case 'u': {
        if (at + 4 > s.size()) return false;
        char32_t code = 0;
        for (int i = 0; i < 4; ++i) {
            const int d = hex_digit(s[at + i]);
            if (d < 0) return false;
            // Each digit shifts the earlier ones up by one hex place: 00E9 gives 0, 0, 14, then 14
            // * 16 + 9 = 233.
            code = code * 16 + char32_t(d);
        }
        // Surrogate halves are not characters on their own and pairs are not joined here, so a
        // character above U+FFFF has to stand in the file as plain UTF-8.
        if (code >= 0xD800 && code <= 0xDFFF) return false;
        at += 4;
        utf8::append(out, code);
        return true;
    }
    default: return false;
    }
}

// One bad escape makes the whole result empty (nullopt); a bare quote is taken as an ordinary
// character.
std::optional<std::string> unescape(std::string_view s) {
    std::string out;
    for (size_t at = 0; at < s.size();) {
        if (s[at] == '\\') {
            if (!read_escape(s, at, out)) return std::nullopt;
        } else {
            out += s[at++];
        }
    }
    return out;
}

// Reads values from one line of text, left to right.
class ValueReader {
public:
    // Only the view is kept, so the text has to outlive the reader.
    explicit ValueReader(std::string_view s) : s_(s) {}

    void skip_blanks() {
        while (at_ < s_.size() && is_blank(s_[at_])) ++at_;
    }
    bool at_end() const { return at_ >= s_.size(); }
    size_t position() const { return at_; }
    bool take(char c) {
        if (at_end() || s_[at_] != c) return false;
        ++at_;
        return true;
    }

    // On success the cursor stands just after the closing quote, which lets parse() look for the
    // "=" behind a quoted key.
    std::optional<std::string> quoted() {
        if (!take('"')) return std::nullopt;
        std::string out;
        while (!at_end()) {
            const char c = s_[at_];
            if (c == '"') {
                ++at_;
                return out;
            }
            if (c == '\\') {
                if (!read_escape(s_, at_, out)) return std::nullopt;
            } else {
                out += c;
                ++at_;
            }
        }
        return std::nullopt;  // the text never closed
    }

    // The first character after the blanks decides the kind: a quote, an opening bracket, or else
    // a bare word. Blanks after the value are left for the caller to skip.
    std::optional<ConfigValue> value(int depth = 0) {
        skip_blanks();
        if (at_end()) return std::nullopt;
        if (s_[at_] == '"') {
            auto text = quoted();
            if (!text) return std::nullopt;
            return std::optional<ConfigValue>(std::in_place, std::move(*text));
        }
        if (s_[at_] == '[') return list(depth);
        return bare();
    }

private:
    std::optional<ConfigValue> list(int depth) {
        // The outermost list has depth 0, so 32 nested lists are read and a 33rd makes the whole
        // value fail.
        if (depth >= MAX_LIST_DEPTH) return std::nullopt;
        take('[');
        ConfigValue::List items;
        skip_blanks();
        if (take(']')) return std::optional<ConfigValue>(std::in_place, std::move(items));
        for (;;) {
            // A comma must be followed by an item: in "[1,]" this call meets the bracket, bare()
            // finds an empty token, and the list is refused.
            auto item = value(depth + 1);
            if (!item) return std::nullopt;
            items.push_back(std::move(*item));
            skip_blanks();
            if (take(']')) return std::optional<ConfigValue>(std::in_place, std::move(items));
            if (!take(',')) return std::nullopt;
        }
    }

    // A boolean or a number, up to the next blank, comma or closing bracket.
    std::optional<ConfigValue> bare() {
        const size_t start = at_;
        while (!at_end() && !is_blank(s_[at_]) && s_[at_] != ',' && s_[at_] != ']') ++at_;
        std::string_view token = s_.substr(start, at_ - start);
        if (token == "true") return std::optional<ConfigValue>(std::in_place, true);
        if (token == "false") return std::optional<ConfigValue>(std::in_place, false);
        // std::from_chars takes no leading plus, so "+5" is cut to "5". A second sign is left in
        // place, which makes "+-5" fail instead of reading as -5.
        if (token.size() > 1 && token[0] == '+' && token[1] != '-' && token[1] != '+') token.remove_prefix(1);
        if (token.empty()) return std::nullopt;
        const char* first = token.data();
        const char* last = token.data() + token.size();
        int64_t whole = 0;
        auto [end, err] = std::from_chars(first, last, whole);
        // The number has to use up the token. For "12.5" the integer read stops at the point and
        // the real read below takes over; "12abc" fails both.
        if (end == last && err == std::errc()) return std::optional<ConfigValue>(std::in_place, whole);
        // Reals, and whole numbers too large for 64 bits.
        double real = 0;
        // This also accepts "inf" and "nan", the words to_text() writes for such reals. A
        // magnitude no double can hold, such as 1e999, is an error.
        auto [real_end, real_err] = std::from_chars(first, last, real);
        if (real_end == last && real_err == std::errc()) return std::optional<ConfigValue>(std::in_place, real);
        return std::nullopt;
    }

    std::string_view s_;
    size_t at_ = 0;
};

} // namespace

// ---------------------------------------------------------------- ConfigValue

int64_t ConfigValue::to_integer(int64_t fallback) const {
    // kind() is the variant's index cast to Kind, so the order of the enum has to match the order
    // of the variant's types; otherwise the std::get calls here would throw.
    switch (kind()) {
    case Kind::Boolean: return std::get<bool>(value_) ? 1 : 0;
    case Kind::Integer: return std::get<int64_t>(value_);
    case Kind::Real: {
        const double d = std::get<double>(value_);
        // Not-a-number compares false with everything, so it would slip past both range checks and
        // reach the cast.
        if (std::isnan(d)) return fallback;
        // 2^63 is the first double past the range.
        if (d >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
        // Casting a double outside the range is undefined, hence both checks come first. -2^63
        // itself fits and equals the minimum returned here.
        if (d <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
        return static_cast<int64_t>(d);
    }
    case Kind::Text: {
        // The text is read as a file value: "42" gives 42 and " 12.9 " gives 12. Only number kinds
        // go on, so the text "true" gives the fallback although the boolean true gives 1, and the
        // recursion ends after one step.
        auto number = parse(std::get<std::string>(value_));
        if (number && (number->kind() == Kind::Integer || number->kind() == Kind::Real))
            return number->to_integer(fallback);
        return fallback;
    }
    case Kind::List: return fallback;
    }
    return fallback;
}

std::string ConfigValue::to_text() const {
    std::string out;
    switch (kind()) {
    case Kind::Boolean: out = std::get<bool>(value_) ? "true" : "false"; break;
    case Kind::Integer: out = std::to_string(std::get<int64_t>(value_)); break;
    case Kind::Real: {
        const double d = std::get<double>(value_);
        if (std::isnan(d)) return "nan";
        if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
        char buf[32];
        // Without a precision, std::to_chars writes the shortest digits that read back as the same
        // double: 0.1 stays "0.1", and 3.0 comes out as "3" before the suffix is added.
        auto [end, err] = std::to_chars(buf, buf + sizeof buf, d);
        out.assign(buf, err == std::errc() ? end : buf);
        // Keep it a real when read back.
        if (out.find_first_of(".e") == std::string::npos) out += ".0";
        break;
    }
    case Kind::Text: write_quoted(out, std::get<std::string>(value_)); break;
    case Kind::List: {
        out += '[';
        const List& items = std::get<List>(value_);
        for (size_t i = 0; i < items.size(); ++i) {
            if (i > 0) out += ", ";
            out += items[i].to_text();
        }
        out += ']';
        break;
    }
    }
    return out;
}

std::optional<ConfigValue> ConfigValue::parse(std::string_view text) {
    ValueReader reader(text);
    auto value = reader.value();
    reader.skip_blanks();
    // The value has to fill the text, so "12 13" is refused although its start is readable.
    if (!value || !reader.at_end()) return std::nullopt;
    return value;
}

// Kinds have to match as well: the integer 1 differs from the real 1.0, and a not-a-number real
// differs even from itself.
bool ConfigValue::operator==(const ConfigValue& other) const { return value_ == other.value_; }

// ---------------------------------------------------------------- ConfigFile

size_t ConfigFile::find_section(std::string_view name) const {
    // An absent name gives sections_.size(), which is also the place a newly appended section will
    // take; set() relies on that.
    const auto it = section_index_.find(name);
    return it == section_index_.end() ? sections_.size() : it->second;
}

void ConfigFile::reindex_sections() {
    section_index_.clear();
    for (size_t i = 0; i < sections_.size(); ++i) section_index_.emplace(sections_[i].name, i);
}

// The section must already have its entry in key_index_. Keys are unique within a section, so each
// gets exactly one place.
void ConfigFile::reindex_keys(size_t section) {
    Index& keys = key_index_[section];
    keys.clear();
    const std::vector<Entry>& values = sections_[section].values;
    for (size_t i = 0; i < values.size(); ++i) keys.emplace(values[i].first, i);
}

bool ConfigFile::has_section(std::string_view section) const { return find_section(section) < sections_.size(); }

void ConfigFile::clear() {
    sections_.clear();
    section_index_.clear();
    key_index_.clear();
}

const ConfigValue* ConfigFile::get(std::string_view section, std::string_view key) const {
    const size_t s = find_section(section);
    if (s == sections_.size()) return nullptr;
    const auto it = key_index_[s].find(key);
    // The pointer leads into the section's vector, which may move when a key is added, so it
    // should not be kept across changes to the content.
    return it == key_index_[s].end() ? nullptr : &sections_[s].values[it->second].second;
}

void ConfigFile::set(std::string_view section, std::string_view key, ConfigValue value) {
    size_t s = find_section(section);
    if (s == sections_.size()) {
        sections_.push_back(Section{std::string(section), {}});
        key_index_.emplace_back();
        // s still holds the size from before the push, which is the new section's place.
        section_index_.emplace(sections_.back().name, s);
    }
    std::vector<Entry>& values = sections_[s].values;
    // values.size() is the place a new key would take, so a third key gets 2. If the key exists,
    // try_emplace changes nothing and the iterator gives its old place, where the value is
    // replaced.
    const auto [it, added] = key_index_[s].try_emplace(std::string(key), values.size());
    if (added) values.emplace_back(std::string(key), std::move(value));
    else values[it->second].second = std::move(value);
}

bool ConfigFile::erase_key(std::string_view section, std::string_view key) {
    const size_t s = find_section(section);
    if (s == sections_.size()) return false;
    // Removing an entry moves the later ones down by one, so the section's key map is rebuilt. The
    // section stays, even with no keys left.
    if (std::erase_if(sections_[s].values, [&](const Entry& e) { return e.first == key; }) == 0) return false;
    reindex_keys(s);
    return true;
}

bool ConfigFile::erase_section(std::string_view section) {
    const size_t s = find_section(section);
    if (s == sections_.size()) return false;
    sections_.erase(sections_.begin() + std::ptrdiff_t(s));
    // Dropping the map at the same place keeps both vectors in step. The other key maps hold
    // places inside their own sections and stay right; only the section map needs rebuilding.
    key_index_.erase(key_index_.begin() + std::ptrdiff_t(s));
    reindex_sections();
    return true;
}

std::string ConfigFile::to_text() const {
    std::string out;
    for (size_t i = 0; i < sections_.size(); ++i) {
        const Section& s = sections_[i];
        if (i > 0) out += '\n';
        out += '[';
        // Quotes stay bare here because the reader ends a name at the line's last bracket. The
        // unnamed section is written as "[]" and reads back as the empty name.
        write_escaped(out, s.name, false);
        out += "]\n\n";
        for (const Entry& e : s.values) {
            if (is_plain_key(e.first)) out += e.first;
            else write_quoted(out, e.first);
            out += '=';
            out += e.second.to_text();
            out += '\n';
        }
    }
    return out;
}

FileResult ConfigFile::parse(std::string_view text, std::string_view source) {
    clear();
    std::string section;  // keys before any header go to the unnamed section
    int bad_lines = 0;
    size_t first_bad_line = 0;
    std::string first_error;
    const auto complain = [&](size_t line, const std::string& what) {
        // Only the first bad line is described; later ones are just counted.
        if (bad_lines++ > 0) return;
        first_bad_line = line;
        first_error = std::string(source) + ":" + std::to_string(line) + ": " + what;
    };
    // Some editors start a UTF-8 file with a byte-order mark.
    constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
    if (text.substr(0, BYTE_ORDER_MARK.size()) == BYTE_ORDER_MARK) text.remove_prefix(BYTE_ORDER_MARK.size());

    size_t line_number = 0;
    // With "<=" a last line without a newline is still read; start then becomes text.size() + 1
    // and ends the loop.
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = trim(text.substr(start, end - start));
        start = end + 1;
        ++line_number;

        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            // The name runs to the last bracket and keeps its blanks, so "[a]b]" names the section
            // "a]b".
            auto name = line.size() >= 2 && line.back() == ']' ? unescape(line.substr(1, line.size() - 2))
                                                               : std::nullopt;
            if (!name) {
                complain(line_number, "a section header that cannot be read");
                continue;
            }
            section = std::move(*name);
            // A repeated header continues the earlier section, and a header with no keys still
            // leaves an empty section.
            if (!has_section(section)) {
                section_index_.emplace(section, sections_.size());
                sections_.push_back(Section{section, {}});
                key_index_.emplace_back();
            }
            continue;
        }

        // A quoted key may hold anything, even nothing; a bare one runs up to the "=".
        ValueReader reader(line);
        std::optional<std::string> key;
        if (line.front() == '"') {
            key = reader.quoted();
        } else if (size_t eq = line.find('='); eq != std::string_view::npos && eq > 0) {
            // For "speed = 3" the key is "speed" and the new reader starts at "= 3", so bare and
            // quoted keys both arrive at the same check for "=". The first "=" splits the line;
            // later ones belong to the value.
            key = std::string(trim(line.substr(0, eq)));
            reader = ValueReader(line.substr(eq));
        }
        reader.skip_blanks();
        if (!key || !reader.take('=')) {
            complain(line_number, "expected key=value");
            continue;
        }
        auto value = reader.value();
        reader.skip_blanks();
        // Anything left after the value spoils the line, so "a=1 ; note" is refused: comments need
        // a line of their own.
        if (!value || !reader.at_end()) {
            complain(line_number, "the value of \"" + *key + "\" cannot be read");
            continue;
        }
        set(section, *key, std::move(*value));
    }

    if (bad_lines == 0) return {};
    // The first is already described, so three bad lines add "(and 2 more bad lines)".
    if (bad_lines > 1) first_error += " (and " + std::to_string(bad_lines - 1) + " more bad lines)";
    return {FileResult::Status::Failed, first_error, first_bad_line};
}

FileResult ConfigFile::load(const fs::path& path, size_t max_bytes) {
    // Clearing before the read means a failed read leaves nothing of the previous content, whereas
    // a failed parse keeps the lines it understood.
    clear();
    std::string text;
    const FileResult read = SafeFile::read(path, text, max_bytes);
    if (!read.ok()) return read;
    return parse(text, path.string());
}

FileResult ConfigFile::save(const fs::path& path) const { return SafeFile::replace(path, to_text()); }

} // namespace engine
