/*
 * Picks the directory for saved data by falling through three sources: the command line, the
 * per-user path, then the current directory. Filesystem calls here take an error code, so their
 * failures are logged or replaced by a fallback instead of thrown.
 */
#include "platform/store/DataDirectory.h"

#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "platform/log/Log.h"

namespace platform {

std::filesystem::path DataDirectory::Resolve(std::optional<std::filesystem::path> fromCommandLine) {
    if (fromCommandLine) {
        std::filesystem::path directory = std::move(*fromCommandLine);
        std::error_code ec;
        std::filesystem::create_directories(directory, ec);
        if (ec) {
            Log::Error(
                fmt::format("cannot create the data directory {}: {}", directory.string(), ec.message()));
        }
        return directory;
    }

    std::string error;
    std::filesystem::path directory = PreferencePath(error);
    if (!directory.empty()) return directory;

    std::error_code ec;
    directory = std::filesystem::current_path(ec);
    // Even an unreadable current directory yields a usable relative path, so the result is not
    // empty.
    if (ec) directory = ".";
    Log::Warning(fmt::format("no per-user data directory ({}); keeping data in the current directory {}",
                             error, directory.string()));
    return directory;
}

}  // namespace platform
