/*
 * Carries one level instance through its phases, raising an event at each so that other objects
 * can react. Awake captures the level's identity, StartGameplay stamps the time and try number
 * that later reports use, and PreEndLevel fixes the result that EndLevel acts on. Progress goes to
 * the shared saver, from which the scene manager later works out the next level.
 */
#include "game/Core/GameScene/LevelManager.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <limits>

#include "game/Core/AnalyticsManager.h"
#include "game/Core/ConfigAssets/SO_BasicSettings.h"
#include "game/Core/GameScene/GameSceneManager.h"
#include "game/Core/Save/SavedNumber.h"
#include "game/Core/Save/SimpleSaver.h"
#include "game/LevelEndEventArgs.h"
#include "game/LevelStartEventArgs.h"
#include "platform/di/Template.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/store/PrefsStore.h"

namespace VALMOR::Core::GameScene {

namespace {
// A single key for all levels: the count runs on from level to level, and nothing in this class
// resets it.
constexpr const char* kTryNumberKey = "tryNumber";
constexpr const char* kLevelType = "default";
}  // namespace

void LevelManager::Construct(GameSceneManager& gameSceneManager, AnalyticsManager& analytics,
                             const ConfigAssets::SO_BasicSettings& basicSettings,
                             platform::PrefsStore& prefs) {
    _gameSceneManager = gameSceneManager;
    _analytics = analytics;
    _basicSettings = &basicSettings;
    _prefs = &prefs;
}

void LevelManager::Awake() {
    // The loader sets its index and asset before instantiating the level, so both can be read this
    // early. They are kept as a snapshot for this instance.
    _levelIndex = _gameSceneManager->ActiveLevelVirtualIndex().value_or(-1);
    _levelSO = _gameSceneManager->ActiveLevelSO();
    if (_levelIndex == -1) platform::Log::Warning("LevelManager internal LevelIndex is -1!");
    if (!_levelSO) platform::Log::Warning("LevelManager internal LevelSO is null!");
}

void LevelManager::BootLevel() {
    _analytics->ReportLevelBooted(_levelIndex);
    OnLevelBooted.Raise();
}

void LevelManager::StartGameplay() {
    _gameplayStartTimeStamp = engine().clock().Now();
    // Counted on to the largest int, where it stays; a count the game cannot use starts again.
    const int tries = Save::SavedNumber::Read(*_prefs, kTryNumberKey, 0, INT_MAX, "a try count").value_or(0);
    _tryNumber = tries < INT_MAX ? tries + 1 : tries;
    // Not flushed here: the next save or the end of the run writes it.
    _prefs->SetInt(kTryNumberKey, _tryNumber);
    const int loop = LevelLoop();
    // The start record numbers levels from 1, so virtual index 0 is sent as 1.
    _analytics->StartedGameplay(
        LevelStartEventArgs(_levelIndex + 1, LevelName(), _tryNumber, loop, loop != 0, kLevelType));
    OnGameplayStart.Raise();
}

void LevelManager::PreEndLevel(bool passedToNextLevel) {
    if (passedToNextLevel) {
        Save::SimpleSaver& saver = *Save::SimpleSaver::Instance();
        // Stored before the reports and the event, and well before EndLevel: LoadNextLevel adds 1
        // to this value to choose the next level.
        saver.LastLevelPassed = _levelIndex;
        saver.Save();
    }
    _passedToNextLevel = passedToNextLevel;
    // Set before OnLevelPreEnded is raised, so handlers that ask HasPreEnded get true.
    _preEnded = true;
    const int loop = LevelLoop();
    // Truncated toward zero; clamped because the device's wall clock may be set back or far ahead.
    const int seconds = static_cast<int>(
        std::clamp(SecondsSinceGameplayStart(), 0.0, double(std::numeric_limits<int>::max())));
    _analytics->ReportLevelEnded(LevelEndEventArgs(_levelIndex, LevelName(), loop != 0, loop, _tryNumber,
                                                   kLevelType, passedToNextLevel ? "Wwn" : "Lose", 100,
                                                   seconds, 0));
    OnLevelPreEnded.Raise(passedToNextLevel);
}

void LevelManager::RestartLevel() {
    // Restarting in mid-level is reported here; the restart after a loss in EndLevel goes straight
    // to the scene manager and sends no such report.
    _analytics->ReportLevelRestarted(_levelIndex, SecondsSinceGameplayStart());
    _gameSceneManager->RestartLevel();
}

void LevelManager::EndLevel() {
    OnEndingLevel.Raise();
    // The flag starts as true, so ending a level without a PreEndLevel call takes the next-level
    // path.
    if (_passedToNextLevel) {
        _gameSceneManager->LoadNextLevel(false);
    } else {
        _gameSceneManager->RestartLevel();
    }
}

double LevelManager::SecondsSinceGameplayStart() const {
    if (!_gameplayStartTimeStamp) return 0.0;
    return std::chrono::duration<double>(engine().clock().Now() - *_gameplayStartTimeStamp).count();
}

int LevelManager::LevelLoop() const {
    // With 10 levels, indices 0 to 8 give 0, 9 gives 1 and 19 gives 2; index -1 gives 0. The
    // division relies on the pack holding at least one level.
    return (_levelIndex + 1) / static_cast<int>(_basicSettings->GameLevels().size());
}

std::string LevelManager::LevelName() const {
    const ConfigAssets::SO_Level* level = _gameSceneManager->ActiveLevelSO();
    // The name is empty when the level has no asset or no template, so reports can still be sent.
    return level && level->LevelPrefab ? level->LevelPrefab->name() : std::string();
}

}  // namespace VALMOR::Core::GameScene
