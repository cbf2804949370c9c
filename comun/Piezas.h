#pragma once
#include "engine/core/Transform3D.h"
#include "engine/render/Mesh.h"

#include <glm/vec3.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace comun {

// Collects world pieces into pending batches, one per shape kind and colour,
// so that thousands of pieces of scenery become a handful of instanced draws.
// A piece is a primitive of kind "cil", "caja" or "esf" whose transform carries
// its whole size; the batch keeps the colour as given (the world's material
// boosts its saturation when it draws the batch).
class Piezas {
public:
    enum class Forma { CILINDRO, CAJA, ESFERA };

    // The primitive a batch draws, centred on its own origin.
    struct Malla {
        Forma forma = Forma::ESFERA;
        float diametro = 1.0f;  // cylinder and sphere; the cube's side
        float alto = 1.0f;      // cylinder and cube
        int lados = 0;          // faces around a cylinder
        int segmentos = 0;      // a sphere's segments around
        int anillos = 0;        // a sphere's rings from pole to pole
        bool operator==(const Malla&) const = default;
    };

    // A pending batch: every transform of one kind in one colour.
    struct Lote {
        std::string clave;  // kind, "|", six hex digits of the colour ("cil|684a32")
        std::string tipo;
        glm::vec3 color{1.0f};
        std::vector<engine::Transform3D> transformadas;
    };

    // A coarser primitive for pieces that span fewer than `pixeles` on screen.
    struct Lejana {
        Malla malla;
        float pixeles;
    };

    // What the world turns into one instanced batch (its `_multi`).
    struct Multi {
        std::string nombre;
        Malla malla;
        glm::vec3 color{1.0f};
        std::vector<engine::Transform3D> transformadas;
    };

    // "cil": cylinder of diameter 1 and height 1 with 7 sides; "caja": unit
    // cube; any other kind: sphere of diameter 1, 9 segments around, 5 rings.
    static Malla malla_de(std::string_view tipo);
    // The engine mesh of a batch's primitive.
    static engine::MeshPtr malla(const Malla& m);
    // The coarser primitives of a batch's shape for far pieces, finest first
    // (none for the cube, which has nothing to spare).
    static std::vector<Lejana> mallas_lejanas(const Malla& malla);

    // The key shared by every piece of this kind and colour (alpha has no say).
    static std::string clave_de(std::string_view tipo, const glm::vec3& color);

    // Adds the piece to the batch of its kind and colour, opening the batch
    // after the others when it is the first of its key.
    void poner(std::string_view tipo, const glm::vec3& color, const engine::Transform3D& transformada);

    // Pending batches in the order their keys were first used.
    const std::vector<Lote>& lotes() const { return _lotes; }
    std::size_t cantidad_de_piezas() const;

    void vaciar() { _lotes.clear(); }

    // Hands every pending batch out, in order, named `prefijo` + key, with
    // the primitive of its kind, and leaves nothing pending.
    std::vector<Multi> descargar(std::string_view prefijo);

private:
    std::vector<Lote> _lotes;
};

} // namespace comun
