/*
 * Routes what an actor asks of its world. Journey operations go to the joined visit and HUD ones
 * to that visit's HUD, both through the shared `_visita` pointer. When the pointer needed is null,
 * and in the base version of the world's own operations, control ends in `no_ofrece`.
 */
#include "comun/Contexto.h"

#include "comun/Hud.h"
#include "comun/Visita.h"
#include "engine/core/Log.h"

#include <cassert>

namespace comun {

// The precision in %.*s bounds the print, since a string_view need not end in a null. The log
// comes before the assert so that the name is out before the program stops.
void Contexto::no_ofrece(std::string_view operacion) const {
    engine::Log::errorf("the world does not offer %.*s", int(operacion.size()), operacion.data());
#ifndef NDEBUG
    // A string literal is never a null pointer, so its negation is always false and the assert
    // fires whenever it is reached.
    assert(!"an actor called an operation its world does not offer");
#endif
}

// ---------------------------------------------------------------- the journey

void Contexto::sumar_avati(int cantidad) {
    if (_visita) _visita->sumar_avati(cantidad);
    else no_ofrece("sumar_avati");
}

void Contexto::perder_vida() {
    if (_visita) _visita->perder_vida();
    else no_ofrece("perder_vida");
}

void Contexto::cruzar_portal() {
    if (_visita) _visita->cruzar_portal();
    else no_ofrece("cruzar_portal");
}

// ---------------------------------------------------------------- the HUD

void Contexto::avisar(const std::string& titulo, const std::string& bajada, double segundos) {
    // Two pointers can be null here: the visit, and the HUD the visit returns. Either one ends in
    // `no_ofrece`.
    if (Hud* hud = _visita ? _visita->hud() : nullptr) hud->avisar(titulo, bajada, segundos);
    else no_ofrece("avisar");
}

void Contexto::tintar(const glm::vec4& color, double segundos) {
    if (Hud* hud = _visita ? _visita->hud() : nullptr) hud->tintar(color, segundos);
    else no_ofrece("tintar");
}

void Contexto::vida_ganada() {
    if (Hud* hud = _visita ? _visita->hud() : nullptr) hud->vida_ganada();
    else no_ofrece("vida_ganada");
}

// ---------------------------------------------------------------- the world's own

void Contexto::caer_rayo(const glm::vec3&) { no_ofrece("caer_rayo"); }
void Contexto::golpe_arriba(const glm::vec3&) { no_ofrece("golpe_arriba"); }
void Contexto::polvo_en(const glm::vec3&) { no_ofrece("polvo_en"); }
void Contexto::panal_comido() { no_ofrece("panal_comido"); }
void Contexto::tocar_banderin(const glm::vec3&) { no_ofrece("tocar_banderin"); }
void Contexto::confundir(double) { no_ofrece("confundir"); }
void Contexto::dormir(double) { no_ofrece("dormir"); }
// With NDEBUG defined the call goes on after the log, and the caller reads 0 bosses alive.
int Contexto::jefes_vivos() const {
    no_ofrece("jefes_vivos");
    return 0;
}
void Contexto::sacudir(float) { no_ofrece("sacudir"); }

} // namespace comun
