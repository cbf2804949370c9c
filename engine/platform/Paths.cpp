#include "engine/platform/Paths.h"

#include <SDL.h>

#include <system_error>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

bool Paths::is_data_dir(const fs::path& dir) {
    std::error_code ec;
    return fs::is_directory(dir / "rivera" / "datos", ec) && fs::is_directory(dir / "senderos" / "datos", ec);
}

fs::path Paths::executable_dir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) return exe.parent_path();
    if (char* base = SDL_GetBasePath()) {
        fs::path p(base);
        SDL_free(base);
        return p;
    }
    return fs::current_path(ec);
}

bool Paths::find_data_dir(const std::string& override_dir, fs::path& out, std::string& error) {
    if (!override_dir.empty()) {
        if (!is_data_dir(override_dir)) {
            error = "the data folder " + override_dir + " holds no rivera/datos and senderos/datos";
            return false;
        }
        out = fs::absolute(override_dir);
        return true;
    }
    std::vector<fs::path> candidates;
    fs::path exe = executable_dir();
    candidates.push_back(exe.parent_path() / "share" / "velandro");
    for (fs::path p = exe; !p.empty(); p = p.parent_path()) {
        candidates.push_back(p);
        if (p == p.root_path()) break;
    }
    candidates.push_back(VELANDRO_SOURCE_DIR);
    for (auto& c : candidates)
        if (is_data_dir(c)) {
            out = c;
            return true;
        }
    error = "cannot find the game's data (rivera/datos, senderos/datos) near " + exe.string() +
            "; pass --data-dir";
    return false;
}

bool Paths::find_user_dir(const std::string& override_dir, fs::path& out, std::string& error) {
    std::error_code ec;
    if (!override_dir.empty()) {
        fs::create_directories(override_dir, ec);
        if (!fs::is_directory(override_dir, ec)) {
            error = "cannot create the user folder " + override_dir;
            return false;
        }
        out = fs::absolute(override_dir);
        return true;
    }
    char* pref = SDL_GetPrefPath("Quimbrel", "Velandro");
    if (!pref) {
        error = std::string("no per-user data folder: ") + SDL_GetError();
        return false;
    }
    out = pref;
    SDL_free(pref);
    return true;
}

} // namespace engine
