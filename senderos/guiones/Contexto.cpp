/*
 * Gives each operation a trail world may leave out a default body, which hands the operation's own
 * name to no_ofrece. The queries then return their contract's "no answer" value: wall, no step, or
 * a distance of 9999.
 */
#include "senderos/guiones/Contexto.h"

namespace senderos {

char Contexto::caracter(Celda) const {
    no_ofrece("caracter");
    return '#';
}
Celda Contexto::paso_hacia_jugador(Celda) const {
    no_ofrece("paso_hacia_jugador");
    return {0, 0};
}
int Contexto::pasos_hasta_jugador(Celda) const {
    no_ofrece("pasos_hasta_jugador");
    // Zero would mean the cell is the player's own, so unknown has to read as far away.
    return 9999;
}
void Contexto::tomar(Celda) { no_ofrece("tomar"); }
void Contexto::registrar_reventable(Reventable&) { no_ofrece("registrar_reventable"); }
void Contexto::soltar_guyra(const glm::vec3&, const glm::vec3&) { no_ofrece("soltar_guyra"); }
void Contexto::soltar_malavision(const glm::vec3&, const glm::vec3&) { no_ofrece("soltar_malavision"); }
void Contexto::partir_aoao(JefeDelMundo&) { no_ofrece("partir_aoao"); }
void Contexto::levantar_takuru(const glm::vec3&) { no_ofrece("levantar_takuru"); }
void Contexto::jefe_cayo(JefeDelMundo&) { no_ofrece("jefe_cayo"); }

} // namespace senderos
