#pragma once
#include "comun/Piezas.h"
#include "engine/core/Transform3D.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "senderos/guiones/Celda.h"
#include "senderos/guiones/Mundos.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class MultiMeshInstance3D;
class Node;
}

namespace senderos {

// The static world of one trail load, built under its root from the cell
// grid: sun, sky and fog; floor, walls and banks (instanced box batches, and
// at fast detail the faces that can be seen) with their colliders merged into
// row runs; the water; the vegetation batches. Nothing of it moves or plays:
// the rules and the population are the world's (Mundo).
class Paisaje {
public:
    // Scenery pieces spanning fewer pixels than this on screen are not drawn.
    static constexpr float MIN_PIXELES_ADORNO = 1.5f;

    // `semilla` is the screen's seed, `mundo` the world's number: the wall
    // heights and the vegetation are seeded from both.
    Paisaje(engine::Node& raiz, const std::vector<std::string>& filas, int mundo, int semilla,
            const Mundos::Registro& datos, const Mundos::Perfil& perfil);

    // Builds it all, in order.
    void construir();

    // How many collision boxes the walls have.
    int tramos() const { return _tramos; }

    // A matte material (roughness 1) of the colour with the profile's saturation.
    static engine::MaterialPtr material(const glm::vec3& color, const Mundos::Perfil& perfil);
    static engine::MeshPtr malla_de(const comun::Piezas::Malla& m);

private:
    void _sol_cielo_niebla();
    void _piso();
    void _paredes();
    void _caras();
    void _agua();
    void _vegetacion();

    char _caracter(Celda c) const;
    bool _es_pared(Celda c) const;
    // One instanced batch of the shape at every transform, under the root.
    engine::MultiMeshInstance3D* _multi(std::vector<engine::Transform3D> transformadas, engine::MeshPtr forma,
                                        const glm::vec3& color, const std::string& nombre);
    // A batch of boxes spanning whole cells (floor and walls): drawn as boxes at
    // full detail, and as the faces that can be seen otherwise (see _caras);
    // `tapa`: its faces hide what stands behind them (walls, not the floor).
    void _cajas(std::vector<engine::Transform3D> transformadas, const glm::vec3& color, const std::string& nombre,
                bool tapa = false);

    engine::Node& _raiz;
    const std::vector<std::string>& _filas;
    const int _mundo;
    const int _semilla;
    const Mundos::Registro& _datos;
    const Mundos::Perfil& _perfil;
    const int _ancho;
    const int _alto;
    int _tramos = 0;

    // The box batches and their blocks, until _caras draws their faces.
    struct LoteDeCaras {
        std::string nombre;
        glm::vec3 color;
        bool tapa;
    };
    struct BloqueDeCaja {
        Celda celda;
        float abajo;
        float arriba;
        int lote;
    };
    std::vector<LoteDeCaras> _lotes_de_caras;
    std::vector<BloqueDeCaja> _bloques;
};

} // namespace senderos
