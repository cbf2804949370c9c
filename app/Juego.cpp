/*
 * Fits the game onto the engine: declares its options, answers the command that needs no window,
 * then installs services, screens and listeners and opens the first screen. `instalar` depends on
 * its order: the mixer is opened before the services and screens that use it, and the screens are
 * registered before one is asked for. Number options go through `leer_numeros` wherever they are
 * needed, so their ranges are stated once. Failures travel back as false with a message in
 * `error`.
 */
#include "app/Juego.h"

#include "app/Autopiloto.h"
#include "app/Bestiario.h"
#include "app/Informe.h"
#include "app/PruebaDeCarteles.h"
#include "app/PruebaDeBichos.h"
#include "app/PruebaDeFinal.h"
#include "app/PruebaDeRivera.h"
#include "app/PruebaDePelea.h"
#include "app/PruebaDeSendero.h"
#include "app/BichosDeSendero.h"
#include "app/VistaDeSendero.h"
#include "comun/Audicion.h"
#include "comun/Ajustador.h"
#include "comun/Congelador.h"
#include "comun/Guardado.h"
#include "comun/MapaEntrada.h"
#include "comun/Reglas.h"
#include "comun/Servicios.h"
#include "comun/Musica.h"
#include "comun/Sonido.h"
#include "engine/audio/Audio.h"
#include "engine/core/App.h"
#include "engine/platform/CommandLine.h"
#include "engine/ui/Gui.h"
#include "menu/Intro.h"
#include "menu/Menu.h"
#include "rivera/escenas/EscenaRivera.h"
#include "senderos/escenas/EscenaSendero.h"
#include "senderos/guiones/Volcado.h"

#include <cstdio>

#include <limits>
#include <memory>
#include <optional>

namespace app {

namespace {

// Sound lives until the program ends, longer than the application and its
// tree, so no service is ever left holding a mixer that is gone.
std::unique_ptr<engine::Audio>& sonido_del_programa() {
    // Empty until `abrir_sonido` fills it. `instalar` and `registrar_pantallas` dereference it, so
    // that call has to come first.
    static std::unique_ptr<engine::Audio> audio;
    return audio;
}

// The mixer: the sound device, or the game clock without one (and whenever
// what plays is recorded into a WAV).
void abrir_sonido(engine::App& app, const engine::CommandLine& cli) {
    engine::AudioSettings ajustes;
    // A headless run uses no sound device.
    ajustes.use_device = !app.config().headless;
    ajustes.capture_path = cli.value("audio-out");
    auto& audio = sonido_del_programa();
    audio = std::make_unique<engine::Audio>(ajustes);
    audio->follow(app.tree());
    app.add_listener(audio.get());
}

// The game's number options, each whole and in its range: a world 1 to 8, a
// seed any int (the generator adds 101 per world in 64 bits), a tune 0 to 8.
struct Numeros {
    // Each stays empty when its option is not given, which lets every caller choose its own
    // default.
    std::optional<long long> mundo, semilla, cancion, volcar, vista;
};

std::optional<Numeros> leer_numeros(const engine::CommandLine& cli, std::string& error) {
    // Held as long long so that a number too large for int is still seen as out of range. Once it
    // has passed, the later casts to int lose nothing.
    constexpr long long MIN_INT = std::numeric_limits<int>::min(), MAX_INT = std::numeric_limits<int>::max();
    Numeros n;
    n.mundo = cli.integer("world", 1, comun::Reglas::MUNDOS, error);
    // Each further read waits for an empty `error`, so the message about the first bad option is
    // the one kept. The caller must pass `error` in empty, or a good command line is refused too.
    if (error.empty()) n.semilla = cli.integer("semilla", MIN_INT, MAX_INT, error);
    if (error.empty()) n.cancion = cli.integer("play-tune", 0, comun::Reglas::MUNDOS, error);
    if (error.empty()) n.volcar = cli.integer("dump-trail", 1, comun::Reglas::MUNDOS, error);
    if (error.empty()) n.vista = cli.integer("view", 0, VistaDeSendero::VISTAS - 1, error);
    if (!error.empty()) return std::nullopt;
    return n;
}

// Stops at the first request that cannot be met and says why in `error`. With neither option given
// it does nothing and succeeds.
bool tocar_lo_pedido(engine::SceneTree& arbol, const engine::CommandLine& cli, std::string& error) {
    if (cli.has("play-sound") && !comun::tocar_efecto(arbol, cli.value("play-sound"))) {
        error = "no sound named \"" + cli.value("play-sound") + "\"";
        return false;
    }
    if (cli.has("play-tune")) {
        const std::optional<Numeros> numeros = leer_numeros(cli, error);
        if (!numeros) return false;
        // Reading `cancion` relies on the `has` test above: with the option present and the
        // numbers accepted, it holds a value.
        if (!comun::tocar_cancion(arbol, int(*numeros->cancion))) {
            error = "--play-tune expects 1 to 8 for a world's tune, or 0 for the boss tune";
            return false;
        }
    }
    return true;
}

// The game's screens, with the settings the command line gives them.
bool registrar_pantallas(engine::App& app, const engine::CommandLine& cli, std::string& error) {
    // Everything the screens need is read here once and copied into their factories, so a screen
    // opened later in the run still starts with the command line's settings.
    const std::optional<Numeros> numeros = leer_numeros(cli, error);
    if (!numeros) return false;
    const std::optional<long long> mundo = numeros->mundo, semilla = numeros->semilla;
    // Either mode's world screen, or the bestiary of either mode's creatures.
    if (cli.has("mode") && cli.value("mode") != "sendero" && cli.value("mode") != "rivera") {
        error = "--mode expects sendero or rivera";
        return false;
    }
    // The factories run long after this function has returned, so they capture the path and
    // numbers by value; a reference to these locals would dangle.
    const std::filesystem::path datos = app.paths().data_dir;
    const int primero = int(mundo.value_or(1));
    const int semilla_sendero = int(semilla.value_or(comun::Reglas::SEMILLA_POR_DEFECTO));
    app.tree().register_screen(senderos::EscenaSendero::RUTA, [datos, primero, semilla_sendero] {
        return senderos::EscenaSendero::crear(datos, primero, semilla_sendero);
    });
    app.tree().register_screen(rivera::EscenaRivera::RUTA,
                               [datos, primero] { return rivera::EscenaRivera::crear(datos, primero); });
    app.tree().register_screen(PruebaDeRivera::RUTA,
                               [datos, primero] { return std::make_unique<PruebaDeRivera>(datos, primero); });
    app.tree().register_screen(PruebaDeBichos::RUTA,
                               [datos, primero] { return std::make_unique<PruebaDeBichos>(datos, primero); });
    app.tree().register_screen(PruebaDeFinal::RUTA,
                               [datos, primero] { return std::make_unique<PruebaDeFinal>(datos, primero); });
    app.tree().register_screen(PruebaDeSendero::RUTA, [datos, primero, semilla_sendero] {
        return std::make_unique<PruebaDeSendero>(datos, primero, semilla_sendero);
    });
    // Both routes build the same class and differ only in `hasta`, which each factory copies for
    // itself.
    for (const auto& [ruta, hasta] : {std::pair{PruebaDePelea::RUTA_PELEA, PruebaDePelea::Hasta::Pelea},
                                      std::pair{PruebaDePelea::RUTA_FINAL, PruebaDePelea::Hasta::Final}})
        app.tree().register_screen(ruta, [datos, primero, semilla_sendero, hasta] {
            return std::make_unique<PruebaDePelea>(datos, primero, semilla_sendero, hasta);
        });
    app.tree().register_screen(BichosDeSendero::RUTA, [datos, primero, semilla_sendero] {
        return std::make_unique<BichosDeSendero>(datos, primero, semilla_sendero);
    });
    // Already known to lie between 0 and VISTAS - 1; without the option the opening view is used.
    const int vista = int(numeros->vista.value_or(0));
    app.tree().register_screen(VistaDeSendero::RUTA, [datos, primero, semilla_sendero, vista] {
        return std::make_unique<VistaDeSendero>(datos, primero, semilla_sendero, vista);
    });
    // Other mode names were refused above, so whatever is not "rivera" here is "sendero" or no
    // mode at all, and both give the trail.
    const comun::Modo modo_bestiario = cli.value("mode") == "rivera" ? comun::Modo::RIVERA : comun::Modo::SENDERO;
    if (cli.has("facing") && cli.value("facing") != "left" && cli.value("facing") != "right") {
        error = "--facing expects left or right";
        return false;
    }
    const bool a_la_izquierda = cli.value("facing") == "left";
    app.tree().register_screen(Bestiario::RUTA, [modo_bestiario, a_la_izquierda] {
        return std::make_unique<Bestiario>(modo_bestiario, a_la_izquierda);
    });
    // The menu's factory keeps this bare pointer for later. It stays good because the mixer
    // belongs to the program-long sound object, not to the tree.
    engine::Mixer* mezclador = &sonido_del_programa()->mixer();
    app.tree().register_screen(comun::Reglas::PANTALLA_INTRO, [datos] { return std::make_unique<menu::Intro>(datos); });
    app.tree().register_screen(comun::Reglas::PANTALLA_MENU,
                               [datos, mezclador] { return std::make_unique<menu::Menu>(datos, mezclador); });
    return true;
}

} // namespace

engine::AppIdentity Juego::identidad() {
    engine::AppIdentity id;
    id.organisation = "Quimbrel";
    id.application = "Velandro";
    id.window_title = "Velandro";
    id.data_folder = "velandro";
    id.data_markers = {"rivera/datos", "senderos/datos"};
    id.source_dir = VELANDRO_SOURCE_DIR;
    return id;
}

// Only declares the options; their values are read by name elsewhere, so a renamed option must be
// renamed there too. The ranges in these texts are written by hand, while the checks use MUNDOS
// and VISTAS, so a change to either has to be carried over here.
void Juego::agregar_opciones(engine::CommandLine& cli) {
    cli.add_option("dump-trail", "N", "print trail world N as generated (JSON) and exit; needs no window");
    cli.add_option("semilla", "S", "the trail world screen's seed (default 1970)");
    cli.add_option("mode", "MODE", "open a mode's world screen directly: sendero or rivera");
    cli.add_option("world", "N", "the world that screen starts with (1 to 8, default 1)");
    cli.add_option("view", "N", "with --screen prueba/vista: 0 the opening view, 1 to 3 that quarter of the trail");
    cli.add_option("facing", "SIDE", "with --screen bestiario --mode rivera: right (default) or left, as play mirrors them");
    cli.add_option("audio-out", "FILE", "write everything the game mixed to FILE (WAV); mixes on the game clock");
    cli.add_option("play-sound", "NAME", "play the named sound effect at the start (salto, vo_teju, ...)");
    cli.add_option("play-tune", "N", "play a tune at the start: 1 to 8 a world's, 0 the boss tune");
    cli.add_flag("autopilot", "the game plays itself through the player's actions; headless, it ends after the "
                              "first world finished (exit 0) or failed (exit 1), naming the world and the place");
    cli.add_flag("report", "print a JSON line at exit: the screen, and the world, lives, avati, player position, "
                              "creatures and bosses alive, portal open, finale reached, worlds finished");
}

// True means the run is over and `codigo` holds its exit code: 2 for a bad number, 0 after
// printing the trail. False leaves `codigo` untouched and lets the game open as usual.
bool Juego::atender_comando(const engine::CommandLine& cli, int& codigo) {
    // A bad number in a game option is refused here, before anything opens, like any bad option.
    std::string error;
    const std::optional<Numeros> numeros = leer_numeros(cli, error);
    if (!numeros) {
        std::fprintf(stderr, "velandro: %s\n", error.c_str());
        codigo = 2;
        return true;
    }
    if (!numeros->volcar) return false;
    const int semilla = int(numeros->semilla.value_or(comun::Reglas::SEMILLA_POR_DEFECTO));
    // The returned text is a temporary that lives until the whole statement ends, so its `c_str()`
    // holds while `puts` writes it.
    std::puts(senderos::volcar_sendero(int(*numeros->volcar), semilla).c_str());
    codigo = 0;
    return true;
}

// One class serves all these routes, and each row supplies the options that tell them apart. A
// further case needs only another row.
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
    // The table is local and gone by the time a screen opens, so each factory takes its own copy
    // of the options.
    for (const auto& p : pruebas)
        arbol.register_screen(p.ruta, [opciones = p.opciones] { return std::make_unique<PruebaDeCarteles>(opciones); });
}

// On failure it returns false with `error` filled and does not undo what was already installed.
// Nothing is opened until the last step, so a bad option stops the run before any screen appears.
bool Juego::instalar(engine::App& app, const engine::CommandLine& cli, std::string& error) {
    engine::SceneTree& arbol = app.tree();
    comun::MapaEntrada::instalar(arbol.input());
    abrir_sonido(app, cli);
    engine::Mixer& mezclador = sonido_del_programa()->mixer();
    using comun::Servicios;
    // The tree takes ownership of each service. The sound and music services are built on the
    // mixer, which the program keeps longer than the tree.
    arbol.add_service(Servicios::GUARDADO, std::make_unique<comun::Guardado>(app.paths().user_dir));
    arbol.add_service(Servicios::CONGELADOR, std::make_unique<comun::Congelador>());
    arbol.add_service(Servicios::SONIDO, std::make_unique<comun::Sonido>(mezclador));
    arbol.add_service(Servicios::MUSICA, std::make_unique<comun::Musica>(mezclador));
    arbol.add_service(Servicios::AJUSTADOR, std::make_unique<comun::Ajustador>());
    engine::Gui::install(arbol);
    // The sound helpers are given the tree rather than the mixer, so this comes after the services
    // have been added to it.
    if (!tocar_lo_pedido(arbol, cli, error)) return false;
    if (!registrar_pantallas(app, cli, error)) return false;
    if (cli.has("report")) {
        // Lives as long as the program, like the sound: the application tells it at exit.
        static std::unique_ptr<Informe> informe;
        // The application is given a bare pointer, so the object has to outlast this function; the
        // static holder sees to that.
        informe = std::make_unique<Informe>(arbol);
        app.add_listener(informe.get());
    }
    if (cli.has("autopilot")) {
        // Like the report, it lives as long as the program. Its lines name the trail's seed.
        static std::unique_ptr<Autopiloto> autopiloto;
        // `registrar_pantallas` has already accepted these same numbers, so this reading succeeds;
        // the fallback below matters when no seed was given.
        const std::optional<Numeros> n = leer_numeros(cli, error);
        const long long semilla = n && n->semilla ? *n->semilla : comun::Reglas::SEMILLA_POR_DEFECTO;
        // The riverbank screen is built from the data folder and world number alone, so its lines
        // name no seed.
        const std::string cual = cli.value("mode") == "rivera" ? "niveles del juego" : "semilla " + std::to_string(semilla);
        autopiloto = std::make_unique<Autopiloto>(app, cual);
        app.add_listener(autopiloto.get());
    }
    // Comes before the screen is chosen, so that these routes can be asked for by name like the
    // rest.
    registrar_pruebas(arbol);

    std::string pedida = app.config().screen;
    // A mode overrides the screen asked for: "rivera" together with "prueba/fin" opens the
    // riverbank world. The bestiary is the exception, because there the mode picks which creatures
    // are shown.
    if (cli.value("mode") == "sendero" && pedida != Bestiario::RUTA) pedida = senderos::EscenaSendero::RUTA;
    if (cli.value("mode") == "rivera" && pedida != Bestiario::RUTA) pedida = rivera::EscenaRivera::RUTA;
    // The game opens on the intro; a run that only plays a sound or a tune
    // opens no screen (its music would cover it).
    const bool solo_sonido = cli.has("play-sound") || cli.has("play-tune");
    // A sound or tune holds back only the intro: if a screen or mode was asked for as well,
    // `pedida` is no longer empty and that screen still opens.
    if (pedida.empty() && !solo_sonido) pedida = comun::Reglas::PANTALLA_INTRO;
    if (!pedida.empty()) {
        // By now every route has been registered, so a refusal here is reported as an unknown
        // screen name.
        if (!arbol.change_screen(pedida)) {
            error = "no screen named \"" + pedida + "\"";
            return false;
        }
    }
    return true;
}

} // namespace app
