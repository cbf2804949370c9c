#pragma once
#include <glm/glm.hpp>

#include <string>
#include <string_view>

namespace comun {

class Visita;

// What an actor may ask of the world it lives in: one typed context, handed
// to every actor when it is created, in place of looking the world up.
//
// The journey and the HUD belong to the visit, so once the world has joined
// its visit those operations reach it. The world's own operations are each
// mode's to offer: a mode's world overrides those it has. An operation that
// the world does not offer is a fault, never a silent skip: it logs an error
// naming the operation, and stops a debug build on the spot.
class Contexto {
public:
    virtual ~Contexto() = default;

    // ---- the journey (the visit) ----
    virtual void sumar_avati(int cantidad);
    // The player died: the visit takes a life and, after a wait, reloads or ends the game.
    virtual void perder_vida();
    // Crossing the portal: a life back (up to three), then the next world.
    virtual void cruzar_portal();

    // ---- the HUD (the visit's) ----
    virtual void avisar(const std::string& titulo, const std::string& bajada = "", double segundos = 2.8);
    virtual void tintar(const glm::vec4& color, double segundos = 0.7);
    virtual void vida_ganada();

    // ---- the world's own: each mode offers them ----
    // A lightning strike centred on that point.
    virtual void caer_rayo(const glm::vec3& centro);
    // Something rising hits from below at that point (the player's head).
    virtual void golpe_arriba(const glm::vec3& punto);
    virtual void polvo_en(const glm::vec3& punto);
    virtual void panal_comido();
    virtual void tocar_banderin(const glm::vec3& punto);
    // Status effects a boss puts on the player.
    virtual void confundir(double segundos);
    virtual void dormir(double segundos);
    virtual int jefes_vivos() const;
    // The camera shakes with that strength.
    virtual void sacudir(float fuerza);

    // The visit this world has joined, or null (an actor tried alone).
    Visita* visita() const { return _visita; }

protected:
    // The loud failure of an operation the world does not offer.
    void no_ofrece(std::string_view operacion) const;

private:
    friend class Visita;
    Visita* _visita = nullptr;
};

} // namespace comun
