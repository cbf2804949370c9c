// The synthesizer's three buffer builders and their cache keys, checked
// against the rules they follow, sample by sample.
#include "comun/Oscilador.h"
#include "comun/Sonido.h"
#include "engine/core/Rng.h"
#include "tests/support/Signal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

using comun::Sonido;

namespace {

constexpr double PI = std::numbers::pi;
// Samples per second, kept as a double so that divisions by it are not cut to whole numbers.
constexpr double R = 22050;

// Clamps before scaling, so loud input saturates instead of overflowing the 16 bits, and cuts
// towards zero: 0.5 gives 16383.5 and is stored as 16383.
int16_t enc(double x) { return int16_t(std::trunc(std::clamp(x, -1.0, 1.0) * 32767)); }
// Reference waveforms for a phase that is never negative. The square is high in the first half of
// the cycle, the sawtooth climbs from -1 to 1, and the triangle starts at 1 and touches -1
// halfway. Any other name falls through to the sine.
double wave(const std::string& tipo, double ph) {
    if (tipo == "square") return std::sin(ph) >= 0 ? 1 : -1;
    if (tipo == "sawtooth") return std::fmod(ph, 2 * PI) / PI - 1;
    if (tipo == "triangle") return 2 * std::fabs(std::fmod(ph, 2 * PI) / PI - 1) - 1;
    return std::sin(ph);
}
// Phase reached at sample i: advanced once per sample, from sample 0 on, by the frequency at that sample.
template <class Hz>
double phase_at(size_t i, Hz hz) {
    double ph = 0;
    // The bound includes i, so sample 0 already stands one step into the cycle: at 320 Hz that is
    // 2 pi * 320 / 22050, about 0.091 radians. The steps are summed because a sliding frequency
    // has no single value to multiply by i.
    for (size_t k = 0; k <= i; ++k) ph += 2 * PI * hz(k) / R;
    return ph;
}

struct ToneCase {
    const char* what;
    // Starting frequency in Hz and length in seconds; slide below is the total change in Hz over
    // that length.
    double f, d;
    const char* tipo;
    double vol, slide;
};

} // namespace

TEST(SonidoBuffers, ToneSamplesFollowTheirRule) {
    const ToneCase cases[] = {
        {"salto", 320, 0.16, "square", 0.5, 260},
        {"trueno low", 90, 0.35, "sawtooth", 0.7, -60},
        {"golpe", 260, 0.4, "triangle", 0.7, -200},
        {"silbo", 1180, 0.1, "sine", 0.3, 320},
        {"unknown name is a sine", 500, 0.05, "flute", 0.8, 0},
    };
    for (const ToneCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = Sonido::muestras_onda(c.f, c.d, c.tipo, c.vol, c.slide);
        // The fraction of a sample is dropped: 0.05 s is 1102.5 samples and gives 1102.
        const size_t n = size_t(c.d * R);
        ASSERT_EQ(s.size(), n);
        // A few spots are enough, since phase_at sums from zero each time. The one just past five
        // sixths lies where the trueno tone, 90 - 60 * 5/6 = 40 Hz, has met its floor.
        for (size_t i : {size_t(0), size_t(1), size_t(7), n / 3, n / 2, n * 5 / 6 + 3, n - 1}) {
            double t = double(i) / double(n);
            double ph = phase_at(i, [&](size_t k) { return std::max(40.0, c.f + c.slide * double(k) / double(n)); });
            // The envelope falls evenly in decibels, from 1 at the start to 0.0001 at the end,
            // which is -80 dB.
            double want = wave(c.tipo, ph) * c.vol * std::pow(0.0001, t);
            // One unit of slack, because the cut to an integer can turn a tiny rounding difference
            // into a whole step.
            EXPECT_NEAR(s[i], enc(want), 1) << "sample " << i;
        }
    }
}

TEST(SonidoBuffers, SaltoStartsAtFullVolumeAndFallsTowardsMinus80Decibels) {
    auto s = Sonido::muestras_onda(320, 0.16, "square", 0.5, 260);
    ASSERT_EQ(s.size(), 3528u);
    EXPECT_EQ(s[0], 16383) << "no attack: 0.5 of full scale at once";
    // Sample 1764 is half of 3528, where the envelope is 0.0001^0.5 = 0.01; 163.8 is cut to 163.
    EXPECT_EQ(std::abs(s[1764]), int(0.5 * 0.01 * 32767)) << "-40 dB halfway";
    EXPECT_LE(std::abs(s.back()), 2);
    // Rising from 320 towards 580 Hz: count half cycles in the first and last eighths.
    auto crossings = [&](size_t from, size_t to) {
        // Counts the changes of sign, two to a cycle, which is why the callers divide by two.
        int c = 0;
        for (size_t i = from + 1; i < to; ++i) c += (s[i] > 0) != (s[i - 1] > 0);
        return c;
    };
    // An eighth of the 3528 samples, 0.02 s. The mean pitch of such a window is the pitch at its
    // middle, a sixteenth from the end of the slide: 336.25 Hz in the first and 563.75 Hz in the
    // last. One crossing more or less moves the estimate by 25 Hz, hence the tolerance of 30.
    double seconds = 441 / R;
    EXPECT_NEAR(crossings(0, 441) / seconds / 2, 320 + 260 / 16.0, 30);
    EXPECT_NEAR(crossings(3087, 3528) / seconds / 2, 580 - 260 / 16.0, 30);
}

TEST(SonidoBuffers, TonesAndVoicesNeverGoBelow40HzAndNoiseBandsBelow60Hz) {
    // The low tone of trueno reaches 40 Hz at five sixths and stays there. A
    // loud copy (the pitch does not depend on the volume) shows each sawtooth
    // reset as a sharp drop; their spacing is the period.
    auto loud = Sonido::muestras_onda(90, 0.35, "sawtooth", 70, -60);
    const size_t n = loud.size();
    std::vector<size_t> resets;
    // With volume 70 the wave still reaches about 70 * 0.0001 = 0.007 of full scale at the end,
    // some 229 units, so even the last reset drops by over 400 and clears the limit of -100.
    for (size_t i = 1; i < n; ++i)
        if (loud[i] - loud[i - 1] < -100) resets.push_back(i);
    ASSERT_GE(resets.size(), 4u);
    // The floor is reached with a sixth of 0.35 s, about 58 ms, to go. Two periods at 40 Hz take
    // 50 ms, so the last two resets both lie in the flat part and their distance is a clean 551
    // samples.
    size_t last_period = resets.back() - resets[resets.size() - 2];
    EXPECT_NEAR(double(last_period), R / 40, 1.0) << "40 Hz at the end, not the 30 Hz the slide aims for";
    // Halfway the slide has brought it to 60 Hz.
    auto half = std::lower_bound(resets.begin(), resets.end(), n / 2);
    ASSERT_NE(half, resets.end());
    // The tolerance is wider here because the pitch is still sliding within the measured period of
    // about 367 samples. Stepping back from half is valid, as many resets come before the middle.
    EXPECT_NEAR(double(*half - *(half - 1)), R / 60, 8.0);

    // Wholly below the floor: the same as the floor itself.
    EXPECT_EQ(Sonido::muestras_onda(25, 0.2, "sine", 0.9, -10), Sonido::muestras_onda(40, 0.2, "sine", 0.9, 0));
    // The floor is applied after the detune is added: 20 + 6 and 30 + 6 both stay under 40, so in
    // these two calls both oscillators sit at 40 Hz throughout.
    EXPECT_EQ(Sonido::muestras_voz(10, 20, 0.2, "square", 0.9, 6), Sonido::muestras_voz(15, 30, 0.2, "square", 0.9, 6));
    EXPECT_NE(Sonido::muestras_voz(10, 20, 0.2, "square", 0.9, 6), Sonido::muestras_voz(40, 40, 0.2, "square", 0.9, 6))
        << "the detuned oscillator at 46 Hz is not floored";
    // Both ends of both bands are at or under 60 Hz, so the filter runs at 60 Hz in each and the
    // samples agree; 70 Hz is above the floor and changes them.
    EXPECT_EQ(Sonido::muestras_ruido(0.2, 0.5, 30, 10), Sonido::muestras_ruido(0.2, 0.5, 60, 55));
    EXPECT_NE(Sonido::muestras_ruido(0.2, 0.5, 30, 10), Sonido::muestras_ruido(0.2, 0.5, 70, 70));
}

TEST(SonidoBuffers, VoiceSamplesFollowTheirRule) {
    struct Case {
        double f0, f1, d;
        const char* tipo;
        double vol, detune;
    };
    const Case cases[] = {
        {130, 58, 0.55, "sawtooth", 0.75, 7},  // vo_jaguarete
        {1500, 1900, 0.08, "triangle", 0.35, 0},  // vo_guyra
        {784, 799.68, 0.35, "sine", 0.45, 0},  // vo_kerana
        {90, 55, 0.45, "square", 0.7, 5},       // vo_kurupi
        {400, 400, 0.2, "ruido", 0.5, 3},       // noise is no voice waveform: a sine
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tipo) + " " + std::to_string(c.f0));
        auto s = Sonido::muestras_voz(c.f0, c.f1, c.d, c.tipo, c.vol, c.detune);
        const size_t n = size_t(c.d * R);
        ASSERT_EQ(s.size(), n);
        // A detune of zero is replaced by 6 Hz, so the second oscillator never coincides with the
        // first.
        const double off = c.detune == 0 ? 6 : c.detune;
        std::string w = std::string(c.tipo) == "ruido" ? "sine" : c.tipo;
        // The attack lasts 0.03 * 22050 = 661.5 samples, so 661 is the last sample inside it and
        // 300 lies near its middle.
        for (size_t i : {size_t(0), size_t(5), size_t(300), size_t(661), n / 2, n - 2}) {
            double t = double(i) / double(n);
            auto base = [&](size_t k) { return c.f0 + (c.f1 - c.f0) * double(k) / double(n); };
            double p1 = phase_at(i, [&](size_t k) { return std::max(40.0, base(k)); });
            // The offset joins the base before the floor is applied, so the second oscillator can
            // be above 40 Hz while the first is held there.
            double p2 = phase_at(i, [&](size_t k) { return std::max(40.0, base(k) + off); });
            double attack = std::min(1.0, (double(i) / R) / 0.03);
            // The second oscillator enters at half strength, so the sum peaks at 1.5, and the
            // factor 0.6 brings that to 0.9: a volume up to 1 does not clip.
            double want = (wave(w, p1) + 0.5 * wave(w, p2)) * 0.6 * c.vol * attack * std::pow(0.0001, t);
            EXPECT_NEAR(s[i], enc(want), 1) << "sample " << i;
        }
        EXPECT_EQ(s[0], 0) << "the 30 ms attack starts from silence";
    }
}

TEST(SonidoBuffers, DetuneZeroStillSoundsTwoOscillatorsSixHertzApart) {
    // Long enough for the -80 dB fall to leave the two lines apart in the spectrum.
    auto zero = Sonido::muestras_voz(500, 500, 4.0, "sine", 0.5, 0);
    EXPECT_EQ(zero, Sonido::muestras_voz(500, 500, 4.0, "sine", 0.5, 6));
    EXPECT_NE(zero, Sonido::muestras_voz(500, 500, 4.0, "sine", 0.5, 3));
    // The spectrum: the first oscillator at 500 Hz, the second, at half its amplitude, at 506 Hz.
    double p500 = testsig::tone_power(zero, R, 500, 0, zero.size(), 1.0 / 32768);
    double p506 = testsig::tone_power(zero, R, 506, 0, zero.size(), 1.0 / 32768);
    double p503 = testsig::tone_power(zero, R, 503, 0, zero.size(), 1.0 / 32768);
    // Half the amplitude is a quarter of the power.
    EXPECT_NEAR(p506 / p500, 0.25, 0.08);
    // 503 Hz lies midway between the lines; strong power there would mean that they had blurred
    // together and the ratio above proved nothing.
    EXPECT_LT(p503, 0.2 * p506);
}

TEST(SonidoBuffers, NoiseSamplesFollowTheirRuleAndRepeatExactly) {
    const double d = 0.3, vol = 0.3, f0 = 2600, f1 = 900;  // vo_mboimi
    auto s = Sonido::muestras_ruido(d, vol, f0, f1);
    const size_t n = size_t(d * R);
    ASSERT_EQ(s.size(), n);
    // The seed and one draw per sample, in order, are part of the rule: an extra draw would shift
    // the noise from there on.
    engine::Rng rng(777);
    double low = 0, lower = 0;
    size_t mismatches = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / double(n);
        double fc = std::max(60.0, f0 + (f1 - f0) * t);
        // The filter coefficient follows the sliding band, from about 0.74 at 2600 Hz down to
        // about 0.26 at 900 Hz.
        double a = std::clamp(2 * PI * fc / R, 0.0, 0.99);
        double x = rng.randf_range(-1, 1);
        low += a * (x - low);
        // A second low-pass, with 0.35 of the coefficient, trails the first. Subtracting it below
        // removes the slow part and leaves a band.
        lower += a * 0.35 * (low - lower);
        // Compared without slack, unlike the tones. The envelope is the square of the time left,
        // so the noise ends at zero. Mismatches are counted to report one figure instead of
        // thousands of failures.
        mismatches += s[i] != enc((low - lower) * vol * (1 - t) * (1 - t) * 2.4);
    }
    EXPECT_EQ(mismatches, 0u);
    // A fresh generator with the same seed for every buffer: equal, call after call.
    EXPECT_EQ(s, Sonido::muestras_ruido(d, vol, f0, f1));
    EXPECT_NE(s, Sonido::muestras_ruido(d, vol, f0, 1000));
    // The band coefficient is capped at 0.99, so a band far above the rate stays bounded.
    auto high = Sonido::muestras_ruido(0.1, 0.5, 20000, 20000);
    // The coefficients are 0.9902 for 3475 Hz, which is capped, and 0.9888 for 3470 Hz, which is
    // not.
    EXPECT_EQ(high, Sonido::muestras_ruido(0.1, 0.5, 3475, 3475)) << "2 pi 3475 / 22050 is just over 0.99";
    EXPECT_NE(high, Sonido::muestras_ruido(0.1, 0.5, 3470, 3470)) << "and 3470 Hz just under";
}

TEST(SonidoBuffers, NoiseTonesUseTheirFixedSeedAndIgnoreFrequencyAndSlide) {
    auto a = Sonido::muestras_onda(2100, 0.035, "ruido", 0.55, -1500);
    EXPECT_EQ(a, Sonido::muestras_onda(1750, 0.035, "ruido", 0.55, -1500));
    EXPECT_EQ(a, Sonido::muestras_onda(2100, 0.035, "ruido", 0.55, 0));
    // Tones of kind ruido draw from a seed of their own, not the 777 of the band noise, and skip
    // the filter: each draw is scaled only by the volume and the envelope.
    engine::Rng rng(12345);
    const size_t n = a.size();
    for (size_t i = 0; i < n; ++i) {
        double v = rng.randf_range(-1, 1);
        ASSERT_NEAR(a[i], enc(v * 0.55 * std::pow(0.0001, double(i) / double(n))), 1) << i;
    }
}

TEST(SonidoBuffers, DurationsThatGiveNoSamplesGiveEmptyBuffers) {
    EXPECT_TRUE(Sonido::muestras_onda(440, 0, "square", 0.5, 0).empty());
    EXPECT_TRUE(Sonido::muestras_onda(440, 0.00004, "square", 0.5, 0).empty());  // under one sample
    // A negative or NaN length has to be dealt with before it becomes a count, because C++ leaves
    // converting either to an unsigned size undefined.
    EXPECT_TRUE(Sonido::muestras_voz(440, 440, -1, "sine", 0.5, 0).empty());
    EXPECT_TRUE(Sonido::muestras_ruido(std::nan(""), 0.5, 100, 100).empty());
    EXPECT_EQ(Sonido::muestras_onda(440, 0.035, "square", 0.5, 0).size(), 771u) << "0.035 s is 771.75 samples, cut";
}

TEST(SonidoBuffers, CacheKeysMergeBelowTheirPrecision) {
    struct Case {
        std::string a, b;
        bool same;
    };
    // Keys round frequencies and slides to whole Hz, lengths and volumes to three decimals, and
    // the detune to one. So 523.3 joins 523 while 523.6 becomes 524, and 0.0604 s joins 0.060. The
    // V and R prefixes keep voices and noise apart from tones.
    const Case cases[] = {
        {Sonido::clave_onda(523, 0.06, "square", 0.45, 0), "523|0.060|square|0.450|0", true},
        {Sonido::clave_onda(523.3, 0.06, "square", 0.45, 0), Sonido::clave_onda(523, 0.06, "square", 0.45, 0), true},
        {Sonido::clave_onda(523.6, 0.06, "square", 0.45, 0), Sonido::clave_onda(523, 0.06, "square", 0.45, 0), false},
        {Sonido::clave_onda(523, 0.0604, "square", 0.45, 0), Sonido::clave_onda(523, 0.06, "square", 0.45, 0), true},
        {Sonido::clave_onda(523, 0.061, "square", 0.45, 0), Sonido::clave_onda(523, 0.06, "square", 0.45, 0), false},
        {Sonido::clave_onda(523, 0.06, "square", 0.4504, 0), Sonido::clave_onda(523, 0.06, "square", 0.45, 0), true},
        {Sonido::clave_onda(523, 0.06, "square", 0.45, 0.4), Sonido::clave_onda(523, 0.06, "square", 0.45, 0), true},
        {Sonido::clave_onda(523, 0.06, "square", 0.45, 1), Sonido::clave_onda(523, 0.06, "square", 0.45, 0), false},
        {Sonido::clave_onda(523, 0.06, "sine", 0.45, 0), Sonido::clave_onda(523, 0.06, "square", 0.45, 0), false},
        {Sonido::clave_onda(700, 0.22, "ruido", 0.35, -500), "700|0.220|ruido|0.350|-500", true},
        {Sonido::clave_voz(1180, 1760, 0.05, "square", 0.3, 0), "V|1180|1760|0.050|square|0.300|0.0", true},
        {Sonido::clave_voz(1180, 1760, 0.05, "square", 0.3, 0.04), Sonido::clave_voz(1180, 1760, 0.05, "square", 0.3, 0), true},
        // The detune as passed: 0 and 6 sound the same but are kept apart.
        {Sonido::clave_voz(1180, 1760, 0.05, "square", 0.3, 6), Sonido::clave_voz(1180, 1760, 0.05, "square", 0.3, 0), false},
        {Sonido::clave_voz(900.2, 1395.31, 0.06, "square", 0.45, 0), Sonido::clave_voz(899.8, 1394.8, 0.06, "square", 0.45, 0), true},
        {Sonido::clave_ruido(0.05, 0.55, 3200, 900), "R|0.050|0.550|3200|900", true},
        {Sonido::clave_ruido(0.05, 0.55, 3200.4, 900), Sonido::clave_ruido(0.05, 0.55, 3200, 900), true},
        {Sonido::clave_ruido(0.05, 0.551, 3200, 900), Sonido::clave_ruido(0.05, 0.55, 3200, 900), false},
    };
    for (const Case& c : cases) {
        if (c.same) EXPECT_EQ(c.a, c.b);
        else EXPECT_NE(c.a, c.b);
    }
}

TEST(SonidoBuffers, TheOscillatorSineMatchesTheLibrarySine) {
    double worst = 0;
    // Covers one whole turn from 0 up to, but not including, 2 pi.
    for (int k = 0; k < 200000; ++k) {
        double x = 2 * PI * k / 200000.0;
        worst = std::max(worst, std::fabs(comun::Oscilador::seno(x) - std::sin(x)));
    }
    // Far finer than a 16-bit step, about 3e-5, so the tests above may use the library sine as
    // their reference.
    EXPECT_LT(worst, 1e-10);
    EXPECT_EQ(comun::Oscilador::seno(0), 0.0);
    EXPECT_NEAR(comun::Oscilador::seno(PI / 2), 1.0, 1e-10);
    EXPECT_NEAR(comun::Oscilador::seno(3 * PI / 2), -1.0, 1e-10);
}
