/*
 * Turns fingers into presses, releases and motion on the input map's actions. Buttons, stick and
 * look area each remember the finger that holds them, and a second finger is refused until it is
 * let go; only a slide through `pasar` takes a button over. The stick and the look area need their
 * four action names set before they do anything to the input. Lifting a finger must reach
 * `soltar`, or `soltar_todo` for all of them, or its actions stay pressed.
 */
#include "comun/ControlesTactiles.h"

#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace comun {

// ---------------------------------------------------------------- buttons

bool ControlesTactiles::tomar(engine::Input& entrada, const char* accion, int dedo) {
    if (dedo_de(accion) != NINGUNO) return false;
    auto it = std::find_if(_botones.begin(), _botones.end(),
                           [&](const Boton& b) { return std::string_view(b.accion) == accion; });
    // Stores the pointer, not the text, so the name must outlive this object. An entry stays after
    // its finger lifts and is used again, so the list grows only with new actions.
    if (it == _botones.end()) _botones.push_back({accion, dedo});
    else it->dedo = dedo;
    entrada.press_action(accion);
    return true;
}

void ControlesTactiles::pasar(engine::Input& entrada, int dedo, const char* de, const char* a) {
    // If this finger does not hold `de`, nothing is released, but `a` is still pressed below.
    for (Boton& b : _botones)
        if (std::string_view(b.accion) == de && b.dedo == dedo) {
            b.dedo = NINGUNO;
            entrada.release_action(de);
        }
    // The slide takes the other button even from another finger.
    for (Boton& b : _botones)
        if (std::string_view(b.accion) == a) b.dedo = NINGUNO;
    // Succeeds because the loop above freed `a`. The finger that lost it no longer matches the
    // button, so lifting it does not release the action.
    tomar(entrada, a, dedo);
}

int ControlesTactiles::dedo_de(std::string_view accion) const {
    for (const Boton& b : _botones)
        if (accion == b.accion) return b.dedo;
    return NINGUNO;
}

// ---------------------------------------------------------------- the stick

bool ControlesTactiles::tomar_palanca(engine::Input& entrada, int dedo) {
    // A null first name means the four stick actions have not been set.
    if (_dedo_palanca != NINGUNO || !_palanca[0]) return false;
    _dedo_palanca = dedo;
    mover_palanca(entrada, {0.0f, 0.0f});
    return true;
}

void ControlesTactiles::mover_palanca(engine::Input& entrada, glm::vec2 desvio) {
    // A NaN or infinite deflection is dropped and the stick keeps its last one.
    if (!std::isfinite(desvio.x) || !std::isfinite(desvio.y)) return;
    const float largo = glm::length(desvio);
    // Keeps the direction and cuts the length to 1: (3, 4) becomes (0.6, 0.8).
    if (largo > 1.0f) desvio /= largo;
    _desvio = desvio;
    _presionar_palanca(entrada, desvio);
}

void ControlesTactiles::_presionar_palanca(engine::Input& entrada, glm::vec2 desvio) {
    if (!_palanca[0]) return;
    // The player reads the four actions through a circular dead zone (their
    // mean) rescaled to reach 1 at full tilt; press them past it by just as
    // much, so that what he reads is the deflection itself, small ones too.
    float zona = 0.0f;
    for (const char* a : _palanca) zona += entrada.deadzone(a);
    zona /= 4.0f;
    const float largo = glm::length(desvio);
    glm::vec2 crudo(0.0f);
    // With a dead zone of 0.2 and a deflection of 0.5, the press is 0.2 + 0.5 * 0.8 = 0.6, which
    // reads back as (0.6 - 0.2) / 0.8 = 0.5. The length test avoids dividing by zero at the
    // centre.
    if (largo > 0.0f) crudo = desvio * ((zona + largo * (1.0f - zona)) / largo);
    auto presionar = [&](const char* accion, float fuerza) {
        if (fuerza > 0.0f) entrada.press_action(accion, fuerza);
        else entrada.release_action(accion);
    };
    // Each axis feeds two opposite actions with opposite signs, so at most one is pressed and the
    // other is released. At the centre all four are released.
    presionar(_palanca[0], -crudo.x);
    presionar(_palanca[1], crudo.x);
    presionar(_palanca[2], -crudo.y);
    presionar(_palanca[3], crudo.y);
}

// ---------------------------------------------------------------- the look area

bool ControlesTactiles::tomar_mirada(int dedo) {
    if (_dedo_mirada != NINGUNO) return false;
    _dedo_mirada = dedo;
    return true;
}

void ControlesTactiles::mirar(engine::Input& entrada, glm::vec2 giro) {
    if (!_mirada[0] || !std::isfinite(giro.x) || !std::isfinite(giro.y)) return;
    if (giro.x < 0) entrada.add_motion(_mirada[0], -giro.x);
    if (giro.x > 0) entrada.add_motion(_mirada[1], giro.x);
    if (giro.y < 0) entrada.add_motion(_mirada[2], -giro.y);
    if (giro.y > 0) entrada.add_motion(_mirada[3], giro.y);
}

// ---------------------------------------------------------------- letting go

void ControlesTactiles::soltar(engine::Input& entrada, int dedo) {
    // Free buttons carry NINGUNO too, so without this test they would all match and have their
    // actions released, even ones held by a key.
    if (dedo == NINGUNO) return;
    for (Boton& b : _botones)
        if (b.dedo == dedo) {
            b.dedo = NINGUNO;
            entrada.release_action(b.accion);
        }
    if (dedo == _dedo_palanca) {
        _dedo_palanca = NINGUNO;
        // Centring the stick is what releases its four actions; freeing the finger alone would
        // leave them pressed.
        mover_palanca(entrada, {0.0f, 0.0f});
    }
    if (dedo == _dedo_mirada) _dedo_mirada = NINGUNO;
}

void ControlesTactiles::soltar_todo(engine::Input& entrada) {
    for (Boton& b : _botones)
        if (b.dedo != NINGUNO) {
            b.dedo = NINGUNO;
            entrada.release_action(b.accion);
        }
    // Only a taken stick is centred, so calling this with no finger down releases nothing.
    if (_dedo_palanca != NINGUNO) mover_palanca(entrada, {0.0f, 0.0f});
    _dedo_palanca = NINGUNO;
    _dedo_mirada = NINGUNO;
}

} // namespace comun
