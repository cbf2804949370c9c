/*
 * Draws one frame through a backend with no output and reads the canvas's vertices and batches to
 * check where a picture lands, its colour and its texture.
 */
#include "engine/ui/TextureRect.h"

#include "engine/render/NullBackend.h"
#include "engine/render/Renderer.h"
#include "tests/support/UiScene.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(UiTextureRect, DrawsItsPictureFittedAndTintedInItsRectangleAndNothingWithoutOne) {
    testing_support::UiScene s;
    Renderer renderer(s.tree, std::make_unique<NullBackend>());
    auto wide = std::make_shared<Texture>(200, 100);
    auto* picture = s.add<TextureRect>(wide, TextureFit::Fit);
    picture->place({100, 50}, {100, 100});
    picture->set_tint({1.0f, 0.5f, 0.25f, 1.0f});
    picture->set_modulate({1.0f, 1.0f, 1.0f, 0.5f});
    auto* empty = s.add<TextureRect>();
    empty->set_full_rect();
    EXPECT_EQ(empty->mouse_filter(), MouseFilter::Ignore);  // never in the way of a click

    renderer.draw_frame();
    const auto& v = renderer.canvas().vertices();
    ASSERT_EQ(v.size(), 4u);  // the empty one drew nothing
    // The 200 × 100 texture is halved to fit the width of 100. That leaves 50 of the height, 25
    // above and 25 below: 50 + 25 = 75.
    EXPECT_EQ(v[0].position, glm::vec2(100, 75));  // 100 × 50, centred in the square
    EXPECT_EQ(v[2].position, glm::vec2(200, 125));
    // Tint and modulate multiply, so alpha is 1.0 × 0.5.
    EXPECT_EQ(v[0].color, glm::vec4(1.0f, 0.5f, 0.25f, 0.5f));
    ASSERT_FALSE(renderer.canvas().batches().empty());
    EXPECT_EQ(renderer.canvas().batches().back().texture, wide);
}
