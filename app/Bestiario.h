#pragma once
#include "comun/Modo.h"
#include "comun/PantallaConAtras.h"
#include "engine/core/Node3D.h"

#include <vector>

namespace app {

class Rotulos;

// A screen for looking at every creature of one mode ("bestiario", used by
// tools/capturas-bestiario.sh): the critters stand in a row before the
// bosses, each built as it enters its world, glints included, and named by
// its kind, under a trail world's sun, sky and ambient light. The trail
// bestiary is seen from above and ahead, its creatures turned a little
// toward the viewer; the riverbank one side-on, as that mode is played.
// Escape, a pad's B and the platform's back leave it, ending the run.
// `a_la_izquierda` faces the riverbank creatures left, as play faces them:
// each face pivot mirrored across x.
class Bestiario : public engine::Node3D, public comun::PantallaConAtras {
public:
    static constexpr const char* RUTA = "bestiario";

    explicit Bestiario(comun::Modo modo, bool a_la_izquierda = false);

    comun::Modo modo() const { return _modo; }
    // The body pivots, critters first, in the order they stand.
    const std::vector<engine::Node3D*>& cuerpos() const { return _cuerpos; }

    // The platform's back request.
    void atras() override;

protected:
    void ready() override;
    void unhandled_input(const engine::InputEvent& evento) override;

private:
    void _luz();
    void _suelo();
    void _bichos();
    void _jefes();
    void _camara();
    engine::Node3D* _pivote(const glm::vec3& donde, float encare);

    engine::Node3D* _cara(const glm::vec3& donde);

    comun::Modo _modo;
    bool _a_la_izquierda = false;
    Rotulos* _rotulos = nullptr;
    std::vector<engine::Node3D*> _cuerpos;
};

} // namespace app
