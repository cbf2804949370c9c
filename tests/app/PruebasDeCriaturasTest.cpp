// The riverbank creatures' screens behind tools/capturas-criaturas.sh run
// headless and do what their shots need: every critter woken, and a
// world's own end reached.
#include "tests/support/RunGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Launches creature screens headless and judges them by their exit code and the lines they print.
// The constructor makes a directory named after the process id and the destructor removes it, even
// when a failed ASSERT leaves the test early. Runs go through one helper, which puts the game's
// user folder inside that directory.
struct PruebasDeCriaturas : ::testing::Test {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("velandro-test-criaturas-" + std::to_string(::getpid()));
    PruebasDeCriaturas() { std::filesystem::create_directories(dir); }
    ~PruebasDeCriaturas() override { std::filesystem::remove_all(dir); }
    testing_support::GameRun correr(const std::string& args) {
        // A test may run the game twice; wiping the user folder keeps anything saved by the first
        // run out of the second.
        std::filesystem::remove_all(dir / "u");
        return testing_support::run_game("--headless --user-dir " + (dir / "u").string() + " " + args);
    }
};

TEST_F(PruebasDeCriaturas, EveryCritterOfTheLevelIsWokenAroundThePlayer) {
    const testing_support::GameRun r = correr("--screen prueba/rivera-bichos --world 8 --frames 300");
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("Prueba: 39 bichos despiertos alrededor de x=8"), std::string::npos) << r.output;
    // Every load prints its world's line: one, so none of them ended it.
    const size_t primera = r.output.find("Mundo 8 ·");
    // This has to stop the test: npos + 1 wraps round to 0, and the next search would mean
    // nothing.
    ASSERT_NE(primera, std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("Mundo 8 ·", primera + 1), std::string::npos) << r.output;
}

TEST_F(PruebasDeCriaturas, AWorldsEndComesWhenItsBossesFall) {
    const testing_support::GameRun fin = correr("--screen prueba/rivera-final --world 8 --frames 60");
    ASSERT_EQ(fin.code, 0) << fin.output;
    EXPECT_NE(fin.output.find("Final: Kerana y Arasy"), std::string::npos) << fin.output;
    const testing_support::GameRun portal = correr("--screen prueba/rivera-final --world 3 --frames 60");
    ASSERT_EQ(portal.code, 0) << portal.output;
    EXPECT_NE(portal.output.find("Se abre el portal en x="), std::string::npos) << portal.output;
    // World 3 must end with the portal alone, without the ending that world 8 prints.
    EXPECT_EQ(portal.output.find("Final:"), std::string::npos) << portal.output;
}

} // namespace
