/*
 * Drives the level reader through its two doors: leer, which finds the file under a directory, and
 * analizar, which takes a name and the text itself. Most tests start from a sound eight-level
 * document, alter one thing and look at what comes out, either the levels or an error that names
 * the place of the fault. The disk tests work in a temporary directory, so the game's own level
 * file is not touched. The limits are tried from both sides: just within them a level is accepted,
 * one step beyond it is refused.
 */
#include "rivera/guiones/ArchivoNiveles.h"

#include "rivera/guiones/Casillas.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>

#include <sys/stat.h>

using nlohmann::json;
using rivera::ArchivoNiveles;
using testing_support::TempDir;

namespace {

// Only a label: the text is handed over in memory, so no such file has to exist. The tests expect
// it back at the start of the error messages.
const char* NOMBRE = "pruebas/niveles.json";

// The smallest sound level: nine rows, ground under the entry column.
json nivel_minimo() {
    // Seven rows of air and two of ground make nine, the least height, and eight tiles are the
    // least width. Taking away a single row or column therefore already breaks a limit, which the
    // fault cases below rely on.
    json filas = json::array();
    for (int r = 0; r < 7; ++r) filas.push_back("........");
    filas.push_back("########");
    filas.push_back("########");
    return {{"nombre", "Prueba \u00b7 ORILLA"}, {"subtitulo", "por acá"}, {"jefe", "Teju Jagua"},
            {"ancho", 8}, {"filas", filas}};
}

// The entries are separate copies, so a test can spoil mundos[2] and know that the other seven are
// still sound.
json archivo_minimo() {
    json mundos = json::array();
    for (int i = 0; i < ArchivoNiveles::NIVELES; ++i) mundos.push_back(nivel_minimo());
    return {{"mundos", mundos}};
}

// dump() throws on text that is not valid UTF-8, so broken bytes cannot come through here; the
// tests for them call ArchivoNiveles::analizar directly.
ArchivoNiveles::Lectura analizar(const json& datos) { return ArchivoNiveles::analizar(NOMBRE, datos.dump()); }

// The folders must be made first, since ofstream does not create them. The stream is a temporary:
// it is flushed and closed at the end of its statement, so a reading that follows sees the whole
// text.
void escribir(const std::filesystem::path& ruta, const std::string& texto) {
    std::filesystem::create_directories(ruta.parent_path());
    std::ofstream(ruta, std::ios::binary) << texto;
}

} // namespace

TEST(ArchivoNiveles, SinArchivoFaltaConSuRuta) {
    TempDir dir;
    const auto l = ArchivoNiveles::leer(dir.path());
    EXPECT_FALSE(l.ok());
    // The message holds the path relative to the directory given, not the temporary directory's
    // own.
    EXPECT_EQ(l.error, "Falta rivera/datos/niveles.json");
    EXPECT_TRUE(l.niveles.empty());
}

TEST(ArchivoNiveles, UnaCarpetaEnSuLugarNoSeLee) {
    TempDir dir;
    // The whole path is created as folders, so niveles.json itself is a directory here.
    std::filesystem::create_directories(dir.path() / ArchivoNiveles::RUTA);
    const auto l = ArchivoNiveles::leer(dir.path());
    EXPECT_EQ(l.error, "rivera/datos/niveles.json: not a regular file; not read");
}

TEST(ArchivoNiveles, UnaTuberiaEnSuLugarNoDetieneLaLectura) {
    TempDir dir;
    const auto ruta = dir.path() / ArchivoNiveles::RUTA;
    // Only the parent folders: mkfifo fails if the name is already taken.
    std::filesystem::create_directories(ruta.parent_path());
    ASSERT_EQ(::mkfifo(ruta.c_str(), 0600), 0);
    // Nobody writes into it: a plain open would wait for ever.
    EXPECT_EQ(ArchivoNiveles::leer(dir.path()).error, "rivera/datos/niveles.json: not a regular file; not read");
}

TEST(ArchivoNiveles, LeeLosOchoNivelesDeUnArchivo) {
    TempDir dir;
    json datos = archivo_minimo();
    datos["mundos"][2]["filas"][3] = "..o";  // shorter than the others
    datos["mundos"][2]["ancho"] = 8.0;        // a whole number written as a real
    datos["mundos"][5]["nombre"] = "sin separador";
    datos["otra"] = {1, 2};                   // other keys are left alone
    datos["mundos"].push_back("a ninth entry is never read");
    escribir(dir.path() / ArchivoNiveles::RUTA, datos.dump(2));

    const auto l = ArchivoNiveles::leer(dir.path());
    ASSERT_TRUE(l.ok()) << l.error;
    // Nine entries went in. More than eight is no fault, and the ninth, a text where an object
    // belongs, would have been refused among the first eight.
    ASSERT_EQ(l.niveles.size(), 8u);
    const rivera::Nivel& tercero = l.niveles[2];
    EXPECT_EQ(tercero.ancho, 8);
    EXPECT_EQ(tercero.alto(), 9);
    EXPECT_EQ(tercero.filas[3], "..o");
    // casilla takes the column first and then the row.
    EXPECT_EQ(tercero.casilla(2, 3), 'o');
    EXPECT_EQ(tercero.casilla(3, 3), '.');  // past the end of its row
    EXPECT_EQ(tercero.nombre, "Prueba \u00b7 ORILLA");
    EXPECT_EQ(tercero.subtitulo, "por acá");
    EXPECT_EQ(tercero.jefe, "Teju Jagua");
    // Without a "·" the whole name is the title.
    EXPECT_EQ(l.niveles[5].titulo(), "sin separador");
}

// Rows are UTF-8 text: a tile is a character, whatever bytes it takes, and a
// character the tiles do not name (an accent, a tab, an emoji) is empty air.
TEST(ArchivoNiveles, UnaFilaCuentaCaracteresYLoQueNoEsCasillaEsAire) {
    json datos = archivo_minimo();
    json& n = datos["mundos"][2];
    n["filas"][4] = "\u00e9o\t\u00f1#\u20ac\U0001F600=";   // 8 characters, 15 bytes
    // Sixteen bytes for eight tiles: a width measured in bytes would refuse this row.
    n["filas"][5] = "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9";  // as wide as "ancho", twice the bytes
    const auto l = analizar(datos);
    ASSERT_TRUE(l.ok()) << l.error;
    const rivera::Nivel& nivel = l.niveles[2];
    // Each character has become one byte, so an index into the row is a column again: "#" is the
    // fifth character and stands at 4, "=" the eighth and stands at 7.
    ASSERT_EQ(nivel.filas[4].size(), 8u);
    const std::string otra(1, ArchivoNiveles::OTRA);
    EXPECT_EQ(nivel.filas[4], otra + "o" + otra + otra + "#" + otra + otra + "=");
    EXPECT_EQ(nivel.filas[5], std::string(8, ArchivoNiveles::OTRA));
    // The tiles after the wide characters stand in their own columns.
    EXPECT_EQ(nivel.casilla(1, 4), 'o');
    EXPECT_TRUE(nivel.solido(4, 4));
    EXPECT_TRUE(nivel.solido(7, 4));
    // What stands for the others is nothing the tiles name: not solid, no pickup, no empty room.
    EXPECT_FALSE(rivera::Casillas::es_solido(ArchivoNiveles::OTRA));
    EXPECT_NE(ArchivoNiveles::OTRA, rivera::Casillas::VACIO);
    for (int c = 0; c < 8; ++c) EXPECT_FALSE(nivel.solido(c, 5)) << c;

    // One character too many is counted as characters in the message.
    n["filas"][5] = std::string(n["filas"][5]) + "\u00e9";
    // The row now has nine characters in 18 bytes, and the message must say 9.
    const auto ancha = analizar(datos);
    EXPECT_NE(ancha.error.find("row 5 (\"filas\"[5]) is 9 tiles long, wider than \"ancho\" 8"), std::string::npos)
        << ancha.error;
}

TEST(ArchivoNiveles, CadaFaltaDiceQueYDonde) {
    using Cambio = std::function<void(json&)>;
    // One fault to put into an otherwise sound file; que only labels the case when an expectation
    // fails.
    struct Caso {
        const char* que;
        Cambio cambio;
        const char* mensaje;  // what the message must hold after the file's name
    };
    // Applies a change to the third level alone. Messages count levels from 1 but quote the JSON
    // index from 0, hence "level 3" beside "mundos"[2].
    auto nivel3 = [](Cambio c) { return [c](json& d) { c(d["mundos"][2]); }; };
    // In the last case column 4 has air in row 7 and a thorn in row 8: a thorn does not count as
    // ground.
    const Caso casos[] = {
        {"top level", [](json& d) { d = json::array({d}); }, "the top level is a list, not an object"},
        {"no list", [](json& d) { d.erase("mundos"); }, "no \"mundos\" list of levels"},
        {"list kind", [](json& d) { d["mundos"] = 8; }, "\"mundos\" is a number, not a list of levels"},
        {"seven", [](json& d) { d["mundos"].erase(7); }, "\"mundos\" holds 7 levels; the game needs 8"},
        {"entry", nivel3([](json& n) { n = "x"; }), "level 3 (\"mundos\"[2]) is a text, not an object"},
        {"no filas", nivel3([](json& n) { n.erase("filas"); }), "level 3 (\"mundos\"[2]): no \"filas\""},
        {"no ancho", nivel3([](json& n) { n.erase("ancho"); }), "level 3 (\"mundos\"[2]): no \"ancho\""},
        {"no nombre", nivel3([](json& n) { n.erase("nombre"); }), "no \"nombre\""},
        {"no subtitulo", nivel3([](json& n) { n.erase("subtitulo"); }), "no \"subtitulo\""},
        {"no jefe", nivel3([](json& n) { n.erase("jefe"); }), "no \"jefe\""},
        {"nombre kind", nivel3([](json& n) { n["nombre"] = 3; }), "\"nombre\" is a number (3), not a text"},
        {"empty title", nivel3([](json& n) { n["nombre"] = "Rivera 3 \u00b7  "; }),
         "\"nombre\" has an empty title after its last \"\u00b7\""},
        {"empty jefe", nivel3([](json& n) { n["jefe"] = " "; }), "\"jefe\" is empty"},
        {"control", nivel3([](json& n) { n["subtitulo"] = "a\nb"; }), "\"subtitulo\" holds a control character"},
        {"long", nivel3([](json& n) { n["jefe"] = std::string(ArchivoNiveles::TEXTO_MAX + 1, 'a'); }),
         "\"jefe\" is 161 bytes long; at most 160 fit on screen"},
        {"ancho text", nivel3([](json& n) { n["ancho"] = "8"; }), "\"ancho\" must be a whole number from 8 to 2048, not \"8\""},
        {"ancho real", nivel3([](json& n) { n["ancho"] = 8.5; }), "not 8.5"},
        {"ancho small", nivel3([](json& n) { n["ancho"] = 7; }), "not 7"},
        {"ancho big", nivel3([](json& n) { n["ancho"] = 2049; }), "not 2049"},
        {"filas kind", nivel3([](json& n) { n["filas"] = "########"; }), "\"filas\" is a text, not a list of rows"},
        {"few rows", nivel3([](json& n) { n["filas"].erase(0); }), "\"filas\" holds 8 rows; a level has 9 to 64"},
        {"many rows",
         nivel3([](json& n) {
             while (n["filas"].size() < 65) n["filas"].insert(n["filas"].begin(), "........");
         }),
         "\"filas\" holds 65 rows"},
        {"row kind", nivel3([](json& n) { n["filas"][4] = nullptr; }), "row 4 (\"filas\"[4]) is null, not a text"},
        {"row wide", nivel3([](json& n) { n["filas"][1] = "........."; }),
         "row 1 (\"filas\"[1]) is 9 tiles long, wider than \"ancho\" 8"},
        {"no ground", nivel3([](json& n) { n["filas"][7] = "####.###"; n["filas"][8] = "####^###"; }),
         "no ground under the entry: column 4 holds no solid tile from row 7 down"},
    };
    for (const Caso& c : casos) {
        // A new document for each case, so that one fault cannot hide behind the one before.
        json datos = archivo_minimo();
        c.cambio(datos);
        const auto l = analizar(datos);
        // rfind from position 0 can match only at the very start, so this asks whether the message
        // begins with the name.
        EXPECT_EQ(l.error.rfind(std::string(NOMBRE) + ": ", 0), 0u) << c.que << ": " << l.error;
        EXPECT_NE(l.error.find(c.mensaje), std::string::npos) << c.que << ": " << l.error;
        EXPECT_TRUE(l.niveles.empty()) << c.que;
    }
}

TEST(ArchivoNiveles, LosLimitesSeAceptanJusto) {
    json datos = archivo_minimo();
    json& n = datos["mundos"][7];
    n["ancho"] = ArchivoNiveles::ANCHO_MAX;
    while (n["filas"].size() < size_t(ArchivoNiveles::ALTO_MAX)) n["filas"].insert(n["filas"].begin(), "");
    n["jefe"] = std::string(ArchivoNiveles::TEXTO_MAX, 'a');
    // A subtitle may be empty, unlike the title and "jefe".
    n["subtitulo"] = "";
    // The loop put 55 empty rows in front of the nine, which makes 64 and moves the ground from
    // rows 7 and 8 to 62 and 63. Row 0 is one of the new ones, filled here to the full width.
    n["filas"][0] = std::string(ArchivoNiveles::ANCHO_MAX, '.');
    // Ground only in the lowest row still holds the entry up.
    n["filas"][ArchivoNiveles::ALTO_MAX - 2] = "........";
    const auto l = analizar(datos);
    ASSERT_TRUE(l.ok()) << l.error;
    EXPECT_EQ(l.niveles[7].alto(), ArchivoNiveles::ALTO_MAX);
    EXPECT_EQ(l.niveles[7].ancho, ArchivoNiveles::ANCHO_MAX);
}

TEST(ArchivoNiveles, JsonRotoDiceLineaYColumna) {
    // "nope" begins at column 16 like "null"; its second letter, at column 17, is where the parser
    // gives up.
    const auto l = ArchivoNiveles::analizar(NOMBRE, "{\n  \"mundos\": [\n    {\"nombre\": nope}\n  ]\n}\n");
    EXPECT_EQ(l.error.rfind("pruebas/niveles.json: not valid JSON: parse error at line 3, column 17", 0), 0u)
        << l.error;
    // In turn: nothing at all, an object left open, a byte that is not UTF-8, a list left open,
    // and a stray letter after a complete value.
    for (const char* texto : {"", "{", "\"\xff\"", "[1, 2", "{\"mundos\": [] } x"}) {
        const auto r = ArchivoNiveles::analizar(NOMBRE, texto);
        EXPECT_EQ(r.error.rfind("pruebas/niveles.json: not valid JSON: ", 0), 0u) << texto << ": " << r.error;
    }
}

// A value nested a hundred thousand deep where a text belongs is named, not written out.
TEST(ArchivoNiveles, UnValorAnidadoSinFondoSoloSeNombra) {
    const int hondo = 100000;
    json datos = archivo_minimo();
    std::string texto = datos.dump();
    // dump() without an indent puts no space after the colon, so the key is spelled this way; find
    // stops at the first match, which is level 1.
    const std::string clave = "\"jefe\":\"Teju Jagua\"";
    const size_t donde = texto.find(clave);
    ASSERT_NE(donde, std::string::npos);
    // The nesting is spliced into the text because dump() calls itself once per depth and could
    // run out of stack on such a value.
    texto.replace(donde, clave.size(), "\"jefe\":" + std::string(hondo, '[') + std::string(hondo, ']'));
    EXPECT_EQ(ArchivoNiveles::analizar(NOMBRE, texto).error,
              "pruebas/niveles.json: level 1 (\"mundos\"[0]): \"jefe\" is a list ([...]), not a text");
}

TEST(ArchivoNiveles, UnArchivoDemasiadoGrandeNoSeAnaliza) {
    // Spaces alone would also fail as JSON, so getting the message about size shows that the
    // length is checked before any parsing.
    const std::string grande(ArchivoNiveles::BYTES_MAX + 1, ' ');
    EXPECT_EQ(ArchivoNiveles::analizar(NOMBRE, grande).error,
              "pruebas/niveles.json: 4194305 bytes; a level file is at most 4194304");
}
