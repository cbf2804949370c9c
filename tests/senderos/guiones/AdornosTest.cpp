#include "senderos/guiones/Adornos.h"

#include "senderos/guiones/Vegetacion.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>
#include <string>

using engine::Rng;
using engine::Transform3D;
using senderos::Adornos;
using senderos::Mundos;
using senderos::Piezas;
using senderos::Vegetacion;

namespace {

constexpr float BASE = 3.2f;
constexpr float X = 10.0f;
constexpr float Z = 20.0f;

struct Pieza {
    std::string tipo;
    glm::vec3 color;
    Transform3D t;
};

// The pieces of one species built alone, in the order it laid them.
std::vector<Pieza> construir(std::string_view clave, float e, Rng& rng, int mundo = 1) {
    Piezas piezas;
    Adornos especies(Mundos::perfil(mundo), piezas);
    EXPECT_TRUE(especies.construir(std::string(Adornos::PREFIJO) + std::string(clave), X, Z, BASE, e, rng));
    // Batch by batch: the species' first piece opens the first batch, and in
    // a batch the pieces keep the order they were laid in.
    std::vector<Pieza> r;
    for (const Piezas::Lote& lote : piezas.lotes())
        for (const Transform3D& t : lote.transformadas) r.push_back({lote.tipo, lote.color, t});
    return r;
}

glm::vec3 medidas(const Transform3D& t) {
    return {glm::length(t.basis[0]), glm::length(t.basis[1]), glm::length(t.basis[2])};
}

// The highest point of the unit box the piece's primitive fits in.
float tope(const Transform3D& t) {
    return t.origin.y + 0.5f * (std::abs(t.basis[0].y) + std::abs(t.basis[1].y) + std::abs(t.basis[2].y));
}

// Every species any ecosystem can place.
std::vector<std::string> claves_de_las_mezclas() {
    std::vector<std::string> claves;
    for (int eco = 1; eco <= Mundos::CANTIDAD; ++eco) {
        const Vegetacion::Mezclas m = Vegetacion::mezclas(eco);
        for (Vegetacion::Lista lista : {m.pared, m.piso, m.agua})
            for (const Vegetacion::Opcion& o : lista)
                if (!o.especie.empty()) claves.emplace_back(o.especie);
    }
    return claves;
}

} // namespace

TEST(Adornos, CadaEspecieDeLasMezclasTieneSuConstructor) {
    for (const std::string& clave : claves_de_las_mezclas()) {
        SCOPED_TRACE(clave);
        EXPECT_TRUE(Adornos::existe("_esp_" + clave));
    }
    // The composed name is the only way in: a bare key calls nothing.
    EXPECT_FALSE(Adornos::existe("arbolAlto"));
}

TEST(Adornos, NombreDesconocidoNoConstruyeNiSortea) {
    Piezas piezas;
    Adornos especies(Mundos::perfil(1), piezas);
    Rng rng(5), testigo(5);
    EXPECT_FALSE(especies.construir("_esp_baobab", X, Z, BASE, 1.0f, rng));
    EXPECT_FALSE(especies.construir("", X, Z, BASE, 1.0f, rng));
    EXPECT_TRUE(piezas.lotes().empty());
    EXPECT_EQ(rng.next_u32(), testigo.next_u32());
}

struct CasoPiezas {
    const char* clave;
    int minimo;
    int maximo;
};

void PrintTo(const CasoPiezas& c, std::ostream* os) { *os << c.clave; }

class PiezasDeEspecie : public testing::TestWithParam<CasoPiezas> {};

// Counts pin the look: 7 fronds on a pindó, 8 on a karanday, 6 to 11 reeds...
// Every piece stays near the point and no size is degenerate.
TEST_P(PiezasDeEspecie, CantidadYLugar) {
    const CasoPiezas& caso = GetParam();
    Rng rng(77);
    int menos = std::numeric_limits<int>::max(), mas = 0;
    for (int i = 0; i < 60; ++i) {
        const std::vector<Pieza> piezas = construir(caso.clave, 1.15f, rng);
        menos = std::min(menos, static_cast<int>(piezas.size()));
        mas = std::max(mas, static_cast<int>(piezas.size()));
        for (const Pieza& p : piezas) {
            EXPECT_LT(glm::length(glm::vec2(p.t.origin.x - X, p.t.origin.z - Z)), 3.0f) << caso.clave;
            EXPECT_GT(p.t.origin.y, BASE - 1.0f) << caso.clave;
            EXPECT_GT(std::abs(glm::determinant(p.t.basis)), 1e-5f) << caso.clave;
        }
    }
    EXPECT_EQ(menos, caso.minimo) << caso.clave;
    EXPECT_EQ(mas, caso.maximo) << caso.clave;
}

INSTANTIATE_TEST_SUITE_P(
    Adornos, PiezasDeEspecie,
    testing::Values(CasoPiezas{"arbolAlto", 3, 3}, CasoPiezas{"pindo", 8, 8}, CasoPiezas{"helecho", 6, 6},
                    CasoPiezas{"sotobosque", 3, 3}, CasoPiezas{"arbolSeco", 7, 7}, CasoPiezas{"garza", 5, 5},
                    CasoPiezas{"camalote", 4, 4}, CasoPiezas{"irupe", 2, 2}, CasoPiezas{"totora", 6, 11},
                    CasoPiezas{"pastizal", 1, 1}, CasoPiezas{"quebracho", 2, 2}, CasoPiezas{"paloBorracho", 3, 3},
                    CasoPiezas{"cardon", 1, 3}, CasoPiezas{"mata", 4, 4}, CasoPiezas{"ramaSeca", 2, 2},
                    CasoPiezas{"troncoGigante", 4, 4}, CasoPiezas{"guembe", 4, 4}, CasoPiezas{"dosel", 1, 1},
                    CasoPiezas{"liana", 1, 1}, CasoPiezas{"karanday", 9, 9}, CasoPiezas{"mesa", 2, 2},
                    CasoPiezas{"roca", 1, 1}, CasoPiezas{"pedregal", 3, 3}, CasoPiezas{"cueva", 2, 2},
                    CasoPiezas{"arbolPelado", 3, 3}, CasoPiezas{"troncoQuemado", 2, 3}, CasoPiezas{"tocon", 1, 1},
                    CasoPiezas{"humo", 4, 4}),
    [](const testing::TestParamInfo<CasoPiezas>& i) { return std::string(i.param.clave); });

// The main upright piece of a species: a trunk, column, stem or block.
struct CasoTronco {
    const char* clave;
    const char* tipo;
    float alto_min;  // times e
    float alto_max;  // times e
    float grueso;    // times e; 0 where the look fixes no thickness
};

void PrintTo(const CasoTronco& c, std::ostream* os) { *os << c.clave; }

class TroncoDeEspecie : public testing::TestWithParam<CasoTronco> {};

TEST_P(TroncoDeEspecie, MedidasPrincipales) {
    const CasoTronco& caso = GetParam();
    Rng rng(1234);
    float menor = 1e9f, mayor = 0.0f;
    for (float e : {0.85f, 1.0f, 1.15f}) {
        for (int i = 0; i < 80; ++i) {
            const std::vector<Pieza> piezas = construir(caso.clave, e, rng);
            ASSERT_FALSE(piezas.empty());
            const Pieza& tronco = piezas.front();
            EXPECT_EQ(tronco.tipo, caso.tipo);
            const glm::vec3 m = medidas(tronco.t);
            const float alto = m.y / e;
            menor = std::min(menor, alto);
            mayor = std::max(mayor, alto);
            if (caso.grueso > 0) {
                EXPECT_NEAR(m.x, caso.grueso * e, 1e-4f) << caso.clave;
            }
            // It stands on the ground: centred at half its height.
            EXPECT_NEAR(tronco.t.origin.y, BASE + m.y / 2, 1e-4f) << caso.clave;
        }
    }
    EXPECT_GE(menor, caso.alto_min - 1e-4f);
    EXPECT_LE(mayor, caso.alto_max + 1e-4f);
    // The draws spread over most of the range (a fixed size would fail here).
    EXPECT_LT(menor, caso.alto_min + 0.15f * (caso.alto_max - caso.alto_min) + 1e-4f);
    EXPECT_GT(mayor, caso.alto_max - 0.15f * (caso.alto_max - caso.alto_min) - 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Adornos, TroncoDeEspecie,
    testing::Values(CasoTronco{"arbolAlto", "cil", 2.6f, 4.2f, 0.75f}, CasoTronco{"pindo", "cil", 2.8f, 4.4f, 0.46f},
                    CasoTronco{"helecho", "cil", 0.5f, 0.95f, 0.0f}, CasoTronco{"arbolSeco", "cil", 2.4f, 4.0f, 0.58f},
                    CasoTronco{"quebracho", "cil", 1.6f, 2.6f, 1.1f}, CasoTronco{"cardon", "cil", 1.3f, 2.4f, 0.58f},
                    CasoTronco{"troncoGigante", "cil", 4.0f, 6.0f, 1.55f}, CasoTronco{"mesa", "caja", 1.2f, 2.6f, 0.0f},
                    CasoTronco{"arbolPelado", "cil", 2.0f, 3.4f, 0.0f}, CasoTronco{"tocon", "cil", 0.45f, 1.1f, 0.95f},
                    // Its size comes from e alone.
                    CasoTronco{"karanday", "cil", 3.4f, 3.4f, 0.44f}),
    [](const testing::TestParamInfo<CasoTronco>& i) { return std::string(i.param.clave); });

TEST(Adornos, KarandaySinSorteo) {
    Rng rng(9), testigo(9);
    const std::vector<Pieza> piezas = construir("karanday", 1.1f, rng);
    EXPECT_EQ(rng.next_u32(), testigo.next_u32());
    EXPECT_NEAR(medidas(piezas.front().t).y, 3.4f * 1.1f, 1e-5f);
    // The eight fronds sit at the top of the trunk, in `copa`.
    for (std::size_t i = 1; i < piezas.size(); ++i) {
        EXPECT_EQ(piezas[i].tipo, "caja");
        EXPECT_EQ(piezas[i].color, Mundos::perfil(1).copa);
        EXPECT_NEAR(piezas[i].t.origin.y, BASE + 3.4f * 1.1f, 1e-4f);
    }
}

TEST(Adornos, ColoresDelPerfil) {
    // World 7's profile: stones and the mesa block in `tierra`, the cap in `tronco`.
    const Mundos::Perfil& p = Mundos::perfil(7);
    Rng rng(3);
    const std::vector<Pieza> mesa = construir("mesa", 1.0f, rng, 7);
    EXPECT_EQ(mesa[0].color, p.tierra);
    EXPECT_EQ(mesa[1].color, p.tronco);
    const std::vector<Pieza> cueva = construir("cueva", 1.0f, rng, 7);
    EXPECT_EQ(cueva[0].color, p.tierra);
    EXPECT_EQ(cueva[1].color, Adornos::BOCA_CUEVA);
    // The opening is on the south face (z grows south).
    EXPECT_NEAR(cueva[1].t.origin.z, Z + medidas(cueva[0].t).z / 2, 1e-4f);
    for (const Pieza& pz : construir("garza", 1.0f, rng, 7)) EXPECT_EQ(pz.color, Adornos::BLANCO);
    for (const Pieza& pz : construir("camalote", 1.0f, rng, 7)) EXPECT_EQ(pz.color, Adornos::AGUA_HOJA);
}

TEST(Adornos, GarzaDeSuAltura) {
    Rng rng(21);
    for (int i = 0; i < 50; ++i) {
        float alto = 0.0f;
        for (const Pieza& p : construir("garza", 1.0f, rng)) alto = std::max(alto, tope(p.t) - BASE);
        EXPECT_GE(alto, 0.9f - 1e-4f);
        EXPECT_LE(alto, 1.3f + 1e-4f);
    }
}

TEST(Adornos, HumoCreceSubeYDerivaAlEste) {
    Rng rng(1), testigo(1);
    const float e = 1.0f;
    const std::vector<Pieza> humo = construir("humo", e, rng);
    EXPECT_EQ(rng.next_u32(), testigo.next_u32());
    ASSERT_EQ(humo.size(), 4u);
    EXPECT_NEAR(medidas(humo.front().t).x, 0.55f * e, 1e-4f);
    EXPECT_NEAR(medidas(humo.back().t).x, 1.7f * e, 1e-4f);
    EXPECT_NEAR(humo.front().t.origin.y, BASE + 0.9f, 1e-4f);
    EXPECT_NEAR(humo.back().t.origin.y, BASE + 5.5f, 1e-4f);
    EXPECT_NEAR(humo.back().t.origin.x, X + 1.1f, 1e-4f);
    for (std::size_t i = 1; i < humo.size(); ++i) {
        EXPECT_GT(humo[i].t.origin.y, humo[i - 1].t.origin.y);
        EXPECT_GE(humo[i].t.origin.x, humo[i - 1].t.origin.x);
    }
}

TEST(Adornos, TroncoQuemadoTendido) {
    Rng rng(8);
    int con_gancho = 0;
    for (int i = 0; i < 200; ++i) {
        const std::vector<Pieza> piezas = construir("troncoQuemado", 1.0f, rng);
        const Transform3D& tronco = piezas.front().t;
        const glm::vec3 m = medidas(tronco);
        EXPECT_NEAR(m.x, 0.68f, 1e-4f);
        EXPECT_GE(m.y, 2.2f - 1e-4f);
        EXPECT_LE(m.y, 4.3f + 1e-4f);
        // Its length runs almost level: raised at one end, only slightly.
        const glm::vec3 eje = glm::normalize(tronco.basis[1]);
        EXPECT_GT(eje.y, 0.0f);
        EXPECT_LT(eje.y, std::sin(0.17f));
        if (piezas.size() == 3) ++con_gancho;
    }
    // The snag stands beside three logs in five.
    EXPECT_GT(con_gancho, 95);
    EXPECT_LT(con_gancho, 145);
}
