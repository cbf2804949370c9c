#pragma once
#include "engine/core/Node.h"

#include <filesystem>

namespace comun {
class Visita;
}

namespace app {

// A screen for looking at a trail world's critters in play ("prueba/bichos",
// used by tools/capturas-bichos.sh): a visit of the trail world as the game
// opens it, and, once the world stands, the player put back (as a checkpoint
// reload puts him) three cells of the path short of its first critter on
// the path, facing down the path toward it, so that it wakes in front of him.
class BichosDeSendero : public engine::Node {
public:
    static constexpr const char* RUTA = "prueba/bichos";
    static constexpr int ANTES = 3;  // path cells between him and the critter
    BichosDeSendero(const std::filesystem::path& datos, int mundo, int semilla);

protected:
    void update(double dt) override;

private:
    comun::Visita* _visita = nullptr;
    bool _movido = false;
};

} // namespace app
