#pragma once
#include "engine/core/Event.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/VisualInstance3D.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

// A one-shot burst of particles: `amount` copies of a small mesh thrown from
// the node's position along `direction` within a cone of `spread_degrees`,
// falling under `gravity`, each living `lifetime` seconds. With explosiveness
// 1 all leave at once; with 0 they leave evenly over one lifetime. Particles
// live in world space: moving the emitter does not drag them along.
class BurstParticles3D : public VisualInstance3D {
public:
    using VisualInstance3D::VisualInstance3D;

    int amount = 8;
    float lifetime = 1.0f;
    float explosiveness = 0.0f;
    glm::vec3 direction{0.0f, 1.0f, 0.0f};
    float spread_degrees = 45.0f;
    float speed_min = 1.0f, speed_max = 1.0f;
    glm::vec3 gravity{0.0f, -9.8f, 0.0f};
    float scale_min = 1.0f, scale_max = 1.0f;
    MeshPtr mesh;
    MaterialPtr material;  // its colour is the particles' colour
    bool emit_on_ready = true;  // begins with the first frame after entering the tree
    // Frees the node once its burst is over.
    bool free_when_finished = false;

    // Starts a new burst from the current position (drops any running one).
    void restart();
    bool emitting() const { return running_ || start_pending_; }
    size_t live_count() const;

    // Told once when the last particle of a burst has died.
    Event<> finished;

    void emit(DrawListBuilder& builder, const Transform3D& global) const override;

protected:
    void ready() override;
    void update(double dt) override;

private:
    struct Particle {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        float scale = 1.0f;
        float start = 0.0f;  // seconds after the burst began
        bool spawned = false;
    };
    void spawn(Particle& p);

    std::vector<Particle> particles_;
    float time_ = 0.0f;
    bool running_ = false;
    bool start_pending_ = false;
};

} // namespace engine
