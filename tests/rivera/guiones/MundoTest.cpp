/*
 * Opens small hand-made levels in the real riverbank world and checks what a load builds from the
 * rows of tiles: terrain batches, colliders, water, moon, backdrop, player and camera. Nearly
 * every test calls abrir() first and may then call cargar() to load again; the root, the player
 * and the camera are new after a load, so they are fetched again through the fixture. Built nodes
 * are found by name, skipping those queued for deletion. Heights count up from the bottom while
 * rows count down from the top: in twelve rows, row r spans 11 - r to 12 - r.
 */
#include "rivera/guiones/Mundo.h"

#include "comun/Hud.h"
#include "engine/physics/StaticBody.h"
#include "engine/render/MeshInstance3D.h"
#include "engine/render/MultiMeshInstance3D.h"
#include "rivera/guiones/Camara.h"
#include "rivera/guiones/Voladizos.h"
#include "tests/rivera/guiones/RiveraFixture.h"

#include <algorithm>
#include <cmath>

namespace {

using pruebas_rivera::Cambio;
using pruebas_rivera::nivel;
using pruebas_rivera::RiveraFixture;

// The node names are the contract between these tests and the world: a renamed batch or collider
// is reported here as missing.
struct MundoRivera : RiveraFixture {
    // Null means either that no live child has the name or that the first one that has it is not a
    // T; the search does not go on past a child of the wrong type.
    template <class T>
    T* hijo(const std::string& nombre) {
        // The first that is not on its way out (lightning replaces batches and colliders).
        for (const auto& n : mundo().raiz->children())
            if (n->name() == nombre && !n->is_queued_for_deletion()) return dynamic_cast<T*>(n.get());
        return nullptr;
    }
    engine::MultiMeshInstance3D* tanda(const std::string& nombre) { return hijo<engine::MultiMeshInstance3D>(nombre); }
    // Whether the batch has an instance centred at (x, y).
    bool tiene(const std::string& nombre, float x, float y) {
        const engine::MultiMeshInstance3D* t = tanda(nombre);
        if (!t) return false;
        for (size_t i = 0; i < t->instance_count(); ++i) {
            const glm::vec3 o = t->instance_transform(i).origin;
            if (std::abs(o.x - x) < 1e-4f && std::abs(o.y - y) < 1e-4f) return true;
        }
        return false;
    }
    // The live collider bodies named "Colisiones".
    std::vector<engine::StaticBody*> colisiones() {
        // A replaced body can still be among the children until its deletion is carried out;
        // counting it would show two colliders where one is live.
        std::vector<engine::StaticBody*> cuerpos;
        for (const auto& n : mundo().raiz->children())
            if (auto* c = dynamic_cast<engine::StaticBody*>(n.get());
                c && c->name() == "Colisiones" && !c->is_queued_for_deletion())
                cuerpos.push_back(c);
        return cuerpos;
    }
};

// The tile right above decides: solid makes earth, while thorns, air or the top of the level make
// grass. Tile centres are at column + 0.5 and 11.5 - row, so row 0 is looked for at 11.5 and row 9
// at 2.5.
TEST_F(MundoRivera, GroundIsGrassUnderAnythingButASolidTile) {
    // 12 rows: row 0 on top. Ground in the top row, ground under a
    // honeycomb block, and ground under a thorn bush.
    abrir(nivel(20, 12, {{2, 0, "#"}, {6, 8, "?"}, {6, 9, "#"}, {9, 8, "^"}, {9, 9, "#"}}));
    EXPECT_TRUE(tiene("Bloques_pasto", 2.5f, 11.5f)) << "the top row";
    EXPECT_TRUE(tiene("Bloques_tierra", 6.5f, 2.5f)) << "under the honeycomb";
    EXPECT_TRUE(tiene("Bloques_pasto", 9.5f, 2.5f)) << "under the thorn bush";
    EXPECT_TRUE(tiene("Bloques_tierra", 9.5f, 1.5f)) << "under ground";
    EXPECT_FALSE(tiene("Bloques_tierra", 6.5f, 3.5f)) << "the block itself has no terrain box";
}

TEST_F(MundoRivera, ARowRunOfSolidTilesIsOneColliderWhateverItsKinds) {
    // Five different solid kinds side by side, columns 10 to 14. The box must run from 10 to 15,
    // so its middle is 12.5 and its half length 2.5.
    abrir(nivel(30, 12, {{10, 5, "#S=?!"}}));
    const std::vector<engine::StaticBody*> cuerpos = colisiones();
    ASSERT_EQ(cuerpos.size(), 1u);
    // Row 5 (heights 6 to 7): one box five long in its middle, and the two ground rows.
    ASSERT_EQ(cuerpos[0]->box_count(), 3u);
    // Boxes at other heights are skipped in the loop, so without this flag the test would pass
    // even if row 5 had no box at all.
    bool hallado = false;
    for (size_t i = 0; i < cuerpos[0]->box_count(); ++i) {
        const engine::StaticBody::Box& b = cuerpos[0]->box(i);
        if (std::abs(b.local.origin.y - 6.5f) > 1e-4f) continue;
        hallado = true;
        EXPECT_NEAR(b.half_extents.x * 2.0f, 5.0f, 1e-4f);
        EXPECT_NEAR(b.local.origin.x, 12.5f, 1e-4f);
        EXPECT_NEAR(b.half_extents.z * 2.0f, 3.0f, 1e-4f);
    }
    EXPECT_TRUE(hallado);
}

TEST_F(MundoRivera, ARowShorterThanTheOthersHoldsNothingPastItsEnd) {
    rivera::Nivel n = nivel(20, 12);
    n.filas[11].resize(8);  // the bottom row ends at column 8
    rivera::Mundo* m = abrir(n);
    EXPECT_TRUE(m->hay_solido(7.5f, 0.5f));
    EXPECT_FALSE(m->hay_solido(8.5f, 0.5f));
    EXPECT_FALSE(m->peligro_en(8.5f, 0.5f));
    EXPECT_FALSE(tiene("Bloques_tierra", 8.5f, 0.5f));
    // Firm ground is counted from the bottom row, so a gap there gives -1 even with a tile above
    // it. The other query looks for the highest tile, and finds row 10 with its top at 2.
    EXPECT_EQ(m->grilla.suelo_firme(8.5f), -1.0f);
    EXPECT_EQ(m->grilla.piso_bajo(8.5f), 2.0f) << "the row above still has its ground";
}

TEST_F(MundoRivera, GroundQueriesReadTheGridStraight) {
    // A ledge over the water at columns 10 to 12, rows 5 (heights 6 to 7).
    rivera::Mundo* m = abrir(nivel(20, 12, {{10, 10, "..."}, {10, 11, "..."}, {10, 5, "###"}}));
    // The two queries differ over a hole: at column 11 the bottom rows are open, so there is no
    // firm ground, but the ledge in row 5 still gives a floor at 12 - 5 = 7.
    EXPECT_EQ(m->grilla.suelo_firme(3.5f), 2.0f);
    EXPECT_EQ(m->grilla.suelo_firme(11.5f), -1.0f) << "a floating ledge is not firm ground";
    EXPECT_EQ(m->grilla.piso_bajo(11.5f), 7.0f);
    // Half a unit past either end of the twenty columns this query still answers 2.0, while
    // suelo_firme gives -1. Only the second can tell a caller that he is outside the level.
    EXPECT_EQ(m->grilla.piso_bajo(-0.5f), 2.0f);
    EXPECT_EQ(m->grilla.piso_bajo(20.5f), 2.0f);
    EXPECT_EQ(m->grilla.suelo_firme(-0.5f), -1.0f);
    // Points above the top row or left of the first column are simply not solid; the grid is not
    // read out of its range.
    EXPECT_FALSE(m->hay_solido(11.5f, 50.0f));
    EXPECT_FALSE(m->hay_solido(-3.0f, 1.0f));
}

TEST_F(MundoRivera, GroupsWithNoTileBuildNoBatch) {
    abrir(nivel(20, 12));
    EXPECT_EQ(tanda("Bloques_matorral"), nullptr);
    EXPECT_EQ(tanda("Bloques_espinas"), nullptr);
    EXPECT_EQ(tanda("Bloques_plataforma"), nullptr);
    EXPECT_EQ(tanda("Bloques_soporte"), nullptr);
    EXPECT_EQ(tanda("Bloques_musgo"), nullptr);
    EXPECT_EQ(tanda("Bloques_piedras"), nullptr);
    cargar(1);
    // The grass batch is found by the same lookup, so the nulls above come from groups without
    // tiles and not from a search that finds nothing.
    ASSERT_NE(tanda("Bloques_pasto"), nullptr);
}

TEST_F(MundoRivera, ARoofCarriesMossUnderItAndStonesInItsFace) {
    // A roof of four tiles in row 3 and a log: each with air under it.
    abrir(nivel(20, 12, {{6, 3, "####"}, {14, 3, "S"}}));
    const engine::MultiMeshInstance3D* musgo = tanda("Bloques_musgo");
    ASSERT_NE(musgo, nullptr);
    // Four roof tiles and one log make five, each with the same number of tufts. The ground rows
    // add none, as they have no air under them.
    EXPECT_EQ(musgo->instance_count(), 5u * rivera::Voladizos::MATAS_POR_CASILLA);
    EXPECT_NE(tanda("Bloques_piedras"), nullptr);
}

TEST_F(MundoRivera, EveryThornBushIsAMoundAndItsSpinesInTwoBatches) {
    abrir(nivel(20, 12, {{5, 9, "^^"}, {12, 9, "^"}}));
    ASSERT_NE(tanda("Bloques_matorral"), nullptr);
    ASSERT_NE(tanda("Bloques_espinas"), nullptr);
    // Two bushes side by side and one apart give three: neighbours are not merged into one mound
    // as colliders are merged into one box.
    EXPECT_EQ(tanda("Bloques_matorral")->instance_count(), 3u);
    EXPECT_EQ(tanda("Bloques_espinas")->instance_count(), 3u);
    // The mound's centre is 0.22 over the ground's top at 2, lower than the tile's own centre at
    // 2.5.
    EXPECT_TRUE(tiene("Bloques_matorral", 5.5f, 2.22f));
}

TEST_F(MundoRivera, OnlyTheNightWorldsHaveAMoon) {
    abrir(nivel(20, 12));
    for (int n = 1; n <= 8; ++n) {
        cargar(n);
        // The world's number alone changes between these loads. Comparing both ways catches a moon
        // missing at night as well as one left over by day.
        const bool noche = n == 2 || n == 5 || n == 7 || n == 8;
        EXPECT_EQ(hijo<engine::MeshInstance3D>("Arasy") != nullptr, noche) << "world " << n;
    }
}

TEST_F(MundoRivera, TheWaterReachesTwentyTwoBeyondBothEnds) {
    abrir(nivel(30, 12));
    auto* agua = hijo<engine::MeshInstance3D>("Agua");
    ASSERT_NE(agua, nullptr);
    // The mesh's bounds are local, so the node's x is added to get the ends in the world. For a
    // level 30 wide they are -22 and 30 + 22 = 52.
    const float x = agua->global_position().x;
    EXPECT_NEAR(x + agua->mesh()->bounds().min.x, -22.0f, 1e-3f);
    EXPECT_NEAR(x + agua->mesh()->bounds().max.x, 52.0f, 1e-3f);
    EXPECT_NEAR(agua->global_position().y, 1.15f, 1e-5f);
    ASSERT_NE(hijo<engine::MeshInstance3D>("AguaHonda"), nullptr);
}

// Dropped into the water at x, he drowns in the deadly zone (near the
// surface) or, beyond its reach, falls on until the level's floor of −6.
struct CasoZona {
    float x;
    bool en_la_zona;
};
// GoogleTest finds this by argument lookup, so it has to stay in the namespace of CasoZona;
// without it a failure would show the case as raw bytes.
void PrintTo(const CasoZona& c, std::ostream* os) { *os << "x " << c.x; }

// The fixture already brings in testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
struct ZonaLetal : RiveraFixture, ::testing::WithParamInterface<CasoZona> {};

TEST_P(ZonaLetal, ReachesTwelveBeyondTheLevelsEnds) {
    abrir(nivel(30, 12));
    asentar();
    // He starts at 1.4, just over the water's surface at 1.15, so he falls into it from above in
    // every case.
    jugador().set_global_position({GetParam().x, 1.4f, 0.0f});
    // He dies in all the cases, so the height at the moment of death is what tells them apart:
    // over 0 in the deadly zone, under -5.5 at the level's floor.
    float al_morir = 100.0f;
    // The limit of 180 frames ends the test with a failure, and not a hang, if he keeps falling
    // alive.
    for (int i = 0; i < 180 && !jugador().muerto; ++i) {
        arbol->frame(PASO);
        if (jugador().muerto) al_morir = jugador().global_position().y;
    }
    ASSERT_TRUE(jugador().muerto);
    if (GetParam().en_la_zona) EXPECT_GT(al_morir, 0.0f);
    else EXPECT_LT(al_morir, -5.5f);
}

// One case on each side of both limits. With the level from 0 to 30 the zone ends at -12 and 42:
// -11.5 and 41.5 are inside, -12.6 and 42.6 are outside.
INSTANTIATE_TEST_SUITE_P(Rivera, ZonaLetal,
                         ::testing::Values(CasoZona{-11.5f, true}, CasoZona{-12.6f, false}, CasoZona{41.5f, true},
                                           CasoZona{42.6f, false}));

// A platform collides as its whole tile, and is drawn as it collides: no gap
// shows under it that the player's body cannot pass.
TEST_F(MundoRivera, APlatformIsDrawnAsThickAsItsCollider) {
    abrir(nivel(30, 12, {{14, 8, "=="}}));
    const engine::MultiMeshInstance3D* losas = tanda("Bloques_plataforma");
    ASSERT_NE(losas, nullptr);
    const engine::Aabb caja = losas->mesh()->bounds();
    EXPECT_NEAR(caja.max.y - caja.min.y, 1.0f, 1e-4f);
    // Row 8 of twelve spans heights 3 to 4: the box is centred in it, as the collider is.
    EXPECT_TRUE(tiene("Bloques_plataforma", 14.5f, 3.5f));
    // Probes just inside the lower and upper faces show that the tile is solid through its full
    // height.
    EXPECT_TRUE(mundo().hay_solido(14.5f, 3.01f));
    EXPECT_TRUE(mundo().hay_solido(14.5f, 3.99f));
}

TEST_F(MundoRivera, LightningOpensEveryPlatformOfItsColumnAndRebuildsTheCollidersOnce) {
    rivera::Mundo* m = abrir(nivel(30, 12, {{14, 4, "==="}, {14, 8, "==="}}));
    ASSERT_EQ(tanda("Bloques_plataforma")->instance_count(), 6u);
    // The x of 15.4 falls in column 15. The bolt's own height does not limit it: row 4, at heights
    // 7 to 8, opens along with row 8, at 3 to 4.
    m->caer_rayo({15.4f, 3.0f, 0.0f});
    EXPECT_EQ(m->grilla.tile(15, 4), '.');
    EXPECT_EQ(m->grilla.tile(15, 8), '.');
    EXPECT_EQ(m->grilla.tile(14, 4), '=');
    ASSERT_NE(tanda("Bloques_plataforma"), nullptr);
    // Six slabs less one in each row. The lookup passes over the old batch, which is on its way
    // out, and reads its replacement.
    EXPECT_EQ(tanda("Bloques_plataforma")->instance_count(), 4u);
    ASSERT_EQ(colisiones().size(), 1u);
    // Rows 4 and 8 now hold two runs of one tile each; plus the two ground rows.
    EXPECT_EQ(colisiones()[0]->box_count(), 6u);
    EXPECT_FALSE(m->hay_solido(15.5f, 7.5f));
    // A column without platforms changes nothing.
    m->caer_rayo({3.0f, 3.0f, 0.0f});
    EXPECT_EQ(colisiones().size(), 1u);
    // A frame lets queued deletions happen, and one live body must still be there afterwards.
    arbol->frame(PASO);
    EXPECT_EQ(colisiones().size(), 1u);
}

TEST_F(MundoRivera, ALoadMakesANewPlayerAndCameraUnderTheSameHud) {
    abrir(nivel(20, 12));
    const comun::Hud* hud = visita->hud();
    ASSERT_NE(hud, nullptr);
    jugador().mirando = -1;  // a mark on the old player
    cargar(1);
    // The HUD belongs to the visit and not to the world's tree, so the same object serves before
    // and after a load.
    EXPECT_EQ(visita->hud(), hud);
    // A new player faces right. The -1 set above would still be here if the load had kept the old
    // one.
    EXPECT_EQ(jugador().mirando, 1);
    EXPECT_NEAR(jugador().global_position().x, 4.0f, 1e-5f);
    EXPECT_NEAR(jugador().global_position().y, 5.0f, 1e-5f) << "alto − 7";
    ASSERT_NE(mundo().camara(), nullptr);
    // A camera still aimed at the old player would follow an object the load has replaced.
    EXPECT_EQ(mundo().camara()->objetivo.get(), &jugador());
    EXPECT_EQ(mundo().raiz->name(), "Mundo1");
}

TEST_F(MundoRivera, ALoadTellsTheTitleAndACheckpointReloadTheWayBack) {
    // The capture has to begin before the level opens, because the line is printed during the
    // load.
    testing::internal::CaptureStdout();
    abrir(nivel(20, 12));
    const std::string salida = testing::internal::GetCapturedStdout();
    EXPECT_NE(salida.find("Mundo 1 · Prueba · Ñu guasu · 20x12 · jefe Nadie"), std::string::npos) << salida;
    EXPECT_EQ(visita->hud()->mensaje(), "Ñu guasu");
    EXPECT_EQ(visita->hud()->bajada(), "un nivel hecho a mano");
    // No pennant was lit, so the way back is the level's beginning.
    cargar(1, true);
    EXPECT_EQ(visita->hud()->mensaje(), "Volvés al comienzo");
}

TEST_F(MundoRivera, TheBackdropIsTheSameAtEveryLoadAndDiffersFromWorldToWorld) {
    abrir(nivel(60, 12));
    // The x of every plant instance, in tree order, from the batches whose name begins with
    // "Veg_". The root is looked up at each call, so the same lambda reads the new tree after a
    // load.
    auto firma = [&] {
        std::vector<float> xs;
        for (const auto& n : mundo().raiz->children())
            if (auto* t = dynamic_cast<engine::MultiMeshInstance3D*>(n.get()); t && t->name().rfind("Veg_", 0) == 0)
                for (size_t i = 0; i < t->instance_count(); ++i) xs.push_back(t->instance_transform(i).origin.x);
        return xs;
    };
    const std::vector<float> uno = firma();
    // Two empty lists would also be equal, so the first must hold something for the comparison
    // below to mean anything.
    EXPECT_GT(uno.size(), 60u);
    cargar(1);
    // The floats are compared exactly, which demands the same places in the same order and leaves
    // no room for chance between loads.
    EXPECT_EQ(firma(), uno);
    cargar(2);
    EXPECT_NE(firma(), uno);
}

TEST_F(MundoRivera, WithoutItsLevelFileTheScreenStopsTheRunNamingTheFile) {
    testing_support::TempDir datos;
    // Building the world does not throw when the file is missing: it only keeps the message. The
    // run is stopped later, once the world is on screen and frames are run.
    auto m = std::make_unique<rivera::Mundo>(datos.path());
    EXPECT_EQ(m->error(), "Falta rivera/datos/niveles.json");
    testing::internal::CaptureStderr();
    arbol->change_screen_to(std::make_unique<comun::Visita>(std::move(m), 1), "rivera/mundo");
    arbol->frame(PASO);
    arbol->frame(PASO);
    const std::string salida = testing::internal::GetCapturedStderr();
    EXPECT_NE(salida.find("Falta rivera/datos/niveles.json"), std::string::npos) << salida;
    EXPECT_TRUE(arbol->quit_requested());
    // A nonzero code lets whoever started the program see that it failed and did not just close.
    EXPECT_EQ(arbol->exit_code(), 1);
}

} // namespace

TEST_F(MundoRivera, PAndEscapePauseAndResumeAsOnTheTrail) {
    abrir(nivel(40, 12));
    asentar();
    for (engine::Key tecla : {engine::Key::P, engine::Key::Escape}) {
        // The second press arrives while the tree is paused, so the key must still be heard then
        // or the pause could not be lifted. The HUD's flag and the tree's own are checked
        // together, since one without the other would leave the game frozen with no notice, or
        // running under it.
        arbol->push_event(engine::InputEvent::key_event(tecla, true, false));
        arbol->frame(PASO);
        EXPECT_TRUE(visita->hud()->pausado()) << int(tecla);
        EXPECT_TRUE(arbol->is_paused());
        arbol->push_event(engine::InputEvent::key_event(tecla, true, false));
        arbol->frame(PASO);
        EXPECT_FALSE(visita->hud()->pausado()) << int(tecla);
        EXPECT_FALSE(arbol->is_paused());
    }
}
