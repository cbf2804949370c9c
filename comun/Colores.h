#pragma once
#include <glm/glm.hpp>

#include <string>

namespace comun {

// Operaciones de color que comparten los mundos, los actores y la interfaz.
// Los colores son RGB o RGBA con canales de 0 a 1.
class Colores {
public:
    // Pasa a tono, saturación y valor, multiplica la saturación por `factor`
    // (tope 1) y vuelve; tono, valor y alfa no cambian.
    static glm::vec3 saturar(const glm::vec3& color, float factor);
    static glm::vec4 saturar(const glm::vec4& color, float factor);
    // Oscurecer por k multiplica rojo, verde y azul por (1 − k).
    static glm::vec3 oscurecer(const glm::vec3& color, float k);
    static glm::vec4 oscurecer(const glm::vec4& color, float k);
    // Aclarar por k acerca cada canal a 1 en k de lo que falta: c + (1 − c) × k.
    static glm::vec3 aclarar(const glm::vec3& color, float k);
    static glm::vec4 aclarar(const glm::vec4& color, float k);
    // Los seis dígitos hexadecimales del color, sin alfa ("e03e32").
    static std::string hex(const glm::vec3& color);
};

} // namespace comun
