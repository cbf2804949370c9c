#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// One #include that crosses the line between the engine and the game.
struct BoundaryBreach {
    std::string file;  // relative to the scanned root, '/'-separated
    int line = 0;
    std::string message;
    // "comun/Foo.cpp:3: ..." as a compiler would point at it.
    std::string describe() const { return file + ":" + std::to_string(line) + ": " + message; }
};

struct BoundaryScan {
    std::vector<BoundaryBreach> breaches;
    size_t engine_files = 0;
    size_t game_files = 0;
};

// Reads every source under `root`'s engine/ and game folders (comun, menu,
// senderos, rivera, app) and reports each include that crosses the boundary:
// an engine file including a game header, a game file including a third-party
// header the engine keeps to itself (SDL, GL, epoxy, Bullet, FreeType,
// Fontconfig, Ogg, Theora, Vorbis), or a game file including an engine header
// that brings one of those in.
BoundaryScan scan_include_boundary(const std::filesystem::path& root);

} // namespace testing_support
