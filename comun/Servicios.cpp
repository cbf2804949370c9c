/*
 * Finds the game's services by name in the scene tree, the accessors that take a node going
 * through those that take its tree. No result is kept here, so each call asks the tree again. The
 * settings and hit-stop helpers turn a missing service into defaults or false, which spares their
 * callers a null check.
 */
#include "comun/Servicios.h"

#include "comun/Congelador.h"
#include "comun/Guardado.h"
#include "comun/Musica.h"
#include "comun/Sonido.h"
#include "engine/core/SceneTree.h"

namespace comun {

namespace {
template <class T>
T* buscar(const engine::SceneTree* arbol, const char* nombre) {
    // The null test here is what lets the node accessors pass on `n.tree()` unchecked.
    return arbol ? arbol->service_as<T>(nombre) : nullptr;
}
} // namespace

Guardado* Servicios::guardado(const engine::SceneTree* a) { return buscar<Guardado>(a, GUARDADO); }
Sonido* Servicios::sonido(const engine::SceneTree* a) { return buscar<Sonido>(a, SONIDO); }
Musica* Servicios::musica(const engine::SceneTree* a) { return buscar<Musica>(a, MUSICA); }
Congelador* Servicios::congelador(const engine::SceneTree* a) { return buscar<Congelador>(a, CONGELADOR); }

Guardado* Servicios::guardado(const engine::Node& n) { return guardado(n.tree()); }
Sonido* Servicios::sonido(const engine::Node& n) { return sonido(n.tree()); }
Musica* Servicios::musica(const engine::Node& n) { return musica(n.tree()); }
Congelador* Servicios::congelador(const engine::Node& n) { return congelador(n.tree()); }

Ajustes Servicios::ajustes(const engine::Node& n) {
    const Guardado* g = guardado(n);
    return g ? g->ajustes() : Ajustes{};
}

bool Servicios::congelado(const engine::Node& n) {
    const Congelador* c = congelador(n);
    return c && c->activo();
}

} // namespace comun
