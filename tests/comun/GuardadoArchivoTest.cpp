// The save file on disk: names that could break its layout, a file that cannot
// be read, and writes that fail.
#include "comun/Guardado.h"
#include "tests/support/TempDir.h"
#include "tests/support/WriteLimit.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using comun::Guardado;
using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;
namespace fs = std::filesystem;

namespace {

fs::path archivo_en(const fs::path& carpeta) { return carpeta / std::string(Guardado::ARCHIVO); }

} // namespace

TEST(GuardadoArchivo, EveryNameReadsBackExactly) {
    const std::vector<std::string> nombres = {
        "[Ana]",
        "a]b[c",
        "]",
        "x=y",
        "=",
        "\"Quote\"",
        "back\\slash",
        "end\\",
        "\\u0041",
        "tab\tinside",
        "x]\n[general",
        std::string("nul\0in", 6),
        "\x01\x1b\x7f",
        "Ñandú ỹ",
        "😀 emoji",
        "\xff\xfe",
        "#hash",
        ";semi",
        "actual",
    };
    for (const std::string& nombre : nombres) {
        SCOPED_TRACE(testing::PrintToString(nombre));
        ASSERT_EQ(Guardado::limpiar(nombre), nombre);  // each is already a clean name
        TempDir carpeta;
        {
            Guardado g(carpeta.path());
            ASSERT_TRUE(g.crear("Otro"));
            ASSERT_TRUE(g.crear(nombre));
            g.llegar("rivera", 5);
            g.guardar_viaje("sendero", 2, 40);
            g.poner_camara(2);
        }
        Guardado leido(carpeta.path());
        EXPECT_EQ(leido.jugadores(), (std::vector<std::string>{"Otro", nombre}));
        EXPECT_EQ(leido.actual(), nombre);
        EXPECT_EQ(leido.mundo_max("rivera"), 5);
        EXPECT_EQ(leido.viaje("sendero"), (Guardado::Viaje{2, 40}));
        EXPECT_EQ(leido.camara(), 2);
        leido.elegir("Otro");
        EXPECT_EQ(leido.mundo_max("rivera"), 1);  // the sections did not run into each other
    }
}

TEST(GuardadoArchivo, AnUnreadableFileIsKeptAsideNotWrittenOver) {
    struct Caso {
        const char* que;
        std::string contenido;
    };
    const Caso casos[] = {
        {"garbage", "esto no es una partida\n\x01\x02\x03"},
        {"cut short", "[general]\n\njugadores=[\"Ana\", \"Be"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        TempDir carpeta;
        const fs::path archivo = archivo_en(carpeta.path());
        write_file(archivo, c.contenido);

        Guardado g(carpeta.path());
        EXPECT_EQ(g.jugadores(), std::vector<std::string>{});
        EXPECT_EQ(g.actual(), "");
        EXPECT_EQ(read_file(archivo), c.contenido);  // untouched until something changes

        ASSERT_TRUE(g.crear("Nueva"));
        EXPECT_EQ(read_file(archivo.string() + ".ilegible"), c.contenido);
        EXPECT_EQ(Guardado(carpeta.path()).actual(), "Nueva");

        g.poner_camara(1);  // later writes do not move anything else aside
        EXPECT_FALSE(fs::exists(archivo.string() + ".ilegible-2"));
    }
}

TEST(GuardadoArchivo, AnEarlierUnreadableFileIsNotOverwritten) {
    TempDir carpeta;
    const fs::path archivo = archivo_en(carpeta.path());
    write_file(archivo.string() + ".ilegible", "la primera");
    write_file(archivo.string() + ".ilegible-2", "la segunda");
    write_file(archivo, "la tercera");

    Guardado g(carpeta.path());
    ASSERT_TRUE(g.crear("Ana"));
    EXPECT_EQ(read_file(archivo.string() + ".ilegible"), "la primera");
    EXPECT_EQ(read_file(archivo.string() + ".ilegible-2"), "la segunda");
    EXPECT_EQ(read_file(archivo.string() + ".ilegible-3"), "la tercera");
}

TEST(GuardadoArchivo, AFailedWriteKeepsMemoryAndIsRetriedAtTheNextChange) {
    TempDir base;
    // The data folder cannot be made while a plain file stands in its way.
    write_file(base / "estorbo", "x");
    const fs::path carpeta = base / "estorbo" / "datos";

    Guardado g(carpeta);
    ASSERT_TRUE(g.crear("Ana"));
    g.llegar("rivera", 4);
    g.guardar_viaje("rivera", 2, 11);
    EXPECT_EQ(g.actual(), "Ana");
    EXPECT_EQ(g.mundo_max("rivera"), 4);
    EXPECT_EQ(g.viaje("rivera"), (Guardado::Viaje{2, 11}));

    fs::remove(base / "estorbo");
    g.poner_camara(1);  // the next change writes everything held so far

    Guardado leido(carpeta);
    EXPECT_EQ(leido.actual(), "Ana");
    EXPECT_EQ(leido.mundo_max("rivera"), 4);
    EXPECT_EQ(leido.viaje("rivera"), (Guardado::Viaje{2, 11}));
    EXPECT_EQ(leido.camara(), 1);
}

TEST(GuardadoArchivo, AFailedWriteLeavesTheLastGoodFile) {
    TempDir carpeta;
    const fs::path archivo = archivo_en(carpeta.path());
    Guardado g(carpeta.path());
    ASSERT_TRUE(g.crear("Ana"));
    const std::string bueno = read_file(archivo);

    {
        // A disk that takes no byte more makes the write fail.
        testing_support::WriteLimit limite(0);
        g.llegar("rivera", 6);
    }
    EXPECT_EQ(read_file(archivo), bueno);
    EXPECT_EQ(g.mundo_max("rivera"), 6);

    g.llegar("rivera", 7);
    EXPECT_EQ(Guardado(carpeta.path()).mundo_max("rivera"), 7);
}

// One bad line no longer hides every profile: what the other lines hold is
// kept, the file as it was is set aside at the first write, and the log names
// the file and the first bad line.
TEST(GuardadoArchivo, BadLinesKeepTheProfilesAndProgressThatCanBeRead) {
    const std::string cabeza = "[general]\n\njugadores=[\"Ana\", \"Beto\"]\nactual=\"Beto\"\n\n";
    const struct {
        const char* que;
        std::string contenido;
        int linea;
    } casos[] = {
        {"in a profile's section", cabeza + "[jugador:Beto]\n\nrivera_mundo_max=\nsendero_mundo_max=6\n", 8},
        {"among the general keys", "[general]\n\njugadores=[\"Ana\", \"Beto\"]\n=?\nactual=\"Beto\"\n\n"
                                   "[jugador:Beto]\n\nsendero_mundo_max=6\n", 4},
        {"several, cut short at the end", cabeza + "basura\n[jugador:Beto]\nsendero_mundo_max=6\nrivera_avati=\"4", 6},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        TempDir carpeta;
        const fs::path archivo = archivo_en(carpeta.path());
        write_file(archivo, c.contenido);

        engine::LogCapture log;
        Guardado g(carpeta.path());
        EXPECT_EQ(g.jugadores(), (std::vector<std::string>{"Ana", "Beto"}));
        EXPECT_EQ(g.actual(), "Beto");
        EXPECT_EQ(g.mundo_max("sendero"), 6);
        EXPECT_TRUE(log.contains(archivo.string() + " has lines that cannot be read, the first at line " +
                                     std::to_string(c.linea) + ";",
                                 engine::LogLevel::Warning));
        EXPECT_EQ(read_file(archivo), c.contenido);  // untouched until something changes

        g.llegar("rivera", 3);
        EXPECT_EQ(read_file(archivo.string() + ".ilegible"), c.contenido);
        Guardado leido(carpeta.path());
        EXPECT_EQ(leido.jugadores(), (std::vector<std::string>{"Ana", "Beto"}));
        EXPECT_EQ(leido.mundo_max("sendero"), 6);
        EXPECT_EQ(leido.mundo_max("rivera"), 3);
    }
}

TEST(GuardadoArchivo, AByteOrderMarkHidesNoProfile) {
    TempDir carpeta;
    const fs::path archivo = archivo_en(carpeta.path());
    write_file(archivo, "\xEF\xBB\xBF[general]\r\n\r\njugadores=[\"Ana\"]\r\nactual=\"Ana\"\r\n\r\n"
                        "[jugador:Ana]\r\n\r\nrivera_mundo_max=4\r\n");
    engine::LogCapture log;
    Guardado g(carpeta.path());
    EXPECT_EQ(g.jugadores(), std::vector<std::string>{"Ana"});
    EXPECT_EQ(g.actual(), "Ana");
    EXPECT_EQ(g.mundo_max("rivera"), 4);
    EXPECT_TRUE(log.lines().empty());
    g.poner_camara(1);
    EXPECT_FALSE(fs::exists(archivo.string() + ".ilegible"));  // a good file, not one to keep aside
}

// Whatever stands in the save's place but is no save of ours is not read,
// does not hold the start, and is moved aside whole at the first write.
TEST(GuardadoArchivo, WhatIsNotASaveFileStartsTheStoreEmptyAndIsKeptAside) {
    TempDir lejos;
    {
        std::ofstream enorme(lejos / "enorme.bin", std::ios::binary);
    }
    fs::resize_file(lejos / "enorme.bin", uintmax_t{1} << 32);  // sparse: no room taken
    const struct {
        const char* que;
        std::function<void(const fs::path&)> poner;
        const char* por_que;
        fs::file_type apartado;  // what the kept-aside name then is
    } casos[] = {
        {"a named pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "a named pipe",
         fs::file_type::fifo},
        {"a link to an endless device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         "a character device", fs::file_type::symlink},
        {"a link to a huge file", [&](const fs::path& p) { fs::create_symlink(lejos / "enorme.bin", p); },
         "larger than", fs::file_type::symlink},
        {"a folder", [](const fs::path& p) { fs::create_directories(p / "dentro"); }, "a folder",
         fs::file_type::directory},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        TempDir carpeta;
        const fs::path archivo = archivo_en(carpeta.path());
        c.poner(archivo);

        engine::LogCapture log;
        Guardado g(carpeta.path());
        EXPECT_EQ(g.jugadores(), std::vector<std::string>{});
        EXPECT_TRUE(log.contains(archivo.string() + ": ", engine::LogLevel::Warning));
        EXPECT_TRUE(log.contains(c.por_que, engine::LogLevel::Warning));

        ASSERT_TRUE(g.crear("Ana"));
        EXPECT_EQ(fs::symlink_status(archivo.string() + ".ilegible").type(), c.apartado);
        EXPECT_EQ(Guardado(carpeta.path()).actual(), "Ana");
    }
    EXPECT_EQ(fs::file_size(lejos / "enorme.bin"), uintmax_t{1} << 32);
}

namespace {

// A save whose last line cannot be read: Ana is kept, the file is to be kept aside.
const std::string DANADO = "[general]\n\njugadores=[\"Ana\"]\nactual=\"Ana\"\n\nesto no es una linea\n";

std::vector<std::string> nombres_en(const fs::path& carpeta) {
    std::vector<std::string> nombres;
    for (const auto& e : fs::directory_iterator(carpeta)) nombres.push_back(e.path().filename().string());
    std::sort(nombres.begin(), nombres.end());
    return nombres;
}

fs::perms modo_de(const fs::path& p) { return fs::status(p).permissions() & fs::perms::mask; }

} // namespace

// The damaged file keeps its own name until the new one takes it: a write
// that fails (as a kill between the two would) leaves it where it was.
TEST(GuardadoArchivo, AFailedFirstWriteLeavesTheUnreadableFileInPlace) {
    TempDir carpeta;
    const fs::path archivo = archivo_en(carpeta.path());
    write_file(archivo, DANADO);
    Guardado g(carpeta.path());
    ASSERT_EQ(g.actual(), "Ana");
    {
        testing_support::WriteLimit limite(0);
        g.llegar("sendero", 3);
    }
    EXPECT_EQ(read_file(archivo), DANADO);
    EXPECT_EQ(read_file(archivo.string() + ".ilegible"), DANADO);

    g.llegar("sendero", 4);  // the next change writes, and keeps nothing aside twice
    EXPECT_EQ(Guardado(carpeta.path()).mundo_max("sendero"), 4);
    EXPECT_EQ(read_file(archivo.string() + ".ilegible"), DANADO);
    EXPECT_EQ(nombres_en(carpeta.path()), (std::vector<std::string>{"velandro-g1.cfg", "velandro-g1.cfg.ilegible"}));
}

// A copy killed after keeping the file aside and before replacing it: the
// next start finds the same file under both names and keeps it only once.
TEST(GuardadoArchivo, AFileKeptAsideAlreadyIsNotKeptAgain) {
    TempDir carpeta;
    const fs::path archivo = archivo_en(carpeta.path());
    write_file(archivo, DANADO);
    fs::create_hard_link(archivo, archivo.string() + ".ilegible");

    Guardado g(carpeta.path());
    g.llegar("sendero", 2);
    EXPECT_EQ(read_file(archivo.string() + ".ilegible"), DANADO);
    EXPECT_FALSE(fs::exists(archivo.string() + ".ilegible-2"));
    EXPECT_EQ(Guardado(carpeta.path()).mundo_max("sendero"), 2);
}

TEST(GuardadoArchivo, TheNewFileKeepsTheModeOfTheOneItReplaces) {
    // What the umask leaves of 0666, as for any file the player's programs make.
    const mode_t mascara = ::umask(022);
    ::umask(mascara);
    const fs::perms de_la_mascara = fs::perms(0666 & ~mascara);
    const struct {
        const char* que;
        std::string contenido;  // empty: no file before
        fs::perms antes;
    } casos[] = {
        {"a good file 0644", "[general]\n\njugadores=[\"Ana\"]\nactual=\"Ana\"\n", fs::perms(0644)},
        {"a damaged file 0644", DANADO, fs::perms(0644)},
        {"a damaged file 0640", DANADO, fs::perms(0640)},
        {"a good file 0600", "[general]\n\njugadores=[\"Ana\"]\nactual=\"Ana\"\n", fs::perms(0600)},
        {"no file", "", de_la_mascara},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        TempDir carpeta;
        const fs::path archivo = archivo_en(carpeta.path());
        if (!c.contenido.empty()) {
            write_file(archivo, c.contenido);
            fs::permissions(archivo, c.antes);
        }
        Guardado g(carpeta.path());
        if (g.actual().empty()) {
            ASSERT_TRUE(g.crear("Ana"));
        }
        g.llegar("rivera", 2);
        EXPECT_EQ(Guardado(carpeta.path()).mundo_max("rivera"), 2);
        EXPECT_EQ(modo_de(archivo), c.antes);
        if (c.contenido == DANADO) {
            EXPECT_EQ(modo_de(archivo.string() + ".ilegible"), c.antes);
        }
    }
}

TEST(GuardadoArchivo, TemporariesThatKilledSavesLeftGoAtStart) {
    TempDir carpeta;
    const fs::path archivo = archivo_en(carpeta.path());
    write_file(archivo, "[general]\n\njugadores=[\"Ana\"]\nactual=\"Ana\"\n");
    // As saves killed halfway left them, by this build (unnamed, linked in late) and by earlier ones (mkstemp).
    write_file(archivo.string() + ".tmp-Ab3dE5fG", "[general]\n\njugadores=[\"An");
    write_file(archivo.string() + ".tmp-x1Y2z3", "");
    fs::create_symlink("/dev/null", archivo.string() + ".tmp-enlace");
    // Not the save's temporaries, or not files: left alone.
    fs::create_directories(archivo.string() + ".tmp-carpeta");
    write_file(carpeta / "otro.cfg.tmp-Ab3dE5fG", "x");
    write_file(carpeta / "velandro-g1.cfg.tmp-", "x");
    write_file(archivo.string() + ".ilegible", "x");

    engine::LogCapture log;
    Guardado g(carpeta.path());
    EXPECT_EQ(g.actual(), "Ana");
    EXPECT_EQ(nombres_en(carpeta.path()),
              (std::vector<std::string>{"otro.cfg.tmp-Ab3dE5fG", "velandro-g1.cfg", "velandro-g1.cfg.ilegible",
                                        "velandro-g1.cfg.tmp-", "velandro-g1.cfg.tmp-carpeta"}));
    EXPECT_TRUE(log.contains("removed 3 temporary file(s) that a save cut short left beside " + archivo.string(),
                             engine::LogLevel::Warning));

    // A save leaves no temporary of its own.
    g.llegar("rivera", 2);
    EXPECT_EQ(nombres_en(carpeta.path()).size(), 5u);
}
