/*
 * Finds font files through fontconfig or fixed paths, opens them with FreeType, and keeps each
 * result under its path. The default faces are searched for on first use and remembered, and a
 * letter they lack is looked up across the installed fonts and remembered too. The library owns
 * the Font objects; callers get plain pointers that stay valid as long as it lives.
 */
#include "engine/render/FontLibrary.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <fstream>

namespace engine {

static const char* const REGULAR_PATHS[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
};
static const char* const BOLD_PATHS[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
};

FontLibrary& FontLibrary::shared() {
    static FontLibrary library;
    return library;
}

// Either handle may stay null: without FreeType load() gives null for every path, and without
// fontconfig find_font_file() gives an empty string, so regular() and bold() go on to the fixed
// paths.
FontLibrary::FontLibrary() {
    if (FT_Init_FreeType(&ft_) != 0) ft_ = nullptr;
    fc_ = FcInitLoadConfigAndFonts();
}

FontLibrary::~FontLibrary() {
    fonts_.clear();  // faces before the library
    if (ft_) FT_Done_FreeType(ft_);
    if (fc_) FcConfigDestroy(fc_);
}

std::string FontLibrary::find_font_file(const std::string& family, bool bold) {
    std::string found;
    if (!fc_) return found;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!pattern) return found;
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    // FcFontMatch expects a pattern that has been through both substitutions, so they come before
    // it.
    FcConfigSubstitute(fc_, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    if (FcPattern* match = FcFontMatch(fc_, pattern, &result)) {
        FcChar8* file = nullptr;
        FcChar8* got_family = nullptr;
        // A match of another family is only a guess: accept it only as the family asked for.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            FcPatternGetString(match, FC_FAMILY, 0, &got_family) == FcResultMatch &&
            family == reinterpret_cast<const char*>(got_family))
            found = reinterpret_cast<const char*>(file);
        // The file and family strings belong to the match; the path was copied into `found` before
        // this.
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return found;
}

Font* FontLibrary::load(const std::string& path) {
    if (!ft_ || path.empty()) return nullptr;
    auto it = fonts_.find(path);
    if (it != fonts_.end()) return it->second.get();
    FT_Face face = nullptr;
    if (FT_New_Face(ft_, path.c_str(), 0, &face) != 0 || !face) {
        // The failure is kept as a null entry, so a bad path is not opened again.
        fonts_[path] = nullptr;
        return nullptr;
    }
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    auto font = std::make_unique<Font>(*this, face, path);
    Font* raw = font.get();
    fonts_[path] = std::move(font);
    return raw;
}

static bool readable(const char* path) { return std::ifstream(path).good(); }

Font* FontLibrary::regular() {
    if (!searched_regular_) {
        // Set before the search, so a failed search and its message happen once, not at each text
        // draw.
        searched_regular_ = true;
        regular_ = load(find_font_file("DejaVu Sans", false));
        for (const char* p : REGULAR_PATHS)
            if (!regular_ && readable(p)) regular_ = load(p);
        if (!regular_) std::fprintf(stderr, "render: DejaVu Sans not found; text will not be drawn\n");
    }
    return regular_;
}

Font* FontLibrary::bold() {
    if (!searched_bold_) {
        searched_bold_ = true;
        bold_ = load(find_font_file("DejaVu Sans", true));
        // Comparing pointers is enough, since load() returns the same Font for the same path.
        if (bold_ && bold_ == regular()) bold_ = nullptr;  // fontconfig gave the regular face
        for (const char* p : BOLD_PATHS)
            if (!bold_ && readable(p)) bold_ = load(p);
        if (!bold_) bold_ = regular();
    }
    return bold_;
}

Font* FontLibrary::fallback_for(char32_t cp, const Font* except) {
    auto it = fallbacks_.find(cp);
    if (it != fallbacks_.end()) return it->second == except ? nullptr : it->second;
    Font* chosen = nullptr;
    for (Font* f : {regular(), bold()})
        if (f && f != except && f->has_glyph(cp)) chosen = f;
    if (!chosen && fc_) {
        // Ask fontconfig for any face that covers the letter.
        FcPattern* pattern = FcPatternCreate();
        FcCharSet* set = FcCharSetCreate();
        FcCharSetAddChar(set, static_cast<FcChar32>(cp));
        FcPatternAddCharSet(pattern, FC_CHARSET, set);
        FcConfigSubstitute(fc_, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result;
        if (FcPattern* match = FcFontMatch(fc_, pattern, &result)) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
                Font* f = load(reinterpret_cast<const char*>(file));
                // Fontconfig returns its nearest match even when no font covers the letter, so the
                // glyph is checked again.
                if (f && f != except && f->has_glyph(cp)) chosen = f;
            }
            FcPatternDestroy(match);
        }
        FcCharSetDestroy(set);
        FcPatternDestroy(pattern);
    }
    // A null answer is kept as well, which spares a fontconfig search each time the missing letter
    // is drawn.
    fallbacks_[cp] = chosen;
    return chosen;
}

} // namespace engine
