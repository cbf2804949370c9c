#pragma once
#include "comun/Perfil.h"
#include "comun/Piezas.h"
#include "engine/core/Rng.h"

#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace rivera {

// The painted-looking backdrop behind a riverbank level: plants, animals,
// rocks and smoke in three depth layers, each world with its own mix of
// species, standing on the background floor's top. Decoration only. Each
// layer draws from its own generator, seeded from the layer and the world,
// so a world's backdrop is the same at every load. The result is one
// pending batch per shape kind and colour (comun::Piezas), colours as given.
class Fondo {
public:
    static constexpr float PISO = 2.0f;  // the background floor's top
    static constexpr glm::vec3 BLANCO{0.93f, 0.93f, 0.89f};     // herons
    static constexpr glm::vec3 AGUA_HOJA{0.28f, 0.62f, 0.36f};  // floating leaves
    static constexpr glm::vec3 BOCA_CUEVA{0.07f, 0.06f, 0.09f};
    static constexpr glm::vec3 HUMO{0.62f, 0.58f, 0.56f};

    struct Estrato {
        float z;
        float e;  // size factor
    };
    static constexpr std::array<Estrato, 3> ESTRATOS{{{-18.5f, 0.62f}, {-12.5f, 0.9f}, {-7.4f, 1.25f}}};

    struct Opcion {
        double peso;
        std::string_view especie;
    };
    struct Mezcla {
        int cantidad;
        std::span<const Opcion> lista;
    };
    // World n's mix for layer i (n clamped to 1..8).
    static Mezcla mezcla(int mundo, int estrato);
    // The first species at which r, less each weight in turn, is 0 or less; the first one if none is.
    static std::string_view elegir(std::span<const Opcion> lista, double r);
    static uint64_t semilla(int estrato, int mundo) { return uint64_t(900 + 131 * estrato + 17 * mundo); }

    // Where one species stood, as placed.
    struct Planta {
        int estrato;
        std::string_view especie;
        float x;
        float z;
    };

    Fondo(const comun::Perfil& perfil, comun::Piezas& piezas);

    // Places the whole backdrop of world `mundo` across a level `ancho` wide.
    void poner(int mundo, int ancho);
    const std::vector<Planta>& plantas() const { return _plantas; }

    // Builds one species by name at (x, z) with the size factor e; false for an unknown name.
    bool especie(std::string_view nombre, float x, float z, float e, engine::Rng& rng);

private:
    void _pieza(std::string_view tipo, const glm::vec3& color, const glm::vec3& donde, const glm::vec3& escala,
                const glm::vec3& giro = glm::vec3(0.0f));

    void _arbolAlto(float x, float z, float e, engine::Rng& rng);
    void _pindo(float x, float z, float e, engine::Rng& rng);
    void _helecho(float x, float z, float e, engine::Rng& rng);
    void _sotobosque(float x, float z, float e, engine::Rng& rng);
    void _liana(float x, float z, float e, engine::Rng& rng);
    void _arbolSeco(float x, float z, float e, engine::Rng& rng);
    void _garza(float x, float z, float e, engine::Rng& rng);
    void _camalote(float x, float z, float e, engine::Rng& rng);
    void _irupe(float x, float z, float e, engine::Rng& rng);
    void _totora(float x, float z, float e, engine::Rng& rng);
    void _pastizal(float x, float z, float e, engine::Rng& rng);
    void _quebracho(float x, float z, float e, engine::Rng& rng);
    void _paloBorracho(float x, float z, float e, engine::Rng& rng);
    void _cardon(float x, float z, float e, engine::Rng& rng);
    void _mata(float x, float z, float e, engine::Rng& rng);
    void _ramaSeca(float x, float z, float e, engine::Rng& rng);
    void _troncoGigante(float x, float z, float e, engine::Rng& rng);
    void _guembe(float x, float z, float e, engine::Rng& rng);
    void _blob(float x, float z, float e, engine::Rng& rng);
    void _karanday(float x, float z, float e, engine::Rng& rng);
    void _mesa(float x, float z, float e, engine::Rng& rng);
    void _roca(float x, float z, float e, engine::Rng& rng);
    void _cueva(float x, float z, float e, engine::Rng& rng);
    void _cerro(float x, float z, float e, engine::Rng& rng);
    void _troncoQuemado(float x, float z, float e, engine::Rng& rng);
    void _tocon(float x, float z, float e, engine::Rng& rng);
    void _arbolPelado(float x, float z, float e, engine::Rng& rng);
    void _humo(float x, float z, float e, engine::Rng& rng);

    using Constructor = void (Fondo::*)(float x, float z, float e, engine::Rng& rng);
    struct Entrada {
        std::string_view nombre;
        Constructor construir;
    };
    static const Entrada ESPECIES[];

    const comun::Perfil& _perfil;
    comun::Piezas& _piezas;
    std::vector<Planta> _plantas;
};

} // namespace rivera
