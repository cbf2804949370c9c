/*
 * Answers ray, sweep and overlap queries over the bodies below it through Bullet, and works out
 * after each step which characters are inside which triggers. A body passes two stages: add_body
 * lists it here, attach hands its Bullet object to the broadphase, and only attached bodies can be
 * found. Queries run Bullet's search with callbacks that turn hits back into bodies and ask Filter
 * which ones count. Poses flow one way, from node to collider, so a query sees a node's move only
 * after sync or attach. Trigger reports come from comparing the sorted pairs of two successive
 * steps.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/SceneTree.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/CharacterBody.h"
#include "engine/physics/TriggerVolume.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cstdint>

namespace engine {

// Bullet's collision world with a broadphase that keeps no pairs: nothing
// here simulates, the world only answers queries.
struct PhysicsWorld::Bullet {
    // Each later member is handed pointers to earlier ones, so the order of declaration matters
    // for construction and, in reverse, for destruction.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btNullPairCache pairs;
    btDbvtBroadphase broadphase{&pairs};
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
};

namespace {

CollisionBody* body_of(const btCollisionObject* object) {
    return object ? static_cast<CollisionBody*>(object->getUserPointer()) : nullptr;
}

CollisionBody* body_of(const btBroadphaseProxy* proxy) {
    return body_of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

bool finite_transform(const Transform3D& t) {
    return is_finite(t.origin) && is_finite(t.basis[0]) && is_finite(t.basis[1]) && is_finite(t.basis[2]);
}

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    const PhysicsWorld::Filter& filter;
    int child = -1;
    SweepCallback(const PhysicsWorld::Filter& f, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), filter(f) {}
    // Replaces Bullet's own group and mask test, so layers are read from the body at query time
    // and changing them needs no re-adding to Bullet.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        CollisionBody* body = body_of(proxy);
        return body && filter.accepts(*body);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normal_in_world) override {
        // For a compound, Bullet passes the child's index in m_triangleIndex; a single convex
        // shape brings no shape info and gives -1.
        int c = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        CollisionBody* body = body_of(result.m_hitCollisionObject);
        // Returning the unchanged fraction discards this piece without shortening the sweep, so a
        // piece farther along can still be hit. Calling the base class first would cut the sweep
        // off at the ignored piece.
        if (!body || filter.ignores(*body, c)) return m_closestHitFraction;
        child = c;
        return ClosestConvexResultCallback::addSingleResult(result, normal_in_world);
    }
};

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    const PhysicsWorld::Filter& filter;
    RayCallback(const PhysicsWorld::Filter& f, const btVector3& from, const btVector3& to)
        : ClosestRayResultCallback(from, to), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        CollisionBody* body = body_of(proxy);
        return body && filter.accepts(*body);
    }
};

// Finds the pieces near a convex probe: the broadphase names the bodies whose
// bounds meet the probe's, the children of a compound are narrowed by its own
// tree, and GJK (with EPA for deep overlaps) measures each piece.
struct OverlapFinder : btBroadphaseAabbCallback, btDbvt::ICollide {
    const btConvexShape& probe;
    const btTransform& at;
    const PhysicsWorld::Filter& filter;
    float max_distance;
    PhysicsWorld::OverlapSink& sink;
    // The compound being walked.
    const btCollisionObject* object = nullptr;
    const btCompoundShape* compound = nullptr;

    OverlapFinder(const btConvexShape& p, const btTransform& a, const PhysicsWorld::Filter& f, float d,
                  PhysicsWorld::OverlapSink& s)
        : probe(p), at(a), filter(f), max_distance(d), sink(s) {}

    bool process(const btBroadphaseProxy* proxy) override {
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        CollisionBody* body = body_of(obj);
        if (!body || !filter.accepts(*body)) return true;
        const btCollisionShape* shape = obj->getCollisionShape();
        if (shape->isCompound()) {
            // Process receives nothing but a tree leaf, so the compound and its owner are stored
            // here for child_piece before the walk starts.
            object = obj;
            compound = static_cast<const btCompoundShape*>(shape);
            btVector3 lo, hi;
            // The compound's tree holds bounds in the compound's own space, so the probe is
            // carried there by the inverse of the body's transform.
            probe.getAabb(obj->getWorldTransform().inverse() * at, lo, hi);
            btVector3 reach(max_distance, max_distance, max_distance);
            if (max_distance > 0) {
                lo -= reach;
                hi += reach;
            }
            if (const btDbvt* tree = compound->getDynamicAabbTree()) {
                tree->collideTV(tree->m_root, btDbvtVolume::FromMM(lo, hi), *this);
            } else {
                for (int i = 0; i < compound->getNumChildShapes(); ++i) child_piece(i);
            }
        } else if (shape->isConvex()) {
            measure(body, -1, static_cast<const btConvexShape&>(*shape), obj->getWorldTransform());
        }
        return true;
    }

    // A child of the compound whose bounds meet the probe's.
    void Process(const btDbvtNode* leaf) override { child_piece(leaf->dataAsInt); }
    void child_piece(int i) {
        const btCollisionShape* child = compound->getChildShape(i);
        if (!child->isConvex()) return;
        measure(body_of(object), i, static_cast<const btConvexShape&>(*child),
                object->getWorldTransform() * compound->getChildTransform(i));
    }

    void measure(CollisionBody* body, int child, const btConvexShape& shape, const btTransform& where) {
        if (filter.ignores(*body, child)) return;
        btVoronoiSimplexSolver simplex;
        btGjkEpaPenetrationDepthSolver epa;
        btGjkPairDetector gjk(&probe, &shape, &simplex, &epa);
        btGjkPairDetector::ClosestPointInput input;
        // The probe is A and the piece is B, which makes the normal on B point toward the probe,
        // as Overlap::normal requires.
        input.m_transformA = at;
        input.m_transformB = where;
        btPointCollector closest;
        gjk.getClosestPoints(input, closest, nullptr);
        // The test is strict: at max_distance 0 only real overlaps pass, with negative distances,
        // and mere touching does not. At 0.5, a gap of 0.25 is reported and a gap of 0.5 is not.
        if (!closest.m_hasResult || !(closest.m_distance < max_distance)) return;
        btVector3 lo, hi;
        shape.getAabb(where, lo, hi);
        sink.found({body, child, float(closest.m_distance), to_glm(closest.m_normalOnBInWorld),
                    to_glm(closest.m_pointInWorld), to_glm(lo), to_glm(hi)});
    }
};

} // namespace

// Solid bodies are matched by their layers, triggers by their mask; with `triggers` set, `mask`
// holds the layers of the probing body. A character on layer bits 0b010 is seen by a trigger with
// mask 0b110, since the AND is 0b010, but not by one with mask 0b001. A `mask` of 0 accepts
// nothing in either mode.
bool PhysicsWorld::Filter::accepts(const CollisionBody& body) const {
    if (&body == self) return false;
    if (triggers) {
        if (body.kind() != CollisionBody::Kind::Trigger || (body.collision_mask() & mask) == 0) return false;
    } else if (body.kind() == CollisionBody::Kind::Trigger || (body.collision_layer() & mask) == 0) {
        return false;
    }
    return std::find(exclude.begin(), exclude.end(), &body) == exclude.end();
}

bool PhysicsWorld::Filter::ignores(const CollisionBody& body, int child) const {
    for (const Piece& p : ignored)
        if (p.body == &body && p.child == child) return true;
    return false;
}

bool PhysicsWorld::Inside::operator<(const Inside& o) const {
    // Compares as integers, since < on pointers to unrelated objects has no specified order. The
    // order itself means nothing, but update_triggers needs both of its lists sorted by this same
    // rule.
    auto a = reinterpret_cast<std::uintptr_t>(trigger), b = reinterpret_cast<std::uintptr_t>(o.trigger);
    if (a != b) return a < b;
    return reinterpret_cast<std::uintptr_t>(body) < reinterpret_cast<std::uintptr_t>(o.body);
}

PhysicsWorld::PhysicsWorld(std::string name) : Node(std::move(name)), bullet_(std::make_unique<Bullet>()) {}

PhysicsWorld::~PhysicsWorld() {
    // Bodies still below us (a tree torn down without exits) forget us first.
    for (CollisionBody* body : bodies_) {
        if (body->in_bullet_) bullet_->world.removeCollisionObject(body->object_.get());
        body->in_bullet_ = false;
        body->world_ = nullptr;
    }
}

PhysicsWorld* PhysicsWorld::nearest_above(const Node* node) {
    for (Node* p = node ? node->parent() : nullptr; p; p = p->parent())
        if (auto* w = dynamic_cast<PhysicsWorld*>(p)) return w;
    return nullptr;
}

void PhysicsWorld::enter_tree() {
    step_connection_ = tree()->physics_step_done.connect(this, [this](double) { after_step(); });
}

void PhysicsWorld::exit_tree() { tree()->physics_step_done.disconnect(step_connection_); }

void PhysicsWorld::physics_update(double) {
    for (CollisionBody* body : bodies_) sync(*body);
}

void PhysicsWorld::after_step() {
    if (!can_process()) return;
    // Static bodies wait for the next physics_update. Characters and triggers must be synced
    // before update_triggers, which tests the poses held by Bullet and not those of the nodes.
    for (CharacterBody* c : characters_) sync(*c);
    for (TriggerVolume* t : triggers_) sync(*t);
    update_triggers();
}

void PhysicsWorld::sync_bodies() {
    for (CollisionBody* body : bodies_) sync(*body);
}

// ---- registration ----

void PhysicsWorld::add_body(CollisionBody& body) {
    // Listing alone does not make the body findable; CollisionBody::update_membership calls attach
    // for that. The casts below rely on kind matching the derived class.
    bodies_.push_back(&body);
    if (body.kind() == CollisionBody::Kind::Character) characters_.push_back(static_cast<CharacterBody*>(&body));
    if (body.kind() == CollisionBody::Kind::Trigger) triggers_.push_back(static_cast<TriggerVolume*>(&body));
}

void PhysicsWorld::remove_body(CollisionBody& body, bool tell_triggers) {
    if (body.in_bullet_) detach(body);
    std::erase(bodies_, &body);
    if (body.kind() == CollisionBody::Kind::Character) std::erase(characters_, static_cast<CharacterBody*>(&body));
    if (body.kind() == CollisionBody::Kind::Trigger) std::erase(triggers_, static_cast<TriggerVolume*>(&body));

    // The triggers it was in see it go; a trigger that goes tells nothing.
    std::vector<Ref<TriggerVolume>> left;
    // Erasing keeps the remaining pairs in order, which the merge in update_triggers relies on.
    std::erase_if(inside_, [&](const Inside& i) {
        if (i.trigger == &body) return true;
        if (i.body != &body) return false;
        if (tell_triggers) left.emplace_back(i.trigger);
        return true;
    });
    // Told only after the erase, because a handler may change inside_, which must not happen while
    // it is being walked.
    for (auto& ref : left)
        if (TriggerVolume* t = ref.get()) t->body_exited.emit(&body);
}

void PhysicsWorld::attach(CollisionBody& body) {
    btCollisionObject& obj = *body.object_;
    Transform3D t = body.collider_transform();
    // The pose is set before adding, because Bullet computes the broadphase bounds from it at that
    // moment. A non-finite pose is replaced by the identity so that those bounds stay finite.
    obj.setWorldTransform(finite_transform(t) ? to_bt_rigid(t) : btTransform::getIdentity());
    bullet_->world.addCollisionObject(&obj);
    body.in_bullet_ = true;
}

// The body stays in bodies_, so switching it on again can attach it. Its pairs in inside_ stay
// too, and the next update_triggers reports the exit.
void PhysicsWorld::detach(CollisionBody& body) {
    bullet_->world.removeCollisionObject(body.object_.get());
    body.in_bullet_ = false;
}

void PhysicsWorld::refresh(CollisionBody& body) {
    if (body.in_bullet_) bullet_->world.updateSingleAabb(body.object_.get());
}

void PhysicsWorld::sync(CollisionBody& body) {
    if (!body.in_bullet_) return;
    Transform3D t = body.collider_transform();
    if (!finite_transform(t)) return;  // a node sent to infinity keeps its last sound place
    btTransform bt = to_bt_rigid(t);
    btCollisionObject& obj = *body.object_;
    if (bt == obj.getWorldTransform()) return;
    obj.setWorldTransform(bt);
    // Setting the transform does not touch the broadphase; without this, queries would still look
    // for the body within its old bounds.
    bullet_->world.updateSingleAabb(&obj);
}

// ---- triggers ----

void PhysicsWorld::update_triggers() {
    struct Collect final : OverlapSink {
        std::vector<Inside>& out;
        CharacterBody* body;
        Collect(std::vector<Inside>& o, CharacterBody* b) : out(o), body(b) {}
        void found(const Overlap& o) override { out.push_back({static_cast<TriggerVolume*>(o.body), body}); }
    };
    inside_next_.clear();
    for (CharacterBody* c : characters_) {
        // A character skipped here gets no new pairs, so the triggers it was in report it as gone.
        if (!c->in_bullet_ || c->collision_layer() == 0) continue;
        Filter filter;
        filter.triggers = true;
        filter.mask = c->collision_layer();
        filter.self = c;
        Collect collect(inside_next_, c);
        const btCollisionObject& obj = *c->object_;
        overlaps(static_cast<const btConvexShape&>(*obj.getCollisionShape()), obj.getWorldTransform(), filter, 0.0f,
                 collect);
    }
    std::sort(inside_next_.begin(), inside_next_.end());
    // A trigger made of several pieces is found once for each piece touched, and the duplicates
    // would be reported as extra entries.
    inside_next_.erase(std::unique(inside_next_.begin(), inside_next_.end()), inside_next_.end());

    reports_.clear();
    size_t a = 0, b = 0;
    // Merges the two sorted lists. A pair only in the old list has left, one only in the new list
    // has entered, and one in both is silent: going from {P, Q} to {Q, R}, P is reported out, Q is
    // skipped and R is reported in.
    while (a < inside_.size() || b < inside_next_.size()) {
        if (b == inside_next_.size() || (a < inside_.size() && inside_[a] < inside_next_[b])) {
            reports_.push_back({inside_[a].trigger, inside_[a].body, false});
            ++a;
        } else if (a == inside_.size() || inside_next_[b] < inside_[a]) {
            reports_.push_back({inside_next_[b].trigger, inside_next_[b].body, true});
            ++b;
        } else {
            ++a;
            ++b;
        }
    }
    inside_.swap(inside_next_);

    // Told last, once the world is consistent: a handler may free or add bodies.
    for (size_t i = 0; i < reports_.size(); ++i) {
        TriggerVolume* t = reports_[i].trigger.get();
        CharacterBody* c = reports_[i].body.get();
        if (!t || !c || t->world() != this) continue;
        if (reports_[i].entered) {
            // An entry is told only if the character is still in this world, while an exit is told
            // even if it has since left.
            if (c->world() == this) t->body_entered.emit(c);
        } else {
            t->body_exited.emit(c);
        }
    }
}

// ---- queries ----

std::optional<CastHit> PhysicsWorld::ray_cast(const glm::vec3& from, const glm::vec3& to, uint32_t mask,
                                              std::span<const CollisionBody* const> exclude) const {
    if (!is_finite(from) || !is_finite(to) || from == to) return std::nullopt;
    Filter filter;
    filter.mask = mask;
    filter.exclude = exclude;
    btVector3 a = to_bt(from), b = to_bt(to);
    RayCallback callback(filter, a, b);
    bullet_->world.rayTest(a, b, callback);
    if (!callback.hasHit()) return std::nullopt;
    btVector3 n = callback.m_hitNormalWorld;
    if (n.length2() > 0) n.normalize();
    // The fraction is measured along the whole ray: from height 10 down to 0, a floor met at
    // height 4 gives 0.6.
    return CastHit{to_glm(callback.m_hitPointWorld), to_glm(n), body_of(callback.m_collisionObject),
                   float(callback.m_closestHitFraction)};
}

std::optional<CastHit> PhysicsWorld::sphere_cast(const glm::vec3& from, const glm::vec3& to, float radius,
                                                 uint32_t mask, std::span<const CollisionBody* const> exclude) const {
    if (!(std::isfinite(radius) && radius > 0)) return std::nullopt;
    btSphereShape sphere(radius);
    Filter filter;
    filter.mask = mask;
    filter.exclude = exclude;
    // The sweep builds in the SKIN gap. A sphere of radius 0.5 going from height 2.5 to -1.5 over
    // a floor at 0 touches it halfway, but the fraction returned is roughly 0.499, not 0.5.
    auto hit = sweep(sphere, bt_translation(from), bt_translation(to), filter);
    if (!hit) return std::nullopt;
    return CastHit{hit->point, hit->normal, hit->body, hit->fraction};
}

std::optional<PhysicsWorld::SweepHit> PhysicsWorld::sweep(const btConvexShape& shape, const btTransform& from,
                                                          const btTransform& to, const Filter& filter) const {
    btVector3 a = from.getOrigin(), b = to.getOrigin();
    // A sweep without travel finds nothing, even where the shape already overlaps something;
    // overlaps is the query for that.
    if (!is_finite(to_glm(a)) || !is_finite(to_glm(b)) || a == b) return std::nullopt;
    SweepCallback callback(filter, a, b);
    // A negative allowance makes Bullet stop the shape a skin short of contact.
    bullet_->world.convexSweepTest(&shape, from, to, callback, -SKIN);
    if (!callback.hasHit()) return std::nullopt;
    btVector3 n = callback.m_hitNormalWorld;
    if (n.length2() > 0) n.normalize();
    return SweepHit{float(callback.m_closestHitFraction), to_glm(callback.m_hitPointWorld), to_glm(n),
                    body_of(callback.m_hitCollisionObject), callback.child};
}

void PhysicsWorld::overlaps(const btConvexShape& shape, const btTransform& at, const Filter& filter,
                            float max_distance, OverlapSink& sink) const {
    btVector3 lo, hi;
    shape.getAabb(at, lo, hi);
    if (max_distance > 0) {
        btVector3 reach(max_distance, max_distance, max_distance);
        lo -= reach;
        hi += reach;
    }
    OverlapFinder finder(shape, at, filter, max_distance, sink);
    bullet_->broadphase.aabbTest(lo, hi, finder);
}

bool PhysicsWorld::piece_box(const CollisionBody& body, int child, glm::mat3& axes, glm::vec3& centre,
                             glm::vec3& half_extents) const {
    const btCollisionObject& obj = *body.object_;
    const btCollisionShape* shape = obj.getCollisionShape();
    btTransform where = obj.getWorldTransform();
    if (shape && shape->isCompound()) {
        auto* compound = static_cast<const btCompoundShape*>(shape);
        // A compound needs the index of one of its pieces, so -1 fails here; for a single shape
        // `child` is not read.
        if (child < 0 || child >= compound->getNumChildShapes()) return false;
        where = where * compound->getChildTransform(child);
        shape = compound->getChildShape(child);
    }
    if (!shape || shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    // Bullet stores a box shrunk by its collision margin. Adding the margin back gives the full
    // size, such as 0.96 + 0.04 = 1 for a half extent of 1 with the default margin.
    half_extents = to_glm(static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin());
    centre = to_glm(where.getOrigin());
    const btMatrix3x3& m = where.getBasis();
    axes = glm::mat3(to_glm(m.getColumn(0)), to_glm(m.getColumn(1)), to_glm(m.getColumn(2)));
    return true;
}

} // namespace engine
