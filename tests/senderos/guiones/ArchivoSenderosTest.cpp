#include "senderos/guiones/ArchivoSenderos.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

using senderos::ArchivoSenderos;
using testing_support::TempDir;

namespace {

const char* GRILLA_CON_JEFE = R"(["#####", "#E.T#", "#####"])";

std::filesystem::path escribir(const TempDir& dir, const std::string& texto) {
    auto ruta = dir.path() / ArchivoSenderos::NOMBRE;
    std::ofstream(ruta) << texto;
    return ruta;
}

} // namespace

TEST(ArchivoSenderos, SinArchivoOIlegibleNoDaGrilla) {
    TempDir dir;
    EXPECT_FALSE(ArchivoSenderos::buscar(dir.path() / "no-existe.json", 1));
    for (const char* texto : {"no es json {", "[1, 2]", R"({"otra": []})", R"({"mundos": 3})"})
        EXPECT_FALSE(ArchivoSenderos::buscar(escribir(dir, texto), 1)) << texto;
}

TEST(ArchivoSenderos, LaPrimeraEntradaDelMundoGanaYLasDemasSeGeneran) {
    TempDir dir;
    auto ruta = escribir(dir, std::string(R"({"mundos": [ 7, "x",
        {"mundo": 3, "filas": ["###", "#E#", "###"], "entrada": [1, 1], "espina": 4, "extra": true},
        {"mundo": 3, "filas": ["####", "#E.#", "####"], "entrada": [1, 1]}]})"));
    auto r = ArchivoSenderos::buscar(ruta, 3);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->ancho, 3);
    EXPECT_EQ(r->alto, 3);
    EXPECT_EQ(r->espina, 4);
    EXPECT_EQ(r->entrada, senderos::Celda(1, 1));
    EXPECT_FALSE(ArchivoSenderos::buscar(ruta, 1));
}

TEST(ArchivoSenderos, EntradasQueNoCumplenSePasanPorAltoConUnAviso) {
    TempDir dir;
    struct Caso { std::string entrada; const char* aviso; };
    const Caso casos[] = {
        {R"({"mundo": 2, "filas": ["###", "#E"], "entrada": [1, 1]})", "filas"},
        {R"({"mundo": 2, "filas": ["###", "#E#"]})", "entrada"},
        {R"({"mundo": 2, "filas": ["###", "#E#"], "entrada": [9, 9]})", "entrada"},
        {std::string(R"({"mundo": 2, "entrada": [1, 1], "filas": )") + GRILLA_CON_JEFE + "}", "arena"},
        {R"({"mundo": 8, "filas": ["###", "#E#"], "entrada": [1, 1]})", "mundo 8"},
    };
    for (const Caso& c : casos) {
        int mundo = c.entrada.find("\"mundo\": 8") != std::string::npos ? 8 : 2;
        auto ruta = escribir(dir, R"({"mundos": [)" + c.entrada + "]}");
        testing::internal::CaptureStdout();
        EXPECT_FALSE(ArchivoSenderos::buscar(ruta, mundo)) << c.entrada;
        std::string salida = testing::internal::GetCapturedStdout();
        EXPECT_NE(salida.find(ruta.string()), std::string::npos) << salida;
        EXPECT_NE(salida.find(c.aviso), std::string::npos) << salida;
    }
    // A broken entry does not hide a good one after it.
    auto ruta = escribir(dir, R"({"mundos": [{"mundo": 2, "filas": ["#"]},
        {"mundo": 2, "filas": ["###", "#E#", "###"], "entrada": [1, 1]}]})");
    testing::internal::CaptureStdout();
    EXPECT_TRUE(ArchivoSenderos::buscar(ruta, 2));
    testing::internal::GetCapturedStdout();
}

TEST(ArchivoSenderos, ElJefeSaleDeSuLetraYLaArenaSeLee) {
    TempDir dir;
    auto ruta = escribir(dir, std::string(R"({"mundos": [{"mundo": 1, "entrada": [1, 1], "arena": [2, 1, 3, 1], "filas": )") +
                                  GRILLA_CON_JEFE + "}]}");
    auto r = ArchivoSenderos::buscar(ruta, 1);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->jefe, senderos::Celda(3, 1));
    EXPECT_EQ(r->arena, (senderos::ResultadoSendero::Recuadro{2, 1, 3, 1}));
}
