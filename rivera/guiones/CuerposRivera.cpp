/*
 * Looks up the collision sizes of riverbank creatures and has their bodies built. The building
 * calls pass the face pivot to the shared builders with a riverbank kit, then read the sizes from
 * the tables here by the same kind name. The lasso is made apart, straight under the boss node.
 */
#include "rivera/guiones/CuerposRivera.h"

#include "comun/CuerposDeBichos.h"
#include "comun/CuerposDeJefes.h"
#include "comun/Soga.h"
#include "engine/render/MeshInstance3D.h"

#include <glm/gtc/constants.hpp>

namespace rivera {

namespace {

using comun::MedidasBicho;
using comun::MedidasJefe;

struct FilaBicho {
    std::string_view clase;
    float alto, ancho;
};

// Height comes before width here, but after it in `JEFES`, so a row cannot be moved between the
// tables as it stands.
constexpr FilaBicho BICHOS[] = {
    {"mboimi", 0.42f, 1.1f}, {"kai", 0.92f, 0.74f},  {"pombero", 1.05f, 0.8f},   {"guyra", 0.55f, 0.85f},
    {"pora", 0.85f, 0.68f},  {"malavision", 1.45f, 0.62f}, {"tatu", 0.62f, 0.95f}, {"jaguarete", 1.05f, 1.7f},
    {"nandu", 0.66f, 0.95f}, {"jakare", 0.6f, 1.35f},
};

struct FilaJefe {
    std::string_view clase;
    float ancho, alto;
};

constexpr FilaJefe JEFES[] = {
    {"teju", 2.44f, 1.67f}, {"mboi", 1.44f, 2.44f},   {"monai", 1.89f, 1.22f}, {"jasy", 0.89f, 1.11f},
    {"kurupi", 1.67f, 1.67f}, {"aoao", 1.67f, 1.33f}, {"luiso", 2.0f, 1.22f},  {"tau", 1.56f, 2.0f},
};

} // namespace

MedidasBicho CuerposRivera::medidas_bicho(std::string_view clase) {
    // An unknown kind keeps the struct's own defaults; a known one changes only these two fields.
    MedidasBicho m;
    for (const FilaBicho& f : BICHOS)
        if (f.clase == clase) {
            m.alto = f.alto;
            m.ancho = f.ancho;
        }
    return m;
}

MedidasJefe CuerposRivera::medidas_jefe(std::string_view clase) {
    // Only width and height are replaced by a match: the 1.0 and the two empty members are the
    // same for every boss.
    MedidasJefe m{2.4f, 1.7f, 1.0f, {}, {}};
    for (const FilaJefe& f : JEFES)
        if (f.clase == clase) {
            m.ancho = f.ancho;
            m.alto = f.alto;
        }
    return m;
}

MedidasBicho CuerposRivera::bicho(std::string_view clase, engine::Node3D& cara) {
    comun::CuerposDeBichos::construir(clase, comun::Modo::RIVERA, kit_bicho(), cara);
    return medidas_bicho(clase);
}

MedidasJefe CuerposRivera::jefe(std::string_view clase, engine::Node3D& cara) {
    // The kit is picked per kind because it depends on whether the boss is laid out in profile.
    const auto& kit = comun::KitDeCuerpos::jefe_rivera(comun::CuerposDeJefes::de_perfil(clase));
    comun::CuerposDeJefes::construir(clase, comun::Modo::RIVERA, kit, cara);
    return medidas_jefe(clase);
}

CuerposRivera::Lazo CuerposRivera::lazo(engine::Node3D& jefe) {
    const auto& kit = kit_jefe();
    Lazo l;
    l.lazo = jefe.add<comun::Soga>(kit, glm::vec3{0.44f, 0.28f, 0.17f}, RADIO_LAZO, 0.0f);
    l.lazo->set_name("Lazo");
    l.punta = kit.esf(jefe, {0.58f, 0.4f, 0.22f}, glm::vec3(0.0f), {0.3f, 0.26f, 0.28f});
    l.punta->set_name("LazoPunta");
    l.lazo->hide();
    l.punta->hide();
    return l;
}

} // namespace rivera
