#pragma once
#include "comun/Estados.h"

namespace comun {

// The jump's forgiveness, the same in both modes: a press remembered for a
// moment before he lands (the buffer), and a floor that still counts for a
// moment after he left it (the coyote time).
class VentanaDeSalto {
public:
    static constexpr double COYOTE = 7.0 / 60.0;
    static constexpr double BUFFER = 9.0 / 60.0;

    // One physics step: whether he jumps now. A jump spends both windows.
    bool saltar(bool pedido, bool en_el_piso, double paso) {
        _coyote = en_el_piso ? COYOTE : _coyote - paso;
        _buffer = pedido ? BUFFER : _buffer - paso;
        if (!Estados::queda(_buffer) || !Estados::queda(_coyote)) return false;
        _buffer = 0;
        _coyote = 0;
        return true;
    }

private:
    double _coyote = 0;
    double _buffer = 0;
};

} // namespace comun
