/*
 * Moves the player's progress between memory and the persistent store. Construct has to come
 * before Awake, which calls Init to publish the instance and load once. From then on the game
 * changes the balance and the public fields in memory, and no change reaches the store until Save.
 * Where a stored value is missing or unusable, loading falls back to a default or leaves the field
 * as it was. The balance changes only through SetCoins, during loading too, so listeners hear of
 * each assignment.
 */
#include "game/Core/Save/SimpleSaver.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <stdexcept>
#include <string>

#include "game/Core/Save/SavedNumber.h"
#include "platform/log/Log.h"

namespace VALMOR::Core::Save {

namespace {
// These names identify data in existing saves: after a rename, the value stored under the old key
// would no longer be found.
constexpr const char* kLastLevelPassedKey = "LastLevelPassed";
constexpr const char* kCoinsKey = "Coins";
constexpr const char* kMainSaveDataKey = "MainSaveData";
constexpr const char* kOwnedLooksKey = "OwnedLooks";
constexpr const char* kWornLooksKey = "WornLooks";

// The text under `key`, when it is a string; a number there is warned about and reads as none.
std::optional<std::string> SavedText(const platform::PrefsStore& store, const char* key) {
    switch (store.KindOf(key)) {
        case platform::PrefsStore::Kind::String:
            return store.GetString(key);
        case platform::PrefsStore::Kind::Int:
            platform::Log::Warning(
                fmt::format("saved \"{}\" holds a number, not a text; reading it as none", key));
            return std::nullopt;
        default:
            return std::nullopt;
    }
}
}  // namespace

SimpleSaver* SimpleSaver::instance_ = nullptr;

void SimpleSaver::Construct(const ConfigAssets::SO_BasicSettings& basicSettings,
                            platform::PrefsStore& store) {
    _basicSettings = &basicSettings;
    _store = &store;
}

void SimpleSaver::Awake() {
    Init();
}

void SimpleSaver::OnDestroy() {
    // A later SimpleSaver may have replaced this one in Init, so only the registered object clears
    // the pointer.
    if (instance_ == this) instance_ = nullptr;
}

void SimpleSaver::Init() {
    if (_init) return;
    // Returning before _init is set leaves a later Init free to succeed once Construct has run.
    if (!_store) {
        platform::Log::Error("SimpleSaver cannot init: it was not constructed with its settings and store");
        return;
    }
    // Set before Load, because Load raises the coin event: a listener that calls Init again then
    // returns at once instead of loading a second time.
    _init = true;
    platform::Log::Info("SimpleSaver init!");
    instance_ = this;
    Load();
    platform::Log::Info(fmt::format("Coins: {0}. LastPassedLevel: {1}.", _coins,
                                    LastLevelPassed ? std::to_string(*LastLevelPassed) : std::string()));
}

void SimpleSaver::SetCoins(int value) {
    _coins = value;
    OnCoinsValueChanged.Raise(_coins);
}

void SimpleSaver::AddCoins(int amount) {
    // Added as long long because the int sum could overflow: 2147483647 plus 1 is clamped back to
    // kMaxCoins, and 10 plus -25 becomes 0.
    const long long sum = static_cast<long long>(_coins) + amount;
    SetCoins(static_cast<int>(std::clamp<long long>(sum, 0, kMaxCoins)));
}

void SimpleSaver::Load() {
    if (const auto last =
            SavedNumber::Read(*_store, kLastLevelPassedKey, 0, kHighestLevelIndex, "a level index")) {
        LastLevelPassed = *last;
    }
    // Listeners run inside this call, when the last level is already loaded but the settings
    // record and the wardrobe are not.
    SetCoins(SavedNumber::Read(*_store, kCoinsKey, 0, kMaxCoins, "a coin balance")
                 .value_or(_basicSettings->PlayerBalanceStartCoins));
    // Separates a first start, which takes the defaults quietly, from a stored text that yields no
    // record, which is logged as an error.
    if (_store->HasKey(kMainSaveDataKey)) {
        if (auto loaded = ::VALMOR::Core::Save::MainSaveData::FromJson(_store->GetString(kMainSaveDataKey))) {
            MainSaveData = *loaded;
        } else {
            // The rest of the game needs a record: a text that yields none counts as a fresh one.
            platform::Log::Error("MainSaveData is null!");
            MainSaveData.SetDefaultValues(*_basicSettings);
        }
    } else {
        MainSaveData.SetDefaultValues(*_basicSettings);
    }
    LoadWardrobe();
    platform::Log::Info("LOADED PREFS");
}

void SimpleSaver::LoadWardrobe() {
    // readInto points to a member function of WardrobeSaveData, so one body serves both keys.
    // Without a text the reader is not called and its container stays untouched.
    const auto read = [this](const char* key, auto readInto) {
        const std::optional<std::string> text = SavedText(*_store, key);
        if (!text) return;
        const std::string problem = (Wardrobe.*readInto)(*text);
        if (!problem.empty()) platform::Log::Warning(fmt::format("saved \"{}\" {}", key, problem));
    };
    read(kOwnedLooksKey, &WardrobeSaveData::ReadOwned);
    read(kWornLooksKey, &WardrobeSaveData::ReadWorn);
}

void SimpleSaver::Save() {
    if (!_init) throw std::runtime_error("Saving to not initialized SimpleSaver!");
    // An absent last level is skipped rather than written, so anything stored under that key
    // stays.
    if (LastLevelPassed) _store->SetInt(kLastLevelPassedKey, *LastLevelPassed);
    _store->SetInt(kCoinsKey, _coins);
    _store->SetString(kMainSaveDataKey, MainSaveData.ToJson());
    // An empty list is still written when its key exists; otherwise looks removed in memory would
    // come back at the next load.
    if (!Wardrobe.Owned.empty() || _store->HasKey(kOwnedLooksKey))
        _store->SetString(kOwnedLooksKey, Wardrobe.OwnedToJson());
    if (!Wardrobe.Worn.empty() || _store->HasKey(kWornLooksKey))
        _store->SetString(kWornLooksKey, Wardrobe.WornToJson());
    platform::Log::Info("SAVING PREFS");
    // The flush comes last so that it covers the values set above.
    _store->Save();
}

void SimpleSaver::ClearPrefs() {
    platform::Log::Warning("CLEARING PLAYER PREFS!!!");
    // Before Construct there is no store, and the call then only logs.
    if (_store) _store->DeleteAll();
}

}  // namespace VALMOR::Core::Save
