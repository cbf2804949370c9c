#include "GlTestContext.h"

#include "engine/core/Node3D.h"
#include "engine/render/Camera3D.h"
#include "engine/render/CanvasItem.h"
#include "engine/render/DirectionalLight3D.h"
#include "engine/render/Font.h"
#include "engine/render/MeshInstance3D.h"
#include "engine/render/MultiMeshInstance3D.h"
#include "engine/render/OffscreenView.h"
#include "engine/render/PointLight3D.h"
#include "engine/render/Primitives.h"
#include "engine/render/WorldEnvironment.h"

#include <glm/gtc/constants.hpp>

#include <functional>

using namespace engine;
using testing_support::GlScene;
using testing_support::near_color;

namespace {

class Render : public GlScene {
protected:
    void SetUp() override {
        GlScene::SetUp();
        if (IsSkipped()) return;
        world_ = tree_.root()->add<Node3D>("World");
        env_ = &world_->add<WorldEnvironment>("Env")->environment;
        camera_ = world_->add<Camera3D>("Camera");
        camera_->set_fov_degrees(60);
    }
    // A plain background and no light of its own: colours come out as set.
    void flat_environment(glm::vec3 background) {
        env_->background = Environment::Background::Color;
        env_->clear_color = glm::vec4(background, 1);
        env_->ambient_energy = 0;
    }
    // A dark blue background, some ambient light and a sun that casts shadows.
    DirectionalLight3D* shadowing_sun() {
        env_->background = Environment::Background::Color;
        env_->clear_color = glm::vec4(0.1f, 0.1f, 0.2f, 1);
        env_->ambient_energy = 0.3f;
        auto* sun = world_->add<DirectionalLight3D>("Sun");
        sun->set_rotation({glm::radians(-50.0f), glm::radians(30.0f), 0});
        sun->shadow_enabled = true;
        return sun;
    }
    // A black background, a little ambient light and a sun 60° up, shining
    // toward -z, whose shadows cover 30 m: a lit floor is 0.8 × (0.2 + sin 60°).
    void sun_60_degrees_up() {
        flat_environment({0, 0, 0});
        env_->ambient_energy = 0.2f;
        auto* sun = world_->add<DirectionalLight3D>("Sun");
        sun->set_rotation({glm::radians(-60.0f), 0, 0});
        sun->shadow_enabled = true;
        sun->shadow_distance = 30;
    }
    // Draws from now on through a GL backend of these settings and at this detail.
    void draw_with(GlBackend::Settings settings = {}, RenderDetail detail = RenderDetail::Fast) {
        auto backend = std::make_unique<GlBackend>(settings);
        backend->set_present_to_window(false);
        renderer_ = std::make_unique<Renderer>(tree_, std::move(backend), detail);
    }
    MeshInstance3D* add_mesh(const MeshPtr& mesh, glm::vec4 color, glm::vec3 at) {
        auto* m = world_->add<MeshInstance3D>("Mesh", mesh, Material::flat(color));
        m->set_position(at);
        return m;
    }
    Node3D* world_ = nullptr;
    Environment* env_ = nullptr;
    Camera3D* camera_ = nullptr;
};

// Draws through a callback on the canvas.
struct Painter : CanvasItem {
    std::function<void(Canvas&)> fn;
    explicit Painter(std::function<void(Canvas&)> f) : fn(std::move(f)) {}
    void draw(Canvas& c) override { fn(c); }
};

} // namespace

TEST_F(Render, SkyShowsItsZenithAboveAndItsNadirBelow) {
    env_->sky_top = {0.1f, 0.3f, 0.9f};
    env_->sky_horizon = {0.9f, 0.8f, 0.7f};
    env_->ground_horizon = {0.7f, 0.6f, 0.5f};
    env_->ground_bottom = {0.2f, 0.5f, 0.1f};
    camera_->set_fov_degrees(120);  // the frame's edges reach 60° above and below the horizon
    Image img = shoot();
    // Each edge row matches the blend for its own view direction, and the
    // middle row is the horizon itself.
    const float top = glm::radians(60.0f);
    EXPECT_TRUE(near_color(rgb(img, W / 2, 0), sky_color(*env_, {0, std::sin(top), -std::cos(top)}), 0.03f));
    EXPECT_TRUE(near_color(rgb(img, W / 2, H - 1), sky_color(*env_, {0, -std::sin(top), -std::cos(top)}), 0.03f));
    glm::vec3 up = rgb(img, W / 2, 0), down = rgb(img, W / 2, H - 1);
    EXPECT_LT(glm::distance(up, env_->sky_top), glm::distance(up, env_->sky_horizon));
    EXPECT_LT(glm::distance(down, env_->ground_bottom), glm::distance(down, env_->ground_horizon));

    camera_->look_at({0, 10, -0.001f});  // straight up: the zenith itself
    EXPECT_TRUE(near_color(rgb(shoot(), W / 2, H / 2), env_->sky_top, 0.02f));
    camera_->look_at({0, -10, -0.001f});
    EXPECT_TRUE(near_color(rgb(shoot(), W / 2, H / 2), env_->ground_bottom, 0.02f));
}

TEST_F(Render, FogPullsAFarBoxTowardTheFogColour) {
    flat_environment({0, 0, 0});
    env_->ambient_energy = 1;
    env_->ambient_color = {1, 1, 1};
    env_->fog_enabled = true;
    env_->fog_density = 0.05f;
    env_->fog_color = {0.2f, 0.4f, 0.9f};
    auto* near_box = add_mesh(primitives::box(), {1, 0.2f, 0.1f, 1}, {-1.2f, 0, -4});
    auto* far_box = add_mesh(primitives::box(), {1, 0.2f, 0.1f, 1}, {0, 0, -40});
    far_box->set_scale({12, 12, 1});
    (void)near_box;
    Image img = shoot();
    auto at = [&](glm::vec3 p) {
        glm::vec2 s = camera_->project_to_screen(p, {W, H});
        return rgb(img, int(s.x), int(s.y));
    };
    glm::vec3 near_px = at({-1.2f, 0, -3.5f}), far_px = at({3, 0, -39.5f});
    // visibility = exp(-density × distance): ~0.82 at 4 m (+ the half box), ~0.14 at 39.5 m.
    auto expect_fogged = [&](glm::vec3 px, float distance) {
        float v = std::exp(-0.05f * distance);
        EXPECT_TRUE(near_color(px, glm::mix(env_->fog_color, glm::vec3(1, 0.2f, 0.1f), v), 0.04f)) << distance;
    };
    expect_fogged(far_px, 39.5f);
    EXPECT_GT(near_px.x, far_px.x + 0.4f);
    EXPECT_GT(far_px.z, near_px.z + 0.4f);
}

TEST_F(Render, ALongFloorIsFoggedAsTheReferenceFogsIt) {
    // The fast path fogs small pieces per vertex; across a floor 60 m long,
    // its two triangles would bend the fog's curve into a straight line.
    flat_environment({0, 0, 0});
    env_->ambient_energy = 1;
    env_->fog_enabled = true;
    env_->fog_density = 0.05f;
    env_->fog_color = {0.2f, 0.4f, 0.9f};
    add_mesh(primitives::box({60, 1, 60}), {1, 0.2f, 0.1f, 1}, {0, -0.5f, -25});
    // And so would an unshaded one's.
    add_mesh(primitives::box({1, 1, 60}), {0.1f, 0.8f, 0.3f, 1}, {-2.5f, 0.5f, -25})->material()->unshaded = true;
    // Small boxes are fogged per vertex, and come out the same.
    for (int i = 0; i < 6; ++i) add_mesh(primitives::box(), {0.9f, 0.9f, 0.2f, 1}, {-3.0f + 1.2f * float(i), 0.5f, -4.0f - 5.0f * float(i)});
    camera_->set_position({0, 2, 2});
    camera_->look_at({0, 0, -10});
    Image fast = shoot();
    draw_with({}, RenderDetail::Full);
    EXPECT_LT(Image::share_differing(fast, shoot(), 3), 0.001);
}

TEST_F(Render, ASunLitFaceIsBrighterThanAFaceInShadow) {
    flat_environment({0, 0, 0});
    env_->ambient_energy = 0.2f;
    auto* sun = world_->add<DirectionalLight3D>("Sun");
    sun->set_rotation({glm::radians(-60.0f), 0, 0});  // from behind the camera's side, downward
    sun->energy = 1;
    sun->shadow_enabled = true;
    sun->shadow_distance = 30;
    auto* ground = add_mesh(primitives::box({40, 1, 40}), {0.8f, 0.8f, 0.8f, 1}, {0, -0.5f, 0});
    (void)ground;
    add_mesh(primitives::box({1, 4, 1}), {0.8f, 0.8f, 0.8f, 1}, {0, 2, 0});  // a post: its shadow falls toward -z
    camera_->set_position({9, 9, -1.5f});  // from the side, to see the ground behind the post
    camera_->look_at({0, 0, -1.5f});
    Image img = shoot();
    // Find the ground just beside the post (lit) and just behind it (in its shadow).
    auto ground_at = [&](glm::vec3 p) {
        glm::vec2 s = camera_->project_to_screen(p, {W, H});
        return rgb(img, static_cast<int>(s.x), static_cast<int>(s.y));
    };
    // The light falls 60° steep toward -z: the 4 m post's shadow reaches 2.3 m behind it.
    glm::vec3 lit = ground_at({2.5f, 0, -1.5f}), shaded = ground_at({0, 0, -1.6f});
    const float lit_expected = 0.8f * (0.2f + std::sin(glm::radians(60.0f)));
    EXPECT_NEAR(lit.y, lit_expected, 0.04f);
    EXPECT_NEAR(shaded.y, 0.8f * 0.2f, 0.05f);  // ambient only
    // A face turned from the sun gets ambient only too.
    sun->shadow_enabled = false;
    camera_->set_position({0, 2, -8});  // behind the post: its far side faces away from the light
    camera_->look_at({0, 2, 0});
    Image back = shoot();
    EXPECT_NEAR(rgb(back, W / 2, H / 2).y, 0.8f * 0.2f, 0.03f);
}

TEST_F(Render, AnEmissiveSphereShowsItsColour) {
    flat_environment({0, 0, 0});
    auto* ball = add_mesh(primitives::sphere(0.5f, 1, 16, 8), {0.95f, 0.47f, 0.16f, 1}, {0, 0, -3});
    ball->material()->emission = {0.95f, 0.47f, 0.16f};
    ball->material()->emission_energy = 1;
    ball->material()->color = {0, 0, 0, 1};  // all of its light is its own
    EXPECT_TRUE(near_color(rgb(shoot(), W / 2, H / 2), {0.95f, 0.47f, 0.16f}));
    // Unshaded shows the plain colour too, whatever the light.
    ball->material()->emission_energy = 0;
    ball->material()->color = {0.2f, 0.7f, 0.3f, 1};
    ball->material()->unshaded = true;
    EXPECT_TRUE(near_color(rgb(shoot(), W / 2, H / 2), {0.2f, 0.7f, 0.3f}));
}

TEST_F(Render, TransparentQuadsBlendFarFirst) {
    flat_environment({0, 0, 0});
    env_->ambient_energy = 1;
    env_->ambient_color = {1, 1, 1};
    // The near quad is added first: only sorting gets the order right.
    auto make_quad = [&](glm::vec4 color, float z) {
        auto* q = add_mesh(primitives::plane({4, 4}), color, {0, 0, z});
        q->set_rotation({glm::half_pi<float>(), 0, 0});  // facing the camera
        q->material()->blend = BlendMode::Alpha;
        q->material()->cull = CullMode::Disabled;
        q->material()->unshaded = true;
    };
    make_quad({1, 0, 0, 0.5f}, -3);
    make_quad({0, 0, 1, 0.5f}, -5);
    // Far blue over black, then near red over that: red 0.5, blue 0.25.
    EXPECT_TRUE(near_color(rgb(shoot(), W / 2, H / 2), {0.5f, 0, 0.25f}));
}

TEST_F(Render, TextMeasuredWidthMatchesItsInk) {
    flat_environment({0, 0, 0});
    const std::string text = "¡Una vida más!";
    float measured = 0;
    Font* font = nullptr;
    tree_.root()->add<Painter>([&](Canvas& c) {
        font = c.default_font();
        measured = c.draw_text({20, 70}, text, 14, {1, 1, 1, 1});
    });
    Image img = shoot();
    ASSERT_NE(font, nullptr);
    int first = W, last = -1, top = H, bottom = -1;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (rgb(img, x, y).x > 0.25f) {
                first = std::min(first, x);
                last = std::max(last, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(last, first) << "no text drawn";
    // Ink spans the advance less the side bearings of the first and last letters.
    const Font::Glyph& opening = font->glyph(U'¡', 14);
    const Font::Glyph& closing = font->glyph(U'!', 14);
    const float ink = measured - opening.offset.x - (closing.advance - closing.offset.x - closing.size.x);
    EXPECT_NEAR(static_cast<float>(last - first + 1), ink, 1.5f);
    EXPECT_GT(measured, 80.0f);
    EXPECT_NEAR(static_cast<float>(first), 20.0f + opening.offset.x, 1.0f);
    EXPECT_LE(bottom, 72);  // "!" and "¡" reach a little below the baseline at most
    EXPECT_GE(top, 70 - 15);
}

TEST_F(Render, ConcavePolygonFillsWithoutSpilling) {
    flat_environment({0, 0, 0});
    // An arrow pointing right: its notch at the back is concave.
    const std::vector<glm::vec2> arrow = {{20, 20}, {140, 60}, {20, 100}, {60, 60}};
    tree_.root()->add<Painter>([&](Canvas& c) { c.draw_polygon(arrow, {1, 1, 1, 1}); });
    Image img = shoot();
    EXPECT_GT(rgb(img, 100, 60).x, 0.95f);  // inside, ahead of the notch
    EXPECT_GT(rgb(img, 40, 30).x, 0.95f);   // inside the upper barb
    EXPECT_LT(rgb(img, 40, 60).x, 0.05f);   // inside the notch: empty
    EXPECT_LT(rgb(img, 25, 60).x, 0.05f);
    EXPECT_LT(rgb(img, 140, 20).x, 0.05f);  // outside entirely
}

TEST_F(Render, AnOffscreenViewShowsOnTheCanvasWithItsBackgroundClear) {
    flat_environment({0, 0, 0.5f});
    auto* view = tree_.root()->add<OffscreenView>("View", glm::ivec2(80, 40));
    auto& view_env = view->add<WorldEnvironment>("Env")->environment;
    view_env.ambient_energy = 0;
    auto* cam = view->add<Camera3D>("Cam");
    cam->set_position({0, 0, 5});
    auto* ball = view->add<MeshInstance3D>("Ball", primitives::sphere(0.5f, 1, 16, 8), Material::flat({1, 1, 0, 1}));
    ball->material()->unshaded = true;
    tree_.root()->add<Painter>([&](Canvas& c) {
        c.draw_texture_rect(view->texture(), {{0, 0}, {float(W), float(H)}}, {1, 1, 1, 1}, TextureFit::Fit);
    });
    Image img = shoot();
    EXPECT_TRUE(near_color(rgb(img, W / 2, H / 2), {1, 1, 0}));  // the ball
    EXPECT_TRUE(near_color(rgb(img, 5, H / 2), {0, 0, 0.5f}));   // the view's clear background lets the screen through
    EXPECT_TRUE(near_color(rgb(img, W / 2, 5), {0, 0, 0.5f}));   // the bars left by Fit
}

TEST_F(Render, SurfaceProgramsMoveVerticesAndShadeFragments) {
    flat_environment({0, 0, 0});
    // A soft round shadow on a square: dark in the middle, gone at the edges.
    using U = SurfaceProgram::Uniform;
    auto blob = std::make_shared<SurfaceProgram>(
        "soft shadow", std::vector<U>{{"strength", SurfaceProgram::UniformType::Float, {0.34f, 0, 0, 0}}},
        "VERTEX.y += lift;",
        "float d = length(UV - vec2(0.5)) * 2.0;\n"
        "ALBEDO = COLOR.rgb;\n"
        "ALPHA = (1.0 - smoothstep(0.35, 1.0, d)) * strength;\n");
    // `lift` is not declared: the program must fail to build and draw nothing, not crash.
    auto broken = std::make_shared<Material>();
    broken->set_program(blob);
    auto* bad = world_->add<MeshInstance3D>("Bad", primitives::plane({2, 2}), broken);
    bad->set_position({0, -1, -3});
    Image nothing = shoot();
    EXPECT_TRUE(near_color(rgb(nothing, W / 2, H / 2), {0, 0, 0}));
    bad->hide();

    auto fixed = std::make_shared<SurfaceProgram>(
        "soft shadow", std::vector<U>{{"strength", SurfaceProgram::UniformType::Float, {0.34f, 0, 0, 0}}},
        "VERTEX.y += 0.5;", blob->fragment_code());
    auto mat = std::make_shared<Material>(glm::vec4(1, 1, 1, 1));
    mat->unshaded = true;
    mat->blend = BlendMode::Alpha;
    mat->depth_write = false;
    mat->cull = CullMode::Disabled;
    mat->set_program(fixed);
    mat->set_param("strength", 1.0f);
    auto* shadow = world_->add<MeshInstance3D>("Shadow", primitives::plane({2, 2}), mat);
    shadow->set_position({0, -1.5f, -3});  // raised back to -1 by the vertex part
    camera_->set_position({0, 2, -3});
    camera_->look_at({0, -1, -3.001f});
    Image img = shoot();
    glm::vec2 centre = camera_->project_to_screen({0, -1, -3}, {W, H});
    glm::vec2 edge = camera_->project_to_screen({0.98f, -1, -3}, {W, H});
    EXPECT_GT(rgb(img, int(centre.x), int(centre.y)).x, 0.95f);  // full strength in the middle
    EXPECT_LT(rgb(img, int(edge.x), int(edge.y)).x, 0.05f);      // faded out at the edge
    mat->set_param("strength", 0.34f);
    EXPECT_NEAR(rgb(shoot(), int(centre.x), int(centre.y)).x, 0.34f, 0.02f);
}

// Two 2 × 2 squares side by side in one batch, the east one turned a quarter
// turn, seen from straight above. Their vertex part tilts them by a height
// worked out from x, and the fragment part shows the height as grey (0.5 at
// y = 0), so a step in height at their common edge is a step in grey.
struct SeamCase {
    const char* name;
    const char* vertex_code;
    bool meets;
};

class SurfaceProgramSeam : public Render, public testing::WithParamInterface<SeamCase> {};

TEST_P(SurfaceProgramSeam, HeightAtTheCommonEdge) {
    flat_environment({0, 0, 0});
    auto program = std::make_shared<SurfaceProgram>("tilt", std::vector<SurfaceProgram::Uniform>{},
                                                    GetParam().vertex_code, "ALBEDO = vec3(0.5 + WORLD_POS.y);\n");
    auto mat = std::make_shared<Material>(glm::vec4(1));
    mat->unshaded = true;
    mat->cull = CullMode::Disabled;
    mat->set_program(program);
    auto* squares = world_->add<MultiMeshInstance3D>("Squares", primitives::plane({2, 2}, 1, 1), mat);
    squares->set_instances({Transform3D::translation({-1, 0, 0}),
                            Transform3D::rotated_then_scaled({1, 0, 0}, glm::vec3(1), {0, glm::half_pi<float>(), 0})});
    camera_->set_position({0, 6, 0.001f});
    camera_->look_at({0, 0, 0});
    Image img = shoot();
    // Looked for where the one slope would put the point, so that parallax does not blur the reading.
    auto grey = [&](float x) {
        glm::vec2 s = camera_->project_to_screen({x, 0.3f * x, 0}, {W, H});
        return rgb(img, int(s.x), int(s.y)).x;
    };
    if (GetParam().meets) {
        // One slope of 0.3 across both: 0.5 + 0.3 x on either side of the edge and far from it.
        for (float x : {-1.6f, -0.15f, 0.15f, 1.6f}) EXPECT_NEAR(grey(x), 0.5f + 0.3f * x, 0.03f) << "x = " << x;
    } else {
        // Each square tilted in its own frame: the west one's edge is 0.3 high, while
        // the turned one slopes along z and is level where it meets the west one's middle.
        EXPECT_GT(grey(-0.15f) - grey(0.15f), 0.2f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Render, SurfaceProgramSeam,
    testing::Values(SeamCase{"WorldPosition", "VERTEX.y += 0.3 * (MODEL * vec4(VERTEX, 1.0)).x;", true},
                    SeamCase{"OwnFrame", "VERTEX.y += 0.3 * VERTEX.x;", false}),
    [](const testing::TestParamInfo<SeamCase>& info) { return std::string(info.param.name); });

TEST_F(Render, PointLightsReachAsFarAsTheirRange) {
    flat_environment({0, 0, 0});
    auto* floor = add_mesh(primitives::box({30, 1, 30}), {1, 1, 1, 1}, {0, -0.5f, 0});
    (void)floor;
    auto* red = world_->add<PointLight3D>("Red");
    red->set_position({-3, 1, 0});
    red->color = {1, 0, 0};
    red->range = 3;
    auto* blue = world_->add<PointLight3D>("Blue");
    blue->set_position({3, 1, 0});
    blue->color = {0, 0, 1};
    blue->range = 3;
    camera_->set_position({0, 10, 0.01f});
    camera_->look_at({0, 0, 0});
    Image img = shoot();
    auto at = [&](glm::vec3 p) {
        glm::vec2 s = camera_->project_to_screen(p, {W, H});
        return rgb(img, int(s.x), int(s.y));
    };
    EXPECT_GT(at({-3, 0, 0}).x, 0.3f);
    EXPECT_LT(at({-3, 0, 0}).z, 0.02f);
    EXPECT_GT(at({3, 0, 0}).z, 0.3f);
    EXPECT_TRUE(near_color(at({0, 0, 0}), {0, 0, 0}));  // out of both ranges
}

TEST_F(Render, TheKeptShadowMapShowsWhatMovesOverTheStaticWorldAsTheFullDetailDoes) {
    sun_60_degrees_up();
    add_mesh(primitives::box({40, 1, 40}), {0.8f, 0.8f, 0.8f, 1}, {0, -0.5f, 0})->set_static(true);
    add_mesh(primitives::box({1, 4, 1}), {0.8f, 0.8f, 0.8f, 1}, {0, 2, 0})->set_static(true);
    // A ball hanging 2 m up: its shadow falls 1.15 m toward -z from under it.
    auto* ball = add_mesh(primitives::sphere(0.6f, 1.2f), {0.8f, 0.8f, 0.8f, 1}, {3, 2, 0});
    camera_->set_position({9, 9, -1.5f});
    camera_->look_at({0, 0, -1.5f});
    auto ground = [&](const Image& img, glm::vec3 p) {
        glm::vec2 s = camera_->project_to_screen(p, {W, H});
        return rgb(img, static_cast<int>(s.x), static_cast<int>(s.y)).y;
    };
    const float lit = 0.8f * (0.2f + std::sin(glm::radians(60.0f))), shaded = 0.8f * 0.2f;
    const glm::vec3 under_first{3, 0, -1.15f}, under_second{1.5f, 0, -3.15f}, behind_post{0, 0, -1.6f};
    Image first = shoot();
    EXPECT_NEAR(ground(first, under_first), shaded, 0.05f);
    EXPECT_NEAR(ground(first, under_second), lit, 0.04f);
    // The ball moves; the static world's map is kept, and the ball drawn over a copy of it.
    ball->set_position({1.5f, 2, -2});
    Image second = shoot();
    EXPECT_EQ(renderer_->backend().counters().shadow_draw_calls, 1u);
    EXPECT_NEAR(ground(second, under_first), lit, 0.04f);
    EXPECT_NEAR(ground(second, under_second), shaded, 0.05f);
    EXPECT_NEAR(ground(second, behind_post), shaded, 0.05f);
    // Frames take turns between two maps, so the third frame draws into the
    // first one's map: only where the ball was on it is the static map copied
    // back, and its first shadow is gone. The picture is the very one a
    // backend drawing this frame first makes.
    const glm::vec3 under_third{-1.5f, 0, -4.15f};
    ball->set_position({-1.5f, 2, -3});
    Image third = shoot();
    EXPECT_EQ(renderer_->backend().counters().shadow_draw_calls, 1u);
    EXPECT_NEAR(ground(third, under_first), lit, 0.04f);
    EXPECT_NEAR(ground(third, under_second), lit, 0.04f);
    EXPECT_NEAR(ground(third, under_third), shaded, 0.05f);
    draw_with();
    EXPECT_EQ(Image::share_differing(third, shoot(), 0), 0.0);
    // The full detail draws every caster every frame, and sees the same.
    draw_with({}, RenderDetail::Full);
    Image full = shoot();
    EXPECT_EQ(renderer_->backend().counters().shadow_draw_calls, 3u);
    EXPECT_LT(Image::share_differing(third, full, 8), 0.01);
}

TEST_F(Render, AMirroredSquareShowsTheSideItsNormalPointsTo) {
    flat_environment({0, 0, 0});
    camera_->set_position({0, 0, 6});
    camera_->look_at({0, 0, 0});
    // Both mirrored across y; the left one's normal turned away from the
    // camera (so its triangles wind toward it on screen), the right one's toward it.
    for (float side : {-1.0f, 1.0f}) {
        auto white = Material::flat({1, 1, 1, 1});
        white->unshaded = true;
        auto* square = world_->add<MeshInstance3D>("Square", primitives::plane({1.5f, 1.5f}), white);
        square->set_transform(Transform3D::rotated_then_scaled({side, 0, 0}, {1, -1, 1}, {glm::radians(90.0f * side), 0, 0}));
    }
    auto at = [&](const Image& img, float x) {
        const glm::vec2 p = camera_->project_to_screen({x, 0, 0}, {W, H});
        return rgb(img, static_cast<int>(p.x), static_cast<int>(p.y)).x;
    };
    for (RenderDetail detail : {RenderDetail::Full, RenderDetail::Fast}) {
        draw_with({}, detail);
        const Image img = shoot();
        EXPECT_LT(at(img, -1.0f), 0.1f) << "its normal away, as its unmirrored twin's would be";
        EXPECT_GT(at(img, 1.0f), 0.9f) << "its normal toward the camera";
    }
}

TEST_F(Render, AMirroredBodyLooksAsItsTwinTurnedAround) {
    // A body with an arm and a flat plate on its right (+x) side, alike in
    // front and behind: mirrored across x it stands where its twin turned
    // half round stands, and must be drawn and lit the same, shadows and all.
    // Its parts take every path: a batch drawn unrolled (20 small cubes), a
    // lone box drawn instanced and a flat one-sided plate facing out.
    shadowing_sun()->shadow_distance = 12;
    add_mesh(primitives::box({8, 0.2f, 8}), {0.6f, 0.6f, 0.6f, 1}, {0, -0.1f, 0});
    auto body = [&](const char* name) {
        auto* pivot = world_->add<Node3D>(name);
        std::vector<Transform3D> arm;
        for (int i = 0; i < 20; ++i)
            arm.push_back(Transform3D::translation({0.25f * float(i % 5), 0.6f + 0.25f * float(i / 5), 0}));
        pivot->add<MultiMeshInstance3D>("Arm", primitives::box({0.2f, 0.2f, 0.2f}), Material::flat({0.9f, 0.4f, 0.2f, 1}))
            ->set_instances(std::move(arm));
        pivot->add<MeshInstance3D>("Trunk", primitives::box({0.5f, 1.6f, 0.8f}), Material::flat({0.3f, 0.7f, 0.9f, 1}))
            ->set_position({-0.4f, 0.8f, 0});
        auto* plate = pivot->add<MeshInstance3D>("Plate", primitives::plane({0.6f, 0.6f}), Material::flat({1, 1, 0.3f, 1}));
        plate->set_transform(Transform3D::rotated_then_scaled({1.3f, 0.5f, 0}, {1, 1, 1}, {0, 0, glm::radians(-90.0f)}));
        return pivot;
    };
    Node3D* mirrored = body("Mirrored");
    mirrored->set_scale({-1, 1, 1});
    Node3D* turned = body("Turned");
    turned->set_rotation({0, glm::radians(180.0f), 0});
    camera_->set_position({-2.0f, 1.9f, 3.4f});
    camera_->look_at({0, 0.8f, 0});
    for (RenderDetail detail : {RenderDetail::Fast, RenderDetail::Full}) {
        SCOPED_TRACE(detail == RenderDetail::Fast ? "fast" : "full");
        draw_with({}, detail);
        mirrored->set_visible(true);
        turned->set_visible(false);
        const Image a = shoot();
        mirrored->set_visible(false);
        turned->set_visible(true);
        const Image b = shoot();
        // The body covers a good part of the picture, and both show it alike.
        mirrored->set_visible(false);
        turned->set_visible(false);
        EXPECT_GT(Image::share_differing(a, shoot(), 8), 0.04);
        EXPECT_LT(Image::share_differing(a, b, 8), 0.002);
    }
}

TEST_F(Render, TheShaderPathsOfEachKindOfMaterialLookAsTheReference) {
    // Unshaded, rough, shiny, emissive and transparent, under a sun with
    // shadows and a point light: the fast path's variants against the full one.
    shadowing_sun()->shadow_distance = 20;
    auto* lamp = world_->add<PointLight3D>("Lamp");
    lamp->set_position({0, 1.5f, -3});
    lamp->range = 4;
    lamp->color = {1, 0.6f, 0.2f};
    add_mesh(primitives::box({12, 1, 12}), {0.7f, 0.7f, 0.7f, 1}, {0, -0.5f, -4});
    const MeshPtr ball = primitives::sphere(0.5f, 1.0f, 16, 8);
    auto unshaded = Material::flat({0.9f, 0.2f, 0.2f, 1});
    unshaded->unshaded = true;
    auto shiny = Material::flat({0.2f, 0.4f, 0.9f, 1}, 0.5f);
    auto glowing = Material::flat({0.1f, 0.1f, 0.1f, 1});
    glowing->emission = {0.2f, 1.0f, 0.3f};
    glowing->emission_energy = 1.0f;
    auto glass = Material::flat({0.9f, 0.9f, 0.3f, 0.5f});
    glass->blend = BlendMode::Alpha;
    int i = 0;
    for (const MaterialPtr& m : {unshaded, Material::flat({0.8f, 0.8f, 0.8f, 1}), shiny, glowing, glass}) {
        auto* part = world_->add<MeshInstance3D>("Ball", ball, m);
        part->set_position({-2.4f + 1.2f * float(i++), 0.6f, -4});
    }
    camera_->set_position({0, 2.5f, 1});
    camera_->look_at({0, 0.5f, -4});
    Image fast = shoot();
    draw_with({}, RenderDetail::Full);
    Image full = shoot();
    // A highlight lost or a shadow missed would show on some thirty pixels.
    EXPECT_LT(Image::share_differing(fast, full, 3), 0.0005);
    // And they are not one flat picture: the balls differ from each other.
    EXPECT_GT(Image::share_differing(fast, Image(fast.width(), fast.height()), 8), 0.5);
}

TEST_F(Render, OneShadowLookupStillCastsTheShadowWithSharperEdges) {
    // The cheaper filter a backend may be set to: one hardware comparison.
    GlBackend::Settings one;
    one.shadow_lookups = 1;
    draw_with(one);
    sun_60_degrees_up();
    add_mesh(primitives::box({40, 1, 40}), {0.8f, 0.8f, 0.8f, 1}, {0, -0.5f, 0});
    add_mesh(primitives::box({1, 4, 1}), {0.8f, 0.8f, 0.8f, 1}, {0, 2, 0});
    camera_->set_position({9, 9, -1.5f});
    camera_->look_at({0, 0, -1.5f});
    Image img = shoot();
    auto ground_at = [&](glm::vec3 p) {
        glm::vec2 s = camera_->project_to_screen(p, {W, H});
        return rgb(img, static_cast<int>(s.x), static_cast<int>(s.y));
    };
    EXPECT_NEAR(ground_at({2.5f, 0, -1.5f}).y, 0.8f * (0.2f + std::sin(glm::radians(60.0f))), 0.04f);
    EXPECT_NEAR(ground_at({0, 0, -1.6f}).y, 0.8f * 0.2f, 0.05f);
}

TEST_F(Render, ADoubleSidedSheetLitOnItsBackIsNotInItsOwnShadow) {
    sun_60_degrees_up();
    // Turned over: its front faces the ground, and the sun and the camera see its back.
    auto* sheet = add_mesh(primitives::plane({6, 6}), {0.8f, 0.8f, 0.8f, 1}, {0, 1, 0});
    sheet->material()->cull = CullMode::Disabled;
    sheet->set_rotation({glm::radians(180.0f), 0, 0});
    camera_->set_position({0, 8, 4});
    camera_->look_at({0, 1, 0});
    const float lit = 0.8f * (0.2f + std::sin(glm::radians(60.0f)));
    for (RenderDetail detail : {RenderDetail::Fast, RenderDetail::Full}) {
        draw_with({}, detail);
        Image img = shoot();
        for (glm::vec3 p : {glm::vec3(0, 1, 0), glm::vec3(-2, 1, 1.5f), glm::vec3(2, 1, -1.5f)}) {
            glm::vec2 s = camera_->project_to_screen(p, {W, H});
            EXPECT_NEAR(rgb(img, static_cast<int>(s.x), static_cast<int>(s.y)).y, lit, 0.04f)
                << (detail == RenderDetail::Fast ? "fast" : "full") << " at " << p.x << ", " << p.z;
        }
    }
}

TEST_F(Render, AFrameOfManyTrianglesIsHandedToTheDriverInPartsWithTheSamePixels) {
    // Some 60 000 triangles of balls under a shadowing sun.
    shadowing_sun();
    add_mesh(primitives::box({30, 1, 30}), {0.7f, 0.7f, 0.7f, 1}, {0, -0.5f, -8});
    // Four batches of 64 balls, each its own mesh and so its own draw call: a
    // hand-over comes after a call, so each batch past the threshold gives one.
    for (int batch = 0; batch < 4; ++batch) {
        std::vector<Transform3D> places;
        for (int x = 0; x < 16; ++x)
            for (int z = 0; z < 4; ++z)
                places.push_back(Transform3D::translation({x - 7.5f, 0.4f, -1.0f - float(batch * 4 + z)}));
        const float radius = 0.32f + 0.02f * float(batch);
        auto* balls = world_->add<MultiMeshInstance3D>("Balls", primitives::sphere(radius, 2 * radius, 16, 8),
                                                       Material::flat({0.8f, 0.5f, 0.2f * float(batch), 1}));
        balls->set_instances(std::move(places));
    }
    camera_->set_position({0, 4, 3});
    camera_->look_at({0, 0, -7});

    const Image in_parts = shoot();
    const RenderCounters parts = renderer_->backend().counters();
    EXPECT_GT(parts.triangles, 50000u);
    EXPECT_GE(parts.hand_overs, 4u);

    GlBackend::Settings whole;
    whole.flush_every_triangles = 0;
    draw_with(whole);
    const Image at_once = shoot();
    EXPECT_EQ(renderer_->backend().counters().hand_overs, 0u);
    EXPECT_EQ(Image::share_differing(in_parts, at_once, 0), 0.0);

    // The reference path draws each frame in one go.
    draw_with({}, RenderDetail::Full);
    shoot();
    EXPECT_EQ(renderer_->backend().counters().hand_overs, 0u);
}

TEST_F(Render, ManySmallInstancesDrawnAsOnePlainDrawLookAsWhenInstanced) {
    // Boxes turned, stretched and mirrored, tinted and glowing, under a sun
    // with shadows and beside a lamp: 40 of one mesh are unrolled, 10 of
    // another stay instanced.
    shadowing_sun()->shadow_distance = 30;
    auto* lamp = world_->add<PointLight3D>("Lamp");
    lamp->set_position({1, 1.2f, -5});
    lamp->range = 4;
    lamp->color = {1, 0.5f, 0.2f};
    add_mesh(primitives::box({20, 1, 20}), {0.7f, 0.7f, 0.7f, 1}, {0, -0.5f, -6});
    std::vector<Transform3D> places;
    std::vector<glm::vec4> tints;
    for (int i = 0; i < 40; ++i) {
        const float x = float(i % 8) - 3.5f, z = -2.0f - float(i / 8) * 1.5f;
        const glm::vec3 scale(i % 3 == 0 ? -0.6f : 0.6f, 0.3f + 0.1f * float(i % 5), 0.4f);
        places.push_back(Transform3D::rotated_then_scaled({x, 0.5f, z}, scale, {0.3f * float(i % 4), 0.5f * float(i), 0}));
        tints.push_back({0.3f + 0.02f * float(i), 0.9f - 0.02f * float(i), 0.5f, 1});
    }
    auto* many = world_->add<MultiMeshInstance3D>("Many", primitives::box(), Material::flat({1, 1, 1, 1}));
    many->set_instances(places, tints);
    places.resize(10);
    for (Transform3D& t : places) t.origin += glm::vec3(0.5f, 1.2f, 0);
    auto glowing = Material::flat({0.2f, 0.2f, 0.2f, 1});
    glowing->emission = {0.1f, 0.6f, 0.9f};
    glowing->emission_energy = 1.0f;
    auto* few = world_->add<MultiMeshInstance3D>("Few", primitives::box({0.5f, 0.5f, 0.5f}), glowing);
    few->set_instances(places);
    camera_->set_position({0, 5, 3});
    camera_->look_at({0, 0, -5});

    const Image unrolled = shoot();
    EXPECT_EQ(renderer_->backend().counters().unrolled_calls, 1u);
    GlBackend::Settings instanced;
    instanced.unroll_up_to_vertices = 0;
    draw_with(instanced);
    const Image reference = shoot();
    EXPECT_EQ(renderer_->backend().counters().unrolled_calls, 0u);
    // Colours travel as half floats: a level off here and there, no more.
    EXPECT_EQ(Image::share_differing(unrolled, reference, 1), 0.0);
    EXPECT_GT(Image::share_differing(unrolled, Image(unrolled.width(), unrolled.height()), 8), 0.5);
}

TEST_F(Render, FacetsLitAtTheirCornersLookAsWhenLitPerFragment) {
    // Faceted pieces in fog under a sun with shadows: a floor with a post's
    // shadow on it, unshaded, glowing and see-through boxes, mirrored boxes
    // drawn as one plain draw; and what stays lit per fragment: a smooth
    // ball, a double-sided sheet, a box in a lamp's light.
    shadowing_sun()->shadow_distance = 30;
    env_->fog_enabled = true;
    env_->fog_density = 0.04f;
    env_->fog_color = {0.5f, 0.6f, 0.8f};
    auto* lamp = world_->add<PointLight3D>("Lamp");
    lamp->set_position({-3, 1.2f, -9});
    lamp->range = 0.9f;  // short of the floor
    lamp->color = {1, 0.5f, 0.2f};
    // Tiles short enough to be fogged at their corners.
    for (int x = 0; x < 5; ++x)
        for (int z = 0; z < 6; ++z)
            add_mesh(primitives::box({5, 1, 5}), {0.7f, 0.7f, 0.7f, 1}, {float(x) * 5 - 10, -0.5f, 2 - float(z) * 5});
    add_mesh(primitives::box({0.6f, 3, 0.6f}), {0.8f, 0.5f, 0.3f, 1}, {1, 1.5f, -5});
    auto unshaded = Material::flat({0.9f, 0.2f, 0.2f, 1});
    unshaded->unshaded = true;
    auto glowing = Material::flat({0.1f, 0.1f, 0.1f, 1});
    glowing->emission = {0.2f, 1.0f, 0.3f};
    glowing->emission_energy = 1.0f;
    auto glass = Material::flat({0.9f, 0.9f, 0.3f, 0.5f});
    glass->blend = BlendMode::Alpha;
    auto sheet = Material::flat({0.3f, 0.6f, 0.9f, 1});
    sheet->cull = CullMode::Disabled;
    int i = 0;
    for (const MaterialPtr& m : {unshaded, glowing, glass}) {
        auto* part = world_->add<MeshInstance3D>("Box", primitives::box({0.8f, 0.8f, 0.8f}), m);
        part->set_position({-2.5f + 1.6f * float(i++), 0.4f, -3.5f});
    }
    add_mesh(primitives::sphere(0.5f, 1.0f, 16, 8), {0.8f, 0.8f, 0.8f, 1}, {2.5f, 0.5f, -7});
    world_->add<MeshInstance3D>("Sheet", primitives::plane({1.5f, 1.5f}), sheet)->set_position({-1, 1, -12});
    add_mesh(primitives::box({0.7f, 0.7f, 0.7f}), {0.6f, 0.6f, 0.9f, 1}, {-3, 0.35f, -9});
    std::vector<Transform3D> places;
    for (int k = 0; k < 32; ++k)
        places.push_back(Transform3D::rotated_then_scaled({float(k % 8) - 3.5f, 0.3f, -14.0f - float(k / 8) * 1.5f},
                                                          {k % 2 ? -0.4f : 0.4f, 0.6f, 0.4f}, {0, 0.4f * float(k), 0}));
    world_->add<MultiMeshInstance3D>("Many", primitives::box(), Material::flat({0.4f, 0.8f, 0.5f, 1}))
        ->set_instances(places);
    camera_->set_position({0, 4, 2});
    camera_->look_at({0, 0, -8});

    const Image at_corners = shoot();
    EXPECT_EQ(renderer_->backend().counters().vertex_lit_calls, 7u);
    EXPECT_EQ(renderer_->backend().counters().unrolled_calls, 3u);
    EXPECT_EQ(renderer_->backend().counters().draw_calls, 10u);
    GlBackend::Settings per_fragment;
    per_fragment.light_facets_per_vertex = false;
    draw_with(per_fragment);
    const Image reference = shoot();
    EXPECT_EQ(renderer_->backend().counters().vertex_lit_calls, 0u);
    // The same colours but for rounding.
    EXPECT_EQ(Image::share_differing(at_corners, reference, 1), 0.0);
    EXPECT_GT(Image::share_differing(at_corners, Image(at_corners.width(), at_corners.height()), 8), 0.5);
    // The post's shadow is on the floor lit at its corners: darker than the sun's side of it.
    auto green = [&](glm::vec3 p) {
        glm::vec2 s = camera_->project_to_screen(p, {W, H});
        return rgb(at_corners, int(s.x), int(s.y)).y;
    };
    EXPECT_LT(green({1, 0, -7}), 0.75f * green({-1, 0, -7}));
}

TEST_F(Render, AsTheSunsBoxStepsAcrossTheKeptMapIsShiftedAndLooksAsDrawnAnew) {
    sun_60_degrees_up();
    // Posts on a floor of tiles, all static, over more than the sun's box, and a ball that moves.
    MeshInstance3D* last_post = nullptr;
    for (int x = 0; x < 8; ++x)
        for (int z = 0; z < 8; ++z) {
            add_mesh(primitives::box({5, 1, 5}), {0.8f, 0.8f, 0.8f, 1}, {float(x) * 5 - 20, -0.5f, float(z) * 5 - 30})
                ->set_static(true);
            if ((x + z) % 3 == 0) {
                last_post = add_mesh(primitives::box({0.5f, 2.5f + 0.3f * float(z), 0.5f}), {0.7f, 0.5f, 0.3f, 1},
                                     {float(x) * 5 - 19, 1.2f, float(z) * 5 - 29});
                last_post->set_static(true);
            }
        }
    auto* ball = add_mesh(primitives::sphere(0.6f, 1.2f), {0.8f, 0.8f, 0.8f, 1}, {1, 2, -4});
    auto look_from = [&](float x) {
        camera_->set_position({x, 7, 4});
        camera_->look_at({x, 1, -5});
    };
    // From one place to the next, by more than a step of the box (a sixteenth
    // of its 30 m) across: the frame there against a backend drawing it first.
    struct Step {
        float from, to;
        bool post_moves;
        uint64_t shifts;
    };
    for (const Step& step : {Step{0, 2.5f, false, 1}, Step{2.5f, -2.6f, false, 1}, Step{0, 2.5f, true, 0}}) {
        SCOPED_TRACE(step.to);
        draw_with();
        look_from(step.from);
        ball->set_position({step.from, 2, -4});
        shoot();
        const uint64_t drawn_whole = renderer_->backend().counters().shadow_draw_calls;
        look_from(step.to);
        ball->set_position({step.to + 1, 2, -4});
        // A static post moved as the box steps: the map is drawn whole.
        if (step.post_moves) last_post->set_position(last_post->position() + glm::vec3(-1.5f, 0, 0));
        const Image after_step = shoot();
        const RenderCounters& counters = renderer_->backend().counters();
        EXPECT_EQ(counters.static_shadow_shifts, step.shifts);
        if (step.shifts) {
            EXPECT_LT(counters.shadow_draw_calls, drawn_whole);
        }
        draw_with();
        EXPECT_EQ(Image::share_differing(after_step, shoot(), 1), 0.0);
    }
}
