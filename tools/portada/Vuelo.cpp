#include "tools/portada/Vuelo.h"

#include "senderos/guiones/Grilla.h"
#include "senderos/guiones/Mundo.h"
#include "senderos/guiones/Velandro.h"

#include <algorithm>
#include <cmath>

namespace portada {

namespace {

float suave(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

constexpr float ALTO_INICIAL = 14.0f;  // over the walls, the maze of hedges in view
constexpr float ALTO_FINAL = 1.25f;    // at his eyes' height, a little above
constexpr float DISTANCIA_FINAL = 3.4f;

} // namespace

Vuelo::Vuelo(const senderos::Mundo& mundo) {
    const std::vector<senderos::Celda> ruta = senderos::Grilla::camino(mundo.filas, mundo.info.entrada, mundo.info.jefe);
    // A short route (a small hand-made world) keeps whatever part of the plan fits.
    const int ultima = int(ruta.size()) - 1;
    const int parada = std::clamp(PARADA, 0, std::max(0, ultima - 1));
    const int desde = std::clamp(parada + TRAMO, parada, ultima);
    _velandro = senderos::Mundo::centro_de(ruta.empty() ? mundo.info.entrada : ruta[size_t(parada)]);
    for (int i = desde; i > parada; --i) _puntos.push_back(senderos::Mundo::centro_de(ruta[size_t(i)]));
    for (int i = std::max(0, parada - 4); i <= desde && i <= ultima; ++i)
        _lugares.push_back(senderos::Mundo::centro_de(ruta[size_t(i)]));
    if (_puntos.empty()) _puntos.push_back(_velandro + glm::vec3(0.0f, 0.0f, 2 * senderos::Mundo::CELDA));
    // The flight ends a few steps before him, on the line from the last cell to him.
    const glm::vec3 antes = _puntos.back();
    glm::vec3 hacia = antes - _velandro;
    hacia.y = 0;
    hacia = glm::length(hacia) > 0.01f ? glm::normalize(hacia) : glm::vec3(0, 0, 1);
    _final = _velandro + hacia * DISTANCIA_FINAL;
    _puntos.back() = _final;
    if (_puntos.size() == 1) _puntos.insert(_puntos.begin(), _final + hacia * (4 * senderos::Mundo::CELDA));
    _largos.push_back(0);
    for (size_t i = 1; i < _puntos.size(); ++i) _largos.push_back(_largos.back() + glm::distance(_puntos[i - 1], _puntos[i]));
}

void Vuelo::preparar(senderos::Mundo& mundo, const glm::vec3& mirando) const {
    senderos::Velandro* j = mundo.jugador.get();
    if (!j) return;
    j->set_position(_velandro + glm::vec3(0.0f, 0.2f, 0.0f));
    const glm::vec3 a_la_camara = mirando - _velandro;
    j->encare = std::atan2(a_la_camara.x, a_la_camara.z);  // 0 faces +z
}

glm::vec3 Vuelo::_sobre_la_ruta(float u) const {
    const float s = std::clamp(u, 0.0f, 1.0f) * _largos.back();
    size_t i = 1;
    while (i + 1 < _puntos.size() && _largos[i] < s) ++i;
    const float tramo = std::max(_largos[i] - _largos[i - 1], 1e-4f);
    const float t = std::clamp((s - _largos[i - 1]) / tramo, 0.0f, 1.0f);
    // Catmull-Rom through the cells, so the turns are round.
    const glm::vec3 p0 = _puntos[i >= 2 ? i - 2 : 0], p1 = _puntos[i - 1], p2 = _puntos[i];
    const glm::vec3 p3 = _puntos[std::min(i + 1, _puntos.size() - 1)];
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

glm::vec3 Vuelo::_direccion(float u) const {
    const glm::vec3 d = _sobre_la_ruta(std::min(u + 0.02f, 1.0f)) - _sobre_la_ruta(std::max(u - 0.02f, 0.0f));
    return glm::length(d) > 1e-4f ? glm::normalize(d) : glm::vec3(0, 0, -1);
}

Toma Vuelo::en(double segundos) const {
    const float x = std::clamp(float(segundos / DURA), 0.0f, 1.0f);
    // Quick at first, then slowing to rest in front of him.
    const float u = 1.0f - std::pow(1.0f - x, 2.2f);
    glm::vec3 ojo = _sobre_la_ruta(u);
    const glm::vec3 adelante = _direccion(u);
    // Over the middle of the path, clear of the trees on the hedges.
    ojo.y = ALTO_FINAL + (ALTO_INICIAL - ALTO_FINAL) * (1.0f - suave(0.0f, 0.92f, u));
    // At first it looks down the path ahead, then turns to him.
    const glm::vec3 delante = _sobre_la_ruta(std::min(u + 0.35f, 1.0f)) + adelante * 6.0f;
    const glm::vec3 a_el = _velandro + glm::vec3(0.0f, 0.8f, 0.0f);
    const float giro = suave(0.25f, 0.85f, u);
    Toma t;
    t.ojo = ojo;
    t.mira = glm::mix(delante, a_el, giro);
    t.campo = 58.0f - 16.0f * suave(0.3f, 1.0f, u);
    return t;
}

Toma Vuelo::fondo() const {
    glm::vec3 hacia = _final - _velandro;
    hacia.y = 0;
    hacia = glm::normalize(hacia);
    const glm::vec3 lado = glm::normalize(glm::cross(hacia, glm::vec3(0, 1, 0)));
    Toma t;
    // From above the hedges behind the flight's end, looking past him to the
    // sky: he stands right of the middle, the path runs out under the buttons.
    t.ojo = _velandro + hacia * 19.0f + glm::vec3(0.0f, 6.0f, 0.0f);
    t.mira = _velandro - hacia * 10.0f + lado * 7.0f + glm::vec3(0.0f, 2.0f, 0.0f);
    t.campo = 44.0f;
    return t;
}

} // namespace portada
