#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// Where the outside files live (prefs.json, analytics.jsonl).
class DataDirectory {
public:
    // `fromCommandLine` when given (never empty: the command line refuses that), else SDL's per-user
    // preference path, else the current directory with a warning. The directory is created if missing;
    // failing that is logged and the path still returned, so saving reports its own error later.
    // Needs no SDL_Init.
    static std::filesystem::path Resolve(std::optional<std::filesystem::path> fromCommandLine);

private:
    // SDL's preference path for the game, created by SDL; empty with `error` set when it has none.
    // An XDG_DATA_HOME that is empty or relative is ignored, as the XDG rules say.
    static std::filesystem::path PreferencePath(std::string& error);
};

}  // namespace platform
