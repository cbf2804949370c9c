/*
 * Builds the beam, ring and light of a strike in the constructor, then leaves its whole course to
 * the scene tree once it enters. A timer removes the beam and light and starts a tween, which
 * spreads and fades the ring and at last removes the node. No step of its own is needed per frame.
 */
#include "senderos/guiones/Rayo.h"

#include "engine/core/SceneTree.h"
#include "engine/render/MeshInstance3D.h"
#include "engine/render/PointLight3D.h"
#include "engine/render/Primitives.h"

namespace senderos {

namespace {

engine::MaterialPtr material_del_haz() {
    // One material serves all the beams, since nothing here alters it afterwards; a change made
    // through one strike would show on the others.
    static const engine::MaterialPtr m = [] {
        auto nuevo = std::make_shared<engine::Material>(glm::vec4(0.99f, 0.95f, 0.55f, 0.55f));
        nuevo->blend = engine::BlendMode::Alpha;
        nuevo->emission = {1.0f, 0.95f, 0.6f};
        nuevo->emission_energy = 3.0f;
        nuevo->depth_write = false;
        nuevo->casts_shadow = false;
        return nuevo;
    }();
    return m;
}

// Each ring fades on its own, so each has its own material.
engine::MaterialPtr material_del_aro() {
    auto m = std::make_shared<engine::Material>(glm::vec4(1.0f, 0.86f, 0.35f, 0.9f));
    m->blend = engine::BlendMode::Alpha;
    m->unshaded = true;
    m->emission = {1.0f, 0.82f, 0.3f};
    m->emission_energy = 2.4f;
    m->depth_write = false;
    m->casts_shadow = false;
    return m;
}

} // namespace

Rayo::Rayo() : engine::Node3D("Rayo") {
    static const engine::MeshPtr haz = engine::primitives::cylinder(RADIO, 0.3f * RADIO, ALTO, 14);
    static const engine::MeshPtr aro = engine::primitives::torus(0.86f * RADIO, RADIO, 40, 8);
    _haz = add<engine::MeshInstance3D>("Haz", haz, material_del_haz());
    // Raised by half its height, 5.5, so the beam's foot rests at the node's origin.
    _haz->set_position({0.0f, ALTO / 2.0f, 0.0f});
    _haz->set_casts_shadow(false);
    _aro = add<engine::MeshInstance3D>("Aro", aro, material_del_aro());
    _aro->set_position({0.0f, 0.06f, 0.0f});
    _aro->set_casts_shadow(false);
    _luz = add<engine::PointLight3D>("Luz");
    _luz->set_position({0.0f, 2.0f, 0.0f});
    _luz->color = {1.0f, 0.95f, 0.68f};
    _luz->energy = 6.0f;
    _luz->range = 14.0f;
}

void Rayo::ready() {
    engine::SceneTree* arbol = tree();
    arbol->create_timer(this, DURA_HAZ, [this, arbol] {
        _haz->queue_free();
        _luz->queue_free();
        engine::MeshInstance3D* aro = _aro;
        const glm::vec4 color = aro->material()->color;
        engine::Tween& t = arbol->create_tween(this);
        t.method([aro](glm::vec3 s) { aro->set_scale(s); }, glm::vec3(1.0f), {1.35f, 1.0f, 1.35f}, DURA_ARO);
        // Runs beside the widening, taking alpha from 0.9 to 0 in the same time, so the removal
        // queued next follows both.
        t.parallel().method([aro](float a) { aro->material()->color.w = a; }, color.w, 0.0f, DURA_ARO);
        t.callback([this] { queue_free(); });
    }, true);
}

} // namespace senderos
