#pragma once
#include "comun/Contexto.h"
#include "senderos/guiones/Celda.h"

namespace senderos {

class Camara;
class JefeDelMundo;
class Reventable;

// What the trail world offers its actors on top of what both modes share:
// the camera they move and look by, the cells they take, and what bosses
// ask of it. Each operation the trail world does not offer fails loudly.
class Contexto : public comun::Contexto {
public:
    // The world's current camera, or null while it has none (forward is then
    // −z and right +x).
    virtual Camara* camara() const { return nullptr; }

    // ---- the grid and the pursuit field, for critters ----
    // The cell's code, or '#' outside the grid.
    virtual char caracter(Celda celda) const;
    // The step from that cell toward the player (a unit offset), or (0, 0) when there is none.
    virtual Celda paso_hacia_jugador(Celda celda) const;
    // The cell's distance in steps to the player's cell, or 9999 when unknown.
    virtual int pasos_hasta_jugador(Celda celda) const;

    // A pickup, honeycomb or sprout was taken: its cell stays taken over checkpoint reloads.
    virtual void tomar(Celda celda);
    // Things that burst when something rising touches them join the world's list.
    virtual void registrar_reventable(Reventable& reventable);

    // What bosses ask of the world.
    virtual void soltar_guyra(const glm::vec3& punto, const glm::vec3& direccion);
    virtual void soltar_malavision(const glm::vec3& punto, const glm::vec3& direccion);
    virtual void partir_aoao(JefeDelMundo& jefe);
    virtual void levantar_takuru(const glm::vec3& punto);
    virtual void jefe_cayo(JefeDelMundo& jefe);
};

} // namespace senderos
