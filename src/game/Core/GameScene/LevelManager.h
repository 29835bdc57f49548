#pragma once

#include <optional>
#include <string>

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/time/DeviceClock.h"

namespace platform {
class PrefsStore;
}  // namespace platform

namespace VALMOR::Core {
class AnalyticsManager;
}
namespace VALMOR::Core::ConfigAssets {
struct SO_BasicSettings;
struct SO_Level;
}  // namespace VALMOR::Core::ConfigAssets

namespace VALMOR::Core::GameScene {

class GameSceneManager;

// The life of one level instance, on its root: which level it is, the phases (booted, gameplay
// started, pre-ended, ending), the saved progress of a won level, the analytics reports, and
// continue / restart as level loads.
class LevelManager final : public platform::Component {
public:
    platform::Event<> OnLevelBooted;
    platform::Event<> OnGameplayStart;
    // true: won.
    platform::Event<bool> OnLevelPreEnded;
    // Raised by EndLevel before the next load starts.
    platform::Event<> OnEndingLevel;

    // `prefs` is the platform's persistent key-value store ("tryNumber").
    void Construct(GameSceneManager& gameSceneManager, AnalyticsManager& analytics,
                   const ConfigAssets::SO_BasicSettings& basicSettings, platform::PrefsStore& prefs);

    // Virtual level index, or -1 when none was loaded at creation.
    int LevelIndex() const { return _levelIndex; }
    // nullptr when none was loaded at creation.
    const ConfigAssets::SO_Level* LevelSO() const { return _levelSO; }

    void BootLevel();
    // Once per instance, on the first touch: counts the try and sends the start record.
    void StartGameplay();
    void PreEndLevel(bool passedToNextLevel);
    // From the first PreEndLevel on: the level's result is known.
    bool HasPreEnded() const { return _preEnded; }
    void RestartLevel();
    // Continue: the next level after a win, the same one after a loss.
    void EndLevel();

protected:
    void Awake() override;

private:
    // Whole seconds of play are taken from this, so it is read from the device clock. 0 before
    // gameplay started: a level can end without a touch (a level without steps, key G).
    double SecondsSinceGameplayStart() const;
    // (LevelIndex + 1) / levels in the pack.
    int LevelLoop() const;
    std::string LevelName() const;

    platform::Ref<GameSceneManager> _gameSceneManager;
    platform::Ref<AnalyticsManager> _analytics;
    const ConfigAssets::SO_BasicSettings* _basicSettings = nullptr;
    platform::PrefsStore* _prefs = nullptr;

    int _levelIndex = -1;
    const ConfigAssets::SO_Level* _levelSO = nullptr;
    std::optional<platform::DeviceClock::TimePoint> _gameplayStartTimeStamp;
    bool _passedToNextLevel = true;
    bool _preEnded = false;
    int _tryNumber = 0;
};

}  // namespace VALMOR::Core::GameScene
