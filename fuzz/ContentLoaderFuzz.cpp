// libFuzzer target for the content loader, over the shipped content folder and the game's own
// templates. The input's first line names a file of the folder (content-relative, "levels/level_01.json")
// and the rest replaces that file's text, or adds the file when the folder has none of that name.
// Whatever the text, loading returns without throwing; the pack is there exactly when the report is
// clean, and then it is whole; every problem names a file the loader read and says what is wrong.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "content/Templates.h"
#include "game/Core/ConfigAssets/ContentLibrary.h"
#include "game/Core/ConfigAssets/ContentLoader.h"
#include "game/Core/ConfigAssets/SO_BasicSettings.h"

namespace {

using VALMOR::Core::ConfigAssets::ContentLoader;
using Files = std::map<std::string, std::string, std::less<>>;

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz: %s\n", what.c_str());
    std::abort();
}

// Every file of the shipped folder by its content-relative path, read once.
Files ShippedFiles() {
    const std::filesystem::path root = HOOPS_SOURCE_CONTENT_DIR;
    Files files;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root, error)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().lexically_relative(root).generic_string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (error || files.empty()) Fail("cannot read the content folder " + root.string());
    return files;
}

const content::ContentLibrary& Library() {
    static const content::ContentLibrary library = [] {
        content::ContentLibrary lib;
        content::RegisterTemplates(lib);
        return lib;
    }();
    return library;
}

void CheckResult(const ContentLoader::Result& result, const std::set<std::string, std::less<>>& read) {
    if (result.pack.has_value() != result.report.ok())
        Fail("the pack is there exactly when the report is clean");
    if (result.pack) {
        const auto& pack = *result.pack;
        if (!pack.BasicSettings || !pack.GameSettings || !pack.ObstaclePrefabsConfig) {
            Fail("a clean load left a root asset out");
        }
        if (pack.BasicSettings->GameLevels().empty()) Fail("a clean load has no levels");
    }
    for (const auto& problem : result.report.problems()) {
        if (problem.what.empty()) Fail("a problem says nothing: " + problem.Text());
        if (!read.contains(problem.file)) Fail("a problem names a file that was not read: " + problem.Text());
        if (!problem.pointer.empty() && problem.pointer.front() != '/') {
            Fail("a problem's place is not a JSON pointer: " + problem.Text());
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Files kShipped = ShippedFiles();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t end = input.find('\n');
    if (end == std::string_view::npos) return 0;

    const std::string_view replaced = input.substr(0, end);
    const std::string_view text = input.substr(end + 1);

    std::set<std::string, std::less<>> read;
    const ContentLoader::FileReader reader = [&](const std::string& file) -> std::optional<std::string> {
        read.insert(file);
        if (file == replaced) return std::string(text);
        const auto found = kShipped.find(file);
        if (found == kShipped.end()) return std::nullopt;
        return found->second;
    };
    CheckResult(ContentLoader::Load(reader, Library()), read);
    return 0;
}
