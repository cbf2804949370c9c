// The game as a packager installs it: `cmake --install` into a fresh prefix,
// then the installed copy run from elsewhere, reading the installed data.
#include "engine/render/Image.h"
#include "tests/support/TempDir.h"

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

struct Salida {
    int codigo = -1;
    std::string texto;
};

Salida correr(const std::string& comando) {
    Salida s;
    FILE* p = popen((comando + " 2>&1").c_str(), "r");
    if (!p) return s;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) s.texto.append(buf, n);
    const int estado = pclose(p);
    s.codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    return s;
}

std::string citado(const fs::path& p) {
    std::string s = "'";
    s += p.string();
    s += '\'';
    return s;
}

// A world 1 no generator makes: a 5 × 14 lane, found only in the installed data.
constexpr const char* CARRIL = R"({"mundos": [{"mundo": 1, "espina": 9, "entrada": [2, 1], "arena": [1, 10, 3, 12],
  "filas": ["#####", "##E##", "##o##", "##.##", "##.##", "##.##", "##.##", "##.##", "##.##", "##.##",
            "#...#", "#...#", "#...#", "#####"]}]})";
constexpr const char* SENAL = "5x14 caracteres";

class Instalacion : public testing::Test {
protected:
    TempDir dir;
    fs::path prefijo = dir / "prefijo";

    void SetUp() override {
        const Salida s = correr(std::string(VELANDRO_CMAKE) + " --install " + citado(VELANDRO_BUILD_DIR) +
                                " --prefix " + citado(prefijo));
        ASSERT_EQ(s.codigo, 0) << s.texto;
    }

    // The installed game, started from a folder that is neither the prefix nor the source tree.
    Salida jugar() {
        const fs::path otro = dir / "otro";
        fs::create_directories(otro);
        return correr("cd " + citado(otro) + " && SDL_AUDIODRIVER=dummy " + citado(prefijo / "bin" / "velandro") +
                      " --headless --mode sendero --frames 3 --user-dir " + citado(dir / "usuario"));
    }
};

} // namespace

TEST_F(Instalacion, TheInstalledGameReadsTheInstalledData) {
    const fs::path datos = prefijo / "share" / "velandro";
    ASSERT_TRUE(fs::is_regular_file(prefijo / "bin" / "velandro"));
    ASSERT_TRUE(fs::is_directory(datos / "rivera" / "datos"));
    ASSERT_TRUE(fs::is_directory(datos / "senderos" / "datos"));
    testing_support::write_file(datos / "senderos" / "datos" / "senderos.json", CARRIL);

    const Salida s = jugar();
    EXPECT_EQ(s.codigo, 0) << s.texto;
    EXPECT_NE(s.texto.find(SENAL), std::string::npos) << s.texto;
}

TEST_F(Instalacion, WithoutItsDataTheInstalledGameDoesNotSeeTheLane) {
    // The same run with the installed data gone: whatever the game falls back
    // on, it is not the installed lane, so the test above proves where it read.
    const fs::path datos = prefijo / "share" / "velandro";
    testing_support::write_file(datos / "senderos" / "datos" / "senderos.json", CARRIL);
    fs::remove_all(datos);
    const Salida s = jugar();
    EXPECT_EQ(s.texto.find(SENAL), std::string::npos) << s.texto;
}

TEST_F(Instalacion, TheDesktopEntryLaunchesTheGameWithItsIcon) {
    const fs::path entrada = prefijo / "share" / "applications" / "velandro.desktop";
    ASSERT_TRUE(fs::is_regular_file(entrada));
    std::istringstream lineas(testing_support::read_file(entrada));
    std::string linea;
    std::getline(lineas, linea);
    EXPECT_EQ(linea, "[Desktop Entry]");
    std::map<std::string, std::string> claves;
    while (std::getline(lineas, linea))
        if (auto igual = linea.find('='); igual != std::string::npos) claves[linea.substr(0, igual)] = linea.substr(igual + 1);
    EXPECT_EQ(claves["Type"], "Application");
    EXPECT_EQ(claves["Name"], "Velandro");
    EXPECT_EQ(claves["Exec"], "velandro");
    EXPECT_EQ(claves["Icon"], "velandro");
    EXPECT_EQ(claves["Categories"], "Game;ActionGame;");
    // Exec names the program the install put in bin.
    EXPECT_TRUE(fs::is_regular_file(prefijo / "bin" / claves["Exec"]));

    // The icon is a square picture of the size its theme folder says.
    const fs::path icono = prefijo / "share" / "icons" / "hicolor" / "256x256" / "apps" / (claves["Icon"] + ".png");
    ASSERT_TRUE(fs::is_regular_file(icono));
    std::string error;
    const engine::Image imagen = engine::Image::load(icono.string(), &error);
    ASSERT_FALSE(imagen.empty()) << error;
    EXPECT_EQ(imagen.width(), 256);
    EXPECT_EQ(imagen.height(), 256);
    // Drawn, not blank: its corners are clear and its middle is not.
    EXPECT_EQ(imagen.pixel(0, 0)[3], 0);
    EXPECT_EQ(imagen.pixel(128, 128)[3], 255);
}
