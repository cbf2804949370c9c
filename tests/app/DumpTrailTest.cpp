// The trail dump of the real binary, as a level designer would use it.
#include "tests/support/RunGame.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>

namespace {
// Returns the program's output and leaves its exit code in `code`, overwriting the value of any
// earlier run.
std::string run(const std::string& args, int& code) {
    testing_support::GameRun r = testing_support::run_game(args);
    code = r.code;
    return r.output;
}
} // namespace

TEST(DumpTrail, PrintsTheWorldAsTheScreenGeneratesIt) {
    int code = 0;
    // The whole output has to be one JSON document: parse throws on stray text around it, which
    // fails the test.
    auto j = nlohmann::json::parse(run("--dump-trail 5", code));
    EXPECT_EQ(code, 0);
    for (const char* key : {"filas", "ancho", "alto", "semilla", "entrada", "jefe", "arena", "espina", "alcobas"})
        EXPECT_TRUE(j.contains(key)) << key;
    EXPECT_EQ(j["ancho"], 38);
    EXPECT_EQ(j["alto"], 30);
    EXPECT_EQ(j["espina"], 172);
    // The seed reported is the base plus 101 per world: 1970 + 505 = 2475 by default, and 7 + 505
    // = 512 with --semilla 7 below.
    EXPECT_EQ(j["semilla"], 1970 + 101 * 5);
    auto other = nlohmann::json::parse(run("--dump-trail 5 --semilla 7", code));
    EXPECT_EQ(other["semilla"], 7 + 101 * 5);
    EXPECT_NE(other["filas"], j["filas"]);
}

TEST(DumpTrail, RejectsWorldsOutsideTheGame) {
    // 0 and 9 are numbers out of range, x and y no numbers at all; each must end with code 2.
    for (const char* bad : {"--dump-trail 0", "--dump-trail 9", "--dump-trail x", "--dump-trail 3 --semilla y"}) {
        int code = 0;
        run(bad, code);
        EXPECT_EQ(code, 2) << bad;
    }
}
