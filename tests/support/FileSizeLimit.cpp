/*
 * Lowers the soft limit on file size and later puts it back, with SIGXFSZ ignored throughout.
 */
#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>

namespace platform {

FileSizeLimit::FileSizeLimit(std::size_t bytes) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    EXPECT_EQ(::sigaction(SIGXFSZ, &ignore, &oldAction_), 0);
    EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &old_), 0);
    // The hard limit stays, since an unprivileged process could not raise it again.
    const rlimit limit{static_cast<rlim_t>(bytes), old_.rlim_max};
    EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
}

FileSizeLimit::~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    ::sigaction(SIGXFSZ, &oldAction_, nullptr);
}

}  // namespace platform
