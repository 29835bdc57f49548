/*
 * Polls the save file's inode and modification time, and asks the page to persist the folder when
 * either differs from the last look.
 */
#include "platform/store/backend_web_BrowserSaves.h"

#include <emscripten.h>
#include <sys/stat.h>

namespace platform {

// file_ must stay declared before seen_, because Current() reads it here.
BrowserSaves::BrowserSaves(std::filesystem::path file) : file_(std::move(file)), seen_(Current()) {}

void BrowserSaves::AfterFrame() {
    const std::optional<Identity> now = Current();
    // A file that vanishes also counts as a change.
    if (now == seen_) return;
    seen_ = now;
    WriteBack();
}

void BrowserSaves::WriteBack() {
    // The page's hook (web/index.html): FS.syncfs(false) over the mount, one write at a time.
    EM_ASM({
        if (Module.hoopsSyncSaves) Module.hoopsSyncSaves();
    });
}

std::optional<BrowserSaves::Identity> BrowserSaves::Current() const {
    struct stat info {};
    if (::stat(file_.c_str(), &info) != 0) return std::nullopt;
    const long long nanoseconds =
        static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
    return Identity{static_cast<unsigned long long>(info.st_ino), nanoseconds};
}

}  // namespace platform
