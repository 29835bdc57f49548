/*
 * Passes file descriptors through a mutex-guarded queue to one worker thread that flushes and
 * closes them. The worker swaps the whole queue out and works on it unlocked, so handing over does
 * not wait for the disk. Without threads, Hand does the work itself and the queue stays empty.
 */
#include "platform/store/DiskSyncer.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include <fmt/format.h>

namespace platform {

namespace {
constexpr std::size_t kJobsRoom = 16;
}  // namespace

DiskSyncer::DiskSyncer(std::string file, std::string directory)
    : file_(std::move(file)), directory_(std::move(directory)) {
    // A save hands three descriptors; room for a few saves waiting keeps handing free of allocation.
    jobs_.reserve(kJobsRoom);
    taking_.reserve(kJobsRoom);
#ifndef __EMSCRIPTEN__
    // Started in the body, once the members that Run uses are constructed.
    thread_ = std::thread([this] { Run(); });
#endif
}

DiskSyncer::~DiskSyncer() {
#ifndef __EMSCRIPTEN__
    {
        // Set under the lock so the worker cannot miss it between testing its condition and going
        // to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
#endif
}

std::optional<std::string> DiskSyncer::Flush(const Job& job) const {
    std::optional<std::string> failure;
    // EINVAL means the descriptor does not support flushing, which is not counted as a failure.
    // The message is built before close can overwrite errno.
    if (job.kind != Kind::Released && ::fsync(job.fd) != 0 && errno != EINVAL) {
        failure = fmt::format("cannot flush {}: {}", job.kind == Kind::Directory ? directory_ : file_,
                              std::error_code(errno, std::generic_category()).message());
    }
    ::close(job.fd);
    return failure;
}

void DiskSyncer::HandFile(int fd) {
    Hand({fd, Kind::File});
}

void DiskSyncer::HandDirectory(int fd) {
    Hand({fd, Kind::Directory});
}

void DiskSyncer::HandReleased(int fd) {
    Hand({fd, Kind::Released});
}

void DiskSyncer::Hand(Job job) {
#ifdef __EMSCRIPTEN__
    if (auto failure = Flush(job); failure && !failure_) failure_ = std::move(failure);
#else
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(job);
    }
    // The worker and Drain wait on the same condition variable, so waking just one could pick the
    // wrong waiter.
    changed_.notify_all();
#endif
}

void DiskSyncer::Drain() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: after the swap the worker may still be flushing, which busy_
    // shows.
    changed_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

std::optional<std::string> DiskSyncer::TakeFailure() {
    std::lock_guard lock(mutex_);
    return std::exchange(failure_, std::nullopt);
}

void DiskSyncer::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // Stopping still flushes what was handed: the program's last save is among it.
        if (jobs_.empty()) return;
        // Swapped, so both lists keep their storage.
        std::swap(jobs_, taking_);
        busy_ = true;
        lock.unlock();
        std::optional<std::string> failure;
        for (const Job& job : taking_) {
            std::optional<std::string> problem = Flush(job);
            if (problem && !failure) failure = std::move(problem);
        }
        taking_.clear();
        lock.lock();
        busy_ = false;
        // Keeps the earliest failure until TakeFailure collects it; later ones are dropped.
        if (failure && !failure_) failure_ = std::move(failure);
        changed_.notify_all();
    }
}

}  // namespace platform
