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
// settings, jumping at frame 100 (or doing what `guion_de_teclas` says); what it mixed.
std::optional<engine::WavData> mezcla_de(const std::string& ajustes, std::string& salida,
                                         const std::string& guion_de_teclas = "") {
    testing_support::TempDir dir;
    std::ofstream(dir.path() / std::string(comun::Guardado::ARCHIVO))
        << "[general]\n\njugadores=[\"Ana\"]\nactual=\"Ana\"\n\n[jugador:Ana]\n\n" << ajustes;
    const std::string guion = (dir.path() / "saltar.txt").string();
    std::ofstream(guion) << (guion_de_teclas.empty() ? "100 press rivera_saltar\n104 release rivera_saltar\n"
                                                     : guion_de_teclas);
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

TEST(AjustesBinary, AKeyTheSaveBindsToJumpMakesHimJumpAndTheFactorysKeyNoLonger) {
    // With the music silent, the jump's sound is all there is to hear after frame 100.
    const auto salto_con = [](const std::string& ajustes, const char* tecla) {
        std::string salida;
        const std::string guion = std::string("100 key ") + tecla + " down\n104 key " + tecla + " up\n";
        const std::optional<engine::WavData> w = mezcla_de("volumen_musica=0\n" + ajustes, salida, guion);
        EXPECT_TRUE(w) << salida;
        if (!w) return -1.0;
        return testsig::rms(w->channel(0), size_t(1.66 * w->rate), size_t(1.8 * w->rate));
    };
    const std::string propios = "rivera_saltar=[\"g\", \"mando:a\"]\n";
    EXPECT_GT(salto_con(propios, "g"), 0.05);
    EXPECT_LT(salto_con(propios, "space"), 1e-6);
    EXPECT_LT(salto_con("", "g"), 1e-6);
    EXPECT_GT(salto_con("", "space"), 0.05);
}
