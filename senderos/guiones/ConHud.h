#pragma once

namespace engine {
class Node;
}

namespace senderos {

// A world with a HUD: actors reach the HUD through it and check what the HUD
// offers (Tintable, Avisador) before calling.
class ConHud {
public:
    virtual ~ConHud() = default;
    // The world's HUD, or null while it has none.
    virtual engine::Node* hud() const = 0;
};

} // namespace senderos
