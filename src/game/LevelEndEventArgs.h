#pragma once

#include <string>

// The "level_finish" analytics record. Field names and order are the wire format; `result` is "Wwn"
// or "Lose", as the analytics service expects.
class LevelEndEventArgs {
public:
    int level_number;  // zero-based
    std::string level_name;
    bool level_random;
    int level_loop;
    int level_count;  // try number
    std::string level_type;
    std::string result;
    int progress;
    int time;       // whole seconds of play
    int continue_;  // "continue" on the wire (a C++ keyword)

    LevelEndEventArgs(int levelNumber, std::string levelName, bool levelRandom, int levelLoop, int levelCount,
                      std::string levelType, std::string result, int progress, int time, int continue_);

    // One member per field, in field order, no whitespace.
    std::string ToJson() const;
};
