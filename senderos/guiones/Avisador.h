#pragma once
#include <string>

namespace senderos {

// Un HUD que muestra un mensaje (título y bajada) por un tiempo; el nuevo
// reemplaza al que estuviera.
class Avisador {
public:
    virtual ~Avisador() = default;
    virtual void avisar(const std::string& titulo, const std::string& bajada, double segundos) = 0;
};

} // namespace senderos
