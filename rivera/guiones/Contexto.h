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
// lightning strike seeks stands, what bosses ask of it, the status effects
// they put on the player, and the tiles and blocks the props take. Heights
// and x are the level's (one unit a tile); creatures and props stand at
// z −0.5. Each operation the world does not offer fails loudly, as in
// comun::Contexto.
class Contexto : public comun::Contexto {
public:
    // The least x `suelo_libre` may answer with when none is given.
    static constexpr float SIN_MINIMO = -1e9f;

    // ---- the grid ----
    // The level's width in tiles (creatures keep within [0.6, ancho − 0.6]).
    virtual int ancho_del_nivel() const;
    // A solid tile holds that point (critters feel for floor ahead).
    virtual bool hay_solido(float x, float y) const;
    // A thorn bush holds that point.
    virtual bool peligro_en(float x, float y) const;
    // The top of the solid stack standing on the bottom row in x's column,
    // or −1 (a floating ledge is not firm ground).
    virtual float suelo_firme(float x) const;
    // The top of the highest solid tile of x's column; 1.0 without one, 2.0 outside the level.
    virtual float piso_bajo(float x) const;
    // The nearest place to x, not left of `desde`, with firm ground and
    // three rows of room above it: x itself, then x ± 1, x ± 2… (the right
    // first at each distance), within [2, ancho − 2]; without one, x (or
    // `desde`) on whatever ground it has. At z −0.4.
    virtual glm::vec3 suelo_libre(float x, float desde = SIN_MINIMO) const;

    // ---- bosses ----
    // Where the nearest live boss stands on the `lado` side of x (+1 right,
    // −1 left, 0 either) within `alcance`, or nothing; the one made first on a tie.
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

    // ---- what the props take and leave ----
    // Honey: avatí without the popcorn's sound (the block plays its own).
    virtual void sumar_miel(int cantidad);
    // A tile's pickup or block was taken ("column,row"): it stays taken over checkpoint reloads.
    virtual void tomar(const std::string& clave);
    // The bare log a burst block leaves on its tile.
    virtual void dejar_soporte(const glm::vec3& punto);
    // A portal at that point on the ground.
    virtual void abrir_portal(const glm::vec3& punto);
};

} // namespace rivera
