#include "senderos/guiones/AlturasDeParedes.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MultiMeshInstance3D.h"
#include "senderos/guiones/Grilla.h"
#include "senderos/guiones/Medidas.h"
#include "senderos/guiones/Vegetacion.h"
#include "tests/senderos/guiones/ImprimirCelda.h"
#include "tests/senderos/guiones/MundoFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>

using engine::Rng;
using pruebas_sendero::MundoFixture;
using senderos::AlturasDeParedes;
using senderos::Celda;
using senderos::Medidas;
using senderos::Mundo;
using senderos::Vegetacion;
using Filas = std::vector<std::string>;

namespace {

constexpr float MASA = Medidas::ALTO_PARED - Medidas::ALTO_BARRANCA;
constexpr float MAS_BAJA = Medidas::ALTO_BARRANCA + MASA * 0.88f;  // 3.3
constexpr float MAS_ALTA = Medidas::ALTO_BARRANCA + MASA * 1.12f;  // 3.9

// What a loaded world built on one wall cell: the top of its bush mass and
// whether it went to the second colour's batch.
struct Construida {
    float tope;
    bool segundo_color;
};

// Cells compared by row, then column.
struct PorFila {
    bool operator()(Celda a, Celda b) const { return std::tie(a.y, a.x) < std::tie(b.y, b.x); }
};
using Construidas = std::map<Celda, Construida, PorFila>;

// The tops of the "Pared" and "ParedB" boxes (unit cubes stretched to their height).
Construidas paredes_construidas(const Mundo& m) {
    Construidas r;
    for (const char* nombre : {"Pared", "ParedB"}) {
        auto* tanda = MundoFixture::hijo<engine::MultiMeshInstance3D>(m.raiz.get(), nombre);
        EXPECT_NE(tanda, nullptr) << nombre;
        for (size_t i = 0; tanda && i < tanda->instance_count(); ++i) {
            const engine::Transform3D& t = tanda->instance_transform(i);
            const float alto = glm::length(t.basis[1]);
            r[Mundo::celda_de(t.origin)] = {t.origin.y + alto / 2, std::string(nombre) == "ParedB"};
        }
    }
    return r;
}

// The tops of the "Orilla" boxes, cell by cell.
std::map<Celda, float, PorFila> orillas_construidas(const Mundo& m) {
    std::map<Celda, float, PorFila> r;
    auto* tanda = MundoFixture::hijo<engine::MultiMeshInstance3D>(m.raiz.get(), "Orilla");
    for (size_t i = 0; tanda && i < tanda->instance_count(); ++i) {
        const engine::Transform3D& t = tanda->instance_transform(i);
        r[Mundo::celda_de(t.origin)] = t.origin.y + glm::length(t.basis[1]) / 2;
    }
    return r;
}

} // namespace

// ---- the heights as drawn ----

// A pond ringed by walls: the four corners are walls, the four sides banks.
// Each corner takes its two draws in row order; the banks take none.
TEST(AlturasDeParedes, DosSorteosPorParedYNingunoPorOrilla) {
    const Filas filas = {"###", "#~#", "###"};
    for (int64_t semilla : {0, 1970, -5}) {
        const AlturasDeParedes alturas(filas, semilla, 3);
        Rng rng(static_cast<uint64_t>(semilla * 31 + 3 * 7));
        for (Celda esquina : {Celda{0, 0}, Celda{2, 0}, Celda{0, 2}, Celda{2, 2}}) {
            const float masa = MASA * static_cast<float>(rng.randf_range(0.88, 1.12));
            const bool segundo = rng.randf() >= 0.5;
            EXPECT_FLOAT_EQ(alturas.masa(esquina), masa) << testing::PrintToString(esquina);
            EXPECT_FLOAT_EQ(alturas.tope(esquina), Medidas::ALTO_BARRANCA + masa) << testing::PrintToString(esquina);
            EXPECT_EQ(alturas.segundo_color(esquina), segundo) << testing::PrintToString(esquina);
        }
        for (Celda lado : {Celda{1, 0}, Celda{0, 1}, Celda{2, 1}, Celda{1, 2}}) {
            EXPECT_FLOAT_EQ(alturas.tope(lado), Medidas::ALTO_ORILLA) << testing::PrintToString(lado);
            EXPECT_FLOAT_EQ(alturas.masa(lado), 0.0f) << testing::PrintToString(lado);
        }
        // Water, and cells off the grid, have no wall.
        for (Celda sin_pared : {Celda{1, 1}, Celda{-1, 0}, Celda{3, 0}, Celda{0, 3}})
            EXPECT_FLOAT_EQ(alturas.tope(sin_pared), 0.0f) << testing::PrintToString(sin_pared);
    }
}

TEST(AlturasDeParedes, ElGeneradorDeLasParedes) {
    Rng propio(1970 * 31 + 7);
    Rng dado = AlturasDeParedes::generador(1970, 1);
    EXPECT_EQ(dado.randf(), propio.randf());
    // A negative screen seed wraps around instead of overflowing.
    Rng envuelto(uint64_t(0) - 31u);
    EXPECT_EQ(AlturasDeParedes::generador(-1, 0).randf(), envuelto.randf());
}

// ---- against the walls a loaded world builds ----

class AlturasComoElMundo : public MundoFixture, public testing::WithParamInterface<int> {};

// Every wall box the world builds reaches the recorded top, in the recorded
// colour; every bank stands at ALTO_ORILLA; and every wall cell is one or the other.
TEST_P(AlturasComoElMundo, CadaParedLlegaASuTope) {
    testing::internal::CaptureStdout();
    Mundo* m = abrir(GetParam());
    testing::internal::GetCapturedStdout();
    const AlturasDeParedes alturas(m->filas, 1970, m->mundo);
    const Construidas paredes = paredes_construidas(*m);
    const auto orillas = orillas_construidas(*m);
    ASSERT_FALSE(paredes.empty());
    float baja = MAS_ALTA, alta = MAS_BAJA;
    for (const auto& [celda, pared] : paredes) {
        EXPECT_NEAR(alturas.tope(celda), pared.tope, 1e-5f) << testing::PrintToString(celda);
        EXPECT_EQ(alturas.segundo_color(celda), pared.segundo_color) << testing::PrintToString(celda);
        baja = std::min(baja, pared.tope);
        alta = std::max(alta, pared.tope);
    }
    for (const auto& [celda, tope] : orillas)
        EXPECT_FLOAT_EQ(alturas.tope(celda), tope) << testing::PrintToString(celda);
    int celdas_de_pared = 0;
    for (int y = 0; y < m->alto; ++y)
        for (int x = 0; x < m->ancho; ++x) celdas_de_pared += m->es_pared({x, y});
    EXPECT_EQ(int(paredes.size() + orillas.size()), celdas_de_pared);
    // The walls spread over the whole range, from 3.3 to 3.9.
    EXPECT_GE(baja, MAS_BAJA - 1e-5f);
    EXPECT_LT(baja, MAS_BAJA + 0.05f);
    EXPECT_LE(alta, MAS_ALTA + 1e-5f);
    EXPECT_GT(alta, MAS_ALTA - 0.05f);
}

// What grows on a wall of a loaded world stands on that wall's top as built.
TEST_P(AlturasComoElMundo, LaVegetacionSeParaSobreLaParedConstruida) {
    testing::internal::CaptureStdout();
    Mundo* m = abrir(GetParam());
    testing::internal::GetCapturedStdout();
    const Construidas paredes = paredes_construidas(*m);
    Vegetacion veg(m->filas, m->mundo, 1970, *m->datos, *m->perfil);
    veg.vegetacion();
    int sobre_paredes = 0;
    for (const Vegetacion::Planta& p : veg.plantas()) {
        auto pared = paredes.find(p.celda);
        if (pared == paredes.end()) continue;
        EXPECT_NEAR(p.base, pared->second.tope, 1e-5f) << testing::PrintToString(p.celda) << " " << p.especie;
        ++sobre_paredes;
    }
    EXPECT_GT(sobre_paredes, 50);
}

// A forest, a river and a stone world.
INSTANTIATE_TEST_SUITE_P(AlturasDeParedes, AlturasComoElMundo, testing::Values(1, 2, 7));
