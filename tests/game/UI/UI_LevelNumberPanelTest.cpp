/*
 * Checks the text of the level number panel with and without a level manager. In a booted level it
 * shows the manager's index plus one; in a bare engine it falls back to a number held by the panel
 * itself.
 */
#include "game/UI/UI_LevelNumberPanel.h"

#include <gtest/gtest.h>

#include "game/UI/HudLevel.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneGraph.h"
#include "platform/ui/Text.h"

namespace VALMOR::UI {
namespace {

// Hands the label back through the reference, so a caller can read the text after the panel has
// written it.
UI_LevelNumberPanel& AddPanel(platform::Engine& engine, platform::Transform* parent, platform::Text*& label) {
    platform::GameObject& object = engine.CreateObject("LevelNumber", parent);
    label = &object.AddComponent<platform::Text>();
    auto& panel = object.AddComponent<UI_LevelNumberPanel>();
    panel.tmpText = *label;
    return panel;
}

TEST(UI_LevelNumberPanelTest, TheLevelManagersZeroBasedIndexReadsFromOne) {
    platform::Text* label = nullptr;
    fixtures::HudLevel hud{1, [&label](platform::Engine& e, platform::GameObject& root) {
                               AddPanel(e, &root.transform(), label);
                           }};
    ASSERT_TRUE(hud.Boot());
    ASSERT_EQ(hud.level().LevelIndex(), 0);
    EXPECT_EQ(label->text, "level 1");
}

TEST(UI_LevelNumberPanelTest, WithoutALevelManagerTheFallbackNumberShows) {
    platform::Engine engine;
    platform::Text* authored = nullptr;
    platform::Text* fallback = nullptr;
    {
        // The batch closes before the first frame, so both label links and the 7 are in place when
        // that frame runs.
        platform::SceneGraph::ConstructionBatch batch(engine.objects());
        AddPanel(engine, nullptr, authored);
        AddPanel(engine, nullptr, fallback).levelNumberIfNoLevelManagerProvided = 7;
    }
    engine.Frame(1.0 / 60.0);
    // This panel's fallback field was left alone, so 323 is its default.
    EXPECT_EQ(authored->text, "level 323");
    EXPECT_EQ(fallback->text, "level 7");
}

}  // namespace
}  // namespace VALMOR::UI
