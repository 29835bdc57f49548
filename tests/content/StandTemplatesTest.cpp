#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "content/PieceLayout.h"
#include "content/TemplateNames.h"
#include "content/Templates.h"
#include "game/StandSystems/Hoop.h"
#include "game/StandSystems/Ring.h"
#include "game/StandSystems/Stand.h"
#include "platform/di/TemplateLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace content {
namespace {

struct Range {
    float min = std::numeric_limits<float>::max();
    float max = std::numeric_limits<float>::lowest();
    void Add(float value) {
        min = std::min(min, value);
        max = std::max(max, value);
    }
};

// One shipped stand template, built on a column top 7 m along the level and left to move.
class BuiltStand {
public:
    explicit BuiltStand(const char* name) {
        RegisterTemplates(library_);
        platform::SceneGraph::ConstructionBatch batch(engine_.objects());
        root_ = &library_.Get(name).Build(engine_);
        root_->transform().SetPosition({0.0f, 0.0f, 7.0f});
    }

    const VALMOR::StandSystems::Hoop& hoop() const {
        return *root_->GetComponentInChildren<VALMOR::StandSystems::Hoop>();
    }

    // Over a few rounds of the motion, where the aim point goes from the stand's foot: its height, and
    // how far in front of the post (toward the player).
    void Run(Range& height, Range& ahead) {
        const auto& stand = *root_->GetComponent<VALMOR::StandSystems::Stand>();
        for (int frame = 0; frame < 600; ++frame) {
            engine_.Frame(1.0 / 60.0);
            const platform::Vector3 at =
                stand.GetTargetTransform().position() - root_->transform().position();
            height.Add(at.y);
            ahead.Add(-at.z);
        }
    }

private:
    platform::TemplateLibrary library_;
    platform::Engine engine_;
    platform::GameObject* root_ = nullptr;
};

TEST(StandTemplatesTest, AMovingHoopTravelsItsAuthoredRangeAboveItsColumn) {
    // From the arm's end to the ring's centre: the rim's radius and its gap to the board.
    const float armToRing = PieceLayout::kRimRadius + 0.08f;
    constexpr float kTolerance = 0.02f;
    struct Case {
        const char* name;
        bool upDown, forward;
    };
    for (const Case& c : {Case{TemplateNames::kStandSimple, false, false},
                          Case{TemplateNames::kStandSimpleUpDown, true, false},
                          Case{TemplateNames::kStandSimpleForward, false, true}}) {
        SCOPED_TRACE(c.name);
        BuiltStand stand(c.name);
        const VALMOR::StandSystems::Hoop& hoop = stand.hoop();
        Range height, ahead;
        stand.Run(height, ahead);
        const float low = c.upDown ? hoop.heightFrom : PieceLayout::kPostHeight;
        const float high = c.upDown ? hoop.heightTo : PieceLayout::kPostHeight;
        EXPECT_NEAR(height.min, low, kTolerance);
        EXPECT_NEAR(height.max, high, kTolerance);
        const float near = (c.forward ? hoop.forwardFrom : PieceLayout::kArmLength) + armToRing;
        const float far = (c.forward ? hoop.forwardTo : PieceLayout::kArmLength) + armToRing;
        EXPECT_NEAR(ahead.min, near, kTolerance);
        EXPECT_NEAR(ahead.max, far, kTolerance);
    }
}

}  // namespace
}  // namespace content
