/*
 * Makes each creature, hands it to the root, which owns it from then on, and returns a reference
 * to it. `soltar` and `partir_aoao` build on `bicho` and `jefe`, so the order of placing, adding
 * and filling in is written once for each type.
 */
#include "rivera/guiones/FabricaDeCriaturas.h"

#include "rivera/guiones/Bicho.h"
#include "rivera/guiones/Jefe.h"
#include "rivera/guiones/Velandro.h"

#include <algorithm>
#include <memory>
#include <string>

namespace rivera {

FabricaDeCriaturas::FabricaDeCriaturas(Contexto& mundo, engine::Node& raiz, engine::Ref<Velandro> jugador)
    : _mundo(mundo), _raiz(raiz), _jugador(std::move(jugador)) {}

Bicho& FabricaDeCriaturas::bicho(std::string_view clase, std::string_view modo, const glm::vec3& punto,
                                 float vel) const {
    auto nuevo = std::make_unique<Bicho>(_mundo, std::string(clase), std::string(modo));
    nuevo->set_position(punto);
    // The pointer is moved away here, so the node is reached again through what `add_child`
    // returns; the cast only restores the type just made.
    auto& b = static_cast<Bicho&>(*_raiz.add_child(std::move(nuevo)));
    b.vel = vel;
    b.jugador = _jugador;
    return b;
}

Bicho& FabricaDeCriaturas::soltar(std::string_view clase, const glm::vec3& punto, float vel) const {
    Bicho& b = bicho(clase, "vuela", punto, vel);
    // Waking comes last, once the speed and the player are set.
    b.despertar();
    return b;
}

Jefe& FabricaDeCriaturas::jefe(std::string_view clase, const glm::vec3& punto, int hp, float x0, float x1) const {
    auto nuevo = std::make_unique<Jefe>(_mundo, std::string(clase));
    nuevo->set_position(punto);
    auto& j = static_cast<Jefe&>(*_raiz.add_child(std::move(nuevo)));
    j.poner_vida(hp, hp);
    j.arena_x0 = x0;
    j.arena_x1 = x1;
    j.jugador = _jugador;
    return j;
}

Jefe& FabricaDeCriaturas::partir_aoao(const Jefe& padre) const {
    // A parent with 3 hit points left gives a child of 3 out of 3; one with 0 still gives a child
    // of 1.
    Jefe& j = jefe("aoao", padre.position() + glm::vec3(SEPARA_AOAO, 0.0f, 0.0f), std::max(1, padre.hp()),
                   padre.arena_x0, padre.arena_x1);
    j.menor = true;
    j.mostrarse_despierto();
    j.escalar(ESCALA_AOAO);
    return j;
}

} // namespace rivera
