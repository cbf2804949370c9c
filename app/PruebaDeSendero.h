#pragma once
#include "engine/core/Node.h"

#include <filesystem>

namespace comun {
class Visita;
}

namespace app {

// A screen for looking at a trail world in play ("prueba/sendero", used by
// tools/capturas-juego.sh): a visit of the trail world as the game opens it,
// and, once the world stands, a termite mound raised four cells down the
// path ahead of the player, as the last boss raises them.
class PruebaDeSendero : public engine::Node {
public:
    static constexpr const char* RUTA = "prueba/sendero";
    PruebaDeSendero(const std::filesystem::path& datos, int mundo, int semilla);

protected:
    void update(double dt) override;

private:
    comun::Visita* _visita = nullptr;
    bool _termitero = false;
};

} // namespace app
