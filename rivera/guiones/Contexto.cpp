/*
 * Gives the operations of the riverbank context a default body for a world that does not override
 * them. Each default reports its own name through `no_ofrece` and, where a result is owed, hands
 * back a fixed fallback after it. No default keeps state or calls another, so a world can override
 * them one at a time.
 */
#include "rivera/guiones/Contexto.h"

namespace rivera {

int Contexto::ancho_del_nivel() const {
    no_ofrece("ancho_del_nivel");
    return 0;
}

bool Contexto::hay_solido(float, float) const {
    no_ofrece("hay_solido");
    return false;
}

bool Contexto::peligro_en(float, float) const {
    no_ofrece("peligro_en");
    return false;
}

// The fallback is the answer the grid gives for a column without firm ground, so it needs no case
// of its own.
float Contexto::suelo_firme(float) const {
    no_ofrece("suelo_firme");
    return -1.0f;
}

float Contexto::piso_bajo(float) const {
    no_ofrece("piso_bajo");
    return 1.0f;
}

// Keeps the x asked for and ignores the minimum; height and z are fixed.
glm::vec3 Contexto::suelo_libre(float x, float) const {
    no_ofrece("suelo_libre");
    return {x, 1.0f, -0.4f};
}

std::optional<glm::vec3> Contexto::jefe_a_tiro(float, int, float) const {
    no_ofrece("jefe_a_tiro");
    return std::nullopt;
}

std::string Contexto::nombre_jefe() const {
    no_ofrece("nombre_jefe");
    return {};
}

void Contexto::levantar_takuru(float) { no_ofrece("levantar_takuru"); }

Proyectil* Contexto::disparar(const std::string&, const glm::vec3&, glm::vec2, float, float) {
    no_ofrece("disparar");
    return nullptr;
}

void Contexto::soltar_guyra(const glm::vec3&, float) { no_ofrece("soltar_guyra"); }
void Contexto::soltar_malavision(const glm::vec3&, float) { no_ofrece("soltar_malavision"); }
void Contexto::partir_aoao(Jefe&) { no_ofrece("partir_aoao"); }
void Contexto::jefe_cayo(Jefe&) { no_ofrece("jefe_cayo"); }
void Contexto::enlazar(int) { no_ofrece("enlazar"); }
void Contexto::sumar_miel(int) { no_ofrece("sumar_miel"); }
void Contexto::tomar(const std::string&) { no_ofrece("tomar"); }
void Contexto::dejar_soporte(const glm::vec3&) { no_ofrece("dejar_soporte"); }
void Contexto::abrir_portal(const glm::vec3&) { no_ofrece("abrir_portal"); }

} // namespace rivera
