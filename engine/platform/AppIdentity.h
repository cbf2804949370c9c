#pragma once
#include <string>
#include <vector>

namespace engine {

// Who the application is, for what the engine does in its name: the window's
// title, the per-user folder, and where its read-only data lies. The
// application fills it in; the engine holds no such names of its own.
struct AppIdentity {
    // The per-user folder is <the platform's place>/<organisation>/<application>.
    std::string organisation;
    std::string application;
    // The window's title (the application's name when empty).
    std::string window_title;
    // The installed data lies in <prefix>/share/<data_folder>, beside <prefix>/bin.
    std::string data_folder;
    // Sub-folders, '/'-separated, that all stand in a data root and tell it apart.
    std::vector<std::string> data_markers;
    // The source tree the binary was built from: the last place data is looked for.
    std::string source_dir;
};

} // namespace engine
