#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace platform::test {

// A private X server on a virtual framebuffer (Xvfb, with Mesa's software GL through GLX), started
// for the tests of one fixture and stopped with it. Xvfb picks a free display itself and writes its
// number to a pipe, so parallel tests never race for one. display() is empty when no server came up;
// problem() then says why.
class XvfbServer {
public:
    XvfbServer(int width, int height) {
        const std::string xvfb = Find("Xvfb");
        if (xvfb.empty()) {
            problem_ = "Xvfb is not installed (Debian package xvfb)";
            return;
        }
        int ends[2];
        if (::pipe(ends) != 0) {
            problem_ = "no pipe for Xvfb's display number";
            return;
        }
        const std::string fd = std::to_string(ends[1]);
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        std::vector<std::string> args = {xvfb, "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, ends[0]);
        // Xvfb's start-up chatter (keymap warnings) would bury the test's own output.
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const int spawned = posix_spawn(&pid_, xvfb.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(ends[1]);
        if (spawned != 0) {
            ::close(ends[0]);
            pid_ = -1;
            problem_ = "Xvfb could not be started";
            return;
        }
        display_ = ReadDisplay(ends[0]);
        ::close(ends[0]);
        if (display_.empty()) problem_ = "Xvfb did not report a display within 10 s";
    }
    ~XvfbServer() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // ":N", for DISPLAY.
    const std::string& display() const { return display_; }
    const std::string& problem() const { return problem_; }

private:
    static std::string Find(const std::string& program) {
        const char* path = std::getenv("PATH");
        std::string dirs = path ? path : "/usr/bin:/bin";
        std::size_t begin = 0;
        while (begin <= dirs.size()) {
            const std::size_t end = std::min(dirs.find(':', begin), dirs.size());
            const std::string candidate = dirs.substr(begin, end - begin) + "/" + program;
            if (::access(candidate.c_str(), X_OK) == 0) return candidate;
            begin = end + 1;
        }
        return {};
    }

    // The number Xvfb writes once it accepts connections; empty when it exits or stays silent.
    static std::string ReadDisplay(int fd) {
        std::string number;
        pollfd ready{fd, POLLIN, 0};
        char c = 0;
        while (::poll(&ready, 1, 10000) == 1 && ::read(fd, &c, 1) == 1) {
            if (c == '\n') return number.empty() ? std::string{} : ":" + number;
            number += c;
        }
        return {};
    }

    pid_t pid_ = -1;
    std::string display_;
    std::string problem_;
};

}  // namespace platform::test
