#pragma once

namespace senderos {

class Camara;

// A world with a trail camera: the player moves relative to it, bosses and
// lightning shake it.
class ConCamara {
public:
    virtual ~ConCamara() = default;
    // The world's current camera, or null while it has none.
    virtual Camara* camara() const = 0;
};

} // namespace senderos
