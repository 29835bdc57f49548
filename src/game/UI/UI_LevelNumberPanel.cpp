/*
 * Writes the level label once at start, from the level manager's index or, without a manager, from
 * the authored fallback number.
 */
#include "game/UI/UI_LevelNumberPanel.h"

#include <fmt/format.h>

#include "game/Core/GameScene/LevelManager.h"
#include "platform/ui/Text.h"

namespace VALMOR::UI {

void UI_LevelNumberPanel::Construct(Core::GameScene::LevelManager* manager) {
    levelManager = manager;
}

void UI_LevelNumberPanel::Start() {
    // The fallback is one-based, so 323 goes in as 322 and SetLevelID prints "level 323".
    if (auto* manager = levelManager.get())
        SetLevelID(manager->LevelIndex());
    else
        SetLevelID(levelNumberIfNoLevelManagerProvided - 1);
}

void UI_LevelNumberPanel::SetLevelID(int levelID) {
    tmpText->text = fmt::format("level {0}", levelID + 1);
}

}  // namespace VALMOR::UI
