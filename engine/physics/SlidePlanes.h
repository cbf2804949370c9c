#pragma once
#include <glm/glm.hpp>

#include <array>

namespace engine {

// The surfaces a move has met so far, and what is left of a motion (or a
// velocity) that may not go into any of them: along one surface, along the
// crease of two, or nothing in a corner of three. Keeping the crease is what
// stops a character walking into a corner from jittering between its walls.
class SlidePlanes {
public:
    static constexpr int CAPACITY = 8;

    // Adds a surface by its unit normal (a near copy of one already held is dropped).
    void add(const glm::vec3& normal);
    void clear() { count_ = 0; }
    int count() const { return count_; }

    // The part of v that goes into none of the surfaces.
    glm::vec3 clip(const glm::vec3& v) const;

private:
    bool enters_any(const glm::vec3& v, float tolerance) const;

    std::array<glm::vec3, CAPACITY> normals_{};
    int count_ = 0;
};

} // namespace engine
