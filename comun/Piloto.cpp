#include "comun/Piloto.h"

#include "engine/input/Input.h"

#include <string_view>

namespace comun {

namespace {
bool esta(const std::vector<const char*>& lista, const char* accion) {
    for (const char* a : lista)
        if (std::string_view(a) == accion) return true;
    return false;
}
} // namespace

void Piloto::conducir(const Instantanea& foto, engine::Input& entrada, double dt) {
    _antes = _ahora;
    _ahora.clear();
    _decidir(foto, dt);
    std::vector<const char*> sigue;
    for (const Pulsada& p : _ahora) {
        if (p.fuerza <= 0.0f) continue;
        // A tap held twice in a row would not be pressed again: let it up one frame.
        entrada.press_action(p.accion, p.fuerza);
        sigue.push_back(p.accion);
    }
    for (const Pulsada& p : _antes)
        if (!esta(sigue, p.accion)) entrada.release_action(p.accion);
}

void Piloto::soltar_todo(engine::Input& entrada) {
    for (const Pulsada& p : _ahora) entrada.release_action(p.accion);
    _ahora.clear();
    _antes.clear();
}

void Piloto::_mantener(const char* accion, float fuerza) {
    for (Pulsada& p : _ahora)
        if (std::string_view(p.accion) == accion) {
            p.fuerza = fuerza;
            return;
        }
    _ahora.push_back({accion, fuerza});
}

void Piloto::_tocar(const char* accion) {
    // Pressed last frame: it must come up first, or it is no new press.
    for (const Pulsada& p : _antes)
        if (std::string_view(p.accion) == accion && p.fuerza > 0.0f) return;
    _mantener(accion, 1.0f);
}

} // namespace comun
