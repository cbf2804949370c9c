#include "senderos/guiones/Contexto.h"

namespace senderos {

void Contexto::tomar(Celda) { no_ofrece("tomar"); }
void Contexto::registrar_reventable(Reventable&) { no_ofrece("registrar_reventable"); }
void Contexto::soltar_guyra(const glm::vec3&, const glm::vec3&) { no_ofrece("soltar_guyra"); }
void Contexto::soltar_malavision(const glm::vec3&, const glm::vec3&) { no_ofrece("soltar_malavision"); }
void Contexto::partir_aoao(Jefe&) { no_ofrece("partir_aoao"); }
void Contexto::levantar_takuru(const glm::vec3&) { no_ofrece("levantar_takuru"); }
void Contexto::jefe_cayo(Jefe&) { no_ofrece("jefe_cayo"); }

} // namespace senderos
