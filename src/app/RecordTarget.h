#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

namespace app {

// Where an input record may be written. Writing the record replaces the file, so the files a run
// reads or keeps are refused: the input script, the saved progress and the analytics journal of the
// data directory, anything in the content folder; so are folders, anything but regular files and
// files in folders that do not exist.
// Paths are compared by their real locations, so "./x/../prefs.json", links and hard links are
// caught, and so are data files that do not exist yet.
class RecordTarget {
public:
    struct Protected {
        std::optional<std::filesystem::path> inputScript;
        std::filesystem::path dataDirectory;
        std::filesystem::path contentDirectory;
    };

    // The real location to write `record` to (links followed), or why it is refused, naming
    // `record` and what it is: "--record: \"a/../prefs.json\" is the saved progress (/d/prefs.json)".
    static std::variant<std::filesystem::path, std::string> Resolve(const std::filesystem::path& record,
                                                                    const Protected& files);
};

}  // namespace app
