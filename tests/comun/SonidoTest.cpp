// The synthesizer as a service: which buffer each effect plays, on which
// player, when, and how it pauses with the game.
#include "comun/Sonido.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Rng.h"
#include "engine/core/SceneTree.h"
#include "tests/support/Grabadora.h"
#include "tests/support/Signal.h"

#include "tests/support/MezclaEnVivo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

using comun::Sonido;
using engine::PcmBuffer;

namespace {

// What one buffer of an effect should be: a tone (T), voice (V) or noise (N).
struct Buf {
    // Selects the builder and with it the meaning of the other fields: e is a slide for a tone, a
    // detune for a voice, and ignored for noise. T, V and N below fill the fields in the right
    // places.
    char kind;
    double a, b, c;
    const char* tipo;
    double vol, e;
    // Builds the expected samples with the same static builders the service uses, so a match shows
    // that an effect passes the right arguments; it says nothing about whether the builders
    // themselves are right.
    std::vector<int16_t> samples() const {
        if (kind == 'T') return Sonido::muestras_onda(a, b, tipo, vol, e);    // f, d, tipo, vol, slide
        if (kind == 'V') return Sonido::muestras_voz(a, b, c, tipo, vol, e);  // f0, f1, d, tipo, vol, detune
        return Sonido::muestras_ruido(a, vol, b, c);                          // d, vol, f0, f1
    }
};
Buf T(double f, double d, const char* tipo, double vol, double slide) { return {'T', f, d, 0, tipo, vol, slide}; }
Buf V(double f0, double f1, double d, const char* tipo, double vol, double det) { return {'V', f0, f1, d, tipo, vol, det}; }
// Takes its arguments in the order of muestras_ruido, with the volume second, and stores the band
// in b and c.
Buf N(double d, double vol, double f0, double f1) { return {'N', d, f0, f1, "", vol, 0}; }

struct Fixture : ::testing::Test {
    engine::SceneTree tree;
    testsig::Grabadora salida;
    // The tree owns the service and this pointer only borrows it. Members are initialised in the
    // order they are declared, so tree and salida must stay above this line.
    Sonido* sonido = tree.add_service("Sonido", std::make_unique<Sonido>(salida));

    // Runs frames of 1 ms, so delays land within a millisecond.
    void run(double seconds) {
        // Rounding, not cutting, keeps a product that falls just under a whole number from losing
        // a frame.
        for (int i = 0; i < int(std::lround(seconds * 1000)); ++i) tree.frame(0.001);
    }
    // at() throws when fewer sounds were played than expected, so a missing one fails the test
    // instead of reading past the end.
    const PcmBuffer& played(size_t k) { return *salida.toques.at(k).buffer; }
};

using SonidoService = Fixture;

} // namespace

TEST_F(SonidoService, IsAPausableServiceWithTwelveFullVolumePlayersThatPauseWithTheGame) {
    EXPECT_EQ(tree.service_as<Sonido>("Sonido"), sonido);
    EXPECT_EQ(sonido->process_mode(), engine::ProcessMode::Pausable);
    // The loop below indexes both lists by player, so a wrong count has to stop the test here.
    ASSERT_EQ(salida.pausables.size(), 12u);
    for (size_t i = 0; i < 12; ++i) {
        EXPECT_TRUE(salida.pausables[i]);
        EXPECT_DOUBLE_EQ(salida.volumenes[i], 1.0);
    }
}

TEST_F(SonidoService, EachEffectPlaysItsBuffersInOrderOfStart) {
    engine::seed_unseeded_rng(99);
    // Repeats the draw the effect will make, which puts b between 820 and 1080 Hz.
    double b = 820 + engine::unseeded_rng().randf() * 260;  // what vo_kai_salto will draw
    // Rewinds the generator so that vo_kai_salto gets the same number. This works only while
    // nothing that runs before its turn in the table draws from this generator.
    engine::seed_unseeded_rng(99);

    struct Case {
        const char* name;
        std::vector<Buf> buffers;  // in the order they start
        // Seconds after the call, one for each buffer at the same index.
        std::vector<double> starts;
    };
    // Buffers with equal starts are listed in the order the effect asks for them, because they are
    // compared by position. Some values are derived: the vo_kerana voices rise by 2 percent, as in
    // 784 * 1.02 = 799.68, and those of vo_kai start 130 Hz apart and rise by 200.
    const Case cases[] = {
        {"salto", {T(320, 0.16, "square", 0.5, 260)}, {0}},
        {"pisada", {T(180, 0.1, "square", 0.6, -120)}, {0}},
        {"rebote", {T(420, 0.07, "square", 0.5, -120), T(300, 0.09, "square", 0.35, -90)}, {0, 0.05}},
        {"trueno", {T(90, 0.35, "sawtooth", 0.7, -60), T(1200, 0.12, "square", 0.3, -900)}, {0, 0}},
        {"golpe", {T(260, 0.4, "triangle", 0.7, -200)}, {0}},
        {"chapoteo", {T(700, 0.22, "ruido", 0.35, -500)}, {0}},
        {"eira",
         {T(520, 0.14, "sine", 0.6, 180), T(780, 0.18, "sine", 0.5, 240), T(1040, 0.2, "triangle", 0.4, 0)},
         {0, 0.09, 0.19}},
        {"poder",
         {T(520, 0.1, "square", 0.5, 0), T(660, 0.1, "square", 0.5, 0), T(780, 0.1, "square", 0.5, 0),
          T(980, 0.1, "square", 0.5, 0)},
         {0, 0.07, 0.14, 0.21}},
        {"check", {T(660, 0.14, "square", 0.5, 0), T(880, 0.14, "square", 0.5, 0)}, {0, 0.09}},
        {"victoria",
         {T(523, 0.22, "triangle", 0.6, 0), T(659, 0.22, "triangle", 0.6, 0), T(784, 0.22, "triangle", 0.6, 0),
          T(1047, 0.22, "triangle", 0.6, 0), T(1319, 0.22, "triangle", 0.6, 0)},
         {0, 0.13, 0.26, 0.39, 0.52}},
        {"silbo", {T(1180, 0.1, "sine", 0.3, 320), T(1520, 0.15, "sine", 0.26, -280)}, {0, 0.11}},
        {"popcorn", {N(0.05, 0.55, 3200, 900), V(1180, 1760, 0.05, "square", 0.3, 0)}, {0, 0}},
        {"vida",
         {T(523, 0.18, "triangle", 0.6, 0), T(784, 0.18, "triangle", 0.6, 0), T(1047, 0.18, "triangle", 0.6, 0),
          T(1568, 0.18, "triangle", 0.6, 0)},
         {0, 0.095, 0.19, 0.285}},
        {"vo_mboimi", {N(0.3, 0.3, 2600, 900)}, {0}},
        {"vo_kai",
         {V(700, 900, 0.07, "square", 0.35, 0), V(830, 1030, 0.07, "square", 0.35, 0),
          V(960, 1160, 0.07, "square", 0.35, 0)},
         {0, 0.09, 0.175}},
        {"vo_kai_salto", {V(b, 1.55 * b, 0.06, "square", 0.45, 0), V(1.5 * b, 1.1 * b, 0.09, "square", 0.35, 0)}, {0, 0.055}},
        {"vo_pombero", {V(1100, 1500, 0.12, "sine", 0.35, 0), V(1500, 900, 0.2, "sine", 0.3, 0)}, {0, 0.11}},
        {"vo_pora", {V(420, 300, 0.4, "sine", 0.28, 13)}, {0}},
        {"vo_malavision", {V(300, 180, 0.6, "sine", 0.3, 17), N(0.6, 0.22, 1600, 400)}, {0, 0}},
        {"vo_tatu", {N(0.2, 0.45, 600, 180), V(160, 110, 0.22, "square", 0.4, 4)}, {0, 0}},
        {"vo_jaguarete",
         {V(130, 58, 0.55, "sawtooth", 0.75, 7), V(64, 40, 0.6, "square", 0.35, 3), N(0.5, 0.5, 700, 160),
          N(0.2, 0.4, 1400, 400)},
         {0, 0, 0, 0.33}},
        {"vo_nandu", {N(0.16, 0.35, 3400, 1600), V(2100, 1500, 0.09, "square", 0.18, 0), N(0.12, 0.3, 2800, 1200)}, {0, 0, 0.11}},
        {"vo_jakare", {V(110, 60, 0.3, "sawtooth", 0.6, 5), N(0.28, 0.5, 900, 180), N(0.18, 0.5, 2400, 600)}, {0, 0, 0.15}},
        {"vo_guyra", {V(1500, 1900, 0.08, "triangle", 0.35, 0), V(1300, 1700, 0.08, "triangle", 0.35, 0)}, {0, 0.08}},
        {"vo_velandro", {V(180, 90, 0.4, "sawtooth", 0.5, 7), N(0.35, 0.4, 2000, 300)}, {0, 0}},
        {"vo_teju", {V(150, 70, 0.5, "sawtooth", 0.7, 9), N(0.4, 0.5, 900, 260), V(120, 60, 0.4, "sawtooth", 0.5, 14)}, {0, 0, 0.12}},
        {"vo_mboi", {V(900, 1500, 0.13, "square", 0.5, 3), N(0.35, 0.35, 3200, 1200), V(1400, 600, 0.18, "square", 0.5, 3)}, {0, 0, 0.12}},
        {"vo_monai", {V(320, 300, 0.7, "sine", 0.55, 11), V(240, 250, 0.7, "triangle", 0.4, 7), V(300, 180, 0.5, "sine", 0.45, 13)}, {0, 0, 0.3}},
        {"vo_jasy", {V(1250, 1650, 0.16, "sine", 0.5, 0), V(1650, 1150, 0.22, "sine", 0.45, 0)}, {0, 0.15}},
        {"vo_kurupi", {V(90, 55, 0.45, "square", 0.7, 5), N(0.12, 0.5, 1800, 400), N(0.08, 0.55, 2600, 700)}, {0, 0, 0.26}},
        {"vo_aoao",
         {V(430, 250, 0.2, "sawtooth", 0.6, 8), N(0.16, 0.3, 1300, 500), V(395, 220, 0.2, "sawtooth", 0.6, 8),
          N(0.16, 0.3, 1300, 500), V(360, 190, 0.2, "sawtooth", 0.6, 8), N(0.16, 0.3, 1300, 500)},
         {0, 0, 0.19, 0.19, 0.38, 0.38}},
        {"vo_luiso", {V(220, 520, 0.5, "sawtooth", 0.6, 6), N(0.5, 0.3, 700, 200), V(520, 180, 0.7, "sawtooth", 0.55, 9)}, {0, 0, 0.42}},
        {"vo_tau", {V(70, 45, 0.8, "sawtooth", 0.8, 3), V(139, 92, 0.8, "square", 0.3, 2), N(0.7, 0.4, 500, 90)}, {0, 0, 0}},
        {"vo_kerana",
         {V(784, 799.68, 0.35, "sine", 0.45, 0), V(1047, 1067.94, 0.35, "sine", 0.45, 0), V(1319, 1345.38, 0.35, "sine", 0.45, 0)},
         {0, 0.18, 0.36}},
    };
    std::map<std::string, bool> covered;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        covered[c.name] = true;
        // Drops the plays of the previous effect, so that the indices and the count below belong
        // to this one alone.
        salida.toques.clear();
        // Record when each buffer starts, in game time.
        std::vector<double> starts;
        size_t seen = 0;
        double t0 = tree.game_time();
        ASSERT_TRUE(sonido->tocar_por_nombre(c.name));
        // Runs on past the latest start in the table, 0.52 s, so a surplus buffer that came late
        // would still be counted.
        for (int ms = 0; ms <= 700; ++ms) {
            // Looks before advancing the clock, so a buffer played within the call itself is
            // recorded at 0, and a delayed one right after the frame that started it.
            for (; seen < salida.toques.size(); ++seen) starts.push_back(tree.game_time() - t0);
            tree.frame(0.001);
        }
        // Must hold before the loop below, which indexes the plays, the starts and the expected
        // buffers together.
        ASSERT_EQ(salida.toques.size(), c.buffers.size());
        for (size_t k = 0; k < c.buffers.size(); ++k) {
            EXPECT_EQ(played(k).samples, c.buffers[k].samples()) << "buffer " << k;
            EXPECT_EQ(played(k).rate, 22050);
            // A delay can only end on a frame, so a start may be off by one frame of 1 ms; the
            // rest is room for rounding.
            EXPECT_NEAR(starts[k], c.starts[k], 0.0011) << "buffer " << k;
        }
    }
    // miel, kaa and avati have their own tests.
    for (std::string_view name : Sonido::nombres()) {
        if (name != "miel" && name != "kaa" && name != "avati") {
            // A name added to the service fails here until it gets a row in the table or a test of
            // its own.
            EXPECT_TRUE(covered[std::string(name)]) << name;
        }
    }
    // An unknown name is reported by the return value.
    EXPECT_FALSE(sonido->tocar_por_nombre("maullido"));
}

TEST_F(SonidoService, MielIsEiraAndKaaIsPoder) {
    for (auto [same, as] : {std::pair{"miel", "eira"}, std::pair{"kaa", "poder"}}) {
        salida.toques.clear();
        sonido->tocar_por_nombre(as);
        // Half a second outlasts the delays of both effects, the longest being 0.21 s, so all
        // their buffers have started.
        run(0.5);
        std::vector<const PcmBuffer*> first;
        for (auto& t : salida.toques) first.push_back(t.buffer.get());
        salida.toques.clear();
        sonido->tocar_por_nombre(same);
        run(0.5);
        ASSERT_EQ(salida.toques.size(), first.size()) << same;
        // Compares addresses, not samples: both names must reach the same cached buffers, which is
        // stricter than sounding equal.
        for (size_t k = 0; k < first.size(); ++k) EXPECT_EQ(salida.toques[k].buffer.get(), first[k]) << same;
    }
}

TEST_F(SonidoService, AvatiTakesThePopsPairsInTurn) {
    // The second tone's frequency for each of the four pairs, then the first again, since the
    // fifth call wraps round.
    const double expected_q[] = {560, 470, 640, 520, 560};
    std::vector<const PcmBuffer*> pops;
    for (double q : expected_q) {
        salida.toques.clear();
        sonido->avati();
        run(0.02);
        ASSERT_EQ(salida.toques.size(), 2u);
        EXPECT_EQ(played(1).samples, Sonido::muestras_onda(q, 0.055, "triangle", 0.4, -260));
        // Only the first buffer, the noise pop, is kept for comparison; the triangle tone after it
        // was checked by its samples.
        pops.push_back(salida.toques[0].buffer.get());
    }
    // The noise tone ignores its frequency, so the four rows sound alike, yet
    // each row has its own key; the fifth call is the first row again.
    EXPECT_EQ(pops[0]->samples, pops[1]->samples);
    // Same samples but separate buffers, because the key contains the frequency that the noise
    // ignores.
    EXPECT_NE(pops[0], pops[1]);
    EXPECT_EQ(pops[4], pops[0]);
    EXPECT_EQ(Sonido::POPS[2][0], 2400);
}

TEST_F(SonidoService, RequestsWithTheSameKeyShareOneBuffer) {
    sonido->sfx(523, 0.06, "square", 0.45);
    sonido->sfx(523.3, 0.06, "square", 0.45);
    sonido->sfx(524, 0.06, "square", 0.45);
    ASSERT_EQ(salida.toques.size(), 3u);
    // The first request under a key makes the buffer, and later ones reuse it even when their
    // exact arguments differ.
    EXPECT_EQ(salida.toques[0].buffer, salida.toques[1].buffer) << "523.3 Hz plays the buffer made for 523 Hz";
    EXPECT_NE(salida.toques[0].buffer, salida.toques[2].buffer);
    // Three requests but two keys, as 523.3 is rounded to 523 and 524 is not.
    EXPECT_EQ(sonido->buffers_en_cache(), 2u);
    sonido->salto();
    sonido->salto();
    sonido->voz(1180, 1760, 0.05, "square", 0.3, 0);
    sonido->voz(1180, 1760, 0.05, "square", 0.3, 0.04);
    sonido->ruido(0.05, 0.55, 3200, 900);
    sonido->ruido(0.05, 0.55, 3200.2, 900);
    // The two from before, plus one each for salto, the voice and the noise. The detune of 0.04
    // rounds to 0.0 and 3200.2 Hz to 3200, so the repeats add nothing.
    EXPECT_EQ(sonido->buffers_en_cache(), 5u);
    // Indices go on from 3, since the plays of the first three requests are still in the list.
    EXPECT_EQ(salida.toques[3].buffer, salida.toques[4].buffer);
    EXPECT_EQ(salida.toques[5].buffer, salida.toques[6].buffer);
    EXPECT_EQ(salida.toques[7].buffer, salida.toques[8].buffer);
}

TEST_F(SonidoService, PlayersAreTakenInTurnAndTheThirteenthCutsOffTheFirst) {
    for (int i = 0; i < 14; ++i) sonido->sfx(200 + 10 * i, 0.1);
    ASSERT_EQ(salida.toques.size(), 14u);
    // After player 11 the turn returns to 0, so sounds 12 and 13 take players 0 and 1.
    for (int i = 0; i < 14; ++i) EXPECT_EQ(salida.toques[size_t(i)].voz, i % 12) << "sound " << i;

    // Through the real mixer: the first sound is replaced, the others sound on.
    engine::Mixer mixer(48000);
    engine::SceneTree t;
    auto* s = t.add_service("Sonido", std::make_unique<Sonido>(mixer));
    std::vector<const PcmBuffer*> given;
    for (int i = 0; i < 13; ++i) {
        s->sfx(200 + 10 * i, 0.5);
        // Read straight after each play, because the thirteenth replaces what player 0 holds. The
        // frequencies are 10 Hz apart so that every sound has its own key, and with it a buffer
        // that can be told from the rest.
        given.push_back(mixer.voice_buffer(s->reproductores().voice(i % 12)));
    }
    // 480 stereo frames are 10 ms at 48 kHz, short against the 0.5 s of the sounds, so a player
    // found silent below was cut off and had not simply finished.
    std::vector<float> out(480 * 2);
    mixer.render(out.data(), 480);
    EXPECT_EQ(mixer.voice_buffer(s->reproductores().voice(0)), given[12]);
    for (int i = 1; i < 12; ++i) {
        EXPECT_EQ(mixer.voice_buffer(s->reproductores().voice(i)), given[size_t(i)]);
        EXPECT_TRUE(mixer.voice_sounding(s->reproductores().voice(i)));
    }
    // Rules out a shared buffer, which would let the check on player 0 pass without a replacement.
    EXPECT_NE(given[0], given[12]);
}

TEST_F(SonidoService, DelayedPlaysTakeTheirPlayerWhenTheyStart) {
    sonido->sfx(300, 0.1, "square", 0.5, 0, 0.05);  // starts last
    sonido->sfx(400, 0.1, "square", 0.5, 0, 0.02);
    // Takes player 0 although it was called last: a delayed call reserves nothing while it waits.
    sonido->sfx(500, 0.1);                          // at once
    ASSERT_EQ(salida.toques.size(), 1u);
    EXPECT_EQ(salida.toques[0].voz, 0);
    // 30 ms is past the delay of 0.02 s but short of 0.05 s, so just one of the two waiting sounds
    // starts.
    run(0.03);
    ASSERT_EQ(salida.toques.size(), 2u);
    EXPECT_EQ(salida.toques[1].voz, 1);
    EXPECT_EQ(played(1).samples, Sonido::muestras_onda(400, 0.1, "square", 0.5, 0));
    run(0.03);
    ASSERT_EQ(salida.toques.size(), 3u);
    // The first call made gets the last player, since the turn follows the starts and not the
    // calls.
    EXPECT_EQ(salida.toques[2].voz, 2);
    EXPECT_EQ(played(2).samples, Sonido::muestras_onda(300, 0.1, "square", 0.5, 0));
}

TEST_F(SonidoService, ToneBuffersAreMadeWhenTheyPlayVoicesAndNoiseWhenCalled) {
    // All three calls wait the same 50 ms, so the only difference left to see is when their
    // buffers are made.
    sonido->sfx(300, 0.1, "square", 0.5, 0, 0.05);
    EXPECT_EQ(sonido->buffers_en_cache(), 0u);
    sonido->voz(300, 400, 0.1, "sine", 0.5, 0, 0.05);
    sonido->ruido(0.1, 0.5, 300, 400, 0.05);
    // The voice and the noise are in the cache before they sound; the tone is still missing.
    EXPECT_EQ(sonido->buffers_en_cache(), 2u);
    EXPECT_TRUE(salida.toques.empty());
    run(0.06);
    // The tone's buffer joins the cache as its delay ends.
    EXPECT_EQ(sonido->buffers_en_cache(), 3u);
    EXPECT_EQ(salida.toques.size(), 3u);
}

TEST_F(SonidoService, DelaysRunOnWhileThePauseHoldsTheSound) {
    testsig::MezclaEnVivo vivo;
    engine::Mixer& mixer = vivo.mixer;
    engine::SceneTree& t = vivo.tree;
    std::vector<float>& heard = vivo.heard;
    auto* s = t.add_service("Sonido", std::make_unique<Sonido>(mixer));
    auto frame = [&](double dt) { vivo.frame(dt); };
    s->golpe();                                        // 0.4 s, at once
    // The pause below lasts from 0.1 s to 0.6 s, so a delay of 0.2 s that ignores it ends well
    // inside.
    s->sfx(1000, 0.3, "sine", 0.5, 0, 0.2);            // starts during the pause
    for (int i = 0; i < 10; ++i) frame(0.01);          // 0.1 s of golpe
    t.set_paused(true);
    for (int i = 0; i < 50; ++i) frame(0.01);          // 0.5 s paused
    // golpe took player 0, so the delayed tone is on player 1. Holding a buffer shows that it was
    // started, even though nothing is heard yet.
    EXPECT_NE(mixer.voice_buffer(s->reproductores().voice(1)), nullptr) << "the delay ran on through the pause";
    t.set_paused(false);
    for (int i = 0; i < 50; ++i) frame(0.01);

    auto at = testsig::MezclaEnVivo::at;
    EXPECT_GT(testsig::rms(heard, at(0.0), at(0.1)), 0.05);
    // The window opens 10 ms after the pause begins, which leaves one frame for the sound to stop.
    EXPECT_LT(testsig::rms(heard, at(0.11), at(0.6)), 1e-6) << "silent while paused";
    // A lower limit than before the pause, because golpe resumes a quarter of the way through its
    // 0.4 s, where the envelope has already fallen to 0.0001^0.25 = 0.1.
    EXPECT_GT(testsig::rms(heard, at(0.6), at(0.7)), 0.001) << "golpe goes on";
    // The delayed tone, started during the pause, sounds once the game resumes.
    EXPECT_GT(testsig::tone_power(heard, 48000, 1000, at(0.6), at(0.8)), 1e-4);
    // Had the pause not held the tone, its 1000 Hz would show up here from 0.2 s on.
    EXPECT_LT(testsig::tone_power(heard, 48000, 1000, at(0.0), at(0.6)), 1e-7);
}

TEST_F(SonidoService, EmptyDurationsPlaySilence) {
    sonido->sfx(440, 0);
    sonido->voz(440, 440, -2);
    // A length of zero or less still counts as a play, with an empty buffer, so callers need not
    // check the length first.
    ASSERT_EQ(salida.toques.size(), 2u);
    EXPECT_TRUE(played(0).samples.empty());
    EXPECT_TRUE(played(1).samples.empty());
}
