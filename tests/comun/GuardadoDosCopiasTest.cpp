// Two copies of the game on one user folder, each with its own store read at
// its start: whatever order they save in, the progress of either is never lost.
#include "comun/Guardado.h"
#include "engine/core/ConfigFile.h"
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

struct GuardadoDosCopias : ::testing::Test {
    TempDir carpeta;
    fs::path archivo() const { return carpeta / std::string(Guardado::ARCHIVO); }
    // Both copies start from a file with Ana, current, at world 2 of each mode.
    GuardadoDosCopias() {
        write_file(archivo(), "[general]\n\njugadores=[\"Ana\"]\nactual=\"Ana\"\n\n[jugador:Ana]\n\n"
                              "rivera_mundo_max=2\nsendero_mundo_max=2\n");
    }
    // What a third copy started now would read.
    Guardado al_empezar() const { return Guardado(carpeta.path()); }
};

} // namespace

TEST_F(GuardadoDosCopias, TheLastWriterKeepsWhatTheOtherReached) {
    Guardado a(carpeta.path()), b(carpeta.path());
    // One copy goes to trail world 8; the other then plays a riverbank world.
    a.llegar("sendero", 8);
    a.guardar_viaje("sendero", 2, 30);
    b.guardar_viaje("rivera", 1, 5);

    {
        const Guardado leido = al_empezar();
        EXPECT_EQ(leido.mundo_max("sendero"), 8);
        EXPECT_EQ(leido.viaje("sendero"), (Guardado::Viaje{2, 30}));
        EXPECT_EQ(leido.viaje("rivera"), (Guardado::Viaje{1, 5}));
        EXPECT_EQ(leido.mundo_max("rivera"), 2);
    }
    // The copy that took the other's progress in now sees it too.
    EXPECT_EQ(b.mundo_max("sendero"), 8);

    // And the first copy, saving again, keeps the second's journey.
    a.poner_camara(2);
    const Guardado leido = al_empezar();
    EXPECT_EQ(leido.viaje("rivera"), (Guardado::Viaje{1, 5}));
    EXPECT_EQ(leido.mundo_max("sendero"), 8);
    EXPECT_EQ(leido.camara(), 2);
}

TEST_F(GuardadoDosCopias, TheHighestWorldOfEitherStands) {
    Guardado a(carpeta.path()), b(carpeta.path());
    a.llegar("rivera", 6);
    b.llegar("rivera", 4);  // higher than it knew, lower than the other reached
    EXPECT_EQ(al_empezar().mundo_max("rivera"), 6);
    EXPECT_EQ(b.mundo_max("rivera"), 6);
    b.llegar("rivera", 7);
    a.llegar("sendero", 3);
    const Guardado leido = al_empezar();
    EXPECT_EQ(leido.mundo_max("rivera"), 7);
    EXPECT_EQ(leido.mundo_max("sendero"), 3);
}

TEST_F(GuardadoDosCopias, ProfilesMadeOrRemovedByEitherStayMadeOrRemoved) {
    Guardado a(carpeta.path()), b(carpeta.path());
    ASSERT_TRUE(a.crear("Beto"));  // a now plays as Beto
    a.llegar("rivera", 3);
    b.guardar_viaje("sendero", 3, 12);  // b still plays as Ana
    EXPECT_EQ(b.actual(), "Ana");
    EXPECT_EQ(b.jugadores(), (Nombres{"Ana", "Beto"}));
    {
        Guardado leido = al_empezar();
        EXPECT_EQ(leido.jugadores(), (Nombres{"Ana", "Beto"}));
        EXPECT_EQ(leido.actual(), "Ana");  // the last writer's player
        leido.elegir("Beto");
        EXPECT_EQ(leido.mundo_max("rivera"), 3);
    }

    // Each copy makes one more at once: both stay, in the order they reached the file.
    ASSERT_TRUE(b.crear("Caro"));
    b.llegar("rivera", 4);
    b.elegir("Ana");
    ASSERT_TRUE(a.crear("Dani"));
    EXPECT_EQ(al_empezar().jugadores(), (Nombres{"Ana", "Beto", "Caro", "Dani"}));
    EXPECT_EQ(a.actual(), "Dani");

    // A profile one copy removes does not come back with the other's next save, nor its progress.
    ASSERT_NE(read_file(archivo()).find("[jugador:Caro]"), std::string::npos);
    a.borrar("Caro");
    b.guardar_viaje("sendero", 2, 1);
    EXPECT_EQ(al_empezar().jugadores(), (Nombres{"Ana", "Beto", "Dani"}));
    EXPECT_EQ(read_file(archivo()).find("jugador:Caro"), std::string::npos);
    EXPECT_EQ(al_empezar().viaje("sendero"), (Guardado::Viaje{2, 1}));
}

TEST_F(GuardadoDosCopias, OneJourneyPlayedInBothGoesToTheLastWriter) {
    Guardado a(carpeta.path()), b(carpeta.path());
    a.guardar_viaje("sendero", 2, 10);
    b.guardar_viaje("sendero", 3, 40);
    EXPECT_EQ(al_empezar().viaje("sendero"), (Guardado::Viaje{3, 40}));
    a.guardar_viaje("sendero", 1, 11);
    EXPECT_EQ(al_empezar().viaje("sendero"), (Guardado::Viaje{1, 11}));
}

TEST_F(GuardadoDosCopias, AFileThatIsNoLongerASaveIsKeptAsideNotTakenIn) {
    Guardado a(carpeta.path());
    write_file(archivo(), "esto ya no es una partida\n");
    a.llegar("rivera", 5);
    EXPECT_EQ(read_file(archivo().string() + ".ilegible"), "esto ya no es una partida\n");
    const Guardado leido = al_empezar();
    EXPECT_EQ(leido.actual(), "Ana");
    EXPECT_EQ(leido.mundo_max("rivera"), 5);
}

TEST_F(GuardadoDosCopias, WithoutTheOtherCopyNothingIsMergedOrSaid) {
    Guardado a(carpeta.path());
    engine::LogCapture log;
    a.llegar("rivera", 3);
    a.guardar_viaje("rivera", 2, 7);
    EXPECT_TRUE(log.lines().empty());
    // The file removed by hand meanwhile: written again whole from memory.
    fs::remove(archivo());
    a.poner_camara(1);
    const Guardado leido = al_empezar();
    EXPECT_EQ(leido.mundo_max("rivera"), 3);
    EXPECT_EQ(leido.viaje("rivera"), (Guardado::Viaje{2, 7}));
    EXPECT_EQ(leido.camara(), 1);
}
