#pragma once
#include <filesystem>
#include <string>

namespace engine {

// Where the game finds its read-only data and keeps the user's files.
struct Paths {
    // Holds menu/, rivera/datos/ and senderos/datos/.
    std::filesystem::path data_dir;
    // The user's own folder (the save file lives here). Created if missing.
    std::filesystem::path user_dir;

    // The data root: `override_dir` if given; else, from the executable's
    // folder, the installed layout (../share/velandro), the folder itself and
    // its parents (a build tree inside the source tree), and last the source
    // tree this binary was built from. False with a message if none holds the data.
    static bool find_data_dir(const std::string& override_dir, std::filesystem::path& out, std::string& error);
    // The platform's per-user data folder, or `override_dir` if given.
    static bool find_user_dir(const std::string& override_dir, std::filesystem::path& out, std::string& error);
    // Whether a folder looks like the data root.
    static bool is_data_dir(const std::filesystem::path& dir);
    static std::filesystem::path executable_dir();
};

} // namespace engine
