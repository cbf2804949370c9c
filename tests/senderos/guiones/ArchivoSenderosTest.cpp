/*
 * Exercises the reader that finds one world's grid in a JSON file. Each test writes a small file
 * in a temporary directory, asks for a world by number, and compares both the optional result and
 * the warnings logged meanwhile. A LogCapture therefore has to exist before the search whose lines
 * it checks. The common rule under test is that an unusable entry is skipped with a warning that
 * names the source and the entry's index, while the search goes on to later entries.
 */
#include "senderos/guiones/ArchivoSenderos.h"

#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <thread>
#include <nlohmann/json.hpp>

using senderos::ArchivoSenderos;
using testing_support::TempDir;

namespace {

// Five columns by three rows. Cells are written column first, so the entrance E is at (1, 1) and
// the boss letter T at (3, 1). A grid with this letter also needs an "arena", which one test below
// leaves out on purpose.
const char* GRILLA_CON_JEFE = R"(["#####", "#E.T#", "#####"])";

// The stream is a temporary, so the text is flushed and the file closed before the path is
// returned. Writing again replaces the earlier file, which lets the loops below reuse one
// directory.
std::filesystem::path escribir(const TempDir& dir, const std::string& texto) {
    auto ruta = dir.path() / ArchivoSenderos::NOMBRE;
    std::ofstream(ruta) << texto;
    return ruta;
}

} // namespace

TEST(ArchivoSenderos, SinArchivoOIlegibleNoDaGrilla) {
    TempDir dir;
    {
        // No file at all is the usual case: nothing is said.
        engine::LogCapture log;
        EXPECT_FALSE(ArchivoSenderos::buscar(dir.path() / "no-existe.json", 1));
        EXPECT_TRUE(log.lines().empty());
    }
    // A file that is there but cannot be used is named, once, saying why.
    const struct {
        const char* texto;
        // Everything the warning says after the path; the whole line is compared, so a change of
        // wording in the reader has to be made here too.
        const char* aviso;
    } casos[] = {
        {"no es json {", ": not valid JSON; the trail worlds are generated"},
        {"[1, 2]", ": no \"mundos\" list of worlds; the trail worlds are generated"},
        {R"({"otra": []})", ": no \"mundos\" list of worlds; the trail worlds are generated"},
        {R"({"mundos": 3})", ": no \"mundos\" list of worlds; the trail worlds are generated"},
    };
    for (const auto& c : casos) {
        engine::LogCapture log;
        const auto ruta = escribir(dir, c.texto);
        EXPECT_FALSE(ArchivoSenderos::buscar(ruta, 1)) << c.texto;
        // An ASSERT, because the checks after it index the first line, which does not exist when
        // nothing was logged.
        ASSERT_EQ(log.lines().size(), 1u) << c.texto;
        EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Warning);
        EXPECT_EQ(log.lines()[0].text, ruta.string() + c.aviso) << c.texto;
    }
}

TEST(ArchivoSenderos, EntradasSinMundoSeNombran) {
    TempDir dir;
    // The first three entries belong to no world that could be asked for: a bare number, an object
    // without "mundo", and a "mundo" given as the string "2", which is not converted. They are
    // reported even though the fourth entry answers the search.
    auto ruta = escribir(dir, R"({"mundos": [7, {"filas": ["#"]}, {"mundo": "2"},
        {"mundo": 2, "filas": ["###", "#E#", "###"], "entrada": [1, 1]}]})");
    engine::LogCapture log;
    EXPECT_TRUE(ArchivoSenderos::buscar(ruta, 2));
    EXPECT_TRUE(log.contains(ruta.string() + ": skipping entry 0: not an object", engine::LogLevel::Warning));
    EXPECT_TRUE(log.contains(ruta.string() + ": skipping entry 1: no whole-number \"mundo\"", engine::LogLevel::Warning));
    EXPECT_TRUE(log.contains(ruta.string() + ": skipping entry 2: no whole-number \"mundo\"", engine::LogLevel::Warning));
    EXPECT_EQ(log.lines().size(), 3u);
}

namespace {

// A grid of `ancho` x `alto` cells, walls all round an open row, as one entry for world 3.
std::string entrada_de(int ancho, int alto) {
    nlohmann::json filas = nlohmann::json::array();
    for (int y = 0; y < alto; ++y) {
        std::string fila(size_t(ancho), '#');
        // Opens columns 1 to ancho - 2 of the second row and leaves the border closed. At the
        // smallest width used, 3, that is the single cell (1, 1), where the entrance is placed.
        if (y == 1) fila.replace(1, size_t(ancho - 2), std::string(size_t(ancho - 2), '.'));
        filas.push_back(fila);
    }
    // In this library's brace lists, a list made up of pairs that start with a string becomes an
    // object, and other lists become arrays. The extra braces round the entry are what make
    // "mundos" a list holding one object; removing them would change its shape.
    return nlohmann::json({{"mundos", {{{"mundo", 3}, {"filas", filas}, {"entrada", {1, 1}}}}}}).dump();
}

} // namespace

TEST(ArchivoSenderos, UnaGrillaMasGrandeQueElTopeSePasaPorAltoConUnAviso) {
    TempDir dir;
    const int W = ArchivoSenderos::ANCHO_MAX, H = ArchivoSenderos::ALTO_MAX;
    // Both limits are inclusive and checked separately: W by H is read, while one column or one
    // row more is refused even when the other side fits.
    const struct {
        int ancho, alto;
        bool cabe;
    } casos[] = {
        {W, H, true}, {W + 1, H, false}, {W, H + 1, false}, {W - 1, 3, true}, {3, H - 1, true}, {2000, 1000, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.ancho) + " x " + std::to_string(c.alto));
        const auto ruta = escribir(dir, entrada_de(c.ancho, c.alto));
        engine::LogCapture log;
        const auto r = ArchivoSenderos::buscar(ruta, 3);
        EXPECT_EQ(r.has_value(), c.cabe);
        if (c.cabe) {
            ASSERT_TRUE(r);
            EXPECT_EQ(r->ancho, c.ancho);
            EXPECT_EQ(r->alto, c.alto);
            EXPECT_TRUE(log.lines().empty());
        } else {
            EXPECT_TRUE(log.contains(ruta.string() + ": skipping entry 0 of world 3: the grid is " +
                                         std::to_string(c.ancho) + " x " + std::to_string(c.alto) +
                                         " cells, more than " + std::to_string(W) + " x " + std::to_string(H),
                                     engine::LogLevel::Warning));
        }
    }
}

TEST(ArchivoSenderos, LaPrimeraEntradaDelMundoGanaYLasDemasSeGeneran) {
    TempDir dir;
    auto ruta = escribir(dir, std::string(R"({"mundos": [ 7, "x",
        {"mundo": 3, "filas": ["###", "#E#", "###"], "entrada": [1, 1], "espina": 4, "extra": true},
        {"mundo": 3, "filas": ["####", "#E.#", "####"], "entrada": [1, 1]}]})"));
    auto r = ArchivoSenderos::buscar(ruta, 3);
    ASSERT_TRUE(r);
    // The two entries for world 3 differ in width, 3 against 4, so the width tells which one was
    // taken. The unknown key "extra" does not get the first one refused.
    EXPECT_EQ(r->ancho, 3);
    EXPECT_EQ(r->alto, 3);
    EXPECT_EQ(r->espina, 4);
    EXPECT_EQ(r->entrada, senderos::Celda(1, 1));
    // No entry names world 1, so there is no grid for it and the caller has to generate one.
    EXPECT_FALSE(ArchivoSenderos::buscar(ruta, 1));
}

TEST(ArchivoSenderos, EntradasQueNoCumplenSePasanPorAltoConUnAviso) {
    TempDir dir;
    struct Caso { std::string entrada; const char* aviso; };
    // In order: rows of unequal length, no entrance, an entrance off the grid, a boss letter
    // without an arena, and world 8, which needs an arena even when its grid has no boss letter.
    // The second field is a fragment the warning must contain.
    const Caso casos[] = {
        {R"({"mundo": 2, "filas": ["###", "#E"], "entrada": [1, 1]})", "filas"},
        {R"({"mundo": 2, "filas": ["###", "#E#"]})", "entrada"},
        {R"({"mundo": 2, "filas": ["###", "#E#"], "entrada": [9, 9]})", "entrada"},
        {std::string(R"({"mundo": 2, "entrada": [1, 1], "filas": )") + GRILLA_CON_JEFE + "}", "arena"},
        {R"({"mundo": 8, "filas": ["###", "#E#"], "entrada": [1, 1]})", "world 8 needs \"arena\""},
    };
    for (const Caso& c : casos) {
        // The search has to ask for the entry's own world for its contents to be judged. The cases
        // do not carry that number separately, so it is picked out of the JSON text; a case for
        // another world would need this line extended.
        int mundo = c.entrada.find("\"mundo\": 8") != std::string::npos ? 8 : 2;
        auto ruta = escribir(dir, R"({"mundos": [)" + c.entrada + "]}");
        engine::LogCapture log;
        EXPECT_FALSE(ArchivoSenderos::buscar(ruta, mundo)) << c.entrada;
        ASSERT_EQ(log.lines().size(), 1u) << c.entrada;
        const std::string& aviso = log.lines()[0].text;
        EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Warning);
        EXPECT_NE(aviso.find(ruta.string()), std::string::npos) << aviso;
        EXPECT_NE(aviso.find("skipping entry 0 of world"), std::string::npos) << aviso;
        EXPECT_NE(aviso.find(c.aviso), std::string::npos) << aviso;
    }
    // A broken entry does not hide a good one after it.
    auto ruta = escribir(dir, R"({"mundos": [{"mundo": 2, "filas": ["#"]},
        {"mundo": 2, "filas": ["###", "#E#", "###"], "entrada": [1, 1]}]})");
    engine::LogCapture log;
    EXPECT_TRUE(ArchivoSenderos::buscar(ruta, 2));
    EXPECT_TRUE(log.contains("skipping entry 0 of world 2", engine::LogLevel::Warning));
}

TEST(ArchivoSenderos, ElJefeSaleDeSuLetraYLaArenaSeLee) {
    TempDir dir;
    auto ruta = escribir(dir, std::string(R"({"mundos": [{"mundo": 1, "entrada": [1, 1], "arena": [2, 1, 3, 1], "filas": )") +
                                  GRILLA_CON_JEFE + "}]}");
    auto r = ArchivoSenderos::buscar(ruta, 1);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->jefe, senderos::Celda(3, 1));
    // An arena is given as first column, first row, last column, last row, with both ends
    // included: here columns 2 to 3 of row 1, which hold the boss at (3, 1).
    EXPECT_EQ(r->arena, (senderos::ResultadoSendero::Recuadro{2, 1, 3, 1}));
}

TEST(ArchivoSenderos, SinJefeElMedioDeLaArenaEsElDelRecuadro) {
    // The grid has no boss letter, so the boss stands in the arena's middle.
    struct Caso { const char* arena; senderos::Celda jefe; };
    // The middle is taken for each axis and rounded down: columns 0 to 4 and rows 0 to 2 give (2,
    // 1), while columns 1 to 2 give 1. The last arena is a single cell lying on a wall, and it is
    // accepted as well.
    const Caso casos[] = {
        {"[0, 0, 4, 2]", {2, 1}},  // the largest arena: the whole grid
        {"[1, 1, 2, 1]", {1, 1}},
        {"[3, 2, 3, 2]", {3, 2}},
    };
    TempDir dir;
    for (const Caso& c : casos) {
        auto ruta = escribir(dir, std::string(R"({"mundos": [{"mundo": 4, "filas": ["#####", "#E..#", "#####"],
            "entrada": [1, 1], "arena": )") + c.arena + "}]}");
        engine::LogCapture log;
        auto r = ArchivoSenderos::buscar(ruta, 4);
        ASSERT_TRUE(r) << c.arena;
        EXPECT_EQ(r->jefe, c.jefe) << c.arena;
        EXPECT_TRUE(log.lines().empty()) << c.arena;
    }
}

TEST(ArchivoSenderos, NumerosHostilesSePasanPorAltoConUnAviso) {
    // Each entry is the boss-less grid below with one number made hostile; none
    // may be read, each is named in a warning, and nothing overflows.
    struct Caso { const char* clave; const char* valor; const char* aviso; };
    // The extremes aim at arithmetic done before the range check. Adding 2147483647 to itself for
    // a middle, or subtracting -2147483648 from 2147483647 for a width, does not fit in 32 bits.
    // The two values beyond 32 bits would both turn into -1 if simply cut down to an int. The
    // remaining cases cover reversed corners, fractions, strings and a short list.
    const Caso casos[] = {
        {"arena", "[0, 0, 5, 2]", "arena"},  // one column past the grid
        {"arena", "[0, 0, 4, 3]", "arena"},  // one row past the grid
        {"arena", "[2147483647, 0, 2147483647, 0]", "arena"},
        {"arena", "[1, 1, 2147483647, 1]", "arena"},
        {"arena", "[-2147483648, 0, -2147483648, 0]", "arena"},
        {"arena", "[-2147483648, -2147483648, 2147483647, 2147483647]", "arena"},
        {"arena", "[3, 1, 1, 1]", "arena"},
        {"arena", "[1, 2, 1, 1]", "arena"},
        {"arena", "[9223372036854775807, 0, 1, 1]", "arena"},
        {"arena", "[18446744073709551615, 0, 1, 1]", "arena"},
        {"arena", "[1.5, 1, 2, 1]", "arena"},
        {"arena", R"(["1", 1, 2, 1])", "arena"},
        {"arena", "[1, 1, 2]", "arena"},
        {"entrada", "[2147483647, 1]", "entrada"},
        {"entrada", "[-2147483648, 1]", "entrada"},
        {"entrada", "[1, 18446744073709551615]", "entrada"},
        {"jefe", "[2147483647, 2147483647]", "jefe"},
        {"jefe", "[0.5, 1]", "jefe"},
        {"espina", "-1", "espina"},
        {"espina", "16", "espina"},  // one more than the 15 cells
        {"espina", "2147483647", "espina"},
        {"espina", "-2147483648", "espina"},
        {"espina", "9223372036854775807", "espina"},
        {"espina", "18446744073709551615", "espina"},
        {"espina", "4.5", "espina"},
        {"espina", R"("4")", "espina"},
        {"alcobas", "16", "alcobas"},
        {"alcobas", "-1", "alcobas"},
        {"ancho", "2147483647", "ancho"},
        {"alto", "-2147483648", "alto"},
        {"semilla", "18446744073709551615", "semilla"},
        {"semilla", "1.5", "semilla"},
    };
    TempDir dir;
    for (const Caso& c : casos) {
        nlohmann::json entrada = {{"mundo", 4}, {"filas", {"#####", "#E..#", "#####"}}, {"entrada", {1, 1}}};
        // Assigning by key replaces the good "entrada" in the cases that target it and adds the
        // key in the others, so one number differs at a time. Parsing the text keeps its JSON
        // type: 1.5 stays a fraction and "4" in quotes stays a string.
        entrada[c.clave] = nlohmann::json::parse(c.valor);
        auto ruta = escribir(dir, R"({"mundos": [)" + entrada.dump() + "]}");
        engine::LogCapture log;
        EXPECT_FALSE(ArchivoSenderos::buscar(ruta, 4)) << c.clave << " " << c.valor;
        ASSERT_EQ(log.lines().size(), 1u) << c.clave << " " << c.valor;
        const std::string& aviso = log.lines()[0].text;
        EXPECT_NE(aviso.find(ruta.string() + ": skipping entry 0 of world 4"), std::string::npos) << aviso;
        EXPECT_NE(aviso.find(c.aviso), std::string::npos) << c.valor << ": " << aviso;
    }
    // The largest good counts of the same grid are read.
    auto ruta = escribir(dir, R"({"mundos": [{"mundo": 4, "filas": ["#####", "#E..#", "#####"], "entrada": [1, 1],
        "espina": 15, "alcobas": 15}]})");
    auto r = ArchivoSenderos::buscar(ruta, 4);
    ASSERT_TRUE(r);
    // The grid has 5 x 3 = 15 cells, so 15 is the last count accepted and the 16 in the table
    // above is the first refused.
    EXPECT_EQ(r->espina, 15);
}

TEST(ArchivoSenderos, ElTextoSeLeeComoElArchivoQueLoGuarda) {
    TempDir dir;
    engine::LogCapture log;
    // The first entry has rows of unequal length and the second is sound, so a search for world 2
    // both logs a warning and returns a grid. The arena covers columns 1 to 3 of row 1 and so
    // contains the boss at (3, 1).
    const std::string texto = std::string(R"({"mundos": [
        {"mundo": 2, "filas": ["###", "#E"], "entrada": [1, 1]},
        {"mundo": 2, "entrada": [1, 1], "arena": [1, 1, 3, 1], "filas": )") + GRILLA_CON_JEFE + "}]}";
    const auto ruta = escribir(dir, texto);
    for (int mundo = 1; mundo <= 8; ++mundo) {
        const auto del_archivo = ArchivoSenderos::buscar(ruta, mundo);
        const auto del_texto = ArchivoSenderos::buscar_en(texto, ruta.string(), mundo);
        // Comparing the optionals covers both outcomes: equal grids for world 2, and no grid on
        // either side for the seven worlds the text does not mention.
        EXPECT_EQ(del_archivo, del_texto) << "world " << mundo;
    }
    // The name is just a label for warnings here; no such file is created, since the text is
    // passed in directly.
    ASSERT_TRUE(ArchivoSenderos::buscar_en(texto, "a.json", 2));
    // The entry passed over is named by the source given.
    EXPECT_TRUE(log.contains("a.json: skipping entry 0 of world 2", engine::LogLevel::Warning));
}

TEST(ArchivoSenderos, UnArchivoDemasiadoHondoNoSeLeeYSeNombra) {
    // An entry's extra key nesting lists down to `niveles` levels in all
    // (the file's object, "mundos", the entry and the lists of "x").
    const auto con_hondura = [](int niveles) {
        // Three levels are already used by the file's object, "mundos" and the entry. A total of
        // 64 therefore takes 61 lists and is read, and 65 takes 62 and is the first depth refused.
        const int listas = niveles - 3;
        return R"({"mundos": [{"mundo": 1, "filas": ["#E#"], "entrada": [1, 0], "x": )" + std::string(size_t(listas), '[') +
               std::string(size_t(listas), ']') + "}]}";
    };
    TempDir dir;
    engine::LogCapture log;
    EXPECT_TRUE(ArchivoSenderos::buscar(escribir(dir, con_hondura(64)), 1));
    EXPECT_TRUE(log.lines().empty());
    // Reading such an entry once copied it a call per level: this one overflowed the stack.
    for (int niveles : {65, 300000}) {
        // Without this, the warning from the 65-level round would still be in the log and could
        // satisfy the check for the deeper file.
        log.clear();
        const auto ruta = escribir(dir, con_hondura(niveles));
        EXPECT_FALSE(ArchivoSenderos::buscar(ruta, 1)) << niveles;
        EXPECT_TRUE(log.contains(ruta.string() + ": lists and objects nest deeper than 64 levels", engine::LogLevel::Warning))
            << niveles;
    }
}

TEST(ArchivoSenderos, SoloSeLeeUnArchivoComunHastaSuTope) {
    TempDir dir;
    const auto ruta = dir.path() / ArchivoSenderos::NOMBRE;
    // A named pipe in its place: the load used to wait at it for a writer.
    // A writer that comes only once someone opens it lets such a wait end
    // (and the read find nothing), so a fault fails here instead of hanging.
    ASSERT_EQ(::mkfifo(ruta.c_str(), 0600), 0);
    // Opening a pipe for writing blocks until a reader appears, hence the separate thread. Keep to
    // EXPECT between here and the join: an ASSERT that returned early would destroy a thread still
    // joinable, which ends the whole program.
    std::thread escritor([&] {
        const int fd = ::open(ruta.c_str(), O_WRONLY);
        if (fd >= 0) ::close(fd);
    });
    {
        engine::LogCapture log;
        EXPECT_FALSE(ArchivoSenderos::buscar(ruta, 1));
        EXPECT_TRUE(log.contains(ruta.string() + ": not a regular file; not read", engine::LogLevel::Warning));
    }
    // The writer waits for a reader; this one lets it go.
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_NONBLOCK);
    // The reading end was opened without blocking, so it succeeds even if the writer has not
    // arrived yet. It has to stay open until the join; closing it first could leave the writer
    // waiting for a reader and the join waiting for the writer.
    escritor.join();
    if (fd >= 0) ::close(fd);
    // The pipe has to go before the path is reused, because opening it for output below would
    // block with no reader instead of creating a regular file.
    std::filesystem::remove(ruta);

    // A sound grid padded to the cap is read; one byte more is not.
    const std::string entrada = R"({"mundos": [{"mundo": 1, "filas": ["#E#"], "entrada": [1, 0]}]})";
    for (const size_t bytes : {ArchivoSenderos::BYTES_MAX, ArchivoSenderos::BYTES_MAX + 1}) {
        // Spaces after the closing brace are valid JSON, so the two files differ in size and in
        // nothing the parser cares about. The subtraction is unsigned and relies on the entry
        // being shorter than the cap.
        std::ofstream(ruta, std::ios::trunc) << entrada << std::string(bytes - entrada.size(), ' ');
        // Confirms that the padded file reached the disk at its exact size, since a short write
        // would make the one-byte comparison below meaningless.
        ASSERT_EQ(std::filesystem::file_size(ruta), bytes);
        engine::LogCapture log;
        EXPECT_EQ(ArchivoSenderos::buscar(ruta, 1).has_value(), bytes == ArchivoSenderos::BYTES_MAX) << bytes;
        EXPECT_EQ(log.contains("larger than", engine::LogLevel::Warning), bytes > ArchivoSenderos::BYTES_MAX) << bytes;
    }
}
