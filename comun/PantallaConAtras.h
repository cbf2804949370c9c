#pragma once

namespace comun {

// A screen that answers the platform's back request itself, as the main menu
// does: the save store hands the request to its atras.
class PantallaConAtras {
public:
    virtual ~PantallaConAtras() = default;
    virtual void atras() = 0;
};

} // namespace comun
