#pragma once
#include "engine/core/Node3D.h"
#include "engine/core/Ref.h"

#include <array>

namespace engine {
class PointLight3D;
}

namespace rivera {

class Contexto;
class Velandro;

// The journey's end on the riverbank: Kerana waiting on the ground where
// the last boss of world 8 fell, and the moon Arasy high above her. When
// Velandro walks up to her she thanks him and the moon, the moon comes down
// over her in a growing glow, and after a rest the closing words show. Then
// it stands still until the player leaves the world.
//
// It runs in the frame update, on the frame's time, and pauses with the game.
class Final : public engine::Node3D {
public:
    static constexpr double ENCUENTRO = 210.0 / 60.0;  // the meeting
    static constexpr double ANIM = 250.0 / 60.0;       // the moon's descent
    static constexpr double REPOSO = 60.0 / 60.0;      // before the closing words
    static constexpr float CERCA = 1.6f;               // the meeting starts this near in x
    static constexpr float LUNA_ALTO = 26.0f;
    static constexpr float LUNA_BAJA = 7.0f;
    static constexpr float LUNA_ATRAS = 6.0f;
    // Her warm light and the moon's, once down. A light here falls off
    // as (1 − d / range)², nearly whole across the few metres around her:
    // these are as strong as leaves her face and the ground around her
    // warm but not blown out under the riverbank's bright sun.
    static constexpr float LUZ_KERANA = 0.5f;
    static constexpr float LUZ_LUNA = 1.0f;
    static constexpr float ALFA_BRILLO = 0.85f;
    static constexpr double BRILLO = 0.2;  // each glow asked lasts this long

    explicit Final(Contexto& mundo);

    Contexto& mundo;
    engine::Ref<Velandro> jugador;

    bool empezado() const { return _empezado; }
    bool terminado() const { return _terminado; }
    // Seconds since the meeting started.
    double t() const { return _t; }
    engine::Node3D* kerana() const { return _kerana; }
    engine::Node3D* luna() const { return _luna; }
    engine::PointLight3D* luz_luna() const { return _luz_luna; }

protected:
    void ready() override;
    void update(double dt) override;

private:
    void _cuerpo();
    void _bajar_luna();
    void _senales();
    void _sonar(const char* nombre);

    engine::Node3D* _kerana = nullptr;
    engine::Node3D* _luna = nullptr;
    engine::PointLight3D* _luz_luna = nullptr;
    double _reloj = 0.0;  // runs from its making, for the waiting bob
    double _t = 0.0;
    bool _empezado = false;
    bool _terminado = false;
    bool _check = false;
    std::array<bool, 4> _senal{};  // the descent's four cues, each once
};

} // namespace rivera
