/*
 * Checks how comun::Piezas gathers placed primitives into batches that share one kind and one
 * colour. The tests feed it through poner, look at the pending batches with lotes, and then either
 * hand them over with descargar or drop them with vaciar; both leave it empty and ready for new
 * pieces. The later tests turn to its static side: which primitive a kind name maps to, and how
 * the coarser meshes relate to the near one, judged by the triangles of the mesh that
 * senderos::Paisaje builds.
 */
#include "comun/Piezas.h"
#include "senderos/guiones/Paisaje.h"

#include "comun/Colores.h"

#include <gtest/gtest.h>

#include <ostream>

using engine::Transform3D;
using comun::Piezas;
using Forma = comun::Piezas::Forma;

namespace {

constexpr glm::vec3 TRONCO{0.408f, 0.29f, 0.196f};
constexpr glm::vec3 COPA{0.392f, 0.745f, 0.345f};

// The x coordinate doubles as the identity of a piece, so xs can tell which pieces landed in a
// batch and in what order.
Transform3D en(float x) { return Transform3D::translation({x, 0.0f, 0.0f}); }

std::vector<float> xs(const std::vector<Transform3D>& ts) {
    std::vector<float> r;
    for (const Transform3D& t : ts) r.push_back(t.origin.x);
    return r;
}

} // namespace

TEST(Piezas, MismoTipoYColorCompartenLoteEnOrdenDePrimerUso) {
    Piezas p;
    p.poner("cil", TRONCO, en(1));
    p.poner("esf", COPA, en(2));
    p.poner("cil", TRONCO, en(3));
    p.poner("cil", COPA, en(4));  // same kind, other colour: a batch of its own
    p.poner("esf", COPA, en(5));

    // An ASSERT, because the lines below index the batches and must not run on a shorter list.
    ASSERT_EQ(p.lotes().size(), 3u);
    EXPECT_EQ(p.lotes()[0].clave, "cil|" + comun::Colores::hex(TRONCO));
    EXPECT_EQ(p.lotes()[1].clave, "esf|" + comun::Colores::hex(COPA));
    EXPECT_EQ(p.lotes()[2].clave, "cil|" + comun::Colores::hex(COPA));
    EXPECT_EQ(xs(p.lotes()[0].transformadas), (std::vector<float>{1, 3}));
    EXPECT_EQ(xs(p.lotes()[1].transformadas), (std::vector<float>{2, 5}));
    EXPECT_EQ(xs(p.lotes()[2].transformadas), (std::vector<float>{4}));
    EXPECT_EQ(p.lotes()[2].tipo, "cil");
    EXPECT_EQ(p.lotes()[2].color, COPA);
    EXPECT_EQ(p.cantidad_de_piezas(), 5u);
}

TEST(Piezas, LaClaveEsElHexDelColor) {
    Piezas p;
    p.poner("caja", {0.5f, 0.5f, 0.5f}, en(1));
    // Closer than one step of 255: the same six digits, the same batch.
    p.poner("caja", {0.5001f, 0.5f, 0.5f}, en(2));
    // 0.52 * 255 = 132.6 lands on another step than the 127.5 of 0.5, so a second batch opens.
    p.poner("caja", {0.52f, 0.5f, 0.5f}, en(3));
    ASSERT_EQ(p.lotes().size(), 2u);
    // 0.5 * 255 = 127.5 is rounded up to 128, which is 80 in hex.
    EXPECT_EQ(p.lotes()[0].clave, "caja|808080");
    EXPECT_EQ(p.lotes()[0].transformadas.size(), 2u);
}

TEST(Piezas, DescargarNombraCadaLoteYNoDejaNadaPendiente) {
    Piezas p;
    p.poner("esf", COPA, en(1));
    p.poner("cil", TRONCO, en(2));
    p.poner("esf", COPA, en(3));

    const std::vector<Piezas::Multi> multis = p.descargar("Veg_");
    ASSERT_EQ(multis.size(), 2u);
    EXPECT_EQ(multis[0].nombre, "Veg_esf|" + comun::Colores::hex(COPA));
    EXPECT_EQ(multis[0].malla, Piezas::malla_de("esf"));
    EXPECT_EQ(multis[0].color, COPA);
    EXPECT_EQ(xs(multis[0].transformadas), (std::vector<float>{1, 3}));
    EXPECT_EQ(multis[1].nombre, "Veg_cil|" + comun::Colores::hex(TRONCO));
    EXPECT_EQ(multis[1].malla.forma, Forma::CILINDRO);
    EXPECT_TRUE(p.lotes().empty());
    // A second call returns nothing, so the same pieces are not handed over twice.
    EXPECT_TRUE(p.descargar("Veg_").empty());
}

TEST(Piezas, VaciarOlvidaLosLotes) {
    Piezas p;
    p.poner("esf", COPA, en(1));
    p.vaciar();
    EXPECT_TRUE(p.lotes().empty());
    p.poner("cil", TRONCO, en(2));
    ASSERT_EQ(p.lotes().size(), 1u);
    EXPECT_EQ(p.lotes()[0].tipo, "cil");
}

struct CasoMalla {
    const char* tipo;
    Piezas::Malla malla;
};

// GoogleTest finds this by argument lookup and names the case by its kind instead of dumping the
// bytes of the struct.
void PrintTo(const CasoMalla& c, std::ostream* os) { *os << c.tipo; }

class MallaDeTipo : public testing::TestWithParam<CasoMalla> {};

TEST_P(MallaDeTipo, PrimitivaDeLaForma) { EXPECT_EQ(Piezas::malla_de(GetParam().tipo), GetParam().malla); }

INSTANTIATE_TEST_SUITE_P(
    Piezas, MallaDeTipo,
    testing::Values(CasoMalla{"cil", {Forma::CILINDRO, 1.0f, 1.0f, 7, 0, 0}},
                    CasoMalla{"caja", {Forma::CAJA, 1.0f, 1.0f, 0, 0, 0}},
                    CasoMalla{"esf", {Forma::ESFERA, 1.0f, 1.0f, 0, 9, 5}},
                    // Any other kind is drawn as the sphere.
                    CasoMalla{"cono", {Forma::ESFERA, 1.0f, 1.0f, 0, 9, 5}},
                    CasoMalla{"", {Forma::ESFERA, 1.0f, 1.0f, 0, 9, 5}}));

// Triangles of a batch's primitive, as the world builds it.
size_t triangulos(const Piezas::Malla& m) { return senderos::Paisaje::malla_de(m)->triangle_count(); }

TEST(Piezas, LasMallasLejanasTienenMenosTriangulosCuantoMasChicas) {
    for (const char* tipo : {"cil", "esf"}) {
        const Piezas::Malla cerca = Piezas::malla_de(tipo);
        const std::vector<Piezas::Lejana> lejanas = Piezas::mallas_lejanas(cerca);
        ASSERT_EQ(lejanas.size(), 2u) << tipo;
        // Starts at the near mesh and then follows the levels, so a level must be strictly lighter
        // than the one before it, not just lighter than the near mesh.
        size_t antes = triangulos(cerca);
        // Larger than a real threshold, so the first level passes and sets the bound for the next.
        float pixeles = 1e9f;
        for (const Piezas::Lejana& l : lejanas) {
            EXPECT_EQ(l.malla.forma, cerca.forma) << tipo;
            EXPECT_LT(triangulos(l.malla), antes) << tipo;
            EXPECT_LT(l.pixeles, pixeles) << tipo;  // finest first
            antes = triangulos(l.malla);
            pixeles = l.pixeles;
        }
        // About half the segments at the first level.
        EXPECT_LE(triangulos(lejanas[0].malla) * 10, triangulos(cerca) * 8) << tipo;
    }
    // The cube has nothing to spare.
    EXPECT_TRUE(Piezas::mallas_lejanas(Piezas::malla_de("caja")).empty());
}
