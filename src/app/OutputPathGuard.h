#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace app {

// Where a run may write a file it was asked for (the --record script, the --screenshot picture).
// Writing replaces the file, so the files a run reads or keeps are refused: the input script; the
// data directory's saved progress, its temporary file and the copies kept aside, and the analytics
// journal; anything in the content folder. So are folders, anything but regular files (a device, a
// FIFO) and files in folders that do not exist.
// Paths are compared by their real locations, so "./x/../prefs.json", links and hard links are
// caught, and so are data files that do not exist yet.
class OutputPathGuard {
public:
    struct Protected {
        std::optional<std::filesystem::path> inputScript;
        std::filesystem::path dataDirectory;
        std::filesystem::path contentDirectory;
    };

    explicit OutputPathGuard(Protected files) : files_(std::move(files)) {}

    // The real location to write `path` to (links followed), or why it is refused, naming the option
    // and `path` as given: "--record: \"a/../prefs.json\" is the saved progress (/d/prefs.json);
    // choose another file".
    std::variant<std::filesystem::path, std::string> Resolve(std::string_view option,
                                                             const std::filesystem::path& path) const;

private:
    Protected files_;
};

}  // namespace app
