#pragma once
#include "engine/render/Material.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace engine {
class Node;
}

namespace comun {

// The shadow form of a creature (the Luisõ's): every part turns translucent
// in its own colour and glows purple, and comes back as it was. The first
// call records the look of every part beneath the creature, glints included;
// later calls go by that record, so parts made afterwards are left alone and
// parts that are gone are skipped.
class FormaSombra {
public:
    static constexpr float ALFA = 0.3f;
    static constexpr glm::vec3 BRILLO{0.44f, 0.24f, 0.62f};
    static constexpr float ENERGIA = 0.9f;

    void sombrear(engine::Node& criatura, bool on);

    bool registrada() const { return _registrada; }
    size_t cantidad() const { return _mallas_sombra.size(); }

private:
    struct Color {
        glm::vec4 color;
        engine::BlendMode mezcla;
        glm::vec3 emision;
        float energia;
    };
    void _registrar(engine::Node& nodo);

    std::vector<Color> _colores;
    std::vector<std::weak_ptr<engine::Material>> _mallas_sombra;
    bool _registrada = false;
};

} // namespace comun
