/*
 * Looks each service up afresh on every application and skips the absent ones, so the same path
 * serves the start and each later change signal.
 */
#include "comun/Ajustador.h"

#include "comun/Guardado.h"
#include "comun/Musica.h"
#include "comun/Servicios.h"
#include "comun/Sonido.h"
#include "engine/core/SceneTree.h"

namespace comun {

void Ajustador::ready() {
    set_process_mode(engine::ProcessMode::Always);
    if (Guardado* guardado = Servicios::guardado(*this)) guardado->ajustes_cambiados.connect(this, [this] { aplicar(); });
    aplicar();
}

void Ajustador::aplicar() {
    const Ajustes ajustes = Servicios::ajustes(*this);
    if (Musica* musica = Servicios::musica(*this)) musica->poner_volumen(ajustes.volumen_musica);
    if (Sonido* sonido = Servicios::sonido(*this)) sonido->poner_volumen(ajustes.volumen_efectos);
    // The input map is reached through the tree, so the bindings are applied only while this node
    // is in one.
    if (const Guardado* guardado = Servicios::guardado(*this); guardado && tree())
        guardado->controles().aplicar(tree()->input());
}

} // namespace comun
