// The assists on the trail: no damage, lightning without a cooldown.
#include "comun/Acciones.h"
#include "comun/Ajustes.h"
#include "comun/Hud.h"
#include "comun/Visita.h"
#include "senderos/guiones/Velandro.h"
#include "tests/senderos/guiones/MundoFixture.h"

#include <gtest/gtest.h>

using pruebas_sendero::MundoFixture;

namespace {

struct AsistenciasSendero : MundoFixture {
    // Copies the current settings and changes just the two assists, so the other settings keep
    // their values.
    void poner(bool sin_dano, bool rayo) {
        comun::Ajustes a = guardado->ajustes();
        a.asistencia_sin_dano = sin_dano;
        a.asistencia_rayo = rayo;
        guardado->poner_ajustes(a);
    }
    // Runs whole 60 Hz frames. The added 0.5 rounds to the nearest frame, so 0.1 s gives int(6.5)
    // = 6.
    void esperar(double segundos) {
        for (int i = 0; i < int(segundos * 60 + 0.5); ++i) arbol->frame(1.0 / 60);
    }
};

} // namespace

TEST_F(AsistenciasSendero, WithNoDamageHitsDoNothingAndDrowningBringsHimBackToTheFlagAtNoCost) {
    // The pass without the assist is the control: it shows that the same hit does kill and cost a
    // life.
    for (bool sin_dano : {false, true}) {
        poner(sin_dano, false);
        senderos::Mundo* m = abrir(2);
        senderos::Velandro& j = *m->jugador.get();
        const int vidas = visita->vidas;
        j.recibir_golpe(j.global_position() + glm::vec3(1.0f, 0.0f, 0.0f));
        EXPECT_EQ(j.muerto, !sin_dano);
        if (sin_dano) {
            // What the water does (see Mundo::update) still takes him, and the flag gives him back.
            j.morir();
            EXPECT_EQ(visita->vidas, vidas);
            // The extra 0.1 s is six frames of margin past the respawn delay.
            esperar(comun::Reglas::ESPERA_TRAS_MORIR + 0.1);
            // Counted again after the respawn, since a life could be charged at either moment.
            EXPECT_EQ(visita->vidas, vidas);
            EXPECT_EQ(visita->hud()->mensaje(), "Volvés a la última bandera");
            EXPECT_FALSE(m->jugador.get()->muerto);
        } else {
            EXPECT_EQ(visita->vidas, vidas - 1);
        }
    }
}

TEST_F(AsistenciasSendero, InfiniteLightningLeavesNoCooldown) {
    for (bool sin_espera : {false, true}) {
        poner(false, sin_espera);
        senderos::Mundo* m = abrir(1);
        arbol->input().press_action(comun::Acciones::RAYO);
        arbol->frame(1.0 / 60);
        arbol->input().release_action(comun::Acciones::RAYO);
        // Read one frame after the press. The tolerance is far below 1/60, so a cooldown already
        // reduced by that frame would fail.
        EXPECT_NEAR(m->jugador.get()->espera_rayo, sin_espera ? 0.0 : senderos::Velandro::ESPERA_RAYO, 1e-9);
    }
}
