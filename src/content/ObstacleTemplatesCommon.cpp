#include <cmath>
#include <numbers>

#include "content/ObstacleBuilder.h"
#include "content/Templates.h"
#include "game/Obstacles/Motion/Spinner.h"
#include "game/Obstacles/Unique/Boards.h"
#include "game/Obstacles/Unique/Helix.h"
#include "game/Obstacles/Unique/SlowmoTrigger.h"
#include "platform/physics/BoxCollider.h"

namespace content {

namespace {

using platform::Color;
using platform::GameObject;
using platform::Vector3;
namespace math = platform::math;
namespace Unique = VALMOR::Obstacles::Unique;
namespace Motion = VALMOR::Obstacles::Motion;

constexpr Color kSlowmoGlass{0.55f, 0.85f, 1.0f, 0.3f};
constexpr Color kSlowmoRim{0.55f, 0.85f, 1.0f, 0.7f};
constexpr Color kBoardYellow{1.0f, 0.84f, 0.2f, 1.0f};
constexpr Color kBoardStripe{0.93f, 0.26f, 0.3f, 1.0f};
constexpr Color kHelixColors[] = {{0.85f, 0.3f, 0.9f, 1.0f}, {0.3f, 0.85f, 0.95f, 1.0f}};

// An invisible slowing volume on the path, drawn as a faint hourglass in a ring so the player sees
// where time will crawl. The volume sits on the root beside the trigger: a trigger's reports reach
// only its own object and its body's, and the obstacle has no body.
void BuildSlowmo(ObstacleBuilder& b, GameObject& root, Unique::SlowmoTrigger& slowmo) {
    auto& box = root.AddComponent<platform::BoxCollider>();
    box.SetSize({2.2f, 2.2f, 1.0f});
    box.SetTrigger(true);
    slowmo.coll = box;
    b.Look(root, "Ring", platform::TorusShape{1.1f, 0.05f, 32, 8}, kSlowmoRim, Vector3(0.0f), FacingZ());
    b.Look(root, "GlassTop", platform::ConeShape{0.5f, 0.8f, 16}, kSlowmoGlass, {0.0f, 0.4f, 0.0f},
           math::Euler({180.0f, 0.0f, 0.0f}));
    b.Look(root, "GlassBottom", platform::ConeShape{0.5f, 0.8f, 16}, kSlowmoGlass, {0.0f, -0.4f, 0.0f});
}

// Two boards beside the ring, turned in a little: a shot that glances off them still pays.
void BuildBoards(ObstacleBuilder& b, GameObject& root, Unique::Boards&) {
    for (const float side : {-1.0f, 1.0f}) {
        GameObject& board = b.Solid(root, "Board", platform::BoxShape{{0.06f, 0.85f, 0.8f}}, kBoardYellow,
                                    {side * 0.62f, 0.25f, 0.05f}, math::Euler({0.0f, side * 15.0f, 0.0f}),
                                    ObstacleTouch::Board);
        b.Look(board, "Stripe", platform::BoxShape{{0.07f, 0.12f, 0.8f}}, kBoardStripe, {0.0f, 0.2f, 0.0f});
    }
}

// A spiral over the ring, turning while shown; the volume inside it sets the ball's speed.
void BuildHelix(ObstacleBuilder& b, GameObject& root, Unique::Helix& helix) {
    auto& volume = root.AddComponent<platform::BoxCollider>();
    volume.SetCentre({0.0f, 0.9f, 0.0f});
    volume.SetSize({0.9f, 1.3f, 0.9f});
    volume.SetTrigger(true);

    GameObject& spiral = b.Group(root, "Spiral");
    constexpr int kPieces = 28;
    constexpr float kTurns = 2.0f;
    constexpr float kRadius = 0.58f;
    for (int i = 0; i < kPieces; ++i) {
        const float t = static_cast<float>(i) / (kPieces - 1);
        const float angle = 2.0f * std::numbers::pi_v<float> * kTurns * t;
        const Vector3 at{kRadius * std::cos(angle), 0.3f + 1.25f * t, kRadius * std::sin(angle)};
        b.Look(spiral, "Step", platform::BoxShape{{0.1f, 0.05f, 0.2f}}, kHelixColors[i % 2], at,
               math::Euler({0.0f, -glm::degrees(angle), 0.0f}));
    }
    auto& spinner = spiral.AddComponent<Motion::Spinner>();
    spinner.axis = math::kUp;
    spinner.degreesPerSecond = 60.0f;
    MoveWhileShown(helix, spinner);
}

}  // namespace

void RegisterCommonObstacles(ContentLibrary& library, const std::shared_ptr<ShapeKit>& kit) {
    library.Register(TemplateKind::Obstacle,
                     ObstacleTemplate<Unique::SlowmoTrigger>(
                         "Obstacle_SlowMotionTrigger", kit, [](Unique::SlowmoTrigger&) {}, BuildSlowmo));
    library.Register(TemplateKind::Obstacle,
                     ObstacleTemplate<Unique::Boards>(
                         "Obstacle_Boards", kit, [](Unique::Boards&) {}, BuildBoards));
    library.Register(TemplateKind::Obstacle, ObstacleTemplate<Unique::Helix>(
                                                 "Obstacle_Helix", kit, [](Unique::Helix&) {}, BuildHelix));
}

}  // namespace content
