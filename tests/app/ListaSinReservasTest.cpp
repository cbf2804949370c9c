// Building a view's draw list allocates nothing once its buffers have grown:
// a trail world with its critters awake, seen by a camera that walks down
// the trail and back (culling, occlusion, sizes and levels, the sun's box
// and the shadow calls changing as it goes), the second time over the same
// places counted allocation by allocation.
#include "app/PruebaDePelea.h"
#include "engine/core/SceneTree.h"
#include "engine/render/Camera3D.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define VELANDRO_COUNTS_ALLOCATIONS 0  // the sanitizer keeps operator new to itself
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELANDRO_COUNTS_ALLOCATIONS 0
#endif
#endif
#ifndef VELANDRO_COUNTS_ALLOCATIONS
#define VELANDRO_COUNTS_ALLOCATIONS 1
#endif

namespace {
// Counted on the thread that asks, only while it asks.
thread_local bool contando = false;
thread_local unsigned long reservas = 0;
} // namespace

#if VELANDRO_COUNTS_ALLOCATIONS
void* operator new(std::size_t n) {
    if (contando) ++reservas;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return ::operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif

TEST(ListaSinReservas, BuildingATrailViewAllocatesNothingOnceItsBuffersHaveGrown) {
    if (!VELANDRO_COUNTS_ALLOCATIONS) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    engine::SceneTree arbol;
    testing::internal::CaptureStdout();
    arbol.change_screen_to(std::make_unique<app::PruebaDePelea>(std::filesystem::temp_directory_path(), 2, 1970),
                           "prueba/pelea");
    // The pilot walks in until critters are awake about him.
    for (int i = 0; i < 240; ++i) arbol.frame(1.0 / 60);
    testing::internal::GetCapturedStdout();

    const engine::Camera3D* del_juego = nullptr;
    std::function<void(const engine::Node&)> buscar = [&](const engine::Node& n) {
        if (auto* c = dynamic_cast<const engine::Camera3D*>(&n); c && !del_juego) del_juego = c;
        for (const auto& hijo : n.children()) buscar(*hijo);
    };
    buscar(*arbol.root());
    ASSERT_TRUE(del_juego);
    const engine::Transform3D desde = del_juego->global_transform();
    engine::Camera3D camara("Camara");
    camara.set_fov_degrees(del_juego->fov_degrees());
    camara.set_clip_planes(del_juego->near_plane(), del_juego->far_plane());

    engine::DrawListBuilder builder;
    engine::ViewDrawList lista;
    constexpr int PASOS = 90;
    size_t mas = 0, menos = SIZE_MAX, sombras = 0;
    auto recorrer = [&](bool contar) {
        for (int i = 0; i < PASOS; ++i) {
            // 18 m ahead along his view and back, turning a little.
            const float t = float(i < PASOS / 2 ? i : PASOS - i) / float(PASOS / 2);
            engine::Transform3D donde = desde;
            donde.origin += desde.basis * glm::vec3(0.0f, 0.0f, -18.0f * t);
            donde.basis = donde.basis * engine::basis_from_euler({0.0f, 0.6f * t, 0.0f});
            camara.set_transform(donde);
            contando = contar;
            builder.build(*arbol.root(), {1280, 720}, 0.0, lista, &camara);
            contando = false;
            mas = std::max(mas, lista.instances.size());
            menos = std::min(menos, lista.instances.size());
            sombras = std::max(sombras, lista.shadow_instances.size());
        }
    };
    recorrer(false);
    reservas = 0;
    recorrer(true);
    EXPECT_EQ(reservas, 0u);
    // The walk changes what is drawn, and critters cast.
    EXPECT_GT(mas, menos + menos / 4);
    EXPECT_GT(sombras, 0u);
}
