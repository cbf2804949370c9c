/*
 * Runs the program from command line to exit code. Options are registered, parsed and answered
 * first; only then is the app started, given its render and memory helpers and the game's screens,
 * and run. Code 2 means the command line was refused, 1 that starting, installing or the
 * screenshot failed.
 */
#include "app/Juego.h"
#include "app/Version.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/MemoryReport.h"
#include "engine/render/RenderBench.h"
#include "engine/render/RenderListener.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    engine::CommandLine cli;
    cli.add_flag("help", "list the options and exit");
    cli.add_flag("version", "print the version and exit");
    // Each part adds its own options, and all must be in before parse, which sees only what has
    // been registered.
    engine::App::add_options(cli);
    engine::RenderListener::add_options(cli);
    engine::MemoryReport::add_options(cli);
    app::Juego::agregar_opciones(cli);

    std::string error;
    if (!cli.parse(argc, argv, error)) {
        std::fprintf(stderr, "velandro: %s\n", error.c_str());
        return 2;
    }
    if (cli.has("help")) {
        std::fputs(cli.help_text("velandro", "Velandro: a thunder spirit's journey through Guarani myth.").c_str(), stdout);
        return 0;
    }
    if (cli.has("version")) {
        std::printf("velandro %s\n", app::version());
        return 0;
    }
    int code = 0;
    // A command that is handled ends the run here, before the app starts, with the code it stored.
    if (app::Juego::atender_comando(cli, code)) return code;

    engine::AppConfig config;
    config.identity = app::Juego::identidad();
    uint64_t memoria_cada = 0;
    engine::RenderListener::Options render_options;
    // The checks stop at the first failure, so error holds the message of the reader that failed.
    if (!engine::App::read_options(cli, config, error) ||
        !engine::RenderListener::read_options(cli, render_options, error) ||
        !engine::MemoryReport::read_options(cli, memoria_cada, error)) {
        std::fprintf(stderr, "velandro: %s\n", error.c_str());
        return 2;
    }
    engine::App app;
    // What stops a run once the command line was understood (a script, the
    // data folder, the level file) reads like every other line of the log.
    if (!app.start(config, error)) {
        engine::Log::error(error);
        return 1;
    }
    // Both helpers are declared after app and so are destroyed before it, whichever return is
    // taken.
    engine::RenderListener renderer(app, render_options);
    engine::MemoryReport memoria(app, memoria_cada);
    app.tree().register_screen("bench/render", engine::make_render_bench);
    if (!app::Juego::instalar(app, cli, error)) {
        engine::Log::error(error);
        return 1;
    }
    code = app.run();
    // A screenshot that was asked for and not written fails the run.
    if (code == 0 && !renderer.screenshot_ok()) code = 1;
    return code;
}
