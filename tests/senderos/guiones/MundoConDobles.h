#pragma once
// A trail world opened quietly, with stand-in critters and bosses placed
// around its player as a test needs them.
#include "tests/senderos/guiones/CriaturasDePrueba.h"
#include "tests/senderos/guiones/MundoFixture.h"

#include "engine/physics/PhysicsWorld.h"
#include "senderos/guiones/Velandro.h"

#include <glm/glm.hpp>

namespace pruebas_sendero {

struct MundoConDobles : MundoFixture {
    senderos::Mundo* m = nullptr;

    // Opens world n without its load's lines on the output.
    void abrir_mundo(int n) {
        testing::internal::CaptureStdout();
        m = abrir(n);
        testing::internal::GetCapturedStdout();
    }
    glm::vec3 junto_al_jugador(float dx, float dz = 0.0f) const {
        return m->jugador->global_position() + glm::vec3(dx, 0.0f, dz);
    }
    BichoDoble* bicho(const glm::vec3& donde) {
        auto* b = m->raiz->add<BichoDoble>(m, m->jugador);
        b->set_position(donde);
        m->agregar_bicho(engine::ref_as<comun::VistaDeBicho>(*b));
        return b;
    }
    JefeDoble* jefe(const glm::vec3& donde) {
        auto* j = m->raiz->add<JefeDoble>(m, m->jugador);
        j->set_position(donde);
        m->agregar_jefe(engine::ref_as<comun::VistaDeJefe>(*j));
        return j;
    }
};

} // namespace pruebas_sendero
