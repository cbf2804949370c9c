#pragma once

namespace comun {

// The game's rules, the same in both modes, and the paths of its screens.
struct Reglas {
    static constexpr int MAX_VIDAS = 3;
    static constexpr int MUNDOS = 8;
    // What a heart costs at game over.
    static constexpr int AVATI_POR_VIDA = 20;
    // Most avatí a journey holds: five digits, what the HUD's count has room for.
    static constexpr int MAX_AVATI = 99999;
    // The trail worlds' seed when nobody gives another.
    static constexpr int SEMILLA_POR_DEFECTO = 1970;

    // Waits of a visit; all keep counting while the game is paused.
    static constexpr double ESPERA_TRAS_MORIR = 1.3;
    static constexpr double ESPERA_PORTAL = 0.9;

    // Mode keys, as the save store keeps journeys and progress.
    static constexpr const char* MODO_SENDERO = "sendero";
    static constexpr const char* MODO_RIVERA = "rivera";

    static constexpr const char* PANTALLA_INTRO = "menu/intro";
    static constexpr const char* PANTALLA_MENU = "menu/principal";
    static constexpr const char* PANTALLA_SENDERO = "senderos/mundo";
    static constexpr const char* PANTALLA_RIVERA = "rivera/mundo";
};

} // namespace comun
