#pragma once
#include "engine/core/Node3D.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "senderos/guiones/Celda.h"
#include "senderos/guiones/Reventable.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {
class PointLight3D;
}

namespace senderos {

class Contexto;
class Velandro;

// A reward block of a trail alcove, of one of two kinds:
//
// - "eira", the honeycomb of the eira, hanging 1.9 above the floor of an
//   alcove marked "?", without a collider. While there is a player it bobs and
//   turns slowly. It bursts when the world hands it a head rising close enough
//   below it (`reventar_si_toca`, through the world's `golpe_arriba`): three
//   avatí, the cell taken, `panal_comido`, dust, and it is gone.
// - "kaa", the sprout, standing on the floor of an alcove marked "!". It is
//   invisible until the player comes within 14 m of it horizontally; then it
//   grows out of the ground in about 0.7 s with an ease-out-back overshoot,
//   swaying, under a green light that pulses while it is unused. Grown past
//   0.6, it gives the player the leaf shield once when he stands at it; a used
//   sprout stays, grown, its light fading out.
//
// The world creates it with its context, kind and cell, places it and adds it
// (it registers itself with the world as something to burst as it enters),
// and gives it `jugador` right after. Its look is built as it enters the
// world. Every block's pieces are a sphere or one of four cylinders, each with
// one flat material per colour shared by all blocks, so any number of blocks
// draws in at most five instanced calls.
class Bloque : public engine::Node3D, public Reventable {
public:
    // ---- the honeycomb ----
    static constexpr float ALTO_PANAL = 1.9f;  // how high the world hangs it
    // A head bursts it within this horizontal reach, between these heights relative to it.
    static constexpr float REVIENTA_A = 0.9f;
    static constexpr float REVIENTA_ABAJO = -0.9f;
    static constexpr float REVIENTA_ARRIBA = 0.35f;
    static constexpr int AVATI_PANAL = 3;
    static constexpr double VAIVEN_PANAL = 0.06;  // height of its bob
    static constexpr double RITMO_PANAL = 2.0;   // angular rate of the bob, per second of the clock
    static constexpr double GIRO_PANAL = 0.5;    // radians per second about the vertical

    // ---- the sprout ----
    static constexpr float TAM_ARBOL = 1.6f;       // scale of the grown plant
    static constexpr float BROTA_A = 14.0f;        // horizontal distance at which it grows
    static constexpr double RITMO_BROTE = 1.4;    // growth per second
    static constexpr float ALZADA = 0.72f;         // the grown plant's holder stands this high
    static constexpr double VAIVEN_BROTE = 0.035;  // sway about its forward axis, radians
    static constexpr double RITMO_VAIVEN = 1.3;
    static constexpr double CRECIDA_ESCUDO = 0.6;  // growth from which it gives the shield
    static constexpr float ESCUDO_A = 1.1f;        // the player's horizontal reach for it
    static constexpr float ESCUDO_ABAJO = -0.6f;   // the player's feet, relative to it
    static constexpr float ESCUDO_ARRIBA = 2.4f;
    // Its light.
    static constexpr glm::vec3 COLOR_LUZ{0.55f, 1.0f, 0.45f};
    static constexpr float ALTO_LUZ = 1.3f;
    static constexpr float ALCANCE_LUZ = 3.4f;
    static constexpr double PASO_LUZ = 2.0;    // strength change per second
    static constexpr double LUZ_BASE = 1.1;    // target: growth × (BASE + PULSO × sin(RITMO × clock))
    static constexpr double LUZ_PULSO = 0.5;
    static constexpr double LUZ_RITMO = 3.0;

    // The phase clock starts at the x position × this.
    static constexpr double FASE_X = 0.8;

    // ---- the pieces ----
    static constexpr float RUGOSIDAD = 0.9f;
    static constexpr float BRILLO = 0.7f;  // emission strength of glowing pieces
    static constexpr int SEGMENTOS_ESFERA = 10;
    static constexpr int ANILLOS_ESFERA = 6;
    // Honeycomb colours.
    static constexpr glm::vec3 RAMITA{0.36f, 0.25f, 0.16f};
    static constexpr glm::vec3 CERA{0.91f, 0.66f, 0.23f};
    static constexpr glm::vec3 CELDILLA{0.72f, 0.52f, 0.16f};
    static constexpr glm::vec3 MIEL{0.99f, 0.78f, 0.24f};
    static constexpr glm::vec3 REFLEJO{1.0f, 0.94f, 0.69f};
    // Sprout colours.
    static constexpr glm::vec3 CORTEZA{0.58f, 0.54f, 0.46f};  // bark and stalks
    static constexpr glm::vec3 HOJA{0.11f, 0.36f, 0.15f};
    static constexpr glm::vec3 ENVES{0.36f, 0.56f, 0.3f};     // leaf underside
    static constexpr glm::vec3 NERVIO{0.52f, 0.7f, 0.4f};     // midrib
    static constexpr glm::vec3 BAYA{0.62f, 0.1f, 0.14f};
    static constexpr glm::vec3 YEMA{0.46f, 0.74f, 0.36f};     // bud
    static constexpr glm::vec3 TIERRA{0.36f, 0.24f, 0.15f};
    static constexpr glm::vec3 PIEDRA{0.52f, 0.48f, 0.4f};    // pebble and roots
    static constexpr int HOJAS = 9;
    static constexpr float ANGULO_DORADO = 137.5f;  // degrees between leaves

    Bloque(Contexto& mundo, std::string tipo, Celda celda);

    Contexto& mundo;
    std::string tipo;  // "eira" or "kaa"
    Celda celda;       // (−1, −1) when none
    engine::Ref<Velandro> jugador;
    bool gastado = false;  // used up

    bool es_panal() const { return tipo == "eira"; }
    bool es_brote() const { return tipo == "kaa"; }

    // A rising head at `cabeza` bursts a honeycomb close enough above it;
    // nothing for a sprout or a block already used.
    void reventar_si_toca(const glm::vec3& cabeza) override;

    // The phase clock, in seconds.
    double reloj() const { return _reloj; }
    // The sprout's growth, 0 to 1.
    double crecimiento() const { return _crecimiento; }
    // The holder of every visible piece (null before it entered the world).
    engine::Node3D* piezas() const { return _piezas; }
    // The sprout's light (null for a honeycomb).
    engine::PointLight3D* luz() const { return _luz; }

    // The sprout's size for a growth g: 0 at 0, else the ease-out-back curve
    // 1 + 2.70158 (g − 1)³ + 1.70158 (g − 1)², which overshoots before settling at 1.
    static double tamano(double g);

    // The shapes every piece is: a sphere of diameter 1 (10 segments, 6
    // rings) and cylinders of diameter and height 1 with 4, 5, 6 or 8 sides.
    static engine::MeshPtr esfera();
    static engine::MeshPtr cilindro(int lados);
    // The flat material of a piece of that colour, plain (no saturation
    // boost), roughness 0.9; a glowing one emits its colour at 0.7. The same
    // object for every piece of that colour and glow.
    static engine::MaterialPtr material(const glm::vec3& color, bool brilla = false);

protected:
    void enter_tree() override;
    void ready() override;
    void physics_update(double dt) override;

private:
    void _armar_panal();
    void _armar_brote();
    void _paso_panal(double dt);
    void _paso_brote(double dt);
    void _reventar();
    void _colocar_brote();

    engine::Node3D* _piezas = nullptr;
    engine::PointLight3D* _luz = nullptr;
    double _reloj = 0;
    double _crecimiento = 0;
    double _giro = 0;
    bool _registrado = false;
};

} // namespace senderos
