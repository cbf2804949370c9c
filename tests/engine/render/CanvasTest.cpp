/*
 * Draws into a Canvas and inspects the vertices, indices and batches it collects, with no window
 * or graphics device involved; the last two tests check the fonts that its text uses. Each canvas
 * is started with begin() and a size before anything is drawn. Positions are stored already
 * transformed, while a clip is stored with the batch, so a change of clip starts a new batch.
 */
#include "engine/render/Canvas.h"
#include "engine/render/Font.h"
#include "engine/render/FontLibrary.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

// Area covered at full strength: triangles whose corners are all opaque (the
// soft fringe's triangles have a transparent corner).
float solid_area(const Canvas& c) {
    float area = 0;
    const auto& v = c.vertices();
    for (size_t t = 0; t < c.indices().size(); t += 3) {
        const auto &a = v[c.indices()[t]], &b = v[c.indices()[t + 1]], &d = v[c.indices()[t + 2]];
        if (a.color.w < 1 || b.color.w < 1 || d.color.w < 1) continue;
        glm::vec2 e1 = b.position - a.position, e2 = d.position - a.position;
        area += std::abs(e1.x * e2.y - e1.y * e2.x) * 0.5f;
    }
    return area;
}

} // namespace

TEST(Canvas, ConcavePolygonsFillExactlyTheirArea) {
    struct Case {
        std::string name;
        std::vector<glm::vec2> points;
        float area;
    };
    // The first L is a 40 × 10 bar plus a 10 × 30 one, 400 + 300 = 700. An area of 0 asks the loop
    // below to work it out from the points.
    const Case cases[] = {
        {"L clockwise on screen", {{0, 0}, {40, 0}, {40, 10}, {10, 10}, {10, 40}, {0, 40}}, 700},
        {"L the other way", {{0, 40}, {10, 40}, {10, 10}, {40, 10}, {40, 0}, {0, 0}}, 700},
        {"the HUD's bolt", {{2, -9}, {-5, 1}, {-1, 1}, {-3, 9}, {5, -2}, {1, -2}}, 0},  // area from shoelace
        {"with a straight corner", {{0, 0}, {10, 0}, {20, 0}, {20, 20}, {0, 20}}, 400},
        {"star", {{50, 0}, {61, 35}, {98, 35}, {68, 57}, {79, 91}, {50, 70}, {21, 91}, {32, 57}, {2, 35}, {39, 35}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float expected = c.area;
        if (expected == 0) {
            // The shoelace sum, with the modulo joining the last point to the first. Its sign
            // depends on the winding, hence the abs(). For the bolt the terms add up to -105,
            // which gives an area of 52.5.
            for (size_t i = 0; i < c.points.size(); ++i) {
                glm::vec2 a = c.points[i], b = c.points[(i + 1) % c.points.size()];
                expected += a.x * b.y - b.x * a.y;
            }
            expected = std::abs(expected) * 0.5f;
        }
        Canvas canvas;
        canvas.begin({200, 200});
        canvas.draw_polygon(c.points, {1, 1, 1, 1});
        EXPECT_NEAR(solid_area(canvas), expected, expected * 1e-4f);
    }
}

// Each call has one thing wrong: points on one line, a NaN corner, a polyline of a single point, a
// negative radius, an infinite end angle, and pops with nothing pushed.
TEST(Canvas, DegenerateInputDrawsNothingAndDoesNotCrash) {
    Canvas canvas;
    canvas.begin({100, 100});
    const glm::vec2 line[] = {{0, 0}, {10, 10}, {20, 20}};
    const glm::vec2 bad[] = {{0, 0}, {std::nanf(""), 1}, {5, 5}};
    canvas.draw_polygon(line, {1, 1, 1, 1});
    canvas.draw_polygon(bad, {1, 1, 1, 1});
    canvas.draw_polyline(std::span<const glm::vec2>(line, 1), {1, 1, 1, 1}, 2);
    canvas.draw_circle({10, 10}, -3, {1, 1, 1, 1});
    canvas.draw_arc({10, 10}, 5, 0, std::numeric_limits<float>::infinity(), 10, {1, 1, 1, 1});
    canvas.pop_clip();
    canvas.pop_transform();
    // Measured before the text is drawn, because opaque glyphs would add to the solid area.
    EXPECT_EQ(solid_area(canvas), 0.0f);
    // Malformed UTF-8 draws replacement marks where the bytes were.
    EXPECT_GT(canvas.draw_text({0, 50}, "\xff\xfe ok \xc3", 12, {1, 1, 1, 1}), 0.0f);
}

TEST(Canvas, TransformsAndClipsApplyToWhatIsDrawn) {
    Canvas canvas;
    canvas.begin({100, 100});
    // A point p lands at p * 2 + (10, 20). The rectangle's corners (1, 1) and (4, 5) become (12,
    // 22) and (18, 30), and the clip of 10 × 10 at the origin becomes 20 × 20 at (10, 20).
    canvas.push_transform({10, 20}, {2, 2});
    canvas.push_clip({{0, 0}, {10, 10}});
    canvas.draw_rect({{1, 1}, {3, 4}}, {1, 0, 0, 1});
    ASSERT_EQ(canvas.batches().size(), 1u);
    EXPECT_EQ(canvas.batches()[0].clip, glm::ivec4(10, 20, 20, 20));
    EXPECT_EQ(canvas.vertices()[0].position, glm::vec2(12, 22));
    EXPECT_EQ(canvas.vertices()[2].position, glm::vec2(18, 30));
    canvas.pop_clip();
    canvas.pop_transform();
    canvas.draw_rect({{1, 1}, {1, 1}}, {1, 0, 0, 1});
    ASSERT_EQ(canvas.batches().size(), 2u);  // the clip ended: a new batch
    // A negative width marks a batch without a clip.
    EXPECT_LT(canvas.batches()[1].clip.z, 0);
    // A plain rectangle takes four vertices, so number 4 is the first corner of the second one,
    // now back at its untransformed place.
    EXPECT_EQ(canvas.vertices()[4].position, glm::vec2(1, 1));
}

// Shapes and text alternate here, so a batch break at either switch would raise the count above
// one.
TEST(Canvas, ShapesAndTextShareOneBatch) {
    Canvas canvas;
    canvas.begin({100, 100});
    canvas.draw_circle({50, 50}, 20, {1, 0, 0, 1});
    canvas.draw_text({10, 40}, "x 12", 20, {1, 1, 1, 1});
    canvas.draw_rounded_rect({{5, 5}, {60, 30}}, 8, {0, 0, 1, 1}, 3, {1, 1, 0, 1});
    canvas.draw_arc({50, 50}, 17, -1.57f, 2.0f, 28, {0, 1, 0, 1}, 4);
    EXPECT_EQ(canvas.batches().size(), 1u);
}

TEST(Fonts, EveryLetterTheGameShowsHasAGlyph) {
    Font* regular = FontLibrary::shared().regular();
    Font* bold = FontLibrary::shared().bold();
    ASSERT_NE(regular, nullptr) << "DejaVu Sans must be installed (fonts-dejavu-core)";
    ASSERT_NE(bold, nullptr);
    EXPECT_NE(regular, bold);
    const char32_t letters[] = {U'á', U'é', U'í', U'ó', U'ú', U'ñ', U'ü', U'¿', U'¡', U'Ã', U'Õ', U'Ĩ', U'Ỹ', U'♥', U'·', U'Á', U'É', U'Ú', U'Ñ'};
    for (char32_t cp : letters) {
        // A letter may come from the regular font itself or from a fallback font; only one that
        // neither can supply fails.
        EXPECT_TRUE(regular->has_glyph(cp) || FontLibrary::shared().fallback_for(cp, regular)) << "U+" << std::hex
                                                                                               << uint32_t(cp);
        // Drawn as itself, not as the replacement mark.
        EXPECT_GT(regular->glyph(cp, 24).advance, 0.0f);
    }
}

TEST(Fonts, MeasuredWidthAddsUpAndFollowsTheSize) {
    Font* f = FontLibrary::shared().regular();
    ASSERT_NE(f, nullptr);
    // The first part keeps its trailing space, so the two texts joined are exactly the sentence
    // measured next.
    const float a = f->measure("¿CÓMO TE ", 20), b = f->measure("LLAMÁS?", 20);
    EXPECT_NEAR(f->measure("¿CÓMO TE LLAMÁS?", 20), a + b, 1e-3f);
    EXPECT_NEAR(f->measure("Escribí un nombre", 40), 2.0f * f->measure("Escribí un nombre", 20), 0.5f);
    EXPECT_GT(f->measure("W", 20), f->measure("i", 20));
    EXPECT_EQ(f->measure("", 20), 0.0f);
    EXPECT_EQ(f->measure("abc", 0), 0.0f);
}
