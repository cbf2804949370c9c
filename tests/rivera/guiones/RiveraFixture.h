#pragma once
// A riverbank world screen (a visit of the riverbank world) in a headless
// tree with the real services, on hand-made levels given as they are.
#include "comun/Congelador.h"
#include "comun/Guardado.h"
#include "comun/Hud.h"
#include "comun/MapaEntrada.h"
#include "comun/Musica.h"
#include "comun/Servicios.h"
#include "comun/Sonido.h"
#include "comun/Visita.h"
#include "engine/audio/Mixer.h"
#include "engine/core/SceneTree.h"
#include "engine/physics/PhysicsWorld.h"
#include "rivera/guiones/Mundo.h"
#include "rivera/guiones/Nivel.h"
#include "rivera/guiones/Velandro.h"
#include "tests/support/Grabadora.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

namespace pruebas_rivera {

// A level `ancho` wide of `alto` rows: empty air over two rows of ground,
// with `cambios` written over it (column, row from the top, text).
struct Cambio {
    int columna;
    int fila;
    std::string texto;
};
inline rivera::Nivel nivel(int ancho, int alto, const std::vector<Cambio>& cambios = {}) {
    rivera::Nivel n;
    n.ancho = ancho;
    n.nombre = "Prueba · Ñu guasu";
    n.subtitulo = "un nivel hecho a mano";
    n.jefe = "Nadie";
    n.filas.assign(size_t(alto), std::string(size_t(ancho), '.'));
    n.filas[size_t(alto - 1)] = std::string(size_t(ancho), '#');
    n.filas[size_t(alto - 2)] = std::string(size_t(ancho), '#');
    for (const Cambio& c : cambios) n.filas[size_t(c.fila)].replace(size_t(c.columna), c.texto.size(), c.texto);
    return n;
}

struct RiveraFixture : ::testing::Test {
    static constexpr double PASO = 1.0 / 60.0;
    testing_support::TempDir usuario;
    engine::Mixer mezclador{48000};
    // What the synthesizer played, buffer by buffer.
    testsig::Grabadora salida;
    std::unique_ptr<engine::SceneTree> arbol = std::make_unique<engine::SceneTree>();
    comun::Guardado* guardado = nullptr;
    comun::Sonido* sonido = nullptr;
    comun::Visita* visita = nullptr;

    RiveraFixture() {
        comun::MapaEntrada::instalar(arbol->input());
        guardado = arbol->add_service("Guardado", std::make_unique<comun::Guardado>(usuario.path()));
        guardado->crear("Ana");
        arbol->add_service("Congelador", std::make_unique<comun::Congelador>());
        sonido = arbol->add_service("Sonido", std::make_unique<comun::Sonido>(salida));
        arbol->add_service("Musica", std::make_unique<comun::Musica>(mezclador));
    }
    ~RiveraFixture() override { arbol.reset(); }

    // Opens the screen on these levels at world `mundo` and runs the frames that load it.
    rivera::Mundo* abrir(std::vector<rivera::Nivel> niveles, int mundo = 1) {
        auto v = std::make_unique<comun::Visita>(std::make_unique<rivera::Mundo>(std::move(niveles)), mundo);
        arbol->change_screen_to(std::move(v), "rivera/mundo");
        arbol->frame(PASO);  // the screen enters at the end of this frame, and loads then
        visita = static_cast<comun::Visita*>(arbol->current_screen());
        return static_cast<rivera::Mundo*>(&visita->constructor());
    }
    // Opens the screen on the game's own level file.
    rivera::Mundo* abrir_del_juego(int mundo = 1) {
        auto v = std::make_unique<comun::Visita>(std::make_unique<rivera::Mundo>(VELANDRO_SOURCE_DIR), mundo);
        arbol->change_screen_to(std::move(v), "rivera/mundo");
        arbol->frame(PASO);  // the screen enters at the end of this frame, and loads then
        visita = static_cast<comun::Visita*>(arbol->current_screen());
        return static_cast<rivera::Mundo*>(&visita->constructor());
    }
    rivera::Mundo* abrir(const rivera::Nivel& n, int mundo = 1) {
        return abrir(std::vector<rivera::Nivel>(8, n), mundo);
    }
    void cargar(int mundo, bool desde_bandera = false) {
        visita->cargar(mundo, desde_bandera);
        arbol->frame(PASO);
    }
    rivera::Mundo& mundo() const { return static_cast<rivera::Mundo&>(visita->constructor()); }
    rivera::Velandro& jugador() const { return *mundo().jugador.get(); }

    void correr(double segundos) {
        for (int i = 0; i < int(segundos * 60.0 + 0.5); ++i) arbol->frame(PASO);
    }
    // Runs until the player stands on the floor (at most a second), and
    // out the hit-stop a hard landing may bring.
    void asentar() {
        for (int i = 0; i < 60 && !jugador().is_on_floor(); ++i) arbol->frame(PASO);
        for (int i = 0; i < 10 && comun::Servicios::congelado(jugador()); ++i) arbol->frame(PASO);
    }
    engine::Input& entrada() const { return arbol->input(); }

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

} // namespace pruebas_rivera
