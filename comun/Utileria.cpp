/*
 * Builds props from unit shapes and matte materials, which pieza joins into a placed part under
 * its parent.
 */
#include "comun/Utileria.h"

#include "comun/Colores.h"
#include "engine/core/Transform3D.h"
#include "engine/render/MeshInstance3D.h"
#include "engine/render/Primitives.h"

namespace comun {

// Radius 0.5 and height 1 make it 1 across, so a part's scale is its size along each axis.
engine::MeshPtr Utileria::esfera() { return engine::primitives::sphere(0.5f, 1.0f, 12, 6); }

engine::MeshPtr Utileria::cilindro() { return engine::primitives::cylinder(0.5f, 0.5f, 1.0f, 10); }

engine::MeshPtr Utileria::caja() { return engine::primitives::box(); }

// The part's scale multiplies these radii: 0.2 under a scale of 2 comes out as 0.4.
engine::MeshPtr Utileria::cono(float arriba, float abajo) { return engine::primitives::cylinder(arriba, abajo, 1.0f, 7); }

engine::MaterialPtr Utileria::mate(const glm::vec3& color, float saturacion) {
    // Exactly 1, the default, skips saturar, so the colour goes through untouched.
    const glm::vec3 c = saturacion == 1.0f ? color : comun::Colores::saturar(color, saturacion);
    return engine::Material::flat(glm::vec4(c, 1.0f), 1.0f);
}

engine::MeshInstance3D* Utileria::pieza(engine::Node3D& padre, const engine::MeshPtr& forma,
                                        engine::MaterialPtr material, const glm::vec3& lugar,
                                        const glm::vec3& escala, const glm::vec3& giro) {
    auto* p = padre.add<engine::MeshInstance3D>("Pieza", forma, std::move(material));
    p->set_transform(engine::Transform3D::scaled_then_rotated(lugar, escala, giro));
    return p;
}

} // namespace comun
