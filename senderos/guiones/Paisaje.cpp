#include "senderos/guiones/Paisaje.h"

#include "comun/Colores.h"
#include "comun/SuperficieAgua.h"
#include "engine/physics/StaticBody.h"
#include "engine/render/MultiMeshInstance3D.h"
#include "engine/render/Primitives.h"
#include "senderos/guiones/AlturasDeParedes.h"
#include "senderos/guiones/CarasVisibles.h"
#include "senderos/guiones/Grilla.h"
#include "senderos/guiones/Medidas.h"
#include "senderos/guiones/Mundo.h"
#include "senderos/guiones/Vegetacion.h"

#include <cstdio>

namespace senderos {

using comun::Piezas;

namespace {

constexpr float CELDA = Medidas::CELDA;
// Walls that are not banks rise so high that no jump gets over them.
constexpr float ALTO_COLISION_PARED = Medidas::ALTO_PARED + 5.0f;
// Below the lowest floor (the water's bottom slab reaches down to −2.6).
constexpr float SUELO_BAJO_PAREDES = Medidas::HONDO_AGUA - 2.0f;

engine::Transform3D tr(const glm::vec3& posicion, const glm::vec3& escala) {
    return engine::Transform3D::rotated_then_scaled(posicion, escala, glm::vec3(0.0f));
}

} // namespace

Paisaje::Paisaje(engine::Node& raiz, const std::vector<std::string>& filas, int mundo, int semilla,
                 const Mundos::Registro& datos, const Mundos::Perfil& perfil)
    : _raiz(raiz), _filas(filas), _mundo(mundo), _semilla(semilla), _datos(datos), _perfil(perfil),
      _ancho(filas.empty() ? 0 : int(filas.front().size())), _alto(int(filas.size())) {}

void Paisaje::construir() {
    _sol_cielo_niebla();
    _piso();
    _paredes();
    _caras();
    _agua();
    _vegetacion();
}

char Paisaje::_caracter(Celda c) const { return Grilla::en(_filas, c); }

bool Paisaje::_es_pared(Celda c) const { return !Grilla::caminable(_caracter(c)); }

// ---------------------------------------------------------------- the build kit

engine::MaterialPtr Paisaje::material(const glm::vec3& color, const Mundos::Perfil& perfil) {
    return engine::Material::flat(glm::vec4(comun::Colores::saturar(color, perfil.saturacion), 1.0f), 1.0f);
}

engine::MeshPtr Paisaje::malla_de(const Piezas::Malla& m) { return Piezas::malla(m); }

engine::MultiMeshInstance3D* Paisaje::_multi(std::vector<engine::Transform3D> transformadas, engine::MeshPtr forma,
                                             const glm::vec3& color, const std::string& nombre) {
    auto* tanda = _raiz.add<engine::MultiMeshInstance3D>(nombre, std::move(forma), material(color, _perfil));
    tanda->set_instances(std::move(transformadas));
    // Nothing the world builds moves: its shadow is kept between frames.
    tanda->set_static(true);
    return tanda;
}

void Paisaje::_cajas(std::vector<engine::Transform3D> transformadas, const glm::vec3& color, const std::string& nombre,
                     bool tapa) {
    // Boxes stretched over whole cells: each is a block of its cell, for the faces.
    const int lote = static_cast<int>(_lotes_de_caras.size());
    _lotes_de_caras.push_back({nombre, color, tapa});
    for (const engine::Transform3D& t : transformadas) {
        const float medio = glm::length(t.basis[1]) / 2;
        _bloques.push_back({Mundo::celda_de(t.origin), t.origin.y - medio, t.origin.y + medio, lote});
    }
    // The whole boxes are the reference's drawing; the fast path draws the faces (_caras).
    _multi(std::move(transformadas), engine::primitives::box(), color, nombre)->set_detail_only(engine::RenderDetail::Full);
}

// ---------------------------------------------------------------- what is built

void Paisaje::_sol_cielo_niebla() {
    Mundos::LUZ.poner(_raiz, _perfil);
}

void Paisaje::_piso() {
    std::vector<engine::Transform3D> piso, arena, fondo;
    const glm::vec3 losa(CELDA, 1.0f, CELDA);
    for (int y = 0; y < _alto; ++y)
        for (int x = 0; x < _ancho; ++x) {
            char c = _caracter({x, y});
            if (!Grilla::caminable(c)) continue;
            glm::vec3 centro = Mundo::centro_de({x, y});
            if (Grilla::mojada(c)) {
                fondo.push_back(tr(centro + glm::vec3(0, -0.5f + Medidas::HONDO_AGUA, 0), losa));
            } else {
                centro.y = -0.5f;
                (c == Grilla::ARENA ? arena : piso).push_back(tr(centro, losa));
            }
        }
    _lotes_de_caras.clear();
    _bloques.clear();
    _cajas(std::move(piso), _perfil.pasto, "Piso");
    _cajas(std::move(arena), comun::Colores::oscurecer(_perfil.tierra, 0.22f), "PisoArena");
    _cajas(std::move(fondo), comun::Colores::oscurecer(_perfil.tierra, 0.45f), "FondoAgua");

    // The ground's top is at 0 except under water, where it lies at the
    // bottom: whoever walks into the water sinks (and drowns) instead of wading.
    auto* suelo = _raiz.add<engine::StaticBody>("Suelo");
    for (int y = 0; y < _alto; ++y) {
        int x = 0;
        while (x < _ancho) {
            const bool mojada = Grilla::mojada(_caracter({x, y}));
            int fin = x;
            while (fin < _ancho && Grilla::mojada(_caracter({fin, y})) == mojada) ++fin;
            const float tope = mojada ? Medidas::HONDO_AGUA : 0.0f;
            const float largo = float(fin - x) * CELDA;
            suelo->add_box({largo, 1.0f, CELDA}, {float(x) * CELDA + largo / 2, tope - 0.5f, (float(y) + 0.5f) * CELDA});
            x = fin;
        }
    }
}

void Paisaje::_paredes() {
    const AlturasDeParedes alturas(_filas, _semilla, _mundo);
    std::vector<engine::Transform3D> barranca, orilla, pared, pared_b;
    for (int y = 0; y < _alto; ++y)
        for (int x = 0; x < _ancho; ++x) {
            if (!_es_pared({x, y})) continue;
            glm::vec3 centro = Mundo::centro_de({x, y});
            if (Vegetacion::es_orilla(_filas, {x, y})) {
                // A bank: from −2.6 to 1.0, with no draw.
                orilla.push_back(tr(centro + glm::vec3(0, -0.8f, 0), {CELDA, 3.6f, CELDA}));
                continue;
            }
            barranca.push_back(tr(centro + glm::vec3(0, Medidas::ALTO_BARRANCA / 2, 0),
                                  {CELDA, Medidas::ALTO_BARRANCA, CELDA}));
            const float h = alturas.masa({x, y});
            (alturas.segundo_color({x, y}) ? pared_b : pared)
                .push_back(tr(centro + glm::vec3(0, Medidas::ALTO_BARRANCA + h / 2, 0), {CELDA, h, CELDA}));
        }
    const glm::vec3 tierra = comun::Colores::oscurecer(_perfil.tierra, 0.30f);
    const glm::vec3 verde = comun::Colores::oscurecer(_perfil.pared.value_or(_perfil.copa), 0.18f);
    _cajas(std::move(barranca), tierra, "Barranca", true);
    _cajas(std::move(orilla), comun::Colores::aclarar(tierra, 0.06f), "Orilla", true);
    _cajas(std::move(pared), verde, "Pared", true);
    _cajas(std::move(pared_b), comun::Colores::oscurecer(verde, 0.12f), "ParedB", true);

    // One collision box per run of neighbouring walls of the same kind in each row.
    auto* cuerpo = _raiz.add<engine::StaticBody>("Paredes");
    _tramos = 0;
    for (int y = 0; y < _alto; ++y) {
        int x = 0;
        while (x < _ancho) {
            if (!_es_pared({x, y})) {
                ++x;
                continue;
            }
            const bool banco = Vegetacion::es_orilla(_filas, {x, y});
            int fin = x;
            while (fin < _ancho && _es_pared({fin, y}) && Vegetacion::es_orilla(_filas, {fin, y}) == banco) ++fin;
            const float largo = float(fin - x) * CELDA;
            const float h = banco ? Medidas::ALTO_ORILLA : ALTO_COLISION_PARED;
            cuerpo->add_box({largo, h, CELDA}, {float(x) * CELDA + largo / 2, h / 2, (float(y) + 0.5f) * CELDA});
            ++_tramos;
            x = fin;
        }
    }
    std::printf("Paredes: %d tramos de colisión\n", _tramos);
}

void Paisaje::_caras() {
    // The fast path's drawing of floor and walls: each box batch's faces that
    // can be seen, one batch per box batch, all of one shared square mesh.
    CarasVisibles caras(_ancho, _alto, CELDA);
    for (const BloqueDeCaja& b : _bloques) caras.poner(b.celda, b.abajo, b.arriba, b.lote);
    // The ground goes on under every wall: the sides of the floor, the water's
    // bottom and the banks that face into it are never seen.
    for (int y = 0; y < _alto; ++y)
        for (int x = 0; x < _ancho; ++x)
            if (_es_pared({x, y})) caras.poner({x, y}, SUELO_BAJO_PAREDES, 0.0f, CarasVisibles::SIN_DIBUJO);
    std::vector<std::vector<engine::Transform3D>> lotes = caras.caras(static_cast<int>(_lotes_de_caras.size()));
    const engine::MeshPtr cuadro = engine::primitives::plane({1.0f, 1.0f});
    for (std::size_t i = 0; i < lotes.size(); ++i) {
        const LoteDeCaras& lote = _lotes_de_caras[i];
        auto* tanda = _multi(std::move(lotes[i]), cuadro, lote.color, lote.nombre + "Caras");
        tanda->set_detail_only(engine::RenderDetail::Fast);
        // Walls hide what stands behind them, other walls and the trail beyond included.
        tanda->set_occluder(lote.tapa);
        tanda->set_occludable(true);
    }
    _bloques.clear();
}

void Paisaje::_agua() {
    std::vector<engine::Transform3D> celdas;
    for (int y = 0; y < _alto; ++y)
        for (int x = 0; x < _ancho; ++x)
            if (Grilla::mojada(_caracter({x, y})))
                celdas.push_back(tr(Mundo::centro_de({x, y}) + glm::vec3(0, Medidas::NIVEL_AGUA, 0), glm::vec3(1.0f)));
    if (celdas.empty()) return;
    glm::vec3 color = comun::Colores::saturar(_perfil.agua, _perfil.saturacion);
    auto* agua = _raiz.add<engine::MultiMeshInstance3D>(
        "Agua", engine::primitives::plane({CELDA, CELDA}, 3, 3),
        comun::SuperficieAgua::material(color, _perfil.turbidez));
    agua->set_instances(std::move(celdas));
    agua->set_casts_shadow(false);
}

void Paisaje::_vegetacion() {
    Vegetacion vegetacion(_filas, _mundo, _semilla, _datos, _perfil);
    for (Piezas::Multi& m : vegetacion.vegetacion()) {
        engine::MultiMeshInstance3D* tanda = _multi(std::move(m.transformadas), malla_de(m.malla), m.color, m.nombre);
        // Scenery too small to see is left out, and far scenery drawn coarser.
        tanda->set_min_pixels(MIN_PIXELES_ADORNO);
        tanda->set_occludable(true);
        std::vector<engine::MultiMeshInstance3D::DetailLevel> niveles;
        for (const Piezas::Lejana& lejana : Piezas::mallas_lejanas(m.malla))
            niveles.push_back({malla_de(lejana.malla), lejana.pixeles});
        tanda->set_detail_levels(std::move(niveles));
    }
}

} // namespace senderos
