/*
 * Picks the folder the content is read from and builds paths into it; no content file is opened
 * here.
 */
#include "content/ContentDirectory.h"

#include <system_error>

namespace content {

std::filesystem::path ContentDirectory::Resolve(const std::optional<std::filesystem::path>& fromCommandLine,
                                                const std::filesystem::path& programDirectory) {
    if (fromCommandLine) return *fromCommandLine;
    std::error_code error;
    std::filesystem::path installed = programDirectory / "content";
    // The error_code overload returns false instead of throwing when the path can't be examined.
    // An empty programDirectory would turn the test into one on the working directory.
    if (!programDirectory.empty() && std::filesystem::is_directory(installed, error)) return installed;
    return SourceTree();
}

std::filesystem::path ContentDirectory::SourceTree() {
    return HOOPS_SOURCE_CONTENT_DIR;
}

std::filesystem::path ContentDirectory::Font(const std::filesystem::path& contentDir) {
    return contentDir / "fonts" / "HoopsSans-Bold.ttf";
}

}  // namespace content
