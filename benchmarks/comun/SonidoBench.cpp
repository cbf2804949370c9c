// What the synthesizer and the sequencer cost on the game thread.
#include "comun/Musica.h"
#include "comun/Sonido.h"
#include "engine/audio/Mixer.h"
#include "engine/core/SceneTree.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// The longest buffer of the game: vo_tau's 0.8 s voices and its 0.7 s noise.
void BM_BuildLongestVoice(benchmark::State& state) {
    for (auto _ : state) {
        auto s = comun::Sonido::muestras_voz(70, 45, 0.8, "sawtooth", 0.8, 3);
        benchmark::DoNotOptimize(s.data());
    }
}
BENCHMARK(BM_BuildLongestVoice)->Unit(benchmark::kMicrosecond);

void BM_BuildLongestSquareVoice(benchmark::State& state) {
    for (auto _ : state) {
        auto s = comun::Sonido::muestras_voz(139, 92, 0.8, "square", 0.3, 2);
        benchmark::DoNotOptimize(s.data());
    }
}
BENCHMARK(BM_BuildLongestSquareVoice)->Unit(benchmark::kMicrosecond);

void BM_BuildLongSineVoice(benchmark::State& state) {
    for (auto _ : state) {
        auto s = comun::Sonido::muestras_voz(320, 300, 0.7, "sine", 0.55, 11);  // vo_monai
        benchmark::DoNotOptimize(s.data());
    }
}
BENCHMARK(BM_BuildLongSineVoice)->Unit(benchmark::kMicrosecond);

void BM_BuildNoise(benchmark::State& state) {
    for (auto _ : state) {
        auto s = comun::Sonido::muestras_ruido(0.7, 0.4, 500, 90);
        benchmark::DoNotOptimize(s.data());
    }
}
BENCHMARK(BM_BuildNoise)->Unit(benchmark::kMicrosecond);

void BM_BuildTone(benchmark::State& state) {
    for (auto _ : state) {
        auto s = comun::Sonido::muestras_onda(260, 0.4, "triangle", 0.7, -200);  // golpe
        benchmark::DoNotOptimize(s.data());
    }
}
BENCHMARK(BM_BuildTone)->Unit(benchmark::kMicrosecond);

// A cached effect: three buffers already made, so only the keys, the cache
// look-ups and the voices are left. The mixer is pulled now and then, as the
// game clock would.
void BM_CachedEffect(benchmark::State& state) {
    engine::Mixer mixer(48000);
    engine::SceneTree tree;
    auto* sonido = tree.add_service("Sonido", std::make_unique<comun::Sonido>(mixer));
    sonido->vo_tau();
    std::vector<float> out(64 * 2);
    int n = 0;
    for (auto _ : state) {
        sonido->vo_tau();
        if (++n % 256 == 0) mixer.render(out.data(), 64);
    }
    state.SetItemsProcessed(state.iterations() * 3);
}
BENCHMARK(BM_CachedEffect);

// A music step once its notes are cached: the clock plus up to four notes.
void BM_MusicStep(benchmark::State& state) {
    engine::Mixer mixer(48000);
    engine::SceneTree tree;
    auto* musica = tree.add_service("Musica", std::make_unique<comun::Musica>(mixer));
    musica->poner(-1);
    const double step = 60.0 / comun::Musica::CANCION_JEFE.bpm / 2;
    for (int i = 0; i < 24; ++i) tree.frame(step);  // one loop: every note cached
    std::vector<float> out(64 * 2);
    for (auto _ : state) {
        tree.frame(step);
        mixer.render(out.data(), 64);
    }
}
BENCHMARK(BM_MusicStep);

// Mixing one second of sound with all 22 voices busy (12 effects, 10 notes).
void BM_MixBusySecond(benchmark::State& state) {
    engine::Mixer mixer(48000);
    engine::SceneTree tree;
    auto* sonido = tree.add_service("Sonido", std::make_unique<comun::Sonido>(mixer));
    auto* musica = tree.add_service("Musica", std::make_unique<comun::Musica>(mixer));
    musica->poner(0);
    std::vector<float> out(480 * 2);
    for (auto _ : state) {
        for (int i = 0; i < 12; ++i) sonido->vo_monai();
        for (int f = 0; f < 100; ++f) {
            tree.frame(0.01);
            mixer.render(out.data(), 480);
        }
    }
}
BENCHMARK(BM_MixBusySecond)->Unit(benchmark::kMillisecond);

} // namespace
