#pragma once
#include "engine/core/Node3D.h"
#include "engine/render/DetailLevels.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

#include <array>
#include <memory>

namespace engine {
class MeshInstance3D;
}

namespace comun {

// The construction kit every creature body is made with: three unit shapes
// (sphere, cylinder, cone), parts that are one shape with a place, a scale, a
// turn and a flat material of their own, the eye test and the glint pass.
//
// There is one kit per creature class (trail critters, trail bosses,
// riverbank critters, riverbank bosses); they differ in tessellation, in the
// saturation boost of their colours, in how bright glowing parts are and in
// whether the glint pass walks into grouping pivots. Every part of one kit
// shares its shapes' meshes, and all its materials are flat, so any number of
// bodies draws in a handful of instanced calls.
class KitDeCuerpos {
public:
    struct Estilo {
        int lados_esfera;
        int anillos_esfera;
        int lados_cono;
        float saturacion;       // 1 leaves colours as given
        float energia_brillo;   // emission energy of glowing parts
        bool jefe;              // bosses see eight eye colours of their own
        bool brillos_en_grupos; // the glint pass walks into grouping pivots
        // Spheres far off (few pixels on screen, few texels in the sun's
        // map) are drawn with fewer sides: the trail's camera sees creatures
        // from afar, the riverbank's always from one distance.
        bool gruesas_de_lejos;
    };
    static constexpr Estilo BICHO_SENDERO{11, 6, 7, 1.38f, 0.8f, false, true, true};
    static constexpr Estilo JEFE_SENDERO{12, 6, 7, 1.38f, 1.1f, true, true, true};
    static constexpr Estilo BICHO_RIVERA{10, 6, 10, 1.0f, 0.0f, false, false, false};
    static constexpr Estilo JEFE_RIVERA{12, 7, 9, 1.0f, 1.4f, true, false, false};

    static constexpr glm::vec3 OJO{0.09f, 0.07f, 0.12f};
    static constexpr glm::vec3 AMBAR{0.96f, 0.79f, 0.26f};
    static constexpr glm::vec3 FUEGO{0.95f, 0.47f, 0.16f};
    static constexpr std::array<glm::vec3, 8> COLORES_OJO_BICHO{{
        {0.95f, 0.47f, 0.16f}, {0.96f, 0.79f, 0.26f}, {0.09f, 0.07f, 0.12f}, {0.9f, 0.2f, 0.16f},
        {0.94f, 0.24f, 0.18f}, {0.96f, 0.34f, 0.14f}, {0.98f, 0.42f, 0.66f}, {0.11f, 0.14f, 0.26f},
    }};
    static constexpr std::array<glm::vec3, 8> COLORES_OJO_JEFE{{
        {0.95f, 0.47f, 0.16f}, {0.96f, 0.79f, 0.26f}, {0.09f, 0.07f, 0.12f}, {0.9f, 0.2f, 0.16f},
        {0.94f, 0.24f, 0.18f}, {0.96f, 0.34f, 0.14f}, {0.98f, 0.42f, 0.66f}, {0.68f, 0.76f, 0.81f},
    }};

    static constexpr float RUGOSIDAD = 0.95f;
    // A part whose largest scale factor reaches this is too big to be an eye.
    static constexpr float OJO_MAXIMO = 0.3f;
    static constexpr float TOLERANCIA_OJO = 0.02f;
    static constexpr glm::vec3 BRILLO_LUGAR{-0.26f, 0.28f, 0.52f};
    static constexpr float BRILLO_ESCALA = 0.34f;
    static constexpr glm::vec3 BRILLO_COLOR{1.0f, 1.0f, 0.98f};
    static constexpr glm::vec3 BRILLO_EMISION{1.0f, 1.0f, 0.96f};
    static constexpr float BRILLO_ENERGIA = 0.9f;
    // Cones whose end radii stand in the same ratio, rounded to this many
    // steps, share one mesh.
    static constexpr int PASOS_CONO = 8;
    // The coarser spheres of kits that have them: below MEDIA_BAJO cells
    // across (pixels on screen, texels in the sun's map) a sphere of
    // MEDIA_LADOS x MEDIA_ANILLOS, below BAJA_BAJO one of BAJA_LADOS x BAJA_ANILLOS.
    static constexpr float MEDIA_BAJO = 12.0f;
    static constexpr int MEDIA_LADOS = 7, MEDIA_ANILLOS = 4;
    static constexpr float BAJA_BAJO = 5.0f;
    static constexpr int BAJA_LADOS = 5, BAJA_ANILLOS = 3;

    // The kit of each creature class, made once.
    static const KitDeCuerpos& bicho_sendero();
    static const KitDeCuerpos& jefe_sendero();
    static const KitDeCuerpos& bicho_rivera();
    // Riverbank bosses are laid out side-on but for those facing the viewer.
    static const KitDeCuerpos& jefe_rivera(bool de_perfil = false);

    // `de_perfil`: parts described facing +z are laid out facing +x (seen
    // side-on), their unturned parts kept unturned so that an eye keeps its
    // glint toward the viewer at +z.
    explicit KitDeCuerpos(const Estilo& estilo, bool de_perfil = false);

    const Estilo& estilo() const { return _estilo; }

    // The unit shapes: a sphere 1 across, a cylinder 1 across and 1 tall.
    const engine::MeshPtr& esfera() const { return _esfera; }
    const engine::MeshPtr& cil() const { return _cil; }
    const engine::MeshPtr& brillo() const { return _brillo; }

    // A lit flat material of colour `color` (boosted by the kit's saturation);
    // a glowing one also emits that colour at the kit's energy.
    engine::MaterialPtr material(const glm::vec3& color, bool brilla = false) const;
    // The colour a part of colour `color` shows (after the boost).
    glm::vec3 tono(const glm::vec3& color) const;

    // A part under `padre`: the shape scaled along its own axes by `escala`,
    // then turned by `giro` (about z, then x, then y), then placed at `lugar`.
    engine::MeshInstance3D* parte(engine::Node3D& padre, const engine::MeshPtr& forma, const glm::vec3& color,
                                  const glm::vec3& lugar, const glm::vec3& escala,
                                  const glm::vec3& giro = glm::vec3(0.0f), bool brilla = false) const;
    engine::MeshInstance3D* esf(engine::Node3D& padre, const glm::vec3& color, const glm::vec3& lugar,
                                const glm::vec3& escala, const glm::vec3& giro = glm::vec3(0.0f),
                                bool brilla = false) const;
    engine::MeshInstance3D* cil(engine::Node3D& padre, const glm::vec3& color, const glm::vec3& lugar,
                                const glm::vec3& escala, const glm::vec3& giro = glm::vec3(0.0f),
                                bool brilla = false) const;
    // A cone 1 tall with radius `arriba` at its top end and `abajo` at its
    // bottom end, before `escala` stretches it.
    engine::MeshInstance3D* cono(engine::Node3D& padre, float arriba, float abajo, const glm::vec3& color,
                                 const glm::vec3& lugar, const glm::vec3& escala,
                                 const glm::vec3& giro = glm::vec3(0.0f), bool brilla = false) const;
    // A cylinder of radius `radio` between two points, 0.1 longer than their
    // distance, its axis running from `base` to `punta` (the necks).
    engine::MeshInstance3D* cuello(engine::Node3D& padre, const glm::vec3& color, const glm::vec3& base,
                                   const glm::vec3& punta, float radio) const;

    // An eye: a sphere part with a material, every scale factor below
    // OJO_MAXIMO, in one of the eight eye colours (boosted as the parts are).
    bool es_ojo(const engine::Node& nodo) const;
    // Gives every eye among the direct children of `pivote` one glint (and
    // walks into grouping pivots when the kit does). Returns how many.
    int poner_brillos(engine::Node3D& pivote) const;

    bool de_perfil() const { return _de_perfil; }

private:
    const engine::MeshPtr& _malla_cono(float arriba, float abajo, float& ensanche) const;

    Estilo _estilo;
    engine::MeshPtr _esfera, _cil, _brillo;
    // The spheres' and the glints' coarser levels (none in kits without them).
    std::shared_ptr<const engine::DetailLevels> _niveles_esfera, _niveles_brillo;
    std::array<glm::vec3, 8> _ojos{};
    std::array<engine::MeshPtr, 2 * PASOS_CONO + 1> _conos{};
    bool _de_perfil = false;
};

} // namespace comun
