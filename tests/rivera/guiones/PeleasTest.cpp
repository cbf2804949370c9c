// Every riverbank boss beaten in the real game: the game's own levels, the
// real world, player and bosses, and a fight that only presses the player's
// input actions. It finds the boss through the world's list, keeps it
// within his lightning's reach, facing it, throws lightning whenever he can
// and bounces on it from above; each hit makes him untouchable for as long
// as the lightning takes to come back.
#include "comun/Acciones.h"
#include "comun/Hud.h"
#include "comun/VistaDeJefe.h"
#include "rivera/guiones/Final.h"
#include "rivera/guiones/Jefe.h"
#include "rivera/guiones/Portal.h"
#include "tests/rivera/guiones/RiveraFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using comun::Acciones;
using pruebas_rivera::RiveraFixture;

struct Pelea : RiveraFixture, ::testing::WithParamInterface<int> {
    static constexpr float LEJOS = 3.3f;  // he closes in beyond this...
    static constexpr float SALTA_DESDE = 2.4f;  // he jumps at it from this near
    static constexpr float HOLGURA = 0.7f;    // and keeps this clear of its reach...
    static constexpr double EXPUESTO = 0.35;  // ...when his shelter is this close to its end
    static constexpr int PASOS = 60 * 150;

    engine::Ref<engine::PhysicsWorld> carga;  // the world root he was last set down in
    int cargas = 0;
    float piso = 0.0f;  // the height of the ground the fight is on

    template <class T>
    T* primero() {
        for (const auto& n : mundo().raiz->children())
            if (auto* t = dynamic_cast<T*>(n.get()); t && !n->is_queued_for_deletion()) return t;
        return nullptr;
    }
    // The boss nearest him in x, through the world's list and the view both
    // modes' worlds have of a boss.
    rivera::Jefe* jefe_cercano() {
        rivera::Jefe* mejor = nullptr;
        float cerca = 0.0f;
        const float x = jugador().global_position().x;
        for (const auto& r : mundo().jefes) {
            rivera::Jefe* j = r.get();
            if (!j) continue;
            const comun::VistaDeJefe& vista = *j;
            if (!mejor || std::abs(vista.posicion().x - x) < cerca) {
                mejor = j;
                cerca = std::abs(vista.posicion().x - x);
            }
        }
        return mejor;
    }
    void apretar(const char* accion, bool si) {
        if (si && !entrada().is_pressed(accion)) entrada().press_action(accion);
        if (!si && entrada().is_pressed(accion)) entrada().release_action(accion);
    }
    // Toward `lado`, as he sees it: while confused his controls are the wrong way round.
    void mover(int lado) {
        if (mundo().jugador && rivera::Velandro::queda(jugador().confundido)) lado = -lado;
        apretar(Acciones::RIVERA_DERECHA, lado > 0);
        apretar(Acciones::RIVERA_IZQUIERDA, lado < 0);
    }
    // Ground he can stand on at x, level with the floor he fights on.
    bool firme(float x) const {
        if (x < 1.0f || x > float(mundo().ancho) - 1.0f) return false;
        return std::abs(mundo().suelo_firme(x) - piso) < 0.1f && !mundo().peligro_en(x, piso + 0.3f);
    }
    // How far firm ground runs from x toward `lado`, up to `hasta`.
    float tramo(float x, int lado, float hasta) const {
        float d = 0.0f;
        while (d < hasta && firme(x + float(lado) * (d + 0.5f))) d += 0.5f;
        return d;
    }
    // Each new load (a lost life reloads the level): set down on the boss's
    // side with more firm ground, a few tiles from it.
    void al_jefe() {
        if (carga.get() == mundo().raiz.get()) return;
        carga = mundo().raiz;
        ++cargas;
        rivera::Jefe* j = jefe_cercano();
        ASSERT_NE(j, nullptr) << "the level has a boss";
        const float x = j->posicion().x;
        piso = mundo().suelo_firme(x);
        const int lado = tramo(x, 1, 12.0f) >= tramo(x, -1, 12.0f) ? 1 : -1;
        jugador().set_global_position({x + float(lado) * 3.0f, piso + 0.1f, 0.0f});
        jugador().mirando = -lado;
    }
    // One frame of the fight. Lightning whenever it is back, pressed in the
    // very step it comes back, so that its hit shelters him again as the last
    // one's shelter ends; and, but for the Tau (whom only lightning hurts)
    // and the Luisõ (whose hops meet him on his way up), bouncing on the boss
    // from above, each bounce a hit that shelters him as long. Out of a
    // shadow's way, as it cannot be hurt; never a step off the ground, and a
    // jump when a push would carry him off it.
    void pelear(const rivera::Jefe& jefe) {
        // Where it stands and how wide it is, as the world sees it; its kind
        // and its shadow choose how to fight it.
        const comun::VistaDeJefe& j = jefe;
        const rivera::Velandro& v = jugador();
        const float x = v.global_position().x;
        const float dx = j.posicion().x - x;
        const int lado = dx >= 0.0f ? 1 : -1;
        const float d = std::abs(dx);
        const bool a_saltos = jefe.clase != "tau" && jefe.clase != "luiso";
        int paso = 0;
        bool saltar = false;
        if (!v.is_on_floor()) {
            // In the air: over it, and high.
            if (a_saltos && d > 0.25f) paso = lado;
            // Never over open water or thorns: back toward firm ground.
            if (paso != 0 && !firme(x + float(paso) * 1.2f) && firme(x - float(paso) * 1.2f)) paso = -paso;
            saltar = a_saltos && entrada().is_pressed(Acciones::RIVERA_SALTAR);
        } else if (a_saltos && d < SALTA_DESDE && firme(j.posicion().x) &&
                   !entrada().is_pressed(Acciones::RIVERA_SALTAR)) {
            saltar = true;
            paso = lado;
        } else if (jefe.en_sombra()) {
            // A shadow cannot be hurt: kept at the edge of his lightning's
            // reach for when it turns back.
            if (d < LEJOS - 0.4f) paso = -lado;
            else if (v.mirando != lado) paso = lado;
            if (!firme(x + float(paso) * 0.8f)) paso = 0;
        } else {
            const bool expuesto = v.invulnerable < EXPUESTO;
            const bool encima = d < j.ancho() / 2 + rivera::Jefe::TOQUE_X + HOLGURA;
            if (encima && expuesto && firme(x - float(lado) * 0.8f)) paso = -lado;
            else if (d > LEJOS || v.mirando != lado) paso = lado;
            if (!firme(x + float(paso) * 0.8f)) paso = 0;
        }
        const bool empujado = rivera::Velandro::queda(v.empuje);
        const int hacia = v.empuje_dir.x > 0.0f ? 1 : -1;
        const bool al_borde = empujado && !firme(x + float(hacia) * 1.6f);
        if (al_borde) {
            paso = -hacia;  // steering back as soon as the push lets go
            saltar = saltar || v.is_on_floor();
        }
        mover(paso);
        const bool listo = v.espera_rayo <= PASO + 1e-9 && v.mirando == lado && d <= rivera::Velandro::BUSCA_JEFE &&
                           !jefe.en_sombra();
        apretar(Acciones::RIVERA_RAYO, listo && !entrada().is_pressed(Acciones::RIVERA_RAYO));
        apretar(Acciones::RIVERA_SALTAR, saltar);
    }
    void soltar_todo() {
        mover(0);
        apretar(Acciones::RIVERA_RAYO, false);
        apretar(Acciones::RIVERA_SALTAR, false);
    }
    std::string mensaje() const { return visita->hud() ? visita->hud()->mensaje() : std::string(); }
};

TEST_P(Pelea, EveryBossIsBeatenByThePlayersOwnActionsAndItsWorldEnds) {
    const int n = GetParam();
    abrir_del_juego(n);
    ASSERT_EQ(mundo().mundo, n);
    bool vencido = false;
    for (int i = 0; i < PASOS && !vencido; ++i) {
        ASSERT_EQ(visita->fin(), nullptr) << "game over in world " << n;
        if (!mundo().jugador || jugador().muerto) {
            soltar_todo();
            arbol->frame(PASO);
            continue;
        }
        al_jefe();
        if (rivera::Jefe* j = jefe_cercano()) pelear(*j);
        else vencido = true;
        arbol->frame(PASO);
    }
    soltar_todo();
    ASSERT_TRUE(vencido) << "world " << n << ": a boss still stands";
    EXPECT_EQ(mundo().jefes_vivos(), 0);
    EXPECT_EQ(cargas, 1) << "world " << n << ": he lost " << cargas - 1 << " lives";

    if (n < 8) {
        correr(0.5);
        EXPECT_NE(primero<rivera::Portal>(), nullptr) << "world " << n << ": the portal opens";
        EXPECT_EQ(mensaje(), "¡Se abre el portal!");
        return;
    }
    // World 8: the finale stands where the boss fell; he walks up to Kerana.
    correr(0.5);
    rivera::Final* f = primero<rivera::Final>();
    ASSERT_NE(f, nullptr) << "the finale comes in world 8";
    EXPECT_EQ(primero<rivera::Portal>(), nullptr) << "and no portal";
    for (int i = 0; i < 60 * 20 && !f->empezado(); ++i) {
        const float dx = f->global_position().x - jugador().global_position().x;
        mover(std::abs(dx) < 0.5f ? 0 : dx > 0.0f ? 1 : -1);
        apretar(Acciones::RIVERA_SALTAR, jugador().is_on_wall() && !entrada().is_pressed(Acciones::RIVERA_SALTAR));
        arbol->frame(PASO);
    }
    soltar_todo();
    ASSERT_TRUE(f->empezado()) << "he reached Kerana";
    correr(rivera::Final::ENCUENTRO + rivera::Final::ANIM + rivera::Final::REPOSO + 0.2);
    EXPECT_TRUE(f->terminado());
    EXPECT_EQ(mensaje(), "VELANDRO HA KERANA");
    EXPECT_EQ(visita->hud()->bajada(), "Hasta acá llega el camino");
}

INSTANTIATE_TEST_SUITE_P(Rivera, Pelea, ::testing::Range(1, 9),
                         [](const ::testing::TestParamInfo<int>& i) { return "Mundo" + std::to_string(i.param); });

} // namespace
