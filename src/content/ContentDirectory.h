#pragma once

#include <filesystem>
#include <optional>

namespace content {

// Where the JSON content is read from.
class ContentDirectory {
public:
    // `fromCommandLine` when given; else "content" beside the program (`programDirectory`) when it
    // exists there, as in an installed game; else the source tree's content/ recorded by the build, so
    // a built program finds it from any working directory.
    static std::filesystem::path Resolve(const std::optional<std::filesystem::path>& fromCommandLine,
                                         const std::filesystem::path& programDirectory);
    // The source tree's content/ as the build recorded it.
    static std::filesystem::path SourceTree();
    // The game's font in the content folder `contentDir` (see fonts/LICENSE: a renamed cut of DejaVu
    // Sans Bold, made by scripts/font.sh).
    static std::filesystem::path Font(const std::filesystem::path& contentDir);
};

}  // namespace content
