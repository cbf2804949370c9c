// The music sequencer: its notes, its step clock and its switches.
#include "comun/Musica.h"
#include "engine/audio/Decibels.h"
#include "engine/audio/Mixer.h"
#include "engine/core/SceneTree.h"
#include "tests/support/Grabadora.h"
#include "tests/support/Signal.h"

#include "tests/support/MezclaEnVivo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using comun::Musica;

namespace {

// Pi in double precision, used only to recompute the expected waveforms below.
constexpr double PI = std::numbers::pi;

// Equal temperament anchored at note 69 = 440 Hz, where twelve notes double the frequency: note 57
// gives 220 Hz and note 81 gives 880 Hz.
double hz(int note) { return 440 * std::pow(2.0, (note - 69) / 12.0); }

// A note as the sequencer should play it: the tone for that frequency, length, waveform and volume.
struct Nota {
    // Frequency in hertz and duration in seconds, in the order muestras_tono takes them.
    double f, d;
    const char* tipo;
    double vol;
};
// These helpers take the final note number, so a caller has already moved it by octaves: root 57
// becomes bass(57 - 24), which is bass(33).
Nota bass(int note) { return {hz(note), 0.36, "triangle", 0.42}; }
Nota bass_fifth(int note) { return {hz(note), 0.3, "triangle", 0.34}; }
Nota arp(int note) { return {hz(note), 0.5, "triangle", 0.28}; }
Nota sparkle(int note) { return {hz(note), 0.2, "triangle", 0.11}; }
// The tick has a fixed pitch and does not go through hz(), so it sounds the same under every
// chord.
const Nota TICK = {1900, 0.025, "square", 0.09};

// The sequencer writes to a recorder instead of a real mixer, so each test reads back what was
// played. The tree and the recorder are declared before musica because its initializer needs both.
struct MusicaFixture : ::testing::Test {
    engine::SceneTree tree;
    testsig::Grabadora salida;
    Musica* musica = tree.add_service("Musica", std::make_unique<Musica>(salida));
    size_t seen = 0;

    // Two steps fit in a beat: 150 bpm gives 60 / 150 / 2 = 0.2 s.
    double step(const comun::Cancion& c) { return 60.0 / c.bpm / 2; }
    // The notes played since the last call.
    std::vector<testsig::Grabadora::Toque> fresh() {
        // Copies only what lies beyond the mark, then moves the mark to the end. Calling it
        // without using the result therefore discards the notes gathered so far.
        std::vector<testsig::Grabadora::Toque> out(salida.toques.begin() + long(seen), salida.toques.end());
        seen = salida.toques.size();
        return out;
    }
    // Compares notes in the order they were played and consumes them through fresh(), so a second
    // call sees only later notes.
    void expect_notes(const std::vector<Nota>& want, const char* what) {
        SCOPED_TRACE(what);
        auto got = fresh();
        // The counts must agree before got[k] is indexed. A mismatch leaves this helper only, and
        // the calling test goes on.
        ASSERT_EQ(got.size(), want.size());
        for (size_t k = 0; k < want.size(); ++k) {
            const Nota& n = want[k];
            // Whole sample arrays are compared for exact equality, so a wrong pitch, length,
            // waveform or volume all show up here.
            EXPECT_EQ(got[k].buffer->samples, Musica::muestras_tono(n.f, n.d, n.tipo, n.vol))
                << "note " << k << " should be " << n.f << " Hz, " << n.d << " s";
        }
    }
};

using MusicaSequencer = MusicaFixture;

} // namespace

// Recomputes selected samples straight from the formula, with the phase worked out from the index,
// and compares them with the generated ones.
TEST(MusicaNotes, NoteSamplesFollowTheirRule) {
    struct Case {
        double f, d;
        const char* tipo;
        double vol;
    };
    for (const Case& c : {Case{440, 0.5, "triangle", 0.28}, Case{1900, 0.025, "square", 0.09},
                          Case{32.703, 0.36, "triangle", 0.42}, Case{300, 0.1, "sawtooth", 0.5}}) {
        SCOPED_TRACE(c.f);
        auto s = Musica::muestras_tono(c.f, c.d, c.tipo, c.vol);
        // The length is cut to whole samples: 0.025 s gives 551.25, so 551.
        const size_t n = size_t(c.d * 22050);
        ASSERT_EQ(s.size(), n);
        std::string tipo = c.tipo;
        // The 0.012 s attack spans 264.6 samples, so index 264 is the last one inside it. The
        // shortest case has 551 samples, so n / 2 = 275 already lies past the attack.
        for (size_t i : {size_t(0), size_t(3), size_t(100), size_t(264), n / 2, n - 1}) {
            double ph = 2 * PI * c.f * double(i + 1) / 22050;  // advanced before each sample
            double v = tipo == "square"     ? (std::sin(ph) >= 0 ? 1 : -1)
                       : tipo == "triangle" ? 2 * std::fabs(std::fmod(ph, 2 * PI) / PI - 1) - 1
                                            : std::sin(ph);  // the notes know no sawtooth
            // A linear rise multiplied by an exponential fall. The rise makes sample 0 silent
            // whatever the waveform, and the fall has reached 0.01 halfway and nears 0.0001 at the
            // end.
            double env = std::min(1.0, (double(i) / 22050) / 0.012) * std::pow(0.0001, double(i) / double(n));
            // Scaled to the 16-bit range and cut towards zero. The tolerance of 1 below leaves
            // room for floating-point differences at that cut.
            double want = std::trunc(std::clamp(v * c.vol * env, -1.0, 1.0) * 32767);
            EXPECT_NEAR(s[i], want, 1) << "sample " << i;
        }
    }
    // The key holds whole hertz, here 32.703 written as 33, and three decimals for length and
    // volume.
    EXPECT_EQ(Musica::clave_tono(hz(24), 0.36, "triangle", 0.42), "33|0.360|triangle|0.420");
    EXPECT_EQ(Musica::clave_tono(1900, 0.025, "square", 0.09), "1900|0.025|square|0.090");
}

TEST(MusicaNotes, TunesAndChords) {
    // Roots are note numbers. The boss root of 48 puts its bass two octaves lower, on 24.
    EXPECT_EQ(Musica::CANCIONES[0].raiz, 57);
    EXPECT_EQ(Musica::CANCIONES[7].bpm, 150);
    EXPECT_EQ(Musica::CANCION_JEFE.raiz, 48);
    EXPECT_EQ(Musica::CANCION_JEFE.prog[3].clase, "d");
    // Each chord is three semitone offsets from its own root, so "m" on note 57 gives 57, 60 and
    // 64.
    EXPECT_EQ(Musica::CH("m"), (std::array<int, 3>{0, 3, 7}));
    EXPECT_EQ(Musica::CH("M"), (std::array<int, 3>{0, 4, 7}));
    EXPECT_EQ(Musica::CH("d"), (std::array<int, 3>{0, 3, 6}));
    EXPECT_EQ(Musica::CH("s"), (std::array<int, 3>{0, 5, 10}));
}

TEST_F(MusicaSequencer, IsAPausableServiceWithTenPlayersAtMinus7Decibels) {
    EXPECT_EQ(tree.service_as<Musica>("Musica"), musica);
    EXPECT_EQ(musica->process_mode(), engine::ProcessMode::Pausable);
    ASSERT_EQ(salida.volumenes.size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        // The output receives linear volumes, so the decibel figure is converted before comparing.
        EXPECT_NEAR(salida.volumenes[i], engine::db_to_linear(-7), 1e-12);
        EXPECT_TRUE(salida.pausables[i]);
    }
    EXPECT_TRUE(musica->encendida);
    EXPECT_FALSE(musica->sonando());
    // A full second is longer than a step of any tune played in these tests, so a running clock
    // would have sounded here.
    tree.frame(1.0);
    EXPECT_TRUE(salida.toques.empty()) << "silent until the first poner";
}

TEST_F(MusicaSequencer, WorldOneOpensWithBassArpeggioAndTickThenTheMinorThirdAndItsSparkle) {
    musica->poner(0);
    const double s = step(Musica::CANCIONES[0]);
    EXPECT_DOUBLE_EQ(s, 0.234375);
    // Stops just short of the first step: nothing plays at the moment of poner, only once a whole
    // step has gathered.
    tree.frame(s * 0.99);
    EXPECT_TRUE(fresh().empty());
    tree.frame(s * 0.01);
    // From root 57, the bass sits two octaves down (33) and the arpeggio one octave up (69).
    expect_notes({bass(33), arp(69), TICK}, "step 0");
    EXPECT_DOUBLE_EQ(hz(33), 55.0);
    EXPECT_DOUBLE_EQ(hz(69), 440.0);
    tree.frame(s);
    expect_notes({arp(72), sparkle(84)}, "step 1: C above middle C and an octave higher");
    tree.frame(s);
    expect_notes({arp(76)}, "step 2: the fifth");
    tree.frame(s);
    // The bass moves by the chord's third offset, 33 + 7 = 40, while the arpeggio reaches 57 + 12
    // + 12 = 81.
    expect_notes({bass_fifth(33 + 7), arp(81), sparkle(93), TICK}, "step 3: the octave, and the bass on the fifth");
    tree.frame(s);
    // The arpeggio now descends: over six steps its offsets run 0, 3, 7, 12, 7, 3.
    expect_notes({arp(76)}, "step 4");
    tree.frame(s);
    expect_notes({arp(72), sparkle(84)}, "step 5");
    tree.frame(s);
    // A chord lasts six steps, so step 6 opens the next one, 7 semitones above the tune's root.
    expect_notes({bass(57 + 7 - 24), arp(57 + 7 + 12), TICK}, "step 6: the second chord, E major");
    // The notes go to the players in turn.
    for (size_t k = 0; k < salida.toques.size(); ++k) EXPECT_EQ(salida.toques[k].voz, int(k % 10));
}

TEST_F(MusicaSequencer, EachBarHoldsThirteenNotesAndTheFourChordsLoop) {
    musica->poner(3);  // world 4: C major, F major, D minor, G "s"
    const double s = step(Musica::CANCIONES[3]);
    // Notes at each of the six positions in a bar, adding up to 13. The 48 steps make eight bars,
    // which is the four chords twice.
    const size_t per_position[6] = {3, 2, 1, 4, 1, 2};
    std::vector<std::vector<testsig::Grabadora::Toque>> steps;
    for (int k = 0; k < 48; ++k) {
        tree.frame(s);
        steps.push_back(fresh());
        EXPECT_EQ(steps.back().size(), per_position[k % 6]) << "step " << k;
    }
    // Bar 3's chord is (7, "s"): bass on 60 + 7 - 24, and at step 3 the bass on its minor seventh.
    EXPECT_EQ(steps[18][0].buffer->samples, Musica::muestras_tono(hz(43), 0.36, "triangle", 0.42));
    // Step 21 is position 3 of bar 3. The low note follows the chord's third offset, which is 10
    // for "s": 43 + 10 = 53, not the 50 a perfect fifth would give.
    EXPECT_EQ(steps[21][0].buffer->samples, Musica::muestras_tono(hz(53), 0.3, "triangle", 0.34));
    // The second loop plays the very same cached buffers.
    for (int k = 0; k < 24; ++k)
        for (size_t n = 0; n < steps[size_t(k)].size(); ++n)
            EXPECT_EQ(steps[size_t(k)][n].buffer, steps[size_t(k + 24)][n].buffer) << "step " << k;
}

TEST_F(MusicaSequencer, TheBossTuneSitsItsBassOnNote24WithNoFloor) {
    musica->poner(-1);
    tree.frame(step(Musica::CANCION_JEFE));
    auto notes = fresh();
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0].buffer->samples, Musica::muestras_tono(hz(24), 0.36, "triangle", 0.42));
    EXPECT_NEAR(hz(24), 32.703, 0.001);
    // Its spectrum peaks at 32.7 Hz, under the 40 Hz the effects are held to.
    EXPECT_NEAR(testsig::strongest(notes[0].buffer->samples, 22050, 25, 50, 0.1), 32.7, 0.15);
    EXPECT_EQ(&musica->cancion(), &Musica::CANCION_JEFE);
    musica->poner(-7);
    EXPECT_EQ(&musica->cancion(), &Musica::CANCION_JEFE) << "any negative index";
    musica->poner(9);
    EXPECT_EQ(&musica->cancion(), &Musica::CANCIONES[7]) << "clamped to world 8";
    // Changing tune reset the step count, so one step of the new tune is enough to hear its
    // opening notes.
    tree.frame(step(Musica::CANCIONES[7]));
    expect_notes({bass(50 - 24), arp(50 + 12), TICK}, "world 8 from its first step");
}

TEST_F(MusicaSequencer, ALongFramePlaysSeveralStepsAndCarriesTheRemainder) {
    musica->poner(7);  // 150 bpm: steps of 0.2 s
    // 0.5 s holds two steps of 0.2 s and leaves 0.1 s on the clock.
    tree.frame(0.5);
    EXPECT_EQ(fresh().size(), 3u + 2u) << "steps 0 and 1";
    tree.frame(0.09);
    EXPECT_TRUE(fresh().empty()) << "0.19 s gathered";
    tree.frame(0.01);
    expect_notes({arp(50 + 7 + 12)}, "step 2 once 0.1 carried plus 0.1 more make a step");
}

TEST_F(MusicaSequencer, SwitchedOffItMakesNoStepsAndResumesWhereTheClockStood) {
    musica->poner(0);
    const double s = step(Musica::CANCIONES[0]);
    tree.frame(s);
    fresh();
    // Leaves half a step on the clock, which must survive the time spent switched off.
    tree.frame(s / 2);
    musica->encendida = false;
    // Far longer than a step, yet none of it may be added to the clock.
    tree.frame(5.0);
    musica->poner(0);  // still selects, nothing sounds
    tree.frame(5.0);
    EXPECT_TRUE(fresh().empty());
    musica->encendida = true;
    // Only the missing half is supplied, so step 1 sounds only if the earlier half was kept.
    tree.frame(s / 2);
    expect_notes({arp(72), sparkle(84)}, "step 1, with the half step gathered before");

    // poner while switched off still picks the tune; it starts when switched on.
    musica->encendida = false;
    // A different tune drops the old position, unlike the repeated poner(0) above.
    musica->poner(1);
    tree.frame(1.0);
    EXPECT_TRUE(fresh().empty());
    musica->encendida = true;
    tree.frame(step(Musica::CANCIONES[1]));
    expect_notes({bass(59 - 24), arp(59 + 12), TICK}, "world 2 from its first step");
}

TEST_F(MusicaSequencer, PonerTheSameTunePlaysOnAndCallarThenPonerStartsAgain) {
    musica->poner(0);
    const double s = step(Musica::CANCIONES[0]);
    tree.frame(s);
    tree.frame(s);
    fresh();
    // The tune is already sounding, so poner must leave both the step count and the clock alone.
    musica->poner(0);  // a world reload after a lost life
    tree.frame(s);
    expect_notes({arp(76)}, "step 2: no break");

    musica->callar();
    EXPECT_FALSE(musica->sonando());
    EXPECT_EQ(salida.paradas.size(), 10u) << "every player cut";
    tree.frame(1.0);
    EXPECT_TRUE(fresh().empty());
    EXPECT_EQ(&musica->cancion(), &Musica::CANCIONES[0]) << "the tune stays current";
    // The same call as before now restarts the tune, because callar left it current but not
    // sounding.
    musica->poner(0);
    tree.frame(s);
    expect_notes({bass(33), arp(69), TICK}, "from step 0 again");
}

TEST_F(MusicaSequencer, SwitchingTuneStartsTheNewOneFromItsFirstStep) {
    musica->poner(0);
    const double s = step(Musica::CANCIONES[0]);
    // Two steps play and half of one, about 0.117 s, stays on the clock.
    tree.frame(s * 2.5);
    fresh();
    musica->poner(4);  // world 5, 132 bpm
    // 0.6 of the new step is about 0.136 s. With the old 0.117 s added it would pass the new step
    // of 0.227 s, so silence proves the clock was cleared.
    tree.frame(step(Musica::CANCIONES[4]) * 0.6);
    EXPECT_TRUE(fresh().empty()) << "the gathered time went with the old tune";
    tree.frame(step(Musica::CANCIONES[4]) * 0.4);
    expect_notes({bass(55 - 24), arp(55 + 12), TICK}, "world 5 step 0");
}

TEST_F(MusicaSequencer, TheClockStandsStillWhileTheGameIsPaused) {
    testsig::MezclaEnVivo vivo;
    engine::Mixer& mixer = vivo.mixer;
    engine::SceneTree& t = vivo.tree;
    std::vector<float>& heard = vivo.heard;
    // This test uses its own tree and a real mixer, not the fixture's recorder, because it must
    // hear the pause in the output.
    auto* m = t.add_service("Musica", std::make_unique<Musica>(mixer));
    auto frame = [&](double dt) { vivo.frame(dt); };
    m->poner(0);
    for (int i = 0; i < 30; ++i) frame(0.01);  // step 0 at 0.234 s
    // Step 0 gives bass, arpeggio and tick to voices 0, 1 and 2, so voice 3 stays empty until step
    // 1.
    const engine::PcmBuffer* arpeggio = mixer.voice_buffer(m->reproductores().voice(1));
    ASSERT_NE(arpeggio, nullptr);
    t.set_paused(true);
    // One second of pause would cover four steps if the clock kept running.
    for (int i = 0; i < 100; ++i) frame(0.01);
    EXPECT_EQ(mixer.voice_buffer(m->reproductores().voice(3)), nullptr) << "no step while paused";
    t.set_paused(false);
    // Unpaused time reaches 0.6 s, past step 1 at about 0.469 s.
    for (int i = 0; i < 30; ++i) frame(0.01);
    EXPECT_NE(mixer.voice_buffer(m->reproductores().voice(3)), nullptr) << "step 1 after the pause";

    auto at = testsig::MezclaEnVivo::at;
    // The arpeggio starts near 0.234 s and lasts 0.5 s, so the pause at 0.3 s cuts into it.
    EXPECT_GT(testsig::tone_power(heard, 48000, 440, at(0.24), at(0.3)), 1e-4) << "world 1's A at 440 Hz";
    EXPECT_LT(testsig::rms(heard, at(0.31), at(1.3)), 1e-6) << "held silent";
    // Step 1 is not due until about 1.469 s, so this sound can only be the rest of the held note.
    // The limit is lower because the note has been fading.
    EXPECT_GT(testsig::tone_power(heard, 48000, 440, at(1.3), at(1.36)), 1e-5) << "the held note sounds on";
}
