/*
 * Carries the values of one finished level and writes them out as a single JSON object.
 */
#include "game/LevelEndEventArgs.h"

#include <nlohmann/json.hpp>

#include <utility>

// In the initialisers `result` means the parameter, which is moved into the member of the same
// name.
LevelEndEventArgs::LevelEndEventArgs(int levelNumber, std::string levelName, bool levelRandom, int levelLoop,
                                     int levelCount, std::string levelType, std::string result, int progress,
                                     int time, int continue_)
    : level_number(levelNumber),
      level_name(std::move(levelName)),
      level_random(levelRandom),
      level_loop(levelLoop),
      level_count(levelCount),
      level_type(std::move(levelType)),
      result(std::move(result)),
      progress(progress),
      time(time),
      continue_(continue_) {}

std::string LevelEndEventArgs::ToJson() const {
    // The ordered type keeps insertion order, while the plain json type sorts its keys, so the
    // order of these assignments is the output order.
    nlohmann::ordered_json json;
    json["level_number"] = level_number;
    json["level_name"] = level_name;
    json["level_random"] = level_random;
    json["level_loop"] = level_loop;
    json["level_count"] = level_count;
    json["level_type"] = level_type;
    json["result"] = result;
    json["progress"] = progress;
    json["time"] = time;
    json["continue"] = continue_;
    // Throws if a string is not valid UTF-8.
    return json.dump();
}
