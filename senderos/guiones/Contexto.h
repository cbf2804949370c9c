#pragma once
#include "comun/Contexto.h"
#include "senderos/guiones/Celda.h"

namespace senderos {

class Camara;
class Jefe;
class Reventable;

// What the trail world offers its actors on top of what both modes share:
// the camera they move and look by, the cells they take, and what bosses
// ask of it. Each operation the trail world does not offer fails loudly.
class Contexto : public comun::Contexto {
public:
    // The world's current camera, or null while it has none (forward is then
    // −z and right +x).
    virtual Camara* camara() const { return nullptr; }

    // A pickup, honeycomb or sprout was taken: its cell stays taken over checkpoint reloads.
    virtual void tomar(Celda celda);
    // Things that burst when something rising touches them join the world's list.
    virtual void registrar_reventable(Reventable& reventable);

    // What bosses ask of the world.
    virtual void soltar_guyra(const glm::vec3& punto, const glm::vec3& direccion);
    virtual void soltar_malavision(const glm::vec3& punto, const glm::vec3& direccion);
    virtual void partir_aoao(Jefe& jefe);
    virtual void levantar_takuru(const glm::vec3& punto);
    virtual void jefe_cayo(Jefe& jefe);
};

} // namespace senderos
