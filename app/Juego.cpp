#include "app/Juego.h"

#include "app/PruebaDeCarteles.h"
#include "comun/Congelador.h"
#include "comun/Guardado.h"
#include "comun/MapaEntrada.h"
#include "engine/core/App.h"
#include "engine/platform/CommandLine.h"
#include "engine/ui/Gui.h"
#include "senderos/guiones/Volcado.h"

#include <cstdio>

#include <memory>

namespace app {

void Juego::agregar_opciones(engine::CommandLine& cli) {
    cli.add_option("dump-trail", "N", "print trail world N as generated (JSON) and exit; needs no window");
    cli.add_option("semilla", "S", "the trail world screen's seed (default 1970)");
}

bool Juego::atender_comando(const engine::CommandLine& cli, int& codigo) {
    if (!cli.has("dump-trail")) return false;
    std::string error;
    auto mundo = cli.integer("dump-trail", error);
    auto semilla = cli.integer("semilla", error);
    if (!error.empty()) {
        std::fprintf(stderr, "velandro: %s\n", error.c_str());
        codigo = 2;
        return true;
    }
    if (*mundo < 1 || *mundo > 8) {
        std::fprintf(stderr, "velandro: --dump-trail expects a world from 1 to 8\n");
        codigo = 2;
        return true;
    }
    std::puts(senderos::volcar_sendero(int(*mundo), int(semilla.value_or(SEMILLA_POR_DEFECTO))).c_str());
    codigo = 0;
    return true;
}

void Juego::registrar_pruebas(engine::SceneTree& arbol) {
    using Cartel = PruebaDeCarteles::Cartel;
    const struct {
        const char* ruta;
        PruebaDeCarteles::Opciones opciones;
    } pruebas[] = {
        {"prueba/pausa", {Cartel::PausaRivera, "", false}},
        {"prueba/pausa-encima", {Cartel::PausaRivera, "MENÚ", false}},
        {"prueba/pausa-sendero", {Cartel::PausaSendero, "", false}},
        {"prueba/fin", {Cartel::Fin, "", false}},
        {"prueba/fin-sin-canje", {Cartel::FinSinCanje, "", false}},
        {"prueba/fin-apretado", {Cartel::FinSinCanje, "MENÚ", true}},
    };
    for (const auto& p : pruebas)
        arbol.register_screen(p.ruta, [opciones = p.opciones] { return std::make_unique<PruebaDeCarteles>(opciones); });
}

bool Juego::instalar(engine::App& app, const engine::CommandLine& /*cli*/, std::string& error) {
    engine::SceneTree& arbol = app.tree();
    comun::MapaEntrada::instalar(arbol.input());
    arbol.add_service("Guardado", std::make_unique<comun::Guardado>(app.paths().user_dir));
    arbol.add_service("Congelador", std::make_unique<comun::Congelador>());
    engine::Gui::install(arbol);
    registrar_pruebas(arbol);

    const std::string& pedida = app.config().screen;
    if (!pedida.empty()) {
        if (!arbol.change_screen(pedida)) {
            error = "no hay pantalla \"" + pedida + "\"";
            return false;
        }
    }
    return true;
}

} // namespace app
