/*
 * Opens worlds and checks what a load leaves behind: the grid, the scene nodes and collision boxes
 * built from it, the HUD message, the printed lines and the saved progress. A test opens the
 * screen with abrir, and a later cargar puts another world into the same Mundo, so the pointer
 * stays good across loads. What must influence an opening, such as a data file, a requested world
 * or a saved journey, has to be set before abrir. The results are read from the world and from the
 * fixture's shared guardado, visita, musica and arbol.
 */
#include "tests/senderos/guiones/MundoFixture.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/StaticBody.h"
#include "engine/render/DirectionalLight3D.h"
#include "engine/render/MultiMeshInstance3D.h"
#include "engine/render/WorldEnvironment.h"
#include "senderos/guiones/Grilla.h"
#include "senderos/guiones/Sendero.h"
#include "senderos/guiones/Vegetacion.h"

#include <gtest/gtest.h>

using namespace pruebas_sendero;
using senderos::Mundo;

namespace {

// Compares the ground position alone: xz.y is the world's z, and the height is ignored. A null
// batch ends the loop at once and gives false, so a missing node fails a positive check instead of
// crashing.
bool contiene_instancia_en(const engine::MultiMeshInstance3D* tanda, glm::vec2 xz) {
    for (size_t i = 0; tanda && i < tanda->instance_count(); ++i) {
        glm::vec3 o = tanda->instance_transform(i).origin;
        if (std::abs(o.x - xz.x) < 1e-3f && std::abs(o.z - xz.y) < 1e-3f) return true;
    }
    return false;
}

} // namespace

using MundoSendero = MundoFixture;

TEST_F(MundoSendero, CargaElMundoConSusLineasDeDiagnostico) {
    testing::internal::CaptureStdout();
    Mundo* m = abrir(5);
    std::string salida = testing::internal::GetCapturedStdout();
    ASSERT_NE(m, nullptr);
    EXPECT_NE(salida.find("Mundo 5 · YVYRA PY'A · 38x30 caracteres · sendero de 172 celdas"), std::string::npos)
        << salida;
    // The expected line is built from the world's own count, so the test holds the wording and the
    // agreement of both numbers without fixing how many runs world 5 has.
    char paredes[64];
    std::snprintf(paredes, sizeof paredes, "Paredes: %d tramos de colisión", m->tramos_de_pared());
    EXPECT_NE(salida.find(paredes), std::string::npos) << salida;
    // A smaller index means printed earlier: the walls are reported before the world's summary.
    EXPECT_LT(salida.find("Paredes:"), salida.find("Mundo 5"));
    ASSERT_TRUE(m->raiz);
    EXPECT_EQ(m->raiz->name(), "Mundo5");
    EXPECT_EQ(m->ancho, 38);
    EXPECT_EQ(m->alto, 30);
    // Loading a world also records it as the farthest one reached.
    EXPECT_EQ(guardado->mundo_max("sendero"), 5);
}

TEST_F(MundoSendero, ElMundoPedidoReemplazaAlDeLaPantallaYSeConsume) {
    struct Caso { int pedido; int esperado; };
    // A request of 0 means none, so world 2 opens as the screen asked. 9 is brought down to 8, the
    // last world, and 4 wins over 2.
    for (Caso c : {Caso{0, 2}, Caso{9, 8}, Caso{4, 4}}) {
        guardado->mundo_pedido = c.pedido;
        testing::internal::CaptureStdout();
        Mundo* m = abrir(2);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(m->mundo, c.esperado) << c.pedido;
        EXPECT_EQ(visita->mundo_inicial, c.esperado);
        // The request is spent by the opening; left in place, it would also redirect the next one.
        EXPECT_EQ(guardado->mundo_pedido, 0);
    }
}

TEST_F(MundoSendero, ElArchivoDeDatosReemplazaSoloSuMundo) {
    // The middle row has three walkable cells, "E..", which is the path of 3 cells expected below.
    // The other worlds are absent from the data.
    escribir_datos(R"({"mundos": [{"mundo": 3, "filas": ["#####", "#E..#", "#####"], "entrada": [1, 1], "espina": 3}]})");
    testing::internal::CaptureStdout();
    Mundo* m = abrir(3);
    cargar(1);
    std::string salida = testing::internal::GetCapturedStdout();
    EXPECT_NE(salida.find("Mundo 3 · "), std::string::npos);
    EXPECT_NE(salida.find("5x3 caracteres · sendero de 3 celdas"), std::string::npos) << salida;
    // World 1 stays generated from the screen seed.
    const auto& r = senderos::Mundos::registro(1);
    // The same size, seed and options give the same grid, so generating it again here is enough to
    // tell that world 1 did not come from the data.
    auto generado = senderos::Sendero::generar(r.ancho, r.alto, 1970 + 101, senderos::Sendero::opciones_de(r));
    EXPECT_EQ(m->filas, generado.filas);
}

TEST_F(MundoSendero, ConsultasDeLaGrilla) {
    testing::internal::CaptureStdout();
    Mundo* m = abrir(1);
    testing::internal::GetCapturedStdout();
    // Outside the grid everything asked for here reads as wall: left of it, below it and right of
    // it. Callers can look at neighbours without checking the edges first.
    EXPECT_EQ(m->caracter({-1, 0}), '#');
    EXPECT_EQ(m->caracter({0, m->alto}), '#');
    EXPECT_TRUE(m->es_pared({m->ancho, 0}));
    EXPECT_EQ(m->caracter(m->info.entrada), 'E');
    EXPECT_FALSE(m->es_pared(m->info.entrada));
    // A cell is 3.6 wide: 3.59 is still in column 0, and 7.3 / 3.6 = 2.03 is in row 2. The height
    // of 5 plays no part.
    EXPECT_EQ(Mundo::celda_de({3.59f, 5.0f, 7.3f}), senderos::Celda(0, 2));
    // The division rounds down and not toward zero, otherwise a point just outside the edge would
    // count as column 0.
    EXPECT_EQ(Mundo::celda_de({-0.1f, 0.0f, 0.0f}), senderos::Celda(-1, 0));
    // Half a cell is added to reach the middle: 2.5 * 3.6 = 9 and 3.5 * 3.6 = 12.6, at ground
    // height.
    glm::vec3 centro = Mundo::centro_de({2, 3});
    EXPECT_FLOAT_EQ(centro.x, 9.0f);
    EXPECT_FLOAT_EQ(centro.y, 0.0f);
    EXPECT_FLOAT_EQ(centro.z, 12.6f);
}

TEST_F(MundoSendero, PisoParedesYAguaEnSusTandas) {
    testing::internal::CaptureStdout();
    Mundo* m = abrir(2);  // a river world
    testing::internal::GetCapturedStdout();
    engine::Node* raiz = m->raiz.get();
    // Later lookups go by these names, so renaming a node breaks them as well as this list.
    for (const char* nombre : {"Sol", "Entorno", "Piso", "PisoArena", "FondoAgua", "Barranca", "Orilla", "Pared",
                               "ParedB", "Agua", "Suelo", "Paredes"})
        EXPECT_NE(raiz->find_child(nombre), nullptr) << nombre;
    // The boss's own cell gets a grass slab while the rest of the arena is earth.
    auto* piso = hijo<engine::MultiMeshInstance3D>(raiz, "Piso");
    auto* arena = hijo<engine::MultiMeshInstance3D>(raiz, "PisoArena");
    glm::vec3 jefe = Mundo::centro_de(m->info.jefe);
    EXPECT_TRUE(contiene_instancia_en(piso, {jefe.x, jefe.z}));
    EXPECT_FALSE(contiene_instancia_en(arena, {jefe.x, jefe.z}));
    // One light turned as the sun is: toward the east and the north, downward.
    glm::vec3 d = hijo<engine::DirectionalLight3D>(raiz, "Sol")->direction();
    EXPECT_NEAR(d.x, 0.38f, 0.01f);
    EXPECT_NEAR(d.y, -0.79f, 0.01f);
    EXPECT_NEAR(d.z, -0.49f, 0.01f);
    const auto& env = hijo<engine::WorldEnvironment>(raiz, "Entorno")->environment;
    EXPECT_TRUE(env.fog_enabled);
    EXPECT_FLOAT_EQ(env.fog_density, 0.012f);
    EXPECT_EQ(env.sky_top, m->perfil->cielo_alto);
}

TEST_F(MundoSendero, LasParedesSeFundenEnTramosPorFila) {
    testing::internal::CaptureStdout();
    Mundo* m = abrir(2);
    testing::internal::GetCapturedStdout();
    // Count the runs from the grid: consecutive wall cells of one kind in a row.
    int tramos = 0;
    for (int y = 0; y < m->alto; ++y)
        for (int x = 0; x < m->ancho; ++x) {
            if (!m->es_pared({x, y})) continue;
            // Wall cells come in two kinds, bank and plain, and a run never mixes them. In a row
            // of two plain cells, two bank cells and one plain there are three runs. Rows are not
            // joined, so a wall three rows high counts three times.
            bool banco = senderos::Vegetacion::es_orilla(m->filas, {x, y});
            // The test for x > 0 comes first, so the first column always starts a run and no cell
            // left of the grid is examined.
            bool sigue = x > 0 && m->es_pared({x - 1, y}) && senderos::Vegetacion::es_orilla(m->filas, {x - 1, y}) == banco;
            if (!sigue) ++tramos;
        }
    EXPECT_EQ(m->tramos_de_pared(), tramos);
    auto* paredes = hijo<engine::StaticBody>(m->raiz.get(), "Paredes");
    ASSERT_NE(paredes, nullptr);
    // One collision box for each run, all on a single body.
    EXPECT_EQ(int(paredes->box_count()), tramos);
}

// The second argument of cargar tells a return to the flag from an arrival. The grid is the same
// either way, but a return shows its own short message for 2 s, and an arrival shows the world's
// name and subtitle for 3.4 s.
TEST_F(MundoSendero, RecargarDaLoMismoYLaRecargaDeBanderaAvisa) {
    testing::internal::CaptureStdout();
    Mundo* m = abrir(4);
    auto filas = m->filas;
    visita->reaparicion = {1, 2, 3};
    cargar(4, true);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(m->filas, filas);
    EXPECT_EQ(hud()->mensaje(), "Volvés a la última bandera");
    EXPECT_EQ(hud()->bajada(), "");
    EXPECT_DOUBLE_EQ(hud()->mensaje_t(), 2.0);
    testing::internal::CaptureStdout();
    cargar(4);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(hud()->mensaje(), std::string(m->datos->nombre));
    EXPECT_EQ(hud()->bajada(), std::string(m->datos->subtitulo));
    EXPECT_DOUBLE_EQ(hud()->mensaje_t(), 3.4);
}

TEST_F(MundoSendero, LasTeclasCarganMundosYApaganLaMusica) {
    testing::internal::CaptureStdout();
    Mundo* m = abrir(1);
    arbol->push_event(engine::InputEvent::key_event(engine::Key::Num3, true));
    // An event is only queued by push_event; the frame delivers it.
    arbol->frame(1.0 / 60);
    EXPECT_EQ(m->mundo, 3);
    // The third argument marks the key as held down. Without that distinction a held digit would
    // load its world again and again.
    arbol->push_event(engine::InputEvent::key_event(engine::Key::Num6, true, true));  // a repeat: ignored
    arbol->frame(1.0 / 60);
    EXPECT_EQ(m->mundo, 3);
    arbol->push_event(engine::InputEvent::key_event(engine::Key::M, true));
    arbol->frame(1.0 / 60);
    EXPECT_FALSE(musica->encendida);
    EXPECT_EQ(hud()->mensaje(), "Música: no");
    arbol->set_paused(true);
    arbol->push_event(engine::InputEvent::key_event(engine::Key::Num5, true));
    arbol->frame(1.0 / 60);
    EXPECT_EQ(m->mundo, 3);  // no shortcuts while paused
    testing::internal::GetCapturedStdout();
}

TEST_F(MundoSendero, ElViajeSeLeeAlAbrirYSeGuardaEnCadaCarga) {
    // Stored before the opening, which is when lives and avati are read.
    guardado->guardar_viaje("sendero", 2, 15);
    testing::internal::CaptureStdout();
    abrir(1);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(visita->vidas, 2);
    EXPECT_EQ(visita->avati, 15);
    // Changed in the visit alone; the next load is what writes it to the store.
    visita->avati = 40;
    testing::internal::CaptureStdout();
    cargar(2);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(guardado->viaje("sendero").avati, 40);
}
