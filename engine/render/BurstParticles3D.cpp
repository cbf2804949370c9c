/*
 * Runs a burst of particles on the CPU and draws each live one as a mesh instance. ready() only
 * sets a flag; the next update() turns it into a restart(), which lays out the birth times, and
 * later updates spawn, move and retire particles against the shared clock time_. emit() reads that
 * state without changing it.
 */
#include "engine/render/BurstParticles3D.h"

#include "engine/core/Rng.h"
#include "engine/render/DrawListBuilder.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

void BurstParticles3D::ready() {
    // Started on the first update, so settings made right after adding the node count.
    start_pending_ = emit_on_ready;
}

void BurstParticles3D::restart() {
    start_pending_ = false;
    // With an amount of zero running_ stays false, so such a burst ends at once and finished is
    // not emitted.
    int n = std::clamp(amount, 0, 10000);
    particles_.assign(static_cast<size_t>(n), Particle{});
    float life = std::isfinite(lifetime) ? std::max(lifetime, 0.001f) : 1.0f;
    float spread_time = life * (1.0f - std::clamp(explosiveness, 0.0f, 1.0f));
    // With lifetime 1, explosiveness 0 and 8 particles the births fall at 0, 0.125 and so on up to
    // 0.875.
    for (int i = 0; i < n; ++i) particles_[static_cast<size_t>(i)].start = spread_time * i / std::max(n, 1);
    time_ = 0.0f;
    running_ = n > 0;
}

size_t BurstParticles3D::live_count() const {
    if (!running_) return 0;
    float life = std::max(lifetime, 0.001f);
    return static_cast<size_t>(std::count_if(particles_.begin(), particles_.end(), [&](const Particle& p) {
        return p.spawned && time_ - p.start < life;
    }));
}

void BurstParticles3D::spawn(Particle& p) {
    Rng& rng = unseeded_rng();
    glm::vec3 axis = glm::length(direction) > 1e-6f ? glm::normalize(direction) : glm::vec3(0, 1, 0);
    // Uniform over the spherical cap of the cone.
    float spread = glm::radians(std::clamp(spread_degrees, 0.0f, 180.0f));
    // Equal steps in the cosine cover equal areas of a sphere, so directions do not bunch at the
    // axis. For a 45 degree spread a draw of 0.5 gives 0.854, about 31 degrees off the axis.
    float cos_t = 1.0f - static_cast<float>(rng.randf()) * (1.0f - std::cos(spread));
    float sin_t = std::sqrt(std::max(0.0f, 1.0f - cos_t * cos_t));
    float phi = static_cast<float>(rng.randf()) * glm::two_pi<float>();
    // Close to vertical the cross product with the y axis shrinks towards zero and could not be
    // normalized.
    glm::vec3 side = std::abs(axis.y) < 0.99f ? glm::normalize(glm::cross(axis, glm::vec3(0, 1, 0)))
                                              : glm::vec3(1, 0, 0);
    glm::vec3 up = glm::cross(side, axis);
    glm::vec3 dir = axis * cos_t + (side * std::cos(phi) + up * std::sin(phi)) * sin_t;
    float speed = static_cast<float>(rng.randf_range(speed_min, std::max(speed_min, speed_max)));
    p.position = global_position();
    p.velocity = dir * speed;
    p.scale = static_cast<float>(rng.randf_range(scale_min, std::max(scale_min, scale_max)));
    p.spawned = true;
}

void BurstParticles3D::update(double dt) {
    if (start_pending_) restart();
    if (!running_) return;
    // After a long stall the burst advances by at most a quarter second.
    float step = static_cast<float>(std::clamp(dt, 0.0, 0.25));
    float life = std::max(lifetime, 0.001f);
    float prev = time_;
    time_ += step;
    bool any_left = false;
    for (Particle& p : particles_) {
        if (!p.spawned && p.start <= time_) {
            spawn(p);
            // A particle born inside this step moves only for the part it lived.
            float lived = time_ - std::max(p.start, prev);
            p.velocity += gravity * lived;
            p.position += p.velocity * lived;
        } else if (p.spawned) {
            p.velocity += gravity * step;
            p.position += p.velocity * step;
        }
        // Unborn particles count as left, so a gap between two births does not end the burst.
        if (!p.spawned || time_ - p.start < life) any_left = true;
    }
    if (!any_left) {
        // Cleared before the event, so a handler that calls restart() keeps its new burst running.
        running_ = false;
        finished.emit();
        if (free_when_finished) queue_free();
    }
}

void BurstParticles3D::emit(DrawListBuilder& builder, const Transform3D&) const {
    if (!running_ || !mesh || !material) return;
    float life = std::max(lifetime, 0.001f);
    for (const Particle& p : particles_) {
        if (!p.spawned || time_ - p.start >= life) continue;
        Transform3D t(glm::mat3(p.scale), p.position);
        builder.add(mesh, *material, material, t, glm::vec4(1.0f), casts_shadow());
    }
}

} // namespace engine
