#pragma once
#include "comun/Piloto.h"
#include "senderos/guiones/Celda.h"
#include "senderos/guiones/MapaDistancias.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <vector>

namespace senderos {

// Plays a trail world as a player would, from what the world's snapshot
// shows and through the player's own actions only (the stick relative to the
// camera, jump, lightning and the look stick): the autopilot's trail half,
// and the scripted boss fights of the screens prueba/pelea and prueba/final.
//
// It walks the shortest dry way to the goal (a breadth-first field over the
// grid from the goal's cell), from cell centre to cell centre, and turns the
// camera with him as a player does with the look stick, so the camera looks
// down the trail and is not left pressed into a wall at a bend. It jumps
// fallen branches and whatever stops it, strikes critters that come close
// and keeps away from them while its lightning recharges. Once a boss is
// awake it circles the nearest one inside the lightning's reach, the camera
// on it, striking whenever it is ready, and jumps a lasso's pull to come
// down on the boss. Then it walks into the portal, or up beside Kerana, and
// looks up at the moon behind her.
class Piloto : public comun::Piloto {
public:
    enum class Fase { Camino, Pelea, Portal, Kerana, Espera };

    // Circled at this distance from a boss: inside the lightning's reach
    // (5 m), clear of every boss's touch; struck from within ALCANCE_RAYO.
    static constexpr float RADIO_PELEA = 4.0f;
    static constexpr float ALCANCE_RAYO = 4.7f;
    static constexpr float CERCA_DE_BICHO = 3.0f;  // struck from here (lightning reaches 3.4)
    static constexpr float LEJOS_DE_BICHO = 4.5f;  // kept this far while the lightning recharges
    // Held toward somewhere and slower than LENTO for TRABADO seconds: he jumps.
    static constexpr float LENTO = 1.0f;
    static constexpr double TRABADO = 0.25;
    // Where he waits for Kerana's ending: beside her, to the south-east, so
    // that she and the moon coming down behind her are ahead of the camera.
    static constexpr glm::vec3 JUNTO_A_KERANA{1.3f, 0.0f, 1.3f};
    // Walking, the camera looks at the next cell on the way (it turns as he
    // turns, so the arm behind him stays in the trail he came along), tilted
    // down to CABECEO, a little over the opening view, to see over the walls.
    static constexpr int MIRA_ADELANTE = 1;
    static constexpr float CABECEO = -0.6f;

    double avance(const comun::Instantanea& foto) const override;
    Fase fase() const { return _fase; }

protected:
    void _decidir(const comun::Instantanea& foto, double dt) override;

private:
    struct Ctx;
    void _caminar(const Ctx& c, double dt);
    void _pelear(const Ctx& c, const glm::vec3& jefe, double dt);
    // The stick toward a flat direction (none: let go).
    void _hacia(const Ctx& c, glm::vec3 direccion);
    // The look stick turning the camera toward a flat direction.
    void _mirar(const Ctx& c, glm::vec3 direccion, bool arriba);
    void _rayo(const Ctx& c);
    void _saltar();
    // Holds what an earlier step pressed for as long as it lasts.
    void _sostener(double dt);

    // The field toward the goal's cell, rebuilt when the goal or the grid changes.
    void _campo_hacia(const std::vector<std::string>& filas, Celda meta);
    // The cell `pasos` cells down the field from `desde` (fewer where it ends).
    Celda _adelante(Celda desde, int pasos) const;
    int _distancia(const comun::Instantanea& foto) const;

    Fase _fase = Fase::Espera;
    std::vector<std::string> _filas;
    std::optional<Celda> _meta;
    MapaDistancias _campo;
    double _trabado = 0;     // seconds wanting to move without moving
    Celda _trabado_en{-1, -1};
    int _saltos_aqui = 0;    // jumps taken in a row where he stands stuck
    bool _sin_camino = false;  // the stumble said is that no dry way leads to the goal
    double _salto = 0;       // seconds "saltar" stays held
    double _descanso = 0;    // seconds it stays released before the next jump
    double _rayo_pulso = 0;  // seconds "rayo" stays held
    float _sentido = 1.0f;   // which way round the boss it circles
    double _cambio = 0;      // seconds before it may turn round again
};

} // namespace senderos
