/*
 * Plays every level of the pack at several screen sizes and checks sampled frames for scenery that
 * covers the play or ends inside the view. Look reduces a renderer to 27 world points and a screen
 * rectangle; Check discards pairs by rectangle and depth, then lets InFrontOf trace a line from
 * each remaining point toward the camera. The test drives the level by waiting for Aiming, raising
 * the ring event and stepping frames. A fault travels as text, and an empty string means the frame
 * passed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "content/LevelHudTemplate.h"
#include "game/BallSystems/Ball.h"
#include "game/Core/ConfigAssets/SO_BasicSettings.h"
#include "game/LevelEnvironment.h"
#include "game/LevelServices/LevelStepsController.h"
#include "game/LevelServices/TargetingSystem.h"
#include "game/Obstacles/Obstacle.h"
#include "game/PlayerSystems/Player.h"
#include "game/PlayerSystems/UserInput.h"
#include "game/SceneryStrip.h"
#include "game/StandSystems/Ring.h"
#include "game/StandSystems/Stand.h"
#include "harness/GameContent.h"
#include "platform/di/Template.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneGraph.h"
#include "platform/ui/RectTransform.h"
#include "support/ShippedLevel.h"

namespace content {
namespace {

using platform::Vector2;
using platform::Vector3;

// One drawn thing as the camera sees it: its screen rectangle (pixels) and its depth range.
struct Seen {
    // The limits start inverted, so the first Add sets them all, and a Seen that never got a point
    // overlaps nothing.
    Vector2 min{std::numeric_limits<float>::max()};
    Vector2 max{std::numeric_limits<float>::lowest()};
    float nearest = std::numeric_limits<float>::max();
    float farthest = std::numeric_limits<float>::lowest();

    void Add(const Vector3& screen) {
        min = glm::min(min, Vector2(screen));
        max = glm::max(max, Vector2(screen));
        nearest = std::min(nearest, screen.z);
        farthest = std::max(farthest, screen.z);
    }
    // Strict comparisons: rectangles that only share an edge, such as x 0 to 100 and x 100 to 200,
    // do not overlap.
    bool Overlaps(const Seen& other) const {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
    }
};

// A mesh's bounds in its renderer's space, and points spread over them: corners, edge and face
// middles and the centre.
struct Piece {
    // Stays null for the balls counter, which has no renderer here; Check then names it by a fixed
    // text.
    const platform::Renderer* renderer = nullptr;
    Seen seen;
    std::array<Vector3, 27> points{};  // world
};

Piece Look(const platform::Camera& camera, const platform::Renderer& renderer) {
    Piece piece;
    piece.renderer = &renderer;
    const platform::Mesh::Bounds& bounds = renderer.sharedMesh()->bounds();
    const platform::Transform& transform = renderer.transform();
    int n = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) {
                // Each axis takes the fractions 0, 0.5 and 1, so bounds from -1 to 3 give -1, 1
                // and 3. Three axes make the 27 points the array holds.
                const Vector3 t{0.5f * static_cast<float>(i), 0.5f * static_cast<float>(j),
                                0.5f * static_cast<float>(k)};
                // Points are transformed one by one, so they follow a turned or scaled mesh
                // instead of a looser box along the world axes.
                piece.points[n] = transform.TransformPoint(bounds.min + t * (bounds.max - bounds.min));
                piece.seen.Add(camera.WorldToScreenPoint(piece.points[n]));
                ++n;
            }
    return piece;
}

// Whether `piece`'s bounds lie on the line from `point` toward the camera (or hold the point).
bool InFrontOf(const platform::Camera& camera, const platform::Renderer& piece, const Vector3& point) {
    const platform::Mesh::Bounds& bounds = piece.sharedMesh()->bounds();
    const platform::Matrix4 toLocal = piece.transform().worldToLocal();
    const Vector3 from(toLocal * platform::Vector4(point, 1.0f));
    // The w of 0 keeps translation out of the direction. One direction serves every point because
    // the view is orthographic. It may change length under scale, which does no harm: only the
    // order and sign of the distances along it matter.
    const Vector3 along(toLocal * platform::Vector4(-camera.transform().forward(), 0.0f));
    // Starting at 0 leaves out boxes that lie wholly on the far side of the point; their exit is
    // negative, so enter stays above it.
    float enter = 0.0f;
    float exit = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        // A line parallel to this pair of faces never crosses them, and dividing would give
        // infinity or NaN. It can only hit if the point already lies between them.
        if (std::abs(along[axis]) < 1e-9f) {
            if (from[axis] < bounds.min[axis] || from[axis] > bounds.max[axis]) return false;
            continue;
        }
        // Distances to the two faces of this axis. From -3 with direction 1 and bounds -1 to 1
        // they are 2 and 4; if another axis then gives 5 to 6, enter is 5 and exit 4, a miss.
        float a = (bounds.min[axis] - from[axis]) / along[axis];
        float b = (bounds.max[axis] - from[axis]) / along[axis];
        if (a > b) std::swap(a, b);
        enter = std::max(enter, a);
        exit = std::min(exit, b);
    }
    // Equality counts as a hit, so a flat mesh, whose bounds have no thickness on one axis, can
    // still cover a point.
    return enter <= exit;
}

// The mesh test is also a precondition of Look, which dereferences sharedMesh.
bool Shows(const platform::Renderer& renderer) {
    return renderer.enabled() && renderer.gameObject().activeInHierarchy() && renderer.sharedMesh();
}

// The environment's scenery object named `name`; null when it placed none.
const platform::GameObject* Scenery(support::ShippedLevel& game, const std::string& name) {
    const auto* environment = game.engine().FindObjectOfType<VALMOR::LevelEnvironment>();
    if (!environment) return nullptr;
    // Only direct children of the environment are searched, and the first with the name wins.
    for (const platform::Transform* child : environment->transform().children())
        if (child->gameObject().name() == name) return &child->gameObject();
    return nullptr;
}

// What the player must always see: the character and its ball, every stand with its ring, the
// obstacles.
std::vector<Piece> Play(support::ShippedLevel& game) {
    const platform::Camera& camera = game.Camera();
    std::vector<Piece> pieces;
    for (const auto& object : game.engine().objects().objects()) {
        if (!object->activeInHierarchy()) continue;
        if (!object->GetComponent<VALMOR::PlayerSystems::Player>() &&
            !object->GetComponent<VALMOR::StandSystems::Stand>() &&
            !object->GetComponent<VALMOR::Obstacles::Obstacle>() &&
            !object->GetComponent<VALMOR::BallSystems::Ball>())
            continue;
        // When one matching object sits under another, its renderers can be listed twice, which
        // merely repeats comparisons.
        for (const platform::Renderer* renderer : object->GetComponentsInChildren<platform::Renderer>())
            if (Shows(*renderer)) pieces.push_back(Look(camera, *renderer));
    }
    return pieces;
}

// The balls counter, which hangs in the world over the character's head: points over its rect.
Piece Counter(support::ShippedLevel& game) {
    Piece piece;
    const platform::RectTransform* panel = game.Find(LevelHudTemplate::kBallsCounter);
    // A missing or inactive counter returns the untouched piece. Its points are all at the origin,
    // but its empty Seen overlaps nothing, so Check skips it before reading them.
    if (!panel || !panel->gameObject().activeInHierarchy()) return piece;
    const platform::Rect rect = panel->RectIn(platform::Rect{});
    for (int n = 0; n < 27; ++n) {
        // The rect is flat, so nine points would do; n = 5 gives column 2, row 1, or t = (1, 0.5).
        // From n = 9 they repeat, which fills the array and leaves no stray point at the origin.
        const Vector2 t{0.5f * static_cast<float>(n % 3), 0.5f * static_cast<float>(n / 3 % 3)};
        piece.points[n] =
            panel->transform().TransformPoint(Vector3(rect.min + t * (rect.max - rect.min), 0.0f));
        piece.seen.Add(game.Camera().WorldToScreenPoint(piece.points[n]));
    }
    return piece;
}

struct Case {
    int width;
    int height;
};

std::string Name(const Case& c) {
    return std::to_string(c.width) + " x " + std::to_string(c.height);
}

// GoogleTest finds this by its name and signature and uses it to print the parameter in place of
// raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << Name(c);
}

// What one frame showed wrong; empty when nothing.
std::string Check(support::ShippedLevel& game, const platform::GameObject& scenery) {
    const platform::Camera& camera = game.Camera();
    std::vector<Piece> play = Play(game);
    play.push_back(Counter(game));
    std::vector<Piece> drawn;
    for (const platform::Renderer* renderer : scenery.GetComponentsInChildren<platform::Renderer>())
        if (Shows(*renderer)) drawn.push_back(Look(camera, *renderer));

    for (const Piece& piece : drawn) {
        for (const Piece& thing : play) {
            // The cheap rejection: no shared screen area, or scenery whose nearest depth is beyond
            // the thing's farthest, cannot hide it.
            if (!piece.seen.Overlaps(thing.seen) || piece.seen.nearest > thing.seen.farthest) continue;
            for (const Vector3& point : thing.points) {
                const Vector3 screen = camera.WorldToScreenPoint(point);
                const bool onScreen = screen.x >= 0.0f && screen.y >= 0.0f && screen.x <= game.width() &&
                                      screen.y <= game.height();
                // Points off the screen are ignored, since the player could not see them anyway.
                // Bounds stand in for the real shape, so scenery counts as hiding a point even
                // through a gap in its mesh.
                if (onScreen && InFrontOf(camera, *piece.renderer, point)) {
                    const std::string what =
                        thing.renderer ? thing.renderer->gameObject().name() : "the balls counter";
                    return "scenery " + piece.renderer->gameObject().name() + " hides " + what;
                }
            }
        }
    }

    // The strip's tiles reach past the view on both sides, at every depth the scenery stands at.
    const auto* strip = scenery.GetComponent<VALMOR::SceneryStrip>();
    if (!strip) return "the scenery has no strip";
    float first = std::numeric_limits<float>::max();
    float last = std::numeric_limits<float>::lowest();
    // Each tile covers z from its position to its position plus tileLength. Without tiles the
    // limits stay inverted and the check below reports a fault.
    for (const auto& tile : strip->tiles) {
        first = std::min(first, tile->transform().position().z);
        last = std::max(last, tile->transform().position().z + strip->tileLength);
    }
    // The largest and smallest x among the drawn scenery's points. The sight lines below are
    // straight, so covering both extremes covers each x between them.
    float nearX = std::numeric_limits<float>::lowest();
    float farX = std::numeric_limits<float>::max();
    for (const Piece& piece : drawn)
        for (const Vector3& point : piece.points) {
            nearX = std::max(nearX, point.x);
            farX = std::min(farX, point.x);
        }
    const platform::Transform& view = camera.transform();
    const float halfHeight = camera.orthographicSize;
    // orthographicSize is half the view's height; the aspect ratio gives the half width. A size of
    // 5 at 1080 x 1920 gives 2.8125.
    const float halfWidth = halfHeight * static_cast<float>(game.width()) / static_cast<float>(game.height());
    for (const float x : {nearX, farX})
        for (const float across : {-halfWidth, halfWidth})
            for (const float up : {-halfHeight, halfHeight}) {
                const Vector3 from = view.position() + across * view.right() + up * view.up();
                // Follows the sight line from a corner of the view to the plane at x. From x 10, z
                // 2 with forward x -0.8 and z 0.6, the plane x = 2 is met at z = 2 + 0.6 * -8 /
                // -0.8 = 8. The camera's forward must have an x part, or this divides by zero.
                const float z = from.z + view.forward().z * (x - from.x) / view.forward().x;
                if (z < first || z > last)
                    return "the view sees z " + std::to_string(z) + " at x " + std::to_string(x) +
                           " past the tiles (" + std::to_string(first) + " to " + std::to_string(last) + ")";
            }
    return {};
}

bool Aiming(support::ShippedLevel& game) {
    const platform::GameObject* ball = game.Targeting().BallObject();
    const auto* body = ball ? ball->GetComponent<platform::Rigidbody>() : nullptr;
    // Allowed input alone is not enough: the ball must also exist and have a kinematic body, one
    // that physics is not moving.
    return game.engine().FindObjectOfType<VALMOR::PlayerSystems::UserInput>()->InputAllowed() && body &&
           body->isKinematic();
}

class SceneryInPlayTest : public ::testing::TestWithParam<Case> {};

// Every level of the shipped pack with its own location's scenery, step by step: while the player
// aims, through each step change and into the finish, the scenery stays behind the play and its tiles
// reach past both sides of the view. Each location's levels hold its scenery at every distance, stand
// and obstacle the pack gives it.
TEST_P(SceneryInPlayTest, StaysBehindThePlayAndCoversTheViewAlongEveryLevel) {
    const Case& c = GetParam();
    // Loaded once per screen size and declared outside the loop, so it outlives each level's game
    // that is built on it.
    const harness::GameContent content;
    const auto& levels = content.pack().BasicSettings->GameLevels();
    for (int level = 1; level <= static_cast<int>(levels.size()); ++level) {
        const platform::Template* background =
            levels[level - 1]->LevelEnvironmentConfig->BackgroundObjectsPrefab;
        ASSERT_NE(background, nullptr) << "level " << level << " has no scenery";
        // Level numbers are one-based, hence the level - 1 when indexing the pack. Each level gets
        // a new game, so nothing carries over from the one before.
        support::ShippedLevel game(content, {.width = c.width, .height = c.height, .level = level});
        ASSERT_TRUE(game.ready()) << "level " << level;
        const platform::GameObject* scenery = Scenery(game, background->name());
        ASSERT_NE(scenery, nullptr) << "the environment placed no " << background->name();
        VALMOR::LevelServices::LevelStepsController& steps = game.Steps();
        const int stepsCount = steps.StepsCount();
        // Three faults end a level, so one lasting fault does not flood the output. They are
        // non-fatal failures, and the following levels still run.
        int faults = 0;
        const auto look = [&](const std::string& when) {
            const std::string fault = Check(game, *scenery);
            if (fault.empty()) return;
            ADD_FAILURE() << "level " << level << ", " << when << ": " << fault;
            ++faults;
        };
        for (int step = 0; step < stepsCount && faults < 3; ++step) {
            const std::string at = "step " + std::to_string(step + 1);
            ASSERT_TRUE(game.RunUntil([&] { return Aiming(game); }, 900)) << "level " << level << ", " << at;
            look(at + " on arrival");
            game.Frames(48);
            look(at + " while aiming");
            // A scored ring: the step change, or the finish after the last one.
            const platform::GameObject* scored = &steps.ActiveParts().Stand->gameObject();
            // Raising the event directly scores without a throw, so the result does not depend on
            // aim. The stand is noted beforehand because ActiveParts may name another one
            // afterwards.
            steps.InvokeAtBallGotInRing();
            for (int frame = 0; frame < 240 && faults < 3; ++frame) {
                game.Frame();
                // Every eighth frame is examined, from frame 0 on: at most 30 looks in 240 frames.
                if (frame % 8 == 0) look(at + ", frame " + std::to_string(frame) + " after its ring");
                // Leaves once another stand is active, but not before frame 91, so the early part
                // of the change is still sampled. The last step has no next stand and runs on
                // through the finish.
                if (step + 1 < stepsCount && &steps.ActiveParts().Stand->gameObject() != scored && frame > 90)
                    break;
            }
        }
    }
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    // Three upright screens and one wide one. For the same half height the view is widest at 1920
    // x 1080, about 1.78 times it to each side against 0.43 at 1080 x 2520.
    for (const auto& [width, height] : {std::pair{1080, 2520}, {540, 1170}, {1080, 1920}, {1920, 1080}})
        cases.push_back({width, height});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Screens, SceneryInPlayTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "1080 x 2520" becomes "1080_x_2520".
                             std::string name = Name(info.param);
                             std::replace_if(
                                 name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }, '_');
                             return name;
                         });

}  // namespace
}  // namespace content
