/*
 * Works out where the read-only data lies and where the user's files go. In both searches an
 * override folder settles the matter: if it fails, the call fails and no other place is tried.
 * Results go out through `out`, which is written only on success.
 */
#include "engine/platform/Paths.h"

#include <SDL.h>

#include <system_error>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

// "a/datos, b/datos", for messages.
std::string marker_list(const AppIdentity& identity) {
    std::string out;
    for (const std::string& m : identity.data_markers) out += (out.empty() ? "" : ", ") + m;
    return out;
}

} // namespace

bool Paths::is_data_dir(const AppIdentity& identity, const fs::path& dir) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return false;
    // With no markers listed, any existing folder passes.
    for (const std::string& marker : identity.data_markers)
        if (!fs::is_directory(dir / fs::path(marker), ec)) return false;
    return true;
}

fs::path Paths::executable_dir() {
    std::error_code ec;
    // On Linux this link names the running binary. SDL's base path stands in where the link cannot
    // be read, and the working folder comes last.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) return exe.parent_path();
    if (char* base = SDL_GetBasePath()) {
        fs::path p(base);
        SDL_free(base);
        return p;
    }
    return fs::current_path(ec);
}

bool Paths::find_data_dir(const AppIdentity& identity, const std::string& override_dir, fs::path& out,
                          std::string& error) {
    if (!override_dir.empty()) {
        if (!is_data_dir(identity, override_dir)) {
            error = "the data folder " + override_dir + " does not hold " + marker_list(identity);
            return false;
        }
        out = fs::absolute(override_dir);
        return true;
    }
    std::vector<fs::path> candidates;
    fs::path exe = executable_dir();
    if (!identity.data_folder.empty()) candidates.push_back(exe.parent_path() / "share" / identity.data_folder);
    // From /opt/game/bin the candidates are /opt/game/share/<data_folder>, then /opt/game/bin,
    // /opt/game, /opt and /. The first that holds all the markers wins, so the order is the
    // priority.
    for (fs::path p = exe; !p.empty(); p = p.parent_path()) {
        candidates.push_back(p);
        // The parent of the root is the root itself, so without this break the walk would never
        // end.
        if (p == p.root_path()) break;
    }
    if (!identity.source_dir.empty()) candidates.push_back(identity.source_dir);
    for (auto& c : candidates)
        if (is_data_dir(identity, c)) {
            out = c;
            return true;
        }
    error = "cannot find the data (" + marker_list(identity) + ") near " + exe.string() + "; pass --data-dir";
    return false;
}

bool Paths::find_user_dir(const AppIdentity& identity, const std::string& override_dir, fs::path& out,
                          std::string& error) {
    std::error_code ec;
    if (!override_dir.empty()) {
        fs::create_directories(override_dir, ec);
        // The test is whether the folder is there afterwards, so one that already existed counts
        // as success.
        if (!fs::is_directory(override_dir, ec)) {
            error = "cannot create the user folder " + override_dir;
            return false;
        }
        out = fs::absolute(override_dir);
        return true;
    }
    if (identity.organisation.empty() || identity.application.empty()) {
        error = "no organisation and application name to place the per-user folder under";
        return false;
    }
    char* pref = SDL_GetPrefPath(identity.organisation.c_str(), identity.application.c_str());
    if (!pref) {
        error = std::string("no per-user data folder: ") + SDL_GetError();
        return false;
    }
    out = pref;
    // SDL allocated the string, so SDL must free it, after it has been copied into `out`.
    SDL_free(pref);
    return true;
}

} // namespace engine
