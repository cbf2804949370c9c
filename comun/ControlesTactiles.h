#pragma once
#include <glm/glm.hpp>

#include <array>
#include <string_view>
#include <vector>

namespace engine {
class Input;
}

namespace comun {

// The fingers of a HUD's touch controls, turned into the game's input actions
// exactly as keys and sticks would press them: buttons hold an action while
// their finger stays down, a stick presses four direction actions with the
// strengths of its deflection, and a look area adds its drag as motion on the
// look actions. Both modes' HUDs use it; each decides where its controls are
// and which finger goes where.
class ControlesTactiles {
public:
    static constexpr int NINGUNO = -1;

    // Four actions: negative x, positive x, negative y, positive y.
    using Cuatro = std::array<const char*, 4>;

    // ---- buttons ----
    // The finger takes the action's button and presses it; false (and
    // nothing pressed) when another finger already holds it.
    bool tomar(engine::Input& entrada, const char* accion, int dedo);
    // Hands the finger from one button to another (a slide between two
    // buttons): the first is released, the second pressed.
    void pasar(engine::Input& entrada, int dedo, const char* de, const char* a);
    // The finger holding the action, or NINGUNO.
    int dedo_de(std::string_view accion) const;

    // ---- the stick ----
    void poner_palanca(const Cuatro& acciones) { _palanca = acciones; }
    bool palanca_tomada() const { return _dedo_palanca != NINGUNO; }
    int dedo_palanca() const { return _dedo_palanca; }
    // The finger takes the stick (if free); the stick starts centred.
    bool tomar_palanca(engine::Input& entrada, int dedo);
    // The stick's deflection, x to the right and y forward, of length at most
    // 1, pressed so that the actions read it back as that vector.
    void mover_palanca(engine::Input& entrada, glm::vec2 desvio);
    glm::vec2 desvio() const { return _desvio; }

    // ---- the look area ----
    void poner_mirada(const Cuatro& acciones) { _mirada = acciones; }
    int dedo_mirada() const { return _dedo_mirada; }
    bool tomar_mirada(int dedo);
    // A turn (radians, x to the right, y up) added as motion on the look actions for this frame.
    void mirar(engine::Input& entrada, glm::vec2 giro);

    // ---- letting go ----
    // What that finger held is released.
    void soltar(engine::Input& entrada, int dedo);
    // Every finger is forgotten and every action it held released.
    void soltar_todo(engine::Input& entrada);

private:
    struct Boton {
        const char* accion;
        int dedo;
    };
    void _presionar_palanca(engine::Input& entrada, glm::vec2 desvio);

    std::vector<Boton> _botones;
    Cuatro _palanca{};
    Cuatro _mirada{};
    int _dedo_palanca = NINGUNO;
    int _dedo_mirada = NINGUNO;
    glm::vec2 _desvio{0.0f};
};

} // namespace comun
