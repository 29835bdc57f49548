#pragma once

#include <climits>
#include <optional>

#include "game/Core/ConfigAssets/SO_BasicSettings.h"
#include "game/Core/Save/MainSaveData.h"
#include "game/Core/Save/WardrobeSaveData.h"
#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/store/PrefsStore.h"

namespace VALMOR::Core::Save {

// The save store: coin balance, last level passed, the settings record and the shop's wardrobe, kept
// in the platform's persistent store under "Coins", "LastLevelPassed", "MainSaveData", "OwnedLooks"
// and "WornLooks". Created once in the project
// scope; it loads at creation (Awake), after Construct. Loading writes nothing: a stored value that is
// not usable (a string for a number, a last level that is not a level index, a balance below 0) reads
// as absent with a warning naming the key, and stays stored until a Save replaces it.
//
// What loading accepts is what the game's arithmetic can reach, so the game never saves what its own
// next start would refuse: won coins stop at kMaxCoins, and the level after kHighestLevelIndex is that
// level again.
class SimpleSaver final : public platform::Component {
public:
    static constexpr int kMaxCoins = INT_MAX;
    // The highest virtual level index the game plays: its one-based number is the largest int.
    static constexpr int kHighestLevelIndex = INT_MAX - 1;

    // The initialised store; nullptr until Init has run.
    static SimpleSaver* Instance() { return instance_; }

    // The store is the app's persistent store, bound in the project scope.
    void Construct(const ConfigAssets::SO_BasicSettings& basicSettings, platform::PrefsStore& store);

    // Loads once; later calls do nothing.
    void Init();

    int Coins() const { return _coins; }
    // No bounds; raises OnCoinsValueChanged with the new balance even when it is unchanged.
    void SetCoins(int value);
    // Sets the balance plus `amount`, kept from 0 to kMaxCoins rather than overflowing.
    void AddCoins(int amount);
    platform::Event<int> OnCoinsValueChanged;

    // Virtual (zero-based) index of the last level won; absent until won or loaded.
    std::optional<int> LastLevelPassed;
    // Present once Init has run.
    ::VALMOR::Core::Save::MainSaveData MainSaveData;
    // The looks bought and worn. A stored list that is not one reads as empty, and entries that are
    // not names are dropped, with one warning per key.
    WardrobeSaveData Wardrobe;

    // Writes everything and flushes the store to disk; the wardrobe's keys only once it holds
    // something or they are stored already, so a game that never shopped saves what it always did. Throws
    // std::runtime_error "Saving to not initialized SimpleSaver!" before Init, writing nothing.
    void Save();
    // Deletes every key of the persistent store (for development); the state in memory stays, so a
    // later Save writes it back.
    void ClearPrefs();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Load();
    void LoadWardrobe();

    static SimpleSaver* instance_;

    int _coins = 0;
    bool _init = false;
    const ConfigAssets::SO_BasicSettings* _basicSettings = nullptr;
    platform::PrefsStore* _store = nullptr;
};

}  // namespace VALMOR::Core::Save
