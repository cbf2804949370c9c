#pragma once
#include "engine/core/Node3D.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

#include <glm/glm.hpp>

namespace engine {
class MeshInstance3D;
class PointLight3D;
}

namespace senderos {

class Contexto;
class Velandro;

// The checkpoint flag (cell code "C"): a pole with a furled grey cloth that
// lights up when the player comes within ALCANCE of it. Then its cloth takes
// the flag's colour and glows, unfurls and waves, its light shines, the
// checkpoint sound plays, the world makes its spot the respawn point
// (`tocar_banderin`) and the HUD says so. It stays lit until the next load,
// which builds every flag unlit again.
//
// The world gives it `color` before it enters and `jugador` after. All its
// work is its frame update.
class Bandera : public engine::Node3D {
public:
    static constexpr float ALCANCE = 2.6f;         // horizontal reach, metres
    static constexpr float ALCANCE_VERTICAL = 3.0f;
    static constexpr glm::vec3 COLOR{0.243f, 0.769f, 0.714f};
    static constexpr glm::vec3 PALO{0.34f, 0.24f, 0.16f};
    static constexpr glm::vec3 PIEDRA{0.5f, 0.48f, 0.46f};
    static constexpr glm::vec3 TELA_GRIS{0.42f, 0.42f, 0.4f};
    static constexpr glm::vec3 TELA{0.9f, 0.55f, 0.06f};        // the cloth's size
    static constexpr glm::vec3 LUGAR_TELA{0.5f, 2.05f, 0.0f};
    static constexpr glm::vec3 PLEGADA{0.55f, 0.75f, 1.0f};     // the furled cloth's scale
    static constexpr glm::vec3 DESPLEGADA{1.15f, 1.15f, 1.0f};  // the unfurl's overshoot
    static constexpr float BRILLO_TELA = 0.8f;

    explicit Bandera(Contexto& mundo);

    Contexto& mundo;
    glm::vec3 color = COLOR;        // given before it enters
    engine::Ref<Velandro> jugador;  // given after it entered
    bool encendida = false;

    double reloj() const { return _reloj; }
    engine::MeshInstance3D* tela() const { return _tela; }
    const engine::MaterialPtr& material_tela() const { return _material_tela; }
    engine::PointLight3D* luz() const { return _luz; }
    // The cloth's scale now (furled, unfurling, full).
    glm::vec3 escala_tela() const { return _escala_tela; }

protected:
    void ready() override;
    void update(double dt) override;

private:
    void _encender();
    void _colocar_tela();

    double _reloj = 0;
    engine::MeshInstance3D* _tela = nullptr;
    engine::MaterialPtr _material_tela;
    engine::PointLight3D* _luz = nullptr;
    glm::vec3 _escala_tela = PLEGADA;
    float _altura_tela = LUGAR_TELA.y;
    float _giro_tela = 0;
};

} // namespace senderos
