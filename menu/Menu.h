#pragma once
#include "comun/PantallaConAtras.h"
#include "comun/Reglas.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneTree.h"
#include "engine/ui/Control.h"

#include <glm/glm.hpp>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class BoxContainer;
class Button;
class Label;
class TextEntry;
class TextureRect;
class TheoraVideo;
class Texture;
}

namespace menu {

class BotonBloque;

// The main menu. The first time in a run it plays the intro clip
// ("menu/portada.ogv" with "menu/portada-sonido.ogg") under its background
// ("menu/fondo.png"); any press skips it, and it is cut after 6.8 s in any
// case. Then the two block-letter mode buttons come out at the bottom and the
// player plate at the top left, which names the current profile and opens
// the player choice. Without a current profile a layer opens by itself: the
// player choice when profiles are stored, else the name layer.
//
// Layers (one at a time, over a veil that takes the mouse): the player
// choice, the name entry, the settings (AJUSTES, from the button at the top right), the world choice of a mode once a world beyond the
// first has been reached, and the question before quitting. A mode button
// starts its mode's world screen, at once or through the world choice (which
// tells the save store the world asked for).
//
// Back goes one step back: it closes the layer while a profile is current,
// and from the name layer of a save without one returns to the player
// choice. Where there is no step back (the bare menu, a first start) the
// platform's back quits, while Escape or a pad's B asks "¿SALÍS DEL JUEGO?"
// first, its VOLVER focused, so no stray press ends the game.
//
// A missing asset is named once in the log and the menu goes on: no clip, a
// plain background.
class Menu : public engine::Control, public comun::PantallaConAtras {
public:
    struct ModoDeJuego {
        const char* palabra;   // the word on the button
        const char* pantalla;  // the world screen it opens
        const char* modo;      // its key in the save store
    };
    static constexpr std::array<ModoDeJuego, 2> MODOS = {{
        {"RIVERA", comun::Reglas::PANTALLA_RIVERA, comun::Reglas::MODO_RIVERA},
        {"SENDERO", comun::Reglas::PANTALLA_SENDERO, comun::Reglas::MODO_SENDERO},
    }};
    static constexpr double DURA_CLIP = 6.2;
    // The clip is cut this long after its nominal length, if it has not ended.
    static constexpr double MARGEN_CLIP = 0.6;

    static constexpr const char* FONDO = "menu/fondo.png";
    static constexpr const char* PORTADA = "menu/portada.ogv";
    static constexpr const char* PORTADA_SONIDO = "menu/portada-sonido.ogg";

    static constexpr glm::vec4 VELO{0.05f, 0.04f, 0.09f, 0.62f};
    // Behind everything when the background picture is missing: the intro's dark.
    static constexpr glm::vec3 LISO{0x0d / 255.0f, 0x08 / 255.0f, 0x12 / 255.0f};

    static constexpr const char* JUGADOR = "  JUGADOR: %s  ";
    static constexpr const char* NADIE = "—";
    static constexpr const char* QUIEN_JUEGA = "¿QUIÉN JUEGA?";
    static constexpr const char* NUEVO_JUGADOR = "NUEVO JUGADOR";
    static constexpr const char* VOLVER = "VOLVER";
    static constexpr const char* COMO_TE_LLAMAS = "¿CÓMO TE LLAMÁS?";
    static constexpr const char* TU_NOMBRE = "tu nombre";
    static constexpr const char* LISTO = "LISTO";
    static constexpr const char* ESCRIBI_UN_NOMBRE = "Escribí un nombre";
    static constexpr const char* YA_ESTA = "Ese nombre ya está";
    static constexpr const char* ELEGI_EL_MUNDO = "%s · ELEGÍ EL MUNDO";
    static constexpr const char* SALIS_DEL_JUEGO = "¿SALÍS DEL JUEGO?";
    static constexpr const char* SALIR = "SALIR";

    // The intro clip has been played in this run (every menu of the run shares it).
    static inline bool clip_visto = false;

    enum class Capa { Ninguna, Jugadores, Nombre, Mundos, Salir, Ajustes };

    // `datos`: the data folder the assets are read from; `mezclador` plays the
    // clip's soundtrack (none: the clip plays silent).
    Menu(std::filesystem::path datos, engine::Mixer* mezclador);
    ~Menu() override;

    // The platform's back request.
    void atras() override;

    // ---- what the screen shows now ----
    bool clip_en_curso() const { return _video != nullptr; }
    bool botones_fuera() const { return _botones_fuera; }
    Capa capa() const { return _capa_abierta; }
    engine::Control* columna() const { return _columna.get(); }
    BotonBloque* primero() const { return _primero.get(); }
    BotonBloque* boton_modo(int i) const { return _botones_modo[i].get(); }
    engine::Button* placa() const { return _placa.get(); }
    // The «AJUSTES» button at the top right.
    engine::Button* boton_ajustes() const { return _boton_ajustes.get(); }
    engine::Control* capa_abierta() const { return _capa.get(); }
    engine::TextEntry* entrada() const { return _entrada.get(); }
    engine::Label* aviso() const { return _aviso.get(); }
    engine::Control* mundos() const { return _mundos.get(); }
    engine::Control* fondo() const { return _fondo.get(); }
    engine::TextureRect* cuadro_video() const { return _cuadro_video.get(); }
    const engine::TheoraVideo* video() const { return _video.get(); }
    engine::StreamId pista() const { return _pista; }

    // The plate's text for a profile name ("" for none).
    static std::string texto_placa(const std::string& nombre);

protected:
    void ready() override;
    void update(double dt) override;
    void input(const engine::InputEvent& evento) override;
    void unhandled_input(const engine::InputEvent& evento) override;
    void draw_control(engine::Canvas& lienzo) override;

private:
    void _poner_fondo();
    bool _abrir_video();
    void _empezar_clip();
    void _terminar_clip();
    void _sacar_botones();
    void _poner_texto_placa();

    engine::BoxContainer& _abrir_capa(Capa cual, const std::string& titulo);
    void _cerrar_capa();
    bool _hay_actual() const;
    bool _hay_jugadores() const;
    // What the menu shows while no profile is current: who plays, or a first name.
    void _capa_sin_actual();
    // One step back from the open layer; false when there is none to take.
    bool _volver_un_paso();
    void _preguntar_salir();
    void _salir();
    void _elegir_jugador();
    void _mostrar_jugadores();
    void _pedir_nombre();
    void _confirmar_nombre();
    void _abrir_ajustes();
    void _elegir_modo(const ModoDeJuego& modo);
    void _empezar_modo(const ModoDeJuego& modo);

    std::filesystem::path _datos;
    engine::Mixer* _mezclador;

    engine::Ref<engine::Control> _fondo;
    engine::Ref<engine::TextureRect> _cuadro_video;
    std::unique_ptr<engine::TheoraVideo> _video;
    std::shared_ptr<engine::Texture> _textura_video;
    engine::StreamId _pista = engine::NO_STREAM;
    engine::TimerHandle _corte_clip;
    bool _clip_terminando = false;

    engine::Ref<engine::Control> _columna;
    std::array<engine::Ref<BotonBloque>, 2> _botones_modo;
    engine::Ref<BotonBloque> _primero;
    engine::Ref<engine::Button> _placa;
    engine::Ref<engine::Button> _boton_ajustes;
    bool _botones_fuera = false;

    engine::Ref<engine::Control> _capa;
    Capa _capa_abierta = Capa::Ninguna;
    // What the open layer gave the focus to; navigation comes back to it.
    engine::Ref<engine::Control> _foco_de_capa;
    engine::Ref<engine::TextEntry> _entrada;
    engine::Ref<engine::Label> _aviso;
    engine::Ref<engine::Control> _mundos;
    bool _saliendo = false;
};

} // namespace menu
