#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/events/Event.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/time/DeviceClock.h"

namespace platform {
class RectTransform;
class Text;
}  // namespace platform
namespace VALMOR::Core::GameScene {
class LevelManager;
}
namespace VALMOR::LevelServices {
class LevelStepsController;
}

namespace VALMOR {

// The card that slides in beside the result panel after a win: the time the level took (wall clock
// from the start of gameplay, so pauses and slow motion count in full), the shares of throws that
// scored and that scored clean, and a rating word. It waits off screen at xHideOffset from creation.
class UI_LevelEndStats final : public platform::Component {
public:
    // What the four labels read.
    struct Labels {
        std::string timeSpent;
        std::string fieldGoal;
        std::string perfectGoal;
        std::string total;
    };

    // The time per step that still earns the full time score.
    static constexpr float secondsPerGoodStep = 5.0f;

    // Seconds of the slide-in.
    float showUpAnimationSpeed = 0.5f;
    // Anchored X at which the card waits off screen.
    float xHideOffset = 500.0f;
    platform::Ref<platform::Text> tmpTimeSpent;
    platform::Ref<platform::Text> tmpFieldGoal;
    platform::Ref<platform::Text> tmpPerfectGoal;
    platform::Ref<platform::Text> tmpTotal;

    void Construct(Core::GameScene::LevelManager& levelManager,
                   LevelServices::LevelStepsController& levelStepsController);

    // The labels for a level of `steps` steps that took `elapsedSeconds` with `throws` throws, of
    // which `clearShots` and `dirtyShots` scored. Without a throw (a win by the diagnostic key) both
    // shares read 0%.
    static Labels Describe(double elapsedSeconds, std::int32_t throws, int steps, std::int32_t clearShots,
                           std::int32_t dirtyShots);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void AtLevelStarted();
    void AtBallGotInRing(bool clearShot);
    void AtLevelPreEnded(bool win);
    void Show();
    void UpdateData();

    platform::Ref<Core::GameScene::LevelManager> levelManager;
    platform::Ref<LevelServices::LevelStepsController> levelStepsController;
    platform::Ref<platform::RectTransform> _rectTransform;
    platform::Vector2 _startAnchoredPos{0.0f};
    // Absent until gameplay starts; a win before that (the diagnostic key) reads as no time spent.
    std::optional<platform::DeviceClock::TimePoint> _levelStartTime;
    std::int32_t clearShots = 0;
    std::int32_t dirtyShots = 0;
    platform::Subscription _preEnded;
    platform::Subscription _gameplayStart;
    platform::Subscription _endingStep;
};

}  // namespace VALMOR
