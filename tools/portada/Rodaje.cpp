#include "tools/portada/Rodaje.h"

#include "comun/Acciones.h"
#include "comun/Congelador.h"
#include "comun/Hud.h"
#include "comun/MapaEntrada.h"
#include "comun/Servicios.h"
#include "comun/Visita.h"
#include "engine/core/Rng.h"
#include "engine/core/SceneTree.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera3D.h"
#include "engine/render/DirectionalLight3D.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldEnvironment.h"
#include "engine/ui/Gui.h"
#include "senderos/escenas/EscenaSendero.h"
#include "senderos/guiones/Mundo.h"

#include <cstdlib>

namespace portada {

namespace {

constexpr float GRADO = 3.14159265358979f / 180.0f;

// Averages each k × k block of pixels into one.
engine::Image reducir(const engine::Image& grande, int k) {
    if (k <= 1) return grande;
    engine::Image chica(grande.width() / k, grande.height() / k);
    for (int y = 0; y < chica.height(); ++y)
        for (int x = 0; x < chica.width(); ++x) {
            int suma[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < k; ++dy)
                for (int dx = 0; dx < k; ++dx) {
                    const uint8_t* p = grande.pixel(x * k + dx, y * k + dy);
                    for (int c = 0; c < 4; ++c) suma[c] += p[c];
                }
            uint8_t* o = &chica.pixels()[(size_t(y) * size_t(chica.width()) + size_t(x)) * 4];
            for (int c = 0; c < 4; ++c) o[c] = uint8_t((suma[c] + k * k / 2) / (k * k));
        }
    return chica;
}

} // namespace

std::unique_ptr<Rodaje> Rodaje::abrir(const Ajustes& ajustes, std::string& error) {
    // No display is needed: SDL's offscreen driver gives Mesa's context.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::unique_ptr<Rodaje> r(new Rodaje());
    r->_ajustes = ajustes;
    r->_ventana = std::make_unique<engine::SdlPlatform>();
    engine::SdlPlatform::Settings ventana;
    ventana.title = "velandro_portada";
    ventana.width = 64;
    ventana.height = 64;
    ventana.vsync = false;
    if (!r->_ventana->open(ventana, error)) return nullptr;
    if (!engine::GlBackend::context_is_usable()) {
        error = "no OpenGL 3.3 core context";
        return nullptr;
    }
    // Unseeded effects (a camera shake, a creature's voice) come out the same every run.
    engine::seed_unseeded_rng(uint64_t(ajustes.semilla));

    const glm::ivec2 lienzo = ajustes.tamano * std::max(1, ajustes.sobremuestreo);
    r->_plataforma = std::make_unique<engine::HeadlessPlatform>(lienzo);
    r->_arbol = std::make_unique<engine::SceneTree>();
    engine::SceneTree& arbol = *r->_arbol;
    arbol.set_platform(r->_plataforma.get());
    comun::MapaEntrada::instalar(arbol.input());
    arbol.add_service(comun::Servicios::CONGELADOR, std::make_unique<comun::Congelador>());
    engine::Gui::install(arbol);

    engine::GlBackend::Settings dibujo;
    dibujo.shadow_map_size = 2048;
    dibujo.screen_msaa = 4;
    auto backend = std::make_unique<engine::GlBackend>(dibujo);
    backend->set_present_to_window(false);
    r->_render = std::make_unique<engine::Renderer>(arbol, std::move(backend));

    arbol.change_screen_to(senderos::EscenaSendero::crear(ajustes.datos, ajustes.mundo, ajustes.semilla),
                           senderos::EscenaSendero::RUTA);
    arbol.frame(1.0 / 60);  // the screen enters at the end of this frame...
    arbol.frame(1.0 / 60);  // ...and its world is built at the end of the next
    auto* visita = static_cast<comun::Visita*>(arbol.current_screen());
    r->_sendero = static_cast<senderos::Mundo*>(&visita->constructor());
    if (!r->_sendero->raiz.get()) {
        error = "the trail world was not built";
        return nullptr;
    }
    if (comun::Hud* hud = visita->hud()) hud->hide();
    // The game's camera rig goes: it would follow him and see through him when close.
    if (engine::Node* rig = r->_sendero->raiz->find_child("Pivote")) rig->queue_free();
    r->_camara = r->_sendero->raiz->add<engine::Camera3D>("CamaraDeRodaje");
    r->_camara->set_clip_planes(0.1f, 400.0f);
    r->_camara->make_current();
    r->_atardecer();
    arbol.frame(1.0 / 60);  // the rig leaves
    return r;
}

Rodaje::~Rodaje() {
    _render.reset();
    _arbol.reset();
}

// A low warm sun, a violet sky fading to orange at the horizon, and the air thick with it.
void Rodaje::_atardecer() {
    engine::PhysicsWorld* raiz = _sendero->raiz.get();
    if (auto* sol = dynamic_cast<engine::DirectionalLight3D*>(raiz->find_child("Sol"))) {
        // Low, but high enough to light the path between the hedges.
        sol->set_rotation({-30.0f * GRADO, -14.0f * GRADO, 0.0f});
        sol->color = {1.0f, 0.66f, 0.42f};
        sol->energy = 1.2f;
        sol->shadow_distance = 70.0f;
    }
    if (auto* entorno = dynamic_cast<engine::WorldEnvironment*>(raiz->find_child("Entorno"))) {
        engine::Environment& e = entorno->environment;
        e.sky_top = {0.13f, 0.12f, 0.34f};
        e.sky_horizon = {0.98f, 0.56f, 0.38f};
        e.ground_horizon = {0.62f, 0.36f, 0.34f};
        e.ground_bottom = {0.18f, 0.14f, 0.2f};
        e.ambient_color = {0.62f, 0.52f, 0.78f};
        e.ambient_energy = 0.62f;
        e.fog_enabled = true;
        e.fog_color = {0.8f, 0.48f, 0.44f};
        e.fog_density = 0.016f;
    }
}

void Rodaje::avanzar(double dt) {
    _arbol->frame(dt);
    // A press lasts one frame, as a tap of the key would.
    if (_soltar_rayo) {
        _arbol->input().release_action(comun::Acciones::RAYO);
        _soltar_rayo = false;
    }
}

void Rodaje::rayo() {
    _arbol->input().press_action(comun::Acciones::RAYO);
    _soltar_rayo = true;
}

engine::Image Rodaje::filmar(const Toma& toma) {
    _camara->set_fov_degrees(toma.campo);
    _camara->set_position(toma.ojo);
    _camara->look_at(toma.mira);
    _render->draw_frame();
    engine::Image cuadro;
    _render->backend().read_frame(cuadro);
    // The frame is opaque: the sky covers everything the world does not.
    for (size_t i = 3; i < cuadro.pixels().size(); i += 4) cuadro.pixels()[i] = 255;
    return reducir(cuadro, std::max(1, _ajustes.sobremuestreo));
}

} // namespace portada
