#pragma once
#include "engine/core/Node3D.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

#include <glm/glm.hpp>

namespace engine {
class MeshInstance3D;
class PointLight3D;
}

namespace rivera {

class Contexto;
class Velandro;

// The riverbank's checkpoint pennant (tile "C"): a pole set a little back,
// with a grey cloth that waves from its top. The first time a living player
// passes within ALCANCE_X of it across, at any height up to ALCANCE_Y above
// or below it, it lights: the cloth turns teal and glows, swells and
// settles, its light shines, and it tells the world (`tocar_banderin`),
// which decides whether the checkpoint moves. It lights only once.
//
// The world places it at its tile's centre and gives it `jugador` after it
// entered. All its work is its frame update.
class Banderin : public engine::Node3D {
public:
    static constexpr float ALCANCE_X = 0.9f;
    static constexpr float ALCANCE_Y = 2.2f;
    static constexpr float ALTO_PALO = 2.4f;
    static constexpr float ATRAS = -0.35f;  // the pole and cloth stand this far back
    static constexpr glm::vec3 PALO{0.34f, 0.24f, 0.16f};
    static constexpr glm::vec3 TELA{0.72f, 0.46f, 0.06f};  // the cloth's size
    static constexpr glm::vec3 LUGAR_TELA{0.4f, 2.05f, ATRAS};
    static constexpr glm::vec3 APAGADO{0.42f, 0.4f, 0.44f};
    static constexpr glm::vec3 PRENDIDO{0.243f, 0.769f, 0.714f};
    static constexpr float BRILLO_APAGADO = 0.15f;
    static constexpr float BRILLO_PRENDIDO = 1.2f;
    static constexpr float HINCHADA = 1.35f;  // the cloth swells this much as it lights
    static constexpr double HINCHA = 0.12;    // seconds to swell
    static constexpr double ASIENTA = 0.18;   // and to settle

    explicit Banderin(Contexto& mundo);

    Contexto& mundo;
    engine::Ref<Velandro> jugador;  // given after it entered
    bool prendido = false;

    double reloj() const { return _reloj; }
    engine::MeshInstance3D* tela() const { return _tela; }
    const engine::MaterialPtr& material_tela() const { return _material_tela; }
    engine::PointLight3D* luz() const { return _luz; }
    float escala_tela() const { return _escala; }

protected:
    void ready() override;
    void update(double dt) override;

private:
    void _prender();
    void _colocar_tela();

    double _reloj = 0;
    float _giro = 0;
    float _altura = LUGAR_TELA.y;
    float _escala = 1.0f;
    engine::MeshInstance3D* _tela = nullptr;
    engine::MaterialPtr _material_tela;
    engine::PointLight3D* _luz = nullptr;
};

} // namespace rivera
