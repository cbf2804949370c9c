// A profile's settings and assists in the save store.
#include "comun/Acciones.h"
#include "comun/Ajustes.h"
#include "comun/Guardado.h"
#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

using comun::Ajustes;
using comun::Guardado;
using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;
namespace fs = std::filesystem;

namespace {

class GuardadoAjustesTest : public ::testing::Test {
protected:
    TempDir carpeta;
    fs::path archivo() const { return carpeta / std::string(Guardado::ARCHIVO); }
    // Writes the file by hand and opens a store on it, so the text is really parsed. The given
    // lines land in the section of Ana, the current profile, while Beto is listed but has no
    // section.
    Guardado con_ana(const std::string& lineas) const {
        write_file(archivo(), "[general]\n\njugadores=[\"Ana\", \"Beto\"]\nactual=\"Ana\"\n\n[jugador:Ana]\n\n" + lineas);
        return Guardado(carpeta.path());
    }
};

} // namespace

TEST_F(GuardadoAjustesTest, ASaveWithoutThemReadsTheDefaults) {
    // The section exists and holds only progress, so the defaults here come from missing entries
    // and not from a missing section.
    Guardado g = con_ana("rivera_mundo_max=3\n");
    EXPECT_EQ(g.ajustes(), Ajustes{});
    EXPECT_FALSE(g.ajustes().alguna_asistencia());
    EXPECT_EQ(g.ajustes().volumen_musica, Ajustes::VOLUMEN_MAX);
    EXPECT_TRUE(g.ajustes().vibracion);
}

TEST_F(GuardadoAjustesTest, AreWrittenInTheProfilesSectionUnderTheirNamesAndReadBack) {
    {
        // The inner block ends this store's life before the file is read, so the text below is
        // what remains on disk without it.
        Guardado g = con_ana("");
        Ajustes a;
        a.volumen_musica = 0;
        a.volumen_efectos = 35;
        a.asistencia_velocidad = 70;
        a.asistencia_sin_dano = true;
        a.asistencia_rayo = true;
        a.vibracion = false;
        g.poner_ajustes(a);
    }
    const std::string texto = read_file(archivo());
    // The match runs from the section's header over all six lines, so it also fixes their order
    // and the blank line before them.
    EXPECT_NE(texto.find("[jugador:Ana]\n\nvolumen_musica=0\nvolumen_efectos=35\nasistencia_velocidad=70\n"
                         "asistencia_sin_dano=true\nasistencia_rayo=true\nvibracion=false\n"),
              std::string::npos)
        << texto;
    // A second store on the same folder shares no memory with the first, so its values can only
    // come from the file.
    Guardado otra(carpeta.path());
    EXPECT_EQ(otra.ajustes().volumen_efectos, 35);
    EXPECT_EQ(otra.ajustes().asistencia_velocidad, 70);
    EXPECT_TRUE(otra.ajustes().asistencia_sin_dano);
    EXPECT_TRUE(otra.ajustes().alguna_asistencia());
    EXPECT_FALSE(otra.ajustes().vibracion);
}

TEST_F(GuardadoAjustesTest, OutOfRangeValuesAreHeldToTheirRanges) {
    // Settings a row does not mention read as their defaults, which explains most of the 100s.
    // Volumes are held to 0..100 and text in place of a number gives the default. Speeds are held
    // to 50..100 and moved to a step, so 76 reads as 80. For a switch, 1 counts as true, but a
    // list is no answer and leaves it off.
    const struct {
        const char* lineas;
        int musica, efectos, velocidad;
        bool sin_dano;
    } casos[] = {
        {"volumen_musica=-5\nvolumen_efectos=101\n", 0, 100, 100, false},
        {"volumen_musica=99999999999999\nvolumen_efectos=\"x\"\n", 100, 100, 100, false},
        {"asistencia_velocidad=49\n", 100, 100, 50, false},
        {"asistencia_velocidad=10\n", 100, 100, 50, false},
        {"asistencia_velocidad=76\n", 100, 100, 80, false},
        {"asistencia_velocidad=250\n", 100, 100, 100, false},
        {"asistencia_sin_dano=1\n", 100, 100, 100, true},
        {"asistencia_sin_dano=[1]\n", 100, 100, 100, false},
    };
    for (const auto& k : casos) {
        // Each row overwrites the file and opens a new store, so no value carries over from the
        // row before.
        Guardado g = con_ana(k.lineas);
        EXPECT_EQ(g.ajustes().volumen_musica, k.musica) << k.lineas;
        EXPECT_EQ(g.ajustes().volumen_efectos, k.efectos) << k.lineas;
        EXPECT_EQ(g.ajustes().asistencia_velocidad, k.velocidad) << k.lineas;
        EXPECT_EQ(g.ajustes().asistencia_sin_dano, k.sin_dano) << k.lineas;
    }
}

TEST_F(GuardadoAjustesTest, BelongToTheProfileAndChangingProfileTellsTheNewOnes) {
    Guardado g = con_ana("asistencia_rayo=true\n");
    int avisos = 0;
    g.ajustes_cambiados.connect([&] { ++avisos; });
    EXPECT_TRUE(g.ajustes().asistencia_rayo);
    // Beto has nothing written, so he gets the defaults, and listeners are told because the
    // settings in force have changed.
    g.elegir("Beto");
    EXPECT_FALSE(g.ajustes().asistencia_rayo);
    EXPECT_EQ(avisos, 1);
    Ajustes lento;
    lento.asistencia_velocidad = 60;
    g.poner_ajustes(lento);
    EXPECT_EQ(avisos, 2);
    g.poner_ajustes(lento);
    EXPECT_EQ(avisos, 2) << "the same settings again change nothing";
    g.elegir("Ana");
    // What was stored for Beto, a speed of 60, must not have leaked into Ana's section, and her
    // own entry must have survived the write.
    EXPECT_EQ(g.ajustes().asistencia_velocidad, 100);
    EXPECT_TRUE(g.ajustes().asistencia_rayo);
}

TEST(Ajustes, SpeedsFollowOneAnotherAndWrapAround) {
    int v = Ajustes::VELOCIDADES.front();
    // Starts at the second entry because v already holds the first. After the loop v is the last
    // speed, which the wrap-around check relies on.
    for (size_t i = 1; i < Ajustes::VELOCIDADES.size(); ++i) {
        v = Ajustes::siguiente_velocidad(v);
        EXPECT_EQ(v, Ajustes::VELOCIDADES[i]);
    }
    EXPECT_EQ(Ajustes::siguiente_velocidad(v), Ajustes::VELOCIDADES.front());
    // A speed that is not in the list has no successor, so the walk starts again at the first one.
    EXPECT_EQ(Ajustes::siguiente_velocidad(73), Ajustes::VELOCIDADES.front());
}

TEST_F(GuardadoAjustesTest, ControlsAreTheProfilesOwnAndADamagedOneFallsBackWithALogLine) {
    {
        Guardado g = con_ana("rivera_mundo_max=3\n");
        EXPECT_EQ(g.controles(), comun::Controles::de_fabrica());  // a save without them reads as before
    }
    // Set up before the store opens the file, so that a warning raised while reading is not
    // missed.
    engine::LogCapture log;
    // One unknown name spoils the whole list: the w beside it is not kept on its own, and the
    // action gets all the factory's keys and buttons.
    Guardado g = con_ana("rivera_saltar=[\"nokey\", \"w\"]\nrayo=[\"g\"]\n");
    EXPECT_EQ(g.controles().de(comun::Acciones::RIVERA_SALTAR),
              comun::Controles::de_fabrica().de(comun::Acciones::RIVERA_SALTAR));
    EXPECT_EQ(g.controles().de(comun::Acciones::RAYO).teclas[0], engine::Key::G);
    EXPECT_TRUE(log.contains("rivera_saltar: unknown key 'nokey'", engine::LogLevel::Warning));
    // Told once, not at every write.
    log.clear();
    g.guardar_viaje("rivera", 2, 5);
    EXPECT_FALSE(log.contains("rivera_saltar"));

    comun::Controles c = g.controles();
    // c is a copy of bindings in which rivera_saltar is already back to the factory's. Writing
    // leaves out what equals the factory's, so the damaged line disappears from the file.
    c.poner_tecla(comun::Acciones::SALTAR, 0, engine::Key::H);
    g.poner_controles(c);
    EXPECT_EQ(Guardado(carpeta.path()).controles(), c);
    const std::string texto = read_file(archivo());
    // The newline in front matters: without it the search would also match the end of a
    // rivera_saltar entry.
    EXPECT_NE(texto.find("\nsaltar=[\"h\", \"mando:a\"]\n"), std::string::npos) << texto;
    EXPECT_EQ(texto.find("nokey"), std::string::npos) << texto;  // mended where it was written again
    g.elegir("Beto");
    EXPECT_EQ(g.controles(), comun::Controles::de_fabrica());
}
