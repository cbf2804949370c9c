// A player's settings put into effect by the real game binary, headless.
#include "comun/Guardado.h"
#include "engine/audio/WavReader.h"
#include "tests/support/RunGame.h"
#include "tests/support/Signal.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

namespace {

// A riverbank world played for 150 frames by a player whose save holds these
// settings, jumping at frame 100; what it mixed.
std::optional<engine::WavData> mezcla_de(const std::string& ajustes, std::string& salida) {
    testing_support::TempDir dir;
    std::ofstream(dir.path() / std::string(comun::Guardado::ARCHIVO))
        << "[general]\n\njugadores=[\"Ana\"]\nactual=\"Ana\"\n\n[jugador:Ana]\n\n" << ajustes;
    const std::string guion = (dir.path() / "saltar.txt").string();
    std::ofstream(guion) << "100 press rivera_saltar\n104 release rivera_saltar\n";
    const std::string wav = (dir.path() / "mezcla.wav").string();
    const testing_support::GameRun r = testing_support::run_game(
        "--headless --mode rivera --frames 150 --input-script " + guion + " --user-dir " + dir.path().string() +
            " --audio-out " + wav,
        "SDL_AUDIODRIVER=dummy");
    salida = r.output;
    if (r.code != 0) return std::nullopt;
    return engine::read_wav(wav);
}

} // namespace

TEST(AjustesBinary, MusicVolumeZeroSilencesTheMusicButNotTheEffects) {
    std::string salida;
    const std::optional<engine::WavData> con_musica = mezcla_de("", salida);
    ASSERT_TRUE(con_musica) << salida;
    const std::optional<engine::WavData> sin_musica = mezcla_de("volumen_musica=0\n", salida);
    ASSERT_TRUE(sin_musica) << salida;

    const auto en = [](const engine::WavData& w, double s) { return size_t(s * w.rate); };
    // Before the jump only the world's tune plays.
    const auto antes = [&](const engine::WavData& w) { return testsig::rms(w.channel(0), en(w, 0.3), en(w, 1.6)); };
    EXPECT_GT(antes(*con_musica), 0.01);
    EXPECT_LT(antes(*sin_musica), 1e-6);
    // The jump at frame 100 (1.65 s) sounds all the same.
    const auto salto = [&](const engine::WavData& w) { return testsig::rms(w.channel(0), en(w, 1.66), en(w, 1.8)); };
    EXPECT_GT(salto(*sin_musica), 0.05);
}
