/*
 * Reads a regular file into memory under a byte cap, and turns a byte offset into a line and
 * column for messages. Read opens first and then checks type and size on that same descriptor, so
 * the checks and the bytes concern one file even if the path is replaced meanwhile. System
 * failures come back as a Result carrying a problem text.
 */
#include "platform/io/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include <fmt/format.h>

namespace platform {

namespace {

std::string ErrnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// Closes the descriptor on each return path of Read. Copying is deleted because two owners would
// close the same number twice.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

TextFile::Result Refused(std::string problem) {
    return {TextFile::Status::Refused, {}, std::move(problem)};
}

std::string TooBig(std::size_t size, std::size_t maxBytes) {
    return fmt::format("too big: {} bytes, the limit is {}", size, maxBytes);
}

}  // namespace

TextFile::Result TextFile::Read(const std::filesystem::path& file, std::size_t maxBytes) {
    // Non-blocking, so that opening a FIFO returns at once; the type check below then refuses it.
    const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) {
        // Saved at once, since later calls may overwrite errno.
        const int error = errno;
        if (error == ENOENT) return {Status::Missing, {}, "no such file"};
        return Refused(fmt::format("cannot open the file: {}", ErrnoText(error)));
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        return Refused(fmt::format("cannot read the file: {}", ErrnoText(errno)));
    if (!S_ISREG(info.st_mode)) return Refused("not a regular file");
    const auto size = static_cast<std::size_t>(info.st_size);
    if (size > maxBytes) return Refused(TooBig(size, maxBytes));

    // Read to the end rather than trusting the size, which may change meanwhile: a byte of room past
    // it sees the end without growing the buffer, and a file grown past the cap is refused.
    Result result{Status::Read, std::string(size + 1, '\0'), {}};
    std::size_t filled = 0;
    for (;;) {
        // A full buffer means the end is not yet seen. With size 10 and a cap of 100 the buffer
        // goes 11, 22, 44, 88, 101; filling all 101 proves the file is over the cap.
        if (filled == result.text.size()) {
            if (filled > maxBytes) return Refused(TooBig(filled, maxBytes));
            result.text.resize(std::min(filled * 2, maxBytes + 1));
        }
        const ssize_t n = ::read(fd.get(), result.text.data() + filled, result.text.size() - filled);
        // A signal interrupted the read before any byte arrived, so it is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Refused(fmt::format("cannot read the file: {}", ErrnoText(errno)));
        if (n == 0) break;
        filled += static_cast<std::size_t>(n);
    }
    result.text.resize(filled);
    return result;
}

std::string TextFile::Position(std::string_view text, std::size_t offset) {
    const std::string_view before = text.substr(0, offset);
    const std::size_t lineStart = before.rfind('\n');
    const auto line = std::count(before.begin(), before.end(), '\n') + 1;
    const std::size_t column = lineStart == std::string_view::npos ? offset + 1 : offset - lineStart;
    return fmt::format("line {}, column {}", line, column);
}

}  // namespace platform
