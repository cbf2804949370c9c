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

    // Opens world n without its load's lines on the output, and without the
    // creatures its population made: only the stand-ins a test places live in it.
    void abrir_mundo(int n) {
        testing::internal::CaptureStdout();
        m = abrir(n);
        testing::internal::GetCapturedStdout();
        sin_criaturas_propias();
    }
    void sin_criaturas_propias() {
        auto quitar = [&](auto* criatura) {
            if (auto* nodo = dynamic_cast<engine::Node*>(criatura)) m->raiz->remove_child(nodo).reset();
        };
        for (const auto& r : m->jefes) quitar(r.get());
        for (const auto& r : m->bichos) quitar(r.get());
        m->jefes.vaciar();
        m->bichos.clear();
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
