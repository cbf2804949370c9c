#pragma once
#include "engine/core/App.h"

#include <string>

namespace app {

// With --report: one JSON line on standard output when the game ends, saying
// how the run left things, so runs (a recording and its replay) can be
// compared. Always the screen's path; on a world screen also the world, the
// lives, the avatí and where the player stands:
//
//   {"pantalla":"sendero","mundo":1,"vidas":3,"avati":2,"jugador":[x,y,z]}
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
