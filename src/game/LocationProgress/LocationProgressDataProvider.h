#pragma once

#include <string>
#include <vector>

#include "game/LocationProgress/LevelLocationData.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace VALMOR::Core::ConfigAssets {
struct SO_BasicSettings;
struct SO_GameSettings;
}  // namespace VALMOR::Core::ConfigAssets
namespace VALMOR::Core::GameScene {
class LevelManager;
}

namespace VALMOR::LocationProgress {

// Works out which location the current level belongs to and its place in it: levels are grouped
// six to a location in the order of the pack, looping as the levels loop.
class LocationProgressDataProvider final : public platform::Component {
public:
    static constexpr int LocationPartsCount = 6;

    void Construct(Core::GameScene::LevelManager& levelManager,
                   const Core::ConfigAssets::SO_BasicSettings& basicSettings,
                   const Core::ConfigAssets::SO_GameSettings& gameSettings);

    // For the level the level manager holds.
    LevelLocationData GetDataForLevel() const;

    // For virtual level `levelIndex` of a pack of `realLevelsCount` levels. `locationsSprites` must
    // hold a picture for the level's location (std::out_of_range otherwise: a content error).
    static LevelLocationData DataForLevel(int levelIndex, int realLevelsCount,
                                          const std::vector<std::string>& locationsSprites);

private:
    platform::Ref<Core::GameScene::LevelManager> levelManager;
    const Core::ConfigAssets::SO_BasicSettings* basicSettings = nullptr;
    const Core::ConfigAssets::SO_GameSettings* gameSettings = nullptr;
};

}  // namespace VALMOR::LocationProgress
