/*
 * Foresees where the aim point and the colliders around it will be at a given time, and how much
 * room a ball has there. Watch takes the present time and learns the hoop's sweeps; Gather, run
 * after it, turns active colliders into pieces, each a chain of links down from its highest mover.
 * AimPointAt and ClearanceAt then place these pieces for the times asked about and keep the
 * results in slots found by hashing the time. Both Watch and Gather raise stamp_, which makes
 * those results stale, since poses are reckoned from now_ and from the gathered chains.
 */
#include "app/StepForecast.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "game/Obstacles/Helpers/FanTrigger.h"
#include "game/Obstacles/Motion/Bob.h"
#include "game/Obstacles/Motion/JumpPose.h"
#include "game/Obstacles/Motion/Leap.h"
#include "game/Obstacles/Motion/Spinner.h"
#include "game/Obstacles/Motion/Swing.h"
#include "game/Obstacles/Obstacle.h"
#include "game/Obstacles/Unique/BirdsRow.h"
#include "game/StandSystems/Hoop.h"
#include "game/StandSystems/Ring.h"
#include "game/StandSystems/Stand.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace app {

namespace {

namespace Motion = VALMOR::Obstacles::Motion;
using VALMOR::Obstacles::Unique::BirdsRow;
using VALMOR::StandSystems::Hoop;

// Storage reserved by the constructor, not limits: a busier step still works, but its vectors
// grow.
constexpr std::size_t kMoversRoom = 64;
constexpr std::size_t kLinksRoom = 1024;
constexpr std::size_t kPiecesRoom = 256;
// Birds not yet sent that are foreseen, beyond the newest one in the air: enough for any flight.
constexpr int kBirdsAhead = 3;
// A ball's distance from a piece's origin counts as far beyond its reach when, shrunk by this factor
// on its square, it is still this much beyond it (metres).
constexpr float kFarSlack = 1.0f - 1e-4f;
constexpr float kFarMargin = 1e-4f;
// Poses kept for the moments asked about, all slots together.
constexpr std::size_t kPosesRoom = 16384;

// The largest power of two not above `n` (at least 1).
std::size_t PowerOfTwoAtMost(std::size_t n) {
    // For 100 it stops at 64, since 64 is above 50. Halving `n` instead of doubling `power` in the
    // test avoids overflow, and 0 gives 1.
    std::size_t power = 1;
    while (power <= n / 2) power *= 2;
    return power;
}
// A jumping figure's lowest, middle and highest.
constexpr int kMostHeights = 3;

// A transform's local matrix from its parent.
platform::Matrix4 LocalMatrix(const platform::Vector3& position, const platform::Quaternion& rotation,
                              const platform::Vector3& scale) {
    // Scaling the columns of the rotation applies scale first, then rotation, then the position in
    // the fourth column.
    platform::Matrix4 local = glm::mat4_cast(rotation);
    local[0] *= scale.x;
    local[1] *= scale.y;
    local[2] *= scale.z;
    local[3] = platform::Vector4(position, 1.0f);
    return local;
}

// The first T on an active object of the tree under `root`, depth first.
template <class T>
const T* FindInTree(const platform::Transform& root) {
    const platform::GameObject& object = root.gameObject();
    // An inactive object hides its whole subtree.
    if (!object.activeInHierarchy()) return nullptr;
    if (const T* found = object.GetComponent<T>()) return found;
    for (const platform::Transform* child : root.children()) {
        if (const T* found = FindInTree<T>(*child)) return found;
    }
    return nullptr;
}

// A motion component of T on `object` that is playing.
template <class T>
const T* Playing(const platform::GameObject& object) {
    const T* motion = object.GetComponent<T>();
    return motion && motion->playing() ? motion : nullptr;
}

// Radius of a sphere about the piece's origin that holds its shapes, for ruling pieces out
// cheaply. A box counts with half its diagonal, so its corners are inside: size (2, 2, 1) has
// diagonal 3 and extent 1.5.
float Reach(std::span<const platform::ColliderShape> shapes) {
    float reach = 0.0f;
    for (const platform::ColliderShape& shape : shapes) {
        float extent = shape.radius;
        if (shape.kind == platform::ColliderShape::Kind::Box) extent = 0.5f * glm::length(shape.size);
        if (shape.kind == platform::ColliderShape::Kind::Capsule) extent = 0.5f * shape.height;
        reach = std::max(reach, glm::length(shape.centre) + extent);
    }
    return reach;
}

// Progress 0..1 of a bird along its row's path from its place on it.
float FlightProgress(const platform::Vector3& local) {
    const platform::Vector3 path = BirdsRow::B - BirdsRow::A;
    // The projection ignores any sideways offset and is not clamped: a point before A gives a
    // negative progress, one past B more than 1.
    return glm::dot(local - BirdsRow::A, path) / glm::dot(path, path);
}

}  // namespace

StepForecast::StepForecast() {
    // Room for the busiest steps, so that none grows the storage while the bot aims.
    movers_.reserve(kMoversRoom);
    links_.reserve(kLinksRoom);
    still_.reserve(kLinksRoom);
    pieces_.reserve(kPiecesRoom);
    poses_.reserve(kPosesRoom);
    moved_.reserve(kMoversRoom);
    partials_.reserve(kLinksRoom);
}

// Raising the stamp outdates every kept aim point and pose without touching them. When the counter
// wraps to 0 the stamps are wiped and counting restarts at 1, so an entry from the previous round
// cannot match by chance.
void StepForecast::Forget() {
    if (++stamp_ == 0) {
        aimMemo_.fill({});
        posedAt_.fill({});
        stamp_ = 1;
    }
}

void StepForecast::Watch(double time, const VALMOR::StandSystems::Stand& stand) {
    now_ = time;
    Forget();
    const platform::Vector3 place = stand.transform().position();
    // Compared before stand_ and standPlace_ are overwritten below. The first call for a stand
    // therefore finds it not still, and Ready needs at least a second call with exactly the same
    // position.
    standStill_ = stand_ == &stand && place == standPlace_;
    standPlace_ = place;
    // Another stand restarts both sweeps with its own hoop's ranges; for the same stand, what was
    // learned is kept.
    if (!(stand_ == &stand)) {
        stand_ = stand;
        const Hoop* hoop = FindInTree<Hoop>(stand.transform());
        hoop_ = hoop;
        if (hoop) {
            height_.Start(hoop->heightFrom, hoop->heightTo, hoop->heightMoveDuration, hoop->moveEaseType);
            forward_.Start(hoop->forwardFrom, hoop->forwardTo, hoop->forwardMoveDuration, hoop->moveEaseType);
        }
    }
    const Hoop* hoop = hoop_.get();
    // While the hoop is inactive its sweeps get no samples but keep what they know.
    if (!hoop || !hoop->gameObject().activeInHierarchy()) return;
    if (hoop->moveUpDown) height_.Observe(time, hoop->Height());
    if (hoop->moveForward) forward_.Observe(time, hoop->Forward());
}

// Only the sweeps the hoop really makes are waited for: one that just moves up and down needs
// height_ alone, and a stand without a hoop needs only to be still.
bool StepForecast::Ready() const {
    if (!standStill_) return false;
    const Hoop* hoop = hoop_.get();
    if (!hoop) return true;
    return (!hoop->moveUpDown || height_.Known()) && (!hoop->moveForward || forward_.Known());
}

// Rebuilds everything from the scene as it stands now, using the stand, now_ and the sweeps set by
// Watch. With no stand the lists stay empty, so AimPointAt answers the origin and ClearanceAt
// answers `enough`.
void StepForecast::Gather(std::span<const platform::Ref<VALMOR::Obstacles::Obstacle>> obstacles) {
    movers_.clear();
    links_.clear();
    pieces_.clear();
    still_.clear();
    Forget();
    const VALMOR::StandSystems::Stand* stand = stand_.get();
    if (!stand) return;
    // The aim point has to be piece 0 and has no collider: AimPointAt reads the front piece, and
    // the loops over colliders start at 1.
    AddPiece(stand->GetTargetTransform(), nullptr);
    GatherTree(stand->transform());
    for (const auto& obstacle : obstacles) {
        if (obstacle) GatherTree(obstacle->transform());
    }
    int poses = 0;
    int longest = 0;
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        Piece& piece = pieces_[i];
        // Each piece owns a run of `heights` poses: heights 1, 3, 1 start at 0, 1 and 4, five in
        // all.
        piece.firstPose = poses;
        poses += piece.heights;
        longest = std::max(longest, piece.linkCount);
        // Pieces of one part follow each other down the same way; the aim point is posed apart.
        if (i < 2 || piece.heights != 1 || pieces_[i - 1].heights != 1) continue;
        // Two colliders under the same arm of a swing have the chains swing, arm, A and swing,
        // arm, B: `shared` is 2, and Place reuses that much of the work. Movers are compared too,
        // because birds yet to come borrow the transform of a real one.
        const Piece& before = pieces_[i - 1];
        while (piece.shared < std::min(piece.linkCount, before.linkCount)) {
            const Link& link = links_[static_cast<std::size_t>(piece.firstLink + piece.shared)];
            const Link& other = links_[static_cast<std::size_t>(before.firstLink + piece.shared)];
            // The first difference ends the shared part, as everything below it is placed
            // differently.
            if (link.transform != other.transform || link.mover != other.mover) break;
            ++piece.shared;
        }
    }
    // Holds one entry per link of the longest chain, so Place can index it by link.
    partials_.resize(static_cast<std::size_t>(longest));
    poseCount_ = static_cast<std::size_t>(poses);
    poseSlots_ = PowerOfTwoAtMost(
        std::clamp<std::size_t>(kPosesRoom / std::max<std::size_t>(poseCount_, 1), 1, kPoseSlots));
    // As many slots as fit the room, in a power of two because SlotOf masks: 100 poses a moment
    // allow 163, cut to 128 or to kPoseSlots if that is lower. Old contents may remain, but Forget
    // has already outdated them.
    poses_.resize(poseSlots_ * poseCount_);
    moved_.resize(movers_.size());
}

void StepForecast::GatherTree(const platform::Transform& root) {
    const platform::GameObject& object = root.gameObject();
    if (!object.activeInHierarchy()) return;
    for (const auto& component : object.components()) {
        const auto* collider = dynamic_cast<const platform::Collider*>(component.get());
        if (!collider || !collider->isActiveAndEnabled()) continue;
        // A trigger lets the ball through, but a fan's wind bends the flight off its arc.
        if (!collider->isTrigger() || object.GetComponent<VALMOR::Obstacles::Helpers::FanTrigger>())
            AddPiece(root, collider);
    }
    for (const platform::Transform* child : root.children()) GatherTree(*child);
    // Comes after the children, because the birds now in the air must already be pieces to serve
    // as models.
    if (object.GetComponent<BirdsRow>()) AddBirdsYetToCome(root);
}

// Index of the mover for this transform, or -1 when it stands still. Both answers are remembered,
// so all pieces below one transform get the same index; PoseAll's single move per mover and the
// shared chains depend on that.
int StepForecast::MoverOf(const platform::Transform& transform) {
    for (std::size_t i = 0; i < movers_.size(); ++i) {
        // A bird not yet sent has a real bird's transform and must not be taken for it.
        if (movers_[i].transform == &transform && movers_[i].sent) return static_cast<int>(i);
    }
    if (std::find(still_.begin(), still_.end(), &transform) != still_.end()) return -1;
    const platform::GameObject& object = transform.gameObject();
    Mover mover;
    mover.transform = &transform;
    const Hoop* hoop = hoop_.get();
    // A sweep not yet learned counts as standing where it is.
    if (hoop && hoop->moveUpDown && height_.Known() && hoop->UpGroup.get() == &object) {
        mover.kind = MoverKind::HoopHeight;
    } else if (hoop && hoop->moveForward && forward_.Known() && hoop->ForwardGroup.get() == &object) {
        mover.kind = MoverKind::HoopForward;
    } else if ((mover.motion = Playing<Motion::Spinner>(object))) {
        mover.kind = MoverKind::Spinner;
    } else if ((mover.motion = Playing<Motion::Swing>(object))) {
        mover.kind = MoverKind::Swing;
    } else if ((mover.motion = Playing<Motion::Bob>(object))) {
        mover.kind = MoverKind::Bob;
    } else if ((mover.motion = Playing<Motion::Leap>(object))) {
        mover.kind = MoverKind::Leap;
    } else if ((mover.motion = object.GetComponent<Motion::JumpPose>())) {
        mover.kind = MoverKind::Jump;
    } else if (const BirdsRow* row =
                   transform.parent() ? transform.parent()->gameObject().GetComponent<BirdsRow>() : nullptr) {
        mover.kind = MoverKind::Bird;
        mover.motion = row;
        // Dates the departure back from the place on the path: a quarter of the way through a 4 s
        // flight at time 10 means it left at 9.
        mover.flightStart = now_ - FlightProgress(transform.localPosition()) * row->flyByDuration;
    } else {
        still_.push_back(&transform);
        return -1;
    }
    movers_.push_back(mover);
    return static_cast<int>(movers_.size()) - 1;
}

// Collects the chain from the transform upwards, cuts it above its highest mover and turns it
// round. What lies above the cut is folded into `base`, so later placing costs only the links that
// can change.
void StepForecast::AddPiece(const platform::Transform& transform, const platform::Collider* collider) {
    Piece piece;
    piece.collider = collider;
    piece.firstLink = static_cast<int>(links_.size());
    if (collider) piece.reach = Reach(collider->shapes());
    // The way up to the root, kept up to the highest mover on it.
    std::size_t kept = links_.size();
    for (const platform::Transform* t = &transform; t; t = t->parent()) {
        const int mover = MoverOf(*t);
        links_.push_back({t, mover});
        if (mover >= 0) kept = links_.size();
    }
    // With a collider on a still arm under a spinner on a still stand, the arm and the spinner
    // stay and the stand goes into the base.
    links_.resize(kept);
    // Nothing on the way up moves, so the present world placement holds for any time and linkCount
    // stays 0.
    if (kept == static_cast<std::size_t>(piece.firstLink)) {
        piece.base = transform.localToWorld();
        piece.baseRotation = transform.rotation();
        pieces_.push_back(piece);
        return;
    }
    if (const platform::Transform* above = links_.back().transform->parent()) {
        piece.base = above->localToWorld();
        piece.baseRotation = above->rotation();
    }
    const auto first = links_.begin() + piece.firstLink;
    // Place multiplies from parent to child, the reverse of the climb.
    std::reverse(first, links_.end());
    for (auto link = first; link != links_.end(); ++link) {
        if (link->mover >= 0) {
            if (movers_[static_cast<std::size_t>(link->mover)].kind == MoverKind::Jump)
                piece.heights = kMostHeights;
            // A mover's local matrix depends on the time and is left to Move; a still link's is
            // worked out once, below.
            continue;
        }
        link->localRotation = link->transform->localRotation();
        link->local =
            LocalMatrix(link->transform->localPosition(), link->localRotation, link->transform->localScale());
    }
    piece.linkCount = static_cast<int>(links_.size()) - piece.firstLink;
    pieces_.push_back(piece);
}

// Adds pieces for birds that will leave while the ball flies, copied from one already in the air.
// When none is in the air there is neither a shape nor a departure to go by, and nothing is added.
void StepForecast::AddBirdsYetToCome(const platform::Transform& row) {
    const auto* birds = row.gameObject().GetComponent<BirdsRow>();
    // The birds in the air: the newest tells when the next ones leave, any shows what a bird is.
    const Mover* newest = nullptr;
    const Piece* model = nullptr;
    for (const Piece& piece : pieces_) {
        // A single link is a collider on the bird itself with nothing moving above it. That link
        // is surely a mover, since chains are cut at their highest one, so its index is valid
        // here.
        if (piece.linkCount != 1) continue;
        const Mover& mover =
            movers_[static_cast<std::size_t>(links_[static_cast<std::size_t>(piece.firstLink)].mover)];
        if (mover.kind != MoverKind::Bird || mover.motion != birds) continue;
        model = &piece;
        if (!newest || mover.flightStart > newest->flightStart) newest = &mover;
    }
    if (!newest) return;
    const double last = newest->flightStart;
    // Copied by value, like `last` and `look`, because the pushes below can move the storage that
    // `model` and `newest` point into.
    const Piece shape = *model;
    const Link look = links_[static_cast<std::size_t>(shape.firstLink)];
    for (int k = 1; k <= kBirdsAhead; ++k) {
        Mover bird;
        bird.kind = MoverKind::Bird;
        bird.transform = look.transform;
        bird.motion = birds;
        // If the newest left at 12 and the delay is 2 s, these leave at 14, 16 and 18.
        bird.flightStart = last + k * static_cast<double>(birds->spawnDelay);
        bird.sent = false;
        movers_.push_back(bird);
        Piece piece = shape;
        piece.firstLink = static_cast<int>(links_.size());
        Link link = look;
        link.mover = static_cast<int>(movers_.size()) - 1;
        links_.push_back(link);
        pieces_.push_back(piece);
    }
}

// Jumping figures do not count: they are checked at all their heights at once, so their poses do
// not depend on the time.
bool StepForecast::Moves() const {
    return std::any_of(movers_.begin(), movers_.end(),
                       [](const Mover& mover) { return mover.kind != MoverKind::Jump; });
}

// Overwrites only what the motion changes; the caller passes in the current local values, which
// stand for the rest. Only birds set `present`.
void StepForecast::MoveLink(const Mover& mover, double time, int height, platform::Vector3& position,
                            platform::Quaternion& rotation, bool& present) const {
    // Seconds since the last Watch, as these motions continue from their current state; the hoop's
    // sweeps and the birds take the absolute time instead.
    const auto ahead = static_cast<float>(time - now_);
    switch (mover.kind) {
        case MoverKind::HoopHeight:
            position = hoop_->UpGroupPositionFor(height_.ValueAt(time));
            break;
        case MoverKind::HoopForward:
            position = hoop_->ForwardGroupPositionFor(forward_.ValueAt(time));
            break;
        case MoverKind::Spinner:
            rotation = static_cast<const Motion::Spinner*>(mover.motion)->LocalRotationAfter(ahead);
            break;
        case MoverKind::Swing:
            rotation = static_cast<const Motion::Swing*>(mover.motion)->LocalRotationAfter(ahead);
            break;
        case MoverKind::Bob:
            position = static_cast<const Motion::Bob*>(mover.motion)->LocalPositionAfter(ahead);
            break;
        case MoverKind::Leap: {
            const platform::Pose pose = static_cast<const Motion::Leap*>(mover.motion)->LocalPoseAfter(ahead);
            position = pose.position;
            rotation = pose.rotation;
            break;
        }
        case MoverKind::Jump: {
            const auto* jump = static_cast<const Motion::JumpPose*>(mover.motion);
            // Heights 0, 1 and 2 give the bottom, middle and top: a jump of 1.2 m lifts the figure
            // 0, 0.6 and 1.2.
            position = jump->restPosition() + platform::Vector3(0.0f, 0.5f * jump->height * height, 0.0f);
            break;
        }
        case MoverKind::Bird: {
            const auto* row = static_cast<const BirdsRow*>(mover.motion);
            const double progress = (time - mover.flightStart) / row->flyByDuration;
            // Outside its flight a bird is absent and ClearanceAt skips it, so the position beyond
            // the path's ends does no harm.
            present = progress >= 0.0 && progress <= 1.0;
            position = BirdsRow::A + (BirdsRow::B - BirdsRow::A) * static_cast<float>(progress);
            break;
        }
    }
}

StepForecast::Moved StepForecast::Move(const Mover& mover, double time, int height) const {
    Moved moved;
    platform::Vector3 position = mover.transform->localPosition();
    moved.rotation = mover.transform->localRotation();
    MoveLink(mover, time, height, position, moved.rotation, moved.present);
    moved.local = LocalMatrix(position, moved.rotation, mover.transform->localScale());
    return moved;
}

// Multiplies the chain down from the base to get a world pose. `movedKnown` is for PoseAll alone:
// it has filled moved_ and places pieces in list order, so moved_ and the partials left by the
// previous piece can be used. AimPointAt passes false and leaves both alone.
StepForecast::Placed StepForecast::Place(const Piece& piece, double time, int height, bool movedKnown) const {
    Placed placed;
    if (piece.linkCount == 0) {
        placed.position = platform::Vector3(piece.base[3]);
        placed.rotation = piece.baseRotation;
        return placed;
    }
    platform::Matrix4 world = piece.base;
    platform::Quaternion rotation = piece.baseRotation;
    int i = 0;
    if (movedKnown && piece.shared > 0) {
        // Entry shared - 1 is the product after the last shared link; the walk goes on from the
        // next one.
        const Partial& partial = partials_[static_cast<std::size_t>(piece.shared - 1)];
        world = partial.world;
        rotation = partial.rotation;
        placed.present = partial.present;
        i = piece.shared;
    }
    for (; i < piece.linkCount; ++i) {
        const Link& link = links_[static_cast<std::size_t>(piece.firstLink + i)];
        if (link.mover < 0) {
            world = world * link.local;
            rotation = rotation * link.localRotation;
        } else {
            const Mover& mover = movers_[static_cast<std::size_t>(link.mover)];
            // moved_ has no entry for a jump, whose placement differs with each height.
            const bool known = movedKnown && mover.kind != MoverKind::Jump;
            const Moved moved =
                known ? moved_[static_cast<std::size_t>(link.mover)] : Move(mover, time, height);
            if (mover.kind == MoverKind::Bird) placed.present = moved.present;
            world = world * moved.local;
            rotation = rotation * moved.rotation;
        }
        // Left for the next piece, which may share the links up to here.
        if (movedKnown) partials_[static_cast<std::size_t>(i)] = {world, rotation, placed.present};
    }
    placed.position = platform::Vector3(world[3]);
    // Long products drift from unit length, and ClearanceAt uses the conjugate as the inverse,
    // which holds only for unit quaternions.
    placed.rotation = glm::normalize(rotation);
    return placed;
}

platform::Vector3 StepForecast::AimPointAt(double time) const {
    if (pieces_.empty()) return platform::Vector3(0.0f);
    static_assert((kAimMemoSlots & (kAimMemoSlots - 1)) == 0, "slots are found by masking");
    AimAt& memo = aimMemo_[SlotOf(time, kAimMemoSlots)];
    // The time is compared exactly, because different times can fall in one slot; the later one
    // replaces the earlier.
    if (memo.stamp != stamp_ || memo.time != time)
        memo = {time, Place(pieces_.front(), time, 0, false).position, stamp_};
    return memo.aim;
}

// `slots` must be a power of two for the mask to cover them evenly.
std::size_t StepForecast::SlotOf(double time, std::size_t slots) {
    // The time's bits (the browser build's library has none of <bit>).
    std::uint64_t bits = 0;
    std::memcpy(&bits, &time, sizeof bits);
    const std::uint64_t hash = bits * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(hash >> 32) & (slots - 1);
}

// Poses of all colliders at `time`, with piece 0's place left unfilled. The pointer is good until
// another time takes the slot or Gather runs again.
const StepForecast::Placed* StepForecast::PoseAll(double time) const {
    const std::size_t slot = SlotOf(time, poseSlots_);
    Placed* poses = poses_.data() + slot * poseCount_;
    PosedAt& posed = posedAt_[slot];
    if (posed.stamp == stamp_ && posed.time == time) return poses;
    // Each mover once, however many pieces it carries (a jumping figure's at every height, below).
    for (std::size_t i = 0; i < movers_.size(); ++i) {
        // Has to be complete before the loop below, where Place reads moved_.
        if (movers_[i].kind != MoverKind::Jump) moved_[i] = Move(movers_[i], time, 0);
    }
    for (std::size_t i = 1; i < pieces_.size(); ++i) {
        const Piece& piece = pieces_[i];
        for (int height = 0; height < piece.heights; ++height)
            poses[piece.firstPose + height] = Place(piece, time, height, true);
    }
    // Marked only now that the slot is full.
    posed = {time, stamp_};
    return poses;
}

// The smallest gap between the ball's surface and any piece present, never above `enough`;
// negative means overlap. A jumping figure counts at each of its heights, so the answer holds
// wherever it is in its jump.
float StepForecast::ClearanceAt(const platform::Vector3& centre, float radius, double time,
                                float enough) const {
    if (pieces_.size() < 2) return enough;
    const Placed* poses = PoseAll(time);
    float clearance = enough;
    for (std::size_t i = 1; i < pieces_.size(); ++i) {
        const Piece& piece = pieces_[i];
        for (int height = 0; height < piece.heights; ++height) {
            const Placed& placed = poses[piece.firstPose + height];
            if (!placed.present) continue;
            const platform::Vector3 away = centre - placed.position;
            // Turning `away` into the piece keeps its length, so a piece this far is passed over
            // unturned; the slack is far above the rounding of the turn and the length.
            const float within = clearance + piece.reach + radius;
            // With clearance 0.5, reach 1 and radius 0.12, a piece whose origin is a little over
            // 1.62 m away cannot lower the result. The sign is tested first because squaring would
            // lose it when the overlap is already deep.
            if (within > 0.0f &&
                glm::dot(away, away) * kFarSlack >= (within + kFarMargin) * (within + kFarMargin))
                continue;
            const platform::Vector3 local = glm::conjugate(placed.rotation) * away;
            // The same bound without the slack, before the costlier distance to each shape.
            if (glm::length(local) - piece.reach - radius >= clearance) continue;
            for (const platform::ColliderShape& shape : piece.collider->shapes())
                clearance = std::min(clearance, shape.Distance(local) - radius);
        }
    }
    return clearance;
}

}  // namespace app
