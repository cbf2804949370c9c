// The lightning key in a real trail world, drawn: the strike's beam shows in
// the picture, where it stands over the player.
#include "engine/render/Image.h"
#include "tests/support/RunGame.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

constexpr int ANCHO = 640, ALTO = 360;

struct Foto {
    bool sin_gl = false;
    std::string salida;
    engine::Image imagen;
};

// World 1 from its entrance, the picture taken at frame 75, when the flash and the shake are over and the beam still stands; `script` may throw lightning.
Foto sacar(const testing_support::TempDir& dir, const std::string& nombre, const std::string& script) {
    const std::string png = (dir.path() / (nombre + ".png")).string();
    std::string args = "--mode sendero --world 1 --frames 75 --dt 0.0166667 --window-size " + std::to_string(ANCHO) +
                       "x" + std::to_string(ALTO) + " --user-dir " + (dir.path() / nombre).string() + " --screenshot " + png;
    if (!script.empty()) {
        const std::string ruta = (dir.path() / (nombre + ".txt")).string();
        std::ofstream(ruta) << script;
        args += " --input-script " + ruta;
    }
    Foto f;
    const testing_support::GameRun r =
        testing_support::run_game(args, "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0");
    f.salida = r.output;
    f.sin_gl = r.code != 0 && r.output.find("OpenGL") != std::string::npos;
    if (r.code == 0) f.imagen = engine::Image::load(png);
    return f;
}

// Pixels that differ by more than a little, within the rectangle.
int distintos(const engine::Image& a, const engine::Image& b, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = a.pixel(x, y);
            const uint8_t* q = b.pixel(x, y);
            if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 24) ++n;
        }
    return n;
}

} // namespace

TEST(RayoBinary, TheLightningKeyShowsTheBeamOverThePlayer) {
    testing_support::TempDir dir;
    const Foto quieto = sacar(dir, "quieto", "");
    if (quieto.sin_gl) GTEST_SKIP() << "no GL context: " << quieto.salida;
    ASSERT_FALSE(quieto.imagen.empty()) << quieto.salida;
    const Foto otra_vez = sacar(dir, "otra-vez", "");
    const Foto rayo = sacar(dir, "rayo", "60 press rayo\n61 release rayo\n");
    ASSERT_FALSE(otra_vez.imagen.empty()) << otra_vez.salida;
    ASSERT_FALSE(rayo.imagen.empty()) << rayo.salida;
    // The same run draws the same picture, so what differs is the strike.
    EXPECT_EQ(distintos(quieto.imagen, otra_vez.imagen, 0, 0, ANCHO, ALTO), 0);
    // The beam rises over the player, in the middle of the view above him.
    const int columna = distintos(quieto.imagen, rayo.imagen, ANCHO * 2 / 5, ALTO / 4, ANCHO * 3 / 5, ALTO / 2);
    EXPECT_GT(columna, (ANCHO / 5) * (ALTO / 4) / 2) << "of " << (ANCHO / 5) * (ALTO / 4);
}
