#include "platform/store/DataDirectory.h"

#include <SDL2/SDL.h>

namespace platform {

std::filesystem::path DataDirectory::PreferencePath(std::string& error) {
    // $XDG_DATA_HOME/Hoops/Hoops/ (else ~/.local/share/...), created by SDL.
    char* raw = SDL_GetPrefPath("Hoops", "Hoops");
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
