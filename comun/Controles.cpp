/*
 * Holds which keys and pad buttons drive each rebindable action, and carries them between the
 * input map, the rebinding calls and the save file. The table in `acciones()` fixes the order:
 * slot sets are kept in a vector by the same index, so an action's name is first turned into an
 * index. The factory's set is read once from a fresh input map and is the starting point for new
 * objects and for loading. A change made by `poner_tecla` or `poner_boton` stays in this object
 * until `aplicar` puts it on an input map or `escribir` in a file.
 */
#include "comun/Controles.h"

#include "comun/Acciones.h"
#include "comun/MapaEntrada.h"
#include "engine/core/ConfigFile.h"
#include "engine/input/Input.h"

#include <algorithm>
#include <type_traits>
#include <utility>

namespace comun {

namespace {

using engine::Key;
using engine::PadButton;
using A = Acciones;

// The largest size_t, which no index into the table can reach: `_indice` returns it for a name it
// does not find.
constexpr size_t NINGUNA = size_t(-1);

// The file keeps names, not codes, so a key without one could be written but not read back. Both
// setters test this before they touch a slot.
bool tiene_nombre(Key tecla) { return engine::key_name(tecla) != "unknown"; }
bool tiene_nombre(PadButton boton) { return engine::pad_button_name(boton) != "unknown"; }

// One action's slots from its save-file value; false (and why) when it does not read as one.
bool leer_una(const engine::ConfigValue& valor, Controles::Asignacion& a, std::string& porque) {
    // On failure `a` may be left half filled, so the caller must use it only when the result is
    // true. Each failing return sets the reason first, then yields false through the comma
    // operator.
    const engine::ConfigValue::List* lista = valor.list();
    if (!lista) return porque = "not a list of keys", false;
    if (lista->empty()) return porque = "no key at all", false;
    // Each counter is the next free slot of its kind, so the slots fill from the front whatever
    // the mix of keys and buttons in the list.
    size_t teclas = 0, botones = 0;
    for (const engine::ConfigValue& item : *lista) {
        const std::string* nombre = item.text();
        if (!nombre) return porque = "an entry that is not a name", false;
        const std::string_view n = *nombre;
        if (n.substr(0, Controles::PREFIJO_MANDO.size()) == Controles::PREFIJO_MANDO) {
            const PadButton b = engine::pad_button_from_name(n.substr(Controles::PREFIJO_MANDO.size()));
            if (b == PadButton::Invalid) return porque = "unknown pad button '" + *nombre + "'", false;
            if (Controles::reservado(b)) return porque = "pad button '" + *nombre + "' is the game's", false;
            // Repeats are skipped before the room is checked: four key names with one repeated
            // still fit three slots.
            if (std::find(a.botones.begin(), a.botones.end(), b) != a.botones.end()) continue;
            if (botones == Controles::BOTONES) return porque = "more pad buttons than it has room for", false;
            a.botones[botones++] = b;
        } else {
            const Key k = engine::key_from_name(n);
            if (k == Key::Unknown) return porque = "unknown key '" + *nombre + "'", false;
            if (Controles::reservada(k)) return porque = "key '" + *nombre + "' is the game's", false;
            if (std::find(a.teclas.begin(), a.teclas.end(), k) != a.teclas.end()) continue;
            if (teclas == Controles::TECLAS) return porque = "more keys than it has room for", false;
            a.teclas[teclas++] = k;
        }
    }
    return true;
}

} // namespace

// The arrays have no initial values of their own; filling them makes every slot read as empty.
Controles::Asignacion::Asignacion() {
    teclas.fill(Key::Unknown);
    botones.fill(PadButton::Invalid);
}

// Built on the first call and never changed after, so pointers into it, such as `Cambio::otra`,
// last for the whole run. Texts repeat between modes (SALTAR is there twice), so look an action up
// by `nombre`, not by `texto`.
const std::vector<Controles::Accion>& Controles::acciones() {
    static const std::vector<Accion> todas = {
        {A::ADELANTE, "ADELANTE", Modo::SENDERO},
        {A::ATRAS, "ATRÁS", Modo::SENDERO},
        {A::IZQUIERDA, "IZQUIERDA", Modo::SENDERO},
        {A::DERECHA, "DERECHA", Modo::SENDERO},
        {A::SALTAR, "SALTAR", Modo::SENDERO},
        {A::RAYO, "RAYO", Modo::SENDERO},
        {A::MIRAR_IZQ, "MIRAR A LA IZQUIERDA", Modo::SENDERO},
        {A::MIRAR_DER, "MIRAR A LA DERECHA", Modo::SENDERO},
        {A::MIRAR_ARRIBA, "MIRAR ARRIBA", Modo::SENDERO},
        {A::MIRAR_ABAJO, "MIRAR ABAJO", Modo::SENDERO},
        {A::RIVERA_IZQUIERDA, "IZQUIERDA", Modo::RIVERA},
        {A::RIVERA_DERECHA, "DERECHA", Modo::RIVERA},
        {A::RIVERA_SALTAR, "SALTAR", Modo::RIVERA},
        {A::RIVERA_RAYO, "RAYO", Modo::RIVERA},
    };
    return todas;
}

const Controles::Accion* Controles::accion(std::string_view nombre) {
    for (const Accion& a : acciones())
        if (nombre == a.nombre) return &a;
    return nullptr;
}

const Controles& Controles::de_fabrica() {
    static const Controles fabrica = [] {
        // Read off the input map itself, so the two never differ.
        engine::Input mapa;
        MapaEntrada::instalar(mapa);
        // The tag constructor gives an empty vector. The default one copies `de_fabrica()`, which
        // is still being built here, and would enter it again.
        Controles c{Vacios{}};
        for (const Accion& accion : acciones()) {
            Asignacion a;
            const std::vector<Key> teclas = mapa.keys_of(accion.nombre);
            const std::vector<PadButton> botones = mapa.pad_buttons_of(accion.nombre);
            // Bindings beyond the slots are dropped, and slots beyond the bindings stay empty:
            // with five keys bound the first three are kept.
            std::copy_n(teclas.begin(), std::min(teclas.size(), TECLAS), a.teclas.begin());
            std::copy_n(botones.begin(), std::min(botones.size(), BOTONES), a.botones.begin());
            c._asignaciones.push_back(a);
        }
        return c;
    }();
    return fabrica;
}

Controles::Controles() : Controles(de_fabrica()) {}

// The second bound keeps the result valid for `_asignaciones` too, even when it holds fewer
// entries than the table.
size_t Controles::_indice(std::string_view accion) const {
    const std::vector<Accion>& todas = acciones();
    for (size_t i = 0; i < todas.size() && i < _asignaciones.size(); ++i)
        if (accion == todas[i].nombre) return i;
    return NINGUNA;
}

// The reference points into this object, or to a shared empty set for an unknown name. Do not keep
// it past the object's life or an assignment to it.
const Controles::Asignacion& Controles::de(std::string_view accion) const {
    static const Asignacion vacia;
    const size_t i = _indice(accion);
    return i == NINGUNA ? vacia : _asignaciones[i];
}

// One body for keys and buttons: `ranuras` picks the array inside Asignacion and `vacio` is that
// type's empty value. Slots change only on the paths that end in Puesta or Intercambiada; a
// refusal leaves both actions as they were.
template <class T, size_t N>
Controles::Cambio Controles::_poner(std::string_view accion, size_t ranura, T valor, T vacio,
                                    std::array<T, N> Asignacion::*ranuras) {
    Cambio c;
    const size_t i = _indice(accion);
    // An unknown action, a slot out of range and the empty value all give SinNombre, so this call
    // cannot be used to clear a slot.
    if (i == NINGUNA || ranura >= N || valor == vacio) {
        c.resultado = Resultado::SinNombre;
        return c;
    }
    std::array<T, N>& mias = _asignaciones[i].*ranuras;
    const T viejo = mias[ranura];
    if (viejo == valor) return c;
    // Already this action's, in another slot: the two slots trade.
    for (size_t r = 0; r < N; ++r) {
        if (mias[r] != valor) continue;
        // If the target slot was empty, the value simply moves and its former slot becomes the
        // empty one.
        mias[r] = viejo;
        mias[ranura] = valor;
        return c;
    }
    const Modo modo = acciones()[i].modo;
    for (size_t j = 0; j < _asignaciones.size(); ++j) {
        // Only actions of the same mode compete: a key on the trail's jump may also be on the
        // river's.
        if (j == i || acciones()[j].modo != modo) continue;
        std::array<T, N>& suyas = _asignaciones[j].*ranuras;
        const auto donde = std::find(suyas.begin(), suyas.end(), valor);
        if (donde == suyas.end()) continue;
        c.otra = &acciones()[j];
        if (viejo == vacio) {
            // Nothing to give the other action back: it would be left short.
            c.resultado = Resultado::Ocupada;
            return c;
        }
        // Where the other one has the old one already, it just lets this one go.
        const bool ya_la_tiene = std::find(suyas.begin(), suyas.end(), viejo) != suyas.end();
        *donde = ya_la_tiene ? vacio : viejo;
        // Example: this slot held Space and the other action had J. Asking for J leaves J here and
        // Space there. Had the other action held Space as well, its J slot would become empty.
        mias[ranura] = valor;
        c.resultado = Resultado::Intercambiada;
        // Read after the write above, so it is what the other action's slot holds now, which may
        // be the empty value.
        if constexpr (std::is_same_v<T, Key>) c.tecla_dada = *donde;
        else c.boton_dado = *donde;
        return c;
    }
    mias[ranura] = valor;
    return c;
}

// The reserved test comes first, so a reserved key is reported as Reservada whether or not it has
// a name. The other fields of the result keep their defaults.
Controles::Cambio Controles::poner_tecla(std::string_view accion, size_t ranura, Key tecla) {
    if (reservada(tecla)) return {Resultado::Reservada};
    if (!tiene_nombre(tecla)) return {Resultado::SinNombre};
    return _poner(accion, ranura, tecla, Key::Unknown, &Asignacion::teclas);
}

Controles::Cambio Controles::poner_boton(std::string_view accion, size_t ranura, PadButton boton) {
    if (reservado(boton)) return {Resultado::Reservada};
    if (!tiene_nombre(boton)) return {Resultado::SinNombre};
    return _poner(accion, ranura, boton, PadButton::Invalid, &Asignacion::botones);
}

bool Controles::reservada(Key tecla) {
    const int32_t k = int32_t(tecla);
    // Relies on digit keys having their character's code. 9 and 0 are outside the range and can be
    // bound.
    if (k >= '1' && k <= '8') return true;
    switch (tecla) {
    case Key::Escape: case Key::P: case Key::R: case Key::C: case Key::M: case Key::F11: case Key::AcBack:
        return true;
    default:
        return false;
    }
}

bool Controles::reservado(PadButton boton) {
    return boton == PadButton::Back || boton == PadButton::Start || boton == PadButton::Guide;
}

std::string Controles::texto_tecla(Key tecla) {
    static constexpr std::pair<Key, const char*> TEXTOS[] = {
        {Key::Return, "INTRO"}, {Key::Escape, "ESC"}, {Key::Backspace, "BORRAR"}, {Key::Tab, "TAB"},
        {Key::Space, "ESPACIO"}, {Key::Delete, "SUPR"}, {Key::Left, "←"}, {Key::Right, "→"}, {Key::Up, "↑"},
        {Key::Down, "↓"}, {Key::Home, "INICIO"}, {Key::End, "FIN"}, {Key::PageUp, "RE PÁG"},
        {Key::PageDown, "AV PÁG"}, {Key::KpEnter, "INTRO NUM"}, {Key::AcBack, "ATRÁS"},
        {Key::LShift, "MAYÚS IZQ"}, {Key::RShift, "MAYÚS DER"}, {Key::LCtrl, "CTRL IZQ"},
        {Key::RCtrl, "CTRL DER"}, {Key::LAlt, "ALT"}, {Key::RAlt, "ALT GR"},
    };
    // Tested before the name lookup, so an empty slot shows a dash while a real key without a name
    // shows a question mark.
    if (tecla == Key::Unknown) return "—";
    for (const auto& [k, texto] : TEXTOS)
        if (k == tecla) return texto;
    std::string n = engine::key_name(tecla);
    if (n == "unknown") return "?";
    // Only the bytes a to z change, so digits and the bytes of any accented letter pass through
    // untouched.
    for (char& c : n) c = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;  // letters and F1..F12
    return n;
}

std::string Controles::texto_boton(PadButton boton) {
    // With no default case, a compiler that warns about unhandled enumerators can point out a new
    // button. A value outside the list falls through to the question mark.
    switch (boton) {
    case PadButton::Invalid: return "—";
    case PadButton::A: return "A";
    case PadButton::B: return "B";
    case PadButton::X: return "X";
    case PadButton::Y: return "Y";
    case PadButton::Back: return "BACK";
    case PadButton::Guide: return "GUIDE";
    case PadButton::Start: return "START";
    case PadButton::LeftStick: return "L3";
    case PadButton::RightStick: return "R3";
    case PadButton::LeftShoulder: return "LB";
    case PadButton::RightShoulder: return "RB";
    case PadButton::DpadUp: return "CRUZ ↑";
    case PadButton::DpadDown: return "CRUZ ↓";
    case PadButton::DpadLeft: return "CRUZ ←";
    case PadButton::DpadRight: return "CRUZ →";
    }
    return "?";
}

void Controles::aplicar(engine::Input& entrada) const {
    for (size_t i = 0; i < _asignaciones.size(); ++i) {
        const char* nombre = acciones()[i].nombre;
        // Binding adds to what the action has, so the old keys must go first or they would go on
        // driving it.
        entrada.unbind_keys(nombre);
        entrada.unbind_pad_buttons(nombre);
        for (Key k : _asignaciones[i].teclas)
            if (k != Key::Unknown) entrada.bind_key(nombre, k);
        for (PadButton b : _asignaciones[i].botones)
            if (b != PadButton::Invalid) entrada.bind_pad_button(nombre, b);
    }
}

Controles Controles::leer(const engine::ConfigFile& datos, std::string_view seccion, std::vector<std::string>& avisos) {
    Controles c = de_fabrica();
    for (size_t i = 0; i < c._asignaciones.size(); ++i) {
        const char* nombre = acciones()[i].nombre;
        const engine::ConfigValue* valor = datos.get(seccion, nombre);
        if (!valor) continue;
        // A fresh set for each action: a list that fails halfway leaves the factory's slots whole,
        // not a mix of both.
        Asignacion a;
        std::string porque;
        if (leer_una(*valor, a, porque)) c._asignaciones[i] = a;
        else avisos.push_back(std::string(nombre) + ": " + porque + "; the factory's keys drive it");
    }
    return c;
}

void Controles::escribir(engine::ConfigFile& datos, std::string_view seccion) const {
    const Controles& fabrica = de_fabrica();
    for (size_t i = 0; i < _asignaciones.size(); ++i) {
        const char* nombre = acciones()[i].nombre;
        const Asignacion& a = _asignaciones[i];
        // Compares slot by slot, so the same keys in another order count as a difference and are
        // written.
        if (a == fabrica._asignaciones[i]) {
            // Removes what an earlier save may have left; otherwise the old keys would come back
            // on the next load.
            datos.erase_key(seccion, nombre);
            continue;
        }
        // Empty slots are not written, so a gap closes on reading: Space, empty, J comes back as
        // Space, J, empty.
        engine::ConfigValue::List lista;
        for (Key k : a.teclas)
            if (k != Key::Unknown) lista.emplace_back(engine::key_name(k));
        // The prefix is what tells `leer_una` to look the name up among pad buttons and not among
        // keys.
        for (PadButton b : a.botones)
            if (b != PadButton::Invalid) lista.emplace_back(std::string(PREFIJO_MANDO) + engine::pad_button_name(b));
        datos.set(seccion, nombre, std::move(lista));
    }
}

} // namespace comun
