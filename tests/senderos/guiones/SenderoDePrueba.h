#pragma once
// A small trail scene for the player and camera tests: the services the
// actors use, a physics world with boxes, a stand-in world context that
// records what the player asks of it, and the camera rig as the world builds it. One
// frame of 1/60 s runs exactly one physics step.
#include "comun/Acciones.h"
#include "comun/Congelador.h"
#include "comun/ControlesTactiles.h"
#include "comun/Guardado.h"
#include "comun/MapaEntrada.h"
#include "comun/Sonido.h"
#include "engine/core/SceneTree.h"
#include "engine/physics/CameraBoom.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/StaticBody.h"
#include "engine/platform/Platform.h"
#include "senderos/guiones/Camara.h"
#include "senderos/guiones/Contexto.h"
#include "senderos/guiones/Velandro.h"
#include "tests/support/Grabadora.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace escena_sendero {

inline constexpr double DT = 1.0 / 60.0;

// The world as the player sees it: it records strikes, bumps, lost lives
// and tints, and hands out its camera.
class MundoFalso : public engine::Node3D, public senderos::Contexto {
public:
    MundoFalso() : Node3D("Mundo1") {}
    struct Tinte {
        glm::vec4 color;
        double segundos;
    };
    std::vector<glm::vec3> rayos;
    std::vector<glm::vec3> golpes_arriba;
    std::vector<Tinte> tintes;
    int vidas_perdidas = 0;
    senderos::Camara* la_camara = nullptr;

    void caer_rayo(const glm::vec3& centro) override { rayos.push_back(centro); }
    void golpe_arriba(const glm::vec3& punto) override { golpes_arriba.push_back(punto); }
    void perder_vida() override { ++vidas_perdidas; }
    void tintar(const glm::vec4& color, double segundos) override { tintes.push_back({color, segundos}); }
    senderos::Camara* camara() const override { return la_camara; }
};

// The touch stick as the HUD drives it: held by one finger, it presses the four
// move actions so that they read back its deflection (x right, y forward).
struct Palanca {
    engine::Input& entrada;
    comun::ControlesTactiles controles;
    explicit Palanca(engine::Input& e) : entrada(e) {
        controles.poner_palanca({comun::Acciones::IZQUIERDA, comun::Acciones::DERECHA, comun::Acciones::ATRAS, comun::Acciones::ADELANTE});
        controles.tomar_palanca(entrada, 0);
    }
    void mover(glm::vec2 desvio) { controles.mover_palanca(entrada, desvio); }
};

struct Opciones {
    bool congelador = true;
    bool tactil = false;
};

class Escena {
public:
    testing_support::TempDir carpeta;
    engine::SceneTree tree;
    testsig::Grabadora salida;
    comun::Sonido* sonido = nullptr;
    comun::Congelador* congelador = nullptr;
    comun::Guardado* guardado = nullptr;
    engine::PhysicsWorld* fisica = nullptr;
    MundoFalso* mundo = nullptr;

    explicit Escena(Opciones o = {}) {
        comun::MapaEntrada::instalar(tree.input());
        sonido = tree.add_service("Sonido", std::make_unique<comun::Sonido>(salida));
        if (o.congelador) congelador = tree.add_service("Congelador", std::make_unique<comun::Congelador>());
        guardado = tree.add_service("Guardado", std::make_unique<comun::Guardado>(carpeta.path()));
        if (o.tactil) static_cast<engine::HeadlessPlatform&>(tree.platform()).set_touchscreen(true);
        fisica = tree.root()->add<engine::PhysicsWorld>();
        mundo = fisica->add<MundoFalso>();
    }

    // A solid box given by two corners.
    engine::StaticBody* caja(const glm::vec3& lo, const glm::vec3& hi) {
        auto* b = mundo->add<engine::StaticBody>();
        b->add_box(hi - lo, (lo + hi) * 0.5f);
        return b;
    }
    // The floor, top at 0, 40 m square round the origin.
    engine::StaticBody* piso() { return caja({-20, -1, -20}, {20, 0, 20}); }

    // The player as the world makes him: with his world, placed, then added.
    senderos::Velandro* jugador(const glm::vec3& en = {0, 0, 0}) {
        auto j = std::make_unique<senderos::Velandro>(*mundo);
        j->set_position(en);
        return static_cast<senderos::Velandro*>(mundo->add_child(std::move(j)));
    }

    // The camera rig as the world builds it: pivot, boom 6.4 long with a 0.45
    // probe and 0.35 margin, the camera under it made current; then target,
    // pivot and arm, and the world hands it out as its camera.
    senderos::Camara* camara(senderos::Velandro* objetivo) {
        auto* pivote = mundo->add<engine::Node3D>("Pivote");
        auto* brazo = pivote->add<engine::CameraBoom>("Brazo");
        brazo->set_length(6.4f);
        brazo->set_probe_radius(0.45f);
        brazo->set_margin(0.35f);
        auto* c = brazo->add<senderos::Camara>();
        c->make_current();
        c->objetivo = objetivo;
        c->pivote = pivote;
        c->brazo = brazo;
        mundo->la_camara = c;
        return c;
    }

    void pasos(int n = 1) {
        for (int i = 0; i < n; ++i) tree.frame(DT);
    }
    void pulsar(const char* accion) { tree.input().press_action(accion); }
    void soltar(const char* accion) { tree.input().release_action(accion); }

    // The first buffer an effect plays, as the synthesizer's cache keeps it, so
    // a test can count how often the effect sounded.
    engine::PcmRef firma(void (comun::Sonido::*efecto)()) {
        const size_t antes = salida.toques.size();
        (sonido->*efecto)();
        engine::PcmRef b = salida.toques.at(antes).buffer;
        salida.toques.resize(antes);
        return b;
    }
    long veces(void (comun::Sonido::*efecto)()) {
        const engine::PcmRef f = firma(efecto);
        return std::count_if(salida.toques.begin(), salida.toques.end(),
                             [&](const testsig::Grabadora::Toque& t) { return t.buffer == f; });
    }
};

} // namespace escena_sendero
