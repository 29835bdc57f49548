#include "app/OutputPathGuard.h"

#include <algorithm>
#include <system_error>

#include <fmt/format.h>

#include "platform/sdk/SdkJournal.h"
#include "platform/store/PrefsStore.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// The name GameSession gives the saved progress in the data directory.
constexpr const char* kPrefsFile = "prefs.json";

// The absolute path with every link, "." and ".." resolved as far as the path exists; the rest is
// taken as written. Throws fs::filesystem_error when a part cannot be looked at (a link loop, no
// permission).
fs::path RealLocation(const fs::path& path) {
    return fs::weakly_canonical(fs::absolute(path));
}

bool SameFile(const fs::path& a, const fs::path& b) {
    if (a == b) return true;
    std::error_code missing;  // equivalent() cannot compare with a file that does not exist
    return fs::equivalent(a, b, missing);
}

bool Inside(const fs::path& file, fs::path folder) {
    if (!folder.has_filename()) folder = folder.parent_path();  // a trailing separator
    return std::mismatch(folder.begin(), folder.end(), file.begin(), file.end()).first == folder.end();
}

}  // namespace

std::variant<fs::path, std::string> OutputPathGuard::Resolve(std::string_view option,
                                                             const fs::path& path) const {
    const auto refuse = [&](std::string_view what) {
        return fmt::format("{}: \"{}\" {}; choose another file", option, path.string(), what);
    };
    try {
        const fs::path real = RealLocation(path);
        const fs::file_status status = fs::status(real);
        if (!real.has_filename() || fs::is_directory(status)) return refuse("is a folder");
        if (fs::exists(status) && !fs::is_regular_file(status)) return refuse("is not a regular file");
        if (!fs::is_directory(real.parent_path())) {
            return refuse(
                fmt::format("is in a folder that does not exist ({})", real.parent_path().string()));
        }

        const fs::path content = RealLocation(files_.contentDirectory);
        if (Inside(real, content))
            return refuse(fmt::format("is inside the content folder ({})", content.string()));
        if (files_.inputScript && SameFile(real, RealLocation(*files_.inputScript))) {
            return refuse("is the --input script");
        }
        const fs::path prefs = RealLocation(files_.dataDirectory / kPrefsFile);
        const struct {
            fs::path file;
            const char* what;
        } kept[] = {
            {prefs, "the saved progress"},
            {platform::PrefsStore::TemporaryFileOf(prefs), "the saved progress's temporary file"},
            {RealLocation(files_.dataDirectory / platform::SdkJournal::kFileName), "the analytics journal"},
        };
        for (const auto& [file, what] : kept) {
            if (SameFile(real, file)) return refuse(fmt::format("is {} ({})", what, file.string()));
        }
        // The copies kept aside by name, those there now also through other links.
        const auto keptAside = [&](const fs::path& copy) {
            return refuse(
                fmt::format("is the saved progress kept aside after a read error ({})", copy.string()));
        };
        if (platform::PrefsStore::IsKeptAsideCopyOf(real, prefs)) return keptAside(real);
        std::error_code unlisted;  // no data directory yet: no copies either
        for (const auto& entry : fs::directory_iterator(prefs.parent_path(), unlisted)) {
            if (platform::PrefsStore::IsKeptAsideCopyOf(entry.path(), prefs) &&
                SameFile(real, entry.path())) {
                return keptAside(entry.path());
            }
        }
        return real;
    } catch (const fs::filesystem_error& e) {
        // A file that cannot be looked at might be one of the protected ones.
        return refuse(fmt::format("cannot be checked: {}: {}", e.path1().string(), e.code().message()));
    }
}

}  // namespace app
