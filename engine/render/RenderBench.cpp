/*
 * Builds a fixed, busy 3D scene and flies a camera over it, as a steady load on the renderer. The
 * constructor runs build(), which lays out a grid of cells first and then places floor, walls,
 * water, scenery, creatures and lamps on it, with one seeded Rng for the random choices. After
 * that only the camera and the creatures are moved, each from its own summed time in update().
 */
#include "engine/render/RenderBench.h"

#include "engine/core/Node3D.h"
#include "engine/core/Rng.h"
#include "engine/render/Camera3D.h"
#include "engine/render/DirectionalLight3D.h"
#include "engine/render/MeshInstance3D.h"
#include "engine/render/MultiMeshInstance3D.h"
#include "engine/render/PointLight3D.h"
#include "engine/render/Primitives.h"
#include "engine/render/WorldEnvironment.h"

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <vector>

namespace engine {

namespace {

constexpr int COLUMNS = 70, ROWS = 30;
// Walls are cubes of this size, and the 1.8 that lifts them in build() is half of it.
constexpr float CELL = 3.6f;
// Parts 28 and up are made as eyes, so a larger PARTS gives more of them.
constexpr int CREATURES = 40, PARTS = 30;

// Ripples and light bands on a translucent surface: the kind of program a
// game's water uses.
SurfaceProgramPtr ripple_program() {
    using U = SurfaceProgram::Uniform;
    // The two waves add up to at most 0.075, so crests on water at -0.35 stay below the floor's
    // top at 0. The default murk of 0.4 gives an alpha of 0.62 + 0.35 * 0.4 = 0.76.
    return std::make_shared<SurfaceProgram>(
        "bench ripples",
        std::vector<U>{{"water_color", SurfaceProgram::UniformType::Vec3, {0.2f, 0.45f, 0.55f, 0}},
                       {"murk", SurfaceProgram::UniformType::Float, {0.4f, 0, 0, 0}}},
        "VERTEX.y += 0.045 * sin(1.7 * VERTEX.x + 1.6 * TIME) + 0.030 * sin(0.6 * VERTEX.z - 0.9 * TIME);",
        "vec3 rel = WORLD_POS - CAMERA_POS;\n"
        "float band = smoothstep(0.55, 1.0, sin(2.1 * rel.x + 0.7 * rel.z + 1.3 * TIME));\n"
        "ALBEDO = mix(water_color, water_color + vec3(0.22), 0.55 * band);\n"
        "ALPHA = 0.62 + (0.97 - 0.62) * murk;\n"
        "ROUGHNESS = 0.35;\n"
        "SPECULAR = 0.6;\n");
}

// Hops round a circle of radius 4 about its home. The position is worked out anew from home_ and
// the summed time, so steps don't pile up errors in it, and phase_ keeps the creatures out of
// step.
class Creature : public Node3D {
public:
    Creature(glm::vec3 home, float phase) : Node3D("Creature"), home_(home), phase_(phase) {}
    void update(double dt) override {
        t_ += static_cast<float>(dt);
        float a = phase_ + t_ * 0.6f;
        set_position(home_ + glm::vec3(std::cos(a) * 4.0f, std::abs(std::sin(t_ * 5.0f + phase_)) * 0.25f,
                                       std::sin(a) * 4.0f));
        // Turning by -a along with the circle keeps the same side of the body towards its centre.
        set_rotation({0.0f, -a, std::sin(t_ * 7.0f) * 0.08f});
    }

private:
    glm::vec3 home_;
    float phase_;
    float t_ = 0;
};

class RenderBench : public Node3D {
public:
    RenderBench() : Node3D("RenderBench") { build(); }

    void update(double dt) override {
        t_ += static_cast<float>(dt);
        // Back and forth along the trail, looking ahead and down, as a game camera would.
        const float span = (COLUMNS - 8) * CELL;
        // There and back folded into one number: span is 62 * 3.6 = 223.2, so s = 300 is on the
        // return at x = 14.4 + 446.4 - 300 = 160.8. A round takes 49.6 seconds.
        float s = std::fmod(t_ * 9.0f, 2.0f * span);
        float x = 4 * CELL + (s < span ? s : 2.0f * span - s);
        float dir = s < span ? 1.0f : -1.0f;
        glm::vec3 eye(x, 7.5f, ROWS * CELL * 0.5f + std::sin(t_ * 0.3f) * 12.0f);
        camera_->set_position(eye);
        camera_->look_at(eye + glm::vec3(dir * 14.0f, -5.5f, std::sin(t_ * 0.5f) * 3.0f));
    }

private:
    void build() {
        // One fixed seed feeds the random choices in turn, so adding, dropping or moving a draw
        // changes whatever is placed after it.
        Rng rng(1970);
        auto* env = add<WorldEnvironment>("Env");
        Environment& e = env->environment;
        e.sky_top = {0.28f, 0.5f, 0.82f};
        e.sky_horizon = {0.75f, 0.82f, 0.86f};
        e.ground_horizon = {0.75f, 0.82f, 0.86f};
        e.ground_bottom = {0.3f, 0.5f, 0.2f};
        e.ambient_color = {0.9f, 0.9f, 1.0f};
        e.ambient_energy = 0.45f;
        e.fog_enabled = true;
        e.fog_density = 0.012f;
        // Fog takes the horizon's colour, so far things fade into the sky behind them.
        e.fog_color = e.sky_horizon;

        auto* sun = add<DirectionalLight3D>("Sun");
        sun->set_rotation({glm::radians(-52.0f), glm::radians(-38.0f), 0.0f});
        sun->energy = 0.85f;
        sun->shadow_enabled = true;

        camera_ = add<Camera3D>("Camera");
        camera_->set_fov_degrees(70.0f);
        camera_->set_clip_planes(0.1f, 220.0f);
        camera_->make_current();

        // The grid: walls round the edge and in scattered clumps, a river band of 200 wet cells.
        std::vector<int> kind(COLUMNS * ROWS, 0);  // 0 floor, 1 wall, 2 water
        for (int y = 0; y < ROWS; ++y)
            for (int x = 0; x < COLUMNS; ++x) {
                bool edge = x == 0 || y == 0 || x == COLUMNS - 1 || y == ROWS - 1;
                kind[y * COLUMNS + x] = edge || rng.randf() < 0.22 ? 1 : 0;
            }
        int wet = 0;
        // Fills three rows column by column: 66 full columns make 198 cells and the next one adds
        // 2. The border cells stay walls.
        for (int x = 1; x < COLUMNS - 1 && wet < 200; ++x)
            for (int y = 11; y <= 13 && wet < 200; ++y) {
                kind[y * COLUMNS + x] = 2;
                ++wet;
            }
        std::vector<Transform3D> floor, walls, bed, water_cells;
        for (int y = 0; y < ROWS; ++y)
            for (int x = 0; x < COLUMNS; ++x) {
                glm::vec3 c((x + 0.5f) * CELL, 0.0f, (y + 0.5f) * CELL);
                int k = kind[y * COLUMNS + x];
                if (k == 1) {
                    walls.push_back(Transform3D::scaled_then_rotated(c + glm::vec3(0, 1.8f, 0), {CELL, CELL, CELL}, {}));
                } else if (k == 2) {
                    // The bed's top lies at -2.1 + 0.5 = -1.6, which leaves 1.25 of depth under
                    // the water at -0.35.
                    bed.push_back(Transform3D::scaled_then_rotated(c + glm::vec3(0, -2.1f, 0), {CELL, 1, CELL}, {}));
                    water_cells.push_back(Transform3D::translation(c + glm::vec3(0, -0.35f, 0)));
                } else {
                    floor.push_back(Transform3D::scaled_then_rotated(c + glm::vec3(0, -0.5f, 0), {CELL, 1, CELL}, {}));
                }
            }
        MeshPtr box = primitives::box();
        add_batch("Floor", box, floor, {0.36f, 0.6f, 0.25f, 1});
        add_batch("Walls", box, walls, {0.2f, 0.38f, 0.17f, 1});
        add_batch("Bed", box, bed, {0.3f, 0.22f, 0.14f, 1});

        // Scenery: 6,000 pieces, 3 shapes × 12 colours, on walls and floor.
        MeshPtr shapes[3] = {primitives::cylinder(0.5f, 0.5f, 1.0f, 7, 0), box, primitives::sphere(0.5f, 1.0f, 9, 5)};
        std::vector<Transform3D> pieces[3][12];
        for (int i = 0; i < 6000; ++i) {
            int cell;
            // Draws again until the cell is dry, which 1,900 of the 2,100 cells are.
            do cell = static_cast<int>(rng.randi_range(0, COLUMNS * ROWS - 1));
            while (kind[cell] == 2);
            // Cell 150 is column 10, row 2, centred at x 37.8 and z 9. The shift of up to 1.4
            // stays inside the half cell of 1.8.
            glm::vec3 c((cell % COLUMNS + 0.5f) * CELL, kind[cell] == 1 ? CELL : 0.0f, (cell / COLUMNS + 0.5f) * CELL);
            c += glm::vec3(rng.randf_range(-1.4, 1.4), 0, rng.randf_range(-1.4, 1.4));
            // Sorted by shape and colour, the 6,000 pieces need only 36 batches.
            int shape = i % 3, color = static_cast<int>(rng.randi_range(0, 11));
            glm::vec3 size(rng.randf_range(0.2, 1.2), rng.randf_range(0.3, 2.5), rng.randf_range(0.2, 1.2));
            glm::vec3 angles(rng.randf_range(-0.3, 0.3), rng.randf_range(0, 6.28), 0);
            pieces[shape][color].push_back(
                Transform3D::rotated_then_scaled(c + glm::vec3(0, size.y * 0.5f, 0), size, angles));
        }
        for (int s = 0; s < 3; ++s)
            for (int c = 0; c < 12; ++c) {
                float h = c / 12.0f;
                // Green runs through its range three times over the twelve colours: c = 6 gives h
                // = 0.5 and the colour 0.5, 0.55, 0.3.
                glm::vec4 col(0.25f + 0.5f * h, 0.35f + 0.4f * std::fmod(h * 3.0f, 1.0f), 0.15f + 0.3f * (1 - h), 1);
                add_batch("Veg", shapes[s], std::move(pieces[s][c]), col);
            }

        // Water: one cell mesh, one material, 200 cells.
        auto water = std::make_shared<Material>();
        water->blend = BlendMode::Alpha;
        water->cull = CullMode::Disabled;
        water->casts_shadow = false;
        water->set_program(ripple_program());
        MeshPtr cell = primitives::plane({CELL, CELL}, 3, 3);
        for (const Transform3D& t : water_cells) {
            auto* w = add<MeshInstance3D>("Water", cell, water);
            w->set_transform(t);
        }

        // Creatures: 30 parts each, every part with its own flat material.
        MeshPtr sphere = primitives::sphere(0.5f, 1.0f, 11, 6);
        MeshPtr cyl = primitives::cylinder(0.5f, 0.5f, 1.0f, 8, 1);
        MeshPtr cone = primitives::cylinder(0.0f, 0.5f, 1.0f, 7, 1);
        for (int i = 0; i < CREATURES; ++i) {
            // 13 and 62 have no common factor, so the 40 creatures get 40 different columns.
            // Circle and random shift together reach 8 from the row's centre, which keeps both
            // rows clear of the river.
            int cellx = 4 + (i * 13) % (COLUMNS - 8), celly = (i % 2 == 0) ? 6 : 20;
            glm::vec3 home((cellx + 0.5f) * CELL, 0, (celly + 0.5f) * CELL + static_cast<float>(rng.randf_range(-4, 4)));
            auto* body = add<Creature>(home, static_cast<float>(i));
            glm::vec3 skin(rng.randf_range(0.2, 0.9), rng.randf_range(0.2, 0.8), rng.randf_range(0.1, 0.6));
            for (int p = 0; p < PARTS; ++p) {
                MeshPtr m = p % 3 == 0 ? sphere : p % 3 == 1 ? cyl : cone;
                // Five shades of the skin, from 0.6 to 1 times its colour; p = 2 gives 0.8.
                auto mat = Material::flat(glm::vec4(skin * (0.6f + 0.4f * (p % 5) / 4.0f), 1.0f), 0.95f);
                if (p >= 28) {  // two glowing eyes
                    mat->color = {0.95f, 0.47f, 0.16f, 1};
                    mat->emission = {0.95f, 0.47f, 0.16f};
                    mat->emission_energy = 1.1f;
                }
                auto* part = body->add<MeshInstance3D>("Part", m, mat);
                float a = p * 0.7f;
                part->set_transform(Transform3D::scaled_then_rotated(
                    {std::cos(a) * 0.45f, 0.25f + (p % 6) * 0.18f, std::sin(a) * 0.45f},
                    glm::vec3(0.22f + 0.05f * (p % 4), 0.3f, 0.22f), {0.2f * (p % 3), a, 0.0f}));
            }
        }

        // Six lamps along the trail.
        for (int i = 0; i < 6; ++i) {
            auto* lamp = add<PointLight3D>("Lamp");
            // The lamps run from x 28.8 to 217.8, alternating between the two creature rows.
            lamp->set_position({(8 + i * 10.5f) * CELL, 2.5f, (i % 2 ? 6.5f : 20.5f) * CELL});
            lamp->color = {1.0f, 0.75f, 0.45f};
            lamp->energy = 1.6f;
            lamp->range = 14.0f;
        }
    }

    void add_batch(const char* name, const MeshPtr& mesh, std::vector<Transform3D> transforms, glm::vec4 color) {
        auto* batch = add<MultiMeshInstance3D>(name, mesh, Material::flat(color, 1.0f));
        batch->set_instances(std::move(transforms));
    }

    // Set by build() in the constructor, so update() can use it without a check.
    Camera3D* camera_ = nullptr;
    float t_ = 0;
};

} // namespace

std::unique_ptr<Node> make_render_bench() { return std::make_unique<RenderBench>(); }

} // namespace engine
