// The save store reading its file. Whatever the text, the store stands up,
// answers in range, and what it would write reads back as the same store.
#include "comun/Guardado.h"
#include "comun/Reglas.h"
#include "engine/core/ConfigFile.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "fuzz/Exigir.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Only reading happens here, so nothing is ever written to this folder.
const char* const CARPETA = "/nonexistent/velandro-fuzz";

void exigir_mismo_guardado(const comun::Guardado& a, const comun::Guardado& b) {
    EXIGIR(a.jugadores() == b.jugadores());
    EXIGIR(a.actual() == b.actual());
    EXIGIR(a.camara() == b.camara());
    EXIGIR(a.ajustes() == b.ajustes());
    EXIGIR(a.controles() == b.controles());
    for (std::string_view modo : comun::Guardado::MODOS) {
        EXIGIR(a.mundo_max(modo) == b.mundo_max(modo));
        EXIGIR(a.viaje(modo) == b.viaje(modo));
    }
    EXIGIR(a.texto() == b.texto());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::set_sink([](engine::LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano) {
    const std::string_view texto(reinterpret_cast<const char*>(datos), tamano);

    // The file's layout: what is read, written and read again is the same.
    engine::ConfigFile leido;
    leido.parse(texto, "fuzz");
    const std::string escrito = leido.to_text();
    engine::ConfigFile releido;
    EXIGIR(releido.parse(escrito, "fuzz").ok());
    EXIGIR(releido.to_text() == escrito);

    // The store over it.
    const comun::Guardado guardado(CARPETA, texto);
    const std::vector<std::string> nombres = guardado.jugadores();
    EXIGIR(int(nombres.size()) <= comun::Guardado::MAX_JUGADORES);
    std::vector<std::string> minusculas;
    for (const std::string& nombre : nombres) {
        // A name as the menu would have made it, and only one of each.
        EXIGIR(!nombre.empty());
        EXIGIR(comun::Guardado::limpiar(nombre) == nombre);
        const std::string bajo = engine::utf8::to_lower(nombre);
        EXIGIR(std::find(minusculas.begin(), minusculas.end(), bajo) == minusculas.end());
        minusculas.push_back(bajo);
    }
    const std::string actual = guardado.actual();
    EXIGIR(actual.empty() || std::find(nombres.begin(), nombres.end(), actual) != nombres.end());
    for (std::string_view modo : comun::Guardado::MODOS) {
        const int mundo = guardado.mundo_max(modo);
        EXIGIR(mundo >= 1 && mundo <= 8);
        const comun::Guardado::Viaje viaje = guardado.viaje(modo);
        EXIGIR(viaje.vidas >= 1 && viaje.vidas <= 3);
        EXIGIR(viaje.avati >= 0 && viaje.avati <= comun::Reglas::MAX_AVATI);
    }

    // Every action's keys and buttons are ones a player could have set.
    for (const comun::Controles::Accion& accion : comun::Controles::acciones()) {
        const comun::Controles::Asignacion& a = guardado.controles().de(accion.nombre);
        bool alguna = false;
        for (engine::Key k : a.teclas) {
            if (k == engine::Key::Unknown) continue;
            alguna = true;
            EXIGIR(!comun::Controles::reservada(k) && engine::key_name(k) != "unknown");
        }
        for (engine::PadButton b : a.botones)
            EXIGIR(b == engine::PadButton::Invalid ||
                   (!comun::Controles::reservado(b) && engine::pad_button_name(b) != "unknown"));
        EXIGIR(alguna || a.botones[0] != engine::PadButton::Invalid);
    }

    // What it would write is a save it reads back whole.
    const comun::Guardado de_nuevo(CARPETA, guardado.texto());
    exigir_mismo_guardado(guardado, de_nuevo);
    return 0;
}
