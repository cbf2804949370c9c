// Where controls end up: anchors, least sizes, boxes, centring, and the
// interface scale on windows of other sizes.
#include "engine/render/FontLibrary.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/CenterContainer.h"
#include "engine/ui/Spacer.h"
#include "tests/support/UiScene.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::UiScene;

namespace {

void expect_rect(Control& c, Rect2 want) {
    const Rect2 r = c.global_rect();
    EXPECT_FLOAT_EQ(r.position.x, want.position.x) << c.name();
    EXPECT_FLOAT_EQ(r.position.y, want.position.y) << c.name();
    EXPECT_FLOAT_EQ(r.size.x, want.size.x) << c.name();
    EXPECT_FLOAT_EQ(r.size.y, want.size.y) << c.name();
}

} // namespace

TEST(UiLayout, ColumnCentresItsItemsWithSeparationAndRowsCentreTheirButtons) {
    UiScene s;
    auto* column = s.add<BoxContainer>(Orientation::Vertical);
    column->set_full_rect();
    column->set_alignment(Align::Center);
    column->set_separation(14);
    auto* gap = column->add<Spacer>(glm::vec2(0, 100));
    auto* row = column->add<BoxContainer>(Orientation::Horizontal);
    row->set_alignment(Align::Center);
    row->set_separation(16);
    auto* a = row->add<Button>("A");
    auto* b = row->add<Button>("B");
    a->set_min_size({200, 60});
    b->set_min_size({200, 60});

    // 100 + 14 + 60 = 174 tall, centred in 720: from 273.
    expect_rect(*column, {{0, 0}, {1280, 720}});
    expect_rect(*gap, {{0, 273}, {1280, 100}});
    expect_rect(*row, {{0, 387}, {1280, 60}});
    // 200 + 16 + 200 = 416 wide, centred in 1280: from 432.
    expect_rect(*a, {{432, 387}, {200, 60}});
    expect_rect(*b, {{648, 387}, {200, 60}});

    // A hidden item takes no room: the row moves up to the centre by itself.
    gap->hide();
    expect_rect(*row, {{0, 330}, {1280, 60}});
}

TEST(UiLayout, SizeFlagsAndExpandShareABox) {
    UiScene s;
    auto* row = s.add<BoxContainer>(Orientation::Horizontal);
    row->place({10, 20}, {1000, 80});
    row->set_separation(0);
    auto* fixed = row->add<Spacer>(glm::vec2(100, 10));
    auto* wide = row->add<Spacer>(glm::vec2(100, 10));
    auto* small = row->add<Spacer>(glm::vec2(100, 30));
    wide->set_expand(true, false);
    small->set_size_flags(SizeFlag::Fill, SizeFlag::Center);

    expect_rect(*fixed, {{10, 20}, {100, 80}});   // fills across
    expect_rect(*wide, {{110, 20}, {800, 80}});   // takes all the spare room
    expect_rect(*small, {{910, 45}, {100, 30}});  // at its least height, in the middle
}

TEST(UiLayout, AnchoredControlsGrowToTheirLeastSizeTheWayTheyAreTold) {
    UiScene s;
    // A column at the bottom centre, growing upwards and to both sides, 22 above the edge.
    auto* bottom = s.add<Control>("bottom");
    bottom->set_anchors({0.5f, 1.0f}, {0.5f, 1.0f}, {0, -22}, {0, -22});
    bottom->set_grow(Grow::Both, Grow::Begin);
    bottom->set_min_size({300, 100});
    expect_rect(*bottom, {{490, 598}, {300, 100}});

    // Placed, growing right and down by default.
    auto* placed = s.add<Control>("placed");
    placed->place({18, 16}, {10, 10});
    placed->set_min_size({120, 52});
    expect_rect(*placed, {{18, 16}, {120, 52}});

    // A child anchored on its parent's rectangle.
    auto* child = placed->add<Control>("child");
    child->set_anchors({1, 0}, {1, 1}, {-20, 0}, {0, 0});
    expect_rect(*child, {{118, 16}, {20, 52}});
}

TEST(UiLayout, CentringContainerKeepsChildrenAtTheirLeastSize) {
    UiScene s;
    auto* center = s.add<CenterContainer>();
    center->set_full_rect();
    auto* box = center->add<Spacer>(glm::vec2(420, 70));
    expect_rect(*box, {{430, 325}, {420, 70}});
}

TEST(UiLayout, TextSetsTheLeastSizeAndAChangeLaysOutAgain) {
    if (!FontLibrary::shared().regular()) GTEST_SKIP() << "no font on this machine";
    UiScene s;
    auto* row = s.add<BoxContainer>(Orientation::Horizontal);
    row->set_full_rect();
    row->set_alignment(Align::Center);
    auto* button = row->add<Button>("OK");
    button->set_text_size(24);
    const float short_width = button->rect().size.x;
    button->set_text("  JUGADOR: ALGUIEN CON NOMBRE LARGO  ");
    const Rect2 r = button->global_rect();
    EXPECT_GT(r.size.x, short_width + 200);
    EXPECT_NEAR(r.position.x + r.size.x * 0.5f, 640.0f, 0.5f);  // still centred

    // An empty label keeps one line's height: a gap that grows with its size.
    auto* small_gap = s.add<Label>("", 6.0f);
    auto* big_gap = s.add<Label>("", 10.0f);
    EXPECT_EQ(small_gap->minimum_size().x, 0.0f);
    EXPECT_GT(small_gap->minimum_size().y, 5.0f);
    EXPECT_GT(big_gap->minimum_size().y, small_gap->minimum_size().y);
}

TEST(UiLayout, InterfaceScaleKeepsTheReferenceScreenInsideAnyWindow) {
    struct Case {
        glm::ivec2 window;
        float scale;
        glm::vec2 screen;
    };
    const Case cases[] = {
        {{1280, 720}, 1.0f, {1280, 720}},
        {{1920, 1080}, 1.5f, {1280, 720}},
        {{640, 360}, 0.5f, {1280, 720}},
        {{1024, 768}, 0.8f, {1280, 960}},             // taller: more room below and above
        {{2560, 1080}, 1.5f, {2560 / 1.5f, 720}},     // wider: more room at the sides
        {{1080, 2340}, 1080 / 1280.0f, {1280, 2340 / (1080 / 1280.0f)}},  // a phone upright
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Gui::scale_for(c.window), c.scale) << c.window.x << "x" << c.window.y;
        const glm::vec2 screen = Gui::interface_size_for(c.window);
        EXPECT_NEAR(screen.x, c.screen.x, 0.01f) << c.window.x << "x" << c.window.y;
        EXPECT_NEAR(screen.y, c.screen.y, 0.01f) << c.window.x << "x" << c.window.y;
    }
    EXPECT_GT(Gui::scale_for({0, 0}), 0.0f);  // a minimised window divides by nothing
}

TEST(UiLayout, ABiggerWindowShowsTheSameLayoutScaledAndClicksLandOnIt) {
    UiScene s;
    auto* row = s.add<BoxContainer>(Orientation::Horizontal);
    row->set_full_rect();
    row->set_alignment(Align::Center);
    auto* button = row->add<Button>("B");
    button->set_min_size({200, 60});
    button->set_size_flags(SizeFlag::Fill, SizeFlag::Center);
    int presses = 0;
    button->pressed.connect([&] { ++presses; });

    s.platform.set_window_size({1920, 1080});
    expect_rect(*button, {{540, 330}, {200, 60}});  // laid out again, in interface units
    // Its right edge lies at window pixel 740 × 1.5 = 1110.
    s.click({1105, 540});
    EXPECT_EQ(presses, 1);
    s.click({1115, 540});
    EXPECT_EQ(presses, 1);
}
