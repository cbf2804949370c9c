/*
 * Counts honeycombs towards one extra life and turns a boss's fall into the world's end, which a
 * delayed callback reaches through the functions its caller handed over; the flags both paths test
 * start over in cargar, so it runs at each load before either.
 */
#include "comun/Desenlace.h"

#include "comun/Contexto.h"
#include "comun/Reglas.h"
#include "comun/Servicios.h"
#include "comun/Sonido.h"
#include "comun/Visita.h"
#include "engine/core/SceneTree.h"

namespace comun {

void Desenlace::cargar(bool desde_bandera) {
    vencido = false;
    if (desde_bandera) return;
    panales_comidos = 0;
    vida_de_panales = false;
}

void Desenlace::panal_comido(Contexto& mundo, int total, const std::string& bajada) {
    ++panales_comidos;
    Visita* v = mundo.visita();
    if (!v || panales_comidos < total || vida_de_panales || v->vidas >= Reglas::MAX_VIDAS) return;
    vida_de_panales = true;
    v->vidas += 1;
    mundo.vida_ganada();
    mundo.avisar("¡Una vida más!", bajada, 3.0);
    if (Sonido* sonido = Servicios::sonido(v->tree())) sonido->vida();
}

void Desenlace::jefe_cayo(engine::Node& dueno, Contexto& mundo, int numero, const glm::vec3& donde, Final final) {
    if (!dueno.tree()) return;
    dueno.tree()->create_timer(&dueno, ESPERA, [this, &mundo, numero, donde, final = std::move(final), &dueno] {
        // Two bosses falling within the wait leave two timers: the first to find none standing
        // sets vencido, and the second stops here.
        if (!final.sigue() || final.jefes_vivos() > 0 || vencido) return;
        vencido = true;
        mundo.sacudir(SACUDIDA);
        if (numero == Reglas::MUNDOS) {
            final.final(donde);
            return;
        }
        mundo.avisar("¡Se abre el portal!", "Cruzalo para seguir el viaje", 3.0);
        if (Sonido* sonido = Servicios::sonido(dueno)) sonido->vo_kerana();
        final.portal(donde);
    }, true);
}

} // namespace comun
