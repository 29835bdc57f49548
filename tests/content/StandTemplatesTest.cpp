#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "content/PieceLayout.h"
#include "content/TemplateNames.h"
#include "content/Templates.h"
#include "game/Core/ConfigAssets/ContentLibrary.h"
#include "game/StandSystems/Hoop.h"
#include "game/StandSystems/Ring.h"
#include "game/StandSystems/Stand.h"
#include "platform/di/Template.h"
#include "platform/di/TemplateLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneGraph.h"
#include "platform/scene/Transform.h"

namespace content {
namespace {

using platform::Vector3;

constexpr double kFrame = 1.0 / 60.0;

struct StandCase {
    const char* name;
    // How far the aim point travels from where the template puts it, metres: low and high end.
    float lowest, highest;    // height
    float nearest, farthest;  // along the level (+z is away from the player)
};

// The first object named `name` in the tree under `root`, depth first.
const platform::Transform* FindNamed(const platform::Transform& root, const std::string& name) {
    if (root.gameObject().name() == name) return &root;
    for (const platform::Transform* child : root.children()) {
        if (const platform::Transform* found = FindNamed(*child, name)) return found;
    }
    return nullptr;
}

class StandTemplatesTest : public ::testing::TestWithParam<StandCase> {};

// The ring stays where the stand's own pieces hold it while the hoop moves: its motion goes from the
// authored pose by the authored ranges, and the board stays at the tip of the stretched arm.
TEST_P(StandTemplatesTest, TheRingMovesByItsRangesAroundTheAuthoredPoseAtTheArmsEnd) {
    VALMOR::Core::ConfigAssets::ContentLibrary library;
    RegisterTemplates(library);
    platform::Engine engine;
    const platform::Template* recipe = library.Find(GetParam().name);
    ASSERT_NE(recipe, nullptr);
    platform::GameObject* root = nullptr;
    {
        platform::SceneGraph::ConstructionBatch batch(engine.objects());
        root = &recipe->Build(engine);
    }
    root->transform().SetPosition({0.0f, 0.0f, 10.0f});
    auto* stand = root->GetComponent<VALMOR::StandSystems::Stand>();
    ASSERT_NE(stand, nullptr);
    const Vector3 authored = stand->GetTargetTransform().position();
    EXPECT_NEAR(authored.y, PieceLayout::kPostHeight, 1e-4f);

    const auto* hoop = root->GetComponentInChildren<VALMOR::StandSystems::Hoop>();
    ASSERT_NE(hoop, nullptr);
    const platform::Transform* arm = FindNamed(root->transform(), "Arm");
    const platform::Transform* board = FindNamed(root->transform(), "Board");
    ASSERT_NE(arm, nullptr);
    ASSERT_NE(board, nullptr);

    Vector3 low = authored;
    Vector3 high = authored;
    for (int frame = 0; frame < 6 * 60; ++frame) {
        engine.Frame(kFrame);
        const Vector3 aim = stand->GetTargetTransform().position();
        low = glm::min(low, aim);
        high = glm::max(high, aim);
        // The arm reaches toward the player from the post by its stretched length; the board hangs there.
        const float armTip = arm->position().z - PieceLayout::kArmLength * arm->localScale().z;
        ASSERT_NEAR(board->position().z, armTip, 1e-4f) << "frame " << frame;
        ASSERT_NEAR(board->position().y - 0.3f, arm->position().y, 1e-4f) << "frame " << frame;
    }
    EXPECT_NEAR(low.y - authored.y, GetParam().lowest, 0.01f);
    EXPECT_NEAR(high.y - authored.y, GetParam().highest, 0.01f);
    EXPECT_NEAR(low.z - authored.z, GetParam().nearest, 0.01f);
    EXPECT_NEAR(high.z - authored.z, GetParam().farthest, 0.01f);
    EXPECT_EQ(hoop->moveUpDown, GetParam().highest > 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    ShippedStands, StandTemplatesTest,
    ::testing::Values(StandCase{TemplateNames::kStandSimple, 0.0f, 0.0f, 0.0f, 0.0f},
                      StandCase{TemplateNames::kStandSimpleUpDown, -0.5f, 0.6f, 0.0f, 0.0f},
                      StandCase{TemplateNames::kStandSimpleForward, 0.0f, 0.0f, -0.9f, 0.2f}),
    [](const ::testing::TestParamInfo<StandCase>& info) {
        std::string name = info.param.name;
        std::erase(name, '_');
        return name;
    });

}  // namespace
}  // namespace content
