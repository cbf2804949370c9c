#pragma once
#include "engine/core/Node.h"

#include <filesystem>

namespace comun {
class Visita;
}

namespace app {

// A screen for looking at a riverbank level near its boss
// ("prueba/rivera-jefe", used by tools/capturas-rivera.sh): a visit of the
// riverbank world as the game opens it, and, once the level stands, the
// player put down seven tiles left of the boss letter with the camera on him.
class PruebaDeRivera : public engine::Node {
public:
    static constexpr const char* RUTA = "prueba/rivera-jefe";
    static constexpr float ANTES_DEL_JEFE = 7.0f;
    PruebaDeRivera(const std::filesystem::path& datos, int mundo);

protected:
    void update(double dt) override;

private:
    comun::Visita* _visita = nullptr;
    bool _puesto = false;
};

} // namespace app
