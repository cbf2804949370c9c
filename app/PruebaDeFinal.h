#pragma once
#include "engine/core/Node.h"

#include <filesystem>

namespace comun {
class Visita;
}

namespace app {

// A screen for looking at a riverbank world's end ("prueba/rivera-final",
// used by tools/capturas-criaturas.sh): a visit of the riverbank world as
// the game opens it; once the level stands, the player is put down near the
// boss and every boss falls as a last hit fells it, so that the world runs
// its own end: the portal, or in world 8 the finale, where the player is
// then set down beside Kerana to meet her.
class PruebaDeFinal : public engine::Node {
public:
    static constexpr const char* RUTA = "prueba/rivera-final";
    static constexpr float ANTES_DEL_JEFE = 6.0f;
    static constexpr float ANTES_DE_KERANA = 1.0f;
    PruebaDeFinal(const std::filesystem::path& datos, int mundo);

protected:
    void update(double dt) override;

private:
    comun::Visita* _visita = nullptr;
    bool _vencidos = false;
    bool _con_kerana = false;
};

} // namespace app
