/*
 * Pairs two constant tables of measures, keyed by kind name, with the shared builders in comun
 * that make the bodies. The same kind string goes to the builder and to the table, so both must
 * spell it alike. An unlisted critter gets default measures, while an unlisted boss falls back to
 * the Teju.
 */
#include "senderos/guiones/CuerposSendero.h"

#include "comun/CuerposDeBichos.h"
#include "comun/CuerposDeJefes.h"
#include "comun/Soga.h"
#include "engine/render/MeshInstance3D.h"
#include "senderos/guiones/Grilla.h"

namespace senderos {

namespace {

using comun::MedidasBicho;
using comun::MedidasJefe;
using Eje = MedidasBicho::Eje;

struct FilaBicho {
    std::string_view clase;
    MedidasBicho medidas;
};

constexpr FilaBicho BICHOS[] = {
    {"mboimi", {0.42f, 1.1f, Eje::X, 2.4f}},     {"kai", {0.92f, 0.74f, Eje::Z, 4.6f}},
    {"pombero", {1.05f, 0.8f, Eje::Z, 4.2f}},    {"guyra", {0.55f, 0.85f, Eje::X, 3.4f}},
    {"pora", {0.85f, 0.68f, Eje::Z, 2.6f}},      {"malavision", {1.45f, 0.62f, Eje::Z, 2.1f}},
    {"tatu", {0.62f, 0.95f, Eje::X, 2.0f}},      {"jaguarete", {1.4f, 1.7f, Eje::X, 5.6f}},
    {"nandu", {0.66f, 0.95f, Eje::X, 3.0f}},     {"jakare", {0.6f, 1.35f, Eje::X, 0.0f}},
};

struct FilaJefe {
    std::string_view clase;
    MedidasJefe medidas;
};

// "teju" must stay the first row, because medidas_jefe starts from row 0 and keeps it when no kind
// matches.
constexpr FilaJefe JEFES[] = {
    {"teju", {3.2f, 2.4f, 1.25f, {}, {}}},
    {"mboi", {2.2f, 3.4f, 1.15f, {}, {}}},
    {"monai", {2.4f, 2.0f, 1.2f, {}, {}}},
    {"jasy", {1.4f, 1.7f, 1.45f, {}, {}}},
    {"kurupi", {2.6f, 2.4f, 1.25f, {}, {}}},
    {"aoao", {2.0f, 1.6f, 1.2f, {}, {}}},
    {"luiso", {2.2f, 1.5f, 1.2f, {}, {}}},
    {"tau", {2.2f, 2.8f, 1.3f, {}, {}}},
};

} // namespace

MedidasBicho CuerposSendero::medidas_bicho(std::string_view clase) {
    for (const FilaBicho& f : BICHOS)
        if (f.clase == clase) return f.medidas;
    return {};
}

MedidasJefe CuerposSendero::medidas_jefe(std::string_view clase) {
    const FilaJefe* fila = &JEFES[0];
    for (const FilaJefe& f : JEFES)
        if (f.clase == clase) fila = &f;
    // A copy, since the table is constant and the names are filled in below. The test uses the row
    // found, not the argument: an unknown kind also gets the name TEJU JAGUA, along with the 1.25
    // scale.
    MedidasJefe m = fila->medidas;
    // These two bodies name themselves, as the boss table names them.
    if (fila->clase == "teju" || fila->clase == "mboi")
        for (const Grilla::Jefe& j : Grilla::JEFES)
            if (j.clase == fila->clase) {
                m.nombre = j.nombre;
                m.bajada = j.bajada;
            }
    return m;
}

MedidasBicho CuerposSendero::bicho(std::string_view clase, engine::Node3D& malla) {
    comun::CuerposDeBichos::construir(clase, comun::Modo::SENDERO, kit_bicho(), malla);
    return medidas_bicho(clase);
}

MedidasJefe CuerposSendero::jefe(std::string_view clase, engine::Node3D& malla) {
    // When the builder refuses the kind, a Teju body is built instead, matching the fallback in
    // medidas_jefe.
    if (!comun::CuerposDeJefes::construir(clase, comun::Modo::SENDERO, kit_jefe(), malla))
        comun::CuerposDeJefes::construir("teju", comun::Modo::SENDERO, kit_jefe(), malla);
    const MedidasJefe medidas = medidas_jefe(clase);
    // One factor on all three axes of the pivot, so the parts built under it grow together: 1.45
    // for "jasy".
    malla.set_scale(glm::vec3(medidas.escala));
    return medidas;
}

comun::Soga* CuerposSendero::soga(engine::Node3D& jefe) {
    // Added to the boss and not to its pivot, so the body scale set in jefe() does not reach the
    // rope.
    auto* soga = jefe.add<comun::Soga>(kit_jefe(), glm::vec3{0.62f, 0.48f, 0.26f}, RADIO_SOGA, RADIO_LAZADA);
    soga->hide();
    return soga;
}

} // namespace senderos
