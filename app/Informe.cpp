/*
 * Gathers the state of the current screen into a JSON object and prints it as one line at exit.
 * Screens that are not a world visit give only their path.
 */
#include "app/Informe.h"

#include "comun/Mundo.h"
#include "comun/Visita.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace app {

std::string Informe::linea() const {
    nlohmann::json j;
    j["pantalla"] = _arbol.current_screen_path();
    if (const auto* visita = dynamic_cast<const comun::Visita*>(_arbol.current_screen())) {
        j["mundo"] = visita->mundo;
        j["vidas"] = visita->vidas;
        j["avati"] = visita->avati;
        // With no player the key is still written, as null, so a world screen's line has the same
        // keys either way.
        if (auto p = visita->constructor().posicion_del_jugador()) j["jugador"] = {p->x, p->y, p->z};
        else j["jugador"] = nullptr;
        const comun::Instantanea foto = visita->instantanea();
        j["bichos_vivos"] = foto.bichos.size();
        j["jefes_vivos"] = foto.jefes.size();
        j["portal_abierto"] = foto.portal_abierto;
        j["final_alcanzado"] = foto.final_alcanzado;
        // A world counts as finished when its portal is crossed; the last one when Kerana is met.
        std::vector<int> terminados = visita->terminados;
        // Added to a copy, so asking for the line more than once does not lengthen the visit's own
        // list.
        if (foto.final_alcanzado) terminados.push_back(foto.mundo);
        j["terminados"] = terminados;
    }
    return j.dump();
}

void Informe::before_exit() {
    std::printf("%s\n", linea().c_str());
    std::fflush(stdout);
}

} // namespace app
