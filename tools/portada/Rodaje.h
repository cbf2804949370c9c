#pragma once
#include "engine/render/Image.h"

#include <glm/glm.hpp>

#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class Camera3D;
class Renderer;
class SceneTree;
class SdlPlatform;
class HeadlessPlatform;
}

namespace senderos {
class Mundo;
}

namespace portada {

// Where the camera stands and what it looks at.
struct Toma {
    glm::vec3 ojo{0.0f};
    glm::vec3 mira{0.0f, 0.0f, -1.0f};
    float campo = 50.0f;  // vertical field of view, degrees
};

// A trail world set up for filming: the real trail world screen (the world
// builder, Velandro and all, as the game builds it) in a tree of its own,
// drawn by the engine's GL renderer into an offscreen frame. The HUD and the
// game's camera rig are taken away; a camera of our own takes the shots. The
// light is turned to dusk. The clock is the caller's, frame by frame, and the
// unseeded generator is fixed, so every run films the same pictures.
class Rodaje {
public:
    struct Ajustes {
        glm::ivec2 tamano{1280, 720};  // the pictures' size
        int sobremuestreo = 1;         // drawn this many times bigger and averaged down
        int mundo = 1;
        int semilla = 1970;
        std::filesystem::path datos;   // the game's data root
    };

    // Null, with the reason, when there is no GL 3.3 context to draw with.
    static std::unique_ptr<Rodaje> abrir(const Ajustes& ajustes, std::string& error);
    ~Rodaje();

    senderos::Mundo& sendero() const { return *_sendero; }
    engine::SceneTree& arbol() const { return *_arbol; }

    // Runs one frame of the world (its physics steps and updates).
    void avanzar(double dt);
    // Velandro throws his lightning in the next frame.
    void rayo();
    // Draws what the camera sees from the shot.
    engine::Image filmar(const Toma& toma);

private:
    Rodaje() = default;
    void _atardecer();

    Ajustes _ajustes;
    std::unique_ptr<engine::SdlPlatform> _ventana;
    std::unique_ptr<engine::HeadlessPlatform> _plataforma;
    std::unique_ptr<engine::SceneTree> _arbol;
    std::unique_ptr<engine::Renderer> _render;
    senderos::Mundo* _sendero = nullptr;
    engine::Camera3D* _camara = nullptr;
    bool _soltar_rayo = false;
};

} // namespace portada
