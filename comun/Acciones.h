#pragma once

namespace comun {

// The names of the game's input actions (bound in MapaEntrada).
struct Acciones {
    // Trail mode: moving relative to the camera, jumping, lightning, looking.
    static constexpr const char* IZQUIERDA = "izquierda";
    static constexpr const char* DERECHA = "derecha";
    static constexpr const char* ATRAS = "atras";
    static constexpr const char* ADELANTE = "adelante";
    static constexpr const char* SALTAR = "saltar";
    static constexpr const char* RAYO = "rayo";
    static constexpr const char* MIRAR_IZQ = "mirar_izq";
    static constexpr const char* MIRAR_DER = "mirar_der";
    static constexpr const char* MIRAR_ABAJO = "mirar_abajo";
    static constexpr const char* MIRAR_ARRIBA = "mirar_arriba";

    // Riverbank mode: side-on, left and right only.
    static constexpr const char* RIVERA_IZQUIERDA = "rivera_izquierda";
    static constexpr const char* RIVERA_DERECHA = "rivera_derecha";
    static constexpr const char* RIVERA_SALTAR = "rivera_saltar";
    static constexpr const char* RIVERA_RAYO = "rivera_rayo";
};

} // namespace comun
