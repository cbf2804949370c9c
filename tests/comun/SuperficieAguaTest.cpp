#include "comun/SuperficieAgua.h"

#include "tests/engine/render/GlTestContext.h"

#include "engine/core/Node3D.h"
#include "engine/render/Camera3D.h"
#include "engine/render/MultiMeshInstance3D.h"
#include "engine/render/Primitives.h"
#include "engine/render/SurfaceProgram.h"
#include "engine/render/WorldEnvironment.h"

#include <cmath>

using testing_support::GlScene;

namespace {

constexpr float CELDA = 3.6f;
// Grey per metre of height in the readout: the waves stay within ±0.075.
constexpr float GRIS_POR_METRO = 4.0f;

// The waves the water is meant to have, at a point of the world.
float ola(float x, float z, float t) {
    return 0.045f * std::sin(1.7f * x + 1.6f * t) + 0.030f * std::sin(0.6f * z - 0.9f * t);
}

// Two water cells of a batch as the trail lays them out, one north of the
// other, drawn with the water's own vertex part and a fragment part that shows
// the height as grey (0.5 at height 0), seen from straight above.
class AguaDesdeArriba : public GlScene, public testing::WithParamInterface<double> {
protected:
    void SetUp() override {
        GlScene::SetUp();
        if (IsSkipped()) return;
        auto* mundo = tree_.root()->add<engine::Node3D>("Mundo");
        auto& env = mundo->add<engine::WorldEnvironment>("Entorno")->environment;
        env.background = engine::Environment::Background::Color;
        env.clear_color = glm::vec4(0, 0, 0, 1);
        env.ambient_energy = 0;
        auto altura = std::make_shared<engine::SurfaceProgram>(
            "altura del agua", comun::SuperficieAgua::programa()->uniforms(),
            comun::SuperficieAgua::programa()->vertex_code(),
            "ALBEDO = vec3(0.5 + " + std::to_string(GRIS_POR_METRO) + " * WORLD_POS.y);\n");
        auto material = std::make_shared<engine::Material>(glm::vec4(1));
        material->unshaded = true;
        material->cull = engine::CullMode::Disabled;
        material->set_program(altura);
        auto* agua =
            mundo->add<engine::MultiMeshInstance3D>("Agua", engine::primitives::plane({CELDA, CELDA}, 3, 3), material);
        agua->set_instances({engine::Transform3D::translation({1.5f * CELDA, 0, 0.5f * CELDA}),
                             engine::Transform3D::translation({1.5f * CELDA, 0, 1.5f * CELDA})});
        camara_ = mundo->add<engine::Camera3D>("Camara");
        camara_->set_fov_degrees(60);
        camara_->set_position({1.5f * CELDA, 9, CELDA + 0.001f});
        camara_->look_at({1.5f * CELDA, 0, CELDA});
        tree_.frame(GetParam());  // the waves' clock
        foto_ = shoot();
    }
    // The height read back at a point of the water.
    float altura(float x, float z) const {
        glm::vec2 s = camara_->project_to_screen({x, 0, z}, {W, H});
        return (rgb(foto_, int(s.x), int(s.y)).x - 0.5f) / GRIS_POR_METRO;
    }
    float tiempo() const { return float(GetParam()); }

    engine::Camera3D* camara_ = nullptr;
    engine::Image foto_;
};

} // namespace

// Where the two cells meet the height runs on unbroken: a step of more than a
// centimetre would show as a seam. (Waves worked out in each cell's own frame
// left a step of up to 5 cm there.)
TEST_P(AguaDesdeArriba, LasCeldasVecinasSeEncuentranSinEscalon) {
    const float borde = CELDA;
    for (float x : {1.2f * CELDA, 1.5f * CELDA, 1.8f * CELDA}) {
        const float norte = altura(x, borde - 0.12f), sur = altura(x, borde + 0.12f);
        EXPECT_NEAR(norte, sur, 0.01f) << "x = " << x;
    }
}

// At the surface's vertices the height is the two crossed waves over the
// world's x and z, with their amplitudes and frequencies.
TEST_P(AguaDesdeArriba, LasOlasSiguenElLugarEnElMundo) {
    // Cut three times each way, a cell has a vertex every quarter of its side.
    const float paso = CELDA / 4;
    const float medio = 1.5f * CELDA;
    const glm::vec2 vertices[] = {{medio - paso, paso}, {medio + paso, 3 * paso},
                                  {medio, CELDA + paso}, {medio + paso, CELDA + 3 * paso}};
    for (const glm::vec2& v : vertices)
        EXPECT_NEAR(altura(v.x, v.y), ola(v.x, v.y, tiempo()), 0.008f) << v.x << ", " << v.y;
}

// At 0 s and at 3.5 s the wave across the edge is near its strongest, once
// rising and once falling.
INSTANTIATE_TEST_SUITE_P(SuperficieAgua, AguaDesdeArriba, testing::Values(0.0, 3.5));
