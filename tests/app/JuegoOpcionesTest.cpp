// The game's number options, read whole and in range by the real binary.
#include "tests/support/RunGame.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Runs the game with the test's temporary folder as its user folder, so saves from these runs stay
// out of the player's own. It adds --user-dir after the caller's arguments, so a row that tests
// --user-dir itself has to call run_game directly.
testing_support::GameRun correr(const std::string& args, const testing_support::TempDir& dir) {
    return testing_support::run_game(args + " --user-dir " + dir.path().string(), "SDL_AUDIODRIVER=dummy");
}

} // namespace

// Several rows are picked to catch a value cut down to 32 bits: 4294967297 is 2^32 + 1 and would
// pass as world 1, and 4294967360x64 would pass as 64x64. Others sit one past a 64-bit limit:
// 9223372036854775808 is 2^63 and 18446744073709551616 is 2^64.
TEST(JuegoOpciones, NumerosFueraDeRangoOConBasuraSeRechazan) {
    // Every option one past its range, or with junk after the number: exit 2 before anything opens.
    const char* malos[] = {
        "--world 0",          "--world 9",          "--world 4294967297", "--world 1x",
        "--semilla 2147483648", "--semilla -2147483649", "--semilla 4294967296", "--semilla 5junk",
        "--play-tune 9",      "--play-tune -1",     "--play-tune 4294967297", "--play-tune 1.0",
        "--dump-trail 0",     "--dump-trail 9",     "--dump-trail 4294967297", "--dump-trail 3x",
        "--frames 9223372036854775808", "--frames -1", "--frames 3junk",
        "--seed 18446744073709551616", "--seed -1", "--seed 1e3",
        "--dt 1.0000001",     "--dt 0",             "--dt inf",           "--dt 0.1x",
        "--window-size 4294967360x64", "--window-size 640x480junk", "--window-size 16385x720",
        "--window-size 640x63",
        "--memory-every 0",   "--memory-every 5x",
    };
    testing_support::TempDir dir;
    for (const std::string malo : malos) {
        // The option is what comes before the first space, "--world" from "--world 1x", so the
        // check below proves that the message names the option at fault and not just that the run
        // failed.
        const std::string opcion = malo.substr(0, malo.find(' '));
        // The --frames rows give that option twice, a good value and then the bad one, and the
        // good one must not hide the other.
        const testing_support::GameRun r = correr("--headless --frames 1 " + malo, dir);
        EXPECT_EQ(r.code, 2) << malo << ": " << r.output;
        EXPECT_NE(r.output.find("velandro: " + opcion), std::string::npos) << malo << ": " << r.output;
    }
}

// The accepting side of the limits above: tune 8 passes where 9 fails, and 16384x64 takes the
// largest width and the smallest height in one run, where 16385x720 and 640x63 are refused.
TEST(JuegoOpciones, LosMayoresValoresValidosSeAceptan) {
    testing_support::TempDir dir;
    const char* buenos[] = {
        "--dump-trail 8 --semilla 2147483647",
        "--dump-trail 1 --semilla -2147483648",
        "--headless --frames 1 --world 8 --semilla 2147483647 --mode sendero",
        "--headless --frames 1 --play-tune 8",
        "--headless --frames 1 --play-tune 0",
        "--headless --frames 1 --seed 18446744073709551615 --dt 1 --window-size 16384x64 --play-tune 1",
    };
    for (const char* bueno : buenos) {
        const testing_support::GameRun r = correr(bueno, dir);
        EXPECT_EQ(r.code, 0) << bueno << ": " << r.output;
    }
}

// A script that can't be used ends the run with code 1, unlike the 2 of a bad option value.
TEST(JuegoOpciones, UnGuionDebeSerUnArchivoConAccionesDelJuego) {
    testing_support::TempDir dir;
    const std::string carpeta = dir.path().string();
    testing_support::GameRun r = correr("--headless --frames 3 --input-script " + carpeta, dir);
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find(carpeta + ": not a regular file"), std::string::npos) << r.output;

    const std::string guion = (dir / "guion.txt").string();
    std::ofstream(guion) << "1 press saltar\n# a comment\n2 press volar_alto\n";
    r = correr("--headless --frames 3 --input-script " + guion, dir);
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find(guion + ":3: unknown action 'volar_alto'"), std::string::npos) << r.output;

    // Opening the file again empties it first. 2147483648 is one more than a signed 32-bit integer
    // holds.
    std::ofstream(guion) << "1 press saltar\n2 release saltar\n3 touch_down 2147483648 1 1\n";
    r = correr("--headless --frames 3 --input-script " + guion, dir);
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find(guion + ":3: bad finger index"), std::string::npos) << r.output;
}

TEST(JuegoOpciones, UnaCarpetaVaciaOUnaGrabacionSobreElGuionSeRechazan) {
    testing_support::TempDir dir;
    const std::string guion = (dir / "guion.txt").string();
    const std::string texto = "1 press saltar\n2 release saltar\n";
    std::ofstream(guion) << texto;
    // A second name for the script: comparing the paths as text would not see that both lead to
    // one file.
    std::filesystem::create_symlink(guion, dir / "enlace.txt");
    const struct {
        std::string args;
        std::string mensaje;
    } casos[] = {
        // An empty folder stood for no option: the player's real save folder.
        {"--user-dir ''", "velandro: option --user-dir needs a value (DIR), not an empty one"},
        {"--user-dir=", "velandro: option --user-dir needs a value (DIR), not an empty one"},
        {"--data-dir ''", "velandro: option --data-dir needs a value (DIR), not an empty one"},
        {"--input-script '' --user-dir " + dir.path().string(), "velandro: option --input-script needs a value"},
        // The recording would write over the script it replays.
        {"--input-script " + guion + " --record " + guion + " --user-dir " + dir.path().string(),
         "velandro: --record " + guion + " names the file --input-script reads"},
        {"--input-script " + guion + " --record " + (dir / "." / "guion.txt").string() + " --user-dir " + dir.path().string(),
         "velandro: --record "},
        {"--input-script " + guion + " --record " + (dir / "enlace.txt").string() + " --user-dir " + dir.path().string(),
         "velandro: --record "},
    };
    for (const auto& c : casos) {
        // Not through correr, which would add a second, valid --user-dir to the rows that test an
        // empty one.
        const testing_support::GameRun r = testing_support::run_game("--headless --frames 3 " + c.args, "SDL_AUDIODRIVER=dummy");
        EXPECT_EQ(r.code, 2) << c.args << ": " << r.output;
        EXPECT_NE(r.output.find(c.mensaje), std::string::npos) << c.args << ": " << r.output;
    }
    // The script must still hold its text after the refused runs, so the refusal has to come
    // before the recording is opened for writing.
    std::ifstream leido(guion);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(leido), {}), texto);
    // A recording beside the script is fine.
    const testing_support::GameRun r = correr("--headless --frames 3 --input-script " + guion + " --record " +
                                                  (dir / "grabacion.txt").string(), dir);
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_TRUE(std::filesystem::exists(dir / "grabacion.txt"));
}

TEST(JuegoOpciones, LosErroresDeLosLectoresEmpiezanIgual) {
    // The script's own lines and its actions, the level file: one prefix, the log's.
    testing_support::TempDir dir;
    const std::string guion = (dir / "guion.txt").string();
    const std::string datos = (dir / "datos").string();
    // These two folders are the data markers that app::Juego::identidad() lists. The level file in
    // the first is an array left open, so it can't be parsed.
    std::filesystem::create_directories(dir / "datos" / "rivera" / "datos");
    std::filesystem::create_directories(dir / "datos" / "senderos" / "datos");
    std::ofstream(dir / "datos" / "rivera" / "datos" / "niveles.json") << "[";
    const struct {
        std::string texto;
        std::string args;
        std::string linea;
    } casos[] = {
        {"1 explotar\n", "--input-script " + guion, "error: " + guion + ":1: unknown command 'explotar'"},
        {"1 press volar\n", "--input-script " + guion, "error: " + guion + ":1: unknown action 'volar'"},
        {"", "--mode rivera --data-dir " + datos, "error: rivera/datos/niveles.json: "},
    };
    for (const auto& c : casos) {
        // Written anew for each row; the last row leaves it empty and doesn't pass it to the game.
        std::ofstream(guion) << c.texto;
        const testing_support::GameRun r = correr("--headless --frames 3 " + c.args, dir);
        EXPECT_EQ(r.code, 1) << c.args << ": " << r.output;
        // rfind from position 0 can match only at the very start, so any output ahead of the error
        // line fails the check too.
        EXPECT_EQ(r.output.rfind(c.linea, 0), 0u) << c.args << ": " << r.output;
    }
}
