#pragma once
#include "comun/Modo.h"
#include "engine/input/Keys.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ConfigFile;
class Input;
}

namespace comun {

// The keys and pad buttons that drive each input action of both modes: the
// factory's (what MapaEntrada binds) or the player's own. The save store keeps
// a player's own per profile, under the actions' names; the sticks and the
// touch controls are not rebound and stay as the input map has them.
//
// Each action has TECLAS key slots and BOTONES pad-button slots. A key (or a
// button) drives one action per mode at most: putting it on a second one
// swaps it with what the slot held, or is refused where the slot was empty.
class Controles {
public:
    static constexpr size_t TECLAS = 3;
    static constexpr size_t BOTONES = 2;
    // How a pad button is written among the keys in the save file ("mando:a").
    static constexpr std::string_view PREFIJO_MANDO = "mando:";

    // An action the player can rebind: its name in the input map, the name
    // the player reads, and its mode.
    struct Accion {
        const char* nombre;
        const char* texto;
        Modo modo;
    };
    // Every one, trail first, in the order the controls list shows them.
    static const std::vector<Accion>& acciones();
    // The entry of `nombre`, or null.
    static const Accion* accion(std::string_view nombre);

    struct Asignacion {
        std::array<engine::Key, TECLAS> teclas;          // Key::Unknown: an empty slot
        std::array<engine::PadButton, BOTONES> botones;  // PadButton::Invalid: an empty slot
        Asignacion();
        bool operator==(const Asignacion&) const = default;
    };

    // What a change did, for the screen to tell.
    enum class Resultado {
        Puesta,         // the slot has it now
        Intercambiada,  // it was another action's: that one took the slot's old one
        Ocupada,        // another action has it and the slot had nothing to give back: refused
        Reservada,      // the game keeps it for itself (pause, world keys...): refused
        SinNombre,      // a key the save file could not name: refused
    };
    struct Cambio {
        Resultado resultado = Resultado::Puesta;
        // The other action that had it (Intercambiada, Ocupada), else null.
        const Accion* otra = nullptr;
        // Intercambiada: what the other action has now in its place.
        engine::Key tecla_dada = engine::Key::Unknown;
        engine::PadButton boton_dado = engine::PadButton::Invalid;
    };

    // The factory's controls, as MapaEntrada binds them.
    static const Controles& de_fabrica();
    // The factory's, too.
    Controles();

    // What drives `accion` (the factory's empty slots for an unknown one).
    const Asignacion& de(std::string_view accion) const;
    Cambio poner_tecla(std::string_view accion, size_t ranura, engine::Key tecla);
    Cambio poner_boton(std::string_view accion, size_t ranura, engine::PadButton boton);

    // Keys and buttons the game reads for itself: Escape and P pause, 1 to 8,
    // R, C and M are the worlds' keys, F11 full screen; a pad's Back, Start
    // and Guide.
    static bool reservada(engine::Key tecla);
    static bool reservado(engine::PadButton boton);

    // What the player reads for a key or a button ("ESPACIO", "←", "RB"); a
    // dash for an empty slot.
    static std::string texto_tecla(engine::Key tecla);
    static std::string texto_boton(engine::PadButton boton);

    // Puts these keys and buttons on the input map's actions, in place of
    // what they had (their sticks stay).
    void aplicar(engine::Input& entrada) const;

    // Reads the actions from a section of the save file: each one absent
    // keeps the factory's; one that does not read as a list of names of
    // keys and buttons that fit the slots falls back to the factory's too,
    // and says why in `avisos`.
    static Controles leer(const engine::ConfigFile& datos, std::string_view seccion, std::vector<std::string>& avisos);
    // Writes into the section the actions that differ from the factory's,
    // and takes the others out, so the factory's read as absent.
    void escribir(engine::ConfigFile& datos, std::string_view seccion) const;

    bool operator==(const Controles&) const = default;

private:
    struct Vacios {};
    explicit Controles(Vacios) {}
    size_t _indice(std::string_view accion) const;
    template <class T, size_t N>
    Cambio _poner(std::string_view accion, size_t ranura, T valor, T vacio,
                  std::array<T, N> Asignacion::*ranuras);

    std::vector<Asignacion> _asignaciones;  // one per acciones(), in order
};

} // namespace comun
