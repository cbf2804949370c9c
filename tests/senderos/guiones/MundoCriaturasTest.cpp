// The creatures the trail world makes while it runs, through its creature
// maker: the fliers a boss releases and the smaller Ao Ao a hit one splits
// into. The maker and its creatures are stand-ins; the world is the real one.
#include "tests/senderos/guiones/MundoConDobles.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/BurstParticles3D.h"
#include "senderos/guiones/Velandro.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace pruebas_sendero;
using senderos::JefeDelMundo;

namespace {

// A maker that has nothing to make.
struct FabricaVacia : senderos::FabricaDeCriaturas {
    // A null result means nothing was made: an error is logged and the world adds no creature, as
    // the last test checks.
    engine::Ref<comun::VistaDeBicho> crear_bicho(const Lugar&, std::string_view, std::string_view) override {
        return nullptr;
    }
    engine::Ref<JefeDelMundo> crear_jefe(const Lugar&, std::string_view, const JefeDelMundo::Ficha&) override {
        return nullptr;
    }
};

struct MundoCriaturas : MundoConDobles {
    // A plain pointer taken before ownership moves into the world. It must not be used once a test
    // gives the world another maker.
    FabricaDoble* fabrica = nullptr;  // the world's own
    void SetUp() override {
        abrir_mundo(1);
        auto propia = std::make_unique<FabricaDoble>();
        fabrica = propia.get();
        m->usar_fabrica(std::move(propia));
    }

    BichoDoble* ultimo_bicho() const {
        return m->bichos.empty() ? nullptr : dynamic_cast<BichoDoble*>(m->bichos.back().get());
    }
    JefeDoble* ultimo_jefe() const {
        return m->jefes.empty() ? nullptr : dynamic_cast<JefeDoble*>(m->jefes.back().get());
    }
    // The last dust burst raised under the world root, or null.
    engine::BurstParticles3D* ultimo_polvo() const {
        engine::BurstParticles3D* polvo = nullptr;
        // Each match replaces the one before, so the last burst in child order is kept.
        for (const auto& hijo : m->raiz->children())
            if (auto* p = dynamic_cast<engine::BurstParticles3D*>(hijo.get())) polvo = p;
        return polvo;
    }
    // Whether one of the synthesizer's players holds the Ao Ao's first call.
    bool suena_el_aoao() const {
        // The samples are built again from the same settings and compared whole, so a change to
        // the call's sound has to be made here too.
        const std::vector<int16_t> llamado = comun::Sonido::muestras_voz(430, 250, 0.2, "sawtooth", 0.6, 8);
        // A player may have no buffer, hence the null check before its samples are compared.
        for (int i = 0; i < sonido->reproductores().size(); ++i)
            if (const engine::PcmBuffer* b = mezclador.voice_buffer(sonido->reproductores().voice(i));
                b && b->samples == llamado)
                return true;
        return false;
    }
    senderos::Contexto* contexto() const { return m; }
};

// Compares each axis with a small tolerance, since the positions come out of float sums.
void cerca_de(const glm::vec3& hay, const glm::vec3& quiero) {
    EXPECT_NEAR(hay.x, quiero.x, 1e-4f);
    EXPECT_NEAR(hay.y, quiero.y, 1e-4f);
    EXPECT_NEAR(hay.z, quiero.z, 1e-4f);
}

} // namespace

TEST_F(MundoCriaturas, ABossReleasesAnAwakeFlierToTheSideItNames) {
    const glm::vec3 p{12.0f, 0.6f, 30.0f};
    // A guyra appears 1.2 to the named side and a malavision 1.4: from x = 12, that gives 13.2 or
    // 10.8, and 13.4 or 10.6. The height is the same on both sides.
    const struct {
        bool guyra;
        float lado;
        const char* clase;
        glm::vec3 donde;
    } casos[] = {
        {true, 1.0f, "guyra", {13.2f, 2.0f, 30.0f}},
        {true, -1.0f, "guyra", {10.8f, 2.0f, 30.0f}},
        {false, 1.0f, "malavision", {13.4f, 1.4f, 30.0f}},
        {false, -1.0f, "malavision", {10.6f, 1.4f, 30.0f}},
    };
    engine::LogCapture captura;
    size_t antes = m->bichos.size();
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.clase) + (c.lado > 0 ? " +x" : " -x"));
        const glm::vec3 direccion(c.lado, 0.0f, 0.0f);
        if (c.guyra) m->soltar_guyra(p, direccion);
        else m->soltar_malavision(p, direccion);
        ASSERT_EQ(m->bichos.size(), antes + 1);
        // Fliers from earlier cases stay in the world, so the count moves on with each one.
        antes = m->bichos.size();
        BichoDoble* b = ultimo_bicho();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->clase, c.clase);
        EXPECT_EQ(b->modo, "vuela");
        EXPECT_EQ(b->parent(), m->raiz.get());
        cerca_de(b->global_position(), c.donde);
        EXPECT_TRUE(b->despierto());
        EXPECT_TRUE(b->visible());
        EXPECT_EQ(b->mundo, contexto());
        EXPECT_EQ(b->jugador.get(), m->jugador.get());
    }
    // One call to the maker for each of the four cases.
    EXPECT_EQ(fabrica->bichos, 4);
    EXPECT_TRUE(captura.lines().empty());
}

TEST_F(MundoCriaturas, LightningStrikesAReleasedFlierLikeAnyOtherCritter) {
    const glm::vec3 c = junto_al_jugador(0.0f);
    m->soltar_guyra(c, {1.0f, 0.0f, 0.0f});  // about 2.2 m from the strike
    BichoDoble* cerca = ultimo_bicho();
    m->soltar_malavision(c + glm::vec3(4.0f, 0.0f, 0.0f), {1.0f, 0.0f, 0.0f});  // 5.4 m away
    BichoDoble* lejos = ultimo_bicho();
    ASSERT_NE(cerca, nullptr);
    ASSERT_NE(lejos, nullptr);
    // Checks the set-up first: if the release offset grew, the test would stop here and not look
    // like a strike that missed.
    ASSERT_LT(glm::distance(cerca->posicion(), c), 3.4f);
    // Starting from zero, the 2 expected at the end comes from this strike alone.
    visita->avati = 0;
    m->caer_rayo(c);
    EXPECT_EQ(cerca->fulminado, 1);
    EXPECT_EQ(lejos->fulminado, 0);
    EXPECT_EQ(visita->avati, 2);
}

TEST_F(MundoCriaturas, AnAoAoSplitsIntoASmallerAwakeOneBesideItOnTheGround) {
    JefeDoble* padre = jefe(junto_al_jugador(8.0f));
    padre->su_ficha.nombre = "AO AO";
    padre->su_ficha.bajada = "El que balaba en el monte";
    padre->su_ficha.arena = {{3.6f, 7.2f}, {10.8f, 14.4f}};
    // Health left and full health differ on purpose: the child's 3 of 3 shows that both its values
    // come from what the parent has left, not from its full 6.
    padre->vida = 3;
    padre->llena = 6;
    // The call must not be sounding yet, or hearing it after the split would prove nothing.
    ASSERT_FALSE(suena_el_aoao());
    engine::LogCapture captura;
    m->partir_aoao(*padre);

    ASSERT_EQ(m->jefes.size(), 2u);
    EXPECT_EQ(m->jefes_vivos(), 2);
    JefeDoble* hijo = ultimo_jefe();
    ASSERT_NE(hijo, nullptr);
    ASSERT_NE(hijo, padre);
    EXPECT_EQ(hijo->clase, "aoao");
    EXPECT_EQ(hijo->parent(), m->raiz.get());
    const glm::vec3 d = hijo->posicion() - padre->posicion();
    // The direction is random, so only the distance over the ground is fixed: 1.8 whichever way
    // the child goes. Height is checked apart.
    EXPECT_NEAR(glm::length(glm::vec2(d.x, d.z)), 1.8f, 1e-4f);
    EXPECT_FLOAT_EQ(d.y, 0.0f);
    EXPECT_EQ(hijo->hp(), 3);
    EXPECT_EQ(hijo->maximo(), 3);
    EXPECT_TRUE(hijo->su_ficha.menor);
    // Marking the child as the smaller one must leave the parent's own record untouched.
    EXPECT_FALSE(padre->su_ficha.menor);
    EXPECT_EQ(hijo->su_ficha.nombre, "AO AO");
    EXPECT_EQ(hijo->su_ficha.bajada, "El que balaba en el monte");
    EXPECT_EQ(hijo->su_ficha.arena, padre->su_ficha.arena);
    EXPECT_TRUE(hijo->despierto());
    EXPECT_TRUE(hijo->visible());
    cerca_de(hijo->scale(), glm::vec3(0.74f));
    EXPECT_EQ(hijo->mundo, contexto());
    EXPECT_EQ(hijo->jugador.get(), m->jugador.get());
    engine::BurstParticles3D* polvo = ultimo_polvo();
    ASSERT_NE(polvo, nullptr);
    // The dust rises around the child, 0.6 above its position, not around the parent.
    cerca_de(polvo->global_position(), hijo->posicion() + glm::vec3(0.0f, 0.6f, 0.0f));
    EXPECT_TRUE(suena_el_aoao());
    EXPECT_TRUE(captura.lines().empty());

    // The way it goes is drawn anew for every split.
    m->partir_aoao(*padre);
    // The parent and both children are alive, so the last boss is the second child.
    ASSERT_EQ(m->jefes_vivos(), 3);
    const glm::vec3 d2 = ultimo_jefe()->posicion() - padre->posicion();
    EXPECT_NEAR(glm::length(glm::vec2(d2.x, d2.z)), 1.8f, 1e-4f);
    // On a circle of radius 1.8 a gap under 0.001 needs two directions within about 0.0006
    // radians, so a chance failure is very unlikely.
    EXPECT_GT(glm::distance(d, d2), 1e-3f);
}

TEST_F(MundoCriaturas, TheSplitOffAoAoHasWhatTheParentHasLeftAndAtLeastOne) {
    // The last case is the floor: a parent with 0 left still gives a child with 1, so it does not
    // start out dead.
    const struct {
        int padre, hijo;
    } casos[] = {{2, 2}, {1, 1}, {0, 1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.padre);
        JefeDoble* padre = jefe(junto_al_jugador(8.0f));
        padre->vida = c.padre;
        m->partir_aoao(*padre);
        JefeDoble* hijo = ultimo_jefe();
        // Had the split added nothing, the last boss would be the parent itself, and its own
        // health would be read as the child's.
        ASSERT_NE(hijo, padre);
        EXPECT_EQ(hijo->hp(), c.hijo);
        EXPECT_EQ(hijo->maximo(), c.hijo);
    }
}

TEST_F(MundoCriaturas, WithoutAMakerEachOperationSaysSoAndMakesNothing) {
    JefeDoble* padre = jefe(junto_al_jugador(8.0f));
    m->usar_fabrica(nullptr);
    fabrica = nullptr;
    // Counted after the parent is placed, so any difference later comes from the three operations.
    const size_t hijos = m->raiz->child_count(), bichos = m->bichos.size(), jefes = m->jefes.size();
    engine::LogCapture captura;
    m->soltar_guyra(junto_al_jugador(2.0f), {1.0f, 0.0f, 0.0f});
    m->soltar_malavision(junto_al_jugador(2.0f), {-1.0f, 0.0f, 0.0f});
    m->partir_aoao(*padre);
    for (const char* op : {"soltar_guyra", "soltar_malavision", "partir_aoao"}) {
        SCOPED_TRACE(op);
        EXPECT_TRUE(captura.contains(std::string("no creature maker set: ") + op, engine::LogLevel::Error));
    }
    // One line for each operation and no other, so none reports twice.
    EXPECT_EQ(captura.lines().size(), 3u);
    EXPECT_EQ(m->raiz->child_count(), hijos);  // no dust either
    EXPECT_EQ(m->bichos.size(), bichos);
    EXPECT_EQ(m->jefes.size(), jefes);
    EXPECT_FALSE(suena_el_aoao());
}

TEST_F(MundoCriaturas, AMakerThatMakesNothingLeavesTheWorldAsItWas) {
    m->usar_fabrica(std::make_unique<FabricaVacia>());
    JefeDoble* padre = jefe(junto_al_jugador(8.0f));
    // The parent is already among these children, so an equal count later means neither a creature
    // nor dust was added.
    const size_t hijos = m->raiz->child_count(), bichos = m->bichos.size();
    engine::LogCapture captura;
    m->soltar_guyra(junto_al_jugador(2.0f), {1.0f, 0.0f, 0.0f});
    m->partir_aoao(*padre);
    EXPECT_TRUE(captura.contains("made no guyra", engine::LogLevel::Error));
    EXPECT_TRUE(captura.contains("made no aoao", engine::LogLevel::Error));
    EXPECT_EQ(m->raiz->child_count(), hijos);
    EXPECT_EQ(m->bichos.size(), bichos);
    // The one left alive is the parent placed above; the failed split neither adds a boss nor
    // removes it.
    EXPECT_EQ(m->jefes_vivos(), 1);
    EXPECT_FALSE(suena_el_aoao());
}
