/*
 * Starts the built program as a child process, stops it with a signal in the middle of a run and
 * checks that it still exits by itself with its save written and its summary printed. ChildProgram
 * owns the child and the read ends of two pipes. A test waits for a line on stderr to learn how
 * far the run has come, sends the signal, then calls Wait, which drains both pipes and reaps the
 * child. Stdout is read only in Wait, so out() is empty before it.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/store/PrefsStore.h"
#include "support/ScenarioGame.h"
#include "support/ScratchDirectory.h"

// POSIX leaves this declaration to the program. It is passed on so that the child gets the test's
// own environment.
extern char** environ;

namespace app {
namespace {

namespace fs = std::filesystem;

// The built program run as a child process, its stdout and stderr read through pipes.
class ChildProgram {
public:
    explicit ChildProgram(const std::vector<std::string>& args) {
        int out[2];
        int err[2];
        // O_CLOEXEC closes the original pipe ends in the child when it execs. The copies made by
        // dup2 below do not carry the flag, so they stay open as its stdout and stderr.
        EXPECT_EQ(::pipe2(out, O_CLOEXEC), 0);
        EXPECT_EQ(::pipe2(err, O_CLOEXEC), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
        // posix_spawn takes pointers to non-const char, hence the casts. They borrow the strings
        // of `args`, which outlive the call, and the list has to end with a null.
        std::vector<char*> argv{const_cast<char*>(HOOPS_PROGRAM)};
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        EXPECT_EQ(::posix_spawn(&pid_, HOOPS_PROGRAM, &actions, nullptr, argv.data(), environ), 0);
        // The write ends are closed here right after: a read sees the end of the output only once
        // no process holds a write end, so keeping one would make Wait hang.
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        ::close(err[1]);
        out_ = out[0];
        err_ = err[0];
    }
    // A failed ASSERT can leave a test before Wait, with the child still running, so it is killed
    // and reaped here. After Wait pid_ is -1 and this is skipped; kill would take -1 to mean every
    // process it may signal.
    ~ChildProgram() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(out_);
        ::close(err_);
    }
    // A copy would kill the same child and close the same descriptors a second time.
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    // Reads stderr until a line holds `text`; false when the output ends first.
    bool WaitForLine(std::string_view text) {
        // The start moves on only past a finished line, so a line split over two reads is searched
        // whole: after "ab\ncd" it stays at 3, and once "e\n" arrives the line is "cde". Each call
        // starts again at 0 and also finds lines read earlier.
        for (std::size_t lineStart = 0;;) {
            const std::size_t end = errText_.find('\n', lineStart);
            if (end == std::string::npos) {
                if (!ReadSome(err_, errText_)) return false;
                continue;
            }
            if (std::string_view(errText_).substr(lineStart, end - lineStart).find(text) !=
                std::string_view::npos)
                return true;
            lineStart = end + 1;
        }
    }
    void Signal(int signal) const { ::kill(pid_, signal); }
    // Reads the rest of the output and returns the wait status.
    int Wait() {
        // Stderr is read to its end before stdout is touched, so what the child prints to stdout
        // must fit in the pipe's buffer; otherwise it would block on that write while this waits
        // for stderr.
        while (ReadSome(err_, errText_)) {
        }
        while (ReadSome(out_, outText_)) {
        }
        int status = 0;
        EXPECT_EQ(::waitpid(pid_, &status, 0), pid_);
        pid_ = -1;
        return status;
    }
    const std::string& out() const { return outText_; }
    const std::string& err() const { return errText_; }

private:
    // Appends what one read returns, at most 4096 bytes. False means the end of the output or an
    // error; a read interrupted by a signal is neither and is tried again.
    static bool ReadSome(int fd, std::string& text) {
        std::array<char, 4096> buffer;
        ssize_t n = 0;
        do {
            n = ::read(fd, buffer.data(), buffer.size());
        } while (n < 0 && errno == EINTR);
        if (n <= 0) return false;
        text.append(buffer.data(), static_cast<std::size_t>(n));
        return true;
    }

    pid_t pid_ = -1;
    int out_ = -1;
    int err_ = -1;
    std::string outText_;
    std::string errText_;
};

struct SignalCase {
    int signal;
    const char* name;
    // The shell's convention of 128 plus the signal number: SIGINT is 2 and gives 130, SIGTERM is
    // 15 and gives 143.
    int code;
};

void PrintTo(const SignalCase& c, std::ostream* out) {
    *out << c.name;
}

class ProgramSignalTest : public ::testing::TestWithParam<SignalCase> {};

// The script's finger goes down and stays: the level's gameplay starts, counting a try that only the
// end of the run writes, and nothing else happens until the signal.
TEST_P(ProgramSignalTest, AStoppedHeadlessRunFlushesItsStorePrintsItsSummaryAndSaysHowItEnded) {
    const SignalCase& c = GetParam();
    platform::ScratchDirectory dir;
    std::ofstream(dir / "touch.jsonl") << R"({"frame":200,"finger":0,"type":"down","x":540,"y":600})"
                                       << "\n";
    ChildProgram hoops({"--headless", "--seconds", "1000", "--summary", "--data-dir", (dir / "data").string(),
                        "--content", scenarios::FixtureContent::Directory().string(), "--input",
                        (dir / "touch.jsonl").string()});
    ASSERT_TRUE(hoops.WaitForLine(R"("event":"level_start")")) << hoops.err();
    // Without this the try read back at the end could come from a save made before the signal.
    ASSERT_FALSE(fs::exists(dir / "data" / "prefs.json")) << "the try is not written yet";
    hoops.Signal(c.signal);

    const int status = hoops.Wait();
    // A shell reports 130 both for a program killed by SIGINT and for one that exits with 130. The
    // wait status tells them apart, and only the second passes.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), c.code);
    EXPECT_NE(hoops.err().find(std::string("warning: hoops: stopped by ") + c.name + " after "),
              std::string::npos)
        << hoops.err();
    // The false turns exceptions off, so text that is not JSON gives a value that fails the next
    // check and has its output shown.
    const nlohmann::json summary = nlohmann::json::parse(hoops.out(), nullptr, false);
    ASSERT_TRUE(summary.is_object()) << hoops.out();
    EXPECT_LT(summary["sim_seconds"].get<double>(), 1000.0);
    EXPECT_EQ(platform::PrefsStore(dir / "data" / "prefs.json").GetInt("tryNumber"), 1);
}

INSTANTIATE_TEST_SUITE_P(Signals, ProgramSignalTest,
                         ::testing::Values(SignalCase{SIGINT, "SIGINT", 130},
                                           SignalCase{SIGTERM, "SIGTERM", 143}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app
