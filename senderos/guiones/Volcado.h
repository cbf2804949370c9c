#pragma once
#include <string>

namespace senderos {

// Generates trail world `mundo` (clamped to 1..8) the way the world screen does
// for the screen seed `semilla`, and returns the result as one line of JSON.
std::string volcar_sendero(int mundo, int semilla);

} // namespace senderos
