#pragma once

namespace senderos {

// Un mundo que lleva las vidas: se le avisa cuando el jugador muere.
class ConVidas {
public:
    virtual ~ConVidas() = default;
    virtual void perder_vida() = 0;
};

} // namespace senderos
