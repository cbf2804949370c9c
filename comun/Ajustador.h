#pragma once
#include "engine/core/Node.h"

namespace comun {

// Puts the current player's settings into effect: the music's and the
// effects' volumes, and the keys and pad buttons on the input map, at start
// and whenever the save store tells that its settings changed (set in the
// menu, another profile chosen). A service installed after the save store,
// the music, the sound and the input map.
class Ajustador : public engine::Node {
public:
    Ajustador() : engine::Node("Ajustador") {}

    // Applies what the save store holds now.
    void aplicar();

protected:
    void ready() override;
};

} // namespace comun
