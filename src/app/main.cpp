/*
 * Turns the command line into either a text and an exit code, printed here, or launch options,
 * which go to Program::Run with the program's folder and the standard streams.
 */
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <variant>

#include "app/CommandLine.h"
#include "app/Program.h"

namespace {

// The folder of the running program, for content installed beside it; empty when unknown.
std::filesystem::path ProgramDirectory(const char* argv0) {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    // A bare argv[0] is resolved against the working directory, not PATH, so it serves only when
    // the link cannot be read. This call resets the error, so the return below judges this second
    // attempt alone.
    if (error) exe = std::filesystem::absolute(argv0, error);
    return error ? std::filesystem::path() : exe.parent_path();
}

}  // namespace

int main(int argc, char** argv) {
    const app::CommandLine::Result parsed = app::CommandLine::Parse(argc, argv);
    if (const auto* exit = std::get_if<app::CommandLine::Exit>(&parsed)) {
        std::fprintf(exit->code == 0 ? stdout : stderr, "%s\n", exit->text.c_str());
        return exit->code;
    }
    return app::Program::Run(std::get<app::LaunchOptions>(parsed), ProgramDirectory(argv[0]), std::cout,
                             std::cerr);
}
