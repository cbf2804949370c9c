#pragma once
#include "engine/core/Node.h"

#include <filesystem>

namespace comun {
class Visita;
}

namespace app {

// A screen for weighing a riverbank level's critters all at once
// ("prueba/rivera-bichos", used by tools/capturas-criaturas.sh): a visit
// of the riverbank world as the game opens it and, once the level stands,
// every critter of the level brought into the view before the player (its
// start moved there too, at its own height) and woken, so that all of them
// play and draw together; he is kept untouchable, so that none of them ends
// the load by killing him.
class PruebaDeBichos : public engine::Node {
public:
    static constexpr const char* RUTA = "prueba/rivera-bichos";
    static constexpr float TRECHO = 7.0f;  // critters stand within this either side of the view's middle
    PruebaDeBichos(const std::filesystem::path& datos, int mundo);

    // How many critters it brought (0 until the level stands).
    int traidos() const { return _traidos; }

protected:
    void update(double dt) override;

private:
    comun::Visita* _visita = nullptr;
    bool _puesto = false;
    int _traidos = 0;
};

} // namespace app
