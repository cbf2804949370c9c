// What the menu's clip costs while it plays: one frame of the menu with a
// 1280 × 720 Theora clip at 30 frames a second decoding as it goes, against
// the same menu without a clip. Compare the two lines of one run.
#include "comun/Guardado.h"
#include "comun/Servicios.h"
#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Gui.h"
#include "menu/Menu.h"
#include "tests/support/TheoraClip.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

// A data folder holding only a long clip (or nothing), made once per run.
const std::filesystem::path& datos(bool con_clip) {
    static const std::filesystem::path raiz = [] {
        const auto r = std::filesystem::temp_directory_path() / ("velandro-portada-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(r / "con/menu");
        std::filesystem::create_directories(r / "sin/menu");
        testsig::ClipSettings s;
        s.frame_width = 1280;
        s.frame_height = 720;
        s.pic_x = s.pic_y = 0;
        s.pic_width = 1280;
        s.pic_height = 720;
        s.fps = 30;
        s.frames = 120;
        testsig::write_theora_clip((r / "con/menu/portada.ogv").string(), s, [](int k, int x, int y) {
            return testsig::Rgb{(x + 3 * k) % 256, (y + k) % 256, (x ^ y) % 256};
        });
        std::atexit([] { std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                                     ("velandro-portada-bench-" + std::to_string(::getpid()))); });
        return r;
    }();
    static const std::filesystem::path con = raiz / "con", sin = raiz / "sin";
    return con_clip ? con : sin;
}

void BM_MenuCuadro(benchmark::State& state) {
    const bool con_clip = state.range(0) != 0;
    engine::HeadlessPlatform plataforma{{1280, 720}};
    engine::SceneTree arbol;
    arbol.set_platform(&plataforma);
    engine::add_ui_navigation_actions(arbol.input());
    engine::Gui::install(arbol);
    const auto usuario = std::filesystem::temp_directory_path() / ("velandro-portada-usuario-" + std::to_string(::getpid()));
    arbol.add_service(comun::Servicios::GUARDADO, std::make_unique<comun::Guardado>(usuario));
    const std::filesystem::path carpeta = datos(con_clip);
    arbol.register_screen("menu", [carpeta] { return std::make_unique<menu::Menu>(carpeta, nullptr); });
    int64_t cuadros = 0;
    for (auto _ : state) {
        // A fresh menu every 90 frames (3 s of clip at 30 per second on a 60 Hz frame).
        if (cuadros % 90 == 0) {
            state.PauseTiming();
            menu::Menu::clip_visto = false;
            arbol.change_screen("menu");
            arbol.frame(1.0 / 60.0);
            state.ResumeTiming();
        }
        arbol.frame(1.0 / 60.0);
        ++cuadros;
    }
    arbol.set_platform(nullptr);
    std::filesystem::remove_all(usuario);
    state.SetLabel(con_clip ? "clip 1280x720 playing" : "no clip");
}
BENCHMARK(BM_MenuCuadro)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
