/*
 * Drives the follow camera through a small headless scene, one frame at a time, and checks its
 * choice of view, look input, easing, shake, pointer capture, drawing and arm. Seguimiento builds
 * a fresh scene for each case, so nothing carries over between them. Queued events and held
 * actions take effect in the next e.pasos(), so a check on them must follow a step, while
 * poner_modo, siguiente and sacudir change what is read back at once. Rates are per second and a
 * step is a sixtieth of one, hence the many divisions by 60. The drawing checks put a Renderer
 * with a NullBackend over the same tree and count instances.
 */
#include "tests/senderos/guiones/SenderoDePrueba.h"

#include "comun/AuraDeEscudo.h"
#include "comun/Acciones.h"
#include "comun/ControlesTactiles.h"
#include "engine/input/Input.h"
#include "engine/input/Keys.h"
#include "engine/platform/Platform.h"
#include "engine/render/MeshInstance3D.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Renderer.h"
#include "senderos/guiones/Angulo.h"
#include "comun/CuerpoVelandro.h"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <string>

using comun::Acciones;
using escena_sendero::Escena;
using escena_sendero::Opciones;
using senderos::Camara;
using senderos::Velandro;

namespace {

constexpr float PI = glm::pi<float>();

// A player standing on a floor, followed by the camera that has had its first frame.
struct Seguimiento {
    Escena e;
    Velandro* v;
    Camara* c = nullptr;
    // The order matters: the stored view must be in place before the camera exists, because it
    // takes its view from there, and his facing must be set before the camera's first frame, which
    // derives the opening yaw from it in views 1 and 2. The five steps let him settle on the floor
    // from 0.05 above it.
    explicit Seguimiento(Opciones o = {}, int guardada = 0, float encare = 0) : e(o) {
        e.guardado->poner_camara(guardada);
        e.piso();
        v = e.jugador({0, 0.05f, 0});
        v->encare = encare;
        e.pasos(5);
        c = e.camara(v);
        e.pasos();
    }
    engine::Node3D* pivote() const { return c->pivote.get(); }
    // The cast is unchecked, so it holds only while Escena runs its tree on a HeadlessPlatform.
    engine::HeadlessPlatform& plataforma() { return static_cast<engine::HeadlessPlatform&>(e.tree.platform()); }
};

// Counts what is drawn of the player's body and of his transparent visuals.
struct Dibujado {
    size_t cuerpo = 0;
    size_t transparentes = 0;
};
// Draws the tree as it stands without advancing it, so a change made since the last step is seen
// before any node has had a frame to react to it.
Dibujado dibujar(engine::Renderer& renderer) {
    renderer.draw_frame();
    const auto& lista = static_cast<engine::NullBackend&>(renderer.backend()).screen_view();
    Dibujado d;
    // One call can draw many instances, so instances are summed rather than calls. His body is
    // recognised by its two shared meshes.
    for (const auto& call : lista.opaque)
        if (call.mesh == senderos::CuerpoVelandro::esfera() || call.mesh == senderos::CuerpoVelandro::capsula())
            d.cuerpo += call.instance_count;
    // Not filtered by mesh: any other transparent visual added to the scene would upset the
    // expected counts.
    for (const auto& call : lista.transparent) d.transparentes += call.instance_count;
    return d;
}

} // namespace

TEST(Camara, TakesItsViewFromTheSaveStoreClampedAndSetsItUpOnItsFirstFrame) {
    struct Caso {
        int guardada;
        int modo;
        float yaw;  // he faces +x
    };
    // A stored 7 is clamped to view 2 and -1 to view 0. At yaw 0 the camera looks along -z, so
    // looking where he faces takes his facing plus half a turn (view 1), and looking back at his
    // face takes his facing itself (view 2). View 0 opens at yaw 0 although he faces +x.
    for (const Caso& k : {Caso{7, 2, PI / 2}, Caso{-1, 0, 0}, Caso{1, 1, PI / 2 + PI}, Caso{2, 2, PI / 2}}) {
        SCOPED_TRACE(k.guardada);
        Seguimiento s({}, k.guardada, PI / 2);
        EXPECT_EQ(s.c->modo, k.modo);
        EXPECT_EQ(s.c->texto(), std::string(Camara::MODOS[size_t(k.modo)]));
        EXPECT_NEAR(s.c->yaw(), k.yaw, 1e-6f);
        EXPECT_NEAR(s.c->pitch(), k.modo == 1 ? -0.08f : -0.38f, 1e-6f);
        // The pivot stands over him at the view's height, turned by the yaw.
        const float alto = k.modo == 1 ? Camara::ALTURA_OJOS : 1.5f;
        EXPECT_NEAR(glm::length(s.pivote()->global_position() - (s.v->global_position() + glm::vec3(0, alto, 0))),
                    0.0f, 1e-4f);
        EXPECT_NEAR(s.c->brazo->length(), k.modo == 0 ? 6.4f : k.modo == 1 ? 0.0f : 4.2f, 1e-6f);
    }
    Camara suelta;
    EXPECT_FLOAT_EQ(suelta.fov_degrees(), 72.0f);
    EXPECT_EQ(Camara::MODOS[0], "DETRÁS");
    EXPECT_EQ(Camara::MODOS[1], "OJOS DE VELANDRO");
    EXPECT_EQ(Camara::MODOS[2], "DE FRENTE");
}

TEST(Camara, CyclingThreeTimesComesBackAndStoresEveryStep) {
    Seguimiento s;
    EXPECT_EQ(s.c->siguiente(), "OJOS DE VELANDRO");
    EXPECT_EQ(s.e.guardado->camara(), 1);
    EXPECT_EQ(s.c->siguiente(), "DE FRENTE");
    EXPECT_EQ(s.e.guardado->camara(), 2);
    EXPECT_EQ(s.c->siguiente(), "DETRÁS");
    EXPECT_EQ(s.e.guardado->camara(), 0);
    EXPECT_EQ(s.c->modo, 0);
    // 9 is clamped to 2, and the store keeps the 0 written by the third siguiente().
    s.c->poner_modo(9);  // switching by number stores nothing
    EXPECT_EQ(s.c->modo, 2);
    EXPECT_EQ(s.e.guardado->camara(), 0);
}

TEST(Camara, ThePitchStopsAtTheViewsLimits) {
    struct Caso {
        int modo;
        const char* accion;
        float pitch;
    };
    const Caso casos[] = {
        {0, "mirar_abajo", -0.95f}, {0, "mirar_arriba", 0.28f}, {1, "mirar_abajo", -0.95f},
        {1, "mirar_arriba", 0.75f}, {2, "mirar_abajo", -0.95f}, {2, "mirar_arriba", 0.28f},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::to_string(k.modo) + " " + k.accion);
        Seguimiento s;
        s.c->poner_modo(k.modo);
        s.e.pulsar(k.accion);
        s.e.pasos(60);  // 2.6 radians of stick
        // Whichever opening pitch it starts from, -0.08 or -0.38, no stop is more than 1.13
        // radians away, so 2.6 radians of turning must end exactly on the limit.
        EXPECT_FLOAT_EQ(s.c->pitch(), k.pitch);
    }
}

TEST(Camara, MouseAndStickTurnTheViewTheWayTheyMove) {
    Seguimiento s;
    s.e.tree.push_event(engine::InputEvent::mouse_motion_event({10, 10}, {100, 0}));
    s.e.pasos();
    EXPECT_FLOAT_EQ(s.c->yaw(), 0.0f);  // the pointer is not captured yet

    s.e.tree.push_event(engine::InputEvent::mouse_button_event(engine::MouseButton::Left, true, {10, 10}));
    s.e.pasos();
    ASSERT_TRUE(s.plataforma().is_mouse_captured());
    // Right by 100 px turns right (the yaw falls), down by 50 px tilts down.
    s.e.tree.push_event(engine::InputEvent::mouse_motion_event({10, 10}, {60, 20}));
    // Two motions queued in one frame add up: 60 + 40 px across and 20 + 30 px down. At 0.0032
    // radians per pixel that gives 0.32 of yaw and 0.16 of pitch.
    s.e.tree.push_event(engine::InputEvent::mouse_motion_event({10, 10}, {40, 30}));
    s.e.pasos();
    EXPECT_NEAR(s.c->yaw(), -0.32f, 1e-6f);
    EXPECT_NEAR(s.c->pitch(), -0.38f - 0.16f, 1e-6f);
    // Looking right, the camera's forward swings from -z toward +x.
    const glm::vec3 adelante = -s.c->global_transform().basis[2];
    EXPECT_GT(adelante.x, 0.0f);
    EXPECT_LT(adelante.y, 0.0f);

    s.e.pulsar("mirar_der");
    s.e.pasos();
    // A held look action turns 2.6 radians per second, about 0.043 in this single frame.
    EXPECT_NEAR(s.c->yaw(), -0.32f - 2.6f / 60, 1e-5f);
    s.e.soltar("mirar_der");
    s.e.pulsar("mirar_arriba");
    s.e.pasos();
    EXPECT_NEAR(s.c->pitch(), -0.54f + 2.6f / 60, 1e-5f);
    s.e.soltar("mirar_arriba");

    // A touch drag is motion on the look actions: right by 0.1 turns right by
    // 0.1, up by 0.05 tilts up by 0.05.
    engine::Input& entrada = s.e.tree.input();
    // Unlike a held action, motion is an angle already and is not scaled by the frame time: the
    // yaw goes from -0.32 to -0.42, plus the stick's earlier share.
    entrada.add_motion(Acciones::MIRAR_DER, 0.1f);
    entrada.add_motion(Acciones::MIRAR_ARRIBA, 0.05f);
    s.e.pasos();
    EXPECT_NEAR(s.c->yaw(), -0.42f - 2.6f / 60, 1e-5f);
    EXPECT_NEAR(s.c->pitch(), -0.54f + 2.6f / 60 + 0.05f, 1e-5f);
    // Used up with its frame.
    EXPECT_EQ(entrada.get_motion_vector(Acciones::MIRAR_IZQ, Acciones::MIRAR_DER, Acciones::MIRAR_ABAJO,
                                        Acciones::MIRAR_ARRIBA),
              glm::vec2(0.0f));
    s.e.pasos();
    EXPECT_NEAR(s.c->yaw(), -0.42f - 2.6f / 60, 1e-5f);
    EXPECT_NEAR(s.c->pitch(), -0.54f + 2.6f / 60 + 0.05f, 1e-5f);
}

TEST(Camara, WithoutLookInputTheYawStaysHoweverHeRunsExceptInFront) {
    for (int modo : {0, 1, 2}) {
        SCOPED_TRACE(modo);
        Seguimiento s;
        s.c->poner_modo(modo);
        escena_sendero::Palanca palanca(s.e.tree.input());
        const float yaw = s.c->yaw();
        float mayor_giro = 0;
        for (int i = 0; i < 120; ++i) {
            // 0.08 per frame is 4.8 radians per second, faster than the front view's 3.2, so that
            // view falls behind and has to turn at its full rate.
            const float a = float(i) * 0.08f;  // running round in a circle
            palanca.mover({std::cos(a), std::sin(a)});
            const float antes = s.c->yaw();
            s.e.pasos();
            mayor_giro = std::max(mayor_giro, std::abs(s.c->yaw() - antes));
            if (modo != 2) {
                // Exact equality on purpose: in these views even a tiny drift of the yaw counts as
                // a failure.
                ASSERT_EQ(s.c->yaw(), yaw) << "frame " << i;
            }
        }
        if (modo == 2) {
            // It swings round at 3.2 per second to stay in front of his face.
            EXPECT_NEAR(mayor_giro, 3.2f / 60, 1e-4f);
            palanca.mover({0, 0});
            // Two seconds at 3.2 per second cover 6.4 radians, more than the half turn it can be
            // behind at worst, so it has caught up by the end.
            s.e.pasos(120);
            EXPECT_NEAR(senderos::Angulo::diferencia(s.c->yaw(), s.v->encare), 0.0f, 1e-6f);
        }
    }
}

TEST(Camara, ThePivotEasesAfterHimExceptThroughHisEyes) {
    for (int modo : {0, 1, 2}) {
        SCOPED_TRACE(modo);
        Seguimiento s;
        s.c->poner_modo(modo);
        s.e.pasos();
        const float y0 = s.pivote()->global_position().y;
        // Moving him 1 m at a stroke shows the easing by itself: the pivot covers 9/60 of the gap
        // in a frame, 0.15 m, but the whole metre in the eye view.
        s.v->set_position(s.v->position() + glm::vec3(1, 0, 0));
        s.e.pasos();
        const float x = s.pivote()->global_position().x;
        EXPECT_NEAR(x, modo == 1 ? 1.0f : 9.0f / 60, 1e-3f);
        EXPECT_NEAR(s.pivote()->global_position().y, y0, 1e-3f);
    }
}

TEST(Camara, TwoShakesGiveTheStrongerOneWhichDiesOutAtTwoAndAHalfPerSecond) {
    Seguimiento s;
    s.c->poner_modo(1);  // the pivot stands exactly over him: the shake alone moves it
    s.e.pasos();
    s.c->sacudir(0.3f);
    s.c->sacudir(0.16f);
    EXPECT_FLOAT_EQ(s.c->sacudida(), 0.3f);
    s.e.pasos();
    const float fuerza = 0.3f - 2.5f / 60;
    EXPECT_NEAR(s.c->sacudida(), fuerza, 1e-6f);
    const glm::vec3 fuera =
        s.pivote()->global_position() - (s.v->global_position() + glm::vec3(0, Camara::ALTURA_OJOS, 0));
    EXPECT_GT(glm::length(fuera), 0.0f);
    // The bound holds for each axis separately, so the offset's length may exceed it. It uses the
    // strength left after this frame's decay, 0.3 - 0.0417 = 0.258.
    for (int i = 0; i < 3; ++i) EXPECT_LE(std::abs(fuera[i]), fuerza + 1e-5f);

    // Stronger than the 0.258 still left, so it takes over. It loses 0.0417 a frame: about 0.033
    // remains after ten frames, and the eleventh stops at exactly zero instead of going below it.
    s.c->sacudir(0.45f);
    s.e.pasos(10);
    EXPECT_GT(s.c->sacudida(), 0.0f);
    s.e.pasos();  // 0.45 lasts 0.18 s
    EXPECT_EQ(s.c->sacudida(), 0.0f);
}

TEST(Camara, AClickCapturesThePointerExceptOnATouchScreenAndEscapeFreesIt) {
    // Sees the key presses the camera let through.
    struct Oyente : engine::Node {
        int escapes = 0;
        // Only events that nobody has consumed arrive here, so the count tells whether the camera
        // kept an Escape for itself.
        void unhandled_input(const engine::InputEvent& e) override {
            escapes += e.type == engine::InputEvent::Type::Key && e.pressed && e.key == engine::Key::Escape;
        }
    };
    for (bool tactil : {false, true}) {
        SCOPED_TRACE(tactil);
        Seguimiento s(Opciones{.tactil = tactil});
        auto* oyente = s.e.tree.root()->add<Oyente>();
        s.e.tree.push_event(engine::InputEvent::mouse_button_event(engine::MouseButton::Left, true, {5, 5}));
        s.e.pasos();
        EXPECT_EQ(s.plataforma().is_mouse_captured(), !tactil);
        s.e.tree.push_event(engine::InputEvent::key_event(engine::Key::Escape, true));
        s.e.pasos();
        EXPECT_FALSE(s.plataforma().is_mouse_captured());
        // On a touch screen the click captured nothing, so there is no pointer to free and even
        // the first Escape passes through.
        EXPECT_TRUE(s.plataforma().is_mouse_visible());
        // The Escape that frees the pointer goes no further; the next one does.
        EXPECT_EQ(oyente->escapes, tactil ? 1 : 0);
        // The key is released first so that the second Escape is a new press; the listener ignores
        // the release.
        s.e.tree.push_event(engine::InputEvent::key_event(engine::Key::Escape, false));
        s.e.tree.push_event(engine::InputEvent::key_event(engine::Key::Escape, true));
        s.e.pasos();
        EXPECT_EQ(oyente->escapes, tactil ? 2 : 1);
    }
}

TEST(Camara, TheEyeViewLeavesOutHisBodyShadowAndLaterVisualsWithinHalfASecond) {
    Seguimiento s;
    engine::Renderer renderer(s.e.tree, std::make_unique<engine::NullBackend>());
    const Dibujado detras = dibujar(renderer);
    EXPECT_GT(detras.cuerpo, 20u);
    EXPECT_EQ(detras.transparentes, 1u);  // the shadow

    s.c->poner_modo(1);
    // The mask changes inside poner_modo itself, before any frame runs.
    EXPECT_EQ(s.c->cull_mask() & Camara::CAPA_VELANDRO, 0u);
    s.e.pasos();
    // The eye sits at his eye height and looks where he faces.
    EXPECT_NEAR(glm::length(s.c->global_position() - (s.v->global_position() + glm::vec3(0, 1.62f, 0))), 0.0f, 1e-4f);
    EXPECT_GT(-s.c->global_transform().basis[2].z, 0.99f);
    const Dibujado ojos = dibujar(renderer);
    EXPECT_EQ(ojos.cuerpo, 0u);
    EXPECT_EQ(ojos.transparentes, 0u);

    s.v->dar_escudo();
    // Drawn with no step since the shield was given, so the aura is not yet on CAPA_VELANDRO, the
    // layer the eye view leaves out. Thirty frames, half a second, are enough for it to be moved
    // there.
    EXPECT_EQ(dibujar(renderer).transparentes, 1u);  // the new aura shows for a moment
    s.e.pasos(30);
    EXPECT_EQ(s.v->aura()->layers(), Camara::CAPA_VELANDRO);
    EXPECT_EQ(dibujar(renderer).transparentes, 0u);

    // The aura stays on his layer, and leaving the eye view shows that layer again at once,
    // without a step.
    s.c->poner_modo(0);
    const Dibujado otra_vez = dibujar(renderer);
    EXPECT_EQ(otra_vez.cuerpo, detras.cuerpo);
    EXPECT_EQ(otra_vez.transparentes, 2u);  // shadow and aura
}

TEST(Camara, TheArmLooksPastThePlayerAndStopsBeforeAWall) {
    Seguimiento s;
    // Running back toward the camera, he is inside the probe's path: it must not stop at him.
    s.e.pulsar("atras");
    // The pivot only eases after him, so as he runs back he gets ahead of it and into the arm's
    // path. The arm must keep its full length on every one of these frames.
    for (int i = 0; i < 30; ++i) {
        s.e.pasos();
        ASSERT_FLOAT_EQ(s.c->brazo->current_length(), 6.4f) << "frame " << i;
    }
    s.e.soltar("atras");
    // A wall 3 m behind him, across the arm.
    const float z = s.v->position().z + 3.0f;
    // At the opening pitch the 6.4 arm reaches about 5.9 m back from the pivot (6.4 cos 0.38),
    // well beyond the wall's near face, so it has to shorten within one step.
    s.e.caja({-10, 0, z}, {10, 8.6f, z + 1});
    s.e.pasos();
    EXPECT_LT(s.c->brazo->current_length(), 3.5f);
    EXPECT_LT(s.c->global_position().z, z);
}
