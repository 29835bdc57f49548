#include "app/RecordTarget.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <system_error>

#include <fmt/format.h>

#include "platform/sdk/SdkJournal.h"

namespace app {

namespace {

namespace fs = std::filesystem;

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

// The names GameSession, PrefsStore and SdkJournal give the files they keep in the data directory.
struct DataFile {
    const char* name;
    const char* what;
};
constexpr std::array<DataFile, 3> kDataFiles{{
    {"prefs.json", "the saved progress"},
    {"prefs.json.bad", "the saved progress kept aside after a read error"},
    {platform::SdkJournal::kFileName, "the analytics journal"},
}};

}  // namespace

std::variant<fs::path, std::string> RecordTarget::Resolve(const fs::path& record, const Protected& files) {
    const auto refuse = [&record](std::string_view what) {
        return fmt::format("--record: \"{}\" {}; choose another file", record.string(), what);
    };
    try {
        const fs::path real = RealLocation(record);
        const fs::file_status status = fs::status(real);
        if (!real.has_filename() || fs::is_directory(status)) return refuse("is a folder");
        if (fs::exists(status) && !fs::is_regular_file(status)) return refuse("is not a regular file");
        if (!fs::is_directory(real.parent_path())) {
            return refuse(
                fmt::format("is in a folder that does not exist ({})", real.parent_path().string()));
        }

        const fs::path content = RealLocation(files.contentDirectory);
        if (Inside(real, content))
            return refuse(fmt::format("is inside the content folder ({})", content.string()));
        if (files.inputScript && SameFile(real, RealLocation(*files.inputScript))) {
            return refuse("is the --input script");
        }
        for (const DataFile& file : kDataFiles) {
            const fs::path kept = RealLocation(files.dataDirectory / file.name);
            if (SameFile(real, kept)) return refuse(fmt::format("is {} ({})", file.what, kept.string()));
        }
        return real;
    } catch (const fs::filesystem_error& e) {
        // A file that cannot be looked at might be one of the protected ones.
        return refuse(fmt::format("cannot be checked: {}: {}", e.path1().string(), e.code().message()));
    }
}

}  // namespace app
