/*
 * Carves a trail world into a grid that starts as solid wall. One object serves one generation:
 * the spine is laid first as an ordered list of cells, and the later stages open, flood and fill
 * cells along or beside it. They share the grid, the clearing marks, the arena bounds and one
 * random generator, so the order of the stages and the number of draws each takes are part of the
 * result. Moving a stage or adding a draw can change the world an existing seed gives.
 */
#include "senderos/guiones/Sendero.h"

#include "senderos/guiones/Grilla.h"

#include <algorithm>
#include <cmath>

namespace senderos {

namespace {

int al_azar(engine::Rng& rng, int a, int b) { return static_cast<int>(rng.randi_range(a, b)); }

int paso_hacia(int desde, int hasta) { return hasta > desde ? 1 : -1; }

} // namespace

Sendero::Opciones Sendero::opciones_de(const Mundos::Registro& registro) {
    Opciones o;
    o.rivera = registro.rivera;
    o.jefe = registro.jefe;
    o.bichos = std::string(registro.bichos);
    o.trazado = std::string(registro.trazado);
    o.sentido = registro.sentido;
    o.tramo = registro.tramo;
    o.salto = registro.salto;
    return o;
}

ResultadoSendero Sendero::generar(int ancho, int alto, int64_t semilla) {
    return generar(ancho, alto, semilla, Opciones{});
}

// The arena's place must be known before clearings and alcoves open, since both keep out of
// `_veda`. Alcoves skip cells marked as clearing, so they come second. Filling the arena before
// `_repartir` makes its floor tests pass over those cells, and `_marcar` comes last so that
// nothing covers the entrance or the boss.
ResultadoSendero Sendero::generar(int ancho, int alto, int64_t semilla, const Opciones& opciones) {
    Sendero s(ancho, alto, semilla, opciones);
    s._trazar();
    s._ubicar_arena();
    s._abrir_claros();
    s._abrir_alcobas();
    s._llenar_arena();
    if (opciones.rivera) s._tender_rio();
    s._repartir();
    if (opciones.rivera && opciones.bichos.find(Grilla::JAKARE) != std::string::npos) s._poner_jakare();
    s._marcar();
    return s._resultado();
}

std::vector<Celda> Sendero::trazar_espina(int ancho, int alto, int64_t semilla, const Opciones& opciones) {
    Sendero s(ancho, alto, semilla, opciones);
    s._trazar();
    return s._espina;
}

// Keeps a reference to the options, so they must outlive the object. River worlds put the first
// lane at row 6, leaving rows 1 to 5 for water and bank; the others start at row 4. A negative
// seed wraps to a large unsigned one.
Sendero::Sendero(int ancho, int alto, int64_t semilla, const Opciones& opciones)
    : _ancho(ancho),
      _alto(alto),
      _semilla(semilla),
      _opciones(opciones),
      _es_caracol(opciones.trazado == "caracol"),
      _y0(opciones.rivera ? 6 : MARGEN + 2),
      _rng(static_cast<uint64_t>(semilla)),
      _g(static_cast<std::size_t>(alto), std::vector<char>(static_cast<std::size_t>(ancho), Grilla::PARED)),
      _claro(static_cast<std::size_t>(ancho) * static_cast<std::size_t>(alto), false) {}

// ---- the spine ----

void Sendero::_trazar() {
    if (_es_caracol)
        _caracol();
    else
        _serpiente();
    for (const Celda& c : _espina) _en(c) = Grilla::PISO;
}

// Appends the cells after the last one up to and including column x, so a corner is stored once.
// The spine must already hold a cell; standing at x adds nothing.
void Sendero::_ir_a_x(int x) {
    Celda c = _espina.back();
    const int paso = paso_hacia(c.x, x);
    while (c.x != x) {
        c.x += paso;
        _espina.push_back(c);
    }
}

void Sendero::_ir_a_y(int y) {
    Celda c = _espina.back();
    const int paso = paso_hacia(c.y, y);
    while (c.y != y) {
        c.y += paso;
        _espina.push_back(c);
    }
}

// Lanes run west to east; between them the trail steps north or south in one
// column, and it never turns back west.
void Sendero::_serpiente() {
    // On a 38 x 26 river grid the lanes lie in rows 6 to 22 and x_final is 28; the closing run of
    // 3 ends the spine at column 31.
    const int y_min = _y0;
    const int y_max = _alto - MARGEN - 2;
    const int x_final = _ancho - ARENA - 3;
    _espina.push_back({2, _y0});
    while (_espina.back().x < x_final) {
        const int x = _espina.back().x;
        const int largo = std::min(al_azar(_rng, _opciones.tramo.minimo, _opciones.tramo.maximo), x_final - x);
        _ir_a_x(x + largo);
        if (_espina.back().x >= x_final) break;
        _ir_a_y(_otro_carril(_espina.back().y, y_min, y_max));
    }
    // The last run carries on into the arena.
    _ir_a_x(_espina.back().x + 3);
}

// Picks among the lanes at least `salto` rows away. With rows 6 to 22, y = 10 and a jump of 4, the
// candidates are 6 and 14 to 22. The fallback takes no draw, and a tie goes to y_min.
int Sendero::_otro_carril(int y, int y_min, int y_max) {
    std::vector<int> candidatos;
    for (int c = y_min; c <= y_max; ++c)
        if (std::abs(c - y) >= _opciones.salto) candidatos.push_back(c);
    if (!candidatos.empty())
        return candidatos[static_cast<std::size_t>(al_azar(_rng, 0, static_cast<int>(candidatos.size()) - 1))];
    // No lane far enough: go to the farther end of the range.
    return y - y_min < y_max - y ? y_max : y_min;
}

// An inward spiral, turns 5 cells apart; it draws nothing, so its spine
// depends on the size alone.
void Sendero::_caracol() {
    const bool al_reves = _opciones.sentido < 0;
    int x0 = MARGEN;
    int x1 = _ancho - 3;
    int yy0 = _y0;
    int yy1 = _alto - 3;
    _espina.push_back({x0, yy0});
    // A turn needs 12 cells both ways: the arena and one more inset. On 38 x 26 without a river
    // the first turn spans columns 2 to 35 and rows 4 to 23; the next would span rows 9 to 18,
    // only 9 apart, so the loop ends.
    while (x1 - x0 >= ARENA + PASO_CARACOL && yy1 - yy0 >= ARENA + PASO_CARACOL) {
        if (!al_reves) {
            _ir_a_x(x1);
            _ir_a_y(yy1);
            // The west and north sides move in before their legs are walked, so each leg stops a
            // turn short of the path already laid instead of running into it.
            x0 += PASO_CARACOL;
            _ir_a_x(x0);
            yy0 += PASO_CARACOL;
            _ir_a_y(yy0);
        } else {
            _ir_a_y(yy1);
            _ir_a_x(x1);
            yy0 += PASO_CARACOL;
            _ir_a_y(yy0);
            x0 += PASO_CARACOL;
            _ir_a_x(x0);
        }
        x1 -= PASO_CARACOL;
        yy1 -= PASO_CARACOL;
    }
    const int cx = (x0 + x1) / 2;
    const int cy = (yy0 + yy1) / 2;
    if (!al_reves) {
        _ir_a_x(cx);
        _ir_a_y(cy);
    } else {
        _ir_a_y(cy);
        _ir_a_x(cx);
    }
}

// ---- what grows along the spine ----

void Sendero::_ubicar_arena() {
    const Celda fin = _espina.back();
    // The serpent ends at the arena's west side, the spiral at its centre. The clamp keeps the
    // arena off the grid's outermost ring: on a width of 38, a serpent ending at column 31 gets
    // columns 30 to 36.
    const int ax0 = std::clamp(_es_caracol ? fin.x - 3 : fin.x, 1, _ancho - ARENA - 1);
    const int ay0 = std::clamp(fin.y - 3, 1, _alto - ARENA - 1);
    _arena = {ax0, ay0, ax0 + ARENA - 1, ay0 + ARENA - 1};
    _veda = {_arena.x0 - 1, _arena.y0 - 1, _arena.x1 + 1, _arena.y1 + 1};
    _centro = {ax0 + 3, ay0 + 3};
}

// Widens the spine to three cells over 3 to 5 cells of its length, now and then.
void Sendero::_abrir_claros() {
    const int n = static_cast<int>(_espina.size());
    int inicio = al_azar(_rng, 6, 12);
    while (inicio < n - 8) {
        const int largo = al_azar(_rng, 3, 5);
        for (int k = 0; k < largo; ++k) {
            const int i = inicio + k;
            if (i >= n - 4) break;
            const Celda c = _espina[static_cast<std::size_t>(i)];
            _aclarar(c);
            for (const Celda& d : Grilla::DIRS) {
                const Celda v = c + d;
                // Only walls are opened and marked, so the spine cells just before and after the
                // stretch still count as narrow.
                if (_lejos_del_borde(v, 1) && !_veda.contiene(v) && _en(v) == Grilla::PARED) {
                    _en(v) = Grilla::PISO;
                    _aclarar(v);
                }
            }
        }
        inicio += largo + al_azar(_rng, 10, 20);
    }
}

// One-cell dead ends beside the spine, holding a honeycomb or a sprout.
void Sendero::_abrir_alcobas() {
    const int n = static_cast<int>(_espina.size());
    int i = al_azar(_rng, 8, 14);
    while (i < n - 10) {
        const Celda c = _espina[static_cast<std::size_t>(i)];
        if (!_en_claro(c)) {
            std::vector<Celda> huecos;
            for (const Celda& d : Grilla::DIRS) {
                const Celda v = c + d;
                // With exactly one open neighbour, c is the only way in, so the alcove cannot join
                // two runs of the trail.
                if (_lejos_del_borde(v, 2) && !_veda.contiene(v) && _en(v) == Grilla::PARED &&
                    _vecinos_abiertos(v) == 1)
                    huecos.push_back(v);
            }
            if (!huecos.empty()) {
                const Celda hueco = huecos[static_cast<std::size_t>(al_azar(_rng, 0, static_cast<int>(huecos.size()) - 1))];
                _en(hueco) = _rng.randf() < 0.55 ? Grilla::EIRA : Grilla::KAA;
                ++_alcobas;
            }
        }
        i += al_azar(_rng, 9, 16);
    }
}

void Sendero::_llenar_arena() {
    for (int y = _arena.y0; y <= _arena.y1; ++y)
        for (int x = _arena.x0; x <= _arena.x1; ++x) _en({x, y}) = Grilla::ARENA;
}

// Water north of the first run, with gaps in the bank row that touch the trail.
void Sendero::_tender_rio() {
    // Only the spine's first unbroken stretch on row _y0 counts; later lanes that return to that
    // row do not lengthen the river.
    int x_rivera = _espina.front().x;
    for (const Celda& c : _espina) {
        if (c.y != _y0) break;
        x_rivera = c.x;
    }
    // A first run ending at column 12 gives water in columns 1 to 15: rows 1 to 4 in full, and
    // about three in ten cells of bank row 5.
    for (int xx = 1; xx <= x_rivera + 3; ++xx) {
        if (xx >= _ancho) continue;  // a river longer than the grid stops at its edge
        for (int yy = 1; yy <= _y0 - 2; ++yy) _en({xx, yy}) = Grilla::AGUA;
        if (_rng.randf() < 0.3) _en({xx, _y0 - 1}) = Grilla::AGUA;
    }
}

void Sendero::_repartir() {
    const int n = static_cast<int>(_espina.size());
    std::string a_pie;
    // Caimans and hanging critters are placed by rules of their own, so they leave this list. If
    // nothing remains, MBOIMI is used, because the draw below needs at least one entry.
    for (char b : _opciones.bichos)
        if (b != Grilla::JAKARE && b != Grilla::NANDU) a_pie.push_back(b);
    if (a_pie.empty()) a_pie = std::string(1, Grilla::MBOIMI);
    const bool colgantes = _opciones.bichos.find(Grilla::NANDU) != std::string::npos;

    // Fixed pass: branches across narrow straight stretches, hanging critters, avatí.
    for (int i = 4; i <= n - 5; ++i) {
        const Celda c = _espina[static_cast<std::size_t>(i)];
        if (_en(c) != Grilla::PISO) continue;
        const bool angosta = !_en_claro(c) && _recto(i) && _vecinos_abiertos(c) == 2;
        // These rules take no random draws and the first match wins: narrow cell 27 fits both the
        // branch and the avatí rule and gets the branch; narrow cell 22 gets a hanging critter, if
        // the world has them, before an avatí.
        if (angosta && i % 11 == 5)
            _en(c) = Grilla::RAMA;
        else if (angosta && colgantes && i % 13 == 9)
            _en(c) = Grilla::NANDU;
        else if (i % 5 == 2)
            _en(c) = Grilla::AVATI;
    }

    // Critters on foot, mostly inside clearings.
    int i = al_azar(_rng, 10, 16);
    while (i < n - 6) {
        bool puesto = false;
        // Looks at six cells. The first four must lie in a clearing, the last two may be any free
        // floor: from i = 10, cells 10 to 13, then 14 and 15.
        for (int k = 0; k <= 5; ++k) {
            const int j = i + k;
            if (j >= n - 5) break;
            const Celda c = _espina[static_cast<std::size_t>(j)];
            if (_en(c) != Grilla::PISO) continue;
            if (k <= 3 && !_en_claro(c)) continue;
            _en(c) = a_pie[static_cast<std::size_t>(al_azar(_rng, 0, static_cast<int>(a_pie.size()) - 1))];
            puesto = true;
            break;
        }
        i += puesto ? al_azar(_rng, 12, 16) : 4;
    }

    // The flag two thirds of the way along, over whatever the cell held.
    _en(_espina[static_cast<std::size_t>(n * 66 / 100)]) = Grilla::BANDERIN;
}

// Caimans lurk in water beside the spine that has more water behind it.
void Sendero::_poner_jakare() {
    std::vector<Celda> candidatos;
    for (const Celda& c : _espina) {
        for (const Celda& d : Grilla::DIRS) {
            const Celda v = c + d;
            // With the trail on row 6, v can be a flooded bank cell on row 5 and detras the river
            // on row 4.
            const Celda detras = v + d;
            if (_lejos_del_borde(v, 1) && _en(v) == Grilla::AGUA && _lejos_del_borde(detras, 1) &&
                _en(detras) == Grilla::AGUA)
                candidatos.push_back(v);
        }
    }
    std::vector<Celda> puestos;
    for (const Celda& v : candidatos) {
        if (_rng.randf() > 0.55) continue;
        // A water cell beside two spine cells is listed twice; once taken, its second entry lies
        // at distance 0 and is dropped. Six cells apart is already allowed, five is not.
        const bool cerca = std::any_of(puestos.begin(), puestos.end(), [&](const Celda& p) {
            return std::hypot(double(v.x - p.x), double(v.y - p.y)) < 6.0;
        });
        if (cerca) continue;
        _en(v) = Grilla::JAKARE;
        puestos.push_back(v);
    }
}

void Sendero::_marcar() {
    _en(_espina.front()) = Grilla::ENTRADA;
    _en(_centro) = _opciones.jefe;
}

ResultadoSendero Sendero::_resultado() const {
    ResultadoSendero r;
    r.filas = Grilla::a_filas(_g);
    r.ancho = _ancho;
    r.alto = _alto;
    r.semilla = _semilla;
    r.entrada = _espina.front();
    r.jefe = _centro;
    r.arena = _arena;
    r.espina = static_cast<int>(_espina.size());
    r.alcobas = _alcobas;
    return r;
}

// ---- small questions about cells ----

// The spine runs straight through spine cell i: its cells before and after share a column or a row.
bool Sendero::_recto(int i) const {
    // Reads both neighbours unchecked, so i must lie between 1 and size - 2; `_repartir` asks from
    // 4 to n - 5.
    const Celda antes = _espina[static_cast<std::size_t>(i - 1)];
    const Celda despues = _espina[static_cast<std::size_t>(i + 1)];
    return antes.x == despues.x || antes.y == despues.y;
}

// Open (non-wall) 4-neighbours inside the grid.
int Sendero::_vecinos_abiertos(Celda c) const {
    int abiertos = 0;
    for (const Celda& d : Grilla::DIRS) {
        const Celda v = c + d;
        if (_dentro(v) && Grilla::caminable(_en(v))) ++abiertos;
    }
    return abiertos;
}

bool Sendero::_dentro(Celda c) const { return _lejos_del_borde(c, 0); }

// At least `margen` cells in from every edge of the grid.
bool Sendero::_lejos_del_borde(Celda c, int margen) const {
    return c.x >= margen && c.y >= margen && c.x <= _ancho - 1 - margen && c.y <= _alto - 1 - margen;
}

// Not range checked: a cell that may lie outside must pass `_dentro` or `_lejos_del_borde` first,
// as the && chains above do.
char& Sendero::_en(Celda c) { return _g[static_cast<std::size_t>(c.y)][static_cast<std::size_t>(c.x)]; }

char Sendero::_en(Celda c) const { return _g[static_cast<std::size_t>(c.y)][static_cast<std::size_t>(c.x)]; }

bool Sendero::_en_claro(Celda c) const {
    return _claro[static_cast<std::size_t>(c.y) * static_cast<std::size_t>(_ancho) + static_cast<std::size_t>(c.x)];
}

void Sendero::_aclarar(Celda c) {
    _claro[static_cast<std::size_t>(c.y) * static_cast<std::size_t>(_ancho) + static_cast<std::size_t>(c.x)] = true;
}

} // namespace senderos
