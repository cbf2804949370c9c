#pragma once
#include "engine/core/Node.h"

#include <filesystem>

namespace comun {
class Visita;
}

namespace app {

// A screen for measuring and comparing a trail world's views ("prueba/vista",
// used by tools/velocidad.sh): the trail world as the game opens it, and for
// a view of 1 to 3 the player moved once, as a checkpoint reload would, to
// that quarter of the path from the entrance to the boss, facing on down the
// path with the camera behind him. View 0 is the opening view.
class VistaDeSendero : public engine::Node {
public:
    static constexpr const char* RUTA = "prueba/vista";
    static constexpr int VISTAS = 4;
    VistaDeSendero(const std::filesystem::path& datos, int mundo, int semilla, int vista);

protected:
    void update(double dt) override;

private:
    void _encarar();

    comun::Visita* _visita = nullptr;
    int _vista;
    bool _movido = false;
};

} // namespace app
