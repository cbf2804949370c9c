// Scripted play in a real generated world: the player, the camera and the
// world's colliders together.
#include "tests/senderos/guiones/MundoFixture.h"

#include "senderos/guiones/Camara.h"
#include "senderos/guiones/Grilla.h"
#include "senderos/guiones/Vegetacion.h"
#include "senderos/guiones/Velandro.h"

#include <gtest/gtest.h>

using namespace pruebas_sendero;
using senderos::Mundo;

namespace {

struct MundoJuego : MundoFixture {
    void pasos(int n) {
        for (int i = 0; i < n; ++i) arbol->frame(1.0 / 60);
    }
};

// Whether the point stands inside a wall cell's collider (walls rise from 0 to 8.6; banks to 1.0).
bool dentro_de_pared(const Mundo& m, glm::vec3 p) {
    senderos::Celda c = Mundo::celda_de(p);
    if (!m.es_pared(c)) return false;
    float alto = senderos::Vegetacion::es_orilla(m.filas, c) ? 1.0f : 8.6f;
    return p.y < alto - 0.01f;
}

} // namespace

// The first lane runs east from the entrance in every world but the last,
// whose spiral starts south.
TEST_F(MundoJuego, AdelanteLlevaAlJugadorPorElPrimerTramoSinMeterseEnLasParedes) {
    for (int n = 1; n <= 8; ++n) {
        Mundo* m = abrir(n);
        senderos::Velandro* j = m->jugador.get();
        ASSERT_NE(j, nullptr);
        ASSERT_NE(m->camara(), nullptr);
        const glm::vec3 inicio = j->global_position();
        pasos(2);  // the camera settles behind him
        arbol->input().press_action("adelante");
        for (int i = 0; i < 90; ++i) {
            pasos(1);
            ASSERT_FALSE(dentro_de_pared(*m, j->global_position())) << "world " << n << " step " << i;
        }
        arbol->input().release_action("adelante");
        const glm::vec3 recorrido = j->global_position() - inicio;
        const glm::vec3 tramo = n == 8 ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
        const glm::vec3 fin = j->global_position();
        EXPECT_GT(glm::dot(recorrido, tramo), 2.5f * Mundo::CELDA) << "world " << n;  // well along the lane
        EXPECT_LT(glm::length(recorrido - tramo * glm::dot(recorrido, tramo)), 0.5f * Mundo::CELDA) << "world " << n;
        EXPECT_NEAR(fin.y, 0.0f, 0.05f) << "world " << n;
    }
}

TEST_F(MundoJuego, QuienEntraAlAguaSeHundeYSeAhoga) {
    Mundo* m = abrir(1);  // a river world
    senderos::Velandro* j = m->jugador.get();
    // Put him just above the first wet cell, as if he had walked off the bank.
    senderos::Celda mojada{-1, -1};
    for (int y = 0; y < m->alto && mojada.x < 0; ++y)
        for (int x = 0; x < m->ancho; ++x)
            if (senderos::Grilla::mojada(m->caracter({x, y}))) {
                mojada = {x, y};
                break;
            }
    ASSERT_GE(mojada.x, 0);
    const int vidas = visita->vidas;
    j->set_position(Mundo::centro_de(mojada) + glm::vec3(0, 0.1f, 0));
    pasos(30);
    EXPECT_TRUE(j->muerto);
    EXPECT_EQ(visita->vidas, vidas - 1);
    EXPECT_GT(j->velocity().y, -40.0f);  // dead, he falls through everything
}

TEST_F(MundoJuego, SobreElPisoSecoNadieSeAhoga) {
    Mundo* m = abrir(1);
    pasos(60);
    EXPECT_FALSE(m->jugador->muerto);
    EXPECT_NEAR(m->jugador->global_position().y, 0.0f, 0.05f);
}

TEST_F(MundoJuego, LaTeclaCCambiaLaVistaYLaGuarda) {
    Mundo* m = abrir(2);
    pasos(2);
    arbol->push_event(engine::InputEvent::key_event(engine::Key::C, true));
    pasos(1);
    EXPECT_EQ(m->camara()->modo, 1);
    EXPECT_EQ(guardado->camara(), 1);
    // The next load's camera starts in the stored view.
    cargar(2);
    pasos(2);
    EXPECT_EQ(m->camara()->modo, 1);
}
