// A creature of either mode is a node that implements the creature views:
// it is one Referable, so Refs to the creature, owner-bound timers and the
// world's Refs to its view all follow its one life.
#include "comun/VistaDeBicho.h"
#include "comun/VistaDeJefe.h"
#include "engine/core/Node3D.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneTree.h"

#include <gtest/gtest.h>

namespace {

struct Criatura : engine::Node3D, comun::VistaDeBicho {
    int campanadas = 0;
    bool dormida = true;
    void enter_tree() override {
        // A timer bound to the creature itself.
        tree()->create_timer(this, 0.5, [this] { ++campanadas; });
    }
    glm::vec3 posicion() const override { return global_position(); }
    void desplazar(const glm::vec3& d) override { set_position(position() + d); }
    bool despierto() const override { return !dormida; }
    bool muerto() const override { return false; }
    float ancho() const override { return 0.9f; }
    void fulminar() override { queue_free(); }
    void mostrarse_despierto() override { dormida = false; }
};

} // namespace

TEST(VistaDeBicho, ACreatureIsHeldByRefToItselfAndToItsViewAndOwnsItsTimers) {
    engine::SceneTree arbol;
    auto* raiz = arbol.root();
    auto* criatura = raiz->add<Criatura>();
    const engine::Ref<Criatura> propia(criatura);
    const engine::Ref<comun::VistaDeBicho> vista = engine::ref_as<comun::VistaDeBicho>(*criatura);
    vista->desplazar({1.5f, 0.0f, -2.0f});
    EXPECT_EQ(propia->position(), glm::vec3(1.5f, 0.0f, -2.0f));
    vista->mostrarse_despierto();
    EXPECT_TRUE(propia->despierto());

    for (int i = 0; i < 31; ++i) arbol.frame(1.0 / 60);
    EXPECT_EQ(criatura->campanadas, 1);

    // A second timer, then the creature goes before it rings: it never calls into it.
    bool llamada = false;
    arbol.create_timer(criatura, 0.2, [&llamada] { llamada = true; });
    vista->fulminar();
    arbol.frame(1.0 / 60);
    EXPECT_FALSE(propia);
    EXPECT_FALSE(vista);
    for (int i = 0; i < 20; ++i) arbol.frame(1.0 / 60);
    EXPECT_FALSE(llamada);
}
