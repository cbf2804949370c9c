#pragma once
#include "engine/core/Node.h"
#include "engine/physics/CastHit.h"
#include "engine/physics/CollisionBody.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <span>
#include <vector>

class btConvexShape;
class btCollisionObject;
class btTransform;

namespace engine {

class CharacterBody;
class TriggerVolume;

// The collision world of one screen, on Bullet's collision library (no
// dynamics: nothing here falls or bounces by itself).
//
// Bodies find the world as their nearest PhysicsWorld ancestor, so a screen
// puts one PhysicsWorld at (or near) its top and builds its level under it;
// a new screen brings a new world and the old one goes with its screen.
//
// One fixed step, in order:
//  1. the world's own physics update, which runs before its descendants',
//     brings static bodies and triggers to where their nodes stand now
//     (also bodies placed after they entered the tree);
//  2. characters move themselves with move_and_slide in their own physics
//     updates and see the world as it stands;
//  3. after the step (SceneTree::physics_step_done) characters and triggers
//     are brought up to date and every trigger reports the characters that
//     entered or left it since the last step.
// While the world is paused it does neither.
class PhysicsWorld : public Node {
public:
    explicit PhysicsWorld(std::string name = "PhysicsWorld");
    ~PhysicsWorld() override;

    // The nearest PhysicsWorld above the node (not the node itself), or null.
    static PhysicsWorld* nearest_above(const Node* node);

    // The first solid body a ray from `from` to `to` meets, among bodies on a
    // layer of `mask`, skipping the excluded ones. Triggers are never hit.
    std::optional<CastHit> ray_cast(const glm::vec3& from, const glm::vec3& to,
                                    uint32_t mask = DEFAULT_COLLISION_LAYER,
                                    std::span<const CollisionBody* const> exclude = {}) const;
    // The first solid body a sphere swept from `from` to `to` meets; the hit's
    // fraction is the safe one (the sphere there touches nothing). A sphere
    // that starts touching something it moves toward hits at fraction 0.
    std::optional<CastHit> sphere_cast(const glm::vec3& from, const glm::vec3& to, float radius,
                                       uint32_t mask = DEFAULT_COLLISION_LAYER,
                                       std::span<const CollisionBody* const> exclude = {}) const;

    // Brings every collider to where its node stands now. The world does this
    // itself around each step; call it after moving a static body in the
    // middle of a step when something must see the new place at once.
    void sync_bodies();

    // Bodies registered in this world (in the tree below it, whether switched on or not).
    size_t body_count() const { return bodies_.size(); }

    // ---- for the bodies of this folder ----

    // What a query looks at.
    struct Filter {
        uint32_t mask = DEFAULT_COLLISION_LAYER;
        const CollisionBody* self = nullptr;
        std::span<const CollisionBody* const> exclude;
        // Look for triggers whose mask sees `mask` (as layers of a probing
        // body) instead of solid bodies on the layers of `mask`.
        bool triggers = false;
        // Single pieces (a box of a static body) to pass over.
        struct Piece {
            const CollisionBody* body;
            int child;
        };
        std::span<const Piece> ignored;

        bool accepts(const CollisionBody& body) const;
        bool ignores(const CollisionBody& body, int child) const;
    };

    struct SweepHit {
        float fraction = 1;  // safe fraction, a skin short of touching
        glm::vec3 point{0}, normal{0};
        CollisionBody* body = nullptr;
        int child = -1;  // the box of a static body, or -1
    };
    // A convex shape swept without turning. Stops a skin short of what it meets.
    std::optional<SweepHit> sweep(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                                  const Filter& filter) const;

    struct Overlap {
        CollisionBody* body;
        int child;
        float distance;    // below 0: depth of the overlap
        glm::vec3 normal;  // from the other piece toward the probe
        glm::vec3 point;
        glm::vec3 aabb_min, aabb_max;  // the other piece's bounds
    };
    class OverlapSink {
    public:
        virtual void found(const Overlap& overlap) = 0;

    protected:
        ~OverlapSink() = default;
    };
    // Every piece within `max_distance` of the shape placed at `at`.
    void overlaps(const btConvexShape& shape, const btTransform& at, const Filter& filter, float max_distance,
                  OverlapSink& sink) const;

    // The box of a static body as it stands in the world: its axes (unit
    // columns), centre and half extents. False for anything else.
    bool piece_box(const CollisionBody& body, int child, glm::mat3& axes, glm::vec3& centre,
                   glm::vec3& half_extents) const;

    // The gap that sweeps keep from what they meet.
    static constexpr float SKIN = 0.003f;

protected:
    void enter_tree() override;
    void exit_tree() override;
    void physics_update(double dt) override;

private:
    friend class CollisionBody;
    void add_body(CollisionBody& body);
    void remove_body(CollisionBody& body, bool tell_triggers);
    void attach(CollisionBody& body);
    void detach(CollisionBody& body);
    void refresh(CollisionBody& body);
    void sync(CollisionBody& body);
    void after_step();
    void update_triggers();

    struct Bullet;
    std::unique_ptr<Bullet> bullet_;
    std::vector<CollisionBody*> bodies_;
    std::vector<CharacterBody*> characters_;
    std::vector<TriggerVolume*> triggers_;
    int step_connection_ = 0;

    // Which character is inside which trigger, sorted; rebuilt each step.
    struct Inside {
        TriggerVolume* trigger;
        CharacterBody* body;
        bool operator==(const Inside&) const = default;
        bool operator<(const Inside& o) const;
    };
    std::vector<Inside> inside_, inside_next_;
    struct Report {
        Ref<TriggerVolume> trigger;
        Ref<CharacterBody> body;
        bool entered;
    };
    std::vector<Report> reports_;
};

} // namespace engine
