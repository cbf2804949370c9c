#pragma once
// A small riverbank scene for the creature tests: the services creatures
// use, a stand-in world context on a hand-made tile grid that writes down
// everything creatures ask of it, and the real player, held where a test
// puts him (his own physics step is off, so he moves only when told).
// One frame of 1/60 s runs exactly one physics step.
#include "comun/Congelador.h"
#include "comun/Guardado.h"
#include "comun/MapaEntrada.h"
#include "comun/Servicios.h"
#include "comun/Sonido.h"
#include "engine/core/SceneTree.h"
#include "engine/physics/PhysicsWorld.h"
#include "rivera/guiones/Contexto.h"
#include "rivera/guiones/Grilla.h"
#include "rivera/guiones/Velandro.h"
#include "tests/rivera/guiones/RiveraFixture.h"
#include "tests/support/Grabadora.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace criaturas_rivera {

inline constexpr double DT = 1.0 / 60.0;

// The world as creatures see it.
class MundoFalso : public engine::Node3D, public rivera::Contexto {
public:
    explicit MundoFalso(rivera::Nivel nivel) : Node3D("Mundo1"), grilla(std::move(nivel)) {}

    struct Aviso {
        std::string titulo, bajada;
        double segundos;
    };
    rivera::Grilla grilla;
    std::vector<glm::vec3> polvos;
    std::vector<Aviso> avisos;
    std::vector<float> sacudidas;
    struct Disparo {
        std::string tipo;
        glm::vec3 desde;
        glm::vec2 vel;
        float amp, frec;
    };
    struct Suelta {
        std::string clase;
        glm::vec3 punto;
        float vel;
    };
    int avati = 0;
    int vidas_perdidas = 0;
    int vivos = 1;  // what jefes_vivos answers
    std::string jefe = "TEJU JAGUA";
    std::vector<Disparo> disparos;
    std::vector<Suelta> sueltas;
    std::vector<float> takurus;
    std::vector<int> lazos;
    std::vector<double> confusiones, suenos;
    std::vector<rivera::Jefe*> partidos, caidos;
    std::vector<glm::vec4> tintes;

    bool hay_solido(float x, float y) const override { return grilla.hay_solido(x, y); }
    int ancho_del_nivel() const override { return grilla.ancho(); }
    void polvo_en(const glm::vec3& punto) override { polvos.push_back(punto); }
    void sumar_avati(int cantidad) override { avati += cantidad; }
    void avisar(const std::string& titulo, const std::string& bajada, double segundos) override {
        avisos.push_back({titulo, bajada, segundos});
    }
    void sacudir(float fuerza) override { sacudidas.push_back(fuerza); }
    void perder_vida() override { ++vidas_perdidas; }
    void tintar(const glm::vec4& color, double) override { tintes.push_back(color); }
    float piso_bajo(float x) const override { return grilla.piso_bajo(x); }
    std::string nombre_jefe() const override { return jefe; }
    int jefes_vivos() const override { return vivos; }
    void levantar_takuru(float x) override { takurus.push_back(x); }
    rivera::Proyectil* disparar(const std::string& tipo, const glm::vec3& desde, glm::vec2 vel, float amp,
                                float frec) override {
        disparos.push_back({tipo, desde, vel, amp, frec});
        return nullptr;
    }
    void soltar_guyra(const glm::vec3& punto, float vel) override { sueltas.push_back({"guyra", punto, vel}); }
    void soltar_malavision(const glm::vec3& punto, float vel) override {
        sueltas.push_back({"malavision", punto, vel});
    }
    void partir_aoao(rivera::Jefe& j) override { partidos.push_back(&j); }
    void jefe_cayo(rivera::Jefe& j) override { caidos.push_back(&j); }
    void enlazar(int lado) override { lazos.push_back(lado); }
    void confundir(double s) override { confusiones.push_back(s); }
    void dormir(double s) override { suenos.push_back(s); }
};

class Escena {
public:
    testing_support::TempDir carpeta;
    engine::SceneTree tree;
    testsig::Grabadora salida;
    comun::Sonido* sonido = nullptr;
    comun::Congelador* congelador = nullptr;
    engine::PhysicsWorld* fisica = nullptr;
    MundoFalso* mundo = nullptr;
    rivera::Velandro* jugador = nullptr;

    // A level 60 wide and 14 high: air over two rows of ground (top at 2),
    // with `cambios` written over it.
    explicit Escena(const std::vector<pruebas_rivera::Cambio>& cambios = {}, int ancho = 60) {
        comun::MapaEntrada::instalar(tree.input());
        sonido = tree.add_service("Sonido", std::make_unique<comun::Sonido>(salida));
        congelador = tree.add_service("Congelador", std::make_unique<comun::Congelador>());
        fisica = tree.root()->add<engine::PhysicsWorld>();
        mundo = fisica->add<MundoFalso>(pruebas_rivera::nivel(ancho, 14, cambios));
        jugador = mundo->add<rivera::Velandro>(*mundo);
        jugador->set_physics_process(false);
        poner_jugador({2.0f, 2.0f, 0.0f});
    }

    // The player stands (or falls, with `vy` < 0) at that point.
    void poner_jugador(const glm::vec3& en, float vy = 0.0f, float pies_antes = -1e9f) {
        jugador->set_position(en);
        jugador->set_velocity({0.0f, vy, 0.0f});
        jugador->pies_antes = pies_antes > -1e8f ? pies_antes : en.y;
    }

    // A creature as the world makes it: its kind set, placed, then added.
    template <class T, class... A>
    T* poner(const glm::vec3& en, A&&... args) {
        auto c = std::make_unique<T>(*mundo, std::forward<A>(args)...);
        c->set_position(en);
        T* hecho = static_cast<T*>(mundo->add_child(std::move(c)));
        hecho->jugador = jugador;
        return hecho;
    }

    void pasos(int n = 1) {
        for (int i = 0; i < n; ++i) tree.frame(DT);
    }
    // Runs until the hit-stop is over.
    void deshelar() {
        for (int i = 0; i < 30 && congelador->activo(); ++i) tree.frame(DT);
    }

    // How often an effect has sounded so far (the synthesizer caches each
    // effect's buffer, so a sound is known by its buffer).
    long veces(void (comun::Sonido::*efecto)()) {
        const size_t antes = salida.toques.size();
        (sonido->*efecto)();
        const engine::PcmRef firma = salida.toques.at(antes).buffer;
        salida.toques.resize(antes);
        return std::count_if(salida.toques.begin(), salida.toques.end(),
                             [&](const testsig::Grabadora::Toque& t) { return t.buffer == firma; });
    }
};

} // namespace criaturas_rivera
