#include "platform/physics/BulletWorld.h"

#include <btBulletDynamicsCommon.h>

#include <BulletCollision/CollisionShapes/btConvexPointCloudShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/Time.h"

namespace platform {

namespace {

btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}
btTransform ToBt(const Pose& pose) {
    return btTransform(ToBt(pose.rotation), ToBt(pose.position));
}
Pose FromBt(const btTransform& t) {
    return {FromBt(t.getOrigin()), FromBt(t.getRotation())};
}

// Collision groups. Static things (static colliders, kinematic bodies, static triggers) never meet
// each other; a trigger moving with a body meets everything but its own body.
constexpr int kDynamic = btBroadphaseProxy::DefaultFilter;
constexpr int kStatic = btBroadphaseProxy::StaticFilter;
constexpr int kKinematic = btBroadphaseProxy::KinematicFilter;
constexpr int kStaticTrigger = btBroadphaseProxy::SensorTrigger;
constexpr int kBodyTrigger = 64;
constexpr int kTriggers = kStaticTrigger | kBodyTrigger;

int MaskOf(int group) {
    switch (group) {
        case kDynamic:
            return kDynamic | kStatic | kKinematic | kTriggers;
        case kStatic:
            return kDynamic | kBodyTrigger;
        case kKinematic:
            return kDynamic | kTriggers;
        case kStaticTrigger:
            return kDynamic | kKinematic | kBodyTrigger;
        case kBodyTrigger:
        default:
            return kDynamic | kStatic | kKinematic | kTriggers;
    }
}

// Steps a kinematic object stays put before it sleeps: Bullet then neither derives its velocity nor
// refreshes its bounds, and only objects that move are awake.
constexpr int kStillStepsBeforeSleep = 25;

// Bullet's margin eats into thin boxes; keep it well inside the thinnest half extent.
constexpr float kMaxBoxMargin = 0.04f;
constexpr float kSmallest = 1e-3f;  // metres: degenerate sizes are raised to this

std::unique_ptr<btConvexShape> MakeShape(const ColliderShape& g) {
    switch (g.kind) {
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(std::max(g.radius, kSmallest));
        case ColliderShape::Kind::Box: {
            const Vector3 half = glm::max(g.size * 0.5f, Vector3(kSmallest));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            box->setMargin(std::min(kMaxBoxMargin, 0.25f * std::min(half.x, std::min(half.y, half.z))));
            return box;
        }
        case ColliderShape::Kind::Capsule: {
            const float r = std::max(g.radius, kSmallest);
            const float cylinder = std::max(0.0f, g.height - 2.0f * r);
            if (g.axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
            if (g.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
            return std::make_unique<btCapsuleShape>(r, cylinder);
        }
    }
    return std::make_unique<btSphereShape>(kSmallest);
}

bool IsIdentity(const btTransform& t) {
    return t.getOrigin().length2() < 1e-12f && std::abs(std::abs(t.getRotation().w()) - 1.0f) < 1e-6f;
}

// Bullet keeps (1 - damping)^dt of the velocity per step; drag keeps 1 - drag * dt.
float DampingOf(float drag) {
    const float dt = Time::kFixedDeltaTime;
    const float kept = std::max(0.0f, 1.0f - drag * dt);
    return 1.0f - std::pow(kept, 1.0f / dt);
}

struct Piece {
    int collider = -1;
    int shape = 0;
    ColliderShape geometry;  // in the simulated object's frame
    btTransform local;
    std::unique_ptr<btConvexShape> convex;
    // The piece as points grown by a radius (a ball's centre, a capsule's segment ends, a box's
    // corners), in the object's frame: a sweep takes their hull at both ends of a step.
    std::array<btVector3, 8> core;
    int coreCount = 0;
    float coreRadius = 0.0f;
    // A sphere around the piece, margin included, in the object's frame.
    btVector3 boundCentre;
    float boundRadius = 0.0f;
};

void SetCore(Piece& p) {
    const ColliderShape& g = p.geometry;
    switch (g.kind) {
        case ColliderShape::Kind::Sphere:
            p.core[0] = btVector3(0.0f, 0.0f, 0.0f);
            p.coreCount = 1;
            p.coreRadius = std::max(g.radius, kSmallest);
            break;
        case ColliderShape::Kind::Capsule: {
            btVector3 end(0.0f, 0.0f, 0.0f);
            end[g.axis] = std::max(0.0f, g.height * 0.5f - g.radius);
            p.core[0] = end;
            p.core[1] = -end;
            p.coreCount = 2;
            p.coreRadius = std::max(g.radius, kSmallest);
            break;
        }
        case ColliderShape::Kind::Box: {
            const Vector3 half = glm::max(g.size * 0.5f, Vector3(kSmallest));
            for (int i = 0; i < 8; ++i) {
                p.core[static_cast<std::size_t>(i)] =
                    btVector3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
            }
            p.coreCount = 8;
            p.coreRadius = 0.0f;
            break;
        }
    }
    for (int i = 0; i < p.coreCount; ++i)
        p.core[static_cast<std::size_t>(i)] = p.local * p.core[static_cast<std::size_t>(i)];
}

// A Bullet object of ours: a body, or a collider's own object. Its user pointer leads back here.
struct Record {
    int ownerBody = -1;  // the body it is or moves with; -1 for static colliders and triggers
    int group = kStatic;
    // A kinematic object's pose at the previous step and for how many steps it has stayed there.
    btTransform lastSeen = btTransform::getIdentity();
    int stillSteps = 0;
    std::vector<Piece> pieces;
    std::unique_ptr<btCompoundShape> compound;
    btEmptyShape empty;
    btRigidBody object;

    Record() : object(btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, &empty)) {
        object.setUserPointer(this);
    }
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;

    btCollisionShape* Root() {
        if (compound) return compound.get();
        return pieces.empty() ? static_cast<btCollisionShape*>(&empty) : pieces.front().convex.get();
    }

    void Build(std::span<const ShapePiece> source) {
        compound.reset();
        pieces.clear();
        for (const ShapePiece& s : source) {
            Piece& p = pieces.emplace_back();
            p.collider = s.collider;
            p.shape = s.shape;
            p.geometry = s.geometry;
            p.local = btTransform(ToBt(s.geometry.rotation), ToBt(s.geometry.centre));
            p.convex = MakeShape(s.geometry);
            SetCore(p);
            p.convex->getBoundingSphere(p.boundCentre, p.boundRadius);
            p.boundCentre = p.local * p.boundCentre;
        }
        if (pieces.size() > 1 || (pieces.size() == 1 && !IsIdentity(pieces.front().local))) {
            compound = std::make_unique<btCompoundShape>(pieces.size() > 4, static_cast<int>(pieces.size()));
            for (Piece& p : pieces) compound->addChildShape(p.local, p.convex.get());
        }
        object.setCollisionShape(Root());
    }

    // The piece a point belongs to. Points that Bullet predicted for continuous collision name no
    // piece of a compound: the piece nearest to the point is taken.
    const Piece* PieceAt(int index, const btVector3& world) const {
        if (pieces.empty()) return nullptr;
        if (!compound) return &pieces.front();
        if (index >= 0 && index < static_cast<int>(pieces.size()))
            return &pieces[static_cast<std::size_t>(index)];
        const Vector3 local = FromBt(object.getWorldTransform().invXform(world));
        const Piece* nearest = &pieces.front();
        float best = nearest->geometry.Distance(local);
        for (const Piece& p : pieces) {
            const float d = p.geometry.Distance(local);
            if (d < best) {
                best = d;
                nearest = &p;
            }
        }
        return nearest;
    }
};

struct Proxy;

struct Body : Record {
    BulletWorld::BodySettings settings;
    bool inWorld = false;
    btTransform before;  // pose at the start of the step
    std::vector<Proxy*> attached;
    float ccdMotion = 0.0f;  // a step's motion past which the body is swept, when continuous
};

struct Proxy : Record {
    bool moving = false;  // kinematic: moves with a body, or has been moved by its transform
    btTransform relative = btTransform::getIdentity();  // in the owner body's frame
};

// Static things never pair with each other, and nothing pairs with its own body.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask)) {
            return false;
        }
        const auto* ra =
            static_cast<const Record*>(static_cast<btCollisionObject*>(a->m_clientObject)->getUserPointer());
        const auto* rb =
            static_cast<const Record*>(static_cast<btCollisionObject*>(b->m_clientObject)->getUserPointer());
        return ra->ownerBody < 0 || ra->ownerBody != rb->ownerBody;
    }
};

// Every object whose bounds a swept piece's bounds touch.
struct CandidateCollector : btBroadphaseAabbCallback {
    std::vector<const btCollisionObject*>* out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        out->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

}  // namespace

struct BulletWorld::Impl {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;
    btVector3 gravity{0.0f, -9.81f, 0.0f};
    std::vector<std::unique_ptr<Body>> bodies;    // by body slot
    std::vector<std::unique_ptr<Proxy>> proxies;  // by collider slot
    std::vector<Body*> dynamicBodies;             // in the world and dynamic
    // Every trigger proxy with its world bounds, kept side by side: sweeps scan them every step.
    struct TriggerBounds {
        btVector3 min;
        btVector3 max;
        Proxy* proxy;
    };
    std::vector<TriggerBounds> triggers;
    // Sweep scratch: the hull of a piece at both ends of a step, and what its bounds reach.
    std::array<btVector3, 16> hullPoints;
    btConvexPointCloudShape hull;
    btVector3 pointsMin;  // the bounds of the hull's points; hullMin and hullMax add their radius
    btVector3 pointsMax;
    btVector3 hullMin;
    btVector3 hullMax;
    std::vector<const btCollisionObject*> candidates;

    Impl() {
        world.getPairCache()->setOverlapFilterCallback(&filter);
        // Objects that sleep or never move keep their bounds; whatever moves is active.
        world.setForceUpdateAllAabbs(false);
        world.setGravity(gravity);
    }

    ~Impl() {
        for (auto& p : proxies) {
            if (p) world.removeRigidBody(&p->object);
        }
        for (auto& b : bodies) {
            if (b && b->inWorld) world.removeRigidBody(&b->object);
        }
    }

    Body& body(int slot) const { return *bodies[static_cast<std::size_t>(slot)]; }
    Proxy& proxy(int slot) const { return *proxies[static_cast<std::size_t>(slot)]; }

    void AddToWorld(Body& b) {
        b.group = b.settings.kinematic ? kKinematic : kDynamic;
        world.addRigidBody(&b.object, b.group, b.pieces.empty() ? 0 : MaskOf(b.group));
        b.inWorld = true;
        if (!b.settings.kinematic) dynamicBodies.push_back(&b);
    }

    void RemoveFromWorld(Body& b) {
        if (!b.inWorld) return;
        world.removeRigidBody(&b.object);
        b.inWorld = false;
        std::erase(dynamicBodies, &b);
    }

    void ApplyMass(Body& b) {
        if (b.settings.kinematic) {
            b.object.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
        } else {
            const float mass = b.settings.mass;
            // A body without colliders turns like a solid ball of half a metre.
            btVector3 inertia(0.1f * mass, 0.1f * mass, 0.1f * mass);
            if (!b.pieces.empty()) b.Root()->calculateLocalInertia(mass, inertia);
            b.object.setMassProps(mass, inertia);
        }
        b.object.updateInertiaTensor();
    }

    // Flags, mass and activation for the body's kind (kinematic after the notes' recipe).
    void ApplyKind(Body& b) {
        int flags = b.object.getCollisionFlags();
        if (b.settings.kinematic) {
            b.object.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            ApplyMass(b);
            b.object.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
            b.object.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
            b.object.setInterpolationWorldTransform(b.object.getWorldTransform());
            b.object.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            b.object.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            ApplyMass(b);
            b.object.forceActivationState(ACTIVE_TAG);
            b.object.activate(true);
        }
        ApplyGravity(b);
    }

    void ApplyGravity(Body& b) {
        if (b.settings.useGravity) {
            b.object.setFlags(b.object.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            b.object.setGravity(gravity);
        } else {
            b.object.setFlags(b.object.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            b.object.setGravity(btVector3(0.0f, 0.0f, 0.0f));
        }
    }

    void Gather(std::vector<ContactPoint>& touches) {
        const int manifolds = dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            const int count = m->getNumContacts();
            if (count == 0) continue;
            const auto* r0 = static_cast<const Record*>(m->getBody0()->getUserPointer());
            const auto* r1 = static_cast<const Record*>(m->getBody1()->getUserPointer());
            const bool trigger = !m->getBody0()->hasContactResponse() || !m->getBody1()->hasContactResponse();
            for (int j = 0; j < count; ++j) {
                const btManifoldPoint& pt = m->getContactPoint(j);
                const bool penetrating = pt.getDistance() <= 0.0f;
                if (!penetrating && pt.getAppliedImpulse() <= 0.0f) continue;
                const Piece* p0 = r0->PieceAt(pt.m_index0, pt.getPositionWorldOnA());
                const Piece* p1 = r1->PieceAt(pt.m_index1, pt.getPositionWorldOnB());
                if (!p0 || !p1) continue;
                ContactPoint c;
                c.colliderA = p0->collider;
                c.shapeA = p0->shape;
                c.colliderB = p1->collider;
                c.shapeB = p1->shape;
                c.trigger = trigger;
                c.penetrating = penetrating;
                c.distance = pt.getDistance();
                c.point = FromBt(pt.getPositionWorldOnB());
                c.normal = FromBt(pt.m_normalWorldOnB);
                if (!trigger) {
                    c.impulse = FromBt(pt.m_normalWorldOnB * pt.getAppliedImpulse() +
                                       pt.m_lateralFrictionDir1 * pt.m_appliedImpulseLateral1 +
                                       pt.m_lateralFrictionDir2 * pt.m_appliedImpulseLateral2);
                }
                touches.push_back(c);
            }
            // Nothing pushes a trigger's points apart, so Bullet would keep an entry point
            // "penetrating" along its old normal long after the body has left: start afresh each
            // step, unless both sides sleep and no new points would come.
            if (trigger && (m->getBody0()->isActive() || m->getBody1()->isActive())) m->clearManifold();
        }
    }

    // Kinematic objects that stayed put for a while sleep (their last step gave them no velocity);
    // one that was moved since the last step wakes, so the step derives its velocity from the move.
    void SettleKinematic(Record& r) {
        btCollisionObject& o = r.object;
        if (!o.isKinematicObject()) return;
        const btTransform& now = o.getWorldTransform();
        if (now == r.lastSeen) {
            ++r.stillSteps;
        } else {
            r.stillSteps = 0;
            r.lastSeen = now;
        }
        const bool asleep = o.getActivationState() == ISLAND_SLEEPING;
        if (!asleep && r.stillSteps >= kStillStepsBeforeSleep) {
            r.object.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
            r.object.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
            o.forceActivationState(ISLAND_SLEEPING);
        } else if (asleep && r.stillSteps == 0) {
            o.forceActivationState(DISABLE_DEACTIVATION);
        }
    }

    void SettleKinematics() {
        for (auto& b : bodies) {
            if (b && b->inWorld) SettleKinematic(*b);
        }
        for (auto& p : proxies) {
            if (p && p->moving) SettleKinematic(*p);
        }
    }

    // After a trigger proxy was placed.
    void RefreshBounds(const Proxy& p) {
        for (TriggerBounds& t : triggers) {
            if (t.proxy == &p)
                p.object.getCollisionShape()->getAabb(p.object.getWorldTransform(), t.min, t.max);
        }
    }

    // `from` and `to`: the poses of the piece's object at both ends of the step.
    void MakeHull(const Piece& piece, const btTransform& from, const btTransform& to) {
        const auto n = static_cast<std::size_t>(piece.coreCount);
        for (std::size_t i = 0; i < n; ++i) {
            hullPoints[i] = from * piece.core[i];
            hullPoints[n + i] = to * piece.core[i];
        }
        hullMin = hullMax = hullPoints[0];
        for (std::size_t i = 1; i < 2 * n; ++i) {
            hullMin.setMin(hullPoints[i]);
            hullMax.setMax(hullPoints[i]);
        }
        pointsMin = hullMin;
        pointsMax = hullMax;
        const btVector3 reach(piece.coreRadius, piece.coreRadius, piece.coreRadius);
        hullMin -= reach;
        hullMax += reach;
        hull.setPoints(hullPoints.data(), static_cast<int>(2 * n), false);
    }

    // Whether the swept hull (grown by `radius`) reaches a piece of another object: one GJK distance,
    // unless the piece's bounding sphere is out of reach by a millimetre. GJK measures between points
    // on both shapes, never less than the true distance, so it would have said no as well.
    bool HullTouches(float radius, const btCollisionObject& object, const Piece& target) {
        constexpr float kSlack = 1e-3f;  // metres
        const btVector3 centre = object.getWorldTransform() * target.boundCentre;
        btVector3 nearest = centre;
        nearest.setMax(pointsMin);
        nearest.setMin(pointsMax);
        const float apart = radius + target.boundRadius + kSlack;
        if ((centre - nearest).length2() > apart * apart) return false;
        btGjkEpaSolver2::sResults result;
        const btTransform at = object.getWorldTransform() * target.local;
        // Without margins GJK measures the cores; it fails when they overlap.
        if (!btGjkEpaSolver2::Distance(&hull, btTransform::getIdentity(), target.convex.get(), at,
                                       btVector3(1.0f, 0.0f, 0.0f), result)) {
            return true;
        }
        return result.distance <= radius + target.convex->getMargin();
    }

    void SweepAgainst(const Piece& moving, const Record& other, std::vector<ContactPoint>& touches) {
        for (const Piece& target : other.pieces) {
            if (!HullTouches(moving.coreRadius, other.object, target)) continue;
            ContactPoint c;
            c.colliderA = moving.collider;
            c.shapeA = moving.shape;
            c.colliderB = target.collider;
            c.shapeB = target.shape;
            c.trigger = true;
            c.penetrating = true;
            c.point = FromBt(other.object.getWorldTransform() * target.local.getOrigin());
            touches.push_back(c);
        }
    }

    // A solid piece meets only triggers: a short list, cheaper to scan than the broadphase.
    void SweepSolidPiece(int ownerBody, const Piece& piece, const btTransform& from, const btTransform& to,
                         std::vector<ContactPoint>& touches) {
        MakeHull(piece, from, to);
        for (const TriggerBounds& t : triggers) {
            if (!TestAabbAgainstAabb2(hullMin, hullMax, t.min, t.max) || t.proxy->ownerBody == ownerBody)
                continue;
            SweepAgainst(piece, *t.proxy, touches);
        }
    }

    // A trigger riding on a body meets everything its group may meet but its own body.
    void SweepTriggerPiece(int ownerBody, const Piece& piece, const btTransform& from, const btTransform& to,
                           std::vector<ContactPoint>& touches) {
        MakeHull(piece, from, to);
        candidates.clear();
        CandidateCollector collector;
        collector.out = &candidates;
        world.getBroadphase()->aabbTest(hullMin, hullMax, collector);
        for (const btCollisionObject* object : candidates) {
            const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
            const auto* other = static_cast<const Record*>(object->getUserPointer());
            if (other->ownerBody == ownerBody || !(proxy->m_collisionFilterGroup & MaskOf(kBodyTrigger)) ||
                !(proxy->m_collisionFilterMask & kBodyTrigger)) {
                continue;
            }
            SweepAgainst(piece, *other, touches);
        }
    }

    // Continuous collision skips triggers: each fast body's pieces (and the triggers riding on it)
    // are swept from where the step began to where it ended.
    void Sweep(std::vector<ContactPoint>& touches) {
        for (Body* b : dynamicBodies) {
            const btTransform& after = b->object.getWorldTransform();
            const float threshold = b->object.getCcdSquareMotionThreshold();
            if (threshold <= 0.0f || (after.getOrigin() - b->before.getOrigin()).length2() <= threshold)
                continue;
            for (const Piece& piece : b->pieces)
                SweepSolidPiece(b->ownerBody, piece, b->before, after, touches);
            for (const Proxy* p : b->attached) {
                const btTransform from = b->before * p->relative;
                const btTransform to = after * p->relative;
                for (const Piece& piece : p->pieces)
                    SweepTriggerPiece(b->ownerBody, piece, from, to, touches);
            }
        }
    }
};

BulletWorld::BulletWorld() : impl_(std::make_unique<Impl>()) {}

BulletWorld::~BulletWorld() = default;

void BulletWorld::SetGravity(const Vector3& gravity) {
    impl_->gravity = ToBt(gravity);
    impl_->world.setGravity(impl_->gravity);
    // The world only updates awake bodies; sleeping ones must not wake up to a stale gravity.
    for (auto& b : impl_->bodies) {
        if (b && !b->settings.kinematic) impl_->ApplyGravity(*b);
    }
}

void BulletWorld::CreateBody(int body, const BodySettings& settings, const Pose& pose) {
    auto& bodies = impl_->bodies;
    if (bodies.size() <= static_cast<std::size_t>(body)) bodies.resize(static_cast<std::size_t>(body) + 1);
    auto b = std::make_unique<Body>();
    b->ownerBody = body;
    b->settings = settings;
    b->object.setWorldTransform(ToBt(pose));
    b->object.setInterpolationWorldTransform(b->object.getWorldTransform());
    b->object.setDamping(DampingOf(settings.drag), DampingOf(settings.angularDrag));
    impl_->ApplyKind(*b);
    bodies[static_cast<std::size_t>(body)] = std::move(b);
}

void BulletWorld::DestroyBody(int body) {
    impl_->RemoveFromWorld(impl_->body(body));
    impl_->bodies[static_cast<std::size_t>(body)].reset();
}

void BulletWorld::SetBodyShapes(int body, std::span<const ShapePiece> pieces, const Material& material) {
    Body& b = impl_->body(body);
    impl_->RemoveFromWorld(b);
    b.Build(pieces);
    b.object.setFriction(material.friction);
    b.object.setRestitution(material.bounciness);
    float inner = 0.0f;
    for (const Piece& p : b.pieces) {
        const float r = p.geometry.InnerRadius();
        inner = inner > 0.0f ? std::min(inner, r) : r;
    }
    // Continuous collision once a step moves the body by half its thinnest radius.
    b.ccdMotion = inner * 0.5f;
    b.object.setCcdMotionThreshold(b.settings.continuous ? b.ccdMotion : 0.0f);
    b.object.setCcdSweptSphereRadius(inner * 0.9f);
    impl_->ApplyKind(b);
    impl_->AddToWorld(b);
}

void BulletWorld::RemoveBodyFromWorld(int body) {
    impl_->RemoveFromWorld(impl_->body(body));
}

void BulletWorld::SetMass(int body, float mass) {
    Body& b = impl_->body(body);
    b.settings.mass = mass;
    if (!b.settings.kinematic) impl_->ApplyMass(b);
}

void BulletWorld::SetKinematic(int body, bool kinematic, const Pose& pose) {
    Body& b = impl_->body(body);
    const bool inWorld = b.inWorld;
    impl_->RemoveFromWorld(b);
    b.settings.kinematic = kinematic;
    if (!kinematic) {
        b.object.setWorldTransform(ToBt(pose));
        b.object.setInterpolationWorldTransform(b.object.getWorldTransform());
    }
    impl_->ApplyKind(b);
    if (inWorld) impl_->AddToWorld(b);
    if (!kinematic) b.object.activate(true);
}

void BulletWorld::SetUseGravity(int body, bool useGravity) {
    Body& b = impl_->body(body);
    b.settings.useGravity = useGravity;
    impl_->ApplyGravity(b);
    b.object.activate(true);
}

void BulletWorld::SetDrag(int body, float drag, float angularDrag) {
    Body& b = impl_->body(body);
    b.settings.drag = drag;
    b.settings.angularDrag = angularDrag;
    b.object.setDamping(DampingOf(drag), DampingOf(angularDrag));
}

void BulletWorld::SetMaxAngularVelocity(int body, float radiansPerSecond) {
    impl_->body(body).settings.maxAngularVelocity = radiansPerSecond;
}

void BulletWorld::SetContinuous(int body, bool continuous) {
    Body& b = impl_->body(body);
    b.settings.continuous = continuous;
    b.object.setCcdMotionThreshold(continuous ? b.ccdMotion : 0.0f);
}

Vector3 BulletWorld::Velocity(int body) const {
    return FromBt(impl_->body(body).object.getLinearVelocity());
}

void BulletWorld::SetVelocity(int body, const Vector3& velocity) {
    btRigidBody& o = impl_->body(body).object;
    o.setLinearVelocity(ToBt(velocity));
    o.activate(true);
}

Vector3 BulletWorld::AngularVelocity(int body) const {
    return FromBt(impl_->body(body).object.getAngularVelocity());
}

void BulletWorld::SetAngularVelocity(int body, const Vector3& angularVelocity) {
    btRigidBody& o = impl_->body(body).object;
    o.setAngularVelocity(ToBt(angularVelocity));
    o.activate(true);
}

void BulletWorld::ApplyForce(int body, const Vector3& force) {
    btRigidBody& o = impl_->body(body).object;
    o.activate(true);
    o.applyCentralForce(ToBt(force));
}

void BulletWorld::ApplyImpulse(int body, const Vector3& impulse) {
    btRigidBody& o = impl_->body(body).object;
    o.activate(true);
    o.applyCentralImpulse(ToBt(impulse));
}

void BulletWorld::ApplyTorqueImpulse(int body, const Vector3& torqueImpulse) {
    btRigidBody& o = impl_->body(body).object;
    o.activate(true);
    o.applyTorqueImpulse(ToBt(torqueImpulse));
}

Pose BulletWorld::BodyPose(int body) const {
    return FromBt(impl_->body(body).object.getWorldTransform());
}

void BulletWorld::Teleport(int body, const Pose& pose) {
    Body& b = impl_->body(body);
    b.object.setWorldTransform(ToBt(pose));
    b.object.setInterpolationWorldTransform(b.object.getWorldTransform());
    b.object.updateInertiaTensor();
    b.object.activate(true);
    if (b.inWorld) impl_->world.updateSingleAabb(&b.object);
}

void BulletWorld::MoveKinematic(int body, const Pose& pose) {
    impl_->body(body).object.setWorldTransform(ToBt(pose));
}

void BulletWorld::SetProxy(int collider, std::span<const ShapePiece> pieces, bool trigger, int ownerBody,
                           const Material& material, const Pose& pose) {
    auto& proxies = impl_->proxies;
    if (proxies.size() <= static_cast<std::size_t>(collider))
        proxies.resize(static_cast<std::size_t>(collider) + 1);
    auto p = std::make_unique<Proxy>();
    p->ownerBody = ownerBody;
    p->Build(pieces);
    p->object.setFriction(material.friction);
    p->object.setRestitution(material.bounciness);
    int flags = p->object.getCollisionFlags();
    if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (ownerBody >= 0) {
        Body& owner = impl_->body(ownerBody);
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        p->moving = true;
        p->relative = ToBt(pose);
        p->object.setWorldTransform(owner.object.getWorldTransform() * p->relative);
        p->object.forceActivationState(DISABLE_DEACTIVATION);
        owner.attached.push_back(p.get());
    } else {
        p->object.setWorldTransform(ToBt(pose));
    }
    p->object.setInterpolationWorldTransform(p->object.getWorldTransform());
    p->object.setCollisionFlags(flags);
    p->group = !trigger ? kStatic : ownerBody >= 0 ? kBodyTrigger : kStaticTrigger;
    impl_->world.addRigidBody(&p->object, p->group, MaskOf(p->group));
    if (trigger) {
        impl_->triggers.push_back({btVector3(), btVector3(), p.get()});
        impl_->RefreshBounds(*p);
    }
    proxies[static_cast<std::size_t>(collider)] = std::move(p);
}

void BulletWorld::RemoveProxy(int collider) {
    auto& slot = impl_->proxies[static_cast<std::size_t>(collider)];
    impl_->world.removeRigidBody(&slot->object);
    if (slot->ownerBody >= 0) std::erase(impl_->body(slot->ownerBody).attached, slot.get());
    std::erase_if(impl_->triggers, [&](const Impl::TriggerBounds& t) { return t.proxy == slot.get(); });
    slot.reset();
}

void BulletWorld::MoveProxy(int collider, const Pose& world) {
    Proxy& p = impl_->proxy(collider);
    if (!p.moving) {
        // Kinematic from now on, so Bullet derives its velocity and keeps its bounds current.
        p.moving = true;
        p.object.setCollisionFlags(p.object.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        p.object.setInterpolationWorldTransform(p.object.getWorldTransform());
        p.object.forceActivationState(DISABLE_DEACTIVATION);
    }
    p.object.setWorldTransform(ToBt(world));
    if (!p.object.hasContactResponse()) impl_->RefreshBounds(p);
}

void BulletWorld::PlaceAttachedProxy(int collider, const Pose& relative) {
    Proxy& p = impl_->proxy(collider);
    p.relative = ToBt(relative);
    p.object.setWorldTransform(impl_->body(p.ownerBody).object.getWorldTransform() * p.relative);
    if (!p.object.hasContactResponse()) impl_->RefreshBounds(p);
}

int BulletWorld::AwakeKinematicObjects() const {
    int awake = 0;
    auto count = [&](const Record& r) {
        awake += r.object.isKinematicObject() && r.object.getActivationState() != ISLAND_SLEEPING ? 1 : 0;
    };
    for (const auto& b : impl_->bodies) {
        if (b && b->inWorld) count(*b);
    }
    for (const auto& p : impl_->proxies) {
        if (p) count(*p);
    }
    return awake;
}

void BulletWorld::Step(float dt, std::vector<ContactPoint>& touches) {
    touches.clear();
    for (Body* b : impl_->dynamicBodies) {
        b->before = b->object.getWorldTransform();
        const btVector3 spin = b->object.getAngularVelocity();
        const float limit = b->settings.maxAngularVelocity;
        if (spin.length2() > limit * limit) b->object.setAngularVelocity(spin * (limit / spin.length()));
    }
    impl_->SettleKinematics();
    impl_->world.stepSimulation(dt, 0, dt);
    impl_->Gather(touches);
    impl_->Sweep(touches);
}

}  // namespace platform
