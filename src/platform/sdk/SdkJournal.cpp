#include "platform/sdk/SdkJournal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/log/Log.h"

namespace platform {

SdkJournal::SdkJournal(const std::filesystem::path& dataDirectory) : file_(dataDirectory / kFileName) {
    // An empty directory is the current one, which exists.
    std::error_code ec;
    if (!dataDirectory.empty()) std::filesystem::create_directories(dataDirectory, ec);
    if (ec) {
        Fail(ec.message());
        return;
    }
    // Read as well as append: the last byte tells whether an earlier run died mid-line. Opened without
    // waiting, so that a FIFO or device is looked at, never waited on, and then refused: a FIFO
    // nobody reads would stop the game once its buffer is full.
    const int fd =
        ::open(file_.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (fd < 0) {
        Fail(std::strerror(errno));
        return;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        Log::Warning(fmt::format("the SDK journal {} is not a regular file; SDK calls are only logged",
                                 file_.string()));
        return;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    out_.reset(::fdopen(fd, "a+b"));
    if (!out_) {
        Fail(std::strerror(errno));
        ::close(fd);
        return;
    }
    if (std::fseek(out_.get(), -1, SEEK_END) == 0) {
        const int last = std::fgetc(out_.get());
        tornLine_ = last != EOF && last != '\n';
    }
    // Reading and then writing needs a seek between; appends go to the end anyway.
    std::fseek(out_.get(), 0, SEEK_END);
}

SdkJournal::~SdkJournal() = default;

void SdkJournal::Write(const nlohmann::ordered_json& call) {
    std::string line = call.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    Log::Info(fmt::format("SDK call {}", line));
    if (!out_) return;
    // The torn line of an earlier run stays as it was; the next record starts a line of its own.
    if (tornLine_) line.insert(line.begin(), '\n');
    line += '\n';
    if (std::fwrite(line.data(), 1, line.size(), out_.get()) != line.size() || std::fflush(out_.get()) != 0) {
        Fail(std::strerror(errno));
        return;
    }
    tornLine_ = false;
}

void SdkJournal::Fail(const std::string& reason) {
    Log::Error(fmt::format("cannot write the SDK journal {}: {}; SDK calls are only logged from now on",
                           file_.string(), reason));
    out_.reset();
}

}  // namespace platform
