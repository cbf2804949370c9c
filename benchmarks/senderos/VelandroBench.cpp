// One frame of the trail player and his camera: Velandro's physics step
// (input, camera-relative motion, jump, slide among walls, waddle, shadow)
// and the camera's frame update (look, follow, probe of the arm), in a walled
// field of 200 wall boxes, against the bare character step of the same world.
#include "comun/Congelador.h"
#include "comun/MapaEntrada.h"
#include "comun/Servicios.h"
#include "engine/core/Rng.h"
#include "engine/core/SceneTree.h"
#include "engine/physics/CameraBoom.h"
#include "engine/physics/CharacterBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/StaticBody.h"
#include "senderos/guiones/Camara.h"
#include "senderos/guiones/Contexto.h"
#include "senderos/guiones/Velandro.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

// A world that offers the player only its camera and the bumps he makes while rising.
class Mundo : public engine::Node3D, public senderos::Contexto {
public:
    senderos::Camara* la_camara = nullptr;
    senderos::Camara* camara() const override { return la_camara; }
    void golpe_arriba(const glm::vec3&) override {}
};

constexpr int PAREDES = 200;

Mundo* armar(engine::SceneTree& tree) {
    comun::MapaEntrada::instalar(tree.input());
    tree.add_service(comun::Servicios::CONGELADOR, std::make_unique<comun::Congelador>());
    auto* fisica = tree.root()->add<engine::PhysicsWorld>();
    auto* mundo = fisica->add<Mundo>();
    auto* solidos = mundo->add<engine::StaticBody>();
    solidos->add_box({80, 1, 80}, glm::vec3(0, -0.5f, 0));
    engine::Rng rng(77);
    for (int i = 0; i < PAREDES; ++i) {
        const float x = float(rng.randi_range(-10, 10)) * 3.6f, z = float(rng.randi_range(-10, 10)) * 3.6f;
        if (std::abs(x) < 4 && std::abs(z) < 4) continue;
        solidos->add_box({3.6f, 8.6f, 3.6f}, glm::vec3(x, 4.3f, z));
    }
    return mundo;
}

void BM_VelandroAndCameraFrame(benchmark::State& state) {
    engine::SceneTree tree;
    Mundo* mundo = armar(tree);
    auto* v = mundo->add<senderos::Velandro>(*mundo);
    v->set_position({0, 0.2f, 0});
    auto* pivote = mundo->add<engine::Node3D>("Pivote");
    auto* brazo = pivote->add<engine::CameraBoom>("Brazo");
    brazo->set_length(6.4f);
    brazo->set_probe_radius(0.45f);
    brazo->set_margin(0.35f);
    auto* camara = brazo->add<senderos::Camara>();
    camara->objetivo = v;
    camara->pivote = pivote;
    camara->brazo = brazo;
    mundo->la_camara = camara;

    int paso = 0;
    tree.input().press_action("adelante");
    for (auto _ : state) {
        // Runs forward, looking round slowly, jumping now and then; back to
        // the middle when far out.
        ++paso;
        tree.input().add_motion("mirar_der", 0.01f);
        if (paso % 90 == 0) tree.input().press_action("saltar");
        if (paso % 90 == 10) tree.input().release_action("saltar");
        const glm::vec3 p = v->position();
        if (std::abs(p.x) > 30 || std::abs(p.z) > 30) v->set_position({0, 0.2f, 0});
        tree.frame(1.0 / 60);
        benchmark::DoNotOptimize(camara->global_position());
    }
}

void BM_BareCharacterStepInTheSameField(benchmark::State& state) {
    engine::SceneTree tree;
    Mundo* mundo = armar(tree);
    auto* c = mundo->add<engine::CharacterBody>();
    c->set_capsule(0.34f, 1.3f, {0, 0.65f, 0});
    c->set_max_floor_angle(50.0f * 3.14159265f / 180);
    c->set_snap_length(0.4f);
    c->set_position({0, 0.2f, 0});
    float rumbo = 0;
    for (auto _ : state) {
        rumbo += 0.01f;
        const glm::vec3 p = c->position();
        if (std::abs(p.x) > 30 || std::abs(p.z) > 30) c->set_position({0, 0.2f, 0});
        glm::vec3 vel = c->velocity();
        vel = {7 * std::sin(rumbo), std::max(vel.y - 100.0f / 60, -28.0f), 7 * std::cos(rumbo)};
        c->set_velocity(vel);
        tree.frame(1.0 / 60);
        c->move_and_slide(1.0 / 60);
        benchmark::DoNotOptimize(c->position());
    }
}

} // namespace

BENCHMARK(BM_VelandroAndCameraFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareCharacterStepInTheSameField)->Unit(benchmark::kMicrosecond);
