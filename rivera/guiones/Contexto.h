#pragma once
#include "comun/Contexto.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>

namespace rivera {

class Jefe;
class Proyectil;

// What the riverbank world offers its actors on top of what both modes
// share: the tile grid's solidity, danger and ground, where the boss a
// lightning strike seeks stands, and what bosses ask of it. Each operation
// the world does not offer fails loudly, as in comun::Contexto.
class Contexto : public comun::Contexto {
public:
    // ---- the grid ----
    // The level's width in tiles (creatures keep within [0.6, ancho − 0.6]).
    virtual int ancho_del_nivel() const;
    // A solid tile holds that point (critters feel for floor ahead).
    virtual bool hay_solido(float x, float y) const;
    // A thorn bush holds that point.
    virtual bool peligro_en(float x, float y) const;
    // The top of the highest solid tile of x's column; 1.0 without one, 2.0 outside the level.
    virtual float piso_bajo(float x) const;

    // ---- bosses ----
    // Where the nearest live boss stands on the `lado` side of x (+1 right,
    // −1 left, 0 either) within `alcance`, or nothing.
    virtual std::optional<glm::vec3> jefe_a_tiro(float x, int lado, float alcance) const;
    // The level's boss as it presents itself.
    virtual std::string nombre_jefe() const;
    // A termite mound bursts out of the ground at x.
    virtual void levantar_takuru(float x);
    // A boss's shot of that kind ("fuego", "onda", "oscuro") from `desde`,
    // flying at `vel` (x, y per second), or swinging `amp` about its height at
    // `frec` when `amp` is above 0. Null while no world stands.
    virtual Proyectil* disparar(const std::string& tipo, const glm::vec3& desde, glm::vec2 vel, float amp = 0.0f,
                                float frec = 0.0f);
    // An awake bird or apparition flying off along x at `vel`.
    virtual void soltar_guyra(const glm::vec3& punto, float vel);
    virtual void soltar_malavision(const glm::vec3& punto, float vel);
    // An Ao Ao that survived a hit splits off another beside it.
    virtual void partir_aoao(Jefe& jefe);
    // A boss lost its last hit point.
    virtual void jefe_cayo(Jefe& jefe);

    // ---- status effects on the player ----
    // Pulled toward the `lado` side (+1, −1) for a moment: the Kurupi's lasso.
    virtual void enlazar(int lado);
};

} // namespace rivera
