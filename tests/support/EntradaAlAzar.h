/*
 * Builds a text script with one event per line, each line starting with its frame number, in
 * rising frame order. A single generator seeded by the caller feeds every choice through three
 * small lambdas, so adding, removing or reordering a draw changes all that follows for the same
 * seed.
 */
#pragma once
// Random input for soaking the game: an input script of every kind of event
// the platform delivers (actions, keys, mouse, touches, gamepads plugged and
// unplugged, platform notices), the same for the same seed.
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

inline std::string entrada_al_azar(uint32_t semilla, int cuadros) {
    std::mt19937 azar(semilla);
    // The list must not be empty, since its size is the divisor.
    auto uno = [&](const std::vector<std::string>& de) { return de[azar() % de.size()]; };
    // Both ends are included: entre(-50, 50) takes a remainder of 101, from 0 to 100, and shifts
    // it to -50..50.
    auto entre = [&](int a, int b) { return a + int(azar() % uint32_t(b - a + 1)); };
    auto real = [&](double a, double b) { return a + (b - a) * double(azar()) / double(azar.max()); };
    static const std::vector<std::string> acciones = {
        "izquierda", "derecha", "atras", "adelante", "saltar", "rayo", "mirar_izq", "mirar_der", "mirar_abajo",
        "mirar_arriba", "rivera_izquierda", "rivera_derecha", "rivera_saltar", "rivera_rayo", "ui_up", "ui_down",
        "ui_left", "ui_right", "ui_accept", "ui_cancel", "ui_focus_next"};
    static const std::vector<std::string> teclas = {"1", "2", "3", "4", "5", "6", "7", "8", "r", "c", "m", "p",
                                                    "escape", "space", "return", "tab", "left", "up", "f"};
    static const std::vector<std::string> botones = {"a", "b", "x", "y", "start", "back", "dpad_up", "dpad_down",
                                                     "leftshoulder", "rightshoulder"};
    static const std::vector<std::string> ejes = {"leftx", "lefty", "rightx", "righty"};
    // No "quit": the soak ends when its frames do (or when the game leaves by its own menus).
    static const std::vector<std::string> avisos = {"back", "paused", "resumed", "focus_lost", "focus_gained"};
    static const std::vector<std::string> abajo_arriba = {"down", "up"};
    // With std::fixed the precision means three decimals; without it, it would mean three
    // significant digits, and a tiny value could come out in exponent form.
    std::ostringstream out;
    out.precision(3);
    out << std::fixed;
    for (int f = 1; f < cuadros; ++f) {
        // The repeated entries are weights: three frames in seven have no event, and the average
        // is (0+0+0+1+1+2+3)/7, one event per frame.
        const int eventos = std::vector<int>{0, 0, 0, 1, 1, 2, 3}[azar() % 7];
        for (int i = 0; i < eventos; ++i) {
            // One draw picks the kind of event, and the limits below are cumulative: keys take
            // 0.35 to 0.5, so 15% of events, and notices take what is left from 0.97 up, 1.0
            // included.
            const double k = real(0.0, 1.0);
            out << f << ' ';
            if (k < 0.35) {
                if (azar() % 2) out << "press " << uno(acciones) << ' ' << real(0.0, 1.0);
                else out << "release " << uno(acciones);
            } else if (k < 0.5) {
                out << "key " << uno(teclas) << ' ' << uno(abajo_arriba);
            } else if (k < 0.6) {
                out << "mouse_button left " << uno(abajo_arriba) << ' ' << entre(0, 1279) << ' ' << entre(0, 719);
            } else if (k < 0.65) {
                out << "mouse_motion " << entre(0, 1279) << ' ' << entre(0, 719) << ' ' << entre(-50, 50) << ' '
                    << entre(-50, 50);
            } else if (k < 0.8) {
                // Finger and position are drawn before the kind of touch. Nothing tracks which
                // fingers are down, so an up or a move can come for a finger with no earlier down.
                const int dedo = entre(0, 3), x = entre(0, 1279), y = entre(0, 719);
                switch (azar() % 3) {
                case 0: out << "touch_down " << dedo << ' ' << x << ' ' << y; break;
                case 1: out << "touch_up " << dedo << ' ' << x << ' ' << y; break;
                default: out << "touch_move " << dedo << ' ' << x << ' ' << y << ' ' << entre(-40, 40) << ' ' << entre(-40, 40);
                }
            } else if (k < 0.85) {
                out << (azar() % 2 ? "pad_added " : "pad_removed ") << entre(0, 2);
            } else if (k < 0.92) {
                out << "pad_button " << uno(botones) << ' ' << uno(abajo_arriba);
            } else if (k < 0.97) {
                out << "pad_axis " << uno(ejes) << ' ' << real(-1.0, 1.0);
            } else {
                out << "notice " << uno(avisos);
            }
            out << '\n';
        }
    }
    return out.str();
}

} // namespace testing_support
