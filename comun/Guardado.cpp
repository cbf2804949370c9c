#include "comun/Guardado.h"

#include "comun/PantallaConAtras.h"
#include "comun/PantallaDeMundo.h"
#include "comun/Reglas.h"
#include "engine/core/Log.h"
#include "engine/core/SceneTree.h"
#include "engine/core/Utf8.h"
#include "engine/input/InputEvent.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace comun {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view GENERAL = "general";
constexpr std::string_view JUGADORES = "jugadores";
constexpr std::string_view ACTUAL = "actual";
constexpr std::string_view CAMARA = "camara";
constexpr std::string_view PREFIJO_JUGADOR = "jugador:";
constexpr int ULTIMO_MUNDO = 8;
constexpr int MAX_VIDAS = 3;
// Names tried for keeping an unreadable file aside before giving up.
constexpr int MAX_APARTADOS = 1000;

std::string seccion_de(std::string_view nombre) {
    std::string s(PREFIJO_JUGADOR);
    s += nombre;
    return s;
}

std::string clave(std::string_view modo, std::string_view dato) {
    std::string s(modo);
    s += dato;
    return s;
}

} // namespace

Guardado::Guardado(fs::path carpeta) : _ruta(std::move(carpeta) / ARCHIVO) { _tras_leer(_datos.load(_ruta)); }

Guardado::Guardado(fs::path carpeta, std::string_view texto) : _ruta(std::move(carpeta) / ARCHIVO) {
    _tras_leer(_datos.parse(texto, _ruta.string()));
}

void Guardado::_tras_leer(const engine::FileResult& leido) {
    set_process_mode(engine::ProcessMode::Always);
    if (leido.status == engine::FileResult::Status::Failed) {
        if (leido.bad_line > 0) {
            // The lines that could be read are kept, the file as it is aside.
            engine::Log::warningf("the save file %s has lines that cannot be read, the first at line %zu; "
                                  "keeping what could be read: %s",
                                  _ruta.string().c_str(), leido.bad_line, leido.error.c_str());
        } else {
            engine::Log::warningf("cannot read the save file, starting with no players: %s", leido.error.c_str());
            _datos.clear();
        }
        _ilegible_sin_apartar = true;
    }
    if (_sanear_jugadores()) _ilegible_sin_apartar = true;
}

bool Guardado::_sanear_jugadores() {
    const engine::ConfigValue* valor = _datos.get(GENERAL, JUGADORES);
    if (!valor || !valor->list()) return false;
    const engine::ConfigValue* guardado = _datos.get(GENERAL, ACTUAL);
    const std::string actual_guardado = guardado && guardado->text() ? *guardado->text() : std::string();

    std::vector<std::string> validos, sobrantes, minusculas;
    std::string nuevo_actual = actual_guardado;
    bool cambiado = false;
    const auto avisar = [&](const std::string& nombre, const std::string& que) {
        engine::Log::warningf("the save file %s holds the profile name %s, which a player could not type; %s",
                              _ruta.string().c_str(), engine::ConfigValue(nombre).to_text().c_str(), que.c_str());
        cambiado = true;
    };
    // Every stored name goes through what a name typed in the menu goes through.
    for (const engine::ConfigValue& v : *valor->list()) {
        const std::string* nombre = v.text();
        if (!nombre) continue;
        const std::string limpio = limpiar(*nombre);
        const std::string bajo = engine::utf8::to_lower(limpio);
        if (limpio.empty()) {
            avisar(*nombre, "dropped: nothing is left of it once cleaned");
        } else if (int(validos.size()) >= MAX_JUGADORES) {
            avisar(*nombre, "dropped: more profiles than " + std::to_string(MAX_JUGADORES));
        } else if (std::find(minusculas.begin(), minusculas.end(), bajo) != minusculas.end()) {
            avisar(*nombre, "dropped: it repeats an earlier profile");
        } else {
            if (limpio != *nombre) {
                avisar(*nombre, "read as " + engine::ConfigValue(limpio).to_text());
                _mover_seccion(seccion_de(*nombre), seccion_de(limpio));
                if (actual_guardado == *nombre) nuevo_actual = limpio;
            }
            validos.push_back(limpio);
            minusculas.push_back(bajo);
            continue;
        }
        sobrantes.push_back(*nombre);
    }
    if (!cambiado) return false;

    // A dropped profile's progress goes with it, unless the section is a kept one's.
    for (const std::string& nombre : sobrantes)
        if (std::find(validos.begin(), validos.end(), nombre) == validos.end()) _datos.erase_section(seccion_de(nombre));
    _datos.set(GENERAL, JUGADORES, engine::ConfigValue::List(validos.begin(), validos.end()));
    if (nuevo_actual != actual_guardado) _datos.set(GENERAL, ACTUAL, nuevo_actual);
    return true;
}

void Guardado::_mover_seccion(const std::string& desde, const std::string& hasta) {
    std::vector<engine::ConfigFile::Entry> valores;
    for (const engine::ConfigFile::Section& s : _datos.sections())
        if (s.name == desde) valores = s.values;
    if (!_datos.has_section(desde)) return;
    _datos.erase_section(hasta);
    for (engine::ConfigFile::Entry& e : valores) _datos.set(hasta, e.first, std::move(e.second));
    _datos.erase_section(desde);
}

// ---------------------------------------------------------------- profiles

std::vector<std::string> Guardado::jugadores() const {
    std::vector<std::string> nombres;
    const engine::ConfigValue* valor = _datos.get(GENERAL, JUGADORES);
    if (!valor || !valor->list()) return nombres;
    // Entries that are not texts are dropped, not guessed at.
    for (const engine::ConfigValue& v : *valor->list())
        if (const std::string* nombre = v.text()) nombres.push_back(*nombre);
    return nombres;
}

std::string Guardado::actual() const {
    const engine::ConfigValue* valor = _datos.get(GENERAL, ACTUAL);
    if (!valor || !valor->text()) return "";
    const std::vector<std::string> nombres = jugadores();
    if (std::find(nombres.begin(), nombres.end(), *valor->text()) == nombres.end()) return "";
    return *valor->text();
}

std::string Guardado::limpiar(std::string_view nombre) {
    // Blanks of any kind, not only ASCII ones: a name of no-break spaces would show as nothing.
    nombre = engine::utf8::trim_blanks(nombre);
    std::string junto;
    size_t desde = 0;
    while (desde <= nombre.size()) {
        size_t espacio = nombre.find(' ', desde);
        if (espacio == std::string_view::npos) espacio = nombre.size();
        const std::string_view pedazo = nombre.substr(desde, espacio - desde);
        if (!pedazo.empty()) {
            if (!junto.empty()) junto += ' ';
            junto += pedazo;
        }
        desde = espacio + 1;
    }
    // A cut that falls at a blank would leave it at the end.
    return std::string(engine::utf8::trim_blanks(engine::utf8::prefix(junto, LARGO_NOMBRE)));
}

bool Guardado::crear(std::string_view nombre) {
    const std::string limpio = limpiar(nombre);
    std::vector<std::string> nombres = jugadores();
    if (limpio.empty() || int(nombres.size()) >= MAX_JUGADORES) return false;
    const std::string minusculas = engine::utf8::to_lower(limpio);
    for (const std::string& otro : nombres)
        if (engine::utf8::to_lower(otro) == minusculas) return false;
    nombres.push_back(limpio);
    _datos.set(GENERAL, JUGADORES, engine::ConfigValue::List(nombres.begin(), nombres.end()));
    elegir(limpio);
    return true;
}

void Guardado::elegir(std::string_view nombre) {
    const std::vector<std::string> nombres = jugadores();
    if (std::find(nombres.begin(), nombres.end(), nombre) == nombres.end()) return;
    _datos.set(GENERAL, ACTUAL, std::string(nombre));
    _escribir();
}

void Guardado::borrar(std::string_view nombre) {
    std::vector<std::string> nombres = jugadores();
    if (auto it = std::find(nombres.begin(), nombres.end(), nombre); it != nombres.end()) nombres.erase(it);
    _datos.set(GENERAL, JUGADORES, engine::ConfigValue::List(nombres.begin(), nombres.end()));
    _datos.erase_section(seccion_de(nombre));
    const engine::ConfigValue* guardado = _datos.get(GENERAL, ACTUAL);
    if (guardado && guardado->text() && *guardado->text() == nombre)
        _datos.set(GENERAL, ACTUAL, nombres.empty() ? std::string() : nombres.front());
    _escribir();
}

// ---------------------------------------------------------------- progress and journey

std::string Guardado::_seccion_actual() const {
    const std::string nombre = actual();
    return nombre.empty() ? std::string() : seccion_de(nombre);
}

int Guardado::mundo_max(std::string_view modo) const {
    const std::string seccion = _seccion_actual();
    if (seccion.empty()) return 1;
    return std::clamp(_entero(seccion, clave(modo, "_mundo_max"), 1), 1, ULTIMO_MUNDO);
}

void Guardado::llegar(std::string_view modo, int mundo) {
    const std::string seccion = _seccion_actual();
    if (seccion.empty() || mundo <= mundo_max(modo)) return;
    _datos.set(seccion, clave(modo, "_mundo_max"), std::clamp(mundo, 1, ULTIMO_MUNDO));
    _escribir();
}

Guardado::Viaje Guardado::viaje(std::string_view modo) const {
    const std::string seccion = _seccion_actual();
    if (seccion.empty()) return {};
    const int vidas = _entero(seccion, clave(modo, "_vidas"), MAX_VIDAS);
    const int avati = _entero(seccion, clave(modo, "_avati"), 0);
    // A journey that ended in game over starts afresh.
    if (vidas <= 0) return {};
    return {std::clamp(vidas, 1, MAX_VIDAS), std::clamp(avati, 0, Reglas::MAX_AVATI)};
}

void Guardado::guardar_viaje(std::string_view modo, int vidas, int avati) {
    const std::string seccion = _seccion_actual();
    if (seccion.empty()) return;
    _datos.set(seccion, clave(modo, "_vidas"), vidas);
    _datos.set(seccion, clave(modo, "_avati"), avati);
    _escribir();
}

int Guardado::camara() const {
    const std::string seccion = _seccion_actual();
    return _entero(seccion.empty() ? std::string(GENERAL) : seccion, CAMARA, 0);
}

void Guardado::poner_camara(int modo) {
    const std::string seccion = _seccion_actual();
    _datos.set(seccion.empty() ? std::string(GENERAL) : seccion, CAMARA, modo);
    _escribir();
}

int Guardado::_entero(std::string_view seccion, std::string_view nombre_clave, int por_defecto) const {
    const engine::ConfigValue* valor = _datos.get(seccion, nombre_clave);
    if (!valor) return por_defecto;
    const int64_t n = valor->to_integer(por_defecto);
    return int(std::clamp<int64_t>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// ---------------------------------------------------------------- the file

void Guardado::_escribir() {
    // A failed write leaves the content in memory as it is; the next change writes it all again.
    if (_ilegible_sin_apartar) {
        if (!_apartar_ilegible()) return;
        _ilegible_sin_apartar = false;
    }
    const engine::FileResult escrito = _datos.save(_ruta);
    if (!escrito.ok()) engine::Log::errorf("cannot write the save file: %s", escrito.error.c_str());
}

bool Guardado::_apartar_ilegible() {
    std::error_code error;
    if (fs::symlink_status(_ruta, error).type() == fs::file_type::not_found) return true;  // nothing left to keep
    for (int n = 1; n <= MAX_APARTADOS; ++n) {
        fs::path destino = _ruta;
        destino += n == 1 ? std::string(".ilegible") : ".ilegible-" + std::to_string(n);
        if (fs::symlink_status(destino, error).type() != fs::file_type::not_found) continue;
        fs::rename(_ruta, destino, error);
        if (error) break;
        engine::Log::warningf("the save file as it was is kept as %s", destino.string().c_str());
        return true;
    }
    engine::Log::errorf("cannot move the unreadable save file %s aside%s%s; it is left as it is", _ruta.string().c_str(),
                error ? ": " : "", error ? error.message().c_str() : "");
    return false;
}

// ---------------------------------------------------------------- platform notices

void Guardado::input(const engine::InputEvent& evento) {
    if (evento.type != engine::InputEvent::Type::Notice) return;
    switch (evento.notice) {
    case engine::Notice::BackRequest:
        // The back request is answered here alone.
        tree()->set_input_handled();
        _atras();
        break;
    case engine::Notice::AppPaused:
        _pausar_si_juega(MotivoDePausa::AppPausada);
        break;
    case engine::Notice::FocusLost:
        _pausar_si_juega(MotivoDePausa::FocoPerdido);
        break;
    default:
        break;
    }
}

void Guardado::_atras() {
    engine::Node* pantalla = tree()->current_screen();
    if (!pantalla) return;
    if (auto* con_atras = dynamic_cast<PantallaConAtras*>(pantalla)) {
        con_atras->atras();
        return;
    }
    // The intro screen: back leaves the game.
    tree()->quit();
}

void Guardado::_pausar_si_juega(MotivoDePausa motivo) {
    auto* mundo = dynamic_cast<PantallaDeMundo*>(tree()->current_screen());
    if (!mundo) return;
    mundo->guardar_viaje();
    mundo->pausar_por(motivo);
}

} // namespace comun
