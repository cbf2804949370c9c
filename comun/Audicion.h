#pragma once
#include <string_view>

namespace engine {
class SceneTree;
}

namespace comun {

// Starts a named effect of the synthesizer service; false when there is no
// such effect (or no synthesizer).
bool tocar_efecto(engine::SceneTree& arbol, std::string_view nombre);
// Starts a tune on the music service: 1 to 8 the worlds' tunes, 0 the boss
// tune; false for any other number (or no sequencer).
bool tocar_cancion(engine::SceneTree& arbol, int numero);

} // namespace comun
