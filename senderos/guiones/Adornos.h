#pragma once
#include "engine/core/Rng.h"
#include "engine/core/Transform3D.h"
#include "senderos/guiones/Mundos.h"
#include "comun/Piezas.h"

#include <glm/vec3.hpp>

#include <string_view>

namespace senderos {

using comun::Piezas;

// The builders of the trail worlds' plants, rocks and other scenery. Each
// species is put together from primitives at a point (x, z) on a ground
// height `base`, scaled by a size factor e, drawing its own numbers from the
// scenery generator in a fixed order; its pieces go to the batches of Piezas.
// Species are called by their composed name "_esp_" + key.
class Adornos {
public:
    static constexpr glm::vec3 BLANCO{0.93f, 0.93f, 0.89f};     // herons
    static constexpr glm::vec3 AGUA_HOJA{0.28f, 0.62f, 0.36f};  // floating leaves
    static constexpr glm::vec3 BOCA_CUEVA{0.07f, 0.06f, 0.09f};
    static constexpr glm::vec3 HUMO{0.4f, 0.37f, 0.36f};
    static constexpr std::string_view PREFIJO = "_esp_";

    // Colours come from the profile; pieces go to `piezas`, which must
    // outlive this builder.
    Adornos(const Mundos::Perfil& perfil, Piezas& piezas);

    // Builds the species named `nombre` ("_esp_" followed by its key).
    // Answers false, and builds and draws nothing, for a name no species has.
    bool construir(std::string_view nombre, float x, float z, float base, float e, engine::Rng& rng);
    // Whether a species answers to the name.
    static bool existe(std::string_view nombre);

private:
    using Constructor = void (Adornos::*)(float x, float z, float base, float e, engine::Rng& rng);
    struct Entrada {
        std::string_view nombre;
        Constructor construir;
    };
    static const Entrada* _buscar(std::string_view nombre);
    static const Entrada TABLA[];

    void _pieza(std::string_view tipo, const glm::vec3& color, const engine::Transform3D& t);
    // Turned, then stretched along the world axes.
    static engine::Transform3D _tr(const glm::vec3& posicion, const glm::vec3& escala,
                                   const glm::vec3& angulos = glm::vec3(0.0f));
    // Stretched along the piece's own axes, then turned.
    static engine::Transform3D _trl(const glm::vec3& posicion, const glm::vec3& escala, const glm::vec3& angulos);

    // A ring of flat drooping leaves around an axis, as on palms and ferns.
    void _fronda(int hojas, const glm::vec3& centro, float radio, const glm::vec3& hoja, float caida);

    void _esp_arbolAlto(float x, float z, float base, float e, engine::Rng& rng);
    void _esp_pindo(float x, float z, float base, float e, engine::Rng& rng);
    void _esp_helecho(float x, float z, float base, float e, engine::Rng& rng);
    void _esp_sotobosque(float x, float z, float base, float e, engine::Rng& rng);
    void _esp_arbolSeco(float x, float z, float base, float e, engine::Rng& rng);
    void _esp_garza(float x, float z, float base, float e, engine::Rng& rng);
    void _esp_camalote(float x, float z, float base, float e, engine::Rng& rng);
    void _esp_irupe(float x, float z, float base, float e, engine::Rng& rng);
    void _esp_totora(float x, float z, float base, float e, engine::Rng& rng);
    void _esp_pastizal(float x, float z, float base, float e, engine::Rng& rng);
    void _esp_quebracho(float x, float z, float base, float e, engine::Rng& rng);
    void _esp_paloBorracho(float x, float z, float base, float e, engine::Rng& rng);
    void _esp_cardon(float x, float z, float base, float e, engine::Rng& rng);
    void _esp_mata(float x, float z, float base, float e, engine::Rng& rng);
    void _esp_ramaSeca(float x, float z, float base, float e, engine::Rng& rng);
    void _esp_troncoGigante(float x, float z, float base, float e, engine::Rng& rng);
    void _esp_guembe(float x, float z, float base, float e, engine::Rng& rng);
    void _esp_dosel(float x, float z, float base, float e, engine::Rng& rng);
    void _esp_liana(float x, float z, float base, float e, engine::Rng& rng);
    void _esp_karanday(float x, float z, float base, float e, engine::Rng& rng);
    void _esp_mesa(float x, float z, float base, float e, engine::Rng& rng);
    void _esp_roca(float x, float z, float base, float e, engine::Rng& rng);
    void _esp_pedregal(float x, float z, float base, float e, engine::Rng& rng);
    void _esp_cueva(float x, float z, float base, float e, engine::Rng& rng);
    void _esp_arbolPelado(float x, float z, float base, float e, engine::Rng& rng);
    void _esp_troncoQuemado(float x, float z, float base, float e, engine::Rng& rng);
    void _esp_tocon(float x, float z, float base, float e, engine::Rng& rng);
    void _esp_humo(float x, float z, float base, float e, engine::Rng& rng);

    const Mundos::Perfil& _perfil;
    Piezas& _piezas;
};

} // namespace senderos
