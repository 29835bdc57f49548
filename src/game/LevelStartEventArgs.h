#pragma once

#include <string>

// The "level_start" analytics record. Field names and order are the wire format.
class LevelStartEventArgs {
public:
    int level_number;  // one-based
    std::string level_name;
    int level_count;  // try number
    int level_loop;
    bool level_random;
    std::string level_type;

    LevelStartEventArgs(int levelNumber, std::string levelName, int levelCount, int levelLoop,
                        bool levelRandom, std::string levelType);

    // One member per field, in field order, no whitespace.
    std::string ToJson() const;
};
