// Input scripts and recordings. Whatever the text, a script is read or
// refused with a message naming the line; a script that was read hands every
// event out once, in frame order; and every event a recording would write
// reads back as the same event.
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "fuzz/Exigir.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

bool mismo(const engine::InputEvent& a, const engine::InputEvent& b) {
    return a.type == b.type && a.key == b.key && a.pressed == b.pressed && a.repeat == b.repeat && a.text == b.text &&
           a.mouse_button == b.mouse_button && a.position == b.position && a.relative == b.relative &&
           a.finger == b.finger && a.device == b.device && a.pad_button == b.pad_button && a.pad_axis == b.pad_axis &&
           a.value == b.value && a.notice == b.notice && a.from_touch == b.from_touch;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::set_sink([](engine::LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano) {
    const std::string texto(reinterpret_cast<const char*>(datos), tamano);
    engine::InputScript guion;
    std::string error;
    if (!guion.parse(texto, "guion.txt", error)) {
        EXIGIR(error.rfind("guion.txt:", 0) == 0);
        return 0;
    }
    EXIGIR(error.empty());

    const std::vector<engine::InputScript::Entry>& entradas = guion.entries();
    for (size_t i = 0; i < entradas.size(); ++i) {
        const engine::InputScript::Entry& e = entradas[i];
        EXIGIR(e.frame >= 1 && e.frame <= uint64_t(engine::InputScript::LAST_FRAME));
        if (i > 0) EXIGIR(entradas[i - 1].frame <= e.frame);
        if (std::optional<double> dt = guion.frame_time(e.frame)) EXIGIR(*dt >= 0 && *dt <= 1);
        if (e.quit) continue;
        const std::string linea = engine::InputScript::format_event(e.event);
        if (linea.empty()) continue;
        engine::InputScript releido;
        std::string otro_error;
        EXIGIR(releido.parse("1 " + linea + "\n", "linea", otro_error));
        EXIGIR(releido.entries().size() == 1);
        EXIGIR(mismo(releido.entries()[0].event, e.event));
    }

    // Actions the map does not have are named by their line.
    engine::Input input;
    input.add_action("saltar");
    input.add_action("rayo");
    if (!guion.check_actions(input, error)) EXIGIR(error.rfind("guion.txt:", 0) == 0);

    // Frame by frame, every event comes out once and in its frame.
    std::vector<engine::InputEvent> dados;
    size_t salidos = 0;
    for (size_t i = 0; i < entradas.size(); ++i) {
        if (i > 0 && entradas[i].frame == entradas[i - 1].frame) continue;
        guion.events_for_frame(entradas[i].frame, dados);
        for (size_t j = i; j < entradas.size() && entradas[j].frame == entradas[i].frame; ++j)
            if (!entradas[j].quit) ++salidos;
        EXIGIR(dados.size() == salidos);
    }
    return 0;
}
