#include "senderos/guiones/Camara.h"

#include "comun/Acciones.h"
#include "comun/Guardado.h"
#include "comun/Servicios.h"
#include "engine/core/Rng.h"
#include "engine/core/SceneTree.h"
#include "engine/physics/CameraBoom.h"
#include "engine/physics/CollisionBody.h"
#include "engine/platform/Platform.h"
#include "engine/render/MeshInstance3D.h"
#include "engine/render/SurfaceProgram.h"
#include "engine/render/VisualInstance3D.h"
#include "senderos/guiones/Angulo.h"
#include "senderos/guiones/Velandro.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace senderos {

namespace {

// Look input below this squared length turns nothing.
constexpr float SIN_MIRADA = 0.0000001f;

bool finito(const glm::vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Distance from a point to the segment from `a` to `b`.
float distancia_a_segmento(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 ab = b - a;
    const float l2 = glm::dot(ab, ab);
    const float t = l2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / l2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

// The see-through copy of a material: its look, alpha-blended at `alfa` of its opacity.
void copiar_velado(const engine::Material& propio, engine::Material& velado, float alfa) {
    velado.color = propio.color;
    velado.color.w = propio.color.w * alfa;
    velado.roughness = propio.roughness;
    velado.emission = propio.emission;
    velado.emission_energy = propio.emission_energy;
    velado.unshaded = propio.unshaded;
    velado.blend = engine::BlendMode::Alpha;
    velado.cull = propio.cull;
    velado.depth_write = propio.depth_write;
    velado.casts_shadow = propio.casts_shadow;
    if (velado.program() != propio.program()) velado.set_program(propio.program());
    if (const engine::SurfaceProgramPtr& programa = propio.program()) {
        const auto& uniformes = programa->uniforms();
        for (size_t i = 0; i < uniformes.size() && i < propio.params().size(); ++i)
            velado.set_param(uniformes[i].name, propio.params()[i]);
    }
}

} // namespace

Camara::Camara() : Camera3D("Camara") { set_fov_degrees(72.0f); }

std::string Camara::texto() const { return std::string(MODOS[size_t(std::clamp(modo, 0, 2))]); }

std::string Camara::siguiente() {
    poner_modo((std::clamp(modo, 0, 2) + 1) % 3);
    if (comun::Guardado* guardado = comun::Servicios::guardado(*this)) guardado->poner_camara(modo);
    return texto();
}

glm::vec3 Camara::_temblor(float dt) {
    if (_sacudida <= 0.0f) return glm::vec3(0.0f);
    _sacudida = std::max(0.0f, _sacudida - CAIDA_SACUDIDA * dt);
    engine::Rng& azar = engine::unseeded_rng();
    const float x = float(azar.randf_range(-1.0, 1.0));
    const float y = float(azar.randf_range(-1.0, 1.0));
    const float z = float(azar.randf_range(-1.0, 1.0));
    return glm::vec3(x, y, z) * _sacudida;
}

void Camara::sacudir(float fuerza) {
    if (std::isfinite(fuerza)) _sacudida = std::max(_sacudida, fuerza);
}

float Camara::_encare_objetivo() const {
    auto* velandro = objetivo.as<Velandro>();
    return velandro ? velandro->encare : 0.0f;
}

float Camara::_altura() const { return modo == 1 ? ALTURA_OJOS : altura_pivote; }

float Camara::_largo() const { return modo == 0 ? largo : modo == 1 ? 0.0f : LARGO_FRENTE; }

float Camara::_pitch_max() const { return modo == 1 ? PITCH_MAX_OJOS : PITCH_MAX; }

void Camara::ready() {
    if (auto* arm = dynamic_cast<engine::CameraBoom*>(parent())) {
        brazo = arm;
        arm->set_length(largo);
        arm->set_extend_rate(RETORNO_BRAZO);
        pivote = arm->parent_3d();
    }
    if (engine::Node3D* seguido = objetivo.get()) {
        if (engine::Node3D* piv = pivote.get())
            piv->set_global_position(seguido->global_position() + glm::vec3(0.0f, altura_pivote, 0.0f));
        // Behind him, looking where he faces (the view from the front turns
        // round to his face as it is put on).
        _yaw = _encare_objetivo() + glm::pi<float>();
        _aplicar_rig();
    }
    comun::Guardado* guardado = comun::Servicios::guardado(*this);
    poner_modo(guardado ? guardado->camara() : 0);
}

void Camara::poner_modo(int m) {
    modo = std::clamp(m, 0, 2);
    engine::Node3D* seguido = objetivo.get();
    if (seguido) {
        _a_capa_velandro(*seguido);
        if (modo == 2) _yaw = _encare_objetivo();
        if (modo == 1) _yaw = _encare_objetivo() + glm::pi<float>();
        // The arm's probe must not stop at the player himself.
        if (engine::CameraBoom* arm = brazo.get())
            if (auto* cuerpo = dynamic_cast<engine::CollisionBody*>(seguido)) arm->add_excluded_body(cuerpo);
    }
    set_cull_mask(modo == 1 ? cull_mask() & ~CAPA_VELANDRO : cull_mask() | CAPA_VELANDRO);
    _pitch = modo == 1 ? PITCH_ENTRADA_OJOS : PITCH_ENTRADA;
    engine::Node3D* piv = pivote.get();
    if (piv && seguido) piv->set_global_position(seguido->global_position() + glm::vec3(0.0f, _altura(), 0.0f));
    _aplicar_rig();
}

void Camara::_aplicar_rig(double dt) {
    if (engine::Node3D* piv = pivote.get()) piv->set_rotation({0.0f, _yaw, 0.0f});
    if (engine::CameraBoom* arm = brazo.get()) {
        arm->set_rotation({_pitch, 0.0f, 0.0f});
        arm->set_length(_largo());
        // The camera measures the arm once it stands where this frame puts it;
        // the arm's own measure earlier in the frame would be a second cast for nothing.
        arm->set_process(false);
        arm->update_arm(dt);
    }
}

void Camara::exit_tree() {
    // His visuals outlive this camera only with their own materials.
    _velar(1.0f);
}

float Camara::_opacidad_deseada() const {
    const engine::Node3D* seguido = objetivo.get();
    // Through his eyes his visuals are not drawn at all.
    if (!seguido || modo == 1) return 1.0f;
    const glm::vec3 pies = seguido->global_position();
    const float d = distancia_a_segmento(global_position(), pies, pies + glm::vec3(0.0f, TALLA, 0.0f));
    if (!std::isfinite(d) || d >= CERCA_DEL_CUERPO) return 1.0f;
    const float t = std::clamp((d - 0.5f * CERCA_DEL_CUERPO) / (0.5f * CERCA_DEL_CUERPO), 0.0f, 1.0f);
    return ALFA_MINIMO + (1.0f - ALFA_MINIMO) * t;
}

void Camara::_velar(float alfa) {
    _opacidad = alfa;
    if (alfa >= 1.0f) {
        for (const Velado& v : _velados)
            if (engine::MeshInstance3D* malla = v.malla.get(); malla && malla->material() == v.velado)
                malla->set_material(v.propio);
        _velados.clear();
        return;
    }
    std::erase_if(_velados, [](const Velado& v) { return !v.malla; });
    engine::Node* seguido = objetivo.get();
    if (!seguido) return;
    // Every opaque visual under him, at any depth; the see-through ones (shadow, aura) are left alone.
    std::vector<engine::Node*> pendientes{seguido};
    while (!pendientes.empty()) {
        engine::Node* nodo = pendientes.back();
        pendientes.pop_back();
        for (const auto& hijo : nodo->children()) pendientes.push_back(hijo.get());
        auto* malla = dynamic_cast<engine::MeshInstance3D*>(nodo);
        if (!malla || !malla->material()) continue;
        auto it = std::find_if(_velados.begin(), _velados.end(),
                               [&](const Velado& v) { return v.malla.get() == malla; });
        if (it == _velados.end()) {
            if (malla->material()->is_transparent()) continue;
            _velados.push_back({engine::Ref<engine::MeshInstance3D>(malla), malla->material(),
                                std::make_shared<engine::Material>()});
            it = std::prev(_velados.end());
        } else if (malla->material() != it->velado) {
            // Its owner gave it another material since: that one is its own now.
            it->propio = malla->material();
        }
        copiar_velado(*it->propio, *it->velado, alfa);
        if (malla->material() != it->velado) malla->set_material(it->velado);
    }
}

void Camara::_a_capa_velandro(engine::Node& nodo) {
    for (const auto& hijo : nodo.children()) {
        if (dynamic_cast<engine::VisualInstance3D*>(hijo.get())) hijo->set_layers(CAPA_VELANDRO);
        _a_capa_velandro(*hijo);
    }
}

void Camara::update(double paso) {
    engine::Node3D* seguido = objetivo.get();
    engine::Node3D* piv = pivote.get();
    if (!seguido || !piv) return;
    const float dt = float(paso);

    _retoque -= dt;
    if (_retoque <= 0.0f) {
        _retoque = RETOQUE;
        if (_primera) {
            // The world gives the target just after making the camera: set up in full now.
            _primera = false;
            poner_modo(modo);
        } else {
            _a_capa_velandro(*seguido);
        }
    }

    // Dead, he falls through the floor: the camera stays where it was, looking at the spot.
    auto* velandro = dynamic_cast<Velandro*>(seguido);
    if (velandro && velandro->muerto && !_quieta) {
        _quieta = true;
        _punto_quieto = piv->global_position();
    }
    if (_quieta) {
        _raton = glm::vec2(0.0f);
        const glm::vec3 temblor = _temblor(dt);
        piv->set_global_position(_punto_quieto + temblor);
        _aplicar_rig(paso);
        _velar(_opacidad_deseada());
        return;
    }

    // The look stick turns at a rate; mouse and touch drags by how far they moved.
    using comun::Acciones;
    const engine::Input& entrada = tree()->input();
    const glm::vec2 eje =
        entrada.get_vector(Acciones::MIRAR_IZQ, Acciones::MIRAR_DER, Acciones::MIRAR_ABAJO, Acciones::MIRAR_ARRIBA);
    const glm::vec2 arrastre = entrada.get_motion_vector(Acciones::MIRAR_IZQ, Acciones::MIRAR_DER,
                                                         Acciones::MIRAR_ABAJO, Acciones::MIRAR_ARRIBA);
    glm::vec2 delta = _raton * sensibilidad_raton + glm::vec2(eje.x, -eje.y) * (sensibilidad_palanca * dt);
    if (finito(arrastre)) delta += glm::vec2(arrastre.x, -arrastre.y);
    _raton = glm::vec2(0.0f);

    if (modo == 2) {
        // In front of him it swings round to face him as he turns; look input only tilts.
        _yaw = Angulo::acercar(_yaw, _encare_objetivo(), GIRO_FRENTE * dt);
        _pitch = std::clamp(_pitch - delta.y, PITCH_MIN, PITCH_MAX);
    } else if (glm::dot(delta, delta) > SIN_MIRADA) {
        // It never re-centres behind him by itself.
        _yaw -= delta.x;
        _pitch = std::clamp(_pitch - delta.y, PITCH_MIN, _pitch_max());
    }

    const glm::vec3 meta = seguido->global_position() + glm::vec3(0.0f, _altura(), 0.0f);
    if (modo == 1) {
        piv->set_global_position(meta);
    } else {
        const glm::vec3 ahora = piv->global_position();
        piv->set_global_position(ahora + (meta - ahora) * std::clamp(dt * suavizado, 0.0f, 1.0f));
    }

    if (_sacudida > 0.0f) piv->set_global_position(piv->global_position() + _temblor(dt));

    _aplicar_rig(paso);
    _velar(_opacidad_deseada());
}

void Camara::unhandled_input(const engine::InputEvent& evento) {
    using Tipo = engine::InputEvent::Type;
    engine::Platform& plataforma = tree()->platform();
    if (evento.type == Tipo::MouseMotion) {
        if (plataforma.is_mouse_captured() && finito(evento.relative)) _raton += evento.relative;
    } else if (evento.type == Tipo::MouseButton) {
        if (evento.pressed && !plataforma.is_mouse_captured() && !plataforma.has_touchscreen())
            plataforma.set_mouse_captured(true);
    } else if (evento.type == Tipo::Key && evento.pressed && !evento.repeat && evento.key == engine::Key::Escape) {
        // The first Escape frees the pointer and goes no further; the next one reaches the HUD.
        const bool capturado = plataforma.is_mouse_captured();
        plataforma.set_mouse_captured(false);
        plataforma.set_mouse_visible(true);
        if (capturado) tree()->set_input_handled();
    }
}

} // namespace senderos
