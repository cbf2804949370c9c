// The riverbank world's population and the services its actors call, in the
// real world on hand-made levels.
#include "comun/Hud.h"
#include "rivera/guiones/Banderin.h"
#include "rivera/guiones/Bloque.h"
#include "rivera/guiones/Portal.h"
#include "rivera/guiones/Proyectil.h"
#include "rivera/guiones/Soporte.h"
#include "rivera/guiones/Takuru.h"
#include "rivera/guiones/Tomable.h"
#include "tests/rivera/guiones/RiveraFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using glm::vec3;
using pruebas_rivera::Cambio;
using pruebas_rivera::nivel;
using pruebas_rivera::RiveraFixture;

// Lookups here go through the direct children of the world's root, so each test reads the tree the
// load or the service really built. They search it afresh on every call and hold nothing between
// calls.
struct Poblado : RiveraFixture {
    // The live objects of a class under the world root, in tree order.
    template <class T>
    std::vector<T*> todos() {
        std::vector<T*> hallados;
        for (const auto& n : mundo().raiz->children())
            if (auto* t = dynamic_cast<T*>(n.get()); t && !t->is_queued_for_deletion()) hallados.push_back(t);
        return hallados;
    }
    // The first live T at (x, y), or null when there is none. The x must match to 1e-4, while y
    // may be off by up to 0.2, so an object standing slightly above or below its tile's centre is
    // still found.
    template <class T>
    T* en(float x, float y) {
        for (T* t : todos<T>())
            if (std::abs(t->position().x - x) < 1e-4f && std::abs(t->position().y - y) < 0.2f) return t;
        return nullptr;
    }
};

// 40 × 12: ground at height 2; an avatí, a pennant, a honeycomb and a leaf
// bush in the air at row 6 (heights 5 to 6), another avatí at row 9.
rivera::Nivel con_todo() {
    // Tiles are placed by column and row from the top. In twelve rows, row 9 spans heights 2 to 3
    // and row 6 spans 5 to 6, so the avatí at {8, 9} is looked for at (8.5, 2.5) and the one at
    // {24, 6} at (24.5, 5.5).
    return nivel(40, 12, {{8, 9, "o"}, {12, 6, "?"}, {16, 6, "!"}, {20, 9, "C"}, {24, 6, "o"}});
}

TEST_F(Poblado, EveryTileBecomesItsObjectWhereItsTileStands) {
    abrir(con_todo());
    ASSERT_EQ(todos<rivera::Tomable>().size(), 2u);
    rivera::Tomable* a = en<rivera::Tomable>(8.5f, 2.5f);
    ASSERT_NE(a, nullptr) << "the tile's centre";
    // The key is "column,row" as written in the level, the same text that tomar() takes to mark a
    // tile as taken.
    EXPECT_EQ(a->celda, "8,9");
    EXPECT_EQ(a->tipo, "avati");
    ASSERT_NE(en<rivera::Tomable>(24.5f, 5.5f), nullptr);

    const std::vector<rivera::Bloque*> bloques = todos<rivera::Bloque>();
    ASSERT_EQ(bloques.size(), 2u);
    EXPECT_EQ(bloques[0]->tipo, "eira");
    EXPECT_EQ(bloques[0]->celda, "12,6");
    EXPECT_EQ(bloques[0]->position(), vec3(12.5f, 5.5f, -0.4f)) << "a little toward the viewer";
    EXPECT_EQ(bloques[1]->tipo, "kaa");
    EXPECT_EQ(bloques[1]->jugador.get(), &jugador());

    const std::vector<rivera::Banderin*> banderines = todos<rivera::Banderin>();
    ASSERT_EQ(banderines.size(), 1u);
    EXPECT_EQ(banderines[0]->position(), vec3(20.5f, 2.5f, -0.5f));
    EXPECT_EQ(banderines[0]->jugador.get(), &jugador());
    // The pennant's column centre, 20 + 0.5, is known to the world as soon as the level is open;
    // the player has not had to reach it.
    EXPECT_FLOAT_EQ(mundo()._x_descanso, 20.5f);
    EXPECT_TRUE(todos<rivera::Portal>().empty());
}

TEST_F(Poblado, AnOpenPortalStandsOnTheFreeGroundNearestItsTile) {
    // "F" over the ground at column 30; the tile itself is no free room, so
    // the nearest free column is the one to its right.
    testing::internal::CaptureStdout();
    abrir(nivel(40, 12, {{30, 9, "F"}}));
    const std::string salida = testing::internal::GetCapturedStdout();
    const std::vector<rivera::Portal*> portales = todos<rivera::Portal>();
    ASSERT_EQ(portales.size(), 1u);
    // Columns 29 and 31 are both one step from the tile, and the right-hand one is expected. The
    // portal's y is the ground's top, 2, and not a tile's centre.
    EXPECT_EQ(portales[0]->position(), vec3(31.5f, 2.0f, -0.4f));
    EXPECT_EQ(portales[0]->jugador.get(), &jugador());
    // The printed x is a whole number, so 31.5 reads as 32.
    EXPECT_NE(salida.find("Se abre el portal en x=32"), std::string::npos) << salida;
}

TEST_F(Poblado, ACheckpointReloadKeepsTheTakenTilesAndAFreshLoadBringsThemBack) {
    abrir(con_todo());
    mundo().tomar("8,9");
    mundo().tomar("12,6");
    mundo().tomar("");  // no key: nothing
    EXPECT_EQ(mundo().tomados.size(), 2u);

    // The second argument makes this a checkpoint reload: the set of taken keys outlives the
    // rebuilt tree, and each key in it decides what its tile becomes. A taken avatí leaves
    // nothing, a taken block leaves a support.
    cargar(1, true);
    EXPECT_EQ(en<rivera::Tomable>(8.5f, 2.5f), nullptr) << "a collected avatí does not come back";
    EXPECT_NE(en<rivera::Tomable>(24.5f, 5.5f), nullptr);
    ASSERT_EQ(todos<rivera::Bloque>().size(), 1u);
    EXPECT_EQ(todos<rivera::Bloque>()[0]->tipo, "kaa");
    rivera::Soporte* tronco = en<rivera::Soporte>(12.5f, 5.5f);
    ASSERT_NE(tronco, nullptr) << "a taken honeycomb shows its bare log";
    EXPECT_FLOAT_EQ(tronco->position().z, -0.5f);
    EXPECT_TRUE(mundo().hay_solido(12.5f, 5.5f)) << "its tile stays solid";

    // Without that argument the set is emptied, so both avatís and both blocks are built again and
    // no bare log is left.
    cargar(1);
    EXPECT_TRUE(mundo().tomados.empty());
    EXPECT_EQ(todos<rivera::Tomable>().size(), 2u);
    EXPECT_EQ(todos<rivera::Bloque>().size(), 2u);
    EXPECT_TRUE(todos<rivera::Soporte>().empty());
}

// No frame runs between a call and its check, so the timers and the tint are read before they can
// count down or fade.
TEST_F(Poblado, TheStatusEffectsFallOnThePlayerAndTintTheScreen) {
    abrir(nivel(40, 12));
    mundo().confundir(2.5);
    EXPECT_DOUBLE_EQ(jugador().confundido, 2.5);
    EXPECT_NEAR(visita->hud()->alfa_tinte(), 0.45f, 1e-6f);
    // The shorter time wins because it is the later one: 2.5 followed by 1.0 leaves 1.0, neither
    // the sum nor the longer of the two.
    mundo().confundir(1.0);
    EXPECT_DOUBLE_EQ(jugador().confundido, 1.0) << "replaced, not extended";

    jugador().invulnerable = 3.0;
    mundo().dormir(1.5);
    EXPECT_DOUBLE_EQ(jugador().dormido, 1.5) << "invulnerable or not";
    EXPECT_NEAR(visita->hud()->alfa_tinte(), 0.42f, 1e-6f);

    mundo().enlazar(-1);
    EXPECT_DOUBLE_EQ(jugador().lazo, 26.0 / 60.0);
    EXPECT_EQ(jugador().lazo_dir.x, -1.0f);

    // With no player, the flash is asked for all the same.
    mundo().jugador.reset();
    mundo().dormir(0.5);
    EXPECT_GT(visita->hud()->alfa_tinte(), 0.0f);
}

TEST_F(Poblado, ATermiteMoundRisesOnTheColumnsTopWithinTheLevel) {
    // The tile in row 5 of twelve has its top at height 12 - 5 = 7, well over the ground's 2, so
    // the two heights cannot be confused.
    abrir(nivel(40, 12, {{15, 5, "#"}}));
    mundo().levantar_takuru(15.2f);
    // An x left of the level is brought to 1.0 before the ground is looked up, so the mound stands
    // on that column's top at height 2. An x inside the level is kept as given, 15.2, with no
    // snapping to the tile's centre.
    mundo().levantar_takuru(-3.0f);
    const std::vector<rivera::Takuru*> montes = todos<rivera::Takuru>();
    ASSERT_EQ(montes.size(), 2u);
    EXPECT_EQ(montes[0]->position(), vec3(15.2f, 7.0f, -0.5f)) << "on the highest tile of its column";
    EXPECT_EQ(montes[1]->position(), vec3(1.0f, 2.0f, -0.5f)) << "kept a unit inside the level";
    EXPECT_EQ(montes[0]->jugador.get(), &jugador());
}

TEST_F(Poblado, ABossShotIsMadeUnderTheWorldRootAimedAtThePlayer) {
    abrir(nivel(40, 12));
    // The shot comes back already attached to the tree. It keeps the velocity it was given, and
    // the player reaches it as a handle and not as a change of direction.
    rivera::Proyectil* p = mundo().disparar("onda", {20.0f, 4.0f, -0.5f}, {-6.0f, 0.0f}, 0.9f, 0.09f);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->parent(), mundo().raiz.get());
    EXPECT_EQ(p->tipo, "onda");
    EXPECT_EQ(p->vel, glm::vec2(-6.0f, 0.0f));
    EXPECT_FLOAT_EQ(p->amp, 0.9f);
    EXPECT_FLOAT_EQ(p->frec, 0.09f);
    EXPECT_EQ(p->jugador.get(), &jugador());
    EXPECT_EQ(p->position(), vec3(20.0f, 4.0f, -0.5f));
}

TEST_F(Poblado, AvatiPopsAndHoneyIsSilentTheBlockPlaysItsOwn) {
    abrir(nivel(40, 12));
    // The sound is counted from here, since opening the level may have played it already. Two
    // avatís at once make one pop, not two.
    const long pops = veces(&comun::Sonido::popcorn);
    mundo().sumar_avati(2);
    EXPECT_EQ(visita->avati, 2);
    EXPECT_EQ(veces(&comun::Sonido::popcorn), pops + 1);
    // Honey goes into the same counter, 2 + 3 = 5, but leaves the pop count where it was.
    mundo().sumar_miel(3);
    EXPECT_EQ(visita->avati, 5);
    EXPECT_EQ(veces(&comun::Sonido::popcorn), pops + 1);
}

TEST_F(Poblado, TheBossesNameIsTheLevels) {
    abrir(nivel(40, 12));
    EXPECT_EQ(mundo().nombre_jefe(), "Nadie");
    EXPECT_EQ(mundo().ancho_del_nivel(), 40);
}

} // namespace
