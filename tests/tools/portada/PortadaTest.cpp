// The menu assets' generator: the same code paths as the real run, small and
// short, twice over; and its encoders read back by the engine's decoders.
#include "engine/audio/VorbisStream.h"
#include "engine/render/Image.h"
#include "engine/video/TheoraVideo.h"
#include "tests/engine/render/GlTestContext.h"
#include "tests/support/TempDir.h"
#include "tools/portada/Banda.h"
#include "tools/portada/CodificadorVorbis.h"
#include "tools/portada/Logo.h"
#include "tools/portada/Obertura.h"
#include "tools/portada/Portada.h"
#include "tools/portada/Titulo.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

using testing_support::read_file;
using testing_support::TempDir;

namespace {

// Root mean square of both channels over [desde, hasta) seconds.
double energia(const portada::Banda& b, double desde, double hasta) {
    const size_t a = size_t(desde * portada::Banda::TASA) * 2, z = size_t(hasta * portada::Banda::TASA) * 2;
    double suma = 0;
    for (size_t i = a; i < z; ++i) suma += double(b.muestras[i]) * b.muestras[i];
    return std::sqrt(suma / double(z - a));
}

// Every frame the stream decodes.
std::vector<float> decodificar(const std::string& ruta, int& tasa) {
    std::vector<float> todo;
    auto s = engine::VorbisStream::open(ruta);
    if (!s) return todo;
    tasa = s->rate();
    for (;;) {
        s->pump();
        float l, r;
        bool leyo = false;
        while (s->ring().read(l, r)) {
            todo.push_back(l);
            todo.push_back(r);
            leyo = true;
        }
        if (!leyo && s->decoding_done()) break;
    }
    return todo;
}

// Reads the block-letter word back from a picture: in each letter's place,
// the middle of each glyph cell's thickened block is white when the cell is
// filled (and never when it is not); the letter whose glyph matches is the one
// read, "?" for none.
std::string leer_titulo(const engine::Image& imagen, const portada::Titulo::Lugar& lugar) {
    const glm::vec3 blanco = menu::BotonBloque::BLANCO * 255.0f;
    std::string leido;
    for (size_t i = 0; i < portada::Titulo::PALABRA.size(); ++i) {
        std::array<std::string, 7> visto;
        for (int r = 0; r < 7; ++r)
            for (int q = 0; q < 5; ++q) {
                const glm::vec2 celda(float(12 * int(i) + 2 * q + 1) + 0.5f, float(2 * r + 1) + 0.5f);
                const glm::ivec2 p = glm::ivec2(lugar.arriba_izquierda + celda * lugar.celda);
                const uint8_t* px = imagen.pixel(p.x, p.y);
                const float lejos = glm::length(glm::vec3(px[0], px[1], px[2]) - blanco);
                visto[size_t(r)] += lejos < 12.0f ? '#' : '.';
            }
        char letra = '?';
        for (char c : std::string_view("RIVEASNDOL")) {
            const menu::BotonBloque::Letra* g = portada::Titulo::glifo(char32_t(c));
            bool igual = g != nullptr;
            for (int r = 0; r < 7 && igual; ++r) igual = g->filas[size_t(r)] == visto[size_t(r)];
            if (igual) letra = c;
        }
        leido += letra;
    }
    return leido;
}

} // namespace

TEST(PortadaTitulo, TheWordReadsBackFromThePictureTheSameEveryTime) {
    engine::Image a(420, 110);
    for (size_t i = 0; i < a.pixels().size(); ++i) a.pixels()[i] = i % 4 == 3 ? 255 : 128;
    engine::Image b = a;
    const engine::Image gris = a;
    portada::Titulo::Lugar lugar;
    lugar.arriba_izquierda = {20.0f, 18.0f};
    lugar.celda = 4.0f;
    portada::Titulo::estampar(a, lugar);
    portada::Titulo::estampar(b, lugar);
    EXPECT_EQ(a.pixels(), b.pixels());
    EXPECT_EQ(leer_titulo(a, lugar), "VELANDRO");
    EXPECT_EQ(leer_titulo(gris, lugar), "????????");
    // The depth shows orange right under a stroke's foot; far from the word the picture is untouched.
    const glm::ivec2 pie = glm::ivec2(lugar.arriba_izquierda + glm::vec2(12 * 2 + 1.5f, 15.5f) * lugar.celda);  // L's foot
    EXPECT_NEAR(a.pixel(pie.x, pie.y)[0], 0xf6 * (1.0f - 0.3f * 0.5f), 12.0f);
    EXPECT_LT(a.pixel(pie.x, pie.y)[2], 80);
    EXPECT_EQ(a.pixel(2, 2)[0], 128);
    EXPECT_EQ(a.pixel(417, 107)[1], 128);
    // Its place on a 16:9 picture: centred, a 192nd of the width a cell, its top at 16% of the height.
    const portada::Titulo::Lugar grande = portada::Titulo::lugar({1920, 1080});
    EXPECT_FLOAT_EQ(grande.celda, 10.0f);
    EXPECT_FLOAT_EQ(grande.arriba_izquierda.x, (1920.0f - 95.0f * 10.0f) / 2.0f);
    EXPECT_FLOAT_EQ(grande.arriba_izquierda.y, 0.16f * 1080.0f);
}

TEST(PortadaLogo, DrawsTheSamePixelsEveryTimeWhiteOnTransparent) {
    const engine::Image a = portada::dibujar_logo(96), b = portada::dibujar_logo(96);
    ASSERT_EQ(a.width(), 96);
    EXPECT_EQ(a.pixels(), b.pixels());
    // The corners are clear; the ring at the top of the emblem is solid white.
    EXPECT_EQ(a.pixel(0, 0)[3], 0);
    EXPECT_EQ(a.pixel(95, 95)[3], 0);
    int solidos = 0, claros = 0;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x) {
            const uint8_t* p = a.pixel(x, y);
            EXPECT_TRUE(p[0] == p[1] && p[1] == p[2]) << "grey only, for the intro to tint";
            if (p[3] == 255) ++solidos;
            if (p[3] == 0) ++claros;
        }
    EXPECT_GT(solidos, 96 * 96 / 60);
    EXPECT_GT(claros, 96 * 96 / 2);
}

TEST(PortadaSonido, MixesTheSameSamplesEveryTimeAndTheFileToo) {
    const portada::Banda a = portada::Banda::mezclar(0.8), b = portada::Banda::mezclar(0.8);
    ASSERT_EQ(a.frames(), int(0.8 * portada::Banda::TASA));
    EXPECT_EQ(a.muestras, b.muestras);
    float pico = 0;
    for (float m : a.muestras) pico = std::max(pico, std::abs(m));
    EXPECT_NEAR(pico, 0.7f, 1e-4f);  // brought to -3 dB, never clipped

    TempDir dir;
    std::string error;
    ASSERT_TRUE(portada::escribir_vorbis((dir / "a.ogg").string(), a.muestras, portada::Banda::TASA, 0.5f, error)) << error;
    ASSERT_TRUE(portada::escribir_vorbis((dir / "b.ogg").string(), b.muestras, portada::Banda::TASA, 0.5f, error)) << error;
    EXPECT_EQ(read_file(dir / "a.ogg"), read_file(dir / "b.ogg"));

    // The engine's own player reads it back: as long, and sounding like what went in.
    int tasa = 0;
    const std::vector<float> leido = decodificar((dir / "a.ogg").string(), tasa);
    EXPECT_EQ(tasa, portada::Banda::TASA);
    ASSERT_EQ(leido.size(), a.muestras.size());
    double diferencia = 0, senal = 0;
    for (size_t i = 0; i < leido.size(); ++i) {
        diferencia += double(leido[i] - a.muestras[i]) * (leido[i] - a.muestras[i]);
        senal += double(a.muestras[i]) * a.muestras[i];
    }
    EXPECT_GT(senal, 0);
    EXPECT_LT(diferencia, senal * 0.05);
}

TEST(PortadaSonido, TheThunderLandsOnTheStrike) {
    const double golpe = portada::Obertura::GOLPE;
    const portada::Banda b = portada::Banda::mezclar(golpe + 0.3);
    const double antes = energia(b, golpe - 0.12, golpe), despues = energia(b, golpe, golpe + 0.12);
    EXPECT_GT(despues, 2.0 * antes);
}

TEST(PortadaSonido, RefusesAFileItCannotWrite) {
    std::string error;
    EXPECT_FALSE(portada::escribir_vorbis("/nonexistent-folder/x.ogg", {0.0f, 0.0f}, 48000, 0.5f, error));
    EXPECT_NE(error.find("/nonexistent-folder/x.ogg"), std::string::npos);
}

// The filmed assets need a GL context, as the real run does.
class PortadaFilmada : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // Video stays up for the process, so the driver is never unloaded
        // under the leak checker (see GlTestContext.h).
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no SDL video: " << SDL_GetError();
        // A window of the test's own holds the GL driver loaded while the
        // generator opens and closes its own, and the driver stays mapped
        // afterwards, so what it never frees is reported under its name (and
        // passed over), not as nobody's.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        ventana_ = SDL_CreateWindow("test", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (ventana_) contexto_ = SDL_GL_CreateContext(ventana_);
        if (contexto_) testing_support::pin_gl_driver();
    }
    void TearDown() override {
        if (contexto_) SDL_GL_DeleteContext(contexto_);
        if (ventana_) SDL_DestroyWindow(ventana_);
    }
    portada::Portada::Clip clip_chico(const std::filesystem::path& vistas = {}) const {
        portada::Portada::Clip c;
        c.datos = VELANDRO_SOURCE_DIR;
        c.tamano = {96, 54};  // not a multiple of 16: the coded frame is padded
        c.cuadros = 3;
        c.vistas = vistas;
        c.vistas_cada = 1;
        return c;
    }
    TempDir dir;

private:
    SDL_Window* ventana_ = nullptr;
    SDL_GLContext contexto_ = nullptr;
};

TEST_F(PortadaFilmada, TwoRunsOfTheClipWriteTheSameFileAndOurDecoderShowsItsFrames) {
    std::filesystem::create_directories(dir / "vistas");
    std::string error;
    if (!portada::Portada::clip(dir / "a.ogv", clip_chico(dir / "vistas"), error)) {
        if (error.find("OpenGL") != std::string::npos || error.find("context") != std::string::npos) GTEST_SKIP() << error;
        FAIL() << error;
    }
    ASSERT_TRUE(portada::Portada::clip(dir / "b.ogv", clip_chico(), error)) << error;
    EXPECT_EQ(read_file(dir / "a.ogv"), read_file(dir / "b.ogv"));

    auto video = engine::TheoraVideo::open((dir / "a.ogv").string());
    ASSERT_TRUE(video);
    EXPECT_EQ(video->width(), 96);
    EXPECT_EQ(video->height(), 54);
    EXPECT_DOUBLE_EQ(video->frame_rate(), 30.0);
    int terminado = 0;
    video->finished.connect([&] { ++terminado; });
    for (int k = 0; k < 3; ++k) {
        if (k > 0) video->advance(1.0 / 30);
        ASSERT_EQ(video->frame_index(), k);
        // Each picture is the frame that was filmed, within the codec's loss.
        char nombre[32];
        std::snprintf(nombre, sizeof nombre, "cuadro-%03d.png", k);
        const engine::Image filmado = engine::Image::load((dir / "vistas" / nombre).string());
        ASSERT_EQ(filmado.width(), 96);
        // Pixel by pixel (a flipped or shifted picture fails), and in each
        // channel's mean (a wrong colour matrix or range fails).
        double error_medio = 0, medias[2][3] = {};
        for (size_t i = 0; i < filmado.pixels().size(); i += 4)
            for (int c = 0; c < 3; ++c) {
                error_medio += std::abs(int(filmado.pixels()[i + c]) - int(video->rgba()[i + c]));
                medias[0][c] += filmado.pixels()[i + c];
                medias[1][c] += video->rgba()[i + c];
            }
        const double n = 96 * 54;
        EXPECT_LT(error_medio / (3 * n), 12.0) << "frame " << k;
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(medias[0][c] / n, medias[1][c] / n, 3.0) << "frame " << k << " channel " << c;
    }
    EXPECT_EQ(terminado, 0);
    video->advance(1.0 / 30);
    EXPECT_TRUE(video->ended());
    EXPECT_EQ(terminado, 1);
}

TEST_F(PortadaFilmada, TwoRunsOfTheBackgroundDrawTheSamePicture) {
    portada::Portada::Fondo f;
    f.datos = VELANDRO_SOURCE_DIR;
    f.tamano = {64, 36};
    f.sobremuestreo = 2;
    std::string error;
    if (!portada::Portada::fondo(dir / "a.png", f, error)) {
        if (error.find("OpenGL") != std::string::npos || error.find("context") != std::string::npos) GTEST_SKIP() << error;
        FAIL() << error;
    }
    ASSERT_TRUE(portada::Portada::fondo(dir / "b.png", f, error)) << error;
    const engine::Image a = engine::Image::load((dir / "a.png").string()), b = engine::Image::load((dir / "b.png").string());
    ASSERT_EQ(a.width(), 64);
    ASSERT_EQ(a.height(), 36);
    EXPECT_EQ(a.pixels(), b.pixels());
    // A dusk scene, not a blank: the top rows (sky) differ from the bottom rows (ground).
    int distintos = 0;
    for (int x = 0; x < 64; ++x)
        if (std::abs(int(a.pixel(x, 1)[0]) - int(a.pixel(x, 34)[0])) > 20) ++distintos;
    EXPECT_GT(distintos, 16);
}

// ---------------------------------------------------------------- the committed files

namespace {
const std::filesystem::path MENU = std::filesystem::path(VELANDRO_SOURCE_DIR) / "menu";
}

TEST(MenuAssets, TheClipPlaysInOurDecoderForItsSixPointTwoSeconds) {
    auto video = engine::TheoraVideo::open((MENU / "portada.ogv").string());
    ASSERT_TRUE(video);
    EXPECT_EQ(video->width(), 1280);
    EXPECT_EQ(video->height(), 720);
    EXPECT_DOUBLE_EQ(video->frame_rate(), 30.0);
    EXPECT_LT(std::filesystem::file_size(MENU / "portada.ogv"), 4u << 20);
    int terminado = 0;
    video->finished.connect([&] { ++terminado; });
    int cuadros = 1;
    double reloj = 0;
    while (!video->ended() && reloj < 10) {
        if (video->advance(1.0 / 30)) ++cuadros;
        reloj += 1.0 / 30;
    }
    EXPECT_EQ(cuadros, 186);
    EXPECT_NEAR(reloj, 6.2, 1.0 / 30 + 1e-9);
    EXPECT_EQ(terminado, 1);
}

TEST(MenuAssets, TheSoundtrackOutlastsTheClipAndTheOtherPicturesLoad) {
    int tasa = 0;
    const std::vector<float> sonido = decodificar((MENU / "portada-sonido.ogg").string(), tasa);
    ASSERT_GT(tasa, 0);
    const double segundos = double(sonido.size() / 2) / tasa;
    EXPECT_GE(segundos, 6.2);
    EXPECT_LT(segundos, 6.8);  // the menu cuts the clip at 6.8 s at the latest

    const engine::Image logo = engine::Image::load((MENU / "logo-quimbrel.png").string());
    EXPECT_EQ(logo.width(), 512);
    EXPECT_EQ(logo.height(), 512);
    EXPECT_EQ(logo.pixel(0, 0)[3], 0);
    const engine::Image fondo = engine::Image::load((MENU / "fondo.png").string());
    EXPECT_EQ(fondo.width(), 1920);
    EXPECT_EQ(fondo.height(), 1080);
}

// The first thing a new player sees after the clip is the background: it names the game.
TEST(MenuAssets, TheBackgroundNamesTheGame) {
    const engine::Image fondo = engine::Image::load((MENU / "fondo.png").string());
    ASSERT_EQ(fondo.width(), 1920);
    ASSERT_EQ(fondo.height(), 1080);
    EXPECT_EQ(leer_titulo(fondo, portada::Titulo::lugar({1920, 1080})), "VELANDRO");
}
