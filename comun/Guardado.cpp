/*
 * Keeps the players' profiles, progress, journeys and settings in one text file, mirrored in
 * memory as _datos. Construction loads and cleans it; from then on each change edits _datos and
 * ends in _escribir, which locks the folder, merges what another copy of the game wrote, refreshes
 * the settings in use and replaces the file. _visto holds the file as last seen and _base the
 * content agreed then, so _fusionar can tell changes made here from the other copy's. The node
 * also handles the platform's back, pause and focus notices for the current screen.
 */
#include "comun/Guardado.h"

#include "comun/PantallaConAtras.h"
#include "comun/PantallaDeMundo.h"
#include "comun/Reglas.h"
#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"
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
constexpr std::string_view VOLUMEN_MUSICA = "volumen_musica";
constexpr std::string_view VOLUMEN_EFECTOS = "volumen_efectos";
constexpr std::string_view ASISTENCIA_VELOCIDAD = "asistencia_velocidad";
constexpr std::string_view ASISTENCIA_SIN_DANO = "asistencia_sin_dano";
constexpr std::string_view ASISTENCIA_RAYO = "asistencia_rayo";
constexpr std::string_view VIBRACION = "vibracion";
// Player sections carry this prefix so that no name can collide with the shared section: a player
// called general is stored under jugador:general.
constexpr std::string_view PREFIJO_JUGADOR = "jugador:";
constexpr int ULTIMO_MUNDO = 8;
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

Guardado::Guardado(fs::path carpeta) : _ruta(std::move(carpeta) / ARCHIVO) {
    {
        // Every copy saves holding the folder, so none is saving now: each
        // temporary left beside the file is a killed writer's.
        const engine::SafeFile::FolderLock cerrojo(_ruta.parent_path());
        if (const int quitados = engine::SafeFile::remove_stale_temporaries(_ruta); quitados > 0)
            engine::Log::warningf("removed %d temporary file(s) that a save cut short left beside %s", quitados,
                                  _ruta.string().c_str());
        _visto = _mirar();
    }
    _tras_leer(_visto.leido.ok() ? _datos.parse(_visto.texto, _ruta.string()) : _visto.leido);
}

// Starts from the given text as if it had just been read, without touching the disk. The first
// _escribir compares the real file with this text and treats any difference as another writer's
// change.
Guardado::Guardado(fs::path carpeta, std::string_view texto) : _ruta(std::move(carpeta) / ARCHIVO) {
    _visto.texto = std::string(texto);
    _tras_leer(_datos.parse(texto, _ruta.string()));
}

Guardado::Visto Guardado::_mirar() const {
    Visto visto;
    visto.leido = engine::SafeFile::read(_ruta, visto.texto, engine::ConfigFile::MAX_FILE_BYTES);
    return visto;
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
        // Only a mark: the file on disk stays untouched until the next _escribir, which must keep
        // it aside before putting a new one in its place.
        _ilegible_sin_apartar = true;
    }
    if (_sanear_jugadores()) _ilegible_sin_apartar = true;
    // Copied after the cleaning, so that a later merge does not take the repaired names for
    // changes made here.
    _base = _datos;
    _releer_ajustes();
}

// Applies to the stored list the limits crear sets for new names: cleaned, not empty, not repeated
// and no more than MAX_JUGADORES. Returns true when it altered _datos, which tells _tras_leer to
// have the original file kept.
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
                // Progress is found through the name, so the section has to move with it or the
                // renamed profile would start from nothing.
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

// Replaces `hasta` whole with the entries of `desde`, not key by key. The entries are copied first
// because erasing changes the sections being read, and a missing source returns before anything is
// lost. The two names must differ, or the last erase would remove what was just written.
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

// The stored name counts only while the list still holds it. An empty answer means no player, and
// the methods built on _seccion_actual take their other path.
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
    // Splits at spaces and joins the pieces that are not empty with a single one: "Ana   Luz"
    // gives Ana, two empty pieces and Luz, hence "Ana Luz". Each pass moves `desde` on by at least
    // one, and with no space left it jumps past the end, which closes the loop.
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
    // The list must hold the new name before elegir runs, since elegir ignores names it does not
    // find there. Its single write then saves both the list and the choice.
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
    // When the deleted player was the current one, the first of those left takes over: with Ana
    // and Luz stored and Ana current, deleting Ana makes Luz current. With nobody left the name is
    // emptied.
    const engine::ConfigValue* guardado = _datos.get(GENERAL, ACTUAL);
    if (guardado && guardado->text() && *guardado->text() == nombre)
        _datos.set(GENERAL, ACTUAL, nombres.empty() ? std::string() : nombres.front());
    _escribir();
}

// ---------------------------------------------------------------- progress and journey

std::string Guardado::_seccion_actual() const {
    // An empty result stands for no player: progress and journeys are then neither read nor
    // stored, while camera, settings and controls use the general section.
    const std::string nombre = actual();
    return nombre.empty() ? std::string() : seccion_de(nombre);
}

int Guardado::mundo_max(std::string_view modo) const {
    const std::string seccion = _seccion_actual();
    if (seccion.empty()) return 1;
    // The file can hold anything, so the value is brought into range on reading: a stored 12 gives
    // world 8 and a stored 0 gives world 1.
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
    // A journey never stored reads as full lives and no avatí. The test for an ended one comes
    // before the clamp, which would turn 0 lives into 1.
    const int vidas = _entero(seccion, clave(modo, "_vidas"), Reglas::MAX_VIDAS);
    const int avati = _entero(seccion, clave(modo, "_avati"), 0);
    // A journey that ended in game over starts afresh.
    if (vidas <= 0) return {};
    return {std::clamp(vidas, 1, Reglas::MAX_VIDAS), std::clamp(avati, 0, Reglas::MAX_AVATI)};
}

void Guardado::guardar_viaje(std::string_view modo, int vidas, int avati) {
    const std::string seccion = _seccion_actual();
    if (seccion.empty()) return;
    // Stored as given, zero lives included; viaje relies on that zero to recognise a journey that
    // is over, and sets the limits on reading.
    _datos.set(seccion, clave(modo, "_vidas"), vidas);
    _datos.set(seccion, clave(modo, "_avati"), avati);
    _escribir();
}

int Guardado::camara() const {
    const std::string seccion = _seccion_actual();
    // A player without a camera value gets 0 and does not inherit the one in the general section.
    return _entero(seccion.empty() ? std::string(GENERAL) : seccion, CAMARA, 0);
}

void Guardado::poner_camara(int modo) {
    const std::string seccion = _seccion_actual();
    _datos.set(seccion.empty() ? std::string(GENERAL) : seccion, CAMARA, modo);
    _escribir();
}

void Guardado::poner_ajustes(const Ajustes& nuevos) {
    const Ajustes a = nuevos.sujetados();
    const std::string seccion = _seccion_actual();
    const std::string donde = seccion.empty() ? std::string(GENERAL) : seccion;
    // Only _datos changes here. _escribir calls _releer_ajustes, which moves the values into
    // _ajustes and raises ajustes_cambiados before the file is written, so they take effect even
    // if the disk refuses them.
    _datos.set(donde, VOLUMEN_MUSICA, a.volumen_musica);
    _datos.set(donde, VOLUMEN_EFECTOS, a.volumen_efectos);
    _datos.set(donde, ASISTENCIA_VELOCIDAD, a.asistencia_velocidad);
    _datos.set(donde, ASISTENCIA_SIN_DANO, a.asistencia_sin_dano);
    _datos.set(donde, ASISTENCIA_RAYO, a.asistencia_rayo);
    _datos.set(donde, VIBRACION, a.vibracion);
    _escribir();
}

void Guardado::poner_controles(const Controles& controles) {
    const std::string seccion = _seccion_actual();
    controles.escribir(_datos, seccion.empty() ? std::string(GENERAL) : seccion);
    _escribir();
}

void Guardado::_releer_ajustes() {
    const std::string seccion = _seccion_actual();
    const std::string donde = seccion.empty() ? std::string(GENERAL) : seccion;
    const Ajustes por_defecto;
    const auto si_no = [&](std::string_view nombre, bool valor) { return _entero(donde, nombre, valor ? 1 : 0) != 0; };
    Ajustes leidos;
    leidos.volumen_musica = _entero(donde, VOLUMEN_MUSICA, por_defecto.volumen_musica);
    leidos.volumen_efectos = _entero(donde, VOLUMEN_EFECTOS, por_defecto.volumen_efectos);
    leidos.asistencia_velocidad = _entero(donde, ASISTENCIA_VELOCIDAD, por_defecto.asistencia_velocidad);
    leidos.asistencia_sin_dano = si_no(ASISTENCIA_SIN_DANO, por_defecto.asistencia_sin_dano);
    leidos.asistencia_rayo = si_no(ASISTENCIA_RAYO, por_defecto.asistencia_rayo);
    leidos.vibracion = si_no(VIBRACION, por_defecto.vibracion);
    leidos = leidos.sujetados();
    std::vector<std::string> avisos;
    Controles controles = Controles::leer(_datos, donde, avisos);
    // This runs at every write, so a warning that has been logged is not repeated while the list
    // of them stays the same.
    if (avisos != _avisos_controles)
        for (const std::string& aviso : avisos) engine::Log::warningf("%s: %s", _ruta.string().c_str(), aviso.c_str());
    _avisos_controles = std::move(avisos);
    if (leidos == _ajustes && controles == _controles) return;
    // Both members are in place before the event goes out, so a listener that reads them finds the
    // new pair together.
    _ajustes = leidos;
    _controles = std::move(controles);
    ajustes_cambiados.emit();
}

int Guardado::_entero(std::string_view seccion, std::string_view nombre_clave, int por_defecto) const {
    const engine::ConfigValue* valor = _datos.get(seccion, nombre_clave);
    if (!valor) return por_defecto;
    const int64_t n = valor->to_integer(por_defecto);
    // The value arrives with 64 bits. Without the clamp 5000000000 would wrap to 705032704 when
    // made an int; with it the result is 2147483647.
    return int(std::clamp<int64_t>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// ---------------------------------------------------------------- the file

void Guardado::_escribir() {
    // A failed write leaves the content in memory as it is; the next change writes it all again.
    std::error_code sin_carpeta;
    if (!_ruta.parent_path().empty()) fs::create_directories(_ruta.parent_path(), sin_carpeta);  // to be locked
    // Held until the function returns. The look at the file, the merge and the replacement must
    // act as one step, or a write by another copy in between would be overwritten unseen.
    const engine::SafeFile::FolderLock cerrojo(_ruta.parent_path());
    if (Visto ahora = _mirar(); !(ahora == _visto)) {
        // Another copy of the game (or a hand) wrote the file since this store saw it.
        engine::ConfigFile suyo;
        if (ahora.leido.ok() && suyo.parse(ahora.texto, _ruta.string()).ok()) {
            // The merge compares against the old _base, so `suyo` may take its place only
            // afterwards.
            _fusionar(suyo);
            _base = std::move(suyo);
            _ilegible_sin_apartar = false;
        } else {
            // What stands there now is no save to take in; kept aside like any other.
            _ilegible_sin_apartar = ahora.leido.status != engine::FileResult::Status::Missing;
        }
        // Recorded even if a later step fails, so the same outside change is not merged again at
        // the next attempt.
        _visto = std::move(ahora);
    }
    // Whatever changed (a profile chosen, settings set, another copy's taken in) shows from now on.
    _releer_ajustes();
    if (_ilegible_sin_apartar) {
        // With no copy kept, the old file is not replaced: the changes wait in memory and the mark
        // makes the next write try again.
        if (!_apartar_ilegible()) return;
        _ilegible_sin_apartar = false;
    }
    std::string texto = _datos.to_text();
    const engine::FileResult escrito = engine::SafeFile::replace(_ruta, texto);
    if (!escrito.ok()) {
        engine::Log::errorf("cannot write the save file: %s", escrito.error.c_str());
        return;
    }
    // Reached only after a successful replacement. After a failure _base keeps the older content,
    // so what was not saved still counts as changed here in a later merge.
    _visto = {engine::FileResult{}, std::move(texto)};
    _base = _datos;
}

bool Guardado::_apartar_ilegible() {
    std::error_code error;
    if (fs::symlink_status(_ruta, error).type() == fs::file_type::not_found) return true;  // nothing left to keep
    std::string por_que;
    for (int n = 1; n <= MAX_APARTADOS; ++n) {
        // The first try is the file's name plus .ilegible, the next .ilegible-2, then .ilegible-3,
        // up to MAX_APARTADOS tries; names already taken are passed over, so files kept earlier
        // survive.
        fs::path destino = _ruta;
        destino += n == 1 ? std::string(".ilegible") : ".ilegible-" + std::to_string(n);
        if (fs::symlink_status(destino, error).type() != fs::file_type::not_found) {
            // A copy killed after keeping it and before replacing it: kept already.
            if (engine::SafeFile::same_file(_ruta, destino)) return true;
            continue;
        }
        // The file keeps its own name until the new one takes it, so a kill
        // at any moment leaves a save (this one, or the new one) in place.
        const engine::FileResult apartado =
            engine::SafeFile::keep_aside(_ruta, destino, engine::ConfigFile::MAX_FILE_BYTES);
        if (apartado.ok()) {
            engine::Log::warningf("the save file as it was is kept as %s", destino.string().c_str());
            return true;
        }
        if (fs::symlink_status(destino, error).type() != fs::file_type::not_found) continue;  // taken meanwhile
        por_que = apartado.error;
        break;
    }
    engine::Log::errorf("cannot keep the unreadable save file %s aside%s%s; it is left as it is", _ruta.string().c_str(),
                        por_que.empty() ? "" : ": ", por_que.c_str());
    return false;
}

// ---------------------------------------------------------------- two copies on one folder

namespace {

std::vector<std::string> nombres_de(const engine::ConfigFile& datos) {
    std::vector<std::string> nombres;
    const engine::ConfigValue* valor = datos.get(GENERAL, JUGADORES);
    if (valor && valor->list())
        for (const engine::ConfigValue& v : *valor->list())
            if (const std::string* nombre = v.text()) nombres.push_back(*nombre);
    return nombres;
}

bool tiene(const std::vector<std::string>& nombres, const std::string& nombre) {
    return std::find(nombres.begin(), nombres.end(), nombre) != nombres.end();
}

} // namespace

void Guardado::_fusionar(const engine::ConfigFile& suyo) {
    // Starts from the other copy's content and lays over it what differs between _base and _datos.
    // If camara was 0 at the last look and is still 0 here, their 1 stays; if it is 2 here, 2
    // wins.
    engine::ConfigFile junto = suyo;
    // What this copy changed since it last saw the file goes over the other's; the rest stays theirs.
    std::vector<std::string> vistas;
    for (const engine::ConfigFile* lado : {&_base, &_datos}) {
        for (const engine::ConfigFile::Section& seccion : lado->sections()) {
            if (tiene(vistas, seccion.name)) continue;
            vistas.push_back(seccion.name);
            // A section erased here goes whole, even if the other copy has since added to it.
            if (_base.has_section(seccion.name) && !_datos.has_section(seccion.name)) {
                junto.erase_section(seccion.name);
                continue;
            }
            std::vector<std::string> claves;
            // _base is searched too, since a key removed here is found only there.
            for (const engine::ConfigFile* otro : {&_base, &_datos})
                for (const engine::ConfigFile::Section& s : otro->sections())
                    if (s.name == seccion.name)
                        for (const engine::ConfigFile::Entry& e : s.values)
                            if (!tiene(claves, e.first)) claves.push_back(e.first);
            for (const std::string& clave_ : claves) {
                const engine::ConfigValue* antes = _base.get(seccion.name, clave_);
                const engine::ConfigValue* ahora = _datos.get(seccion.name, clave_);
                // Two present values are compared by content; if one is absent, the pointers are
                // equal only when both are null, so an added or removed key counts as a change.
                if (antes && ahora ? *antes == *ahora : antes == ahora) continue;
                if (ahora) junto.set(seccion.name, clave_, *ahora);
                else junto.erase_key(seccion.name, clave_);
            }
        }
    }

    // The profiles: theirs, less those this copy removed, plus those it made.
    const std::vector<std::string> de_ellos = nombres_de(suyo), de_antes = nombres_de(_base),
                                   nuestros = nombres_de(_datos);
    // Names known at the last look and missing on either side were deleted there and stay out.
    // From Ana and Luz before, Ana, Luz and Eva in theirs, and Luz and Teo here, the result is
    // Luz, Eva, Teo.
    std::vector<std::string> nombres;
    for (const std::string& n : de_ellos)
        if (!tiene(de_antes, n) || tiene(nuestros, n)) nombres.push_back(n);
    for (const std::string& n : nuestros)
        if (!tiene(de_antes, n) && !tiene(nombres, n)) nombres.push_back(n);
    if (!nombres.empty() || junto.get(GENERAL, JUGADORES))
        junto.set(GENERAL, JUGADORES, engine::ConfigValue::List(nombres.begin(), nombres.end()));

    // Progress never goes back: each mode's highest world is the higher of the two.
    for (const engine::ConfigFile::Section& seccion : suyo.sections()) {
        // Only player sections still in the result are visited: setting a key in an erased one
        // would bring a deleted player's section back.
        if (seccion.name.rfind(PREFIJO_JUGADOR, 0) != 0 || !junto.has_section(seccion.name)) continue;
        for (std::string_view modo : MODOS) {
            const std::string nombre_clave = clave(modo, "_mundo_max");
            const engine::ConfigValue* suyo_max = suyo.get(seccion.name, nombre_clave);
            const engine::ConfigValue* nuestro = _datos.get(seccion.name, nombre_clave);
            if (!suyo_max || !nuestro) continue;
            // If both copies started from world 3, theirs reached 6 and this one 4, the key merge
            // above put 4 over their 6; this restores the 6.
            const int64_t mayor = std::max(suyo_max->to_integer(1), nuestro->to_integer(1));
            const engine::ConfigValue* queda = junto.get(seccion.name, nombre_clave);
            if (!queda || queda->to_integer(1) != mayor)
                junto.set(seccion.name, nombre_clave, mayor);
        }
    }

    // This copy's player stays its own current one.
    if (const engine::ConfigValue* nuestro_actual = _datos.get(GENERAL, ACTUAL))
        junto.set(GENERAL, ACTUAL, *nuestro_actual);
    engine::Log::warningf("the save file %s was changed by another copy of the game; its progress is kept",
                          _ruta.string().c_str());
    _datos = std::move(junto);
    // Joining two lists can exceed MAX_JUGADORES or give names that differ only in case, so the
    // result goes through the same cleaning as a file just read.
    _sanear_jugadores();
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
    // The journey is stored before the pause because a platform may end an app in the background
    // without another notice.
    mundo->guardar_viaje();
    mundo->pausar_por(motivo);
}

} // namespace comun
