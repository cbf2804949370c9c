#pragma once
#include "engine/core/Rng.h"
#include "senderos/guiones/AlturasDeParedes.h"
#include "senderos/guiones/Celda.h"
#include "senderos/guiones/Medidas.h"
#include "senderos/guiones/Mundos.h"
#include "comun/Piezas.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace senderos {

using comun::Piezas;

// Dresses a loaded trail world with plants, rocks and other scenery chosen by
// its ecosystem: trees on the walls, tufts and sticks on the trail, leaves on
// the water, grass on the river banks. Scenery is decoration only and comes
// from its own generator, seeded from the screen seed and the world number,
// so a world and all its reloads look the same, also when the grid comes from
// the trail data file. What grows on a wall stands on that wall's own top, as
// the world builds it. The result is a handful of instanced batches.
class Vegetacion {
public:
    // World measures the scenery stands on.
    static constexpr float CELDA = Medidas::CELDA;
    static constexpr float ALTO_ORILLA = Medidas::ALTO_ORILLA;
    static constexpr float NIVEL_AGUA = Medidas::NIVEL_AGUA;
    static constexpr int RADIO_CERCA = 4;          // cells around the trail where every wall is dressed
    static constexpr double LEJOS_VESTIDA = 0.35;  // share of the far walls that are dressed
    static constexpr std::string_view PREFIJO_LOTE = "Veg_";

    // One entry of a weighted list; the key "" places nothing.
    struct Opcion {
        double probabilidad;
        std::string_view especie;
    };
    using Lista = std::span<const Opcion>;

    // An ecosystem's three lists, each adding up to 1.
    struct Mezclas {
        Lista pared;  // on walls
        Lista piso;   // on the trail
        Lista agua;   // on water
    };

    // A set of cells over the grid's own extent.
    class Cercania {
    public:
        Cercania() = default;
        Cercania(int ancho, int alto);
        bool contiene(Celda c) const;
        void poner(Celda c);
        std::size_t size() const;

    private:
        int _ancho = 0;
        int _alto = 0;
        std::vector<bool> _marcas;
    };

    // What was placed on one cell: the species, its ground and size factor.
    struct Planta {
        Celda celda;
        std::string_view especie;
        float x;
        float z;
        float base;
        float e;
    };

    Vegetacion(const std::vector<std::string>& filas, int mundo, int64_t semilla, const Mundos::Registro& registro,
               const Mundos::Perfil& perfil);

    // The lists of ecosystem `eco`; any ecosystem but 2 to 8 takes those of 1.
    static Mezclas mezclas(int eco);

    // Walks the list subtracting each probability from `t`; the first entry at
    // which it drops to 0 or below is chosen. "" when the list runs out first.
    static std::string_view elegir(Lista lista, double t);
    // The same with t drawn from the generator (one draw).
    static std::string_view elegir(Lista lista, engine::Rng& rng);

    // Every cell inside the grid whose column and row both lie within
    // `radio` of some walkable cell.
    static Cercania cerca_del_sendero(const std::vector<std::string>& filas, int radio);

    // A wall cell of the grid with a wet neighbour to the north, east, south
    // or west. Neighbours outside the grid read as wall, so they never make a
    // bank; a cell outside the grid is no bank either (nothing stands there).
    static bool es_orilla(const std::vector<std::string>& filas, Celda c);

    // Builds the scenery of the whole world: every cell in row order, then
    // each batch of pieces, in the order first used, named "Veg_" + its key.
    std::vector<Piezas::Multi> vegetacion();

    // The species placed by the last vegetacion(), cell by cell.
    const std::vector<Planta>& plantas() const { return _plantas; }

    // Calls the species builder of that composed name ("_esp_" + key) at a
    // point, adding its pieces to the pending batches; false when none answers.
    bool construir_especie(std::string_view nombre, float x, float z, float base, float e, engine::Rng& rng);
    const Piezas& piezas() const { return _piezas; }

    // The scenery generator's seed for a screen seed and world number.
    static uint64_t semilla_de(int64_t semilla, int mundo);

private:
    void _vestir(Celda c, const Mezclas& mezclas, const Cercania& cerca, const AlturasDeParedes& paredes,
                 engine::Rng& rng);
    void _plantar(Celda c, std::string_view especie, float x, float z, float base, float e, engine::Rng& rng);

    std::vector<std::string> _filas;
    int _ancho;
    int _alto;
    int _mundo;
    int64_t _semilla;
    int _eco;
    Mundos::Perfil _perfil;
    Piezas _piezas;
    std::vector<Planta> _plantas;
    std::string _nombre;  // reused to compose "_esp_" + key
};

} // namespace senderos
