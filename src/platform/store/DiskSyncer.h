#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace platform {

// Flushes files to the disk (fsync) away from the frame: a file already renamed into place is safe
// from a crash of the program at once, and only a power cut needs the flush, which takes a millisecond
// or more on a real disk. Each handed descriptor is flushed and closed in order on a thread of its own;
// where there are no threads (the browser) at once. Main thread only, apart from its own thread.
class DiskSyncer {
public:
    DiskSyncer();
    // Flushes and closes whatever is still handed.
    ~DiskSyncer();
    DiskSyncer(const DiskSyncer&) = delete;
    DiskSyncer& operator=(const DiskSyncer&) = delete;

    // Takes `fd`: flushes it to the disk, then closes it. `what` names it in a failure.
    void Hand(int fd, std::string what);
    // Blocks until everything handed is flushed.
    void Drain();
    // The first flush that failed since the last call, as a sentence; nullopt when none did.
    std::optional<std::string> TakeFailure();

private:
    struct Job {
        int fd;
        std::string what;
    };
    void Run();
    static std::optional<std::string> Flush(const Job& job);

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::optional<std::string> failure_;
#ifndef __EMSCRIPTEN__
    std::thread thread_;
#endif
};

}  // namespace platform
