/*
 * A menu button that shows its word as letters built from 3D blocks. Once ready, it turns the word
 * into boxes, places them in an offscreen view and lays that view's texture over a plate drawn in
 * 2D. Input, hover, focus and lost mouse capture lead to one routine, which picks the letters'
 * depth and tilt from the current state and tweens towards them. Each tween step moves the letters
 * and asks the view for one more drawing, so a button at rest doesn't render its 3D scene again.
 */
#include "menu/BotonBloque.h"

#include "engine/core/Easing.h"
#include "engine/core/Node3D.h"
#include "engine/core/SceneTree.h"
#include "engine/core/Tween.h"
#include "engine/core/Utf8.h"
#include "engine/render/Camera3D.h"
#include "engine/render/DirectionalLight3D.h"
#include "engine/render/Material.h"
#include "engine/render/MultiMeshInstance3D.h"
#include "engine/render/OffscreenView.h"
#include "engine/render/Primitives.h"
#include "engine/render/WorldEnvironment.h"
#include "engine/ui/TextureRect.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>

namespace menu {

// Glyphs are 7 rows of 5 marks, top row first. A character without an entry still takes up its
// width in the word but yields no blocks. The array's size is part of its type, so adding a letter
// means changing the count in the declaration too.
const std::array<BotonBloque::Letra, 9> BotonBloque::LETRAS = {{
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'I', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"}},
    {'V', {"#...#", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'N', {"#...#", "##..#", "#.#.#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
}};

namespace {

// The thickened size of a 7 by 5 glyph: 2 * 7 + 1 rows and 2 * 5 + 1 columns.
constexpr int FILAS = 15, COLUMNAS = 11;
// Each letter takes its 11 columns and one empty column after it.
constexpr int PASO_LETRA = 12;
// Depth and tilt of the letters: pressed, over, at rest.
constexpr float HONDO_APRETADO = -1.2f, HONDO_ENCIMA = 0.8f;
// In degrees about the x axis; the negative sign tips the letters' tops away from the camera,
// which sits on +z.
constexpr float INCLINACION_ENCIMA = -6.0f;
constexpr double DURA_CAMBIO = 0.14;
// The picture fills the button less this at top and bottom; the plate sinks this far.
constexpr float MARGEN_CUADRO = 6.0f;
constexpr float HUNDE = 3.0f;
constexpr float SOMBRA = 5.0f;
constexpr float RADIO = 18.0f;

glm::vec4 opaco(glm::vec3 c) { return glm::vec4(c, 1.0f); }

} // namespace

// Null when the table lacks the letter, so callers must check before using the result.
const BotonBloque::Letra* BotonBloque::glifo(char32_t letra) {
    for (const Letra& l : LETRAS)
        if (l.letra == letra) return &l;
    return nullptr;
}

// Doubles the glyph and widens each stroke by one cell to the right and down. A mark at (r, q)
// fills rows 2r to 2r + 2 and columns 2q to 2q + 2, so marks touching only at a corner overlap:
// (0, 0) and (1, 1) share cell (2, 2).
BotonBloque::Gruesa BotonBloque::_gruesa(const Letra& glifo) {
    Gruesa g{};
    for (int f = 0; f < FILAS; ++f)
        for (int c = 0; c < COLUMNAS; ++c)
            for (int df = 0; df <= 1 && !g[f][c]; ++df)
                for (int dc = 0; dc <= 1 && !g[f][c]; ++dc) {
                    const int fila = f - df, columna = c - dc;
                    if (fila < 0 || columna < 0) continue;
                    const int r = fila / 2, q = columna / 2;
                    // The bounds matter in the last row and column: cell row 14 halves to 7, past
                    // the glyph's last row, and is filled only through the row above it.
                    if (r < 7 && q < 5 && glifo.filas[r][q] == '#') g[f][c] = true;
                }
    return g;
}

// Cells outside the grid count as empty, so strokes at the glyph's edge get a border like any
// other.
bool BotonBloque::_hay(const Gruesa& glifo, int fila, int columna) {
    return fila >= 0 && columna >= 0 && fila < FILAS && columna < COLUMNAS && glifo[fila][columna];
}

// The camera backs off in proportion to the word's width, but never comes nearer than 30; the
// width takes over above about 46.9 units.
float BotonBloque::distancia_camara(int letras) {
    const float ancho = float(PASO_LETRA * letras - 1) * T;
    return std::max(30.0f, 0.64f * ancho);
}

std::vector<char32_t> BotonBloque::letras(std::string_view palabra) {
    std::vector<char32_t> out;
    for (size_t b = 0; b < palabra.size();) {
        const engine::utf8::Character ch = engine::utf8::decode(palabra, b);
        out.push_back(ch.code);  // a stray byte is a letter too, one the table lacks
        b += ch.bytes;
    }
    return out;
}

// Lays the word out centred on x = 0. Each horizontal run of filled cells becomes one back block
// and one front block, while the interior is made cell by cell because its inset depends on each
// cell's neighbours.
std::vector<BotonBloque::Bloque> BotonBloque::bloques(std::string_view palabra) {
    std::vector<Bloque> out;
    const std::vector<char32_t> cuales = letras(palabra);
    const int n = int(cuales.size());
    // The last letter needs no empty column after it, hence the - 1: two letters span 23 cells.
    const float ancho = float(PASO_LETRA * n - 1) * T;
    for (int i = 0; i < n; ++i) {
        const Letra* letra = glifo(cuales[size_t(i)]);
        if (!letra) continue;  // a letter's width of nothing
        const Gruesa g = _gruesa(*letra);
        for (int f = 0; f < FILAS; ++f) {
            const float y = 3.5f - float(f) * T;
            for (int c = 0; c < COLUMNAS;) {
                if (!g[f][c]) {
                    ++c;
                    continue;
                }
                int e = c;
                while (e + 1 < COLUMNAS && g[f][e + 1]) ++e;
                const float largo = float(e - c + 1) * T;
                const float x0 = float(PASO_LETRA * i + c) * T - ancho / 2.0f;
                // The three layers end at z = 0, 0.05 and 0.09, each a little ahead of the one
                // before, so their front faces never share a plane.
                out.push_back({Cara::Fondo, {x0 + largo / 2.0f, y, -2.0f}, {largo, T, 4.0f}});
                out.push_back({Cara::Frente, {x0 + largo / 2.0f, y, 0.02f}, {largo, T, 0.06f}});
                for (int k = c; k <= e; ++k) {
                    // Only sides facing an empty cell are inset, which leaves the front colour
                    // visible as an outline; interiors of adjoining cells meet without a gap. With
                    // only the left side open, the block is BORDE narrower and its centre moves
                    // right by BORDE / 2, keeping its right edge in place.
                    const float izq = _hay(g, f, k - 1) ? 0.0f : BORDE;
                    const float der = _hay(g, f, k + 1) ? 0.0f : BORDE;
                    const float arriba = _hay(g, f - 1, k) ? 0.0f : BORDE;
                    const float abajo = _hay(g, f + 1, k) ? 0.0f : BORDE;
                    const float x = float(PASO_LETRA * i + k) * T - ancho / 2.0f + T / 2.0f;
                    out.push_back({Cara::Interior,
                                   {x + (izq - der) / 2.0f, y + (abajo - arriba) / 2.0f, 0.06f},
                                   {T - izq - der, T - arriba - abajo, 0.06f}});
                }
                c = e + 1;
            }
        }
    }
    return out;
}

BotonBloque::BotonBloque(std::string palabra_) : engine::Button(""), palabra(std::move(palabra_)) {
    set_name("BotonBloque");
    // It draws its own plate: no panel of the toolkit in any state, no padding.
    engine::PanelStyle nada;
    nada.padding = glm::vec2(0.0f);
    for (auto estado : {engine::ButtonState::Normal, engine::ButtonState::Hover, engine::ButtonState::Focus,
                        engine::ButtonState::Pressed, engine::ButtonState::Disabled})
        set_style(estado, nada);
    set_min_size({ANCHO, ALTO});
}

// Keyboard or pad focus lights the button just as the mouse does.
bool BotonBloque::encima() const { return is_hovered() || has_focus(); }
bool BotonBloque::hundido() const { return state() == engine::ButtonState::Pressed; }

void BotonBloque::ready() {
    engine::Button::ready();
    _armar_3d();
}

void BotonBloque::_armar_3d() {
    auto* vista = add<engine::OffscreenView>("Letras3D", glm::ivec2(VISTA_ANCHO, VISTA_ALTO));
    vista->set_transparent_background(true);
    vista->set_msaa_samples(4);
    vista->set_update_mode(engine::OffscreenView::UpdateMode::Once);
    _vista.reset(vista);

    auto* ambiente = vista->add<engine::WorldEnvironment>("Ambiente");
    ambiente->environment.background = engine::Environment::Background::Transparent;
    ambiente->environment.ambient_color = glm::vec3(1.0f);
    ambiente->environment.ambient_energy = 0.75f;
    auto* sol = vista->add<engine::DirectionalLight3D>("Luz");
    sol->energy = 0.55f;
    sol->look_at(glm::vec3(0.35f, -0.57f, -0.74f));

    // Counted before the local variable letras below hides the method of that name. Letters
    // missing from the table count too, matching the width used to centre the blocks.
    const int n = int(letras(palabra).size());
    auto* camara = vista->add<engine::Camera3D>("Camara");
    camara->set_fov_degrees(24.0f);
    camara->set_position({0.0f, 0.0f, distancia_camara(n)});

    // One unit cube for every block; one instanced batch per colour.
    auto* letras = vista->add<engine::Node3D>("Letras");
    _letras.reset(letras);
    const engine::MeshPtr cubo = engine::primitives::box();
    struct Capa {
        Cara cara;
        glm::vec3 color;
    };
    for (const Capa capa : {Capa{Cara::Fondo, NARANJA}, Capa{Cara::Frente, AMARILLO}, Capa{Cara::Interior, BLANCO}}) {
        std::vector<engine::Transform3D> lugares;
        // The list holds all three faces mixed, so each pass keeps its own. The diagonal matrix
        // stretches the shared cube to the block's size and the centre places it.
        for (const Bloque& b : bloques(palabra))
            if (b.cara == capa.cara)
                lugares.push_back({glm::mat3(glm::vec3(b.medida.x, 0, 0), glm::vec3(0, b.medida.y, 0),
                                             glm::vec3(0, 0, b.medida.z)),
                                   b.centro});
        auto* lote = letras->add<engine::MultiMeshInstance3D>("Bloques", cubo, engine::Material::flat(opaco(capa.color), 1.0f));
        lote->set_instances(std::move(lugares));
    }

    auto* cuadro = add<engine::TextureRect>(vista->texture(), engine::TextureFit::Fit);
    cuadro->set_name("Cuadro");
    _cuadro.reset(cuadro);
    _colocar_cuadro();
}

// Keeps the values just applied, even with no letters built yet, so the next animation starts from
// the pose on screen and doesn't jump when it interrupts another.
void BotonBloque::_poner_letras(float profundidad, float inclinacion) {
    _profundidad = profundidad;
    _inclinacion = inclinacion;
    if (engine::Node3D* letras = _letras.get()) {
        letras->set_position({0.0f, 0.0f, profundidad});
        letras->set_rotation({glm::radians(inclinacion), 0.0f, 0.0f});
    }
    // The view draws again only when the letters moved.
    if (engine::OffscreenView* vista = _vista.get()) vista->set_update_mode(engine::OffscreenView::UpdateMode::Once);
}

void BotonBloque::_colocar_cuadro() {
    engine::TextureRect* cuadro = _cuadro.get();
    if (!cuadro) return;
    const float baja = hundido() ? HUNDE : 0.0f;
    // Both offsets move by the same amount, so the picture sinks without changing height: top 6 to
    // 9, bottom -6 to -3.
    cuadro->set_anchors({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, MARGEN_CUADRO + baja}, {0.0f, -MARGEN_CUADRO + baja});
    // Remembers which position was laid out, so a change of hover alone doesn't place the picture
    // again.
    _hundido_dibujado = hundido();
}

// Call after the base class has updated its state, since the target is read from it. Pressed wins
// over hover and focus.
void BotonBloque::_cambio() {
    const bool apretado = hundido();
    const float hondo = apretado ? HONDO_APRETADO : encima() ? HONDO_ENCIMA : 0.0f;
    const float inclinacion = apretado ? 0.0f : encima() ? INCLINACION_ENCIMA : 0.0f;
    if (apretado != _hundido_dibujado) _colocar_cuadro();
    engine::SceneTree* arbol = tree();
    if (!arbol) {
        // Outside a tree there is nothing to create a tween, so the pose is applied at once.
        _poner_letras(hondo, inclinacion);
        return;
    }
    // Two live tweens would both write the pose, so the earlier one is ended first.
    if (engine::Tween* anterior = _animacion.get()) anterior->kill();
    engine::Tween& t = arbol->create_tween(this);
    // The pair travels as one vector, x for depth and y for tilt. Back with Out runs slightly past
    // the target before settling.
    t.method([this](glm::vec2 v) { _poner_letras(v.x, v.y); }, glm::vec2(_profundidad, _inclinacion),
             glm::vec2(hondo, inclinacion), DURA_CAMBIO)
        .trans(engine::Trans::Back)
        .ease(engine::Ease::Out);
    _animacion.reset(&t);
}

void BotonBloque::draw_control(engine::Canvas& lienzo) {
    const bool sobre = encima();
    const bool sunk = hundido();
    const glm::vec2 medida = size();
    // The plate is HUNDE shorter than the control, leaving room to sink inside it: it spans 0 to
    // height - 3 at rest and 3 to height when pressed.
    const engine::Rect2 placa{{0.0f, sunk ? HUNDE : 0.0f}, {medida.x, medida.y - HUNDE}};
    // Drawn before the plate, which covers all but its lower edge; a pressed plate casts none.
    if (!sunk)
        lienzo.draw_rounded_rect({placa.position + glm::vec2(0.0f, SOMBRA), placa.size}, RADIO, {0.0f, 0.0f, 0.0f, 0.35f});
    const glm::vec3 relleno = sobre ? PLACA_ENCIMA : PLACA;
    const glm::vec3 borde = sobre ? ORO : ORO * 0.7f;
    lienzo.draw_rounded_rect(placa, RADIO, opaco(relleno), sobre ? 4.0f : 3.0f, opaco(borde));
}

bool BotonBloque::gui_input(const engine::InputEvent& evento) {
    const bool antes = hundido();
    // Taken before the base class handles the event, because its handlers may destroy this object;
    // members may be touched afterwards only if the reference still holds.
    const engine::Ref<BotonBloque> yo(this);
    const bool usado = engine::Button::gui_input(evento);
    // A handler of the press may have freed the button at once.
    if (yo.get() && hundido() != antes) _cambio();
    return usado;
}

void BotonBloque::hover_changed(bool sobre) {
    engine::Button::hover_changed(sobre);
    // Focus follows the mouse. It is given up on leaving, otherwise encima() would stay true and
    // the button would remain lit.
    if (sobre) grab_focus();
    else if (has_focus()) release_focus();
    _cambio();
}

void BotonBloque::focus_changed(bool con_foco) {
    engine::Button::focus_changed(con_foco);
    _cambio();
}

// Losing the capture can end a press without an input event reaching gui_input, so the pose is
// refreshed here as well.
void BotonBloque::mouse_capture_lost() {
    engine::Button::mouse_capture_lost();
    _cambio();
}

} // namespace menu
