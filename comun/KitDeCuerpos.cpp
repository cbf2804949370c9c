/*
 * Builds creature bodies out of a few unit meshes made once per kit. esf, cil, cono and cuello
 * pick a mesh, work out a scale and turn where needed, and go through parte, which applies the
 * side-on layout, makes the material and hangs the node under its parent. Once the eyes are in
 * place, poner_brillos finds them with es_ojo, which goes by the kit's own sphere mesh, the size
 * and the boosted colour, so the glint pass belongs to the kit that built the body.
 */
#include "comun/KitDeCuerpos.h"

#include "comun/Colores.h"
#include "engine/render/MeshInstance3D.h"
#include "engine/render/Primitives.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace comun {

namespace {

using glm::vec3;

constexpr float CUARTO_DE_VUELTA = glm::half_pi<float>();

bool sin_giro(const vec3& giro) { return giro.x == 0.0f && giro.y == 0.0f && giro.z == 0.0f; }

// The turn that carries +y onto the unit vector `d`, as three angles.
vec3 giro_hacia(const vec3& d) {
    const vec3 y(0.0f, 1.0f, 0.0f);
    const float c = std::clamp(glm::dot(y, d), -1.0f, 1.0f);
    vec3 eje = glm::cross(y, d);
    const float s = glm::length(eje);
    // Parallel vectors leave no cross product to use as an axis: straight up needs no turn,
    // straight down takes a half turn about x.
    if (s < 1e-6f) return c > 0.0f ? vec3(0.0f) : vec3(glm::pi<float>(), 0.0f, 0.0f);
    eje /= s;
    // Rodrigues: R = c I + s [eje]x + (1 - c) eje eje^T.
    const glm::mat3 k(0.0f, eje.z, -eje.y, -eje.z, 0.0f, eje.x, eje.y, -eje.x, 0.0f);
    const glm::mat3 r = glm::mat3(c) + s * k + (1.0f - c) * glm::outerProduct(eje, eje);
    return engine::euler_from_basis(r);
}

} // namespace

const KitDeCuerpos& KitDeCuerpos::bicho_sendero() {
    static const KitDeCuerpos kit(BICHO_SENDERO);
    return kit;
}

const KitDeCuerpos& KitDeCuerpos::jefe_sendero() {
    static const KitDeCuerpos kit(JEFE_SENDERO);
    return kit;
}

const KitDeCuerpos& KitDeCuerpos::bicho_rivera() {
    static const KitDeCuerpos kit(BICHO_RIVERA);
    return kit;
}

const KitDeCuerpos& KitDeCuerpos::jefe_rivera(bool de_perfil) {
    // Both layouts are built on the first call, whichever one is asked for.
    static const KitDeCuerpos de_frente(JEFE_RIVERA, false);
    static const KitDeCuerpos de_lado(JEFE_RIVERA, true);
    return de_perfil ? de_lado : de_frente;
}

KitDeCuerpos::KitDeCuerpos(const Estilo& estilo, bool de_perfil) : _estilo(estilo), _de_perfil(de_perfil) {
    _esfera = engine::primitives::sphere(0.5f, 1.0f, estilo.lados_esfera, estilo.anillos_esfera);
    _cil = engine::primitives::cylinder(0.5f, 0.5f, 1.0f, 8, 1);
    _brillo = engine::primitives::sphere(0.5f, 1.0f, 7, 4);
    // Kits without coarser spheres leave both level pointers null.
    if (estilo.gruesas_de_lejos) {
        const engine::MeshPtr media = engine::primitives::sphere(0.5f, 1.0f, MEDIA_LADOS, MEDIA_ANILLOS);
        const engine::MeshPtr baja = engine::primitives::sphere(0.5f, 1.0f, BAJA_LADOS, BAJA_ANILLOS);
        _niveles_esfera = std::make_shared<const engine::DetailLevels>(
            std::vector<engine::DetailLevels::Level>{{media, MEDIA_BAJO}, {baja, BAJA_BAJO}});
        // The glint's full mesh is already 7 by 4, the same as the middle sphere, so it needs only
        // the lowest step.
        _niveles_brillo = std::make_shared<const engine::DetailLevels>(
            std::vector<engine::DetailLevels::Level>{{baja, BAJA_BAJO}});
    }
    // Stored after the boost, because es_ojo compares them with part colours that went through
    // tono too.
    const auto& ojos = estilo.jefe ? COLORES_OJO_JEFE : COLORES_OJO_BICHO;
    for (size_t i = 0; i < ojos.size(); ++i) _ojos[i] = tono(ojos[i]);
    // Slot k (0..PASOS) narrows toward the top to k steps of the bottom's
    // radius; slot PASOS + 1 + k narrows toward the bottom.
    for (int k = 0; k <= PASOS_CONO; ++k) {
        // With 8 steps, k = 0 gives a point, k = 4 a radius of 0.25 and k = 8 a straight cylinder.
        const float r = 0.5f * float(k) / float(PASOS_CONO);
        _conos[size_t(k)] = engine::primitives::cylinder(r, 0.5f, 1.0f, estilo.lados_cono, 1);
        // k = 8 would repeat the straight cylinder of slot 8; stopping at 7 fills slots 9 to 16,
        // the last of the 17.
        if (k < PASOS_CONO)
            _conos[size_t(PASOS_CONO + 1 + k)] = engine::primitives::cylinder(0.5f, r, 1.0f, estilo.lados_cono, 1);
    }
}

vec3 KitDeCuerpos::tono(const vec3& color) const {
    return _estilo.saturacion == 1.0f ? color : Colores::saturar(color, _estilo.saturacion);
}

engine::MaterialPtr KitDeCuerpos::material(const vec3& color, bool brilla) const {
    const vec3 c = tono(color);
    auto m = engine::Material::flat(glm::vec4(c, 1.0f), RUGOSIDAD);
    // An energy of 0, as in BICHO_RIVERA, leaves glowing parts with no emission set here.
    if (brilla && _estilo.energia_brillo > 0.0f) {
        m->emission = c;
        m->emission_energy = _estilo.energia_brillo;
    }
    return m;
}

engine::MeshInstance3D* KitDeCuerpos::parte(engine::Node3D& padre, const engine::MeshPtr& forma, const vec3& color,
                                            const vec3& lugar, const vec3& escala, const vec3& giro,
                                            bool brilla) const {
    vec3 donde = lugar, medida = escala, vuelta = giro;
    if (_de_perfil) {
        // A quarter turn about y carries +z onto +x. An unturned part takes
        // it by trading its x and z sizes instead, so it stays unturned.
        donde = vec3(lugar.z, lugar.y, -lugar.x);
        // A scale of (1, 2, 3) becomes (3, 2, 1). Turned parts add to the y angle instead, which
        // works because that turn is applied last.
        if (sin_giro(giro)) medida = vec3(escala.z, escala.y, escala.x);
        else vuelta.y += CUARTO_DE_VUELTA;
    }
    auto* p = padre.add<engine::MeshInstance3D>("Parte", forma, material(color, brilla));
    if (forma == _esfera) p->set_detail_levels(_niveles_esfera);
    p->set_transform(engine::Transform3D::scaled_then_rotated(donde, medida, vuelta));
    return p;
}

engine::MeshInstance3D* KitDeCuerpos::esf(engine::Node3D& padre, const vec3& color, const vec3& lugar,
                                          const vec3& escala, const vec3& giro, bool brilla) const {
    return parte(padre, _esfera, color, lugar, escala, giro, brilla);
}

engine::MeshInstance3D* KitDeCuerpos::cil(engine::Node3D& padre, const vec3& color, const vec3& lugar,
                                          const vec3& escala, const vec3& giro, bool brilla) const {
    return parte(padre, _cil, color, lugar, escala, giro, brilla);
}

const engine::MeshPtr& KitDeCuerpos::_malla_cono(float arriba, float abajo, float& ensanche) const {
    arriba = std::max(arriba, 0.0f);
    abajo = std::max(abajo, 0.0f);
    const float mayor = std::max(arriba, abajo);
    ensanche = mayor / 0.5f;
    // Returns before the ratio below can divide 0 by 0; ensanche is 0 here, so the part has no
    // width.
    if (mayor <= 0.0f) return _conos[size_t(PASOS_CONO)];
    // For arriba 0.3 and abajo 0.6, ensanche is 1.2 and the slot is 4, whose top radius of 0.25
    // times 1.2 gives back 0.3.
    if (arriba <= abajo) return _conos[size_t(std::lround(arriba / abajo * PASOS_CONO))];
    // A ratio of 0.97 rounds to 8, which would index slot 17, past the end; the cap keeps it at 7.
    const long k = std::min<long>(std::lround(abajo / arriba * PASOS_CONO), PASOS_CONO - 1);
    return _conos[size_t(PASOS_CONO + 1 + k)];
}

engine::MeshInstance3D* KitDeCuerpos::cono(engine::Node3D& padre, float arriba, float abajo, const vec3& color,
                                           const vec3& lugar, const vec3& escala, const vec3& giro,
                                           bool brilla) const {
    float ensanche = 1.0f;
    const engine::MeshPtr& forma = _malla_cono(arriba, abajo, ensanche);
    return parte(padre, forma, color, lugar, escala * vec3(ensanche, 1.0f, ensanche), giro, brilla);
}

engine::MeshInstance3D* KitDeCuerpos::cuello(engine::Node3D& padre, const vec3& color, const vec3& base,
                                             const vec3& punta, float radio) const {
    const vec3 tramo = punta - base;
    const float largo = glm::length(tramo);
    const vec3 giro = largo > 1e-6f ? giro_hacia(tramo / largo) : vec3(0.0f);
    // The unit cylinder is 1 across, hence twice the radius, and the extra 0.1 reaches 0.05 past
    // each point. If the points coincide, an unturned stub 0.1 long remains.
    return cil(padre, color, (base + punta) * 0.5f, vec3(2.0f * radio, largo + 0.1f, 2.0f * radio), giro);
}

bool KitDeCuerpos::es_ojo(const engine::Node& nodo) const {
    const auto* p = dynamic_cast<const engine::MeshInstance3D*>(&nodo);
    if (!p || p->mesh() != _esfera || !p->material()) return false;
    const vec3 s = p->scale();
    if (std::max({s.x, s.y, s.z}) >= OJO_MAXIMO) return false;
    const vec3 c(p->material()->color);
    return std::any_of(_ojos.begin(), _ojos.end(), [&](const vec3& ojo) {
        const vec3 d = glm::abs(c - ojo);
        return d.x <= TOLERANCIA_OJO && d.y <= TOLERANCIA_OJO && d.z <= TOLERANCIA_OJO;
    });
}

int KitDeCuerpos::poner_brillos(engine::Node3D& pivote) const {
    int puestos = 0;
    for (const auto& hijo : pivote.children()) {
        // The glint goes under the eye, not the pivot, so the list being walked does not grow. A
        // second pass over the same pivot would give each eye another glint.
        if (es_ojo(*hijo)) {
            auto m = engine::Material::flat(glm::vec4(BRILLO_COLOR, 1.0f), RUGOSIDAD);
            m->emission = BRILLO_EMISION;
            m->emission_energy = BRILLO_ENERGIA;
            auto* b = hijo->add<engine::MeshInstance3D>("Brillo", _brillo, std::move(m));
            b->set_detail_levels(_niveles_brillo);
            b->set_transform(engine::Transform3D::scaled_then_rotated(BRILLO_LUGAR, vec3(BRILLO_ESCALA), vec3(0.0f)));
            ++puestos;
        } else if (_estilo.brillos_en_grupos && !dynamic_cast<engine::MeshInstance3D*>(hijo.get())) {
            // Mesh parts that are not eyes are never entered, only plain pivots.
            if (auto* grupo = dynamic_cast<engine::Node3D*>(hijo.get())) puestos += poner_brillos(*grupo);
        }
    }
    return puestos;
}

} // namespace comun
