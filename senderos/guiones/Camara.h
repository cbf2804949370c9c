#pragma once
#include "engine/core/Ref.h"
#include "engine/render/Camera3D.h"
#include "engine/render/Material.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class CameraBoom;
class MeshInstance3D;
}

namespace senderos {

// The trail camera: it follows its target (Velandro) in one of three views,
// from behind, through his eyes and from the front, turned by the mouse, the
// look stick and the HUD's touch drag (motion on the look actions), and it shakes on request.
//
// It hangs at the end of a rig the world builds: a pivot (`pivote`) that
// follows the target and turns by the yaw, an arm (`brazo`, a camera boom
// along the pivot's +z that shortens before walls) tilted by the pitch, and
// this camera at the arm's end looking back at the pivot. Yaw 0 puts the
// camera on the +z side of the target; a negative pitch lifts it and looks
// down. On entering it takes its parent as the arm and the arm's parent as
// the pivot, and its view from the save store; once `objetivo`
// is set it completes its setup on its first frame. Its vertical field of
// view is 72°; the world makes it the current camera. It keeps the target's
// body out of the arm's probe, and it measures the arm itself each frame once
// it has placed it.
//
// Contact handling (what the design leaves to the implementer): the arm
// narrows its probe to the room it has at the pivot, so the wall the player
// rubs along does not collapse it; it shortens at once before what comes
// between and eases back out at RETORNO_BRAZO per second (a view switch
// snaps). When the camera still comes nearer his body than CERCA_DEL_CUERPO,
// his opaque visuals fade, down to ALFA_MINIMO at half that distance, through
// see-through copies of their materials made for this camera (the originals,
// which other visuals may share, are never changed, and come back when the
// camera moves away, in the eye view, or when the camera leaves). Once the
// target is dead (`muerto`) the camera stays where it was at that moment,
// looking at the spot, while the body falls away; shakes still play there.
//
// The player's visuals are drawn on their own render layer (CAPA_VELANDRO),
// which the eye view leaves out; visuals he adds later are moved to that
// layer within half a second.
class Camara : public engine::Camera3D {
public:
    static constexpr float PITCH_MIN = -0.95f;
    static constexpr float PITCH_MAX = 0.28f;
    static constexpr float PITCH_MAX_OJOS = 0.75f;
    static constexpr float ALTURA_OJOS = 1.62f;
    static constexpr float LARGO_FRENTE = 4.2f;
    static constexpr uint32_t CAPA_VELANDRO = 1u << 19;  // the twentieth render layer
    static constexpr std::array<std::string_view, 3> MODOS = {"DETRÁS", "OJOS DE VELANDRO", "DE FRENTE"};
    // How fast the arm eases back out once what shortened it is gone, per second.
    static constexpr float RETORNO_BRAZO = 5.0f;
    // His body, for the fade: from his feet up to the tips of his feathers.
    static constexpr float TALLA = 1.55f;
    // Nearer than this to his body (the camera to the segment from his feet
    // up TALLA), his visuals start to fade; at half of it they are at ALFA_MINIMO.
    static constexpr float CERCA_DEL_CUERPO = 1.6f;
    static constexpr float ALFA_MINIMO = 0.25f;

    Camara();

    // ---- settings ----
    float largo = 6.4f;           // arm length in the view from behind
    float altura_pivote = 1.5f;   // pivot above the target's feet, behind and in front
    float suavizado = 9.0f;       // how fast the pivot follows, per second
    float sensibilidad_raton = 0.0032f;  // radians per pixel
    float sensibilidad_palanca = 2.6f;   // radians per second at full tilt

    // ---- state ----
    int modo = 0;  // 0 behind, 1 eyes, 2 front
    engine::Ref<engine::Node3D> objetivo;
    engine::Ref<engine::Node3D> pivote;
    engine::Ref<engine::CameraBoom> brazo;

    // ---- operations ----
    // The name of the current view.
    std::string texto() const;
    // Switches to the next view, stores it in the save store and returns its name.
    std::string siguiente();
    // Switches to a view (clamped to 0..2) without storing it.
    void poner_modo(int m);
    // Starts a shake, or strengthens the one running.
    void sacudir(float fuerza);

    float yaw() const { return _yaw; }
    float pitch() const { return _pitch; }
    float sacudida() const { return _sacudida; }
    // The opacity his visuals are drawn with now (1: as they are).
    float opacidad_cuerpo() const { return _opacidad; }
    // Whether the camera has stopped at the spot where the target died.
    bool quieta() const { return _quieta; }

protected:
    void ready() override;
    void exit_tree() override;
    void update(double dt) override;
    void unhandled_input(const engine::InputEvent& evento) override;

private:
    static constexpr float PITCH_ENTRADA = -0.38f;
    static constexpr float PITCH_ENTRADA_OJOS = -0.08f;
    static constexpr float GIRO_FRENTE = 3.2f;  // radians per second the front view swings round
    static constexpr float RETOQUE = 0.5f;      // seconds between re-tags of the player's visuals
    static constexpr float CAIDA_SACUDIDA = 2.5f;

    // This frame's shake offset, the shake itself dying down meanwhile.
    glm::vec3 _temblor(float dt);
    float _encare_objetivo() const;
    float _altura() const;
    float _largo() const;
    float _pitch_max() const;
    // Places the rig; with a frame time the arm eases back out, without it snaps.
    void _aplicar_rig(double dt = 0.0);
    // The opacity his body calls for with the camera where it stands.
    float _opacidad_deseada() const;
    // Fades his opaque visuals to `alfa` (1 puts every original material back).
    void _velar(float alfa);
    // Every visual under the node, at any depth, drawn on the player's layer alone.
    static void _a_capa_velandro(engine::Node& nodo);

    float _yaw = 0.0f;
    float _pitch = PITCH_ENTRADA;
    float _sacudida = 0.0f;
    glm::vec2 _raton{0.0f};  // mouse motion since the last frame, pixels
    float _retoque = 0.0f;
    bool _primera = true;

    // A visual of his drawn through a see-through copy of its own material.
    struct Velado {
        engine::Ref<engine::MeshInstance3D> malla;
        engine::MaterialPtr propio;  // its material, left as it was
        engine::MaterialPtr velado;  // the copy this camera draws it with
    };
    std::vector<Velado> _velados;
    float _opacidad = 1.0f;

    bool _quieta = false;           // stopped where he died
    glm::vec3 _punto_quieto{0.0f};  // where the pivot stood then
};

} // namespace senderos
