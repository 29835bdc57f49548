/*
 * Writes a file under a temporary name beside its target and renames it into place on Commit, so
 * the target keeps its old content until the new one is complete. Text goes through stream_ into
 * buffer_, and from there through WriteOut to the descriptor. The first write error is kept in
 * writeError_ and makes Commit fail. An object destroyed without a successful Commit removes its
 * temporary file.
 */
#include "platform/io/StagedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <utility>

#include <fmt/format.h>

namespace platform {

namespace {

constexpr int kNameAttempts = 100;

std::string ErrnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

}  // namespace

StagedFile::StagedFile(std::filesystem::path target) : target_(std::move(target)), stream_(this) {
    struct stat info {};
    // A target that does not exist yet makes stat fail and is accepted.
    if (::stat(target_.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        throw std::runtime_error(fmt::format("{} is not a regular file", target_.string()));
    }
    // O_EXCL refuses any name that exists, links included; O_NOFOLLOW says so twice. A name left by
    // a run that crashed, or taken by another run at once, moves on to the next one.
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        temporary_ = target_;
        // For target "a.json" and process 42 the first try is "a.json.42-0.tmp". It is in the
        // target's folder because rename cannot cross file systems.
        temporary_ += fmt::format(".{}-{}.tmp", ::getpid(), attempt);
        fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        // Only a taken name is worth another try; any other error ends the loop and is reported
        // below.
        if (fd_ >= 0 || errno != EEXIST) break;
    }
    if (fd_ < 0) {
        throw std::system_error(errno, std::generic_category(), "cannot create " + temporary_.string());
    }
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

StagedFile::~StagedFile() {
    if (!committed_) Discard();
}

// Called when the buffer is full: sync empties it, which makes room for c. An eof for c means
// there is nothing to store.
int StagedFile::overflow(int c) {
    if (sync() != 0) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

std::streamsize StagedFile::xsputn(const char* data, std::streamsize count) {
    const auto room = static_cast<std::streamsize>(epptr() - pptr());
    if (count <= room) {
        std::memcpy(pptr(), data, static_cast<std::size_t>(count));
        pbump(static_cast<int>(count));
        return count;
    }
    // Longer than the room left: out with the buffer, then the text itself.
    if (sync() != 0 || !WriteOut(data, static_cast<std::size_t>(count))) return 0;
    return count;
}

int StagedFile::sync() {
    // The size is taken before setp moves the write pointer back to the start.
    const std::size_t size = static_cast<std::size_t>(pptr() - pbase());
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return WriteOut(buffer_.data(), size) ? 0 : -1;
}

bool StagedFile::WriteOut(const char* data, std::size_t size) {
    // Once a write has failed, later ones are refused, so no text can follow a gap.
    if (writeError_ != 0 || fd_ < 0) return false;
    for (std::size_t written = 0; written < size;) {
        const ssize_t n = ::write(fd_, data + written, size - written);
        // An interrupted write is repeated, and a short one continues from the bytes already
        // written.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            writeError_ = errno;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

void StagedFile::Discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    ::unlink(temporary_.c_str());
}

// The order is what protects the target: buffer out, data flushed to disk, descriptor closed, and
// only then the rename. Returns nullopt on success, else the problem, with the temporary file
// discarded by then.
std::optional<std::string> StagedFile::Commit() {
    if (committed_ || fd_ < 0) return "the file was committed or discarded already";
    const auto fail = [this](std::string_view step, int error) {
        Discard();
        return fmt::format("cannot {} {}: {}", step, temporary_.string(), ErrnoText(error));
    };
    stream_.flush();
    if (writeError_ != 0) return fail("write", writeError_);
    if (::fsync(fd_) != 0) return fail("flush", errno);
    const int closed = ::close(fd_);
    // Cleared before the result is checked, so Discard does not close the descriptor a second
    // time.
    fd_ = -1;
    if (closed != 0) return fail("close", errno);
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        // Saved first, since the calls in Discard can overwrite errno.
        const int error = errno;
        Discard();
        return fmt::format("cannot rename {} to {}: {}", temporary_.string(), target_.string(),
                           ErrnoText(error));
    }
    committed_ = true;
    // The rename lives in the folder: flush it too, best effort; the new file is in place already.
    const std::filesystem::path folder = target_.parent_path();
    // A bare file name has an empty parent path, which stands for the current folder.
    const int folderFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return std::nullopt;
}

}  // namespace platform
