#include "platform/store/DataDirectory.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace platform {

namespace {

// SDL takes XDG_DATA_HOME as it is, and an empty one puts the data at the root of the file system.
// Hidden while SDL looks, so that it falls back to ~/.local/share; put back afterwards.
class IgnoredXdgDataHome {
public:
    IgnoredXdgDataHome() {
        const char* value = std::getenv(kName);
        if (!value || std::filesystem::path(value).is_absolute()) return;
        hidden_ = value;
        ::unsetenv(kName);
    }
    ~IgnoredXdgDataHome() {
        if (hidden_) ::setenv(kName, hidden_->c_str(), 1);
    }
    IgnoredXdgDataHome(const IgnoredXdgDataHome&) = delete;
    IgnoredXdgDataHome& operator=(const IgnoredXdgDataHome&) = delete;

private:
    static constexpr const char* kName = "XDG_DATA_HOME";
    std::optional<std::string> hidden_;
};

}  // namespace

std::filesystem::path DataDirectory::PreferencePath(std::string& error) {
    // $XDG_DATA_HOME/Hoops/Hoops/ (else ~/.local/share/...), created by SDL.
    char* raw = nullptr;
    {
        const IgnoredXdgDataHome ignored;
        raw = SDL_GetPrefPath("Hoops", "Hoops");
    }
    if (!raw) {
        error = SDL_GetError();
        return {};
    }
    std::filesystem::path directory(raw);
    SDL_free(raw);
    // SDL ends the path with a separator; drop it so messages and comparisons see a plain directory.
    if (!directory.has_filename()) directory = directory.parent_path();
    return directory;
}

}  // namespace platform
