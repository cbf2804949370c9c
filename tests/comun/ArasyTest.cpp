// The moon Arasy drawn against a dark sky: a round bright disc, and a halo
// that glows warm at the disc's rim and fades into the sky by its own rim.
#include "comun/Arasy.h"

#include "tests/engine/render/GlTestContext.h"

#include "engine/core/Node3D.h"
#include "engine/render/Camera3D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshInstance3D.h"
#include "engine/render/WorldEnvironment.h"

#include <cmath>
#include <numbers>

using testing_support::GlScene;
using glm::vec3;

namespace {

constexpr vec3 CIELO{0.12f, 0.08f, 0.16f};
// The trail's moon, 10 in front of the camera.
const comun::Arasy::Forma FORMA{.disco = vec3(6.0f), .halo = vec3(9.0f), .halo_detras = 0.0f, .alcance_luz = 60.0f};
constexpr float LEJOS = 10.0f;
const vec3 OJO{1.3f, 2.1f, 0.0f};

class ArasyEnElCielo : public GlScene {
protected:
    void SetUp() override {
        GlScene::SetUp();
        if (IsSkipped()) return;
        auto* mundo = tree_.root()->add<engine::Node3D>("Mundo");
        auto& env = mundo->add<engine::WorldEnvironment>("Entorno")->environment;
        env.background = engine::Environment::Background::Color;
        env.clear_color = glm::vec4(CIELO, 1.0f);
        env.ambient_energy = 0.4f;
        camara_ = mundo->add<engine::Camera3D>("Camara");
        camara_->set_fov_degrees(90);
        camara_->set_position(OJO);
        camara_->look_at(OJO + vec3(0.0f, 0.0f, -1.0f));
        arasy_ = mundo->add<comun::Arasy>(FORMA);
        arasy_->set_position(OJO + vec3(0.0f, 0.0f, -LEJOS));
        tree_.frame(1.0 / 60.0);
    }

    // Where the line of sight passing `r` from her centre, at angle `a`
    // about it, meets the screen (her centre stands on the view's axis).
    glm::ivec2 a_distancia(float r, float a) const {
        const vec3 ojo = camara_->global_position();
        const glm::vec2 c = camara_->project_to_screen(arasy_->global_position(), {W, H});
        // A sight line passing r from a centre LEJOS away leans asin(r / LEJOS) off the axis.
        const float giro = std::asin(std::min(r / LEJOS, 1.0f));
        const glm::vec2 borde = camara_->project_to_screen(ojo + vec3(std::sin(giro), 0.0f, -std::cos(giro)), {W, H});
        const float px = borde.x - camara_->project_to_screen(ojo + vec3(0.0f, 0.0f, -1.0f), {W, H}).x;
        // The pixel the point falls in.
        return glm::ivec2(glm::floor(c + px * glm::vec2(std::cos(a), -std::sin(a))));
    }

    engine::Camera3D* camara_ = nullptr;
    comun::Arasy* arasy_ = nullptr;
};

float brillo(const vec3& c) { return c.x + c.y + c.z; }

} // namespace

TEST_F(ArasyEnElCielo, HerDiscIsRoundAndBrightAndHerHaloFadesFromItsRimIntoTheSky) {
    const engine::Image foto = shoot();
    const float disco = FORMA.disco.x / 2, halo = FORMA.halo.x / 2;
    for (int i = 0; i < 12; ++i) {
        const float a = float(i) * std::numbers::pi_v<float> / 6.0f + 0.1f;
        SCOPED_TRACE(testing::Message() << "angle " << a);
        // Inside the rim: the disc, near white.
        const glm::ivec2 dentro = a_distancia(0.9f * disco, a);
        EXPECT_GT(rgb(foto, dentro.x, dentro.y).z, 0.85f);
        // Out from it the glow, warm, dimming step by step to the sky.
        float antes = 3.0f;
        for (float k : {1.06f, 1.2f, 1.32f}) {
            const glm::ivec2 p = a_distancia(k * disco, a);
            const vec3 c = rgb(foto, p.x, p.y);
            EXPECT_LT(brillo(c), antes) << k << " of the disc";
            EXPECT_GT(c.x - CIELO.x, c.z - CIELO.z + 0.02f) << k << " of the disc: warm over the sky";
            EXPECT_GT(brillo(c), brillo(CIELO) + 0.1f) << k << " of the disc: above the sky";
            antes = brillo(c);
        }
        const glm::ivec2 rim = a_distancia(0.97f * halo, a);
        EXPECT_LT(glm::distance(rgb(foto, rim.x, rim.y), CIELO), 0.08f) << "no edge at the halo's rim";
        const glm::ivec2 fuera = a_distancia(1.1f * halo, a);
        EXPECT_LT(glm::distance(rgb(foto, fuera.x, fuera.y), CIELO), 0.01f);
    }
}

TEST_F(ArasyEnElCielo, HerHaloStaysAboutHerAsSheComesDown) {
    shoot();
    // She comes down 1.5 between two frames; the glow is centred on where she is now.
    arasy_->set_position(arasy_->position() + vec3(0.0f, -1.5f, 0.0f));
    camara_->set_position(OJO + vec3(0.0f, -1.5f, 0.0f));
    tree_.frame(1.0 / 60.0);
    const engine::Image foto = shoot();
    const float r = 1.15f * FORMA.disco.x / 2;
    const float pi = std::numbers::pi_v<float>;
    for (float a : {0.0f, pi / 2}) {
        // The camera came down with her, so she stands where she stood on screen.
        const glm::ivec2 p = a_distancia(r, a), q = a_distancia(r, a + pi);
        const vec3 uno = rgb(foto, p.x, p.y), otro = rgb(foto, q.x, q.y);
        EXPECT_GT(brillo(uno), brillo(CIELO) + 0.1f);
        EXPECT_LT(glm::distance(uno, otro), 0.04f) << "the glow on both sides of her alike";
    }
}

TEST(Arasy, SheCastsNoShadow) {
    comun::Arasy arasy(FORMA);
    EXPECT_FALSE(arasy.disco()->casts_shadow());
    EXPECT_FALSE(arasy.halo()->casts_shadow());
}
