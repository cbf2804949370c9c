#pragma once
#include "app/Avance.h"
#include "comun/Piloto.h"
#include "engine/core/App.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <string>

namespace comun {
class Visita;
}

namespace app {

// With --autopilot: the game plays itself. Each frame it takes the world
// screen's snapshot and lets the mode's pilot (rivera::Piloto,
// senderos::Piloto) press the input actions a player would. It keeps the
// score of each world: game time, lives lost, avatí taken. A world counts as
// finished when its portal is crossed, the last one when Kerana has been met
// and her ending has come to its closing message. It fails a world that
// stops getting anywhere for SIN_AVANZAR seconds (counted afresh from where
// he comes back after a life lost), that takes longer than
// LIMITE, or where the lives run out, naming the world, the place and what
// the pilot was trying.
//
// Headless it is the proof: the run ends after the first world it finishes
// (exit code 0, the report showing the next world) or fails (exit code 1).
// In a window it is a demo and plays on from world to world.
class Autopiloto : public engine::FrameListener {
public:
    static constexpr double SIN_AVANZAR = 30.0;
    static constexpr double LIMITE = 360.0;

    // `cual`: what the run is, for its lines ("semilla 1970").
    Autopiloto(engine::App& app, std::string cual);
    ~Autopiloto() override;

    void after_frame(double dt) override;
    void before_exit() override;

    bool fallo() const { return _fallo; }

private:
    struct Cuenta {
        Avance avance;
        int mundo = 0;
        double tiempo = 0;
        int vidas_perdidas = 0;
        int vidas = 0;
        int avati_al_entrar = 0;
        std::string mas_lejos;  // where he stood when it last got farther
        std::string ultimo_visto, ultimo_intento;  // where he last stood alive, and what the pilot was at
        std::optional<std::string> ultima_muerte;
    };
    void _empezar(const comun::Instantanea& foto);
    // `viene_otro`: the world's end leads on to the next world.
    void _terminar(const comun::Instantanea& foto, const char* como, bool viene_otro);
    void _fallar(const comun::Instantanea& foto, const std::string& por_que);
    std::string _donde(const comun::Instantanea& foto) const;

    engine::App& _app;
    std::string _cual;
    std::unique_ptr<comun::Piloto> _piloto;
    std::string _modo;
    std::optional<Cuenta> _cuenta;
    bool _fallo = false;
    bool _listo = false;  // headless: the world is finished, waiting for the next to load
};

} // namespace app
