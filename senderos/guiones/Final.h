#pragma once
#include "engine/core/Node3D.h"
#include "engine/core/Ref.h"

#include <set>
#include <string>

namespace engine {
class PointLight3D;
}

namespace senderos {

class Contexto;
class Velandro;

// The end of the trail: when world 8's last boss has fallen, the world
// places Kerana in its arena. She waits, floating, until the player comes
// within CERCA; then a short ending runs on its own clock: her greeting
// (ENCUENTRO), the moon coming down over the arena while the screen warms
// (ANIM) with a few sound cues and a shake, a rest (REPOSO) and the closing
// message. Then it stops for good, with the moon left down; the player may
// still walk about.
//
// The world makes it with its context, places it on the floor, adds it
// under the world root and hands it the player; a load takes it away with
// the world. Its physics step does nothing while the hit-stop is active.
class Final : public engine::Node3D {
public:
    static constexpr double ENCUENTRO = 210.0 / 60.0;
    static constexpr double ANIM = 250.0 / 60.0;
    static constexpr double REPOSO = 60.0 / 60.0;
    static constexpr double FIN = ENCUENTRO + ANIM + REPOSO;  // the closing message
    static constexpr float CERCA = 2.4f;
    static constexpr double CHECK = 0.45;  // the greeting's chime

    // The descent's cues, by their time on the ending's clock; they are
    // looked at only once the descent has begun.
    static constexpr double KAA = 0.02;
    static constexpr double KAA_OTRA = 70.0 / 60.0;  // with a shake
    static constexpr double VIDA = 150.0 / 60.0;
    static constexpr double VICTORIA = ANIM - 0.5;

    static constexpr float LUNA_ARRIBA = 30.0f;
    static constexpr float LUNA_ABAJO = 9.0f;
    static constexpr float LUNA_AL_NORTE = 8.0f;
    // Her warm light and the moon's, once down. A light here falls off
    // as (1 − d / range)², nearly whole across the few metres around her:
    // these are as strong as leaves the ground there lit by about as much
    // again as the sun lights it, warm but not blown out.
    static constexpr float LUZ_KERANA = 0.6f;
    static constexpr float LUZ_LUNA = 1.2f;

    explicit Final(Contexto& mundo);

    Contexto& mundo;
    engine::Ref<Velandro> jugador;  // given after it entered

    bool empezado() const { return _empezado; }
    bool terminado() const { return _terminado; }
    // Seconds since the meeting started.
    double reloj() const { return _reloj; }
    // The cues given so far ("kaa", "kaa_otra", "vida", "victoria", "check").
    const std::set<std::string>& dados() const { return _dados; }

    engine::Node3D* kerana() const { return _kerana; }
    engine::Node3D* luna() const { return _luna; }
    engine::PointLight3D* luz_luna() const { return _luz_luna; }

protected:
    void ready() override;
    void physics_update(double dt) override;

private:
    void _armar_kerana();
    void _armar_luna();
    void _bajar_luna();
    // Gives the cue once, when the clock has reached its time.
    bool _cue(const char* nombre, double cuando);

    bool _empezado = false;
    bool _terminado = false;
    double _reloj = 0;
    std::set<std::string> _dados;
    engine::Node3D* _kerana = nullptr;
    engine::Node3D* _luna = nullptr;
    engine::PointLight3D* _luz_luna = nullptr;
};

} // namespace senderos
