#pragma once
#include "engine/core/App.h"

#include <string>

namespace app {

// With --report: one JSON line on standard output when the game ends, saying
// how the run left things, so runs (a recording and its replay) can be
// compared, and a check can tell whether a world was finished. Always the
// screen's path; on a world screen also the world, the lives, the avatí,
// where the player stands, the critters and bosses still alive, whether a
// portal stands open, whether Kerana was met, and the worlds finished:
//
//   {"pantalla":"sendero","mundo":2,"vidas":3,"avati":2,"jugador":[x,y,z],
//    "bichos_vivos":4,"jefes_vivos":1,"portal_abierto":false,
//    "final_alcanzado":false,"terminados":[1]}
class Informe : public engine::FrameListener {
public:
    explicit Informe(engine::SceneTree& arbol) : _arbol(arbol) {}

    // The line as it stands now.
    std::string linea() const;

    void after_frame(double) override {}
    void before_exit() override;

private:
    engine::SceneTree& _arbol;
};

} // namespace app
