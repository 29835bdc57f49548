#pragma once

#include <filesystem>
#include <optional>
#include <utility>

namespace platform {

// Keeps the saved progress in the browser's IndexedDB. The page mounts IndexedDB's file system over
// the data folder before the program starts and writes it back when the page is hidden; this writes it
// back after every save too, so a closed tab loses nothing. A save replaces the file (written beside it,
// then renamed over it), so a new file identity or time means a new save.
class BrowserSaves {
public:
    explicit BrowserSaves(std::filesystem::path file);

    // Once a frame: writes the data folder back to IndexedDB when the file was saved since the last call.
    void AfterFrame();
    // Writes the data folder back to IndexedDB now.
    static void WriteBack();

private:
    using Identity = std::pair<unsigned long long, long long>;  // the file's inode, its change time in ns
    std::optional<Identity> Current() const;

    std::filesystem::path file_;
    std::optional<Identity> seen_;
};

}  // namespace platform
