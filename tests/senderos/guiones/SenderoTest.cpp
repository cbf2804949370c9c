/*
 * Exercises the trail generator from outside: worlds are generated over many seeds, the spine is
 * traced again from the same size, seed and options, and the grid is checked against that spine.
 * Revision holds the bulk of the rules and runs them in a fixed order, because the spine pass
 * fills an index table that the contents pass reads. The parameterised tests take sizes and
 * options from the world registry, while the option tests build their own. The spirals are also
 * compared with fixed corners, as their spine does not depend on the seed.
 */
#include "senderos/guiones/Sendero.h"

#include "senderos/guiones/Grilla.h"
#include "tests/senderos/guiones/ImprimirCelda.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <map>
#include <optional>
#include <sstream>

using senderos::Celda;
using senderos::Grilla;
using senderos::Mundos;
using senderos::ResultadoSendero;
using senderos::Sendero;
using Recuadro = ResultadoSendero::Recuadro;

namespace {

constexpr std::string_view PIE = "12345g";  // critter codes that walk (not the caiman, not the hanging nandu)

bool tiene(std::string_view codigos, char c) { return codigos.find(c) != std::string_view::npos; }

// Size and options both come from the registry entry, exactly as in espina_del_mundo, so for equal
// n and seed the two results describe the same world and can be compared cell by cell.
ResultadoSendero generar_mundo(int n, int64_t semilla) {
    const Mundos::Registro& r = Mundos::registro(n);
    return Sendero::generar(r.ancho, r.alto, semilla, Sendero::opciones_de(r));
}

std::vector<Celda> espina_del_mundo(int n, int64_t semilla) {
    const Mundos::Registro& r = Mundos::registro(n);
    return Sendero::trazar_espina(r.ancho, r.alto, semilla, Sendero::opciones_de(r));
}

// The first cell, every cell where the spine turns, and the last.
std::vector<Celda> esquinas(const std::vector<Celda>& espina) {
    std::vector<Celda> e{espina.front()};
    // A corner is a cell whose step in differs from its step out: (2,4), (3,4), (4,4), (4,5) gives
    // (2,4), (4,4), (4,5). The bound leaves out the last cell, which has no step out. The spine
    // must not be empty, and a spine of one cell would be listed twice.
    for (std::size_t i = 1; i + 1 < espina.size(); ++i)
        if (espina[i] - espina[i - 1] != espina[i + 1] - espina[i]) e.push_back(espina[i]);
    e.push_back(espina.back());
    return e;
}

int contar(const std::vector<std::string>& filas, char codigo) {
    int n = 0;
    for (const std::string& f : filas) n += static_cast<int>(std::count(f.begin(), f.end(), codigo));
    return n;
}

// The row is chosen by y and the column by x, with no bounds check, so callers must keep c inside
// the grid; a negative coordinate would become a huge index.
char en(const ResultadoSendero& r, Celda c) {
    return r.filas[static_cast<std::size_t>(c.y)][static_cast<std::size_t>(c.x)];
}

// Checks every promise a generated world makes; answers the first one broken,
// or an empty text.
class Revision {
public:
    // Keeps references to the world, the spine and the options, so all three must outlive the
    // object. The index table starts at -1 everywhere and is filled by espina().
    Revision(const ResultadoSendero& r, const std::vector<Celda>& espina, const Sendero::Opciones& o)
        : _r(r), _espina(espina), _o(o), _indice(static_cast<std::size_t>(r.ancho * r.alto), -1) {}

    // Call it once per object: espina() would find its own indices from a first run and report a
    // crossing. The order matters too, since forma() proves the row sizes that en() relies on, and
    // contenido() needs both the filled table and an arena of known shape. The spiral skips the
    // last check because it does turn back west.
    std::string primera_falla() {
        if (!forma() || !espina() || !marcas() || !arena() || !contenido()) return _falla.str();
        if (_o.trazado != "caracol" && !serpiente()) return _falla.str();
        return "";
    }

    // Critters on straight trail whose clearing membership can be told, and
    // how many of those stand in a clearing.
    int bichos_medibles = 0;
    // Both counters grow while contenido() runs, so read them after primera_falla(); a failure
    // part way leaves them incomplete.
    int bichos_en_claro = 0;

private:
    // The checks return `falla() << ..., false`: << binds tighter than the comma, so the text is
    // written first and the whole expression yields false.
    std::ostream& falla() { return _falla; }

    bool forma() {
        if (static_cast<int>(_r.filas.size()) != _r.alto) return falla() << "rows: " << _r.filas.size(), false;
        for (const std::string& f : _r.filas)
            if (static_cast<int>(f.size()) != _r.ancho) return falla() << "row of length " << f.size(), false;
        // With margin 1, dentro() is false just for the outermost ring, which must be solid wall.
        // Later checks look at the four neighbours of walkable cells without testing bounds, and
        // this closed edge is what keeps those lookups inside the grid.
        for (int y = 0; y < _r.alto; ++y)
            for (int x = 0; x < _r.ancho; ++x)
                if (!dentro({x, y}, 1) && en(_r, {x, y}) != Grilla::PARED)
                    return falla() << "open edge at " << x << "," << y, false;
        return true;
    }

    bool espina() {
        // A river world starts its spine two rows lower, at row 6 instead of 4, which leaves rows
        // 1 to 5 above it for the water.
        const int y0 = _o.rivera ? 6 : 4;
        if (static_cast<int>(_espina.size()) != _r.espina) return falla() << "spine of " << _r.espina, false;
        if (_espina.front() != Celda{2, y0}) return falla() << "the spine does not start at (2, y0)", false;
        for (std::size_t i = 0; i < _espina.size(); ++i) {
            const Celda c = _espina[i];
            // Consecutive cells must be one orthogonal step apart: a Manhattan distance of 0 would
            // be a repeated cell, and 2 a diagonal or a gap.
            if (i > 0 && std::abs(c.x - _espina[i - 1].x) + std::abs(c.y - _espina[i - 1].y) != 1)
                return falla() << "the spine jumps at " << i, false;
            if (!Grilla::caminable(en(_r, c)) || Grilla::mojada(en(_r, c)))
                return falla() << "spine blocked or wet at " << i, false;
            // An entry other than -1 means an earlier spine cell already claimed this spot.
            // Writing the index afterwards lets the same table serve as the position lookup in
            // contenido().
            if (_indice[celda(c)] != -1) return falla() << "the spine crosses itself at " << i, false;
            _indice[celda(c)] = static_cast<int>(i);
        }
        return true;
    }

    bool marcas() {
        const std::size_t n = _espina.size();
        if (contar(_r.filas, Grilla::ENTRADA) != 1 || en(_r, _espina.front()) != Grilla::ENTRADA ||
            _r.entrada != _espina.front())
            return falla() << "entrance", false;
        if (contar(_r.filas, _o.jefe) != 1 || en(_r, _r.jefe) != _o.jefe) return falla() << "boss", false;
        // The flag stands 66% of the way along, rounded down by the integer division: a spine of
        // 172 cells gives 11352 / 100, so index 113.
        if (contar(_r.filas, Grilla::BANDERIN) != 1 || en(_r, _espina[n * 66 / 100]) != Grilla::BANDERIN)
            return falla() << "flag", false;
        return true;
    }

    bool arena() {
        const Recuadro& a = _r.arena;
        // Both corners are inclusive, so a difference of 6 means 7 by 7 cells and the centre is
        // three cells in from each side. The other limits keep the square off the outer wall.
        if (a.x1 - a.x0 != 6 || a.y1 - a.y0 != 6 || a.x0 < 1 || a.y0 < 1 || a.x1 > _r.ancho - 2 ||
            a.y1 > _r.alto - 2)
            return falla() << "arena " << a.x0 << "," << a.y0 << "," << a.x1 << "," << a.y1, false;
        if (_r.jefe != Celda{a.x0 + 3, a.y0 + 3}) return falla() << "the boss is not at the centre", false;
        for (int y = a.y0; y <= a.y1; ++y)
            for (int x = a.x0; x <= a.x1; ++x)
                if (Celda{x, y} != _r.jefe && en(_r, {x, y}) != Grilla::ARENA)
                    return falla() << "arena without B at " << x << "," << y, false;
        // An empty path means no route from the entrance to the boss. The spine check does not
        // cover this, as it never compares the end of the spine with the boss cell.
        if (Grilla::camino(_r.filas, _r.entrada, _r.jefe).empty()) return falla() << "the arena cannot be reached", false;
        return true;
    }

    bool contenido() {
        const int n = static_cast<int>(_espina.size());
        const Recuadro& a = _r.arena;
        // The arena grown by one cell on each side: a ring in which alcoves and clearings are
        // forbidden, so that the spine is the way in.
        const Recuadro veda{a.x0 - 1, a.y0 - 1, a.x1 + 1, a.y1 + 1};
        std::string a_pie;
        for (char b : _o.bichos)
            if (tiene(PIE, b)) a_pie.push_back(b);
        // With no walking critter among the options the expected walker becomes '3'. For "ny" the
        // filter leaves nothing, and the fallback applies.
        if (a_pie.empty()) a_pie = "3";
        const bool colgantes = tiene(_o.bichos, Grilla::NANDU);
        const bool jakares = _o.rivera && tiene(_o.bichos, Grilla::JAKARE);
        int x_rivera = _espina.front().x;
        // Finds the last column of the spine's first straight stretch, which limits how far east
        // the river may reach.
        for (const Celda& c : _espina) {
            if (c.y != _espina.front().y) break;
            x_rivera = c.x;
        }
        std::vector<Celda> yacares;
        int alcobas = 0;

        for (int y = 0; y < _r.alto; ++y) {
            for (int x = 0; x < _r.ancho; ++x) {
                const Celda c{x, y};
                const char ch = en(_r, c);
                const int i = _indice[celda(c)];
                if (!Grilla::caminable(ch)) continue;
                // These contents belong on the spine. An off-spine cell has index -1 and so fails
                // the i < 4 test as well, without a check of its own.
                if (ch == Grilla::AVATI || ch == Grilla::RAMA || ch == Grilla::NANDU || tiene(PIE, ch)) {
                    if (i < 4 || i > n - 5 || a.contiene(c))
                        return falla() << "'" << ch << "' outside the allowed stretch at " << x << "," << y, false;
                    // Each kind has its own rhythm along the spine, and the rhythms can meet:
                    // index 27 suits avatí (27 % 5 = 2) and a branch (27 % 11 = 5), index 22 suits
                    // avatí and a nandu (22 % 13 = 9). That is why the last loop here accepts a
                    // branch or a nandu where an avatí was due.
                    if ((ch == Grilla::AVATI && i % 5 != 2) || (ch == Grilla::RAMA && i % 11 != 5) ||
                        (ch == Grilla::NANDU && (!colgantes || i % 13 != 9)))
                        return falla() << "'" << ch << "' at index " << i, false;
                    // Exactly two open neighbours on a straight cell are the trail before and
                    // after it, so no clearing or alcove opens beside the obstacle. recto() reads
                    // the cells at i - 1 and i + 1, which exist because the range test above has
                    // already passed.
                    if ((ch == Grilla::RAMA || ch == Grilla::NANDU) && (!recto(i) || abiertos(c) != 2))
                        return falla() << "'" << ch << "' in a wide passage or on a bend, index " << i, false;
                    // Critters keep a wider distance from the entrance than the rest: the first
                    // index allowed is 10 instead of 4.
                    if (tiene(PIE, ch) && (!tiene(a_pie, ch) || i < 10 || i > n - 6))
                        return falla() << "critter '" << ch << "' at index " << i, false;
                    if (tiene(PIE, ch)) {
                        const std::optional<bool> claro = en_claro(i, veda);
                        // The bool adds 0 or 1. A critter whose surroundings tell nothing yields
                        // nullopt and raises neither counter, so it cannot distort the ratio taken
                        // over all seeds.
                        bichos_medibles += claro.has_value();
                        bichos_en_claro += claro.value_or(false);
                    }
                } else if (ch == Grilla::EIRA || ch == Grilla::KAA) {
                    ++alcobas;
                    // A margin of 2 keeps at least one cell between the alcove and the outer wall
                    // ring, so it cannot touch the border.
                    if (!dentro(c, 2) || veda.contiene(c)) return falla() << "alcove at " << x << "," << y, false;
                    int secos = 0, en_espina = 0;
                    for (const Celda& d : Grilla::DIRS) {
                        const char v = en(_r, c + d);
                        if (Grilla::caminable(v) && !Grilla::mojada(v)) ++secos;
                        if (_indice[celda(c + d)] != -1) ++en_espina;
                    }
                    // The spine was already proved dry and walkable, so the one dry neighbour and
                    // the one spine neighbour are the same cell: the alcove is a dead end reached
                    // from the trail.
                    if (secos != 1 || en_espina != 1) return falla() << "open alcove at " << x << "," << y, false;
                } else if (ch == Grilla::JAKARE) {
                    if (!jakares) return falla() << "caiman without a river or not asked for", false;
                    bool junto = false;
                    for (const Celda& d : Grilla::DIRS) {
                        // Looks at opposite sides along one axis: the spine at c - d and water at
                        // c + d. Water round a corner from the spine does not count.
                        const Celda s = c - d;
                        junto = junto || (_indice[celda(s)] != -1 && Grilla::mojada(en(_r, c + d)));
                    }
                    if (!junto) return falla() << "caiman without the spine beside it and water behind", false;
                    // Each caiman is compared with those found earlier in the scan, which covers
                    // every pair once. The distance is Euclidean: offsets of 4 and 4 give 5.66 and
                    // fail, 6 and 0 pass.
                    for (const Celda& p : yacares)
                        if (std::hypot(double(p.x - x), double(p.y - y)) < 6.0)
                            return falla() << "caimans too close together", false;
                    yacares.push_back(c);
                } else if (ch == Grilla::AGUA) {
                    // The river lies above the first row of the spine and ends at most three
                    // columns past that row's last cell. With the spine starting at row 6, water
                    // may fill rows 1 to 5.
                    if (!_o.rivera || x < 1 || x > x_rivera + 3 || y < 1 || y > _espina.front().y - 1)
                        return falla() << "water outside the river at " << x << "," << y, false;
                } else if (i == -1 && !a.contiene(c)) {
                    // Anything else open off the spine widens a clearing beside it.
                    bool junto = false;
                    for (const Celda& d : Grilla::DIRS) junto = junto || _indice[celda(c + d)] != -1;
                    if (!junto || veda.contiene(c)) return falla() << "stray clearing at " << x << "," << y, false;
                }
                // Inside the ring round the arena an open cell must belong to the spine; any other
                // would be a second opening into the arena.
                if (veda.contiene(c) && !a.contiene(c) && i == -1)
                    return falla() << "open cell beside the arena at " << x << "," << y, false;
            }
        }
        // The count in the result is an upper limit. Without a river it must match exactly; with
        // one, fewer alcoves may be left in the grid.
        if (alcobas > _r.alcobas || (!_o.rivera && alcobas != _r.alcobas))
            return falla() << alcobas << " alcoves of " << _r.alcobas, false;
        // Every fifth cell gets an avatí, unless a branch, a nandu, the flag or the arena took it.
        for (int i = 4; i <= n - 5; ++i)
            if (i % 5 == 2 && !tiene("ornCB", en(_r, _espina[static_cast<std::size_t>(i)])))
                return falla() << "avatí missing at index " << i, false;
        return true;
    }

    // West-to-east lanes at least `salto` apart, runs of the asked lengths,
    // and the arena entered only by the last run.
    bool serpiente() {
        std::vector<int> tramos;   // east steps of each run
        std::vector<int> carriles; // the row of each run
        bool en_tramo = false;
        for (std::size_t i = 1; i < _espina.size(); ++i) {
            const Celda d = _espina[i] - _espina[i - 1];
            if (d.x < 0) return falla() << "the serpent turns back west", false;
            // A run opens at the first eastward step after a vertical one and its row becomes the
            // lane. The steps east, east, south, south, east give runs of 2 and 1.
            if (d.x > 0 && !en_tramo) {
                tramos.push_back(0);
                carriles.push_back(_espina[i].y);
            }
            en_tramo = d.x > 0;
            if (en_tramo) ++tramos.back();
        }
        if (_espina.back().x != _r.ancho - 7) return falla() << "the serpent does not end at width - 7", false;
        // The loop stops before the last run, which leads into the arena and follows its own rule:
        // it has no minimum here and may be up to three steps longer than the maximum.
        for (std::size_t t = 0; t + 1 < tramos.size(); ++t)
            if (tramos[t] < _o.tramo.minimo || tramos[t] > _o.tramo.maximo)
                return falla() << "run of " << tramos[t], false;
        if (tramos.back() > _o.tramo.maximo + 3) return falla() << "last run of " << tramos.back(), false;
        for (std::size_t t = 0; t < carriles.size(); ++t) {
            if (carriles[t] < _espina.front().y || carriles[t] > _r.alto - 4) return falla() << "lane out of range", false;
            // The distance between neighbouring lanes must reach salto in either direction, up or
            // down. If salto exceeds what the grid allows, this check fails even for a valid
            // spine, which is why the test with salto 30 does not go through revisar().
            if (t > 0 && std::abs(carriles[t] - carriles[t - 1]) < _o.salto)
                return falla() << "lane change of " << std::abs(carriles[t] - carriles[t - 1]), false;
        }
        const Recuadro& a = _r.arena;
        // From the column just before the arena onwards the spine must already be on its final
        // row, so no vertical stretch touches the arena's side.
        for (const Celda& c : _espina)
            if (c.x >= a.x0 - 1 && c.y != _espina.back().y) return falla() << "the arena is entered from the side", false;
        return true;
    }

    // The spine runs straight through spine cell i.
    bool recto(int i) const {
        // Needs a cell with a neighbour on each side, so 0 < i < size - 1. Around a bend the two
        // neighbours differ in both x and y; on straight trail they share one of them.
        const Celda antes = _espina[static_cast<std::size_t>(i - 1)];
        const Celda despues = _espina[static_cast<std::size_t>(i + 1)];
        return antes.x == despues.x || antes.y == despues.y;
    }

    int abiertos(Celda c) const {
        int n = 0;
        for (const Celda& d : Grilla::DIRS) n += Grilla::caminable(en(_r, c + d));
        return n;
    }

    // A clearing widens straight trail on both sides, and nothing else opens
    // both sides of it, so there membership shows. Unknown elsewhere.
    std::optional<bool> en_claro(int i, const Recuadro& veda) const {
        if (!recto(i)) return std::nullopt;
        const Celda c = _espina[static_cast<std::size_t>(i)];
        // The sideways direction lies across the trail: if the previous cell has the same x the
        // trail runs vertically and the sides are left and right, otherwise above and below.
        const Celda lado = _espina[static_cast<std::size_t>(i - 1)].x == c.x ? Celda{1, 0} : Celda{0, 1};
        // A side cell on the outer wall or in the ring round the arena has to stay closed,
        // clearing or not, so a closed side proves nothing there.
        if (!dentro(c + lado, 1) || !dentro(c - lado, 1) || veda.contiene(c + lado) || veda.contiene(c - lado))
            return std::nullopt;
        return Grilla::caminable(en(_r, c + lado)) && Grilla::caminable(en(_r, c - lado));
    }

    bool dentro(Celda c, int margen) const {
        return c.x >= margen && c.y >= margen && c.x < _r.ancho - margen && c.y < _r.alto - margen;
    }
    // Row-major position, the same layout the table is sized for: in a world 44 wide, cell (2,4)
    // maps to 4 * 44 + 2 = 178.
    std::size_t celda(Celda c) const { return static_cast<std::size_t>(c.y * _r.ancho + c.x); }

    const ResultadoSendero& _r;
    const std::vector<Celda>& _espina;
    const Sendero::Opciones& _o;
    std::vector<int> _indice;  // spine index of each cell, -1 off the spine
    std::ostringstream _falla;
};

std::string revisar(int ancho, int alto, int64_t semilla, const Sendero::Opciones& o) {
    const ResultadoSendero r = Sendero::generar(ancho, alto, semilla, o);
    // The traced spine is a temporary that Revision holds by reference. It lives until the end of
    // this statement, so the check has to run within the same expression.
    return Revision(r, Sendero::trazar_espina(ancho, alto, semilla, o), o).primera_falla();
}

} // namespace

// ---- the two spirals, which draw nothing for their spine ----

struct Espiral {
    // The expected values for one registered spiral. The corners use the form esquinas() returns,
    // ends included, and the length counts cells, not steps.
    int mundo;
    std::vector<Celda> esquinas;
    int espina;
    Recuadro arena;
    Celda jefe;
};

// GoogleTest finds this by argument-dependent lookup and uses it to name the parameter in failure
// messages, so it must stay in the same namespace as Espiral.
void PrintTo(const Espiral& e, std::ostream* os) { *os << "world " << e.mundo; }

class EjemploDeEspiral : public testing::TestWithParam<Espiral> {};

TEST_P(EjemploDeEspiral, EsLaMismaConCualquierSemilla) {
    const Espiral& e = GetParam();
    // The seeds include a negative one and one beyond 32 bits; the int64_t operand makes the shift
    // by 40 valid.
    for (int64_t semilla : {int64_t{1}, int64_t{1970}, int64_t{1970 + 101 * 5}, int64_t{-3}, int64_t{987654321},
                            int64_t{1} << 40}) {
        SCOPED_TRACE("seed " + std::to_string(semilla));
        const std::vector<Celda> espina = espina_del_mundo(e.mundo, semilla);
        EXPECT_EQ(esquinas(espina), e.esquinas);
        const ResultadoSendero r = generar_mundo(e.mundo, semilla);
        EXPECT_EQ(r.espina, e.espina);
        EXPECT_EQ(static_cast<int>(espina.size()), e.espina);
        EXPECT_EQ(r.arena, e.arena);
        EXPECT_EQ(r.jefe, e.jefe);
        EXPECT_EQ(en(r, r.jefe), Mundos::registro(e.mundo).jefe);
        EXPECT_EQ(r.entrada, e.esquinas.front());
        // ASSERT ends the test at the first blocked cell, so one bad world does not print a line
        // for each cell of its spine.
        for (const Celda& c : espina) ASSERT_TRUE(Grilla::caminable(en(r, c))) << "spine blocked at " << c.x << "," << c.y;
    }
}

// The lengths follow from the corners. For world 8 the legs are 20, 39, 15, 34, 5 and 14 steps,
// 127 in all, plus the starting cell makes 128. The boss stands on the last corner, which is also
// the centre of the arena.
INSTANTIATE_TEST_SUITE_P(
    Sendero, EjemploDeEspiral,
    testing::Values(Espiral{5,
                            {{2, 4}, {35, 4}, {35, 27}, {7, 27}, {7, 9}, {30, 9}, {30, 22}, {12, 22}, {12, 14},
                             {18, 14}, {18, 15}},
                            172,
                            {15, 12, 21, 18},
                            {18, 15}},
                    Espiral{8, {{2, 4}, {2, 24}, {41, 24}, {41, 9}, {7, 9}, {7, 14}, {21, 14}}, 128, {18, 11, 24, 17}, {21, 14}}),
    [](const testing::TestParamInfo<Espiral>& i) { return "mundo_" + std::to_string(i.param.mundo); });

// ---- every world keeps its promises ----

class MundoGenerado : public testing::TestWithParam<int> {};

TEST_P(MundoGenerado, CumpleLoPrometidoConCadaSemilla) {
    const int n = GetParam();
    const Mundos::Registro& registro = Mundos::registro(n);
    const Sendero::Opciones o = Sendero::opciones_de(registro);
    // Counts each grid code over all 300 seeds, because a single world may lack some kind of
    // content by chance.
    std::map<char, int> vistos;
    int medibles = 0, en_claro = 0;
    for (int64_t semilla = 1; semilla <= 300; ++semilla) {
        const ResultadoSendero r = Sendero::generar(registro.ancho, registro.alto, semilla, o);
        const std::vector<Celda> espina = Sendero::trazar_espina(registro.ancho, registro.alto, semilla, o);
        Revision revision(r, espina, o);
        ASSERT_EQ(revision.primera_falla(), "") << "world " << n << ", seed " << semilla;
        medibles += revision.bichos_medibles;
        en_claro += revision.bichos_en_claro;
        for (const std::string& f : r.filas)
            for (char c : f) ++vistos[c];
    }
    // Each kind of content the world asks for turns up somewhere.
    for (char c : std::string("o?!r") + std::string(registro.bichos)) {
        // The caiman needs water beside the spine, so a world that lists it without having a river
        // is not expected to show any.
        if (c == Grilla::JAKARE && !registro.rivera) continue;
        EXPECT_GT(vistos[c], 0) << "world " << n << " never places '" << c << "'";
    }
    // Checked in both directions: river worlds must show water at least once, and the others must
    // never show it.
    EXPECT_EQ(vistos['~'] > 0, registro.rivera) << "world " << n;
    // Critters look for a clearing first: about 45% of them stand in one,
    // against about 25% when placed on the first free cell.
    EXPECT_GT(en_claro, medibles * 35 / 100) << en_claro << " of " << medibles << " in clearings";
}

// The end of testing::Range is exclusive, hence the + 1 to include the last world.
INSTANTIATE_TEST_SUITE_P(Sendero, MundoGenerado, testing::Range(1, Mundos::CANTIDAD + 1),
                         [](const testing::TestParamInfo<int>& i) { return "mundo_" + std::to_string(i.param); });

// ---- reproducibility ----

TEST(Sendero, MismosArgumentosMismoMundo) {
    for (int n : {1, 5}) {
        EXPECT_EQ(generar_mundo(n, 2071), generar_mundo(n, 2071)) << "world " << n;
        // Compares the rows alone, since the results also store the seed and would differ by that
        // in any case. World 5 keeps its spine across seeds, so there the difference must come
        // from the contents.
        EXPECT_NE(generar_mundo(n, 2071).filas, generar_mundo(n, 2072).filas) << "world " << n;
    }
    const ResultadoSendero r = generar_mundo(3, 77);
    EXPECT_EQ(r.ancho, 68);
    EXPECT_EQ(r.alto, 27);
    EXPECT_EQ(r.semilla, 77);
}

TEST(Sendero, LaEspinaDelCaracolNoCambiaConLaSemilla) {
    EXPECT_EQ(espina_del_mundo(5, 1), espina_del_mundo(5, 99999));
    EXPECT_NE(espina_del_mundo(1, 1), espina_del_mundo(1, 2));
}

// ---- options ----

TEST(SenderoOpciones, SinOpcionesEsSerpienteRiberenaConTresBichos) {
    for (int64_t semilla = 1; semilla <= 40; ++semilla) {
        const ResultadoSendero r = Sendero::generar(66, 26, semilla);
        ASSERT_EQ(revisar(66, 26, semilla, Sendero::Opciones{}), "") << "seed " << semilla;
        EXPECT_EQ(en(r, r.jefe), 'T');
        EXPECT_EQ(r.entrada, Celda(2, 6));
        // The default options have a river but no caiman, so water alone does not bring one.
        for (char c : std::string_view("45g")) EXPECT_EQ(contar(r.filas, c), 0) << c;
        EXPECT_EQ(contar(r.filas, Grilla::JAKARE), 0);
        EXPECT_GT(contar(r.filas, Grilla::AGUA), 0);
    }
}

TEST(SenderoOpciones, SoloNanduYYacareDejanMboimiAPie) {
    Sendero::Opciones o;
    o.bichos = "ny";
    int mboimi = 0, yacares = 0;
    for (int64_t semilla = 1; semilla <= 40; ++semilla) {
        ASSERT_EQ(revisar(70, 28, semilla, o), "") << "seed " << semilla;
        const ResultadoSendero r = Sendero::generar(70, 28, semilla, o);
        for (char c : std::string_view("1245g")) EXPECT_EQ(contar(r.filas, c), 0) << c;
        // Summed over the 40 seeds, as one world might hold none of them; the totals must show
        // that both the fallback walker and the caiman do appear.
        mboimi += contar(r.filas, Grilla::MBOIMI);
        yacares += contar(r.filas, Grilla::JAKARE);
    }
    EXPECT_GT(mboimi, 0);
    EXPECT_GT(yacares, 0);
}

TEST(SenderoOpciones, YacareSinRioNoHaceNada) {
    Sendero::Opciones o;
    o.rivera = false;
    o.bichos = "3y";
    for (int64_t semilla = 1; semilla <= 40; ++semilla) {
        const ResultadoSendero r = Sendero::generar(66, 26, semilla, o);
        ASSERT_EQ(revisar(66, 26, semilla, o), "") << "seed " << semilla;
        EXPECT_EQ(r.entrada, Celda(2, 4));
        EXPECT_EQ(contar(r.filas, Grilla::JAKARE), 0);
        EXPECT_EQ(contar(r.filas, Grilla::AGUA), 0);
    }
}

TEST(SenderoOpciones, SinCarrilLejosSaltaAlOtroExtremo) {
    // Lanes span rows 4 to 22, so no lane lies 30 rows away from any other.
    Sendero::Opciones o;
    o.rivera = false;
    o.salto = 30;
    const std::vector<Celda> espina = Sendero::trazar_espina(66, 26, 5, o);
    std::vector<int> carriles{espina.front().y};
    // A new lane counts only on an eastward step. Without that condition each row crossed on the
    // way up or down would be taken for a lane.
    for (std::size_t i = 1; i < espina.size(); ++i)
        if (espina[i].y != carriles.back() && espina[i].x == espina[i - 1].x + 1) carriles.push_back(espina[i].y);
    ASSERT_GE(carriles.size(), 3u);
    // When no lane is far enough away the spine jumps to the opposite extreme, so the rows
    // alternate between the first lane, 4, and the last, 26 - 4 = 22. At least three lanes are
    // required above so that both a jump down and a jump up are seen.
    for (std::size_t i = 0; i < carriles.size(); ++i) EXPECT_EQ(carriles[i], i % 2 == 0 ? 4 : 22) << "lane " << i;
}

TEST(SenderoOpciones, CaracolAlRevesYCualquierOtroTrazado) {
    Sendero::Opciones o;
    o.rivera = false;
    o.trazado = "caracol";
    o.sentido = -7;  // any negative value turns it the other way
    EXPECT_EQ(esquinas(Sendero::trazar_espina(44, 27, 1, o)),
              (std::vector<Celda>{{2, 4}, {2, 24}, {41, 24}, {41, 9}, {7, 9}, {7, 14}, {21, 14}}));
    o.sentido = 0;
    // Zero is not negative, so the spiral sets out eastwards and its first turn is at the far
    // right, column 41, instead of going down first.
    EXPECT_EQ(esquinas(Sendero::trazar_espina(44, 27, 1, o))[1], Celda(41, 4));
    o.trazado = "Caracol";
    // The name is matched with its case, so "Caracol" is not the spiral and falls back to the
    // serpent, which ends at width - 7, column 37.
    EXPECT_EQ(Sendero::trazar_espina(44, 27, 1, o).back().x, 44 - 7);
}
