#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "game/Core/GameScene/LevelManager.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "support/ScenarioGame.h"
#include "support/ScratchDirectory.h"

namespace scenarios {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Everything a run leaves behind: the scene (names and poses of every object) and the files it wrote.
struct RunResult {
    std::size_t sceneHash = 0;
    int objects = 0;
    std::string journal;
    std::string prefs;
};

RunResult PlayTwoLevels(const std::filesystem::path& dataDirectory) {
    ScenarioGame game(dataDirectory);
    EXPECT_TRUE(game.BootToFirstLevel());
    game.level()->StartGameplay();
    game.Frames(37);
    game.level()->PreEndLevel(true);
    game.level()->EndLevel();
    EXPECT_TRUE(game.RunUntilLevelLoaded(1));
    game.Frames(20);
    game.session().FlushStore();

    RunResult result;
    std::hash<std::string> hash;
    for (const auto& object : game.engine().objects().objects()) {
        const platform::Vector3 p = object->transform().position();
        const std::string line = object->name() + ":" + std::to_string(p.x) + "," + std::to_string(p.y) +
                                 "," + std::to_string(p.z) + ":" +
                                 std::to_string(object->activeInHierarchy());
        result.sceneHash = result.sceneHash * 31 + hash(line);
        ++result.objects;
    }
    result.journal = ReadFile(dataDirectory / "analytics.jsonl");
    result.prefs = ReadFile(dataDirectory / "prefs.json");
    return result;
}

TEST(DeterminismTest, TwoRunsOfTheSameInputLeaveTheSameSceneAndFiles) {
    platform::ScratchDirectory first;
    platform::ScratchDirectory second;
    const RunResult a = PlayTwoLevels(first.Path());
    const RunResult b = PlayTwoLevels(second.Path());
    EXPECT_GT(a.objects, 0);
    EXPECT_EQ(a.objects, b.objects);
    EXPECT_EQ(a.sceneHash, b.sceneHash);
    EXPECT_FALSE(a.journal.empty());
    EXPECT_EQ(a.journal, b.journal);
    EXPECT_FALSE(a.prefs.empty());
    EXPECT_EQ(a.prefs, b.prefs);
}

}  // namespace
}  // namespace scenarios
