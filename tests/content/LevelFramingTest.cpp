/*
 * Plays the shipped levels frame by frame at several screen sizes and measures, in pixels, how the
 * character, the stand and the ring sit against the screen's edges and the HUD. World geometry
 * goes through the game's camera into boxes that grow over many frames, so one box covers all the
 * places a moving thing was seen in. The first test goes through each step of a level in a fixed
 * order: wait until the player can aim, let the camera settle, sample a whole drag, then trigger
 * the score that brings the next step. The second lets the bot finish a level and measures only
 * the frames in which the camera tracks the ring.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "app/Autoplayer.h"
#include "content/LevelHudTemplate.h"
#include "game/Core/GameScene/LevelManager.h"
#include "game/LevelServices/CamerasController.h"
#include "game/LevelServices/LevelStepsController.h"
#include "game/LevelServices/TargetingSystem.h"
#include "game/PlayerSystems/Player.h"
#include "game/PlayerSystems/UserInput.h"
#include "game/StandSystems/Ring.h"
#include "game/StandSystems/Stand.h"
#include "platform/engine/Engine.h"
#include "platform/input/TouchInput.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "support/ShippedLevel.h"

namespace content {
namespace {

using platform::Vector2;
using platform::Vector3;

// What a piece of the scene covers on the screen, in pixels (origin bottom-left).
struct ScreenBox {
    // An empty box is inside out, so the first point added becomes both its corners. Merging an
    // empty box into another changes nothing, and an empty box overlaps no rect.
    Vector2 min{std::numeric_limits<float>::max()};
    Vector2 max{std::numeric_limits<float>::lowest()};

    void Add(Vector2 point) {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    void Add(const ScreenBox& other) {
        min = glm::min(min, other.min);
        max = glm::max(max, other.max);
    }
    bool Overlaps(const platform::Rect& rect) const {
        // The comparisons are strict, so boxes that only share an edge do not overlap: one ending
        // at x = 100 is clear of a rect starting at x = 100.
        return min.x < rect.max.x && rect.min.x < max.x && min.y < rect.max.y && rect.min.y < max.y;
    }
};

// Depth is dropped, so points at different distances from the camera compare by their pixels
// alone.
Vector2 OnScreen(const platform::Camera& camera, const Vector3& world) {
    return Vector2(camera.WorldToScreenPoint(world));
}

// Every mesh drawn under `root`: the corners of its bounds through the camera.
ScreenBox Drawn(const platform::Camera& camera, const platform::GameObject& root) {
    ScreenBox box;
    for (const platform::Renderer* renderer : root.GetComponentsInChildren<platform::Renderer>()) {
        // A renderer that is switched off or has no mesh puts nothing on the screen and must not
        // widen the box.
        if (!renderer->enabled() || !renderer->sharedMesh()) continue;
        const platform::Mesh::Bounds& bounds = renderer->sharedMesh()->bounds();
        const platform::Transform& transform = renderer->transform();
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of `corner` choose between the low and high bound on x, y and z:
            // corner 5 (binary 101) is max x, min y, max z. All eight are needed because, once the
            // object is rotated, any of them can be the outermost on the screen.
            const Vector3 local{corner & 1 ? bounds.max.x : bounds.min.x,
                                corner & 2 ? bounds.max.y : bounds.min.y,
                                corner & 4 ? bounds.max.z : bounds.min.z};
            box.Add(OnScreen(camera, transform.TransformPoint(local)));
        }
    }
    return box;
}

// A world-space panel's rect through the camera.
ScreenBox Panel(const platform::Camera& camera, const platform::RectTransform& panel) {
    // The rect is resolved against an empty parent, which leaves it in the panel's own local
    // units; the transform below takes its corners into the world.
    const platform::Rect rect = panel.RectIn(platform::Rect{});
    ScreenBox box;
    for (const Vector2 corner :
         {rect.min, rect.max, Vector2{rect.min.x, rect.max.y}, Vector2{rect.max.x, rect.min.y}})
        box.Add(OnScreen(camera, panel.transform().TransformPoint(Vector3(corner, 0.0f))));
    return box;
}

struct Screen {
    int width, height;
};

std::string Name(const Screen& screen) {
    return std::to_string(screen.width) + " x " + std::to_string(screen.height);
}

// Tall phones, the layout's own 9:16, a tablet, and landscape windows.
constexpr Screen kScreens[] = {{1080, 2520}, {540, 1170},  {1170, 2532}, {1080, 1920},
                               {1536, 2048}, {1920, 1080}, {900, 700}};
// Levels count from 1. With seven screens this makes 35 games for each of the two tests.
constexpr int kLevels = 5;
// Each side keeps at least this much of the screen's width clear.
constexpr float kMargin = 0.04f;
// The pieces of the HUD that show while a player aims (the hint on the first level only).
const std::vector<std::string> kHudPieces = {"ShopButton",
                                             "SettingsButton",
                                             LevelHudTemplate::kLevelNumber,
                                             LevelHudTemplate::kLocationsBar,
                                             LevelHudTemplate::kProgressBar,
                                             LevelHudTemplate::kBalance,
                                             "Hint"};
// Press, move and release have to name the same finger to form one drag.
constexpr int kFinger = 0;

VALMOR::PlayerSystems::UserInput& Input(support::ShippedLevel& game) {
    return *game.engine().FindObjectOfType<VALMOR::PlayerSystems::UserInput>();
}

// A kinematic body is one still held in the hand, as physics does not move it. With no ball or no
// body the answer is false, so a caller waiting on this just keeps waiting.
bool Aiming(support::ShippedLevel& game) {
    const platform::GameObject* ball = game.Targeting().BallObject();
    const auto* body = ball ? ball->GetComponent<platform::Rigidbody>() : nullptr;
    return Input(game).InputAllowed() && body && body->isKinematic();
}

// The least distance of `box` to the screen's edges, in screen widths (negative: over the edge).
float LeastMargin(const ScreenBox& box, const Screen& screen) {
    const float w = static_cast<float>(screen.width);
    const float h = static_cast<float>(screen.height);
    // Distances to the top and bottom are also divided by the width, so a margin means the same
    // number of pixels on all four sides. On 1080 x 1920 a box from (54, 300) to (900, 1800) is
    // 54, 300, 180 and 120 pixels from the edges, giving 54 / 1080 = 0.05, just above kMargin.
    return std::min({box.min.x, box.min.y, w - box.max.x, h - box.max.y}) / w;
}

// One step seen while the player aims: first untouched, then with a drag up to full power and back
// down to none (a release that throws nothing), over longer than a moving stand's slowest round.
struct AimedStep {
    ScreenBox character;  // with the balls counter over its head
    // Like the character's box, this is the union over all sampled frames, so a stand that moves
    // is judged by its whole sweep.
    ScreenBox stand;
    // Frames in which the preview line came under the balls counter.
    int arcUnderCounter = 0;
};

// Expects Aiming() to hold already. It ends with the finger lifted, so the same step can go on
// afterwards.
AimedStep Aim(support::ShippedLevel& game) {
    VALMOR::LevelServices::LevelStepsController& steps = game.Steps();
    VALMOR::PlayerSystems::UserInput& input = Input(game);
    const platform::Camera& camera = game.Camera();
    const platform::RectTransform& counter = *game.Find(LevelHudTemplate::kBallsCounter);
    const platform::LineRenderer& line =
        *steps.Player().gameObject().GetComponentInChildren<platform::LineRenderer>(true);
    AimedStep seen;
    const Vector2 press{0.5f * static_cast<float>(game.width()), 0.3f * static_cast<float>(game.height())};
    constexpr int kStill = 100;
    constexpr int kDrag = 80;
    // That is 260 frames: 0 to 99 without a touch, the press at 100, the drag up in 101 to 180 and
    // the way back from 181 on.
    for (int frame = 0; frame < kStill + 2 * kDrag; ++frame) {
        if (frame == kStill) game.engine().touch().Press(kFinger, press);
        if (frame > kStill) {
            const int along = frame - kStill;
            // Power rises and falls in a straight line: `along` 40 gives 0.5, 80 gives 1, 120
            // gives 0.5 again, and the last frame, at 159, gives 0.0125, too little to throw.
            const float power = along <= kDrag ? static_cast<float>(along) / kDrag
                                               : static_cast<float>(2 * kDrag - along) / kDrag;
            // The game's own input converts the power to pixels, so the drag stays right if its
            // scale changes.
            game.engine().touch().MoveTo(kFinger,
                                         press + Vector2{0.0f, input.DragPixelsTo(power, game.height())});
        }
        // The touch is set before the frame runs and the boxes are taken after it, so each sample
        // shows the answer to the current drag.
        game.Frame();
        const ScreenBox panel = Panel(camera, counter);
        seen.character.Add(Drawn(camera, steps.Player().gameObject()));
        seen.character.Add(panel);
        seen.stand.Add(Drawn(camera, steps.ActiveParts().Stand->gameObject()));
        // A line of fewer than two points draws no strip.
        if (line.enabled() && line.positionCount() > 1) {
            // Half the strip's width on the screen, on both sides of its middle.
            const float halfWidth =
                0.5f * line.width * static_cast<float>(game.height()) / (2.0f * camera.orthographicSize);
            bool under = false;
            for (const Vector3& point : line.positions()) {
                const Vector2 at = OnScreen(camera, point);
                under = under || (at.x + halfWidth > panel.min.x && at.x - halfWidth < panel.max.x &&
                                  at.y + halfWidth > panel.min.y && at.y - halfWidth < panel.max.y);
            }
            // Adds one at most per frame, however many points of the line lie under the counter.
            seen.arcUnderCounter += under;
        }
    }
    game.engine().touch().Release(kFinger);
    // The release needs frames to be handled before the caller goes on.
    game.Frames(2);
    return seen;
}

// The step change that a clear shot starts, run until the next step is the active one.
bool NextStep(support::ShippedLevel& game) {
    VALMOR::LevelServices::LevelStepsController& steps = game.Steps();
    // Only the address is kept, to compare with later stands; it is never read through, so the old
    // stand may go away meanwhile.
    const platform::GameObject* scored = &steps.ActiveParts().Stand->gameObject();
    // Reports the score directly, without a throw, so reaching the next step does not depend on
    // aim.
    steps.InvokeAtBallGotInRing();
    return game.RunUntil([&] { return &steps.ActiveParts().Stand->gameObject() != scored; }, 900);
}

TEST(LevelFramingTest, TheCharacterAndTheWholeStandAreInViewAndClearOfTheHudAtEveryStep) {
    for (const Screen& screen : kScreens) {
        for (int level = 1; level <= kLevels; ++level) {
            support::ShippedLevel game({.width = screen.width, .height = screen.height, .level = level});
            ASSERT_TRUE(game.ready());
            const int stepsCount = game.Steps().StepsCount();
            for (int step = 0; step < stepsCount; ++step) {
                SCOPED_TRACE(Name(screen) + ", level " + std::to_string(level) + ", step " +
                             std::to_string(step + 1));
                // A failed ASSERT ends the whole test, as later steps could not be reached, while
                // the EXPECTs below report and let the remaining checks run.
                ASSERT_TRUE(game.RunUntil([&] { return Aiming(game); }, 900)) << "never aiming";
                // The camera settles on the new step: its resize and its damping.
                game.Frames(48);
                const AimedStep seen = Aim(game);
                const float characterMargin = LeastMargin(seen.character, screen);
                const float standMargin = LeastMargin(seen.stand, screen);
                EXPECT_GE(characterMargin, kMargin) << "the character";
                EXPECT_GE(standMargin, kMargin) << "the stand";
                EXPECT_EQ(seen.arcUnderCounter, 0) << "frames with the preview under the balls counter";
                for (const std::string& name : kHudPieces) {
                    platform::RectTransform* piece = game.Find(name);
                    // Pieces missing from this level or hidden at this moment cannot cover
                    // anything.
                    if (!piece || !piece->gameObject().activeInHierarchy()) continue;
                    const platform::Rect rect = piece->ScreenRect();
                    EXPECT_FALSE(seen.character.Overlaps(rect)) << "the character is under " << name;
                    EXPECT_FALSE(seen.stand.Overlaps(rect)) << "the stand is under " << name;
                }
                // The last step has no successor to wait for, and a score there would end the
                // level.
                if (step + 1 < stepsCount) {
                    ASSERT_TRUE(NextStep(game));
                }
            }
        }
    }
}

TEST(LevelFramingTest, TheRingStaysOnTheScreenWhileTheTrackingCameraZoomsInOnAThrow) {
    for (const Screen& screen : kScreens) {
        for (int level = 1; level <= kLevels; ++level) {
            SCOPED_TRACE(Name(screen) + ", level " + std::to_string(level));
            support::ShippedLevel game({.width = screen.width, .height = screen.height, .level = level});
            ASSERT_TRUE(game.ready());
            auto& manager = *game.engine().FindObjectOfType<VALMOR::Core::GameScene::LevelManager>();
            bool ended = false;
            // The event's value is ignored: the run is over whether the level was won or lost.
            manager.OnLevelPreEnded.Subscribe([&ended](bool) { ended = true; });
            const auto& cameras = *game.engine().FindObjectOfType<VALMOR::LevelServices::CamerasController>();
            VALMOR::LevelServices::LevelStepsController& steps = game.Steps();
            app::Autoplayer bot(1.0, 1);
            int tracked = 0;
            float worst = std::numeric_limits<float>::max();
            // At most 5400 frames, so a bot that gets stuck fails the check on `ended` instead of
            // hanging the test.
            for (int frame = 0; frame < 60 * 90 && !ended; ++frame) {
                bot.Tick(game.engine());
                game.Frame();
                // Fetched anew each frame, because the active stand changes whenever the bot
                // scores.
                const platform::GameObject& ring = steps.ActiveParts().Stand->Ring().gameObject();
                if (!cameras.trackingRingNow() || !ring.activeInHierarchy()) continue;
                ++tracked;
                worst = std::min(worst, LeastMargin(Drawn(game.Camera(), ring), screen));
            }
            EXPECT_TRUE(ended) << "the level never ended";
            // Without a tracked frame `worst` would keep its huge starting value and pass the last
            // check, so this makes sure something was measured.
            EXPECT_GT(tracked, 0) << "no throw was tracked";
            // The limit is zero here, not kMargin: during the zoom the ring may come right up to
            // the edge but not cross it.
            EXPECT_GE(worst, 0.0f) << "the ring left the screen";
        }
    }
}

}  // namespace
}  // namespace content
