#pragma once
#include "engine/audio/PcmBuffer.h"

#include <cstdarg>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace comun {

// Finished buffers by their text key, kept for the whole run. The key is
// written into a fixed buffer and looked up as a view, so a sound that is
// already cached costs no allocation.
class ClaveCache {
public:
    // The key of a buffer, formatted like printf.
    struct Clave {
        char texto[128];
        int largo = 0;
        std::string_view vista() const { return {texto, size_t(largo)}; }
    };
    static Clave clave(const char* formato, ...) __attribute__((format(printf, 1, 2)));

    const engine::PcmRef* buscar(std::string_view clave) const;
    const engine::PcmRef& guardar(std::string_view clave, engine::PcmRef buffer);
    size_t size() const { return _mapa.size(); }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, engine::PcmRef, Hash, std::equal_to<>> _mapa;
};

} // namespace comun
