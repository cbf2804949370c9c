/*
 * Checks which plant a grid cell gets and how the plants become named batches. Most tests build a
 * Vegetacion from a grid, a world number and a screen seed, call vegetacion() and then read
 * plantas(), which that call fills. The single-cell tests replay the random draws with a second
 * Rng seeded by semilla_de, so the number and order of draws are part of what they fix: one more
 * or one fewer shifts what follows. Hand-made grids pin the rules, generated worlds check them at
 * full size, and minimum counts keep a loop over no plants from passing unnoticed.
 */
#include "senderos/guiones/Vegetacion.h"

#include "senderos/guiones/AlturasDeParedes.h"
#include "senderos/guiones/Grilla.h"
#include "senderos/guiones/Sendero.h"
#include "tests/senderos/guiones/ImprimirCelda.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

using engine::Rng;
using senderos::AlturasDeParedes;
using senderos::Celda;
using senderos::Grilla;
using senderos::Mundos;
using senderos::Piezas;
using senderos::ResultadoSendero;
using senderos::Sendero;
using senderos::Vegetacion;
using Filas = std::vector<std::string>;

namespace {

constexpr int64_t SEMILLA = 1970;

// World n as the screen generates it for a screen seed.
ResultadoSendero generar_mundo(int n, int64_t semilla = SEMILLA) {
    // Each world adds 101 times its number to the screen seed, so the worlds of one screen differ:
    // world 2 under 1970 is generated from 2172.
    const Mundos::Registro& r = Mundos::registro(n);
    return Sendero::generar(r.ancho, r.alto, semilla + 101 * n, Sendero::opciones_de(r));
}

// The world record of world `mundo` with another ecosystem, for hand-made grids.
Mundos::Registro con_eco(int eco, int mundo = 1) {
    // A copy, so changing the ecosystem leaves the shared record of the world alone.
    Mundos::Registro r = Mundos::registro(mundo);
    r.eco = eco;
    return r;
}

char en(const Filas& filas, Celda c) { return filas[static_cast<std::size_t>(c.y)][static_cast<std::size_t>(c.x)]; }

// Order counts as well as content, and transforms are compared without tolerance: one seed has to
// give the same floats in the same batches, or reloading a world would change its scenery.
bool iguales(const std::vector<Piezas::Multi>& a, const std::vector<Piezas::Multi>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].nombre != b[i].nombre || !(a[i].malla == b[i].malla) || a[i].color != b[i].color) return false;
        if (a[i].transformadas.size() != b[i].transformadas.size()) return false;
        for (std::size_t j = 0; j < a[i].transformadas.size(); ++j) {
            const engine::Transform3D& s = a[i].transformadas[j];
            const engine::Transform3D& t = b[i].transformadas[j];
            if (s.basis != t.basis || s.origin != t.origin) return false;
        }
    }
    return true;
}

bool en_lista(Vegetacion::Lista lista, std::string_view especie) {
    for (const Vegetacion::Opcion& o : lista)
        if (o.especie == especie) return true;
    return false;
}

} // namespace

// ---- weighted choice ----

struct CasoEleccion {
    double t;
    std::string_view esperado;
};

void PrintTo(const CasoEleccion& c, std::ostream* os) { *os << "t=" << c.t << " -> \"" << c.esperado << "\""; }

class Eleccion : public testing::TestWithParam<CasoEleccion> {};

TEST_P(Eleccion, PrimeraEntradaDondeTLlegaACero) {
    // The weights add up to 0.75, so a larger t falls off the end. Each weight is taken from t in
    // turn: 0.6 leaves 0.35, then 0.1, then −0.15, and the third entry is chosen.
    static constexpr Vegetacion::Opcion LISTA[] = {{0.25, "a"}, {0.25, ""}, {0.25, "c"}};
    EXPECT_EQ(Vegetacion::elegir(LISTA, GetParam().t), GetParam().esperado);
}

INSTANTIATE_TEST_SUITE_P(Vegetacion, Eleccion,
                         testing::Values(CasoEleccion{0.0, "a"}, CasoEleccion{0.1, "a"},
                                         CasoEleccion{0.25, "a"},  // exactly 0 is chosen
                                         CasoEleccion{0.2500001, ""}, CasoEleccion{0.5, ""},
                                         CasoEleccion{0.6, "c"}, CasoEleccion{0.75, "c"},
                                         // The list runs out first: nothing.
                                         CasoEleccion{0.76, ""}, CasoEleccion{0.999, ""}));

TEST(Vegetacion, ElegirConGeneradorGastaUnSorteo) {
    const Vegetacion::Mezclas m = Vegetacion::mezclas(1);
    // Two generators with one seed: testigo makes a single draw by hand, and the next number of
    // both agrees only if elegir made a single draw too.
    Rng rng(42), testigo(42);
    const std::string_view elegida = Vegetacion::elegir(m.pared, rng);
    EXPECT_EQ(elegida, Vegetacion::elegir(m.pared, testigo.randf()));
    EXPECT_EQ(rng.next_u32(), testigo.next_u32());
    EXPECT_EQ(Vegetacion::elegir(Vegetacion::Lista{}, 0.0), "");
}

TEST(Vegetacion, MezclasSumanUnoYLosEcosDesconocidosSonElPrimero) {
    for (int eco = 1; eco <= Mundos::CANTIDAD; ++eco) {
        const Vegetacion::Mezclas m = Vegetacion::mezclas(eco);
        for (Vegetacion::Lista lista : {m.pared, m.piso, m.agua}) {
            double suma = 0.0;
            // elegir gives nothing when the list runs out, so a mix adding up to less than one
            // would leave cells bare with no entry saying so.
            for (const Vegetacion::Opcion& o : lista) suma += o.probabilidad;
            EXPECT_NEAR(suma, 1.0, 1e-9) << "eco " << eco;
        }
    }
    for (int eco : {0, 9, -3}) {
        // Comparing the data pointers shows that the same table is handed out, not another one
        // with equal contents.
        EXPECT_EQ(Vegetacion::mezclas(eco).pared.data(), Vegetacion::mezclas(1).pared.data());
        EXPECT_EQ(Vegetacion::mezclas(eco).agua.data(), Vegetacion::mezclas(1).agua.data());
    }
    // Dry, stony and burnt worlds grow nothing on water.
    for (int eco : {4, 7, 8}) {
        const Vegetacion::Lista agua = Vegetacion::mezclas(eco).agua;
        ASSERT_EQ(agua.size(), 1u);
        EXPECT_EQ(agua[0].especie, "");
    }
    EXPECT_EQ(Vegetacion::mezclas(6).pared[0].especie, "karanday");
    EXPECT_DOUBLE_EQ(Vegetacion::mezclas(6).pared[0].probabilidad, 0.56);
}

// ---- cells near the trail, banks ----

TEST(Vegetacion, CercaDelSenderoEsElCuadradoDeNueveRecortado) {
    Filas filas(14, std::string(14, '#'));
    // One floor cell with radius 4 covers columns and rows 2 to 10, which is 9 × 9 = 81 cells. The
    // corner (10, 2) counts too, so the reach is a square and not a disc.
    filas[6][6] = '.';
    Vegetacion::Cercania cerca = Vegetacion::cerca_del_sendero(filas, 4);
    EXPECT_EQ(cerca.size(), 81u);
    EXPECT_TRUE(cerca.contiene({2, 2}));
    EXPECT_TRUE(cerca.contiene({10, 10}));
    EXPECT_TRUE(cerca.contiene({10, 2}));
    EXPECT_FALSE(cerca.contiene({11, 6}));
    EXPECT_FALSE(cerca.contiene({6, 1}));
    EXPECT_FALSE(cerca.contiene({1, 1}));

    // Near a corner the square is cut at the grid's edge, and the ring cells
    // inside it are near like any other.
    filas.assign(14, std::string(14, '#'));
    filas[1][1] = '~';  // water is walkable ground too
    cerca = Vegetacion::cerca_del_sendero(filas, 4);
    // From (1, 1) the square would run from −3 to 5; cut at 0 it keeps six columns and six rows.
    EXPECT_EQ(cerca.size(), 36u);
    EXPECT_TRUE(cerca.contiene({0, 0}));
    EXPECT_TRUE(cerca.contiene({5, 5}));
    EXPECT_FALSE(cerca.contiene({6, 0}));
    EXPECT_FALSE(cerca.contiene({-1, 0}));
    EXPECT_FALSE(cerca.contiene({0, 14}));

    EXPECT_EQ(Vegetacion::cerca_del_sendero(Filas(5, "#####"), 4).size(), 0u);
    EXPECT_EQ(Vegetacion::cerca_del_sendero({}, 4).size(), 0u);
}

TEST(Vegetacion, CercaDelSenderoEnUnMundoGenerado) {
    const ResultadoSendero r = generar_mundo(5);
    const Vegetacion::Cercania cerca = Vegetacion::cerca_del_sendero(r.filas, Vegetacion::RADIO_CERCA);
    for (int y = 0; y < r.alto; ++y) {
        for (int x = 0; x < r.ancho; ++x) {
            bool esperado = false;
            // The slow way as a reference: look through the 9 × 9 window round the cell for
            // walkable ground. Its 4 is written out, so a change of RADIO_CERCA fails here too.
            for (int v = y - 4; v <= y + 4 && !esperado; ++v)
                for (int w = x - 4; w <= x + 4 && !esperado; ++w)
                    esperado = w >= 0 && v >= 0 && w < r.ancho && v < r.alto && Grilla::caminable(en(r.filas, {w, v}));
            EXPECT_EQ(cerca.contiene({x, y}), esperado) << "(" << x << ", " << y << ")";
        }
    }
}

TEST(Vegetacion, OrillaEsParedConVecinoMojado) {
    // Only the four side neighbours count. (0, 1) has water diagonally at (1, 0) and is no bank,
    // and (−1, 3) is none either, although (0, 3) beside it is water.
    const Filas filas = {
        "#~#.",
        "##y#",
        "#..#",
        "~###",
    };
    EXPECT_TRUE(Vegetacion::es_orilla(filas, {0, 0}));   // water east
    EXPECT_TRUE(Vegetacion::es_orilla(filas, {2, 0}));   // water west and caiman south
    EXPECT_TRUE(Vegetacion::es_orilla(filas, {1, 1}));   // water north, caiman east
    EXPECT_TRUE(Vegetacion::es_orilla(filas, {0, 2}));   // water south
    EXPECT_FALSE(Vegetacion::es_orilla(filas, {0, 1}));  // water only across a corner
    EXPECT_FALSE(Vegetacion::es_orilla(filas, {3, 3}));
    EXPECT_FALSE(Vegetacion::es_orilla(filas, {1, 2}));  // floor is never a bank
    EXPECT_FALSE(Vegetacion::es_orilla(filas, {3, 0}));
    EXPECT_FALSE(Vegetacion::es_orilla(filas, {-1, 3}));  // outside the grid
}

// ---- the draws of one cell ----

TEST(Vegetacion, SemillaDeLaVegetacion) {
    // The seed is the screen seed × 977 plus the world number × 13: for 1970 and world 1 that is
    // 1924690 + 13 = 1924703.
    EXPECT_EQ(Vegetacion::semilla_de(1970, 1), 1970u * 977u + 13u);
    EXPECT_EQ(Vegetacion::semilla_de(0, 8), 104u);
    // A negative screen seed wraps around instead of overflowing.
    EXPECT_EQ(Vegetacion::semilla_de(-1, 0), uint64_t(0) - 977u);
}

// A lone wall cell far from any trail: two jitters, then the 0.35 draw, then
// the choice. It is dressed exactly when that draw is at most 0.35.
TEST(Vegetacion, ParedLejanaSeVisteSoloConSorteoHasta035) {
    const Filas filas = {"#"};
    int vestidas = 0, saltadas = 0;
    for (int64_t semilla = 0; semilla < 300; ++semilla) {
        Rng rng(Vegetacion::semilla_de(semilla, 1));
        const float jx = static_cast<float>(rng.randf_range(-0.7, 0.7));
        const float jz = static_cast<float>(rng.randf_range(-0.7, 0.7));
        const double tiro = rng.randf();
        const std::string_view esperada = tiro <= 0.35 ? Vegetacion::elegir(Vegetacion::mezclas(1).pared, rng) : "";

        Vegetacion veg(filas, 1, semilla, Mundos::registro(1), Mundos::perfil(1));
        veg.vegetacion();
        // A cell stays bare for two reasons, a draw above 0.35 or a choice that gives no species;
        // saltadas counts just the first.
        if (esperada.empty()) {
            EXPECT_TRUE(veg.plantas().empty()) << semilla;
            saltadas += tiro > 0.35;
            continue;
        }
        ASSERT_EQ(veg.plantas().size(), 1u) << semilla;
        const Vegetacion::Planta& p = veg.plantas()[0];
        EXPECT_EQ(p.especie, esperada);
        EXPECT_FLOAT_EQ(p.x, 0.5f * Vegetacion::CELDA + jx);
        EXPECT_FLOAT_EQ(p.z, 0.5f * Vegetacion::CELDA + jz);
        // On the wall's own top: the earth base and the mass the walls' generator drew first.
        Rng paredes(static_cast<uint64_t>(semilla * 31 + 7));
        // The factor lies between 0.88 and 1.12, so tops range from 1.1 + 2.2 = 3.3 to 1.1 + 2.8 =
        // 3.9; later tests rely on both ends.
        EXPECT_NEAR(p.base, 1.1f + 2.5f * static_cast<float>(paredes.randf_range(0.88, 1.12)), 1e-5f);
        EXPECT_GE(p.e, 0.85f);
        EXPECT_LE(p.e, 1.15f);
        ++vestidas;
    }
    // About 105 of the 300 seeds should pass the 0.35 draw and 195 fail it; these minimums make
    // sure that both branches ran.
    EXPECT_GT(vestidas, 40);
    EXPECT_GT(saltadas, 150);
}

// A wall cell next to the trail takes no 0.35 draw: the choice follows the jitters.
TEST(Vegetacion, ParedCercanaSiempreElige) {
    const Filas filas = {"#."};
    int vestidas = 0;
    for (int64_t semilla = 0; semilla < 200; ++semilla) {
        Rng rng(Vegetacion::semilla_de(semilla, 3));
        // Stand for the two jitters: their values do not matter here, but both draws must be spent
        // to reach the one that chooses.
        rng.randf();
        rng.randf();
        const std::string_view esperada = Vegetacion::elegir(Vegetacion::mezclas(3).pared, rng);

        Vegetacion veg(filas, 3, semilla, Mundos::registro(3), Mundos::perfil(3));
        veg.vegetacion();
        // The floor cell may grow a plant of its own, so the first plant counts as the wall's only
        // if it stands at (0, 0).
        const bool vestida = !veg.plantas().empty() && veg.plantas()[0].celda == Celda{0, 0};
        EXPECT_EQ(vestida, !esperada.empty()) << semilla;
        if (vestida) {
            EXPECT_EQ(veg.plantas()[0].especie, esperada);
            ++vestidas;
        }
    }
    EXPECT_GT(vestidas, 100);
}

// A bank: a draw below 0.5 grows grass on the bank's top, with a size factor
// in [0.5, 0.9]; ecosystem 1 grows undergrowth instead.
TEST(Vegetacion, OrillaSeVisteConLaMitadDeLosSorteos) {
    const Filas filas = {"#~"};
    for (int eco : {1, 2}) {
        int vestidas = 0;
        for (int64_t semilla = 0; semilla < 200; ++semilla) {
            // The world number feeds the seed and the ecosystem does not, so both rounds must
            // dress the wall for the same seeds and differ in the species.
            Rng rng(Vegetacion::semilla_de(semilla, 2));
            rng.randf();
            rng.randf();
            const bool esperada = rng.randf() < 0.5;

            Vegetacion veg(filas, 2, semilla, con_eco(eco, 2), Mundos::perfil(2));
            veg.vegetacion();
            const bool vestida = !veg.plantas().empty() && veg.plantas()[0].celda == Celda{0, 0};
            ASSERT_EQ(vestida, esperada) << semilla;
            if (!vestida) continue;
            ++vestidas;
            const Vegetacion::Planta& p = veg.plantas()[0];
            EXPECT_EQ(p.especie, eco == 1 ? "sotobosque" : "pastizal");
            EXPECT_FLOAT_EQ(p.base, Vegetacion::ALTO_ORILLA);
            EXPECT_GE(p.e, 0.5f);
            EXPECT_LE(p.e, 0.9f);
        }
        EXPECT_GT(vestidas, 70);
        EXPECT_LT(vestidas, 130);
    }
}

// ---- whole worlds ----

TEST(Vegetacion, RecargarDaLaMismaVegetacion) {
    for (int n = 1; n <= Mundos::CANTIDAD; ++n) {
        SCOPED_TRACE(n);
        const ResultadoSendero r = generar_mundo(n);
        Vegetacion una(r.filas, n, SEMILLA, Mundos::registro(n), Mundos::perfil(n));
        Vegetacion otra(r.filas, n, SEMILLA, Mundos::registro(n), Mundos::perfil(n));
        const std::vector<Piezas::Multi> primera = una.vegetacion();
        ASSERT_FALSE(primera.empty());
        EXPECT_TRUE(iguales(primera, otra.vegetacion()));
        // Building again on the same object starts from nothing pending.
        EXPECT_TRUE(iguales(primera, una.vegetacion()));
        // The seed is what makes it the same: another screen seed, other scenery.
        Vegetacion distinta(r.filas, n, SEMILLA + 1, Mundos::registro(n), Mundos::perfil(n));
        // The grid is still the one generated from SEMILLA, so the difference comes from the seed
        // given to the vegetation and not from another layout.
        EXPECT_FALSE(iguales(primera, distinta.vegetacion()));
    }
}

TEST(Vegetacion, SecoPedregosoYQuemadoNoPonenNadaEnElAgua) {
    Filas filas(12, std::string(12, '.'));
    for (int y = 3; y < 9; ++y) filas[static_cast<std::size_t>(y)] = "...~~~~~~...";
    for (int eco : {1, 4, 7, 8}) {
        int en_agua = 0;
        for (int64_t semilla = 0; semilla < 10; ++semilla) {
            // World number, profile and seeds are alike for all four ecosystems, so a difference
            // can come from the ecosystem alone.
            Vegetacion veg(filas, 4, semilla, con_eco(eco, 4), Mundos::perfil(4));
            veg.vegetacion();
            for (const Vegetacion::Planta& p : veg.plantas()) en_agua += Grilla::mojada(en(filas, p.celda));
        }
        if (eco == 1) EXPECT_GT(en_agua, 20);  // the same pond does get leaves elsewhere
        else EXPECT_EQ(en_agua, 0) << "eco " << eco;
    }
}

TEST(Vegetacion, AguaFlotaYPisoSobreElSuelo) {
    const ResultadoSendero r = generar_mundo(2);
    Vegetacion veg(r.filas, 2, SEMILLA, Mundos::registro(2), Mundos::perfil(2));
    veg.vegetacion();
    const Vegetacion::Mezclas m = Vegetacion::mezclas(2);
    int agua = 0, piso = 0;
    for (const Vegetacion::Planta& p : veg.plantas()) {
        const char ch = en(r.filas, p.celda);
        // Water has to be asked about first, since it counts as walkable too and would otherwise
        // be checked as floor. Plain walls match neither branch and are passed over.
        if (Grilla::mojada(ch)) {
            ++agua;
            EXPECT_TRUE(en_lista(m.agua, p.especie)) << p.especie;
            EXPECT_FLOAT_EQ(p.base, -0.29f);
            EXPECT_GE(p.e, 0.7f);
            EXPECT_LE(p.e, 1.1f);
        } else if (Grilla::caminable(ch)) {
            ++piso;
            EXPECT_TRUE(en_lista(m.piso, p.especie)) << p.especie;
            EXPECT_FLOAT_EQ(p.base, 0.0f);
            EXPECT_GE(p.e, 0.45f);
            EXPECT_LE(p.e, 0.75f);
        }
    }
    EXPECT_GT(agua, 0);
    EXPECT_GT(piso, 0);
}

TEST(Vegetacion, OrillasDelMundoUnoDanSotobosque) {
    const ResultadoSendero r = generar_mundo(1);
    Vegetacion veg(r.filas, 1, SEMILLA, Mundos::registro(1), Mundos::perfil(1));
    veg.vegetacion();
    int en_orilla = 0;
    for (const Vegetacion::Planta& p : veg.plantas()) {
        if (!Vegetacion::es_orilla(r.filas, p.celda)) continue;
        ++en_orilla;
        EXPECT_EQ(p.especie, "sotobosque");
        EXPECT_FLOAT_EQ(p.base, Vegetacion::ALTO_ORILLA);
    }
    EXPECT_GT(en_orilla, 5);
}

TEST(Vegetacion, ArenaDesnudaPeroLaCeldaDelJefeSeViste) {
    int jefe_vestido = 0;
    for (int64_t semilla = 1; semilla <= 40; ++semilla) {
        for (int n : {1, 4}) {
            const ResultadoSendero r = generar_mundo(n, semilla);
            // The boss's cell is not marked as sand. If it were, the rule that sand stays bare
            // would cover it, and the check for plants on it would contradict that rule.
            ASSERT_NE(en(r.filas, r.jefe), Grilla::ARENA);
            Vegetacion veg(r.filas, n, semilla, Mundos::registro(n), Mundos::perfil(n));
            veg.vegetacion();
            for (const Vegetacion::Planta& p : veg.plantas()) {
                EXPECT_NE(en(r.filas, p.celda), Grilla::ARENA) << p.celda.x << "," << p.celda.y;
                if (p.celda == r.jefe) {
                    ++jefe_vestido;
                    EXPECT_TRUE(en_lista(Vegetacion::mezclas(Mundos::registro(n).eco).piso, p.especie));
                    EXPECT_FLOAT_EQ(p.base, 0.0f);
                }
            }
        }
    }
    EXPECT_GT(jefe_vestido, 5);
}

TEST(Vegetacion, CadaMundoEnPocosLotes) {
    for (int64_t semilla : {SEMILLA, int64_t{7}, int64_t{-123456}}) {
        for (int n = 1; n <= Mundos::CANTIDAD; ++n) {
            const ResultadoSendero r = generar_mundo(n, semilla);
            Vegetacion veg(r.filas, n, semilla, Mundos::registro(n), Mundos::perfil(n));
            const std::vector<Piezas::Multi> lotes = veg.vegetacion();
            std::set<std::string> nombres;
            std::size_t piezas = 0;
            for (const Piezas::Multi& m : lotes) {
                EXPECT_EQ(m.nombre.rfind("Veg_", 0), 0u) << m.nombre;
                EXPECT_FALSE(m.transformadas.empty());
                nombres.insert(m.nombre);
                piezas += m.transformadas.size();
            }
            // A set drops duplicates, so equal sizes mean that no two batches share a name.
            EXPECT_EQ(nombres.size(), lotes.size()) << "mundo " << n;
            EXPECT_GE(lotes.size(), 3u) << "mundo " << n;
            EXPECT_LE(lotes.size(), 40u) << "mundo " << n;
            EXPECT_GT(piezas, 300u) << "mundo " << n;
            // The pieces leave with the result, so the builder holds nothing that a second build
            // on the same object would add to.
            EXPECT_TRUE(veg.piezas().lotes().empty());
        }
    }
}

TEST(Vegetacion, GrillasRotasNoRompen) {
    Vegetacion vacia({}, 1, SEMILLA, Mundos::registro(1), Mundos::perfil(1));
    EXPECT_TRUE(vacia.vegetacion().empty());
    EXPECT_TRUE(vacia.plantas().empty());

    // A short row reads as wall past its end; a long one is cut at the first row's width.
    const Filas rotas = {"#....#", "#.", "#....#~~~~", ""};
    // The first row makes the grid six wide: columns 2 to 5 of row 1 and the whole of row 3 become
    // wall, and the water past column 5 of row 2 is dropped, so no wall here is a bank.
    Vegetacion veg(rotas, 1, SEMILLA, Mundos::registro(1), Mundos::perfil(1));
    veg.vegetacion();
    for (const Vegetacion::Planta& p : veg.plantas()) {
        EXPECT_LT(p.celda.x, 6);
        if ((p.celda.y == 1 && p.celda.x >= 2) || p.celda.y == 3) {
            // AlturasDeParedes takes the seed before the world number, Vegetacion the other way
            // round; both are integers, so a swap would still compile.
            EXPECT_FLOAT_EQ(p.base, AlturasDeParedes(rotas, SEMILLA, 1).tope(p.celda));
            EXPECT_GE(p.base, 3.3f - 1e-5f);
        }
    }
}

// ---- standing on the wall's top ----

// A tree, a rock and a heron, each on a wall beside the arena (which stays
// bare), once on a wall at the low end of the walls' range and once on one at
// the high end: the piece that reaches lowest rests on that wall's own top.
struct CasoSobrePared {
    std::string_view especie;
    int mundo;
    // Chooses the end of the range: a wall top of 3.87 or more when true, of 3.33 or less when
    // false.
    bool alta;
};

void PrintTo(const CasoSobrePared& c, std::ostream* os) {
    *os << c.especie << " en el mundo " << c.mundo << (c.alta ? ", pared alta" : ", pared baja");
}

class SobreLaPared : public testing::TestWithParam<CasoSobrePared> {};

TEST_P(SobreLaPared, LaPiezaMasBajaDescansaEnElTopeDeSuPared) {
    const CasoSobrePared caso = GetParam();
    // One wall beside one arena cell. The arena stays bare, so plantas()[0], when there is one,
    // belongs to the wall.
    const Filas filas = {"#B"};
    // The first screen seed whose wall is within 3 cm of its end of the range
    // and grows the species.
    for (int64_t semilla = 0; semilla < 20000; ++semilla) {
        const float tope = AlturasDeParedes(filas, semilla, caso.mundo).tope({0, 0});
        // Tops run from 3.3 to 3.9. A wall of 3.5 is passed over in both cases; 3.31 serves the
        // low one and 3.88 the high one.
        if (caso.alta ? tope < 3.87f : tope > 3.33f) continue;
        Vegetacion veg(filas, caso.mundo, semilla, Mundos::registro(caso.mundo), Mundos::perfil(caso.mundo));
        const std::vector<Piezas::Multi> lotes = veg.vegetacion();
        if (veg.plantas().empty() || veg.plantas()[0].especie != caso.especie) continue;

        EXPECT_FLOAT_EQ(veg.plantas()[0].base, tope);
        // A unit shape turned only about the vertical reaches down half its height.
        float pie = std::numeric_limits<float>::max();
        for (const Piezas::Multi& lote : lotes)
            for (const engine::Transform3D& t : lote.transformadas) {
                // Half the height of a unit box under this basis: glm stores columns, so the y
                // parts of the three columns are what each axis adds to the vertical. A piece
                // scaled to height 2 with its centre at 5 has its foot at 4.
                const float medio_alto =
                    0.5f * (std::abs(t.basis[0].y) + std::abs(t.basis[1].y) + std::abs(t.basis[2].y));
                pie = std::min(pie, t.origin.y - medio_alto);
            }
        EXPECT_NEAR(pie, tope, 1e-4f) << "semilla " << semilla;
        // One fitting seed settles the case. Leaving the loop without one fails the test, so the
        // search cannot pass by checking nothing.
        return;
    }
    FAIL() << "no screen seed grows it on such a wall";
}

INSTANTIATE_TEST_SUITE_P(Vegetacion, SobreLaPared,
                         testing::Values(CasoSobrePared{"arbolAlto", 1, false}, CasoSobrePared{"arbolAlto", 1, true},
                                         CasoSobrePared{"roca", 7, false}, CasoSobrePared{"roca", 7, true},
                                         CasoSobrePared{"garza", 3, false}, CasoSobrePared{"garza", 3, true}));
