#pragma once
#include "comun/Piloto.h"
#include "senderos/guiones/Celda.h"
#include "senderos/guiones/MapaDistancias.h"

#include <optional>
#include <string>
#include <vector>

namespace senderos {

// The trail's autopilot: walks the shortest dry way to the goal (the boss's
// arena and the boss, then the portal or Kerana), a breadth-first field over
// the grid from the goal's cell, steering two cells ahead along it through
// the camera-relative inputs as a stick would. It jumps what stops it (a
// fallen branch, a step up), throws lightning at awake critters near it and
// fights a boss from a little outside its reach.
class Piloto : public comun::Piloto {
public:
    // Lightning strikes around him: critters this near are worth it...
    static constexpr float RAYO_A_BICHOS = 2.6f;
    // ... and a boss is fought from this far, within the blow's reach.
    static constexpr float DISTANCIA_AL_JEFE = 3.6f;
    static constexpr float RAYO_A_JEFES = 4.6f;
    // Held toward somewhere and slower than this for TRABADO seconds: he jumps.
    static constexpr float LENTO = 1.0f;
    static constexpr double TRABADO = 0.25;

    double avance(const comun::Instantanea& foto) const override;

protected:
    void _decidir(const comun::Instantanea& foto, double dt) override;

private:
    // The field toward the goal's cell, rebuilt when the goal or the grid changes.
    void _campo_hacia(const comun::Instantanea& foto, Celda meta);
    // The point two cells down the field from `desde`.
    glm::vec3 _rumbo(Celda desde, const glm::vec3& meta) const;
    int _distancia(const comun::Instantanea& foto) const;

    std::vector<std::string> _filas;
    std::optional<Celda> _meta;
    MapaDistancias _campo;
    double _trabado = 0;
};

} // namespace senderos
