/*
 * Carries the values of one level start and turns them into a compact JSON object.
 */
#include "game/LevelStartEventArgs.h"

#include <nlohmann/json.hpp>

#include <utility>

LevelStartEventArgs::LevelStartEventArgs(int levelNumber, std::string levelName, int levelCount,
                                         int levelLoop, bool levelRandom, std::string levelType)
    : level_number(levelNumber),
      level_name(std::move(levelName)),
      level_count(levelCount),
      level_loop(levelLoop),
      level_random(levelRandom),
      level_type(std::move(levelType)) {}

std::string LevelStartEventArgs::ToJson() const {
    // The ordered variant keeps insertion order, where plain nlohmann::json would sort the keys by
    // name; the order of the assignments below is therefore the order in the output.
    nlohmann::ordered_json json;
    json["level_number"] = level_number;
    json["level_name"] = level_name;
    json["level_count"] = level_count;
    json["level_loop"] = level_loop;
    json["level_random"] = level_random;
    json["level_type"] = level_type;
    return json.dump();
}
