#pragma once
#include <glm/glm.hpp>

namespace comun {

// A boss as its world, its HUD and the lightning see it, in either mode:
// where it stands and how wide it is, whether it is awake, its life, a hit
// taken, and what the world does to one a split or a release brings in.
// A plain interface, held as comun::VistaDeBicho is (engine::Ref's owner form).
class VistaDeJefe {
public:
    virtual glm::vec3 posicion() const = 0;
    virtual float ancho() const = 0;
    virtual bool despierto() const = 0;
    virtual int hp() const = 0;
    virtual int maximo() const = 0;
    // Takes `golpes` hits (lightning gives one).
    virtual void recibir(int golpes) = 0;
    // Awake and shown at once, without presenting itself.
    virtual void mostrarse_despierto() = 0;
    // A uniform scale of the whole boss, body and all.
    virtual void escalar(float factor) = 0;

protected:
    ~VistaDeJefe() = default;
};

} // namespace comun
