#include "engine/platform/SdlPlatform.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

extern "C" const char* __lsan_default_suppressions();

namespace {

// The suppression lines of a LeakSanitizer file or list, without comments.
std::set<std::string> suppressions(const std::string& text) {
    std::set<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') lines.insert(line);
    return lines;
}

} // namespace

TEST(SdlPlatform, TheLeakSuppressionsNameTheGlDriversModulesAndNothingElse) {
    // What is passed over is what is kept loaded to the end (else the checker
    // could not name it), and nothing of the game's own.
    std::set<std::string> modules;
    for (const std::string& m : engine::SdlPlatform::gl_driver_modules()) modules.insert("leak:" + m);
    EXPECT_EQ(suppressions(testing_support::read_file(VELANDRO_SOURCE_DIR "/tools/lsan-gl-driver.supp")), modules);
    EXPECT_EQ(suppressions(__lsan_default_suppressions()), modules) << "the sanitized tests' own list";
}
