#pragma once
// A small trail scene for the pickup and block tests: the services the actors
// use, a physics world with boxes, and a stand-in world context that records
// what pickups and blocks ask of it, in order, and hands every bump from below
// to the blocks registered with it, as the trail world does. The player is
// the real one, made with this context. One frame of 1/60 s runs exactly one
// physics step.
#include "comun/Congelador.h"
#include "comun/MapaEntrada.h"
#include "comun/Sonido.h"
#include "engine/core/SceneTree.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/StaticBody.h"
#include "senderos/guiones/Bloque.h"
#include "senderos/guiones/Contexto.h"
#include "senderos/guiones/Reventable.h"
#include "senderos/guiones/Tomable.h"
#include "senderos/guiones/Velandro.h"
#include "tests/support/Grabadora.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace premios {

inline constexpr double DT = 1.0 / 60.0;

// The world as pickups and blocks see it.
class MundoDePremios : public engine::Node3D, public senderos::Contexto {
public:
    MundoDePremios() : Node3D("Mundo1") {}

    int avati = 0;
    int panales = 0;
    int vidas_perdidas = 0;
    std::vector<senderos::Celda> tomados;
    std::vector<glm::vec3> polvos;
    std::vector<glm::vec3> golpes_arriba;
    // Every call, in order: "avati 3", "tomar 4,2", "panal", "polvo", "reventable".
    std::vector<std::string> llamadas;
    std::vector<engine::Ref<senderos::Reventable>> reventables;

    void sumar_avati(int n) override {
        avati += n;
        llamadas.push_back("avati " + std::to_string(n));
    }
    void tomar(senderos::Celda c) override {
        tomados.push_back(c);
        llamadas.push_back("tomar " + std::to_string(c.x) + "," + std::to_string(c.y));
    }
    void panal_comido() override {
        ++panales;
        llamadas.push_back("panal");
    }
    void polvo_en(const glm::vec3& p) override {
        polvos.push_back(p);
        llamadas.push_back("polvo");
    }
    void registrar_reventable(senderos::Reventable& r) override {
        reventables.emplace_back(&r);
        llamadas.push_back("reventable");
    }
    // As the trail world: every registered block still standing gets the bump.
    void golpe_arriba(const glm::vec3& punto) override {
        golpes_arriba.push_back(punto);
        std::erase_if(reventables, [](const engine::Ref<senderos::Reventable>& r) { return !r; });
        const size_t n = reventables.size();
        for (size_t i = 0; i < n; ++i)
            if (senderos::Reventable* r = reventables[i].get()) r->reventar_si_toca(punto);
    }
    void perder_vida() override { ++vidas_perdidas; }
    void tintar(const glm::vec4&, double) override {}
};

class Escena {
public:
    testsig::Grabadora salida;
    engine::SceneTree tree;
    comun::Sonido* sonido = nullptr;
    comun::Congelador* congelador = nullptr;
    engine::PhysicsWorld* fisica = nullptr;
    MundoDePremios* mundo = nullptr;

    Escena() {
        comun::MapaEntrada::instalar(tree.input());
        sonido = tree.add_service("Sonido", std::make_unique<comun::Sonido>(salida));
        congelador = tree.add_service("Congelador", std::make_unique<comun::Congelador>());
        fisica = tree.root()->add<engine::PhysicsWorld>();
        mundo = fisica->add<MundoDePremios>();
    }

    // A solid box given by two corners.
    engine::StaticBody* caja(const glm::vec3& lo, const glm::vec3& hi) {
        auto* b = mundo->add<engine::StaticBody>();
        b->add_box(hi - lo, (lo + hi) * 0.5f);
        return b;
    }
    // The floor, top at 0, 80 m square round the origin.
    engine::StaticBody* piso() { return caja({-40, -1, -40}, {40, 0, 40}); }

    // The player as the world makes him: with his world, placed, then added.
    senderos::Velandro* jugador(const glm::vec3& en = {0, 0, 0}) {
        auto j = std::make_unique<senderos::Velandro>(*mundo);
        j->set_position(en);
        return static_cast<senderos::Velandro*>(mundo->add_child(std::move(j)));
    }
    // A player who stands where he is put and does nothing of his own.
    senderos::Velandro* estatua(const glm::vec3& en) {
        senderos::Velandro* v = jugador(en);
        v->set_physics_process(false);
        return v;
    }

    // A pickup as the world makes it: kind and cell, placed, added; no player.
    senderos::Tomable* tomable(const glm::vec3& en, senderos::Celda celda = {3, 4}) {
        auto t = std::make_unique<senderos::Tomable>(*mundo, celda);
        t->set_position(en);
        return static_cast<senderos::Tomable*>(mundo->add_child(std::move(t)));
    }
    // A block as the world makes it: kind and cell, placed, added, then given the player.
    senderos::Bloque* bloque(const std::string& tipo, const glm::vec3& en, senderos::Velandro* jugador = nullptr,
                             senderos::Celda celda = {5, 6}) {
        auto b = std::make_unique<senderos::Bloque>(*mundo, tipo, celda);
        b->set_position(en);
        auto* hecho = static_cast<senderos::Bloque*>(mundo->add_child(std::move(b)));
        hecho->jugador = jugador;
        return hecho;
    }

    void pasos(int n = 1) {
        for (int i = 0; i < n; ++i) tree.frame(DT);
    }
    void pulsar(const char* accion) { tree.input().press_action(accion); }
    void soltar(const char* accion) { tree.input().release_action(accion); }

    // How many buffers with exactly these samples have been played.
    long sonados(const std::vector<int16_t>& muestras) const {
        return std::count_if(salida.toques.begin(), salida.toques.end(), [&](const testsig::Grabadora::Toque& t) {
            return t.buffer && t.buffer->samples == muestras;
        });
    }
    // The effects by their first buffer: `avati` starts with a
    // noise tone whose samples are the same whichever of its four pairs it
    // takes; `miel` with T(520, 0.14, sine, 0.6, +180); `kaa` with T(520, 0.1, square, 0.5, 0).
    long avatis() const { return sonados(comun::Sonido::muestras_onda(2100, 0.035, "ruido", 0.55, -1500)); }
    long mieles() const { return sonados(comun::Sonido::muestras_onda(520, 0.14, "sine", 0.6, 180)); }
    long kaas() const { return sonados(comun::Sonido::muestras_onda(520, 0.1, "square", 0.5, 0)); }
};

} // namespace premios
