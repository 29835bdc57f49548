/*
 * Runs the physics step between the scene's transforms and Bullet. Components register into slot
 * tables, and many later changes only set dirty flags, which Synchronize resolves at the start of
 * the next step. The step then pushes moved transforms to Bullet, steps it, writes body poses
 * back, moves the cloths and delivers the tracker's events as callbacks. Change counts remembered
 * for bodies and static proxies show which transforms moved since they were last read or written.
 * Between steps, Animate draws interpolating bodies between their last two poses.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Cloth.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

namespace {

// A slot is the index that ties a component to its entry here and to its object in BulletWorld.
// The slot freed last is reused first, reset to a default entry so nothing of its former holder
// remains. Growing the table can move its entries, so take references to them only after this
// call.
template <class Entry>
int TakeSlot(std::vector<Entry>& entries, std::vector<int>& freeSlots) {
    if (freeSlots.empty()) {
        entries.emplace_back();
        return static_cast<int>(entries.size()) - 1;
    }
    const int slot = freeSlots.back();
    freeSlots.pop_back();
    entries[static_cast<std::size_t>(slot)] = Entry{};
    return slot;
}

BulletWorld::BodySettings SettingsOf(const Rigidbody& body) {
    BulletWorld::BodySettings s;
    s.mass = body.mass();
    s.kinematic = body.isKinematic();
    s.useGravity = body.useGravity();
    s.drag = body.drag();
    s.angularDrag = body.angularDrag();
    s.maxAngularVelocity = body.maxAngularVelocity();
    s.continuous = body.continuousCollision();
    return s;
}

BulletWorld::Material MaterialOf(const Collider& collider) {
    return {collider.friction(), collider.bounciness()};
}

// Number of ancestors: 0 for a root, 2 for its grandchild.
int DepthOf(const Transform& transform) {
    int depth = 0;
    for (const Transform* t = transform.parent(); t; t = t->parent()) ++depth;
    return depth;
}

}  // namespace

PhysicsWorld::PhysicsWorld() : bullet_(std::make_unique<BulletWorld>()) {}

PhysicsWorld::~PhysicsWorld() = default;

Pose PhysicsWorld::PoseOf(const Transform& transform) {
    return {transform.position(), transform.rotation()};
}

// ---- Bodies ---------------------------------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody& body) {
    const int slot = TakeSlot(bodies_, freeBodies_);
    BodyEntry& e = bodies_[static_cast<std::size_t>(slot)];
    e.body = &body;
    body.slot_ = slot;
    const Transform& t = body.transform();
    e.previous = e.current = PoseOf(t);
    // Stored together with the pose, so the next Synchronize does not take the starting position
    // for a move.
    e.writtenChange = t.changeCount();
    bullet_->CreateBody(slot, SettingsOf(body), e.current);
}

void PhysicsWorld::SetBodySimulated(Rigidbody& body, bool simulated) {
    BodyEntry& e = bodies_[static_cast<std::size_t>(body.slot_)];
    if (e.simulated == simulated) return;
    e.simulated = simulated;
    attachmentsDirty_ = true;
    writeOrderDirty_ = true;
    if (!simulated) {
        bullet_->RemoveBodyFromWorld(body.slot_);
        // The colliders lose their owner at once. As attachmentsDirty_ is set, the next step gives
        // them to another simulated body above or makes them static.
        DetachColliders(body.slot_);
        return;
    }
    // Back in the simulation where its transform is now; it may have been moved while away.
    const Transform& t = body.transform();
    e.previous = e.current = PoseOf(t);
    e.writtenChange = t.changeCount();
    bullet_->Teleport(body.slot_, e.current);
    // Has the body's shape rebuilt at the next step even if no collider ends up attached to it.
    e.shapesDirty = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    // Must come first: it detaches the colliders and marks the write order stale while the slot
    // still names this body. Only then can the slot be emptied and offered for reuse.
    SetBodySimulated(body, false);
    bullet_->DestroyBody(body.slot_);
    bodies_[static_cast<std::size_t>(body.slot_)] = BodyEntry{};
    freeBodies_.push_back(body.slot_);
    body.slot_ = -1;
}

void PhysicsWorld::SetKinematic(Rigidbody& body, bool kinematic) {
    BodyEntry& e = bodies_[static_cast<std::size_t>(body.slot_)];
    Transform& t = body.transform();
    if (kinematic) {
        // It stops where the simulation has it, not at the (older) interpolated draw pose.
        bullet_->SetKinematic(body.slot_, true, {});
        e.current = bullet_->BodyPose(body.slot_);
        if (e.simulated) t.SetPositionAndRotation(e.current.position, e.current.rotation);
    } else {
        // It starts where its transform was carried while kinematic.
        e.current = PoseOf(t);
        bullet_->SetKinematic(body.slot_, false, e.current);
    }
    // With both poses equal, Animate has nothing to blend and does not draw the body sliding in
    // from an older pose.
    e.previous = e.current;
    e.writtenChange = t.changeCount();
    // The write order lists only non-kinematic bodies, so the switch adds this one or takes it
    // out.
    writeOrderDirty_ = true;
}

void PhysicsWorld::DetachColliders(int bodySlot) {
    // Clearing the owner and setting dirty makes ResolveAttachments place each of these colliders
    // from scratch. The shape of the body itself is not touched here.
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        ColliderEntry& c = colliders_[i];
        if (!c.collider || c.owner != bodySlot) continue;
        if (c.proxy) bullet_->RemoveProxy(static_cast<int>(i));
        followersDirty_ = followersDirty_ || c.proxy;
        c.proxy = false;
        c.part = false;
        c.owner = -1;
        c.dirty = true;
    }
}

// ---- Colliders ------------------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& collider) {
    const int slot = TakeSlot(colliders_, freeColliders_);
    colliders_[static_cast<std::size_t>(slot)].collider = &collider;
    collider.slot_ = slot;
}

void PhysicsWorld::SetColliderEnabled(Collider& collider, bool enabled) {
    const int slot = collider.slot_;
    ColliderEntry& e = colliders_[static_cast<std::size_t>(slot)];
    // A repeated call must not end the overlaps again; RemoveCollider relies on this when the
    // collider is already disabled.
    if (e.enabled == enabled) return;
    e.enabled = enabled;
    attachmentsDirty_ = true;
    if (enabled) {
        e.dirty = true;
        return;
    }
    // Disabling ends the collider's overlaps with one exit each; destruction ends them silently.
    tracker_.Remove(slot, !collider.IsPendingDestroy(), pendingExits_);
    if (e.proxy) bullet_->RemoveProxy(slot);
    followersDirty_ = followersDirty_ || e.proxy;
    // A part has no Bullet object of its own: its pieces go away when the owner's shape is rebuilt
    // in the next step.
    if (e.part) bodies_[static_cast<std::size_t>(e.owner)].shapesDirty = true;
    e.proxy = false;
    e.part = false;
    e.owner = -1;
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    const int slot = collider.slot_;
    SetColliderEnabled(collider, false);
    // Destruction happens at the end of a frame, never during a delivery: only queued exits can name it.
    std::erase_if(pendingExits_, [slot](const PhysicsEvent& e) { return e.a == slot || e.b == slot; });
    colliders_[static_cast<std::size_t>(slot)] = ColliderEntry{};
    // Freed only after the queued exits naming the slot are gone; otherwise one could reach the
    // next collider that takes it.
    freeColliders_.push_back(slot);
    collider.slot_ = -1;
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
    if (collider.slot_ < 0) return;
    ColliderEntry& e = colliders_[static_cast<std::size_t>(collider.slot_)];
    // A disabled collider needs no mark, since enabling it sets dirty anyway.
    if (!e.enabled) return;
    e.dirty = true;
    attachmentsDirty_ = true;
}

Rigidbody* PhysicsWorld::AttachedBody(const Collider& collider) const {
    if (collider.slot_ < 0 || !colliders_[static_cast<std::size_t>(collider.slot_)].enabled) return nullptr;
    // Searched afresh, because the owner stored in the entry is only brought up to date at the
    // next step and may lag behind the scene.
    const int owner = FindOwner(collider);
    return owner >= 0 ? bodies_[static_cast<std::size_t>(owner)].body : nullptr;
}

int PhysicsWorld::FindOwner(const Collider& collider) const {
    // Goes from the collider's own object up to the root and stops at the first simulated body. A
    // body out of the simulation is passed over, so its colliders fall to the next one above, or
    // to none (-1).
    for (const Transform* t = &collider.transform(); t; t = t->parent()) {
        for (const auto& component : t->gameObject().components()) {
            const auto* body = dynamic_cast<const Rigidbody*>(component.get());
            if (body && body->slot_ >= 0 && bodies_[static_cast<std::size_t>(body->slot_)].simulated) {
                return body->slot_;
            }
        }
    }
    return -1;
}

// ---- Cloth ----------------------------------------------------------------------------------------

void PhysicsWorld::AddCloth(Cloth& cloth) {
    // A cloth listed twice would be stepped twice in each physics step.
    if (std::find(cloths_.begin(), cloths_.end(), &cloth) == cloths_.end()) cloths_.push_back(&cloth);
}

void PhysicsWorld::RemoveCloth(Cloth& cloth) {
    std::erase(cloths_, &cloth);
}

// ---- Stepping -------------------------------------------------------------------------------------

void PhysicsWorld::AppendPieces(int colliderSlot, const Pose& frame) {
    // Adds to pieces_ without clearing it, so RebuildBody can collect several colliders in one
    // list; callers clear it first. `frame` carries the pieces from the collider's frame into the
    // target's, which changes only centre and rotation because sizes ignore scale.
    const Collider& collider = *colliders_[static_cast<std::size_t>(colliderSlot)].collider;
    const std::span<const ColliderShape> shapes = collider.shapes();
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        ShapePiece& piece = pieces_.emplace_back();
        piece.collider = colliderSlot;
        piece.shape = static_cast<int>(i);
        piece.geometry = shapes[i];
        piece.geometry.centre = frame * shapes[i].centre;
        piece.geometry.rotation = frame.rotation * shapes[i].rotation;
    }
}

void PhysicsWorld::RebuildBody(int slot) {
    BodyEntry& b = bodies_[static_cast<std::size_t>(slot)];
    b.shapesDirty = false;
    // Multiplied by a collider's world pose, this gives the collider as seen from the body. With
    // the body at x = 5 and the collider at x = 7, both unrotated, the pieces shift by 2.
    const Pose toBody = PoseOf(b.body->transform()).Inverse();
    pieces_.clear();
    BulletWorld::Material material;
    bool materialTaken = false;
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        const ColliderEntry& c = colliders_[i];
        if (!c.enabled || !c.part || c.owner != slot) continue;
        AppendPieces(static_cast<int>(i), toBody * PoseOf(c.collider->transform()));
        // The first part means the one in the lowest slot. As slots are reused, that need not be
        // the collider added first.
        if (!materialTaken) material = MaterialOf(*c.collider);
        materialTaken = true;
    }
    bullet_->SetBodyShapes(slot, pieces_, material);
}

// Decides where each enabled collider's pieces live. A solid one with an owner becomes part of
// that body's shape; a trigger or a static one gets a proxy of its own, so `part` and `proxy` are
// never both set. Bodies are only marked in the loop and rebuilt once at the end, however many of
// their colliders changed.
void PhysicsWorld::ResolveAttachments() {
    attachmentsDirty_ = false;
    ++attachmentChanges_;
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        ColliderEntry& c = colliders_[i];
        if (!c.enabled) continue;
        const int slot = static_cast<int>(i);
        const int owner = FindOwner(*c.collider);
        const bool part = owner >= 0 && !c.collider->isTrigger();
        // The owner can change while the collider itself is not dirty, for example when a body
        // above it joins the simulation.
        if (!c.dirty && owner == c.owner && part == c.part) continue;
        if (c.proxy) bullet_->RemoveProxy(slot);
        // c.owner still names the former body here, which has to drop the pieces; this must run
        // before the owner is overwritten.
        if (c.part) bodies_[static_cast<std::size_t>(c.owner)].shapesDirty = true;
        c.proxy = false;
        c.dirty = false;
        c.owner = owner;
        c.part = part;
        if (part) {
            bodies_[static_cast<std::size_t>(owner)].shapesDirty = true;
            continue;
        }
        pieces_.clear();
        AppendPieces(slot, Pose{});
        // A collider without pieces gets no proxy. Adding a piece marks it dirty and brings it
        // back here.
        if (pieces_.empty()) continue;
        const Transform& t = c.collider->transform();
        // An owned collider that gets this far is a trigger, posed relative to its body; a static
        // one is posed in the world.
        const Pose pose =
            owner >= 0
                ? PoseOf(bodies_[static_cast<std::size_t>(owner)].body->transform()).Inverse() * PoseOf(t)
                : PoseOf(t);
        bullet_->SetProxy(slot, pieces_, c.collider->isTrigger(), owner, MaterialOf(*c.collider), pose);
        c.proxy = true;
        c.seenChange = t.changeCount();
    }
    followersDirty_ = true;
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        // A body out of the simulation keeps its mark until it returns.
        if (bodies_[i].simulated && bodies_[i].shapesDirty) RebuildBody(static_cast<int>(i));
    }
}

void PhysicsWorld::RefreshWriteOrder() {
    writeOrderDirty_ = false;
    writeOrder_.clear();
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        BodyEntry& b = bodies_[i];
        if (!b.simulated || b.body->isKinematic()) continue;
        b.depth = DepthOf(b.body->transform());
        writeOrder_.push_back(static_cast<int>(i));
    }
    // Parents come before children: writing a parent carries its children along, so a child's own
    // pose has to be written after it. The slot settles ties, which keeps the order fixed.
    std::sort(writeOrder_.begin(), writeOrder_.end(), [this](int x, int y) {
        const int dx = bodies_[static_cast<std::size_t>(x)].depth;
        const int dy = bodies_[static_cast<std::size_t>(y)].depth;
        return dx != dy ? dx < dy : x < y;
    });
}

void PhysicsWorld::RefreshFollowers() {
    // Caches the transforms behind each proxy, so Synchronize need not scan all colliders every
    // step. The pointers hold only while the set of proxies stays the same, so code that adds or
    // removes a proxy must set followersDirty_.
    followersDirty_ = false;
    followers_.clear();
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        const ColliderEntry& c = colliders_[i];
        if (!c.proxy) continue;
        Follower& f = followers_.emplace_back();
        f.transform = &c.collider->transform();
        f.bodyTransform =
            c.owner >= 0 ? &bodies_[static_cast<std::size_t>(c.owner)].body->transform() : nullptr;
        f.slot = static_cast<int>(i);
    }
}

// Brings Bullet up to date before it steps. Attachments are resolved before the followers are
// refreshed, because resolving them creates and removes proxies.
void PhysicsWorld::Synchronize() {
    if (appliedGravity_ != gravity_) {
        bullet_->SetGravity(gravity_);
        appliedGravity_ = gravity_;
    }
    if (attachmentsDirty_) ResolveAttachments();
    if (writeOrderDirty_) RefreshWriteOrder();
    // Transforms moved by code since the simulation last wrote or read them.
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        BodyEntry& b = bodies_[i];
        if (!b.simulated) continue;
        const Transform& t = b.body->transform();
        if (t.changeCount() == b.writtenChange) continue;
        const Pose pose = PoseOf(t);
        if (b.body->isKinematic()) {
            bullet_->MoveKinematic(static_cast<int>(i), pose);
        } else {
            bullet_->Teleport(static_cast<int>(i), pose);
            // A teleport also resets the previous pose, so the jump is not drawn as a sweep.
            b.previous = b.current = pose;
        }
        b.writtenChange = t.changeCount();
    }
    if (followersDirty_) RefreshFollowers();
    for (Follower& f : followers_) {
        // An attached trigger is placed again each step, relative to its body. A static proxy
        // moves only when its transform's count has changed; that count lives in the collider's
        // entry, so it outlasts a rebuild of this list.
        if (f.bodyTransform) {
            bullet_->PlaceAttachedProxy(f.slot, PoseOf(*f.bodyTransform).Inverse() * PoseOf(*f.transform));
        } else if (std::uint64_t& seen = colliders_[static_cast<std::size_t>(f.slot)].seenChange;
                   f.transform->changeCount() != seen) {
            bullet_->MoveProxy(f.slot, PoseOf(*f.transform));
            seen = f.transform->changeCount();
        }
    }
}

void PhysicsWorld::WriteBodyPoses() {
    for (const int slot : writeOrder_) {
        BodyEntry& b = bodies_[static_cast<std::size_t>(slot)];
        // Both poses are kept for every body in the write order, interpolating or not; the check
        // for an unmoved body below needs them too.
        b.previous = b.current;
        b.current = bullet_->BodyPose(slot);
        // An interpolating body shows only its draw pose, written once a frame by Animate.
        if (b.body->interpolation()) continue;
        if (b.current.position == b.previous.position && b.current.rotation == b.previous.rotation) continue;
        b.body->transform().SetPositionAndRotation(b.current.position, b.current.rotation);
    }
    // After all writes: a parent's write moves its children's transforms too.
    for (const int slot : writeOrder_) {
        BodyEntry& b = bodies_[static_cast<std::size_t>(slot)];
        b.writtenChange = b.body->transform().changeCount();
    }
}

int PhysicsWorld::awakeKinematicObjects() const {
    return bullet_->AwakeKinematicObjects();
}

// Callbacks run last, when transforms and cloths already show this step. Colliders and bodies they
// add, change or switch mark the tables dirty, and the next step's Synchronize resolves that.
void PhysicsWorld::PhysicsStep(Engine&, float dt) {
    Synchronize();
    bullet_->Step(dt, touches_);
    WriteBodyPoses();
    for (Cloth* cloth : cloths_) cloth->Step(dt, gravity_);

    events_.clear();
    tracker_.Update(touches_, events_);
    // Ends of overlaps of colliders disabled since the last step come first; those disabled by a
    // callback now are delivered after this step's events.
    for (std::size_t i = 0; i < pendingExits_.size(); ++i) Deliver(PhysicsEvent(pendingExits_[i]));
    pendingExits_.clear();
    for (std::size_t i = 0; i < events_.size(); ++i) Deliver(PhysicsEvent(events_[i]));
    events_.clear();
    // Each event is copied before delivery, because a callback that disables a collider can append
    // to pendingExits_ and move its storage. Looping by index also reaches the exits appended
    // meanwhile.
    for (std::size_t i = 0; i < pendingExits_.size(); ++i) Deliver(PhysicsEvent(pendingExits_[i]));
    pendingExits_.clear();
}

void PhysicsWorld::Animate(Engine& engine, float) {
    // A body may have left since the step, and the old order would still name its slot.
    if (writeOrderDirty_) RefreshWriteOrder();
    // With poses at x = 1.0 and x = 1.2, a fraction of 0.25 draws the body at 1.05. Drawing
    // therefore trails the simulation by up to one step.
    const float t = std::clamp(engine.time().fixedStepFraction, 0.0f, 1.0f);
    for (const int slot : writeOrder_) {
        BodyEntry& b = bodies_[static_cast<std::size_t>(slot)];
        Transform& transform = b.body->transform();
        // A transform moved by code since the step is left alone: the next step teleports the body.
        if (!b.body->interpolation() || transform.changeCount() != b.writtenChange) continue;
        transform.SetPositionAndRotation(glm::mix(b.previous.position, b.current.position, t),
                                         glm::slerp(b.previous.rotation, b.current.rotation, t));
    }
    for (const int slot : writeOrder_) {
        BodyEntry& b = bodies_[static_cast<std::size_t>(slot)];
        if (b.body->interpolation()) b.writtenChange = b.body->transform().changeCount();
    }
}

// ---- Delivery -------------------------------------------------------------------------------------

void PhysicsWorld::Deliver(const PhysicsEvent& event) {
    // An exit is owed even to a collider disabled since; anything else only between enabled ones.
    const bool exit = event.kind == PhysicsEvent::Kind::TriggerExit;
    auto live = [&](int slot) {
        const ColliderEntry& c = colliders_[static_cast<std::size_t>(slot)];
        return c.collider && (exit || c.enabled);
    };
    if (!live(event.a) || !live(event.b)) return;
    // Stays repeat each step without any pair beginning or ending, so they do not count as a
    // change.
    if (event.kind != PhysicsEvent::Kind::TriggerStay) ++contactChanges_;
    DeliverTo(event, event.a, event.b, false);
    // Asked again because the first side's callback may have disabled either collider; the second
    // side then hears nothing, unless the event is an exit.
    if (!live(event.a) || !live(event.b)) return;
    DeliverTo(event, event.b, event.a, true);
}

void PhysicsWorld::DeliverTo(const PhysicsEvent& event, int self, int other, bool flip) {
    // Copied out: a callback may add colliders or bodies and move these tables.
    const ColliderEntry me = colliders_[static_cast<std::size_t>(self)];
    const ColliderEntry them = colliders_[static_cast<std::size_t>(other)];
    Collider& otherCollider = *them.collider;
    // Disabling reset the stored owner to -1, so for an exit owed to a disabled collider the body
    // is looked up through the scene.
    const int owner = me.enabled ? me.owner : FindOwner(*me.collider);
    Collision collision;
    if (event.kind == PhysicsEvent::Kind::CollisionEnter) {
        collision.collider = &otherCollider;
        collision.rigidbody = them.owner >= 0 ? bodies_[static_cast<std::size_t>(them.owner)].body : nullptr;
        collision.thisCollider = me.collider;
        collision.otherShape = flip ? event.shapeA : event.shapeB;
        collision.thisShape = flip ? event.shapeB : event.shapeA;
        collision.point = event.point;
        // Events are told from A's side. For B the normal and impulse turn round, so (0, 1, 0)
        // becomes (0, -1, 0), while the point stays.
        collision.normal = flip ? -event.normal : event.normal;
        collision.impulse = flip ? -event.impulse : event.impulse;
    }
    auto send = [&](GameObject& object) {
        // By index: a callback may add components.
        for (std::size_t i = 0; i < object.components().size(); ++i) {
            Component& c = *object.components()[i];
            // Checked right before each call, so a component disabled by an earlier callback of
            // the same event is passed over.
            if (!c.isActiveAndEnabled()) continue;
            switch (event.kind) {
                case PhysicsEvent::Kind::CollisionEnter:
                    c.OnCollisionEnter(collision);
                    break;
                case PhysicsEvent::Kind::TriggerEnter:
                    c.OnTriggerEnter(otherCollider);
                    break;
                case PhysicsEvent::Kind::TriggerStay:
                    c.OnTriggerStay(otherCollider);
                    break;
                case PhysicsEvent::Kind::TriggerExit:
                    c.OnTriggerExit(otherCollider);
                    break;
            }
        }
    };
    GameObject& object = me.collider->gameObject();
    send(object);
    if (owner < 0) return;
    // Read from the table only now, since the callbacks above may have moved it.
    GameObject& bodyObject = bodies_[static_cast<std::size_t>(owner)].body->gameObject();
    // When the collider sits on the body's own object, its components have already been called.
    if (&bodyObject != &object) send(bodyObject);
}

}  // namespace platform
