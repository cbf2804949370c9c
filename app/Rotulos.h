#pragma once
#include "engine/render/CanvasItem.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine {
class Camera3D;
}

namespace app {

// Names pinned to points of a 3D view: each text is drawn centred on the
// screen point where its world point lands through the camera, in bone
// white over a soft dark shadow, and a title at the top.
class Rotulos : public engine::CanvasItem {
public:
    static constexpr float TAMANO = 17.0f;
    static constexpr float TAMANO_TITULO = 26.0f;

    Rotulos();

    void set_camara(const engine::Camera3D* camara) { _camara = camara; }
    void set_titulo(std::string titulo) { _titulo = std::move(titulo); }
    void poner(const glm::vec3& donde, std::string texto);
    size_t cantidad() const { return _rotulos.size(); }

    void draw(engine::Canvas& lienzo) override;

private:
    struct Rotulo {
        glm::vec3 donde;
        std::string texto;
    };
    const engine::Camera3D* _camara = nullptr;
    std::string _titulo;
    std::vector<Rotulo> _rotulos;
};

} // namespace app
