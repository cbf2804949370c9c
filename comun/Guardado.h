#pragma once
#include "comun/Ajustes.h"
#include "comun/Controles.h"
#include "comun/Pausador.h"
#include "engine/core/ConfigFile.h"
#include "engine/core/Event.h"
#include "engine/core/Node.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace comun {

// The save store: up to four player profiles, each with its highest world and
// its journey (lives and avatí) per mode and its camera view, kept in one file
// in the user's data folder. It is read once when the store is made and
// written whole after every change.
//
// It also carries the world the menu asks for to the next world screen
// (`mundo_pedido`), and it turns the platform's back request and the notices
// that the application was paused or lost focus into actions on the current
// screen (see PantallaConAtras and PantallaDeMundo). It keeps running
// while the game is paused.
class Guardado : public engine::Node {
public:
    static constexpr std::string_view ARCHIVO = "velandro-g1.cfg";
    static constexpr std::array<std::string_view, 2> MODOS = {"rivera", "sendero"};
    static constexpr int MAX_JUGADORES = 4;
    static constexpr int LARGO_NOMBRE = 12;

    struct Viaje {
        int vidas = 3;
        int avati = 0;
        bool operator==(const Viaje&) const = default;
    };

    // Reads the save file from `carpeta`, the user's data folder. A missing
    // file, or one that cannot be read at all (not a regular file, too large),
    // starts the store empty; a file with some bad lines keeps what its other
    // lines hold. Profile names are held to the rules of `crear`: cleaned, and
    // dropped when empty, repeated or beyond the fourth. A file that was not
    // taken whole is kept aside under another name (".ilegible") before the
    // first write, never written over; until the new one replaces it, it
    // stands under its own name too, so the folder always holds a save.
    // Temporaries that copies of the game killed while saving left are
    // removed first.
    //
    // Two copies of the game may play from one folder at once: a write that
    // finds the file changed since this store last read or wrote it takes in
    // the other copy's changes first. What this copy changed since goes over
    // them; the highest world of each mode is the higher of the two; the
    // profiles are the other's, less those this copy removed, plus those it
    // made; and this copy's current profile stays its own.
    explicit Guardado(std::filesystem::path carpeta);
    // The same store read from `texto`, as though it were the save file in
    // `carpeta` (which is where it writes): how the fuzzers feed it.
    Guardado(std::filesystem::path carpeta, std::string_view texto);

    // The world the menu's world choice asks the next world screen to load; 0 for none.
    int mundo_pedido = 0;

    std::vector<std::string> jugadores() const;
    // The current profile, or the empty text when none (or one not in the list) is stored.
    std::string actual() const;
    // A typed name as stored: blanks of any kind gone from both ends, runs of
    // spaces inside made one, cut to LARGO_NOMBRE characters.
    static std::string limpiar(std::string_view nombre);
    // Adds a profile and makes it current; false for an empty or repeated name, or a fifth one.
    bool crear(std::string_view nombre);
    void elegir(std::string_view nombre);
    void borrar(std::string_view nombre);

    int mundo_max(std::string_view modo) const;
    void llegar(std::string_view modo, int mundo);

    Viaje viaje(std::string_view modo) const;
    void guardar_viaje(std::string_view modo, int vidas, int avati);

    int camara() const;
    void poner_camara(int modo);

    // The current profile's settings and assists (the general section's when
    // no profile is current), held to their ranges; a save without them reads
    // the defaults. Kept at hand, so reading them every step costs nothing.
    const Ajustes& ajustes() const { return _ajustes; }
    void poner_ajustes(const Ajustes& ajustes);
    // The current profile's keys and pad buttons (the general section's when
    // no profile is current), kept like the settings: an action the save does
    // not name has the factory's, and so has one it names wrongly (logged).
    const Controles& controles() const { return _controles; }
    void poner_controles(const Controles& controles);
    // Told whenever what ajustes() or controles() gives changes: set here,
    // another profile chosen, or another copy's changes taken in.
    engine::Event<> ajustes_cambiados;

    const std::filesystem::path& ruta() const { return _ruta; }
    // What the next write puts in the file.
    std::string texto() const { return _datos.to_text(); }

protected:
    void input(const engine::InputEvent& evento) override;

private:
    // What the file held when this store last read or wrote it.
    struct Visto {
        engine::FileResult leido;
        std::string texto;
        bool operator==(const Visto& otro) const {
            return leido.status == otro.leido.status && leido.error == otro.leido.error && texto == otro.texto;
        }
    };
    Visto _mirar() const;
    void _fusionar(const engine::ConfigFile& suyo);

    void _tras_leer(const engine::FileResult& leido);
    void _atras();
    void _pausar_si_juega(MotivoDePausa motivo);

    std::string _seccion_actual() const;
    // Reads the current settings from the content into _ajustes, telling when they changed.
    void _releer_ajustes();
    int _entero(std::string_view seccion, std::string_view nombre_clave, int por_defecto) const;
    void _escribir();
    bool _apartar_ilegible();
    // Cleans the stored profile names; true when any had to change.
    bool _sanear_jugadores();
    void _mover_seccion(const std::string& desde, const std::string& hasta);

    std::filesystem::path _ruta;
    engine::ConfigFile _datos;
    // The file as this store last saw it, and what it took from it: what a
    // change by another copy is told by, and merged against.
    Visto _visto;
    engine::ConfigFile _base;
    // The file on disk was not taken whole: keep it aside before writing ours.
    bool _ilegible_sin_apartar = false;
    Ajustes _ajustes;
    Controles _controles;
    // What was last logged of bindings that do not read, so each is told once.
    std::vector<std::string> _avisos_controles;
};

} // namespace comun
