#pragma once
#include "engine/core/Node.h"
#include "senderos/guiones/Piloto.h"

#include <filesystem>

namespace comun {
class Visita;
}

namespace senderos {
class Mundo;
}

namespace app {

// A screen for watching a trail world played through to its boss and its
// end ("prueba/pelea" and "prueba/final", used by tools/capturas-jefes.sh and
// the scripted boss fights): a visit of the trail world as the game opens
// it, played by the trail's pilot (the autopilot's), who presses the
// player's own actions.
//
// It may quit by itself at the moment worth a picture: PELEA seconds after
// the first boss presented itself (on a frame where neither the player nor
// a boss has blinked out), or REPOSO seconds after the trail finale's
// closing message came up, with the moon down.
class PruebaDePelea : public engine::Node {
public:
    static constexpr const char* RUTA_PELEA = "prueba/pelea";
    static constexpr const char* RUTA_FINAL = "prueba/final";
    static constexpr double PELEA = 3.0;
    static constexpr double REPOSO = 1.0;
    enum class Hasta { Siempre, Pelea, Final };

    PruebaDePelea(const std::filesystem::path& datos, int mundo, int semilla, Hasta hasta = Hasta::Siempre);

    comun::Visita& visita() const { return *_visita; }
    senderos::Mundo& mundo() const;
    const senderos::Piloto& piloto() const { return _piloto; }
    // Seconds since a boss was first seen awake (0 before).
    double pelea() const { return _pelea; }

protected:
    void physics_update(double dt) override;
    void update(double dt) override;

private:
    // Whether the player and a boss both show (neither blinks out) now.
    bool _a_la_vista() const;

    comun::Visita* _visita = nullptr;
    senderos::Piloto _piloto;
    Hasta _hasta;
    double _pelea = 0;
    double _terminado = 0;
    bool _salir = false;
};

} // namespace app
