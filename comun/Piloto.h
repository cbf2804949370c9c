#pragma once
#include "comun/Instantanea.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Input;
}

namespace comun {

// Plays a mode's world the way a player does: it looks at the world's
// snapshot and holds or taps the mode's input actions, nothing else. Told
// once per frame, between frames, so what it presses is read by the next
// frame's physics steps.
class Piloto {
public:
    virtual ~Piloto() = default;

    // Looks at the world and sets the actions for the coming frame.
    void conducir(const Instantanea& foto, engine::Input& entrada, double dt);
    // Lets go of everything it holds.
    void soltar_todo(engine::Input& entrada);

    // How far along the world it has come, growing as it nears the goal;
    // the autopilot counts a stall when this stops growing.
    virtual double avance(const Instantanea& foto) const = 0;
    // What it is trying to do now, in a few words, for the report of a stall.
    const std::string& intento() const { return _intento; }
    // The last thing it found it could not get past, if any.
    const std::string& tropiezo() const { return _tropiezo; }

protected:
    // The mode's decision for one frame, through `_mantener` and `_tocar`.
    virtual void _decidir(const Instantanea& foto, double dt) = 0;
    // Holds the action at that strength for the coming frame (0 lets go).
    void _mantener(const char* accion, float fuerza = 1.0f);
    // Presses the action for the coming frame only, as a tap of a key.
    void _tocar(const char* accion);

    std::string _intento;
    std::string _tropiezo;

private:
    struct Pulsada {
        const char* accion;
        float fuerza;
    };
    std::vector<Pulsada> _ahora, _antes;
};

} // namespace comun
