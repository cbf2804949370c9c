// Makes the menu's four assets: the studio's logo, the menu background, the
// intro clip and its soundtrack, all drawn, filmed and played by the game's
// own code. Run it through tools/portada.sh and commit what it writes; the
// same run writes the same files.
#include "engine/platform/CommandLine.h"
#include "tools/portada/Banda.h"
#include "tools/portada/Portada.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// True when --only is absent or one of its pieces equals que exactly. For "logo,clip" the pieces
// start at 0 and 5; after the last, desde becomes 10, past the length of 9, and the loop ends.
bool pedido(const engine::CommandLine& cli, const std::string& que) {
    if (!cli.has("only")) return true;
    // One name after another, comma-separated.
    const std::string lista = cli.value("only");
    size_t desde = 0;
    while (desde <= lista.size()) {
        size_t coma = lista.find(',', desde);
        if (coma == std::string::npos) coma = lista.size();
        if (lista.compare(desde, coma - desde, que) == 0) return true;
        desde = coma + 1;
    }
    return false;
}

} // namespace

// Exits with 0 when all that was asked for is written or the help is shown, 1 when a directory or
// an asset fails, and 2 for arguments it rejects.
int main(int argc, char** argv) {
    engine::CommandLine cli;
    cli.add_flag("help", "list the options and exit");
    cli.add_option("out", "DIR", "where the assets go (default: menu/ of the source tree)");
    cli.add_option("data-dir", "DIR", "the game's data root (default: the source tree)");
    cli.add_option("only", "LIST", "some of logo,fondo,clip,sonido (default: all four)");
    cli.add_option("frames-dir", "DIR", "also write frames of the clip there as PNG, for looking");
    cli.add_option("frames-every", "N", "which frames go there: every Nth (default 10)");
    cli.add_option("clip-size", "WxH", "the clip's size (default 1280x720)");
    std::string error;
    if (!cli.parse(argc, argv, error)) {
        std::fprintf(stderr, "velandro_portada: %s\n", error.c_str());
        return 2;
    }
    // Answered before any directory is created, so asking for help leaves the disk as it was.
    if (cli.has("help")) {
        std::fputs(cli.help_text("velandro_portada", "Writes the menu's logo, background, intro clip and soundtrack.").c_str(),
                   stdout);
        return 0;
    }
    const std::filesystem::path fuente = VELANDRO_SOURCE_DIR;
    const std::filesystem::path salida = cli.value("out", (fuente / "menu").string());
    const std::filesystem::path datos = cli.value("data-dir", fuente.string());
    std::error_code fallo;
    std::filesystem::create_directories(salida, fallo);
    if (fallo) {
        std::fprintf(stderr, "velandro_portada: cannot make %s: %s\n", salida.string().c_str(), fallo.message().c_str());
        return 1;
    }

    // Every option is checked before any work starts.
    if (cli.has("only")) {
        const std::string lista = cli.value("only");
        size_t desde = 0;
        // With <= an empty last piece is tested too: "logo," has length 5 and is refused at desde
        // 5. Unknown names must stop here, because pedido would silently skip them.
        while (desde <= lista.size()) {
            size_t coma = lista.find(',', desde);
            if (coma == std::string::npos) coma = lista.size();
            const std::string nombre = lista.substr(desde, coma - desde);
            if (nombre != "logo" && nombre != "fondo" && nombre != "clip" && nombre != "sonido") {
                std::fprintf(stderr, "velandro_portada: --only knows logo, fondo, clip and sonido, not '%s'\n", nombre.c_str());
                return 2;
            }
            desde = coma + 1;
        }
    }
    portada::Portada::Clip clip;
    clip.datos = datos;
    clip.vistas = cli.value("frames-dir");
    if (auto cada = cli.integer("frames-every", 1, 1000, error)) clip.vistas_cada = int(*cada);
    // The text in error decides, not the lack of a number: without the option, vistas_cada just
    // keeps its default of 10.
    if (!error.empty()) {
        std::fprintf(stderr, "velandro_portada: %s\n", error.c_str());
        return 2;
    }
    if (cli.has("clip-size")) {
        char resto = 0;
        // The %c catches anything after the height: "1280x720" reads 2 items, "1280x720p" reads 3
        // and "1280x" only 1, so the last two are refused.
        const int leidos = std::sscanf(cli.value("clip-size").c_str(), "%dx%d%c", &clip.tamano.x, &clip.tamano.y, &resto);
        if (leidos != 2 || clip.tamano.x < 16 || clip.tamano.y < 16 || clip.tamano.x > 3840 || clip.tamano.y > 2160 ||
            clip.tamano.x % 2 || clip.tamano.y % 2) {
            std::fprintf(stderr, "velandro_portada: --clip-size expects WxH, even sides from 16x16 to 3840x2160\n");
            return 2;
        }
    }
    // The comma expression tests fallo and drops the returned bool, which is false for a directory
    // that already exists and so is no sign of failure.
    if (!clip.vistas.empty() && (std::filesystem::create_directories(clip.vistas, fallo), fallo)) {
        std::fprintf(stderr, "velandro_portada: cannot make %s: %s\n", clip.vistas.string().c_str(), fallo.message().c_str());
        return 1;
    }

    // Reports one asset and hands its result back. error comes by reference, so the reason is seen
    // even though the asset call that writes it is evaluated among the same arguments. The flush
    // shows each line before the next asset starts, even into a pipe.
    auto hecho = [](bool bien, const std::filesystem::path& ruta, const std::string& error) {
        if (!bien) std::fprintf(stderr, "velandro_portada: %s\n", error.c_str());
        else std::printf("%s: %ju bytes\n", ruta.string().c_str(), std::uintmax_t(std::filesystem::file_size(ruta)));
        std::fflush(stdout);
        return bien;
    };
    bool bien = true;
    if (pedido(cli, "logo")) {
        const auto ruta = salida / "logo-quimbrel.png";
        // hecho stands left of &&, so an earlier failure cannot short-circuit the call: each asset
        // asked for is still attempted, and bien stays false once one has failed.
        bien = hecho(portada::Portada::logo(ruta, 512, error), ruta, error) && bien;
    }
    if (pedido(cli, "fondo")) {
        portada::Portada::Fondo fondo;
        fondo.datos = datos;
        const auto ruta = salida / "fondo.png";
        bien = hecho(portada::Portada::fondo(ruta, fondo, error), ruta, error) && bien;
    }
    if (pedido(cli, "clip")) {
        const auto ruta = salida / "portada.ogv";
        // The number of frames and the quality keep Clip's defaults, 186 and 40; the options reach
        // only the size, the data root and the preview frames.
        bien = hecho(portada::Portada::clip(ruta, clip, error), ruta, error) && bien;
    }
    if (pedido(cli, "sonido")) {
        const auto ruta = salida / "portada-sonido.ogg";
        bien = hecho(portada::Portada::sonido(ruta, portada::Banda::DURA, error), ruta, error) && bien;
    }
    return bien ? 0 : 1;
}
