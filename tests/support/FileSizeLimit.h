#pragma once

#include <sys/resource.h>

#include <csignal>
#include <cstddef>

namespace platform {

// A full disk for the life of the object: writes past `bytes` into any file of this process fail
// with EFBIG (SIGXFSZ ignored meanwhile) instead of ending the process. The old limit and signal
// handling come back when it goes.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::size_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    struct sigaction oldAction_ {};
};

}  // namespace platform
