/*
 * Turns the current level number into a location, a step within it and two picture names.
 * GetDataForLevel gathers the inputs from the objects handed to Construct, which must have run
 * first, and the static DataForLevel does the arithmetic on its arguments alone.
 */
#include "game/LocationProgress/LocationProgressDataProvider.h"

#include "game/Core/ConfigAssets/SO_BasicSettings.h"
#include "game/Core/ConfigAssets/SO_GameSettings.h"
#include "game/Core/CoreUtils.h"
#include "game/Core/GameScene/LevelManager.h"

namespace VALMOR::LocationProgress {

void LocationProgressDataProvider::Construct(Core::GameScene::LevelManager& levelManager_,
                                             const Core::ConfigAssets::SO_BasicSettings& basicSettings_,
                                             const Core::ConfigAssets::SO_GameSettings& gameSettings_) {
    levelManager = levelManager_;
    // Kept as plain pointers, so both settings objects must outlive this component.
    basicSettings = &basicSettings_;
    gameSettings = &gameSettings_;
}

LevelLocationData LocationProgressDataProvider::GetDataForLevel() const {
    return DataForLevel(levelManager->LevelIndex(), static_cast<int>(basicSettings->GameLevels().size()),
                        gameSettings->LocationsSettings->LocationsSpritesList);
}

LevelLocationData LocationProgressDataProvider::DataForLevel(
    int levelIndex, int realLevelsCount, const std::vector<std::string>& locationsSprites) {
    const int realIndex = Core::CoreUtils::VirtualLevelIndexToReal(levelIndex, realLevelsCount);
    // Real index 8 with six levels to a location gives location 1 and step 2.
    const int location = realIndex / LocationPartsCount;
    const auto nextLocation = static_cast<std::size_t>(location + 1);
    LevelLocationData data;
    data.CurrentStep = realIndex % LocationPartsCount;
    data.CurrentLocationSprite = locationsSprites.at(static_cast<std::size_t>(location));
    // The wrap follows the number of pictures, not of levels: with three pictures, location 2 has
    // next index 3, which becomes 0.
    data.NextLocationSprite = locationsSprites.at(nextLocation == locationsSprites.size() ? 0 : nextLocation);
    return data;
}

}  // namespace VALMOR::LocationProgress
