#pragma once
#include "engine/platform/AppIdentity.h"

#include <filesystem>
#include <string>

namespace engine {

// Where the application finds its read-only data and keeps the user's files.
struct Paths {
    // Holds the identity's data markers.
    std::filesystem::path data_dir;
    // The user's own folder (the save file lives here). Created if missing.
    std::filesystem::path user_dir;

    // The data root: `override_dir` if given; else, from the executable's
    // folder, the installed layout (../share/<data_folder>), the folder itself
    // and its parents (a build tree inside the source tree), and last the
    // identity's source tree. False with a message if none holds the data.
    static bool find_data_dir(const AppIdentity& identity, const std::string& override_dir,
                              std::filesystem::path& out, std::string& error);
    // The platform's per-user folder for the identity's organisation and
    // application, or `override_dir` if given.
    static bool find_user_dir(const AppIdentity& identity, const std::string& override_dir,
                              std::filesystem::path& out, std::string& error);
    // Whether a folder holds every one of the identity's data markers.
    static bool is_data_dir(const AppIdentity& identity, const std::filesystem::path& dir);
    static std::filesystem::path executable_dir();
};

} // namespace engine
