#pragma once
#include "engine/render/Font.h"
#include "engine/render/GlyphAtlas.h"

#include <map>
#include <memory>
#include <string>

struct FT_LibraryRec_;
struct _FcConfig;

namespace engine {

// The fonts of the run and their shared glyph atlas. The default faces are
// DejaVu Sans and DejaVu Sans Bold (for titles), found through fontconfig,
// with the usual Debian paths as a fallback.
class FontLibrary {
public:
    static FontLibrary& shared();

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Null only when no font could be found at all (text then draws nothing).
    Font* regular();
    Font* bold();
    // A font file, loaded once; null when it cannot be read.
    Font* load(const std::string& path);
    // Some face other than `except` that has the letter, or null.
    Font* fallback_for(char32_t cp, const Font* except);

    GlyphAtlas& atlas() { return atlas_; }

    // The file of a family through fontconfig, or "" when none matches.
    std::string find_font_file(const std::string& family, bool bold);

private:
    FT_LibraryRec_* ft_ = nullptr;
    _FcConfig* fc_ = nullptr;  // our own configuration, released with the library
    GlyphAtlas atlas_;
    std::map<std::string, std::unique_ptr<Font>> fonts_;
    std::map<char32_t, Font*> fallbacks_;
    Font* regular_ = nullptr;
    Font* bold_ = nullptr;
    bool searched_regular_ = false, searched_bold_ = false;
};

} // namespace engine
