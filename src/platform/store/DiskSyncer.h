#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace platform {

// Flushes files to the disk (fsync) away from the frame: a file already renamed into place is safe
// from a crash of the program at once, and only a power cut needs the flush, which takes a millisecond
// or more on a real disk. Each handed descriptor is flushed and closed in order on a thread of its own;
// where there are no threads (the browser) at once. Main thread only, apart from its own thread.
class DiskSyncer {
public:
    // The names of the file and of its directory, for what a failure says.
    DiskSyncer(std::string file, std::string directory);
    // Flushes and closes whatever is still handed.
    ~DiskSyncer();
    DiskSyncer(const DiskSyncer&) = delete;
    DiskSyncer& operator=(const DiskSyncer&) = delete;

    // Takes `fd`, open on the file or on its directory: flushes it to the disk, then closes it.
    // Allocates nothing once a few have been handed.
    void HandFile(int fd);
    void HandDirectory(int fd);
    // Takes `fd`, open on a file whose last name is gone, and only closes it: the close frees the file,
    // work the frame is spared.
    void HandReleased(int fd);
    // Blocks until everything handed is flushed.
    void Drain();
    // The first flush that failed since the last call, as a sentence; nullopt when none did.
    std::optional<std::string> TakeFailure();

private:
    enum class Kind : unsigned char { File, Directory, Released };
    struct Job {
        int fd;
        Kind kind;
    };
    void Hand(Job job);
    void Run();
    std::optional<std::string> Flush(const Job& job) const;

    const std::string file_;
    const std::string directory_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Job> jobs_;    // handed, in order
    std::vector<Job> taking_;  // the thread's, being flushed
    bool busy_ = false;
    bool stopping_ = false;
    std::optional<std::string> failure_;
#ifndef __EMSCRIPTEN__
    std::thread thread_;
#endif
};

}  // namespace platform
