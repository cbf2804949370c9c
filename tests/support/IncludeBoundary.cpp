/*
 * Finds forbidden includes by reading source text line by line, without running the preprocessor,
 * so an include under an #if counts whatever its condition. The engine is scanned first, keeping
 * what each of its headers includes; from that, the headers that reach a third-party one are
 * worked out, and only then are the game's files checked against the result. The steps meet on
 * paths relative to the root, so an engine header is followed only when it is included by that
 * same path.
 */
#include "tests/support/IncludeBoundary.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <string_view>

namespace testing_support {

namespace fs = std::filesystem;

namespace {

// Each name serves twice: as a folder to scan under the root and, with a '/' added, as the prefix
// that marks a game header in an engine file. A game folder left out here escapes both checks.
const char* const GAME_FOLDERS[] = {"comun", "menu", "senderos", "rivera", "app"};

struct Include {
    int line = 0;
    std::string name;  // as written: <SDL.h>, "engine/core/Node.h", or a macro such as FT_FREETYPE_H
    std::string path;  // without the brackets or quotes
};

// The include on a line, if it is one: `#include <a>`, `#include "a"` or
// `#include MACRO`, with any spaces around the '#'.
bool parse_include(std::string_view line, Include& out) {
    auto skip_spaces = [&] {
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    };
    skip_spaces();
    if (!line.starts_with('#')) return false;
    line.remove_prefix(1);
    skip_spaces();
    if (!line.starts_with("include")) return false;
    line.remove_prefix(7);
    // The word must end here, so #include_next is refused, while #include<a> with no space is
    // accepted.
    if (!line.empty() && (std::isalnum(static_cast<unsigned char>(line.front())) || line.front() == '_')) return false;
    skip_spaces();
    if (line.empty()) return false;
    char open = line.front();
    if (open == '<' || open == '"') {
        // The search starts after the opening mark, or a quote would match itself. For "a.h" the
        // close is at 4, so the path is the 3 characters from 1 and the name is all 5.
        size_t close = line.find(open == '<' ? '>' : '"', 1);
        if (close == std::string_view::npos) return false;
        out.path = std::string(line.substr(1, close - 1));
        out.name = std::string(line.substr(0, close + 1));
        return true;
    }
    // A macro is not expanded: its own name becomes the path, which is how FT_FREETYPE_H can match
    // the "FT_" prefix.
    size_t n = 0;
    while (n < line.size() && (std::isalnum(static_cast<unsigned char>(line[n])) || line[n] == '_')) ++n;
    if (n == 0) return false;
    out.path = out.name = std::string(line.substr(0, n));
    return true;
}

// Line numbers start at 1, and a file that cannot be opened gives an empty list.
std::vector<Include> includes_of(const fs::path& file) {
    std::vector<Include> out;
    std::ifstream in(file);
    std::string text;
    for (int n = 1; std::getline(in, text); ++n) {
        Include inc;
        if (!parse_include(text, inc)) continue;
        inc.line = n;
        out.push_back(std::move(inc));
    }
    return out;
}

// The third-party library an include belongs to, or empty when it is none the engine keeps.
std::string third_party(const std::string& path) {
    struct Family { const char* library; std::vector<const char*> prefixes; };
    // Prefixes match from the start of the path and are case-sensitive. "GLES" has no slash so
    // that it covers GLES2/ and GLES3/ alike.
    static const Family families[] = {
        {"SDL", {"SDL.h", "SDL_", "SDL2/"}},
        {"GL", {"GL/", "GLES", "OpenGL/"}},
        {"epoxy", {"epoxy/"}},
        {"Bullet", {"btBullet", "LinearMath/", "BulletCollision/", "BulletDynamics/", "BulletSoftBody/", "bullet/"}},
        {"FreeType", {"ft2build.h", "freetype/", "FT_"}},
        {"Fontconfig", {"fontconfig/"}},
        {"Ogg", {"ogg/"}},
        {"Theora", {"theora/"}},
        {"Vorbis", {"vorbis/"}},
    };
    for (const Family& f : families)
        for (const char* prefix : f.prefixes)
            if (path.starts_with(prefix)) return f.library;
    return "";
}

bool is_source(const fs::path& p) {
    static const std::set<std::string> extensions = {".h", ".hpp", ".inl", ".c", ".cc", ".cpp"};
    return extensions.count(p.extension().string()) != 0;
}

// A missing folder gives an empty list. The sort is needed because directory iteration has no set
// order; with it, breaches come out in the same order on each run.
std::vector<fs::path> sources_under(const fs::path& dir) {
    std::vector<fs::path> out;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    for (auto& entry : fs::recursive_directory_iterator(dir, ec))
        if (entry.is_regular_file() && is_source(entry.path())) out.push_back(entry.path());
    std::sort(out.begin(), out.end());
    return out;
}

// Gives names such as "engine/core/Node.h", the form includes are written in, so they can serve as
// keys to look up an include's path.
std::string name_in(const fs::path& file, const fs::path& root) { return file.lexically_relative(root).generic_string(); }

} // namespace

BoundaryScan scan_include_boundary(const fs::path& root) {
    BoundaryScan scan;

    // The engine: no game header; and which of its headers bring a third-party one in.
    std::map<std::string, std::vector<Include>> engine_headers;
    for (const fs::path& file : sources_under(root / "engine")) {
        ++scan.engine_files;
        std::string name = name_in(file, root);
        std::vector<Include> includes = includes_of(file);
        for (const Include& inc : includes)
            for (const char* game : GAME_FOLDERS)
                if (inc.path.starts_with(std::string(game) + "/"))
                    scan.breaches.push_back({name, inc.line, "the engine includes the game's " + inc.name});
        // Only headers can pass an include on to other files, so a .cpp, .c or .cc file is left
        // out of the map.
        if (file.extension() != ".cpp" && file.extension() != ".c" && file.extension() != ".cc")
            engine_headers[name] = std::move(includes);
    }
    // header -> the third-party include it reaches, directly or through other engine headers
    std::map<std::string, std::string> reaches;
    // Repeats until a round adds nothing, since a header may be visited before the one it depends
    // on. If a.h includes b.h and b.h includes SDL.h, the first round marks b.h, the second a.h,
    // and the third ends the loop. Headers that include each other cannot keep it going, as each
    // is marked once at most.
    for (bool grew = true; grew;) {
        grew = false;
        for (auto& [header, includes] : engine_headers) {
            if (reaches.count(header)) continue;
            for (const Include& inc : includes) {
                std::string found;
                // The third-party include is handed on unchanged along the chain, so the final
                // message names it and not the header in between.
                if (!third_party(inc.path).empty()) found = inc.name;
                else if (auto it = reaches.find(inc.path); it != reaches.end()) found = it->second;
                if (found.empty()) continue;
                reaches[header] = found;
                grew = true;
                break;
            }
        }
    }

    // The game: no third-party header the engine keeps, directly or through the engine.
    for (const char* game : GAME_FOLDERS)
        for (const fs::path& file : sources_under(root / game)) {
            ++scan.game_files;
            std::string name = name_in(file, root);
            for (const Include& inc : includes_of(file)) {
                // A direct third-party include is tested first, and the else keeps each include to
                // one breach at most.
                if (std::string library = third_party(inc.path); !library.empty()) {
                    scan.breaches.push_back({name, inc.line, "a game file includes " + inc.name + " (" + library +
                                                                 "), which only the engine may use"});
                } else if (auto it = reaches.find(inc.path); it != reaches.end()) {
                    scan.breaches.push_back({name, inc.line, "a game file includes " + inc.name + ", private to the engine: it brings in " +
                                                                 it->second});
                }
            }
        }
    return scan;
}

} // namespace testing_support
