/*
 * Dresses the cells of a finished grid with plants. `vegetacion` walks the grid row by row with
 * one generator seeded from the trail and its world; each cell is sorted as shore, wall, water,
 * arena or trail, and the chosen species is built into `_piezas`, which is handed over in one go
 * at the end. A set of cells near the trail, worked out before the walk, lets part of the distant
 * walls be passed over.
 */
#include "senderos/guiones/Vegetacion.h"

#include "senderos/guiones/Adornos.h"
#include "senderos/guiones/Grilla.h"

#include <algorithm>
#include <array>

namespace senderos {

namespace {

using Opcion = Vegetacion::Opcion;

// ---- the mixes, one row per ecosystem: walls, trail, water ----

constexpr Opcion PARED_1[] = {{0.42, "arbolAlto"}, {0.18, "pindo"}, {0.12, "helecho"}, {0.28, ""}};
// The shares of each row add up to 1, the unnamed entry being the part left bare. `elegir` takes
// them in order, so reordering a row changes what a given draw grows.
constexpr Opcion PISO_1[] = {{0.22, "sotobosque"}, {0.08, "helecho"}, {0.7, ""}};
constexpr Opcion AGUA_1[] = {{0.25, "camalote"}, {0.75, ""}};

constexpr Opcion PARED_2[] = {{0.46, "arbolSeco"}, {0.3, "totora"}, {0.14, "garza"}, {0.1, ""}};
constexpr Opcion PISO_2[] = {{0.22, "pastizal"}, {0.1, "totora"}, {0.68, ""}};
constexpr Opcion AGUA_2[] = {{0.34, "camalote"}, {0.16, "irupe"}, {0.5, ""}};

constexpr Opcion PARED_3[] = {{0.52, "totora"}, {0.18, "garza"}, {0.3, ""}};
constexpr Opcion PISO_3[] = {{0.26, "pastizal"}, {0.1, "totora"}, {0.64, ""}};
constexpr Opcion AGUA_3[] = {{0.34, "camalote"}, {0.16, "irupe"}, {0.5, ""}};

constexpr Opcion PARED_4[] = {
    {0.32, "quebracho"}, {0.2, "paloBorracho"}, {0.14, "cardon"}, {0.1, "ramaSeca"}, {0.24, ""}};
constexpr Opcion PISO_4[] = {{0.2, "mata"}, {0.14, "ramaSeca"}, {0.66, ""}};
// Serves ecosystems 4, 7 and 8: a water cell there still takes its draw but grows nothing.
constexpr Opcion NADA[] = {{1.0, ""}};

constexpr Opcion PARED_5[] = {{0.3, "troncoGigante"}, {0.24, "dosel"}, {0.16, "guembe"},
                              {0.1, "helecho"},       {0.08, "liana"}, {0.12, ""}};
constexpr Opcion PISO_5[] = {{0.26, "sotobosque"}, {0.1, "guembe"}, {0.64, ""}};
constexpr Opcion AGUA_5[] = {{0.25, "camalote"}, {0.75, ""}};

constexpr Opcion PARED_6[] = {{0.56, "karanday"}, {0.2, "pastizal"}, {0.24, ""}};
constexpr Opcion PISO_6[] = {{0.28, "pastizal"}, {0.08, "mata"}, {0.64, ""}};
constexpr Opcion AGUA_6[] = {{0.3, "camalote"}, {0.14, "irupe"}, {0.56, ""}};

constexpr Opcion PARED_7[] = {
    {0.3, "roca"}, {0.2, "mesa"}, {0.16, "cueva"}, {0.16, "arbolPelado"}, {0.18, ""}};
constexpr Opcion PISO_7[] = {{0.26, "pedregal"}, {0.1, "ramaSeca"}, {0.64, ""}};

constexpr Opcion PARED_8[] = {
    {0.52, "troncoQuemado"}, {0.24, "tocon"}, {0.07, "humo"}, {0.11, "ramaSeca"}, {0.06, ""}};
constexpr Opcion PISO_8[] = {{0.16, "tocon"}, {0.18, "ramaSeca"}, {0.66, ""}};

// A row's index is the ecosystem number less one, and the columns must stay walls, trail, water.
const std::array<Vegetacion::Mezclas, Mundos::CANTIDAD> MEZCLAS{{
    {PARED_1, PISO_1, AGUA_1},
    {PARED_2, PISO_2, AGUA_2},
    {PARED_3, PISO_3, AGUA_3},
    {PARED_4, PISO_4, NADA},
    {PARED_5, PISO_5, AGUA_5},
    {PARED_6, PISO_6, AGUA_6},
    {PARED_7, PISO_7, NADA},
    {PARED_8, PISO_8, NADA},
}};

// Ecosystems outside the table grow as the first.
int eco_conocido(int eco) { return eco >= 2 && eco <= Mundos::CANTIDAD ? eco : 1; }

// The first row sets the width for the whole grid: shorter rows are filled out as wall, and cells
// beyond it in longer rows are not visited.
int ancho_de(const std::vector<std::string>& filas) {
    return filas.empty() ? 0 : static_cast<int>(filas.front().size());
}

// The cell's code; "#" outside the grid and past the end of a short row.
char caracter(const std::vector<std::string>& filas, Celda c) {
    if (c.x < 0 || c.y < 0 || c.y >= static_cast<int>(filas.size())) return Grilla::PARED;
    const std::string& fila = filas[static_cast<std::size_t>(c.y)];
    if (c.x >= static_cast<int>(fila.size())) return Grilla::PARED;
    return fila[static_cast<std::size_t>(c.x)];
}

float u(engine::Rng& rng, double a, double b) { return static_cast<float>(rng.randf_range(a, b)); }

} // namespace

// ---- the near-trail set ----

Vegetacion::Cercania::Cercania(int ancho, int alto)
    : _ancho(std::max(ancho, 0)), _alto(std::max(alto, 0)),
      _marcas(static_cast<std::size_t>(_ancho) * static_cast<std::size_t>(_alto), false) {}

// Cells outside the grid are never near, and `poner` ignores them, so callers need no check of
// their own.
bool Vegetacion::Cercania::contiene(Celda c) const {
    if (c.x < 0 || c.y < 0 || c.x >= _ancho || c.y >= _alto) return false;
    return _marcas[static_cast<std::size_t>(c.y * _ancho + c.x)];
}

void Vegetacion::Cercania::poner(Celda c) {
    if (c.x < 0 || c.y < 0 || c.x >= _ancho || c.y >= _alto) return;
    _marcas[static_cast<std::size_t>(c.y * _ancho + c.x)] = true;
}

std::size_t Vegetacion::Cercania::size() const {
    return static_cast<std::size_t>(std::count(_marcas.begin(), _marcas.end(), true));
}

// ---- rules ----

Vegetacion::Mezclas Vegetacion::mezclas(int eco) { return MEZCLAS[static_cast<std::size_t>(eco_conocido(eco) - 1)]; }

// Takes shares off t until it reaches zero or less. With PARED_1, t = 0.5 leaves 0.08 after
// arbolAlto and -0.10 after pindo, so pindo is chosen. If rounding leaves a little over after the
// last entry, nothing grows.
std::string_view Vegetacion::elegir(Lista lista, double t) {
    for (const Opcion& opcion : lista) {
        t -= opcion.probabilidad;
        if (t <= 0.0) return opcion.especie;
    }
    return "";
}

std::string_view Vegetacion::elegir(Lista lista, engine::Rng& rng) { return elegir(lista, rng.randf()); }

// Marks a square round each walkable cell, diagonals included: radius 2 at (10, 5) marks columns 8
// to 12 and rows 3 to 7, cut at the grid's edges. A negative radius counts as 0, which marks just
// the walkable cells themselves.
Vegetacion::Cercania Vegetacion::cerca_del_sendero(const std::vector<std::string>& filas, int radio) {
    const int ancho = ancho_de(filas);
    const int alto = static_cast<int>(filas.size());
    Cercania cerca(ancho, alto);
    radio = std::max(radio, 0);
    for (int y = 0; y < alto; ++y) {
        for (int x = 0; x < ancho; ++x) {
            if (!Grilla::caminable(caracter(filas, {x, y}))) continue;
            for (int v = std::max(0, y - radio); v <= std::min(alto - 1, y + radio); ++v)
                for (int w = std::max(0, x - radio); w <= std::min(ancho - 1, x + radio); ++w) cerca.poner({w, v});
        }
    }
    return cerca;
}

// A shore cell cannot be walked on and has a wet cell next to it. Cells outside the grid are
// refused first, while neighbours outside read as wall through `caracter`.
bool Vegetacion::es_orilla(const std::vector<std::string>& filas, Celda c) {
    const bool dentro = c.x >= 0 && c.y >= 0 && c.x < ancho_de(filas) && c.y < static_cast<int>(filas.size());
    if (!dentro || Grilla::caminable(caracter(filas, c))) return false;
    for (const Celda& d : Grilla::DIRS)
        if (Grilla::mojada(caracter(filas, c + d))) return true;
    return false;
}

// Seed 10 in world 3 gives 9770 + 39 = 9809.
uint64_t Vegetacion::semilla_de(int64_t semilla, int mundo) {
    // Wraps like the generator's own arithmetic rather than overflowing.
    return static_cast<uint64_t>(semilla) * 977u + static_cast<uint64_t>(static_cast<int64_t>(mundo)) * 13u;
}

// ---- building ----

Vegetacion::Vegetacion(const std::vector<std::string>& filas, int mundo, int64_t semilla,
                       const Mundos::Registro& registro, const Mundos::Perfil& perfil)
    : _filas(filas), _ancho(ancho_de(filas)), _alto(static_cast<int>(filas.size())), _mundo(mundo),
      _semilla(semilla), _eco(eco_conocido(registro.eco)), _perfil(perfil) {}

// Empties what an earlier call left and seeds a new generator, so a repeated call starts afresh
// instead of adding to the last one.
std::vector<Piezas::Multi> Vegetacion::vegetacion() {
    _piezas.vaciar();
    _plantas.clear();
    engine::Rng rng(semilla_de(_semilla, _mundo));
    const Mezclas lista = mezclas(_eco);
    const Cercania cerca = cerca_del_sendero(_filas, RADIO_CERCA);
    const AlturasDeParedes paredes(_filas, _semilla, _mundo);
    for (int y = 0; y < _alto; ++y)
        for (int x = 0; x < _ancho; ++x) _vestir({x, y}, lista, cerca, paredes, rng);
    return _piezas.descargar(PREFIJO_LOTE);
}

void Vegetacion::_vestir(Celda c, const Mezclas& lista, const Cercania& cerca, const AlturasDeParedes& paredes,
                         engine::Rng& rng) {
    // Every cell takes its two jitters, dressed or not, so one cell's choice
    // never shifts the draws of the cells after it.
    const float jx = u(rng, -0.7, 0.7);
    const float jz = u(rng, -0.7, 0.7);
    // The 0.5 aims at the cell's middle, from which the jitter moves the plant by up to 0.7 each
    // way.
    const float x = (static_cast<float>(c.x) + 0.5f) * CELDA + jx;
    const float z = (static_cast<float>(c.y) + 0.5f) * CELDA + jz;
    const char ch = caracter(_filas, c);

    if (!Grilla::caminable(ch)) {
        // Asked before the wall mix, so a wall beside water grows a bank plant or nothing, and no
        // species drawn from the mix.
        if (es_orilla(_filas, c)) {
            if (rng.randf() >= 0.5) return;
            const float e = u(rng, 0.5, 0.9);
            _plantar(c, _eco == 1 ? "sotobosque" : "pastizal", x, z, ALTO_ORILLA, e, rng);
            return;
        }
        // Walls near the trail go straight on to the mix; only those farther off draw to be passed
        // over.
        if (!cerca.contiene(c) && rng.randf() > LEJOS_VESTIDA) return;
        const std::string_view especie = elegir(lista.pared, rng);
        if (especie.empty()) return;
        const float e = u(rng, 0.85, 1.15);
        // On the top of this very wall, which stands anywhere from 3.3 to 3.9 high.
        _plantar(c, especie, x, z, paredes.tope(c), e, rng);
        return;
    }
    // Only wet cells that passed the walkable test get here; their plants stand 0.06 above the
    // water level.
    if (Grilla::mojada(ch)) {
        const std::string_view especie = elegir(lista.agua, rng);
        if (especie.empty()) return;
        const float e = u(rng, 0.7, 1.1);
        _plantar(c, especie, x, z, NIVEL_AGUA + 0.06f, e, rng);
        return;
    }
    if (ch == Grilla::ARENA) return;  // the arena floor stays bare
    const std::string_view especie = elegir(lista.piso, rng);
    if (especie.empty()) return;
    const float e = u(rng, 0.45, 0.75);
    _plantar(c, especie, x, z, 0.0f, e, rng);
}

void Vegetacion::_plantar(Celda c, std::string_view especie, float x, float z, float base, float e,
                          engine::Rng& rng) {
    _nombre = Adornos::PREFIJO;
    _nombre += especie;
    // The plant is listed only if the builder reports success, so `_plantas` leaves out species
    // that were not built.
    if (construir_especie(_nombre, x, z, base, e, rng)) _plantas.push_back({c, especie, x, z, base, e});
}

bool Vegetacion::construir_especie(std::string_view nombre, float x, float z, float base, float e,
                                   engine::Rng& rng) {
    // The builder lasts for one plant only; what it makes gathers in `_piezas` until `vegetacion`
    // unloads it.
    Adornos especies(_perfil, _piezas);
    return especies.construir(nombre, x, z, base, e, rng);
}

} // namespace senderos
