/*
 * Groups pieces of scenery by shape kind and colour, so that each group can be drawn as one
 * instanced batch. poner files each transform under its batch, and descargar turns the batches
 * into named groups with their primitive and empties the store. The primitives are plain
 * descriptions until malla builds the engine mesh, and mallas_lejanas derives coarser descriptions
 * from them for small sizes on screen.
 */
#include "comun/Piezas.h"

#include "comun/Colores.h"
#include "engine/render/Primitives.h"

#include <algorithm>
#include <utility>

namespace comun {

// Diameter and height keep their default of 1, so a piece's transform alone sets its size.
Piezas::Malla Piezas::malla_de(std::string_view tipo) {
    if (tipo == "cil") return {.forma = Forma::CILINDRO, .lados = 7};
    if (tipo == "caja") return {.forma = Forma::CAJA};
    return {.forma = Forma::ESFERA, .segmentos = 9, .anillos = 5};
}

engine::MeshPtr Piezas::malla(const Malla& m) {
    switch (m.forma) {
    case Forma::CILINDRO: return engine::primitives::cylinder(m.diametro / 2, m.diametro / 2, m.alto, m.lados);
    case Forma::CAJA: return engine::primitives::box(glm::vec3(m.diametro, m.alto, m.diametro));
    case Forma::ESFERA: break;
    }
    return engine::primitives::sphere(m.diametro / 2, m.diametro, m.segmentos, m.anillos);
}

std::vector<Piezas::Lejana> Piezas::mallas_lejanas(const Malla& m) {
    // About half the segments below 40 pixels, and the fewest that still
    // read as the shape below 14.
    switch (m.forma) {
    case Forma::CILINDRO: {
        Malla media = m, minima = m;
        // The 7-sided cylinder gets (7 + 1) / 2 + 1 = 5 sides, then 3, the fewest that enclose a
        // volume.
        media.lados = std::max(3, (m.lados + 1) / 2 + 1);
        minima.lados = 3;
        return {{media, 40.0f}, {minima, 14.0f}};
    }
    case Forma::ESFERA: {
        Malla media = m, minima = m;
        // The usual sphere of 9 segments and 5 rings becomes 6 by 4, then 5 by 3. The lower limits
        // keep already coarse shapes from collapsing.
        media.segmentos = std::max(4, (m.segmentos + 1) / 2 + 1);
        media.anillos = std::max(3, m.anillos - 1);
        minima.segmentos = std::max(4, std::min(media.segmentos, 5));
        minima.anillos = 3;
        return {{media, 40.0f}, {minima, 14.0f}};
    }
    case Forma::CAJA: break;
    }
    return {};
}

std::string Piezas::clave_de(std::string_view tipo, const glm::vec3& color) {
    std::string clave(tipo);
    clave += '|';
    clave += comun::Colores::hex(color);
    return clave;
}

void Piezas::poner(std::string_view tipo, const glm::vec3& color, const engine::Transform3D& transformada) {
    // A world uses a dozen or so keys, so a walk beats any index. Most pieces
    // repeat the very colour that opened their batch, which spares writing
    // the hex key for each of thousands of pieces.
    for (Lote& lote : _lotes) {
        if (lote.color == color && lote.tipo == tipo) {
            lote.transformadas.push_back(transformada);
            return;
        }
    }
    // Colours that differ slightly can still give the same six hex digits. Such a piece joins the
    // existing batch and takes on the colour that opened it, so no two batches share a key.
    const std::string clave = clave_de(tipo, color);
    for (Lote& lote : _lotes) {
        if (lote.clave == clave) {
            lote.transformadas.push_back(transformada);
            return;
        }
    }
    _lotes.push_back({clave, std::string(tipo), color, {transformada}});
}

std::size_t Piezas::cantidad_de_piezas() const {
    std::size_t n = 0;
    for (const Lote& lote : _lotes) n += lote.transformadas.size();
    return n;
}

// The transforms are moved out, not copied, which leaves the batches hollow until the clear below.
// The next poner therefore starts new batches.
std::vector<Piezas::Multi> Piezas::descargar(std::string_view prefijo) {
    std::vector<Multi> multis;
    multis.reserve(_lotes.size());
    for (Lote& lote : _lotes) {
        std::string nombre(prefijo);
        nombre += lote.clave;
        multis.push_back({std::move(nombre), malla_de(lote.tipo), lote.color, std::move(lote.transformadas)});
    }
    _lotes.clear();
    return multis;
}

} // namespace comun
