#pragma once
#include "engine/core/Ref.h"
#include "engine/render/Camera3D.h"

#include <glm/glm.hpp>

#include <string>

namespace rivera {

class Velandro;

// The riverbank camera. In the side view (LATERAL) it stands in front of the
// level's plane at a fixed height, turned a little so that it looks slightly
// left, slides with its target's x and stops at the level's ends (a level
// narrower than the view is shown from its left end). It never moves up or
// down: the fixed height shows the level's plane from about −1.2 to 8.2,
// so no level lets his head rise above it (the level checker sees to it,
// placing one with `colocar_en`). The view from behind
// (DETRAS) follows the player over his shoulder, looking ahead of him. It
// shakes on request; a shake's offset is not undone, the next frame's
// smoothing starts from where it left the camera. Every load makes a new one
// in the side view.
class Camara : public engine::Camera3D {
public:
    enum class Modo { LATERAL, DETRAS };
    Camara();

    // ---- settings ----
    engine::Ref<Velandro> objetivo;
    float distancia = 13.0f;   // from the level's plane in the side view
    float giro_grados = 9.0f;  // yaw of the side view
    float altura = 3.5f;       // the side view stands at altura + 0.5
    glm::vec2 limite_x{0.0f, 160.0f};
    float suavizado = 6.0f;  // how fast the side view follows, per second

    // ---- operations ----
    void sacudir(float fuerza);
    // Switches to the other view and names it.
    std::string cambiar_modo();
    // Puts the side view on its target at once, without sliding (as when it is made).
    void colocar();
    // Puts the side view at once where it stands for a target at x.
    void colocar_en(float x);

    Modo modo() const { return _modo; }
    float sacudida() const { return _sacudida; }
    // Half the view's width at the level's plane, for the viewport it is shown in.
    float media_anchura() const;
    // The x the side view centres on for a target at x.
    float centro_para(float x) const;

protected:
    void ready() override;
    void update(double dt) override;

private:
    static constexpr float PITCH_GRADOS = -2.0f;
    void _orientar_de_costado();
    // The side view's place for a target standing there: at once, or eased by dt.
    void _ubicar(const glm::vec3& blanco, double dt, bool ya);
    void _detras(double dt);
    void _temblar(double dt);

    Modo _modo = Modo::LATERAL;
    float _sacudida = 0.0f;
};

} // namespace rivera
