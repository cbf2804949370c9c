// What the overlays cost per frame: drawing one onto the canvas (layout
// already made), laying it out again after a window resize, and a mouse
// motion over it (hit test, hover).
#include "comun/FinDelJuego.h"
#include "comun/Pausa.h"
#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Gui.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A headless screen holding both overlays at once. Members are destroyed in reverse order, so the
// renderer goes before the tree it draws, and the tree before its platform.
struct Escena {
    engine::HeadlessPlatform plataforma{{1280, 720}};
    engine::SceneTree arbol;
    std::unique_ptr<engine::Renderer> dibujo;
    Escena() {
        arbol.set_platform(&plataforma);
        engine::add_ui_navigation_actions(arbol.input());
        engine::Gui::install(arbol);
        auto fin = std::make_unique<comun::FinDelJuego>();
        fin->llegaste = "YSYRY PYTÃ";
        fin->avati = 27;
        arbol.root()->add_child(std::move(fin));
        arbol.root()->add<comun::Pausa>()->camara_texto = "DETRÁS";
        dibujo = std::make_unique<engine::Renderer>(arbol, std::make_unique<engine::NullBackend>());
        // Draws one frame here so that the first layout falls outside the timed loops.
        dibujo->draw_frame();
    }
    // Runs while all members still exist, so the tree lets go of the platform before either is
    // destroyed.
    ~Escena() { arbol.set_platform(nullptr); }
};

void BM_DibujarCarteles(benchmark::State& state) {
    Escena e;
    for (auto _ : state) e.dibujo->draw_frame();
    // Read after the loop, so it is the count of the last frame drawn.
    state.counters["triangles"] = double(e.dibujo->canvas().triangle_count());
}
BENCHMARK(BM_DibujarCarteles);

void BM_RehacerDisposicion(benchmark::State& state) {
    Escena e;
    bool grande = false;
    for (auto _ : state) {
        // Flips before use: the first pass goes from 1280 x 720 to 1920 x 1080, and every later
        // pass changes the size again.
        grande = !grande;
        e.plataforma.set_window_size(grande ? glm::ivec2(1920, 1080) : glm::ivec2(1280, 720));
        e.dibujo->draw_frame();
    }
}
BENCHMARK(BM_RehacerDisposicion);

void BM_MovimientoDelRaton(benchmark::State& state) {
    Escena e;
    float x = 0;
    for (auto _ : state) {
        // Sweeps 0, 7, 14 up to 1274, then back to 0, so the pointer stays within the 1280-wide
        // window. Nothing is drawn in this loop.
        x = x > 1270 ? 0 : x + 7;
        e.arbol.dispatch_event(engine::InputEvent::mouse_motion_event({x, 392}, {7, 0}));
    }
}
BENCHMARK(BM_MovimientoDelRaton);

} // namespace
