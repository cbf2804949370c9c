#include "engine/core/SceneTree.h"
#include "engine/render/CanvasItem.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Draws a 1 × 1 square at its own origin, in a colour that names it.
struct Square : CanvasItem {
    float id;
    Square(float i, int z) : CanvasItem("Square"), id(i) { set_z_index(z); }
    void draw(Canvas& c) override { c.draw_rect({{0, 0}, {1, 1}}, {id, 0, 0, 1}); }
};

// The squares in drawing order: (id, where its first corner landed).
std::vector<std::pair<float, glm::vec2>> drawn(Renderer& r) {
    std::vector<std::pair<float, glm::vec2>> out;
    const auto& v = r.canvas().vertices();
    for (size_t i = 0; i < v.size(); i += 4) out.push_back({v[i].color.x, v[i].position});
    return out;
}

} // namespace

TEST(CanvasItems, DrawnByZThenTreeOrderWithPositionsAndZAddedDownTheTree) {
    SceneTree tree;
    Renderer renderer(tree, std::make_unique<NullBackend>());
    auto* hud = tree.root()->add<Square>(0.1f, 10);  // z 10
    hud->set_position({100, 0});
    auto* heart = hud->add<Square>(0.2f, 0);  // z 10 + 0, drawn after its parent
    heart->set_position({5, 7});
    tree.root()->add<Square>(0.3f, 0);  // the game's z 0: under the HUD although later in the tree
    auto* overlay = tree.root()->add<Square>(0.4f, 20);
    overlay->add<Square>(0.5f, -15);  // z 5: above the game, below the HUD
    auto* absolute = hud->add<Square>(0.6f, 1);
    absolute->set_z_relative(false);  // z 1, whatever its parent
    auto* hidden = tree.root()->add<Square>(0.7f, 0);
    hidden->hide();

    renderer.draw_frame();
    auto order = drawn(renderer);
    ASSERT_EQ(order.size(), 6u);
    const float want[] = {0.3f, 0.6f, 0.5f, 0.1f, 0.2f, 0.4f};
    for (size_t i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(order[i].first, want[i]) << i;
    EXPECT_EQ(order[3].second, glm::vec2(100, 0));
    EXPECT_EQ(order[4].second, glm::vec2(105, 7));  // the parent's position carries down
}

TEST(CanvasItems, PicturesFitCoverOrStretch) {
    Canvas c;
    c.begin({400, 400});
    auto wide = std::make_shared<Texture>(200, 100);  // 2:1
    const Rect2 square{{0, 0}, {100, 100}};
    c.draw_texture_rect(wide, square, {1, 1, 1, 1}, TextureFit::Fit);
    c.draw_texture_rect(wide, square, {1, 1, 1, 1}, TextureFit::Cover);
    c.draw_texture_rect(wide, square, {1, 1, 1, 1}, TextureFit::Stretch);
    const auto& v = c.vertices();
    ASSERT_EQ(v.size(), 12u);
    // Fit: the whole picture, 100 × 50, centred.
    EXPECT_EQ(v[0].position, glm::vec2(0, 25));
    EXPECT_EQ(v[2].position, glm::vec2(100, 75));
    EXPECT_EQ(v[0].uv, glm::vec2(0, 0));
    // Cover: the whole square, the middle half of the picture's width.
    EXPECT_EQ(v[4].position, glm::vec2(0, 0));
    EXPECT_EQ(v[6].position, glm::vec2(100, 100));
    EXPECT_FLOAT_EQ(v[4].uv.x, 0.25f);
    EXPECT_FLOAT_EQ(v[6].uv.x, 0.75f);
    EXPECT_FLOAT_EQ(v[6].uv.y, 1.0f);
    // Stretch: all of both.
    EXPECT_EQ(v[10].position, glm::vec2(100, 100));
    EXPECT_EQ(v[10].uv, glm::vec2(1, 1));
}

TEST(CanvasItems, ModulateMultipliesDownTheTreeAndAWhollyFadedItemDrawsNothing) {
    SceneTree tree;
    Renderer renderer(tree, std::make_unique<NullBackend>());
    auto* layer = tree.root()->add<Square>(1.0f, 0);
    layer->set_modulate({1.0f, 1.0f, 1.0f, 0.5f});
    auto* child = layer->add<Square>(0.8f, 0);
    child->set_modulate({0.5f, 1.0f, 1.0f, 0.5f});
    auto* faded = tree.root()->add<Square>(0.6f, 0);
    faded->set_modulate({1.0f, 1.0f, 1.0f, 0.0f});
    faded->add<Square>(0.4f, 0);  // under a faded item: faded too
    tree.root()->add<Square>(0.2f, 0);  // a sibling after them is untouched

    renderer.draw_frame();
    const auto& v = renderer.canvas().vertices();
    ASSERT_EQ(v.size(), 12u);
    EXPECT_EQ(v[0].color, glm::vec4(1.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_EQ(v[4].color, glm::vec4(0.4f, 0.0f, 0.0f, 0.25f));
    EXPECT_EQ(v[8].color, glm::vec4(0.2f, 0.0f, 0.0f, 1.0f));
}
