// Profile names read from the save file are held to the rules of names typed
// in the menu: cleaned as `limpiar` cleans, dropped as `crear` refuses.
#include "comun/Guardado.h"
#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using comun::Guardado;
using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;
namespace fs = std::filesystem;

namespace {

using Nombres = std::vector<std::string>;

std::string lista(const Nombres& nombres) {
    std::string s = "[";
    for (size_t i = 0; i < nombres.size(); ++i) {
        if (i > 0) s += ", ";
        s += engine::ConfigValue(nombres[i]).to_text();
    }
    return s + "]";
}

// A save whose profiles are `guardados`, each with its place in the list + 1
// as its highest trail world, and `actual` current.
std::string archivo_con(const Nombres& guardados, const std::string& actual) {
    std::string s = "[general]\n\njugadores=" + lista(guardados) + "\nactual=" + engine::ConfigValue(actual).to_text() + "\n";
    for (size_t i = 0; i < guardados.size(); ++i) {
        s += "\n[jugador:";
        s += guardados[i];
        s += "]\n\nsendero_mundo_max=" + std::to_string(i + 1) + "\n";
    }
    return s;
}

const std::string DOCE = "ÑandúÑandúÑa";  // 12 characters, more bytes

} // namespace

TEST(GuardadoNombres, StoredNamesAreCleanedOrDroppedAsTypedOnesWouldBe) {
    const struct {
        const char* que;
        Nombres guardados;
        std::string actual;
        Nombres quedan;
        std::vector<int> mundos;  // each kept profile's highest trail world
        std::string actual_queda;
    } casos[] = {
        {"clean names stay", {"Ana", DOCE}, "Ana", {"Ana", DOCE}, {1, 2}, "Ana"},
        {"blanks at the ends", {" Ana\t", "Beto"}, " Ana\t", {"Ana", "Beto"}, {1, 2}, "Ana"},
        {"runs of spaces", {"Ana   María"}, "Ana   María", {"Ana María"}, {1}, "Ana María"},
        {"one character too long", {DOCE + "x", "Beto"}, DOCE + "x", {DOCE, "Beto"}, {1, 2}, DOCE},
        {"far too long", {std::string(5000, 'z')}, "", {"zzzzzzzzzzzz"}, {1}, ""},
        {"empty and blank", {"", "   ", "Ana"}, "", {"Ana"}, {3}, ""},
        {"repeated, in any case", {"Ana", "ANA", "ana "}, "ANA", {"Ana"}, {1}, ""},
        {"repeated once cleaned", {"Ana María", "Ana  María"}, "Ana  María", {"Ana María"}, {1}, ""},
        {"more than four", {"A", "B", "C", "D", "E", "F"}, "E", {"A", "B", "C", "D"}, {1, 2, 3, 4}, ""},
        {"four stay", {"A", "B", "C", "D"}, "D", {"A", "B", "C", "D"}, {1, 2, 3, 4}, "D"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        TempDir carpeta;
        const fs::path archivo = carpeta / std::string(Guardado::ARCHIVO);
        const std::string contenido = archivo_con(c.guardados, c.actual);
        write_file(archivo, contenido);

        engine::LogCapture log;
        Guardado g(carpeta.path());
        EXPECT_EQ(g.jugadores(), c.quedan);
        EXPECT_EQ(g.actual(), c.actual_queda);
        for (size_t i = 0; i < c.quedan.size(); ++i) {
            g.elegir(c.quedan[i]);
            EXPECT_EQ(g.mundo_max("sendero"), c.mundos[i]) << c.quedan[i];
        }
        const bool cambio = c.quedan != c.guardados;
        EXPECT_EQ(log.contains(archivo.string() + " holds the profile name", engine::LogLevel::Warning), cambio);
        // The file as it was is kept when it had to be changed.
        EXPECT_EQ(fs::exists(archivo.string() + ".ilegible"), cambio);
        if (cambio) {
            EXPECT_EQ(read_file(archivo.string() + ".ilegible"), contenido);
        }
        Guardado leido(carpeta.path());
        EXPECT_EQ(leido.jugadores(), c.quedan);
    }
}

// A dropped profile's progress goes with it: a new profile of that name later
// starts afresh.
TEST(GuardadoNombres, ADroppedProfileLeavesNoProgressBehind) {
    TempDir carpeta;
    write_file(carpeta / std::string(Guardado::ARCHIVO),
               archivo_con({"A", "B", "C", "D", "Eva", "a"}, "A"));
    Guardado g(carpeta.path());
    EXPECT_EQ(g.mundo_max("sendero"), 1);
    g.borrar("D");
    ASSERT_TRUE(g.crear("Eva"));
    EXPECT_EQ(g.mundo_max("sendero"), 1);  // not the dropped Eva's 5
    const std::string escrito = read_file(carpeta / std::string(Guardado::ARCHIVO));
    EXPECT_EQ(escrito.find("[jugador:a]"), std::string::npos) << escrito;
    EXPECT_EQ(escrito.find("sendero_mundo_max=5"), std::string::npos) << escrito;
}

TEST(GuardadoNombres, ANameCutAtASpaceReadsBackAsItWasStored) {
    // Cut to twelve characters at a space, a typed name once kept that space
    // at its end, so the next start took it for a name nobody could type:
    // the profile was renamed and the whole file set aside as unreadable.
    TempDir carpeta;
    {
        Guardado g(carpeta.path());
        ASSERT_TRUE(g.crear("Carlitos el Grande"));
        g.llegar("sendero", 4);
    }
    engine::LogCapture log;
    Guardado leido(carpeta.path());
    EXPECT_EQ(leido.jugadores(), Nombres{"Carlitos el"});
    EXPECT_EQ(leido.actual(), "Carlitos el");
    EXPECT_EQ(leido.mundo_max("sendero"), 4);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    leido.guardar_viaje("sendero", 2, 5);
    EXPECT_FALSE(fs::exists(leido.ruta().string() + ".ilegible"));
}
