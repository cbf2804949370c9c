/*
 * Drives the profile store through its calls and checks both what its getters answer and the text
 * it leaves on disk. Each test works in its own temporary folder, and the save file is the only
 * link between two stores opened there, so a second store shows what would survive a restart.
 * Several tests delete the file between steps: if it comes back, the call wrote, and if not, the
 * call left the disk alone. Hand-written files bring in contents that need mending, such as a
 * current name that is not in the list.
 */
#include "comun/Guardado.h"
#include "comun/Reglas.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using comun::Guardado;
using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;
namespace fs = std::filesystem;

namespace {

using Nombres = std::vector<std::string>;

class GuardadoTest : public ::testing::Test {
protected:
    // gtest builds a new fixture object for each test, so no save carries over from one test to
    // the next.
    TempDir carpeta;
    fs::path archivo() const { return carpeta / std::string(Guardado::ARCHIVO); }
    std::string texto() const { return read_file(archivo()); }
    // Removing the file shows whether the next operation writes.
    void borrar_archivo() const { fs::remove(archivo()); }
    // Tells that a call wrote only if the file was absent before it: use it on a fresh folder or
    // after borrar_archivo.
    bool escrito() const { return fs::exists(archivo()); }
    // A store over a file holding one profile, Ana, with these lines in her section.
    Guardado con_ana(const std::string& lineas) const {
        // The name in the list, the current name and the section header must agree, so that the
        // getters read these lines without a call to elegir first.
        write_file(archivo(), "[general]\n\njugadores=[\"Ana\"]\nactual=\"Ana\"\n\n[jugador:Ana]\n\n" + lineas);
        return Guardado(carpeta.path());
    }
};

} // namespace

TEST_F(GuardadoTest, WritesTheWholeFileInItsLayout) {
    Guardado g(carpeta.path());
    g.poner_camara(2);  // no profile yet: goes to "general"
    // A created profile becomes the current one, so the progress and camera stored next land in
    // the section of the cleaned name, "Ana María".
    ASSERT_TRUE(g.crear("  Ana   María "));
    g.llegar("rivera", 3);
    g.guardar_viaje("sendero", 0, 17);
    g.poner_camara(1);
    ASSERT_TRUE(g.crear("Beto"));
    // Creating Beto made him current; choosing Ana María again is what puts her in the "actual"
    // line below.
    g.elegir("Ana María");

    // The whole text is compared, so the order of keys counts too: camara comes before jugadores
    // because it was set before the first profile existed. Beto has no section, since nothing was
    // stored for him.
    EXPECT_EQ(texto(),
              "[general]\n"
              "\n"
              "camara=2\n"
              "jugadores=[\"Ana María\", \"Beto\"]\n"
              "actual=\"Ana María\"\n"
              "\n"
              "[jugador:Ana María]\n"
              "\n"
              "rivera_mundo_max=3\n"
              "sendero_vidas=0\n"
              "sendero_avati=17\n"
              "camara=1\n");

    Guardado leido(carpeta.path());
    EXPECT_EQ(leido.jugadores(), (Nombres{"Ana María", "Beto"}));
    EXPECT_EQ(leido.actual(), "Ana María");
    EXPECT_EQ(leido.mundo_max("rivera"), 3);
    // No world was ever reached in this mode, so the file has no such key and the getter answers
    // the lowest world, 1.
    EXPECT_EQ(leido.mundo_max("sendero"), 1);
    EXPECT_EQ(leido.viaje("sendero"), (Guardado::Viaje{3, 0}));  // ended in game over: afresh
    EXPECT_EQ(leido.camara(), 1);
    leido.elegir("Beto");
    EXPECT_EQ(leido.camara(), 0);  // a new profile starts at 0, not at the general value
}

// The order of cleaning matters: ends are trimmed and inner spaces collapsed, the result is cut to
// twelve characters, and a blank left at the end by the cut goes too. "Carlitos el Grande" is cut
// to "Carlitos el " and ends with eleven characters.
TEST_F(GuardadoTest, CleansNames) {
    struct Caso {
        std::string entra, sale;
    };
    const Caso casos[] = {
        {"  Ana  ", "Ana"},
        {"\t\nAna\r\n", "Ana"},
        {"Ana   María", "Ana María"},
        {"Ana" + std::string(20, ' ') + "Paz", "Ana Paz"},
        {"   ", ""},
        {"", ""},
        {"abcdefghijklmnop", "abcdefghijkl"},
        {"ÑandúÑandúÑandú", "ÑandúÑandúÑa"},  // twelve characters, not twelve bytes
        {"a\tb", "a\tb"},                      // only spaces inside are collapsed
        {"Carlitos el Grande", "Carlitos el"},  // the cut leaves no blank at the end
        {"abcdefghijk\tlmn", "abcdefghijk"},
    };
    for (const Caso& c : casos) EXPECT_EQ(Guardado::limpiar(c.entra), c.sale) << c.entra;
}

TEST_F(GuardadoTest, CreateRefusesEmptyRepeatedAndFifthNames) {
    Guardado g(carpeta.path());
    EXPECT_FALSE(g.crear(""));
    EXPECT_FALSE(g.crear("   "));
    EXPECT_FALSE(escrito());

    EXPECT_TRUE(g.crear("ana"));
    EXPECT_EQ(g.actual(), "ana");
    // Names are compared after cleaning and without regard to case: "  Ana " becomes "Ana", which
    // matches the stored "ana".
    EXPECT_FALSE(g.crear("ANA"));
    EXPECT_FALSE(g.crear("  Ana "));
    EXPECT_TRUE(g.crear("Ñandú"));
    EXPECT_FALSE(g.crear("ÑANDÚ"));  // letter case beyond ASCII counts too
    EXPECT_TRUE(g.crear("Beto"));
    EXPECT_TRUE(g.crear("Caro"));
    EXPECT_EQ(g.actual(), "Caro");

    // With four profiles stored the list is full. The file is removed first so that a refused name
    // that still caused a write would be noticed.
    borrar_archivo();
    EXPECT_FALSE(g.crear("Dani"));
    EXPECT_FALSE(escrito());
    EXPECT_EQ(g.jugadores(), (Nombres{"ana", "Ñandú", "Beto", "Caro"}));
    EXPECT_EQ(g.actual(), "Caro");
}

TEST_F(GuardadoTest, ChoosingWritesOnlyForAStoredName) {
    Guardado g(carpeta.path());
    ASSERT_TRUE(g.crear("Ana"));
    ASSERT_TRUE(g.crear("Beto"));
    borrar_archivo();
    g.elegir("Nadie");
    g.elegir("ana");  // names match exactly, case kept
    EXPECT_FALSE(escrito());
    EXPECT_EQ(g.actual(), "Beto");
    // A call that changes nothing still writes here, unlike llegar, which writes only on a rise.
    g.elegir("Beto");  // already current: written all the same
    EXPECT_TRUE(escrito());
    g.elegir("Ana");
    EXPECT_EQ(g.actual(), "Ana");
}

TEST_F(GuardadoTest, RemovingAProfileTakesItsSectionAndMovesTheCurrentOne) {
    Guardado g(carpeta.path());
    ASSERT_TRUE(g.crear("Ana"));
    ASSERT_TRUE(g.crear("Beto"));
    // Beto is current at this point, so this progress is his. The checks at the end need it:
    // without it, a section left behind would go unnoticed.
    g.llegar("rivera", 4);
    ASSERT_TRUE(g.crear("Caro"));
    g.elegir("Beto");

    g.borrar("Ana");  // not current: Beto stays
    EXPECT_EQ(g.jugadores(), (Nombres{"Beto", "Caro"}));
    EXPECT_EQ(g.actual(), "Beto");

    g.borrar("Beto");  // current: the first remaining one takes over
    EXPECT_EQ(g.actual(), "Caro");
    EXPECT_EQ(texto().find("jugador:Beto"), std::string::npos);

    g.borrar("Caro");
    EXPECT_EQ(g.jugadores(), Nombres{});
    EXPECT_EQ(g.actual(), "");
    // Removing the last profile keeps both keys with empty values and leaves no section behind.
    EXPECT_EQ(texto(), "[general]\n\njugadores=[]\nactual=\"\"\n");

    ASSERT_TRUE(g.crear("Beto"));
    EXPECT_EQ(g.mundo_max("rivera"), 1);  // the old progress went with the old profile
}

// The file holds a full section for Beto, but he is not in the list, so his world 5 and his camera
// 1 must not be used. The getters give the defaults, and the camera comes from the general
// section.
TEST_F(GuardadoTest, ACurrentNameNotInTheListMeansNoProfile) {
    write_file(archivo(),
               "[general]\n\njugadores=[\"Ana\"]\nactual=\"Beto\"\ncamara=2\n\n"
               "[jugador:Beto]\n\nrivera_mundo_max=5\nrivera_vidas=2\nrivera_avati=9\ncamara=1\n");
    // Taken before the store opens, so the comparison at the end covers opening the file as well
    // as the calls.
    const std::string antes = texto();
    Guardado g(carpeta.path());
    EXPECT_EQ(g.actual(), "");
    EXPECT_EQ(g.mundo_max("rivera"), 1);
    EXPECT_EQ(g.viaje("rivera"), (Guardado::Viaje{3, 0}));
    EXPECT_EQ(g.camara(), 2);
    g.llegar("rivera", 7);
    g.guardar_viaje("rivera", 1, 50);
    EXPECT_EQ(texto(), antes);  // without a profile nothing of a profile is written
}

TEST_F(GuardadoTest, StoredValuesAreMendedWhenRead) {
    struct Caso {
        std::string lineas;
        int mundo_max;
        Guardado::Viaje viaje;
    };
    // Worlds are held to 1 through 8, fractions are dropped and quoted numbers count as numbers;
    // what cannot be read as a number gives 1. Lives above 3 become 3 and keep their avatí, but
    // lives of 0 or less discard the journey: 7 with 10 reads as {3, 10}, while -1 with 9 reads as
    // {3, 0}. The value 99999999999 does not fit in a 32-bit int and must still end at the cap.
    const Caso casos[] = {
        {"", 1, {3, 0}},
        {"rivera_mundo_max=0\n", 1, {3, 0}},
        {"rivera_mundo_max=12\n", 8, {3, 0}},
        {"rivera_mundo_max=-3\n", 1, {3, 0}},
        {"rivera_mundo_max=\"5\"\n", 5, {3, 0}},
        {"rivera_mundo_max=4.7\n", 4, {3, 0}},
        {"rivera_mundo_max=\"cinco\"\n", 1, {3, 0}},
        {"rivera_mundo_max=[6]\n", 1, {3, 0}},
        {"rivera_vidas=0\nrivera_avati=50\n", 1, {3, 0}},  // game over: the avatí are dropped
        {"rivera_vidas=-1\nrivera_avati=9\n", 1, {3, 0}},
        {"rivera_vidas=7\nrivera_avati=10\n", 1, {3, 10}},
        {"rivera_vidas=2\nrivera_avati=-5\n", 1, {2, 0}},
        // Avatí beyond what the HUD can count are read as the most it counts.
        {"rivera_vidas=1\nrivera_avati=99999999999\n", 1, {1, comun::Reglas::MAX_AVATI}},
        {"rivera_vidas=1\nrivera_avati=2147483647\n", 1, {1, comun::Reglas::MAX_AVATI}},
        {"rivera_vidas=1\nrivera_avati=" + std::to_string(comun::Reglas::MAX_AVATI + 1) + "\n", 1,
         {1, comun::Reglas::MAX_AVATI}},
        {"rivera_vidas=1\nrivera_avati=" + std::to_string(comun::Reglas::MAX_AVATI) + "\n", 1,
         {1, comun::Reglas::MAX_AVATI}},
        {"rivera_vidas=1\nrivera_avati=" + std::to_string(comun::Reglas::MAX_AVATI - 1) + "\n", 1,
         {1, comun::Reglas::MAX_AVATI - 1}},
        {"rivera_vidas=\"2\"\nrivera_avati=\"12\"\n", 1, {2, 12}},
    };
    // Each row overwrites the same file before a new store is opened, so nothing of the previous
    // row remains.
    for (const Caso& c : casos) {
        Guardado g = con_ana(c.lineas);
        EXPECT_EQ(g.mundo_max("rivera"), c.mundo_max) << c.lineas;
        EXPECT_EQ(g.viaje("rivera"), c.viaje) << c.lineas;
    }
}

TEST_F(GuardadoTest, ReachingAWorldWritesOnlyWhenItRises) {
    Guardado g(carpeta.path());
    g.llegar("rivera", 3);  // no profile
    EXPECT_FALSE(escrito());
    ASSERT_TRUE(g.crear("Ana"));

    borrar_archivo();
    // A new profile already reads as world 1, so reaching world 1 is no rise.
    g.llegar("rivera", 1);
    EXPECT_FALSE(escrito());
    g.llegar("rivera", 3);
    EXPECT_TRUE(escrito());
    EXPECT_EQ(g.mundo_max("rivera"), 3);
    EXPECT_EQ(g.mundo_max("sendero"), 1);

    borrar_archivo();
    // Neither a lower world nor the same one counts as a rise, so replaying an earlier world
    // cannot lose progress.
    g.llegar("rivera", 2);
    g.llegar("rivera", 3);
    EXPECT_FALSE(escrito());
    EXPECT_EQ(g.mundo_max("rivera"), 3);

    // The limit is applied before storing, so the file itself says 8, not 9.
    g.llegar("rivera", 9);
    EXPECT_EQ(g.mundo_max("rivera"), 8);
    EXPECT_NE(texto().find("rivera_mundo_max=8\n"), std::string::npos);
}

TEST_F(GuardadoTest, TheJourneyIsStoredAsGiven) {
    Guardado g(carpeta.path());
    g.guardar_viaje("sendero", 2, 30);  // no profile: nothing happens
    EXPECT_FALSE(escrito());
    ASSERT_TRUE(g.crear("Ana"));
    g.guardar_viaje("sendero", 2, 30);
    EXPECT_EQ(g.viaje("sendero"), (Guardado::Viaje{2, 30}));
    EXPECT_EQ(g.viaje("rivera"), (Guardado::Viaje{3, 0}));
    g.guardar_viaje("sendero", 5, -4);  // stored unchanged, mended only when read
    EXPECT_NE(texto().find("sendero_vidas=5\nsendero_avati=-4\n"), std::string::npos);
    // Each number is mended on its own: 5 lives come down to 3, and -4 avatí go up to 0.
    EXPECT_EQ(g.viaje("sendero"), (Guardado::Viaje{3, 0}));
}

TEST_F(GuardadoTest, TheCameraPreferenceBelongsToTheProfileOrToGeneral) {
    Guardado g(carpeta.path());
    EXPECT_EQ(g.camara(), 0);
    g.poner_camara(2);
    EXPECT_EQ(g.camara(), 2);
    ASSERT_TRUE(g.crear("Ana"));
    EXPECT_EQ(g.camara(), 0);  // the general value is not seen by a profile made later
    g.poner_camara(1);
    EXPECT_EQ(g.camara(), 1);

    Guardado leido(carpeta.path());
    EXPECT_EQ(leido.camara(), 1);
    // With the only profile gone none is current, so the camera is read from the general section,
    // where the 2 set at the start was kept.
    leido.borrar("Ana");
    EXPECT_EQ(leido.camara(), 2);  // back to the general value
}

TEST_F(GuardadoTest, TheAskedWorldStartsAtZero) {
    Guardado g(carpeta.path());
    EXPECT_EQ(g.mundo_pedido, 0);
    // The path is known before anything has been saved; the file itself need not exist.
    EXPECT_EQ(g.ruta(), archivo());
}

TEST_F(GuardadoTest, AStoreReadFromATextIsTheStoreOfThatFile) {
    // The first text has names to clean, an empty one and a repeated one; the second starts with a
    // byte order mark and has a line that is not a key and a world above the limit; the third is
    // empty.
    const std::string textos[] = {
        "[general]\n\njugadores=[\"Ana\", \"  Beto  \", \"\", \"ana\"]\nactual=\"  Beto  \"\n\n"
        "[jugador:  Beto  ]\n\nsendero_mundo_max=5\nsendero_vidas=2\nsendero_avati=31\ncamara=1\n",
        "\xEF\xBB\xBF[general]\n\njugadores=[\"Ana\"]\nactual=\"Ana\"\nno es una linea\n\n[jugador:Ana]\n\n"
        "rivera_mundo_max=9\nrivera_vidas=0\n",
        "",
    };
    for (const std::string& t : textos) {
        write_file(archivo(), t);
        const Guardado del_archivo(carpeta.path());
        // Built from the original string, so it does not depend on what opening the first store
        // may have done to the file.
        const Guardado del_texto(carpeta.path(), t);
        EXPECT_EQ(del_texto.jugadores(), del_archivo.jugadores()) << t;
        EXPECT_EQ(del_texto.actual(), del_archivo.actual()) << t;
        EXPECT_EQ(del_texto.camara(), del_archivo.camara()) << t;
        for (std::string_view modo : Guardado::MODOS) {
            EXPECT_EQ(del_texto.mundo_max(modo), del_archivo.mundo_max(modo)) << t;
            EXPECT_EQ(del_texto.viaje(modo), del_archivo.viaje(modo)) << t;
        }
        // Comparing the texts the stores would write also catches differences that no getter
        // shows.
        EXPECT_EQ(del_texto.texto(), del_archivo.texto()) << t;
        EXPECT_EQ(del_texto.ruta(), archivo());
    }
}
