#include "comun/Congelador.h"
#include "comun/Visita.h"
#include "engine/core/SceneTree.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "senderos/escenas/EscenaSendero.h"
#include "senderos/guiones/Bicho.h"
#include "senderos/guiones/Grilla.h"
#include "senderos/guiones/Mundo.h"
#include "senderos/guiones/Velandro.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace {

// A trail world screen on world `n` (its loads print their lines: read the
// figures with velandro_bench --benchmark_filter=Bichos | grep BM_).
struct Sendero {
    engine::SceneTree arbol;
    senderos::Mundo* mundo = nullptr;
    std::vector<senderos::Celda> ruta;

    explicit Sendero(int n) {
        arbol.add_service("Congelador", std::make_unique<comun::Congelador>());
        arbol.change_screen_to(senderos::EscenaSendero::crear(std::filesystem::temp_directory_path(), n, 1970));
        // The screen enters at the end of a frame and loads at the end of the next.
        arbol.frame(1.0 / 60);
        arbol.frame(1.0 / 60);
        auto* visita = static_cast<comun::Visita*>(arbol.current_screen());
        mundo = static_cast<senderos::Mundo*>(&visita->constructor());
        ruta = senderos::Grilla::camino(mundo->filas, mundo->info.entrada, mundo->info.jefe);
        mundo->jugador->invulnerable = 1e9;
    }
    // Every critter awake on the trail's first cells, around the player, chasing him.
    void despertar_a_todos() {
        const size_t lugares = std::min<size_t>(ruta.size() - 1, 7);
        size_t i = 0;
        for (const auto& r : mundo->bichos) {
            auto* b = dynamic_cast<senderos::Bicho*>(r.get());
            if (!b) continue;
            glm::vec3 p = senderos::Mundo::centro_de(ruta[1 + i++ % lugares]);
            p.y = b->position().y;
            b->set_position(p);
            b->mostrarse_despierto();
        }
    }
    int despiertos() const {
        return int(std::count_if(mundo->bichos.begin(), mundo->bichos.end(),
                                 [](const auto& r) { return r && r->despierto(); }));
    }
    // The view's and the sun's draw calls of a 1280 x 720 frame.
    std::pair<int, int> llamadas() {
        engine::DrawListBuilder builder;
        engine::ViewDrawList lista;
        builder.build(*arbol.root(), {1280, 720}, 0.0, lista);
        return {int(lista.opaque.size() + lista.transparent.size()), int(lista.shadow.size())};
    }
};

// The world with the most critters.
int mas_poblado() {
    int mejor = 1;
    size_t mas = 0;
    for (int n = 1; n <= 8; ++n) {
        Sendero s(n);
        if (s.mundo->bichos.size() > mas) {
            mas = s.mundo->bichos.size();
            mejor = n;
        }
    }
    return mejor;
}

// One frame of the most crowded trail world (every node's physics step and
// update, the pursuit field, the spacing of critters), with every critter
// awake and chasing the player (argument 1) or with none left (0); the
// player walks to and fro along the trail's first cells so that they keep
// coming after him. Counters: the world, its critters awake, and the draw
// calls of the view and of the sun's pass with and without them.
void BM_BichosPersiguiendo(benchmark::State& state) {
    static const int n = mas_poblado();
    Sendero s(n);
    const auto [vista_sin, sombra_sin] = [&] {
        Sendero vacio(n);
        for (const auto& r : vacio.mundo->bichos)
            if (auto* b = dynamic_cast<senderos::Bicho*>(r.get())) b->queue_free();
        vacio.arbol.frame(1.0 / 60);
        return vacio.llamadas();
    }();
    if (state.range(0)) {
        s.despertar_a_todos();
    } else {
        for (const auto& r : s.mundo->bichos)
            if (auto* b = dynamic_cast<senderos::Bicho*>(r.get())) b->queue_free();
    }
    s.arbol.frame(1.0 / 60);
    const glm::vec3 ida = senderos::Mundo::centro_de(s.ruta[2]), vuelta = senderos::Mundo::centro_de(s.ruta[0]);
    long cuadro = 0;
    for (auto _ : state) {
        if (cuadro++ % 120 == 0) {
            senderos::Velandro& j = *s.mundo->jugador.get();
            j.set_position((cuadro / 120) % 2 ? vuelta : ida);
        }
        s.arbol.frame(1.0 / 60);
    }
    const auto [vista, sombra] = s.llamadas();
    state.counters["mundo"] = n;
    state.counters["bichos"] = double(s.mundo->bichos.size());
    state.counters["despiertos"] = s.despiertos();
    state.counters["llamadas"] = vista;
    state.counters["llamadas_sombra"] = sombra;
    state.counters["llamadas_sin_bichos"] = vista_sin;
    state.counters["sombra_sin_bichos"] = sombra_sin;
}
BENCHMARK(BM_BichosPersiguiendo)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
