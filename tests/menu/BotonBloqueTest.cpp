// The block-letter buttons: the thickened glyphs and the blocks built from
// them, and the lift, tilt and sink that follow the pointer and the focus.
#include "menu/BotonBloque.h"

#include "engine/render/Camera3D.h"
#include "engine/render/MultiMeshInstance3D.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/TextureRect.h"
#include "engine/render/OffscreenView.h"
#include "tests/support/UiScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using menu::BotonBloque;
using testing_support::center_of;

namespace {

struct Cuenta {
    int tramos = 0, celdas = 0, frentes = 0;
};
Cuenta contar(const std::string& palabra) {
    Cuenta c;
    for (const BotonBloque::Bloque& b : BotonBloque::bloques(palabra)) {
        c.tramos += b.cara == BotonBloque::Cara::Fondo;
        c.frentes += b.cara == BotonBloque::Cara::Frente;
        c.celdas += b.cara == BotonBloque::Cara::Interior;
    }
    return c;
}

std::string fila(const BotonBloque::Gruesa& g, int f) {
    std::string s;
    for (bool lleno : g[size_t(f)]) s += lleno ? '#' : '.';
    return s;
}

} // namespace

TEST(BotonBloque, BothMenuWordsNeedTheirRunsAndCells) {
    const struct {
        const char* palabra;
        int tramos, celdas;
    } casos[] = {{"RIVERA", 129, 637}, {"SENDERO", 150, 770}};
    for (const auto& c : casos) {
        const Cuenta n = contar(c.palabra);
        EXPECT_EQ(n.tramos, c.tramos) << c.palabra;
        EXPECT_EQ(n.frentes, c.tramos) << c.palabra;  // a face for every depth block
        EXPECT_EQ(n.celdas, c.celdas) << c.palabra;
    }
    // Both are seen from 30 units away.
    EXPECT_FLOAT_EQ(BotonBloque::distancia_camara(6), 30.0f);
    EXPECT_FLOAT_EQ(BotonBloque::distancia_camara(7), 30.0f);
    EXPECT_FLOAT_EQ(BotonBloque::distancia_camara(12), 0.64f * 143 * 0.5f);  // a long word moves it back
}

TEST(BotonBloque, AGlyphCellBecomesAThreeCellStrokeOverlappingItsNeighbours) {
    const BotonBloque::Gruesa r = BotonBloque::_gruesa(*BotonBloque::glifo('R'));
    EXPECT_EQ(fila(r, 0), "#########..");
    EXPECT_EQ(fila(r, 1), "#########..");
    EXPECT_EQ(fila(r, 2), "###########");
    EXPECT_EQ(fila(r, 3), "###.....###");
    EXPECT_EQ(fila(r, 14), "###.....###");
    // "I": one cell in the middle of a row makes columns 4 to 6.
    const BotonBloque::Gruesa i = BotonBloque::_gruesa(*BotonBloque::glifo('I'));
    EXPECT_EQ(fila(i, 7), "....###....");
    // Outside the glyph nothing is filled.
    EXPECT_TRUE(BotonBloque::_hay(r, 0, 0));
    EXPECT_FALSE(BotonBloque::_hay(r, -1, 0));
    EXPECT_FALSE(BotonBloque::_hay(r, 0, -1));
    EXPECT_FALSE(BotonBloque::_hay(r, 15, 0));
    EXPECT_FALSE(BotonBloque::_hay(r, 2, 11));
    EXPECT_EQ(BotonBloque::glifo('X'), nullptr);
}

TEST(BotonBloque, AMissingLetterLeavesAGapOfOneLettersWidth) {
    const auto r = BotonBloque::bloques("R");
    const auto rxr = BotonBloque::bloques("RXR");
    ASSERT_EQ(rxr.size(), 2 * r.size());
    // The word is 35 cells wide against 11: the first R starts 12 cells further
    // left, the second 12 further right, 24 after the first.
    const float paso = 12 * BotonBloque::T;
    for (size_t k = 0; k < r.size(); ++k) {
        EXPECT_NEAR(rxr[k].centro.x, r[k].centro.x - paso, 1e-4f) << k;
        EXPECT_NEAR(rxr[r.size() + k].centro.x, r[k].centro.x + paso, 1e-4f) << k;
        EXPECT_EQ(rxr[r.size() + k].medida, r[k].medida);
    }
}

// "MENÚ" is four letters wide: Ú takes two bytes but one letter's place (a gap, like M).
TEST(BotonBloque, AWordCountsItsLettersAsCharactersNotBytes) {
    const auto menu = BotonBloque::bloques("MEN\u00da");
    const auto menx = BotonBloque::bloques("MENX");
    ASSERT_FALSE(menx.empty());
    EXPECT_EQ(BotonBloque::letras("MEN\u00da"), (std::vector<char32_t>{U'M', U'E', U'N', U'\u00da'}));
    ASSERT_EQ(menu.size(), menx.size());
    float corrida = 0.0f;  // the largest shift of a block between the two words
    for (size_t k = 0; k < menx.size(); ++k) {
        EXPECT_EQ(menu[k].cara, menx[k].cara) << k;
        EXPECT_EQ(menu[k].medida, menx[k].medida) << k;
        corrida = std::max(corrida, glm::length(menu[k].centro - menx[k].centro));
    }
    EXPECT_NEAR(corrida, 0.0f, 1e-4f);
}

TEST(BotonBloque, TheCornerCellOfAStrokeIsInsetOnItsTwoOuterSidesOnly) {
    // "I" alone: its top row runs over all 11 columns; the first inner cell is the corner.
    const auto bloques = BotonBloque::bloques("I");
    ASSERT_GE(bloques.size(), 3u);
    const BotonBloque::Bloque& fondo = bloques[0];
    EXPECT_EQ(fondo.cara, BotonBloque::Cara::Fondo);
    EXPECT_FLOAT_EQ(fondo.medida.x, 5.5f);
    EXPECT_FLOAT_EQ(fondo.centro.z, -2.0f);
    EXPECT_FLOAT_EQ(fondo.medida.z, 4.0f);
    EXPECT_FLOAT_EQ(fondo.centro.y, 3.5f);
    const BotonBloque::Bloque& esquina = bloques[2];
    EXPECT_EQ(esquina.cara, BotonBloque::Cara::Interior);
    EXPECT_NEAR(esquina.medida.x, 0.39f, 1e-5f);
    EXPECT_NEAR(esquina.medida.y, 0.39f, 1e-5f);
    // Pushed away from the left and top edges: right and down by half the rim.
    EXPECT_NEAR(esquina.centro.x, -2.75f + 0.25f + 0.055f, 1e-5f);
    EXPECT_NEAR(esquina.centro.y, 3.5f - 0.055f, 1e-5f);
    EXPECT_FLOAT_EQ(esquina.centro.z, 0.06f);
    // Its right neighbour (filled, row below filled too) is inset only at the top.
    const BotonBloque::Bloque& siguiente = bloques[3];
    EXPECT_NEAR(siguiente.medida.x, 0.5f, 1e-5f);
    EXPECT_NEAR(siguiente.medida.y, 0.39f, 1e-5f);
}

namespace {

struct DosBotones : testing_support::UiScene {
    BotonBloque* rivera = nullptr;
    BotonBloque* sendero = nullptr;
    DosBotones() {
        auto* caja = add<engine::BoxContainer>(engine::Orientation::Vertical);
        caja->set_full_rect();
        caja->set_separation(12.0f);
        rivera = caja->add<BotonBloque>("RIVERA");
        sendero = caja->add<BotonBloque>("SENDERO");
        frame();
    }
    // Frames until the letters' move is over, with the highest depth seen.
    float correr(double segundos, BotonBloque& b) {
        float mayor = b.profundidad();
        for (int i = 0; i < int(segundos * 60.0 + 0.5); ++i) {
            frame();
            mayor = std::max(mayor, b.profundidad());
        }
        return mayor;
    }
};

} // namespace

TEST(BotonBloque, ItsPrivateViewHoldsTheLettersInThreeBatches) {
    DosBotones s;
    engine::OffscreenView* vista = s.rivera->vista();
    ASSERT_NE(vista, nullptr);
    EXPECT_EQ(vista->size(), glm::ivec2(660, 132));
    EXPECT_EQ(vista->msaa_samples(), 4);
    EXPECT_TRUE(vista->transparent_background());
    const auto lotes = testing_support::all_of<engine::MultiMeshInstance3D>(*vista);
    ASSERT_EQ(lotes.size(), 3u);
    EXPECT_EQ(lotes[0]->instance_count() + lotes[1]->instance_count() + lotes[2]->instance_count(), 129u * 2 + 637u);
    EXPECT_EQ(lotes[0]->mesh(), lotes[2]->mesh());  // one unit cube for all
    EXPECT_GE(s.rivera->size().x, 330.0f);
    EXPECT_GE(s.rivera->size().y, 76.0f);
}

TEST(BotonBloque, ALongWordOfAccentedLettersIsSeenFromAsFarAsItsCharactersNeed) {
    testing_support::UiScene s;
    auto* b = s.add<BotonBloque>("\u00d1\u00c1\u00c9\u00cd\u00d3\u00da\u00d1\u00c1\u00c9\u00cd\u00d3\u00da");  // 12 letters, 24 bytes
    s.frame();
    ASSERT_NE(b->vista(), nullptr);
    const auto camaras = testing_support::all_of<engine::Camera3D>(*b->vista());
    ASSERT_EQ(camaras.size(), 1u);
    EXPECT_FLOAT_EQ(camaras[0]->position().z, BotonBloque::distancia_camara(12));
}

TEST(BotonBloque, HoverGivesTheFocusLiftsAndTiltsWithAnOvershootAndPressingSinks) {
    DosBotones s;
    s.move(center_of(*s.rivera));
    EXPECT_TRUE(s.rivera->has_focus());
    EXPECT_TRUE(s.rivera->encima());
    const float mayor = s.correr(0.2, *s.rivera);
    EXPECT_FLOAT_EQ(s.rivera->profundidad(), 0.8f);
    EXPECT_FLOAT_EQ(s.rivera->inclinacion(), -6.0f);
    EXPECT_GT(mayor, 0.85f);  // the back curve goes past the target first

    s.press(center_of(*s.rivera));
    EXPECT_TRUE(s.rivera->hundido());
    s.correr(0.2, *s.rivera);
    EXPECT_FLOAT_EQ(s.rivera->profundidad(), -1.2f);
    EXPECT_FLOAT_EQ(s.rivera->inclinacion(), 0.0f);
    // The picture sinks with the plate.
    EXPECT_FLOAT_EQ(s.rivera->cuadro()->rect().position.y, 9.0f);

    int apretado = 0;
    s.rivera->pressed.connect([&] { ++apretado; });
    s.release(center_of(*s.rivera));
    EXPECT_EQ(apretado, 1);
    s.correr(0.2, *s.rivera);
    EXPECT_FLOAT_EQ(s.rivera->profundidad(), 0.8f);  // back to over
    EXPECT_FLOAT_EQ(s.rivera->cuadro()->rect().position.y, 6.0f);
}

TEST(BotonBloque, ThePointerMovingToTheOtherButtonTakesTheFocusWithIt) {
    DosBotones s;
    s.move(center_of(*s.rivera));
    s.move(center_of(*s.sendero));
    EXPECT_TRUE(s.sendero->has_focus());
    EXPECT_FALSE(s.rivera->has_focus());
    EXPECT_FALSE(s.rivera->encima());
    s.correr(0.2, *s.sendero);
    EXPECT_FLOAT_EQ(s.rivera->profundidad(), 0.0f);
    EXPECT_FLOAT_EQ(s.sendero->profundidad(), 0.8f);
    // Leaving both leaves no focus and nothing over.
    s.move({5.0f, 710.0f});
    EXPECT_FALSE(s.sendero->encima());
    s.correr(0.2, *s.sendero);
    EXPECT_FLOAT_EQ(s.sendero->profundidad(), 0.0f);
    // The keyboard's focus looks the same as the pointer's.
    s.sendero->grab_focus();
    s.correr(0.2, *s.sendero);
    EXPECT_FLOAT_EQ(s.sendero->profundidad(), 0.8f);
}
