#pragma once

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

// One file in a directory of its own under the system temp directory (TMPDIR), rewritten with each
// fuzz input so the reader under test opens a real file, as the program does. The directory is made
// once per process and removed at exit; a crash leaves it behind for whoever reads the finding.
class ScratchFile {
public:
    explicit ScratchFile(const std::string& name) : directory_(MakeDirectory()), path_(directory_ / name) {}
    ~ScratchFile() {
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    const std::filesystem::path& Directory() const { return directory_; }

    // Replaces the file's contents with `data`; anything else in the directory is removed first, so
    // what one input left (a renamed file, a temporary) cannot change how the next one reads.
    void Write(const std::uint8_t* data, std::size_t size) const {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(directory_, error)) {
            std::filesystem::remove_all(entry.path(), error);
        }
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        out.close();
        if (!out) Fail("cannot write " + path_.string());
    }

private:
    [[noreturn]] static void Fail(const std::string& what) {
        std::fprintf(stderr, "fuzz: %s\n", what.c_str());
        std::abort();
    }

    static std::filesystem::path MakeDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hoops-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) Fail("cannot make a scratch directory from " + pattern);
        return pattern;
    }

    std::filesystem::path directory_;
    std::filesystem::path path_;
};
