#pragma once
// A data folder for the menu's tests: the trail and riverbank data of the
// source tree (linked), and small stand-ins for the four menu assets, each
// left out on demand: a white ring on a clear square for the logo, a
// background, a clip of a few frames and a short soundtrack.
#include "engine/render/Image.h"
#include "tests/support/OggVorbisFile.h"
#include "tests/support/TempDir.h"
#include "tests/support/TheoraClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace testing_support {

struct DatosDeMenu {
    struct Partes {
        bool logo = true, fondo = true, clip = true, sonido = true;
        int cuadros = 5, fps = 10;  // the clip: 0.5 s
    };

    TempDir carpeta;

    DatosDeMenu() : DatosDeMenu(Partes{}) {}
    explicit DatosDeMenu(const Partes& p) {
        namespace fs = std::filesystem;
        const fs::path fuente = VELANDRO_SOURCE_DIR;
        for (const char* modo : {"rivera", "senderos"}) {
            fs::create_directories(carpeta / modo);
            fs::create_directory_symlink(fuente / modo / "datos", carpeta / modo / "datos");
        }
        fs::create_directories(carpeta / "menu");
        if (p.logo) {
            EXPECT_TRUE(logo().save_png((carpeta / "menu/logo-quimbrel.png").string()));
        }
        if (p.fondo) {
            EXPECT_TRUE(fondo().save_png((carpeta / "menu/fondo.png").string()));
        }
        if (p.clip) {
            testsig::ClipSettings s;
            s.frames = p.cuadros;
            s.fps = p.fps;
            EXPECT_TRUE(testsig::write_theora_clip((carpeta / "menu/portada.ogv").string(), s,
                                                   [](int k, int, int) { return testsig::Rgb{40 * (k % 6), 90, 160}; }));
        }
        if (p.sonido) {
            EXPECT_TRUE(testsig::write_ogg_vorbis((carpeta / "menu/portada-sonido.ogg").string(), 22050, 1, 22050,
                                                  [](int, long i) { return 0.3f * float(std::sin(double(i) * 0.05)); }));
        }
    }
    const std::filesystem::path& ruta() const { return carpeta.path(); }

    static engine::Image logo() {
        engine::Image img(64, 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const float d = std::hypot(float(x) - 31.5f, float(y) - 31.5f);
                uint8_t* px = &img.pixels()[(size_t(y) * 64 + size_t(x)) * 4];
                px[0] = px[1] = px[2] = 255;
                px[3] = d > 18 && d < 30 ? 255 : 0;
            }
        return img;
    }
    static engine::Image fondo() {
        engine::Image img(64, 36);
        for (int y = 0; y < 36; ++y)
            for (int x = 0; x < 64; ++x) {
                uint8_t* px = &img.pixels()[(size_t(y) * 64 + size_t(x)) * 4];
                px[0] = 30;
                px[1] = uint8_t(80 + y * 3);
                px[2] = uint8_t(120 - y);
                px[3] = 255;
            }
        return img;
    }
};

} // namespace testing_support
