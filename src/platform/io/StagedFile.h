#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>

namespace platform {

// A file written under a temporary name beside its target and renamed over the target by Commit, so
// the target keeps its old bytes until the writer says the file is complete. Destroyed without a
// Commit, the temporary file is removed and the target never changes.
//
// The temporary file is created exclusively and never through a link, so it cannot overwrite or
// write through anything that was there. A target that is not a regular file (a folder, a device, a
// FIFO) is refused: a rename would put the file in its place. Main thread only.
class StagedFile : private std::streambuf {
public:
    // Creates the temporary file. Throws std::runtime_error naming the target when that is not a
    // regular file, and std::system_error naming the temporary file when the system refuses it (no
    // folder, no permission).
    explicit StagedFile(std::filesystem::path target);
    ~StagedFile() override;
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // Buffered; bad once a write failed.
    std::ostream& stream() { return stream_; }
    const std::filesystem::path& target() const { return target_; }
    const std::filesystem::path& temporary() const { return temporary_; }

    // Writes out what is buffered, flushes it to the disk and renames the file over the target.
    // Returns what failed, if anything; the temporary file is removed then and the target unchanged.
    // Once only.
    std::optional<std::string> Commit();

private:
    int overflow(int c) override;
    std::streamsize xsputn(const char* data, std::streamsize count) override;
    int sync() override;
    bool WriteOut(const char* data, std::size_t size);
    // Closes and removes the temporary file.
    void Discard();

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    int fd_ = -1;
    int writeError_ = 0;  // errno of the first failed write
    bool committed_ = false;
    std::array<char, 4096> buffer_;
    std::ostream stream_;
};

}  // namespace platform
