#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "app/SweepForecast.h"

#include "platform/math/Math.h"
#include "platform/scene/Ref.h"

namespace platform {
class Collider;
class Component;
class Transform;
}  // namespace platform

namespace VALMOR::Obstacles {
class Obstacle;
}
namespace VALMOR::StandSystems {
class Hoop;
class Stand;
}  // namespace VALMOR::StandSystems

namespace app {

// The active step as the built-in player foresees it: where the aim point and every piece a ball can
// touch (the stand's and the obstacles') will be at a later game time, by the motions' own rules. The
// hoop's sweeps are learned by watching them; the obstacles' motion components are asked where they
// will be; birds follow their row's path and rhythm, those not yet sent included. A jumping figure,
// whose next jump nothing here foretells, counts at every height of its jump. Game time throughout,
// so a slowed clock changes nothing. Storage is kept from throw to throw: once grown, watching,
// gathering and forecasting allocate nothing.
class StepForecast {
public:
    StepForecast();

    // Every frame, before anything is asked: `time` is the game time the scene shows. A new stand
    // starts the watch of its hoop again.
    void Watch(double time, const VALMOR::StandSystems::Stand& stand);
    // The stand has come to rest in its place (its step rises into view first) and where the hoop is
    // in its motions is known (or it has none).
    bool Ready() const;
    // Collects the watched stand's pieces and those of `obstacles` with what moves them. Objects may
    // come and go between frames, so this is done again in each frame that forecasts.
    void Gather(std::span<const platform::Ref<VALMOR::Obstacles::Obstacle>> obstacles);
    // Something gathered moves as time goes by.
    bool Moves() const;

    platform::Vector3 AimPointAt(double time) const;
    // How far a ball of `radius` at `centre` is from the nearest piece at `time` (negative inside
    // one); anything from `enough` up may be reported as `enough`.
    float ClearanceAt(const platform::Vector3& centre, float radius, double time, float enough) const;

private:
    enum class MoverKind { HoopHeight, HoopForward, Spinner, Swing, Bob, Leap, Jump, Bird };
    struct Mover {
        MoverKind kind = MoverKind::Spinner;
        const platform::Transform* transform = nullptr;
        // The motion component (the bird's row for a bird); none for the hoop's groups.
        const platform::Component* motion = nullptr;
        double flightStart = 0.0;  // a bird's
        bool sent = true;          // false for a bird yet to come, which borrows a flying one's look
    };
    // A transform on the way from a piece's base down to the piece; mover -1 stays as it is, in its
    // local pose kept from the gathering.
    struct Link {
        const platform::Transform* transform = nullptr;
        int mover = -1;
        platform::Matrix4 local{1.0f};
        platform::Quaternion localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    struct Piece {
        const platform::Collider* collider = nullptr;  // none for the aim point
        int firstLink = 0;
        int linkCount = 0;
        // The world pose above the highest mover on the way (the piece's own when nothing moves it).
        platform::Matrix4 base{1.0f};
        platform::Quaternion baseRotation{1.0f, 0.0f, 0.0f, 0.0f};
        float reach = 0.0f;  // from the piece's origin to the farthest point of its shapes
        int heights = 1;     // poses to try: a jumping figure's are its lowest, middle and highest
        int firstPose = 0;   // in a row of poses_
        int shared = 0;      // leading links the same as the piece before's, when both have one height
    };
    // A mover's link as it has moved it.
    struct Moved {
        platform::Matrix4 local{1.0f};
        platform::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
        bool present = true;
    };
    // The pose down a piece's way after one of its links.
    struct Partial {
        platform::Matrix4 world{1.0f};
        platform::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
        bool present = true;
    };
    struct Placed {
        platform::Vector3 position{0.0f};
        platform::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
        bool present = true;
    };

    // What was worked out for the pieces as they were is dropped.
    void Forget();
    void GatherTree(const platform::Transform& root);
    // The poses of every piece at `time`, by Piece::firstPose.
    const Placed* PoseAll(double time) const;
    // A slot of `slots` (a power of two) for a game time.
    static std::size_t SlotOf(double time, std::size_t slots);
    void AddPiece(const platform::Transform& transform, const platform::Collider* collider);
    void AddBirdsYetToCome(const platform::Transform& row);
    int MoverOf(const platform::Transform& transform);
    Moved Move(const Mover& mover, double time, int height) const;
    // `movedKnown`: the movers but a jumping figure's are in moved_, at `time`, and partials_ holds
    // the piece before's way.
    Placed Place(const Piece& piece, double time, int height, bool movedKnown) const;
    void MoveLink(const Mover& mover, double time, int height, platform::Vector3& position,
                  platform::Quaternion& rotation, bool& present) const;

    double now_ = 0.0;
    platform::Ref<const VALMOR::StandSystems::Stand> stand_;
    platform::Ref<const VALMOR::StandSystems::Hoop> hoop_;
    SweepForecast height_;
    SweepForecast forward_;
    platform::Vector3 standPlace_{0.0f};
    bool standStill_ = false;  // in the same place as a frame ago

    std::vector<Mover> movers_;
    std::vector<Link> links_;
    std::vector<const platform::Transform*> still_;  // found to have no mover, in this gathering
    std::vector<Piece> pieces_;                      // the aim point first
    // Every piece's poses at the moments asked about since the pieces were last gathered or watched,
    // by game time: a flight asks about each moment at several samples, and the flights tried from
    // neighbouring moments of letting go meet many of the same moments. Rows of poseCount_ poses, one
    // per slot in use (fewer slots where the pieces are many).
    struct PosedAt {
        double time = 0.0;
        std::uint32_t stamp = 0;  // valid while it is stamp_
    };
    static constexpr std::size_t kPoseSlots = 128;
    mutable std::array<PosedAt, kPoseSlots> posedAt_{};
    mutable std::vector<Placed> poses_;
    std::size_t poseCount_ = 0;
    std::size_t poseSlots_ = 1;
    mutable std::vector<Moved> moved_;  // per mover
    mutable std::vector<Partial> partials_;
    // Aim points worked out since the pieces were last gathered or watched, by game time, as the poses.
    struct AimAt {
        double time = 0.0;
        platform::Vector3 aim{0.0f};
        std::uint32_t stamp = 0;  // valid while it is stamp_
    };
    static constexpr std::size_t kAimMemoSlots = 1024;
    mutable std::array<AimAt, kAimMemoSlots> aimMemo_{};
    std::uint32_t stamp_ = 1;
};

}  // namespace app
