#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

// A new empty directory under the system temp directory, named after the running test, removed with
// everything in it when the object goes; permissions a test took away are given back first.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace platform
