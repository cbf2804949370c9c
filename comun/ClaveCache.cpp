/*
 * Formats text keys and keeps one sound buffer under each, a later one replacing the earlier.
 */
#include "comun/ClaveCache.h"

#include <algorithm>
#include <cstdio>

namespace comun {

ClaveCache::Clave ClaveCache::clave(const char* formato, ...) {
    Clave c;
    va_list args;
    va_start(args, formato);
    int n = std::vsnprintf(c.texto, sizeof c.texto, formato, args);
    va_end(args);
    // vsnprintf returns the length it wanted, not what it wrote: 200 becomes 127 here, and an
    // error gives an empty key.
    c.largo = n < 0 ? 0 : std::min(n, int(sizeof c.texto) - 1);
    return c;
}

const engine::PcmRef* ClaveCache::buscar(std::string_view clave) const {
    auto it = _mapa.find(clave);
    return it == _mapa.end() ? nullptr : &it->second;
}

const engine::PcmRef& ClaveCache::guardar(std::string_view clave, engine::PcmRef buffer) {
    return _mapa.insert_or_assign(std::string(clave), std::move(buffer)).first->second;
}

} // namespace comun
